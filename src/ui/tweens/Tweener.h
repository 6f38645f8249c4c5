// The base of the interface's tween components: a factor that runs from 0 to 1 over `duration` after `delay`, once,
// looping or back and forth, eased by `method` (or by `animationCurve` when it is `none`), in real or game time. The
// components of TweenComponents.h turn the eased factor into a property of their object; UIAnimationGroup plays them
// as a unit.
#pragma once

#include <optional>

#include "assets/pools/IRecycle.h"
#include "engine/animation/Curve.h"
#include "engine/base/Delegate.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "ui/tweens/Ease.h"
#include "ui/tweens/FinishEvent.h"

namespace TweenAni {

enum class LoopStyle { Once, Loop, PingPong };

class Tweener : public Engine::Behaviour, public Corvane::IRecycle {
public:
    enum class Style { Once, Loop, PingPong };
    friend NAME_ENUM(Style, Once, Loop, PingPong);
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };
    enum class DoWhenRecycleInit { ResetAndPlay, ResetOnly, Nothing };
    friend NAME_ENUM(DoWhenRecycleInit, ResetAndPlay, ResetOnly, Nothing);
    using FinishEvent = TweenAni::FinishEvent<Tweener>;

    EaseType method = EaseType::linear;
    Style style = Style::Once;
    Engine::Curve animationCurve = DefaultCurve();
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;  // 0 or less runs at 1000 a second.
    int tweenGroup = 0;
    DoWhenRecycleInit do_when_recycle_init = DoWhenRecycleInit::ResetAndPlay;
    // Empty once TryKill has raised it: a killed tween finishes no more.
    std::optional<FinishEvent> onFinished{std::in_place};
    Engine::Action onUpdate;

    // The tweener whose finished event is being raised; empty otherwise.
    static Engine::Ref<Tweener> current;

    // The signed change of the factor per second, worked out again when `duration` has changed.
    float AmountPerDelta();
    float TweenFactor() const { return mFactor; }
    void SetTweenFactor(float factor);
    Direction direction() { return AmountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }
    bool IsComplete() const { return mFactor >= 1; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void PlayAbsolute(bool forward) { Play(forward); }
    void FirstUpdate();
    void Atom_Update(float curent_time, float delta_time);
    void Sample(float factor, bool isFinished);
    // Jumps to the end and finishes, raising the finished event a last time.
    void TryKill();
    void ResetToBeginning();
    void ResetToBeginning(bool forward);
    void Toggle();

    // Never holds a listener twice.
    void AddOnFinished(const FinishEvent::Listener& listener);
    void RemoveOnFinished(const FinishEvent::Listener& listener);
    void RemoveAllOnFinished();

    void RecycleInit() override;
    void Recycled() override {}

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}

    // Finds or adds a T on the object, of tween group 0, and makes it a fresh tween forward, once. Null, after an
    // error line, on an object that is being destroyed.
    template <class T>
    static Engine::Ref<T> Begin(Engine::SceneObject& object, float duration);

    void Describe(Engine::Fields& fields) override;
    void OnFirstFrame() override { FirstUpdate(); }
    void OnFrame() override;
    void OnDisable() override { mStarted = false; }

protected:
    // Applies an eased factor, which back, elastic, spring and curves may take beyond 0..1.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void OnBeforePlay() {}
    virtual void OnBeforeResetToBegin() {}

    static Engine::Curve DefaultCurve();

    bool mStarted = false;
    float mStartTime = 0;
    float mDuration = 0;
    float mAmountPerDelta = 1000;
    float mFactor = 0;

private:
    template <class T>
    static T* FindUngrouped(Engine::SceneObject& object);
    static void ReportUnableToAdd(const std::string& type, const Engine::SceneObject& object);
    void Restart(float startFactor);
    void Finish();
    void RaiseFinished();
};

// A tween with typed ends. By default the current value is kept here; components override Value and SetValue to read
// and write their object's property.
template <class T>
class Tween : public Tweener {
public:
    T from{};
    T to{};

    virtual T Value() { return stored; }
    virtual void SetValue(T value) { stored = value; }

    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    void Describe(Engine::Fields& fields) override {
        Tweener::Describe(fields);
        fields("from", from)("to", to);
    }

protected:
    T stored{};
};

template <class T>
T* Tweener::FindUngrouped(Engine::SceneObject& object) {
    T* first = object.TryGet<T>();
    if (!first || first->tweenGroup == 0) return first;
    T* ungrouped = nullptr;
    object.ForEachComponent<T>([&](T& each) { ungrouped = ungrouped || each.tweenGroup != 0 ? ungrouped : &each; });
    return ungrouped;
}

template <class T>
Engine::Ref<T> Tweener::Begin(Engine::SceneObject& object, float duration) {
    Engine::Ref<T> tween = FindUngrouped<T>(object);
    if (!tween && object.IsDoomed()) {
        ReportUnableToAdd(Engine::TypeName<T>(), object);
        return {};
    }
    if (!tween) tween = object.AddComponent<T>();
    tween->duration = duration;
    tween->Restart(0);
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->SetEnabled(false);
    }
    return tween;
}

}  // namespace TweenAni
