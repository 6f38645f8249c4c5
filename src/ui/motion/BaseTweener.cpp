/*
 * Runs a tween as one coroutine, IETween, which turns elapsed time into a progress between 0 and 1
 * and gives it to the subclass's ChangeValue. TransformTweener applies it to a property of a node,
 * ValueTweener to a number for a callback. is_playing marks a tween still under way; IETween and
 * OnDisable check it, so that one stopped elsewhere is not finished twice. Both subclasses destroy
 * themselves in Resume.
 */
#include "ui/motion/BaseTweener.h"

#include "engine/base/Clock.h"
#include "engine/base/Time.h"
#include "framework/logging/Logger.h"

namespace Corvane {

using namespace Engine;

void BaseTweener::PlayTween(EN_TweenerPlayMode mode, float duration, float startDelay, float overStay, int limit,
                            Action callback, bool ignoreTimeScale) {
    StopPlaying();
    mode_play = mode;
    dur_time = duration;
    startDelay_time = startDelay;
    overStay_time = overStay;
    number_limit = limit;
    action_callback = std::move(callback);
    is_ignore_timeScale = ignoreTimeScale;
    is_plus = true;
    // Comes last, because IETween starts reading the settings inside this call.
    routine = StartRoutine(IETween());
}

void BaseTweener::StopPlaying() {
    is_playing = false;
    routine.Stop();
}

void BaseTweener::OnDisable() {
    // StopPlaying clears the flag before Resume removes the component, so a disable during the
    // removal does not finish the tween again.
    if (!is_playing) return;
    StopPlaying();
    Resume();
}

float BaseTweener::Tick(double& lastFrameTime) const {
    if (!is_ignore_timeScale) return Time::Delta();
    // Real time since the last call, which also moves lastFrameTime on, so each result must be
    // counted just once.
    const double now = Clock::RealTime();
    return static_cast<float>(now - std::exchange(lastFrameTime, now));
}

bool BaseTweener::BeginNextPass() {
    if (mode_play == EN_TweenerPlayMode::Once) return false;
    if (mode_play == EN_TweenerPlayMode::Loop) return true;
    // Taken down before the test: a limit of 2 gives 1, 0 and then -1, so the passes run forward,
    // back and forward.
    if (mode_play != EN_TweenerPlayMode::PingPong && --number_limit < 0) return false;
    is_plus = !is_plus;
    return true;
}

Routine BaseTweener::IETween() {
    is_playing = true;
    double lastFrameTime = Clock::RealTime();
    for (float waited = 0; (waited += Tick(lastFrameTime)) < startDelay_time;) co_await EndOfFrame{};

    for (float cost = 0;;) {
        cost += Tick(lastFrameTime);
        // A duration of 0 goes straight to the end instead of dividing by zero.
        const float progress = dur_time > 0 ? Clamp01(cost / dur_time) : 1;
        ChangeValue(is_plus ? progress : 1 - progress);
        // Either callback may have ended this very tween, or given up its object.
        if (!is_playing || IsDoomed()) co_return;
        if (progress >= 1) {
            if (!BeginNextPass()) break;
            // Time past the end is dropped: with a duration of 0.5 and a cost of 0.52, the next
            // pass counts from 0, not 0.02.
            cost = 0;
        }
        co_await EndOfFrame{};
    }

    for (float waited = 0; (waited += Tick(lastFrameTime)) < overStay_time;) co_await EndOfFrame{};
    if (const Action callback = std::exchange(action_callback, nullptr)) callback();
    // Skips Resume when the callback has stopped the tween itself.
    if (std::exchange(is_playing, false)) Resume();
}

void BaseTweener::Resume() { SetValueByType(type_change, target_value); }

void BaseTweener::SetValueByType(EN_TransformTweenerType type, Vec3 value) {
    if (!tr_target) return;
    switch (type) {
        case EN_TransformTweenerType::LocalPosition: tr_target->SetLocalPosition(value); break;
        case EN_TransformTweenerType::Position: tr_target->SetPosition(value); break;
        case EN_TransformTweenerType::LocalRotation: tr_target->SetLocalEulerAngles(value); break;
        case EN_TransformTweenerType::Rotation: tr_target->SetRotation(FromEuler(value)); break;
        case EN_TransformTweenerType::Scale: tr_target->localScale = value; break;
        case EN_TransformTweenerType::None: break;
    }
}

// Needs a target for every type but None, unlike SetValueByType, which ignores a null one.
Vec3 BaseTweener::GetValueByType(EN_TransformTweenerType type) const {
    switch (type) {
        case EN_TransformTweenerType::LocalPosition: return tr_target->LocalPosition();
        case EN_TransformTweenerType::Position: return tr_target->Position();
        case EN_TransformTweenerType::LocalRotation: return tr_target->LocalEulerAngles();
        case EN_TransformTweenerType::Rotation: return ToEuler(tr_target->Rotation());
        case EN_TransformTweenerType::Scale: return tr_target->localScale;
        case EN_TransformTweenerType::None: break;
    }
    return Vec3(0);
}

void TransformTweener::SetProperty(EN_TransformTweenerType type, Ref<Transform> target, Vec3 targetValue, Vec3 change) {
    target_value = targetValue;
    tr_target = target;
    type_change = type;
    vct_start = GetValueByType(type);
    // From (2, 0, 0) to (10, 0, 0) the change is (8, 0, 0), and a progress of 0.5 gives (6, 0, 0).
    // A change passed in may lead elsewhere; Resume then sets the target.
    vct_change = SamePoint(change, Vec3(0)) ? targetValue - vct_start : change;
}

void TransformTweener::ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode, Ref<Transform> target,
                                       Vec3 targetValue, float duration, float startDelay, float overStay, int limit,
                                       Action callback, bool ignoreTimeScale, Vec3 change) {
    SetProperty(type, target, targetValue, change);
    PlayTween(mode, duration, startDelay, overStay, limit, std::move(callback), ignoreTimeScale);
}

