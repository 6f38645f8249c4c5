/*
 * Moves a factor between 0 and 1 at a signed rate and hands its eased value to the derived
 * component's OnUpdate. Play sets the sign and enables the tween; OnFrame then feeds the chosen
 * clock to Atom_Update, which waits out the delay, advances the factor and wraps, reflects or
 * finishes it by style. Finishing samples the end, disables the tween and raises onFinished.
 * Clearing mStarted makes the next update measure the delay afresh.
 */
#include "ui/tweens/Tweener.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "framework/logging/Logger.h"

using namespace Engine;

namespace TweenAni {

Ref<Tweener> Tweener::current;

namespace {

// Puts the previous `current` back however the listeners end.
struct CurrentScope {
    Ref<Tweener> previous;
    explicit CurrentScope(Tweener& tweener) : previous(std::exchange(Tweener::current, Ref(tweener))) {}
    ~CurrentScope() { Tweener::current = previous; }
};

}  // namespace

Curve Tweener::DefaultCurve() { return Curve{{{0, 0, 0, 1}, {1, 1, 1, 0}}}; }

// The rate is cached against mDuration and keeps its sign, which is where the direction of play is
// stored. A duration of 0.25 gives 4 a second, or -4 when the tween was running in reverse.
float Tweener::AmountPerDelta() {
    if (duration == mDuration) return mAmountPerDelta;
    mDuration = duration;
    const float rate = duration > 0 ? std::abs(1 / duration) : 1000;
    mAmountPerDelta = mAmountPerDelta >= 0 ? rate : -rate;
    return mAmountPerDelta;
}

void Tweener::SetTweenFactor(float factor) { mFactor = Clamp01(factor); }

// Continues from the present factor rather than from an end, so a full replay needs
// ResetToBeginning first. With a duration and delay of 0 the tween finishes, and its listeners
// run, before this call returns.
void Tweener::Play(bool forward) {
    OnBeforePlay();
    mAmountPerDelta = std::abs(AmountPerDelta());
    if (!forward) mAmountPerDelta = -mAmountPerDelta;
    SetEnabled(true);
    FirstUpdate();
}

// A step of zero time: it fixes the start time and, without a delay, shows the factor at once.
void Tweener::FirstUpdate() { Atom_Update(static_cast<float>(ignoreTimeScale ? Time::UnscaledNow() : Time::Now()), 0); }

void Tweener::OnFrame() {
    if (ignoreTimeScale) {
        Atom_Update(static_cast<float>(Time::UnscaledNow()), Time::UnscaledDelta());
    } else {
        Atom_Update(static_cast<float>(Time::Now()), Time::Delta());
    }
}

void Tweener::Atom_Update(float curent_time, float delta_time) {
    if (!mStarted) {
        mStarted = true;
        mStartTime = curent_time + delay;
    }
    if (curent_time < mStartTime) return;
    mFactor += AmountPerDelta() * delta_time;
    switch (style) {
        case Style::PingPong:
            // An overshoot is reflected and the direction turned round: 1.25 becomes 0.75, and
            // -0.25 becomes 0.25.
            if (mFactor > 1) {
                mFactor = 1 - (mFactor - std::floor(mFactor));
                mAmountPerDelta = -mAmountPerDelta;
            } else if (mFactor < 0) {
                mFactor = -mFactor;
                mFactor -= std::floor(mFactor);
                mAmountPerDelta = -mAmountPerDelta;
            }
            Sample(mFactor, false);
            break;
        case Style::Loop:
            if (mFactor > 1) mFactor -= std::floor(mFactor);
            Sample(mFactor, false);
            break;
        case Style::Once:
            if (duration == 0) {
                // An instant tween goes the whole way in its direction, even in a step without time.
                mFactor = AmountPerDelta() < 0 ? 0 : 1;
                Finish();
            } else if (mFactor > 1 || mFactor < 0) {
                Finish();
            } else {
                Sample(mFactor, false);
            }
            break;
    }
}

void Tweener::Finish() {
    mFactor = Clamp01(mFactor);
    Sample(mFactor, true);
    // Disabled before the event, so that a listener can play the tween again and a group no longer
    // counts it as running.
    SetEnabled(false);
    // A finish from within the tween's own listeners raises no second event.
    if (current.Get() != this) RaiseFinished();
}

void Tweener::RaiseFinished() {
    // When a listener of A finishes B, `current` goes from A to B and back to A.
    CurrentScope scope(*this);
    if (onFinished) (*onFinished)(*this);
}

void Tweener::Sample(float factor, bool isFinished) {
    const float f = Clamp01(factor);
    float eased = f;
    if (method != EaseType::none) {
        eased = Ease::EasingFromType(0, 1, f, method);
    } else if (!animationCurve.keys.empty()) {
        eased = animationCurve.Evaluate(f);
    }
    OnUpdate(eased, isFinished);
    if (onUpdate) onUpdate();
}

// Goes to 1 even from a reverse play, and does nothing once the factor is there.
void Tweener::TryKill() {
    if (mFactor >= 1) return;
    mFactor = 1;
    Sample(1, true);
    SetEnabled(false);
    if (current.Get() == this) return;
    try {
        RaiseFinished();
        onFinished.reset();
    } catch (const std::exception& e) {
        Logger::LogError(Engine::EscapeControls(e.what()));
    }
}

void Tweener::ResetToBeginning() {
    OnBeforeResetToBegin();
    mStarted = false;
    mFactor = AmountPerDelta() < 0 ? 1 : 0;
    Sample(mFactor, false);
}

// Takes the end from the argument and leaves the stored direction alone; a later Play sets that.
void Tweener::ResetToBeginning(bool forward) {
    OnBeforeResetToBegin();
    mStarted = false;
    mFactor = forward ? 0 : 1;
    Sample(mFactor, false);
}

void Tweener::Toggle() {
    // From 0 it goes forward; from anywhere above it turns round, so a tween done at 1 runs back.
    mAmountPerDelta = mFactor > 0 ? -AmountPerDelta() : std::abs(AmountPerDelta());
    SetEnabled(true);
}

void Tweener::AddOnFinished(const FinishEvent::Listener& listener) {
    if (!onFinished) return;
    while (onFinished->Remove(listener)) {
    }
    onFinished->Add(listener);
}

void Tweener::RemoveOnFinished(const FinishEvent::Listener& listener) {
    if (onFinished) onFinished->Remove(listener);
}

void Tweener::RemoveAllOnFinished() {
    if (onFinished) onFinished->Clear();
}

void Tweener::RecycleInit() {
    switch (do_when_recycle_init) {
        case DoWhenRecycleInit::ResetAndPlay:
            ResetToBeginning();
            Play(true);
            break;
        case DoWhenRecycleInit::ResetOnly: ResetToBeginning(); break;
        case DoWhenRecycleInit::Nothing: break;
    }
}

void Tweener::Restart(float startFactor) {
    mFactor = startFactor;
    mStarted = false;
    style = Style::Once;
    // Begin sets `duration` before calling, so the new rate is taken up here; `method` and `delay`
    // are kept.
    mAmountPerDelta = std::abs(AmountPerDelta());
    animationCurve = DefaultCurve();
    SetEnabled(true);
}

void Tweener::ReportUnableToAdd(const std::string& type, const SceneObject& object) {
    Logger::LogError("Unable to add " + Engine::EscapeControls(type) + " to " +
                     Engine::EscapeControls(object.ToString()));
}

void Tweener::Describe(Fields& fields) {
    fields("method", method)("style", style)("animationCurve", animationCurve)("ignoreTimeScale", ignoreTimeScale);
    fields("delay", delay)("duration", duration)("tweenGroup", tweenGroup)("do_when_recycle_init",
                                                                           do_when_recycle_init);
    if (onFinished) fields("onFinished", onFinished->calls);
}

}  // namespace TweenAni
