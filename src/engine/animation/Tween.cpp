/*
 * Plays tweens and sequences from one list of running states, which Advance steps. Each step goes
 * through SeekOrEnd to TweenState::Seek, which turns a total time into a pass and a time within
 * it, and then to Show, which applies the eased progress or seeks the parts of a sequence. Tween
 * and Sequence are weak handles on those states, so their calls fall through once a state is gone.
 * Ending just sets a flag, and Advance drops ended states after its loop, so callbacks may make or
 * kill tweens meanwhile.
 */
#include "engine/animation/Tween.h"

#include "engine/base/Forever.h"
#include "engine/base/Time.h"

namespace Engine {

// A sequence is a tween with parts, and a callback in one is a part without duration.
struct TweenState {
    struct Part {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    std::function<void()> begin;
    std::function<void(float)> apply;
    std::vector<Part> parts;  // In order of their starts.
    Action onComplete;
    Ref<const Object> target;

    double duration = 0;  // Of one pass.
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool nested = false;

    double time = 0;
    std::int64_t pass = 0;
    bool begun = false;
    bool atEnd = false;  // A part may leave its end again, when its sequence loops.
    bool ended = false;

    // Inside a sequence an endless tween counts as one pass, since the sequence needs a finite
    // length: loops of -1 gives max(-1, 1) = 1.
    bool IsEndless() const { return loops == Tween::Endless && !nested; }
    double Length() const { return duration * std::max(loops, 1); }
    bool RunsBackwards(std::int64_t inPass) const { return loopType == LoopType::Yoyo && inPass % 2 == 1; }

    template <class Test>
    bool Holds(const Test& test) const {
        return test(*this) || std::ranges::any_of(parts, [&](const Part& part) { return part.tween->Holds(test); });
    }

    void End() {
        ended = true;
        for (const Part& part : parts) part.tween->End();
    }

