// The components behind TweenManager. Each runs one linear tween at the end of every frame: a start delay, the passes
// of its play mode, an over-stay, the callback, and then its own removal.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"

namespace Corvane {

// Both limited modes turn round at each end: a limit of n gives n + 1 passes.
enum class EN_TweenerPlayMode { Once, Loop, PingPong, LimitNumberLoop, LimitNumberPingPong };
enum class EN_TransformTweenerType { None, LocalPosition, Position, LocalRotation, Rotation, Scale };

class BaseTweener : public Engine::Behaviour {
public:
    EN_TweenerPlayMode mode_play = EN_TweenerPlayMode::Once;
    bool is_plus = true;  // The progress runs from 0 to 1, not back.
    float dur_time = 0;
    float startDelay_time = 0;
    float overStay_time = 0;
    Engine::Action action_callback;
    bool is_playing = false;
    bool is_ignore_timeScale = false;
    int number_limit = 0;
    Engine::Vec3 target_value{0};
    Engine::Ref<Engine::Transform> tr_target;
    EN_TransformTweenerType type_change = EN_TransformTweenerType::None;

    // Starts afresh. The first pass runs inside this call.
    void PlayTween(EN_TweenerPlayMode mode, float duration, float startDelay, float overStay, int limit,
                   Engine::Action callback, bool ignoreTimeScale);

    virtual void Init() {}
    virtual void ChangeValue(float /*progress*/) {}
    // Ends the tween without its callback.
    virtual void Resume();
    // Rotations are Euler angles.
    virtual void SetValueByType(EN_TransformTweenerType type, Engine::Vec3 value);
    virtual Engine::Vec3 GetValueByType(EN_TransformTweenerType type) const;

    void OnEnable() override { Init(); }
    void OnDisable() override;

protected:
    void StopPlaying();

private:
    Engine::Routine IETween();
    float Tick(double& lastFrameTime) const;
    bool BeginNextPass();

    Engine::RoutineHandle routine;
};

// Moves, turns or scales a node, and leaves it at the target value however it is ended, except by Destroy.
class TransformTweener : public BaseTweener {
public:
    Engine::Vec3 vct_start{0};
    Engine::Vec3 vct_change{0};

    // A zero `change` means the whole way to the target value.
    void SetProperty(EN_TransformTweenerType type, Engine::Ref<Engine::Transform> target, Engine::Vec3 targetValue,
                     Engine::Vec3 change);
    void ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode, Engine::Ref<Engine::Transform> target,
                         Engine::Vec3 targetValue, float duration, float startDelay, float overStay, int limit,
                         Engine::Action callback, bool ignoreTimeScale, Engine::Vec3 change);

    using BaseTweener::Destroy;
    // Removes the tween if it drives that property, leaving the node where it is or where it started.
    void Destroy(bool isResumeStartInfo, EN_TransformTweenerType type);

    void ChangeValue(float progress) override;
    void Resume() override;
};

// Feeds a uniformly accelerated value to a callback. It is idle until Open.
class ValueTweener : public BaseTweener {
public:
    using EventValueChange = Engine::Delegate<void(float)>;

    float value_start = 0;
    float value_speed = 0;
    float value_addSpeed = 0;
    float value_time = 0;
    float value_startDelay_time = 0;
    float value_overStay_time = 0;
    EN_TweenerPlayMode play_mode = EN_TweenerPlayMode::Once;
    int limit_number = 0;
    Engine::Action over_call_back;
    bool ignore_time_scale = false;
    EventValueChange OnValueChange;

    ValueTweener& SetOverCallBack(Engine::Action callback) { return With(over_call_back, std::move(callback)); }
    ValueTweener& SetTweenerPlayMode(EN_TweenerPlayMode mode) { return With(play_mode, mode); }
    ValueTweener& SetStartDelayTime(float seconds) { return With(value_startDelay_time, seconds); }
    ValueTweener& SetOverDelayTime(float seconds) { return With(value_overStay_time, seconds); }
    ValueTweener& SetLimitNumber(int count) { return With(limit_number, count); }
    ValueTweener& SetIgnoreTimeScale(bool ignore) { return With(ignore_time_scale, ignore); }

    void SetProperty(float start, float speed, float addSpeed, float duration, EventValueChange onChange);
    void SetValue(Engine::Ref<Engine::Transform> target, float start, float speed, float addSpeed, float duration,
                  EventValueChange onChange);

    void Open();
    void Kill() { Resume(); }

    void ChangeValue(float progress) override;
    void Resume() override;

    static float GetTargetPos(float start, float speed, float acceleration, float time);
    static int NormalizeAngle0360(int angle);

private:
    template <class T>
    ValueTweener& With(T& setting, T value) {
        setting = std::move(value);
        return *this;
    }
};

}  // namespace Corvane
