// Value animations. A tween plays by itself from the moment it is made, and is forgotten when it ends:
//
//     Tweens::Scale(panel, Vec3(1), 0.45f).SetEase(Ease::OutBounce).OnComplete([] { ... });
//     Tweens::NewSequence().Append(Tweens::LocalMoveY(icon, 0, 0.6f)).Insert(0.2f, Tweens::Scale(icon, Vec3(2), 0.5f));
//
// It reads its start value at its first step, which comes after the behaviours' OnFrame. It ends quietly, without its
// callbacks, when its target is gone or its getter or setter meets a destroyed object; so does a sequence that holds
// it. Callbacks are guarded and may make or kill any tween. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/animation/Ease.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Transform.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

struct TweenState;

// A handle that does not keep its tween alive. Every call is harmless when it is empty or the tween has ended.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

    // OutQuad unless set; Linear for a sequence.
    Tween SetEase(Ease ease) const;
    // `count` passes in all; with Yoyo every second one runs backwards. Set it before the tween joins a sequence.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Runs in real time, whatever Time::scale is. Inside a sequence, the sequence's choice holds.
    Tween SetUnscaledTime(bool unscaled = true) const;
    Tween SetTarget(const Object& target) const;
    Tween OnComplete(Action action) const;

    bool IsPlaying() const;
    // Leaves the values as they are. For a tween inside a sequence, Kill and Complete do nothing.
    void Kill() const;
    // Jumps to the end values and ends without running any callback. An endless tween plays on.
    void Complete() const;

protected:
    friend class Sequence;
    std::weak_ptr<TweenState> state;
};

// Tweens, pauses and callbacks on one time line. Fill it in the frame in which it and its tweens are made.
class Sequence : public Tween {
public:
    using Tween::Tween;

    // At the present end of the sequence.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action action) const;
    // That many seconds after its start.
    Sequence Insert(float seconds, const Tween& tween) const;
};

namespace Tweens {

// What the others are made of: `begin` runs at the first step, and `apply` at each one with the eased progress.
Tween Drive(std::function<void()> begin, std::function<void(float)> apply, float seconds);

// Takes a float, vector or colour from what `get` gives to `end`.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
Tween To(Get get, Set set, std::type_identity_t<T> end, float seconds) {
    const auto start = std::make_shared<T>();
    return Drive([=] { *start = get(); },
                 [=](float progress) { set(progress == 1 ? end : LerpUnclamped(*start, end, progress)); }, seconds);
}

// The node is the target of each of these. Those for one axis leave the other axes alone.
Tween LocalMove(Transform& node, Vec3 end, float seconds);
Tween LocalMoveX(Transform& node, float end, float seconds);
Tween LocalMoveY(Transform& node, float end, float seconds);
Tween Scale(Transform& node, Vec3 end, float seconds);
Tween ScaleX(Transform& node, float end, float seconds);
Tween ScaleY(Transform& node, float end, float seconds);

Sequence NewSequence();

// Kills every tween with that target, and every sequence that holds one.
void KillAll(const Object& target);

// For the frame loop.
void Advance();

}  // namespace Tweens
}  // namespace Engine
