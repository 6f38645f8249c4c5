// Animation groups: a component that plays, as one unit, the tween components on a list of targets, or the groups on
// them, forward or in reverse, each target after its own delay, and raises `on_finish` once everything has ended.
// Delays may be spread at a fixed step, so that a row of buttons flies in one by one and out in the opposite order.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "ui/tweens/Tweener.h"

namespace AnimationOrTween {

enum class EnableCondition { DoNothing, EnableThenPlay, IgnoreDisabledState };
NAME_ENUM(EnableCondition, DoNothing, EnableThenPlay, IgnoreDisabledState)
enum class DisableCondition { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };
NAME_ENUM(DisableCondition, DisableAfterReverse, DoNotDisable, DisableAfterForward)

}  // namespace AnimationOrTween

class UIAnimationGroup;

class IUITweenPlayable {
public:
    virtual bool isPlaying() = 0;
    virtual void PlayAbsolute(bool _is_forward, float _start_delay,
                              AnimationOrTween::EnableCondition _if_disabled_on_play, bool _reset_on_play) = 0;
    virtual void Pause() = 0;
    virtual void Stop(bool _reset_forward) = 0;

protected:
    ~IUITweenPlayable() = default;
};

class IUITweenTakeContainer {
public:
    virtual void OnFinishTweener(TweenAni::Tweener& _tweener) = 0;
    virtual void OnFinishTweenGroup(UIAnimationGroup& _group) = 0;

protected:
    ~IUITweenTakeContainer() = default;
};

// The once-tweens of one target (and its children) of a forward and a reverse tween group.
class UITweenChild final : public IUITweenPlayable {
public:
    std::vector<Engine::Ref<TweenAni::Tweener>> forward_tweens;
    std::vector<Engine::Ref<TweenAni::Tweener>> reverse_tweens;
    std::vector<Engine::Ref<TweenAni::Tweener>>* playing_tweens = nullptr;
    // Each tweener's own delay, to which a play adds its start delay.
    std::unordered_map<Engine::Ref<TweenAni::Tweener>, float> tween_dict;
    bool is_include_child = false;

    // `known` holds the delays recorded by an earlier set-up, which a play may have changed since.
    void Init(Engine::SceneObject& target, int forwardGroup, int reverseGroup, UIAnimationGroup& container,
              const std::unordered_map<Engine::Ref<TweenAni::Tweener>, float>& known);

    bool isPlaying() override;
    void PlayAbsolute(bool _is_forward, float _start_delay, AnimationOrTween::EnableCondition _if_disabled_on_play,
                      bool _reset_on_play) override;
    void Pause() override;
    void Stop(bool _reset_forward) override;
};

// One target of a group.
struct UITweenTake {
    enum class EPlayTargetType { Tweens, AnimGroup };
    friend NAME_ENUM(EPlayTargetType, Tweens, AnimGroup);

    float forward_delay = 0;
    float reverse_delay = 0;
    Engine::Ref<Engine::SceneObject> target_go;
    bool is_include_child = false;
    EPlayTargetType play_target_type = EPlayTargetType::AnimGroup;

    // Links the take to its target's tweens or group; may run again, and then replaces what it did before.
    void Init(int forwardGroup, int reverseGroup, UIAnimationGroup& container);
    // A UITweenChild or the target's group; null when the take cannot play.
    IUITweenPlayable* tween_playable() const;
    // Whether playing `nested` from `outer` could come round to `outer`, or to `nested` again.
    static bool CheckContainAnimationGroupSelf(const UIAnimationGroup& outer, UIAnimationGroup& nested);

    bool SameAs(const UITweenTake& other) const;
    void Describe(Engine::Fields& fields);

    std::shared_ptr<UITweenChild> child;
    Engine::Ref<UIAnimationGroup> nested;

private:
    // What linking a nested group did, so that a second set-up can undo it first.
    float linkedForward = 0;
    float linkedReverse = 0;
    void Unlink();
};

class UIAnimationGroup : public Engine::Behaviour, public IUITweenPlayable, public IUITweenTakeContainer {
public:
    enum class eTrigger { AtStart, OnCall, AtEnable };
    friend NAME_ENUM(eTrigger, AtStart, OnCall, AtEnable);
    enum class eDelay { None, FixForward, FixReverse, Fix, FreeForward, FreeReverse, Free };
    friend NAME_ENUM(eDelay, None, FixForward, FixReverse, Fix, FreeForward, FreeReverse, Free);
    using FinishEvent = TweenAni::FinishEvent<UIAnimationGroup>;

    eTrigger trigger = eTrigger::OnCall;
    int forwardGroup = 0;
    int reverseGroup = 1;
    bool resetOnPlay = true;
    AnimationOrTween::EnableCondition ifDisabledOnPlay = AnimationOrTween::EnableCondition::DoNothing;
    AnimationOrTween::DisableCondition disableWhenFinished = AnimationOrTween::DisableCondition::DoNotDisable;
    FinishEvent on_finish;
    std::vector<UITweenTake> tween_takes;

    void PlayForward() { PlayAbsolute(true); }
    void PlayReverse() { PlayAbsolute(false); }
    void PlayAbsolute(bool _forward);
    void ToggleAbsolute() { PlayAbsolute(!cur_forward); }
    void Pause() override;
    void Stop(bool _reset_forward) override;
    // Sets the takes up once; ReInit does it again.
    void Init();
    void ReInit();
    // Sets up again without the takes whose target is switched off.
    void RefreshActiveTweens();
    void ResetAnimationGroupStatus(bool isForward);
    void AddTweenTake(UITweenTake iTweenTake);

    float FixForwardDelay() const { return fix_forward_delay; }
    void SetFixForwardDelay(float step);
    float FixReverseDelay() const { return fix_reverse_delay; }
    void SetFixReverseDelay(float step);
    eDelay DelayType() const { return delay_type; }
    void SetDelayType(eDelay type);
    bool CurForward() const { return cur_forward; }
    bool isPlaying() override;

    // As a take of an outer group it plays by its own settings, whatever the outer group asks.
    void PlayAbsolute(bool _is_forward, float, AnimationOrTween::EnableCondition, bool) override {
        PlayAbsolute(_is_forward);
    }
    void OnFinishTweener(TweenAni::Tweener& _tweener) override;
    void OnFinishTweenGroup(UIAnimationGroup& _group) override;

    void Describe(Engine::Fields& fields) override;
    void OnFirstFrame() override;
    void OnEnable() override;

private:
    void SetUp(bool onlyActive);
    void CheckFinish();

    float fix_forward_delay = 0;
    float fix_reverse_delay = 0;
    eDelay delay_type = eDelay::None;
    bool is_init = false;
    bool is_all_finish = false;
    bool cur_forward = true;
    bool playing = false;
    bool played = false;
    bool starting = false;  // The takes are being started: finishes wait until all have.
};