void TransformTweener::Destroy(bool isResumeStartInfo, EN_TransformTweenerType type) {
    if (type != type_change) return;
    if (isResumeStartInfo) SetValueByType(type, vct_start);
    // Clears is_playing first, so that OnDisable does not move the node to its target as the
    // component goes.
    StopPlaying();
    Destroy();
}

void TransformTweener::ChangeValue(float progress) { SetValueByType(type_change, vct_start + vct_change * progress); }

void TransformTweener::Resume() {
    BaseTweener::Resume();
    StopPlaying();
    Destroy();
}

void ValueTweener::SetProperty(float start, float speed, float addSpeed, float duration, EventValueChange onChange) {
    value_start = start;
    value_speed = speed;
    value_addSpeed = addSpeed;
    value_time = duration;
    OnValueChange = std::move(onChange);
}

void ValueTweener::SetValue(Ref<Transform>, float start, float speed, float addSpeed, float duration,
                            EventValueChange onChange) {
    SetProperty(start, speed, addSpeed, duration, std::move(onChange));
}

// Copies the settings into the tween, so the setters must be called before it.
void ValueTweener::Open() {
    if (value_time <= 0) return Logger::LogError("");
    PlayTween(play_mode, value_time, value_startDelay_time, value_overStay_time, limit_number, over_call_back,
              ignore_time_scale);
}

void ValueTweener::ChangeValue(float progress) {
    if (OnValueChange) OnValueChange(GetTargetPos(value_start, value_speed, value_addSpeed, value_time * progress));
}

void ValueTweener::Resume() {
    StopPlaying();
    Destroy();
}

// The mean of the first and last speed, times the time: start 0, speed 2, acceleration 4 and time
// 3 give (2 + 14) * 0.5 * 3 = 24.
float ValueTweener::GetTargetPos(float start, float speed, float acceleration, float time) {
    return time <= 0 ? start : start + (speed + speed + acceleration * time) * 0.5f * time;
}

// The remainder keeps the sign, so -90 needs the added 360 to become 270; the second remainder
// brings 390 back to 30.
int ValueTweener::NormalizeAngle0360(int angle) { return (angle % 360 + 360) % 360; }

}  // namespace Corvane