    void Seek(double to, bool callbacks);

private:
    void Show(double passTime, bool callbacks);
};

namespace {

// Frame times are floats, so sixty of them may fall a hair short of a second.
constexpr double Rounding = 1e-5;

// Owns each state from Start until Advance sweeps it out. A nested one then lives on through its
// sequence's parts.
struct Running : std::vector<std::shared_ptr<TweenState>> {};

std::shared_ptr<TweenState> Start(TweenState state) {
    return Forever<Running>().emplace_back(std::make_shared<TweenState>(std::move(state)));
}

void SeekOrEnd(TweenState& tween, double to, bool callbacks) {
    // An Id of 0 means that no target was set, which is not a lost one. The whole tree is asked
    // before anything moves, so one lost target ends the sequence without a callback.
    const auto lostTarget = [](const TweenState& one) { return one.target.Id() != 0 && !one.target; };
    if (tween.Holds(lostTarget)) return tween.End();
    try {
        tween.Seek(to, callbacks);
    } catch (const MissingObject&) {
        tween.End();
    } catch (...) {
        LogCurrentException();
        tween.End();
    }
}

}  // namespace

void TweenState::Seek(double to, bool callbacks) {
    // Runs once in the tween's life, so each pass and each rewind starts from the same value.
    if (!std::exchange(begun, true) && begin) begin();
    const bool reachesEnd = !IsEndless() && to >= Length() - Rounding;
    time = reachesEnd ? Length() : to;

    // The parts of a sequence have to see each pass to its end, and are wound back for a restart.
    const auto newPass = duration <= 0 ? 0 : reachesEnd ? std::max(loops, 1) - 1 : std::int64_t(time / duration);
    // A step from 0.9 to 1.2 with passes of 1 second shows 1, so that late parts finish and their
    // callbacks run, then -1 to rewind, and after the loop 0.2. A plain tween has no parts and
    // skips straight to its new pass.
    for (; pass < newPass && !parts.empty() && !ended; ++pass) {
        Show(RunsBackwards(pass) ? -1 : duration, callbacks);
        if (loopType == LoopType::Restart) Show(-1, false);
    }
    pass = newPass;
    const double inPass = reachesEnd ? duration : time - double(pass) * duration;
    Show(RunsBackwards(pass) ? duration - inPass : inPass, callbacks);

    // Arriving at the end counts once, until a rewind clears atEnd. A nested tween is not ended
    // here, because its sequence may play it again; a free one is ended before its callback, which
    // finds it no longer playing.
    if (ended || std::exchange(atEnd, reachesEnd) || !reachesEnd) return;
    if (!nested) End();
    if (callbacks && onComplete) Guard(onComplete);
}

// A time below 0 lies before everything, even before a callback at the very start.
void TweenState::Show(double passTime, bool callbacks) {
    if (ended) return;
    const float progress = Eased(ease, duration > 0 ? float(passTime / duration) : 1);
    if (apply) return apply(progress);

    // Easing a sequence bends the clock of its parts, but the negative rewind time passes through
    // unchanged.
    const double now = ease == Ease::Linear || passTime < 0 ? passTime : progress * duration;
    // Undone from last to first, so that when two parts set the same value, the start of the
    // earlier one is what remains.
    for (std::size_t i = parts.size(); i-- > 0;) {
        TweenState& part = *parts[i].tween;
        const double local = now - parts[i].start;
        if (!part.begun || local >= part.time - Rounding) continue;
        // A callback has no length and nothing to seek back; clearing atEnd is enough to let it
        // run again.
        if (part.time > 0) part.Seek(std::max(local, 0.0), false);
        part.atEnd = false;
    }
    for (std::size_t i = 0; i < parts.size() && !ended; ++i) {
        const double local = now - parts[i].start;
        if (local >= -Rounding && !parts[i].tween->atEnd) parts[i].tween->Seek(std::max(local, 0.0), callbacks);
    }
}

Tween Tween::SetEase(Ease ease) const {
    if (const auto tween = state.lock()) tween->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (const auto tween = state.lock()) {
        tween->loops = count < 0 ? Endless : count;
        tween->loopType = type;
    }
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    if (const auto tween = state.lock()) tween->unscaled = unscaled;
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    if (const auto tween = state.lock()) tween->target = target;
    return *this;
}

Tween Tween::OnComplete(Action action) const {
    if (const auto tween = state.lock()) tween->onComplete = std::move(action);
    return *this;
}

bool Tween::IsPlaying() const {
    const auto tween = state.lock();
    return tween && !tween->ended && !tween->atEnd;
}

void Tween::Kill() const {
    if (const auto tween = state.lock(); tween && !tween->nested) tween->End();
}

void Tween::Complete() const {
    const auto tween = state.lock();
    // Callbacks are off for the parts too, but begin still runs if the tween had not started.
    if (IsPlaying() && !tween->nested && !tween->IsEndless()) SeekOrEnd(*tween, tween->Length(), false);
}

Sequence Sequence::Append(const Tween& tween) const {
    const auto sequence = state.lock();
    return sequence ? Insert(float(sequence->duration), tween) : *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (const auto sequence = state.lock()) sequence->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence Sequence::AppendCallback(Action action) const {
    // Asked first, since Insert would refuse the new empty sequence, which would then play by
    // itself and run the action anyway.
    return IsPlaying() ? Append(Tweens::NewSequence().OnComplete(std::move(action))) : *this;
}

Sequence Sequence::Insert(float seconds, const Tween& tween) const {
    const auto sequence = state.lock();
    const auto part = tween.state.lock();
    if (!IsPlaying() || !tween.IsPlaying() || part->nested) return *this;
    // Refuses the sequence itself and one that holds it, as a ring would make Holds and End
    // recurse forever.
    if (part->Holds([&](const TweenState& one) { return &one == sequence.get(); })) return *this;

    part->nested = true;
    const double start = std::max(seconds, 0.0f);
    auto& parts = sequence->parts;
    // A part goes after those with the same start, so equal starts run in the order they were
    // added.
    parts.insert(std::ranges::upper_bound(parts, start, {}, &TweenState::Part::start), {start, part});
    // The length is taken now, so later changes to the part's loops do not count. A part of 0.5 at
    // 0.2 stretches a sequence of 0.6 to 0.7, where the next Append begins.
    sequence->duration = std::max(sequence->duration, start + part->Length());
    return *this;
}

namespace Tweens {
namespace {

// A property of a node, to be tweened whole or along one axis.
struct NodeProperty {
    Vec3 (*get)(const Transform&);
    void (*set)(Transform&, Vec3);

    // The closures keep `this`, so a NodeProperty must outlive its tweens, as the constants below
    // do.
    Tween Whole(Transform& node, Vec3 end, float seconds) const {
        return To([this, ref = Ref(node)] { return get(*ref); },
                  [this, ref = Ref(node)](Vec3 value) { set(*ref, value); }, end, seconds)
            .SetTarget(node);
    }

    Tween Axis(Transform& node, int axis, float end, float seconds) const {
        // Reads the whole vector anew at each step, so tweens on different axes of one node can
        // run together.
        const auto setAxis = [this, axis, ref = Ref(node)](float value) {
            Vec3 whole = get(*ref);
            whole[axis] = value;
            set(*ref, whole);
        };
        return To([this, axis, ref = Ref(node)] { return get(*ref)[axis]; }, setAxis, end, seconds).SetTarget(node);
    }
};

constexpr NodeProperty Position{[](const Transform& node) { return node.LocalPosition(); },
                                [](Transform& node, Vec3 value) { node.SetLocalPosition(value); }};
constexpr NodeProperty Size{[](const Transform& node) { return node.localScale; },
                            [](Transform& node, Vec3 value) { node.localScale = value; }};

}  // namespace

Tween Drive(std::function<void()> begin, std::function<void(float)> apply, float seconds) {
    return Tween(Start({.begin = std::move(begin),
                        .apply = std::move(apply),
                        .duration = std::max(seconds, 0.0f),
                        .ease = Ease::OutQuad}));
}

Tween LocalMove(Transform& node, Vec3 end, float seconds) { return Position.Whole(node, end, seconds); }
Tween LocalMoveX(Transform& node, float end, float seconds) { return Position.Axis(node, 0, end, seconds); }
Tween LocalMoveY(Transform& node, float end, float seconds) { return Position.Axis(node, 1, end, seconds); }
Tween Scale(Transform& node, Vec3 end, float seconds) { return Size.Whole(node, end, seconds); }
Tween ScaleX(Transform& node, float end, float seconds) { return Size.Axis(node, 0, end, seconds); }
Tween ScaleY(Transform& node, float end, float seconds) { return Size.Axis(node, 1, end, seconds); }

Sequence NewSequence() { return Sequence(Start({})); }

void KillAll(const Object& target) {
    const auto hasTarget = [&](const TweenState& one) { return one.target.Id() == target.Id(); };
    // End runs no callbacks, so the list does not change under this loop. Nested tweens are
    // reached through the sequence that holds them.
    for (const auto& tween : Forever<Running>()) {
        if (!tween->nested && tween->Holds(hasTarget)) tween->End();
    }
}

void Advance() {
    auto& running = Forever<Running>();
    // The count is fixed first, so tweens made by callbacks wait for the next call. `tween` refers
    // to the state itself, as its place in the list may move when the list grows.
    for (std::size_t i = 0, count = running.size(); i < count; ++i) {
        TweenState& tween = *running[i];
        if (tween.ended || tween.nested) continue;
        SeekOrEnd(tween, tween.time + (tween.unscaled ? Time::UnscaledDelta() : Time::Delta()), true);
    }
    std::erase_if(running, [](const auto& tween) { return tween->ended || tween->nested; });
}

}  // namespace Tweens
}  // namespace Engine
