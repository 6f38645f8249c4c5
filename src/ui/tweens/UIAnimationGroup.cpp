/*
 * Plays a list of takes as one animation, where a take drives either the tweens found on an object
 * or a whole nested group. Init links the takes: it sorts tweens into forward and reverse lists,
 * hooks their finished events and adds delays to nested groups. PlayAbsolute then starts the takes
 * that have something to play. The finished events of tweens and nested groups lead back to
 * CheckFinish, which raises on_finish at most once per play, when nothing runs any more.
 */
#include "ui/tweens/UIAnimationGroup.h"

#include <algorithm>
#include <unordered_set>

#include "framework/collections/ObjectPool.h"

using namespace Engine;
using AnimationOrTween::DisableCondition;
using AnimationOrTween::EnableCondition;
using TweenAni::Tweener;

namespace {

Tweener::FinishEvent::Listener TweenerListener(UIAnimationGroup& group) {
    return {&group, &UIAnimationGroup::OnFinishTweener};
}

UIAnimationGroup::FinishEvent::Listener GroupListener(UIAnimationGroup& group) {
    return {&group, &UIAnimationGroup::OnFinishTweenGroup};
}

}  // namespace

// ---- UITweenChild ----

void UITweenChild::Init(SceneObject& target, int forwardGroup, int reverseGroup, UIAnimationGroup& container,
                        const std::unordered_map<Ref<Tweener>, float>& known) {
    auto& found = Corvane::ObjectPool::ListPool<Ref<Tweener>>::Get();
    if (is_include_child) {
        target.ForEachInTree(Include::Inactive, [&](SceneObject& object) {
            object.ForEachComponent<Tweener>([&](Tweener& tween) { found.emplace_back(tween); });
        });
    } else {
        target.ForEachComponent<Tweener>([&](Tweener& tween) { found.emplace_back(tween); });
    }
    for (const auto& tween : found) {
        // A looping tween would never finish and would keep the group playing for ever. The second
        // test keeps a tween from being listed twice.
        if (tween->style != Tweener::Style::Once || tween_dict.contains(tween)) continue;
        if (tween->tweenGroup == forwardGroup) {
            forward_tweens.push_back(tween);
        } else if (tween->tweenGroup == reverseGroup) {
            reverse_tweens.push_back(tween);
        } else {
            continue;
        }
        tween->AddOnFinished(TweenerListener(container));
        // PlayAbsolute writes the start delay into tween->delay, so a repeated set-up must not
        // read that back as the tween's own. With an own delay of 0.2 and a start delay of 0.5 it
        // would take 0.7 as own, and the next play would wait 1.2.
        const auto before = known.find(tween);
        tween_dict[tween] = before != known.end() ? before->second : tween->delay;
    }
    Corvane::ObjectPool::ListPool<Ref<Tweener>>::Release(found);
}

// Enabled counts as playing, so a tween still waiting out its delay does too.
bool UITweenChild::isPlaying() {
    if (!playing_tweens) return false;
    return std::ranges::any_of(*playing_tweens, [](const Ref<Tweener>& tween) { return tween && tween->IsEnabled(); });
}

void UITweenChild::PlayAbsolute(bool _is_forward, float _start_delay, EnableCondition _if_disabled_on_play,
                                bool _reset_on_play) {
    const bool hasReverse = !reverse_tweens.empty();
    // Without tweens of its own, a reverse play runs the forward ones backwards.
    const bool tweenForward = _is_forward || hasReverse;
    playing_tweens = _is_forward || !hasReverse ? &forward_tweens : &reverse_tweens;
    for (const auto& tween : *playing_tweens) {
        if (!tween) continue;
        // Worked out from the stored own delay, so that plays do not add up, and set before the
        // play below, which fixes the start time from it.
        if (const auto own = tween_dict.find(tween); own != tween_dict.end()) tween->delay = own->second + _start_delay;
        if (_if_disabled_on_play == EnableCondition::EnableThenPlay) tween->Owner().SetActive(true);
        // With two lists both play forward, so each has to start again from 0. A single list goes
        // on from its present factor unless a reset is asked for, so a reverse play can turn back
        // midway.
        if (_reset_on_play || hasReverse) tween->ResetToBeginning(tweenForward);
        tween->PlayAbsolute(tweenForward);
    }
}

void UITweenChild::Pause() {
    if (!playing_tweens) return;
    for (const auto& tween : *playing_tweens) {
        if (tween) tween->SetEnabled(false);
    }
}

// Halts whichever list was last played, but puts only the forward tweens back, to 0 or, with
// false, to 1.
void UITweenChild::Stop(bool _reset_forward) {
    Pause();
    for (const auto& tween : forward_tweens) {
        if (tween) tween->ResetToBeginning(_reset_forward);
    }
}

// ---- UITweenTake ----

IUITweenPlayable* UITweenTake::tween_playable() const {
    if (play_target_type == EPlayTargetType::Tweens) return child.get();
    return nested.Get();
}

void UITweenTake::Unlink() {
    if (!nested) return;
    for (auto& take : nested->tween_takes) {
        take.forward_delay -= linkedForward;
        take.reverse_delay -= linkedReverse;
    }
    linkedForward = linkedReverse = 0;
    nested = nullptr;
}

void UITweenTake::Init(int forwardGroup, int reverseGroup, UIAnimationGroup& container) {
    if (nested) {
        nested->on_finish.Remove(GroupListener(container));
        Unlink();
    }
    if (!target_go) return;
    if (play_target_type == EPlayTargetType::AnimGroup) {
        auto group = target_go->GetComponent<UIAnimationGroup>();
        // A group that leads back to its container could make isPlaying recurse without end, so it
        // is left unlinked.
        if (!group || CheckContainAnimationGroupSelf(container, *group)) return;
        group->on_finish.Remove(GroupListener(container));
        group->on_finish.Add(GroupListener(container));
        for (auto& take : group->tween_takes) {
            take.forward_delay += forward_delay;
            take.reverse_delay += reverse_delay;
        }
        linkedForward = forward_delay;
        linkedReverse = reverse_delay;
        nested = group;
        return;
    }
    const auto before = child ? child->tween_dict : std::unordered_map<Ref<Tweener>, float>{};
    child = std::make_shared<UITweenChild>();
    child->is_include_child = is_include_child;
    child->Init(*target_go, forwardGroup, reverseGroup, container, before);
}

// Walks the links depth first and reports a loop through either group. With A holding B and B
// holding C, a take of C aimed at A's object is found when C is popped.
bool UITweenTake::CheckContainAnimationGroupSelf(const UIAnimationGroup& outer, UIAnimationGroup& nested) {
    // Every group reachable from the nested one, each visited once, so that any loop ends the walk.
    std::unordered_set<const UIAnimationGroup*> visited;
    std::vector<UIAnimationGroup*> pending{&nested};
    while (!pending.empty()) {
        UIAnimationGroup* group = pending.back();
        pending.pop_back();
        if (!visited.insert(group).second) continue;
        for (const auto& take : group->tween_takes) {
            if (take.play_target_type != EPlayTargetType::AnimGroup || !take.target_go) continue;
            if (take.target_go.Get() == &outer.Owner()) return true;
            auto* inner = take.target_go->TryGet<UIAnimationGroup>();
            if (!inner) continue;
            if (inner == &outer || inner == &nested) return true;
            pending.push_back(inner);
        }
    }
    return false;
}

bool UITweenTake::SameAs(const UITweenTake& other) const {
    return target_go == other.target_go && forward_delay == other.forward_delay &&
           reverse_delay == other.reverse_delay && is_include_child == other.is_include_child &&
           play_target_type == other.play_target_type;
}

void UITweenTake::Describe(Fields& fields) {
    fields("forward_delay", forward_delay)("reverse_delay", reverse_delay)("target_go", target_go);
    fields("is_include_child", is_include_child)("play_target_type", play_target_type);
}

// ---- UIAnimationGroup ----

void UIAnimationGroup::SetUp(bool onlyActive) {
    // From the back, so an erase shifts only takes already visited.
    for (auto i = static_cast<std::ptrdiff_t>(tween_takes.size()) - 1; i >= 0; --i) {
        const auto& target = tween_takes[i].target_go;
        if (!target || (onlyActive && !target->IsActiveInScene())) {
            tween_takes.erase(tween_takes.begin() + i);
            continue;
        }
        tween_takes[i].Init(forwardGroup, reverseGroup, *this);
    }
    is_init = true;
}

void UIAnimationGroup::Init() {
    if (is_init) return;
    // Steps that content sets are spread over the takes as the setters do.
    if (delay_type == eDelay::FixForward || delay_type == eDelay::FixReverse || delay_type == eDelay::Fix) {
        // Before SetUp, because linking adds each take's delay to the takes of its nested group.
        SetDelayType(delay_type);
    }
    SetUp(false);
}

void UIAnimationGroup::ReInit() { SetUp(false); }
void UIAnimationGroup::RefreshActiveTweens() { SetUp(true); }

void UIAnimationGroup::OnFirstFrame() {
    Init();
    if (trigger == eTrigger::AtStart) PlayForward();
}

void UIAnimationGroup::OnEnable() {
    if (trigger != eTrigger::AtEnable) return;
    Init();
    PlayForward();
}

void UIAnimationGroup::PlayAbsolute(bool _forward) {
    Init();
    cur_forward = _forward;
    playing = played = true;
    is_all_finish = false;
    // A tween of duration 0 can finish inside the loop, when later takes have not begun.
    // CheckFinish does nothing while this flag is set; the call after the loop makes up for it and
    // also finishes a group with nothing to play.
    starting = true;
    for (std::size_t i = 0; i < tween_takes.size(); ++i) {
        const auto& take = tween_takes[i];
        if (auto* playable = take.tween_playable()) {
            playable->PlayAbsolute(_forward, _forward ? take.forward_delay : take.reverse_delay, ifDisabledOnPlay,
                                   resetOnPlay);
        }
    }
    starting = false;
    CheckFinish();
}

void UIAnimationGroup::Pause() {
    for (const auto& take : tween_takes) {
        if (auto* playable = take.tween_playable()) playable->Pause();
    }
}

void UIAnimationGroup::Stop(bool _reset_forward) {
    // Links the takes first, as a group stopped before its first play would otherwise have nothing
    // to reset.
    Init();
    for (const auto& take : tween_takes) {
        if (auto* playable = take.tween_playable()) playable->Stop(_reset_forward);
    }
    cur_forward = _reset_forward;
}

bool UIAnimationGroup::isPlaying() {
    playing = std::ranges::any_of(tween_takes, [](const UITweenTake& take) {
        auto* playable = take.tween_playable();
        return playable && playable->isPlaying();
    });
    return playing;
}

void UIAnimationGroup::OnFinishTweener(Tweener&) { CheckFinish(); }
void UIAnimationGroup::OnFinishTweenGroup(UIAnimationGroup&) { CheckFinish(); }

// Runs at each finished tween. With tweens of 0.2 and 0.5 seconds, the first event finds the
// second still enabled and returns; the last finds none, because a tween disables itself before
// raising.
void UIAnimationGroup::CheckFinish() {
    // A nested group that plays by itself does not finish a group that has not been played.
    if (starting || !played || isPlaying() || is_all_finish) return;
    // Set before the listeners run, so events they cause do not raise on_finish again, while a
    // listener that replays the group clears it.
    is_all_finish = true;
    const bool disable = (disableWhenFinished == DisableCondition::DisableAfterForward && cur_forward) ||
                         (disableWhenFinished == DisableCondition::DisableAfterReverse && !cur_forward);
    if (disable) {
        for (const auto& take : tween_takes) {
            if (take.play_target_type != UITweenTake::EPlayTargetType::Tweens || !take.child) continue;
            if (!take.child->playing_tweens) continue;
            for (const auto& tween : *take.child->playing_tweens) {
                if (tween) tween->Owner().SetActive(false);
            }
        }
    }
    on_finish(*this);
}

// Unlike Stop, this searches the targets afresh and resets tweens of whatever group or style,
// without needing Init and without disabling them.
void UIAnimationGroup::ResetAnimationGroupStatus(bool isForward) {
    std::erase_if(tween_takes, [](const UITweenTake& take) { return !take.target_go; });
    for (const auto& take : tween_takes) {
        if (take.play_target_type != UITweenTake::EPlayTargetType::Tweens) continue;
        for (const auto& tween : take.target_go->GetComponentsInChildren<Tweener>(Include::Inactive)) {
            tween->ResetToBeginning(isForward);
        }
    }
}

void UIAnimationGroup::AddTweenTake(UITweenTake iTweenTake) {
    if (std::ranges::any_of(tween_takes, [&](const UITweenTake& take) { return take.SameAs(iTweenTake); })) return;
    // A take for a target already listed replaces the old one in its place, which keeps the order
    // that fixed steps follow.
    const auto same = std::ranges::find_if(
        tween_takes, [&](const UITweenTake& take) { return take.target_go && take.target_go == iTweenTake.target_go; });
    UITweenTake& added =
        same != tween_takes.end() ? (*same = std::move(iTweenTake)) : tween_takes.emplace_back(iTweenTake);
    added.Init(forwardGroup, reverseGroup, *this);
}

// Staggers the takes in list order: a step of 0.1 gives 0, 0.1 and 0.2. A take without a target
// uses no step.
void UIAnimationGroup::SetFixForwardDelay(float step) {
    fix_forward_delay = step;
    float delay = 0;
    for (auto& take : tween_takes) {
        if (!take.target_go) continue;
        take.forward_delay = delay;
        delay += step;
    }
}

void UIAnimationGroup::SetFixReverseDelay(float step) {
    fix_reverse_delay = step;
    float delay = 0;
    // The last take starts first here, so three takes get 0.2, 0.1 and 0, and the reverse play
    // mirrors the forward one.
    for (auto take = tween_takes.rbegin(); take != tween_takes.rend(); ++take) {
        if (!take->target_go) continue;
        take->reverse_delay = delay;
        delay += step;
    }
}

// The setters store their argument, so a side set to 0 here loses its step too: going from
// FixForward to Fix leaves a reverse step of 0. The free types keep the delays set on each take
// for the side they name.
void UIAnimationGroup::SetDelayType(eDelay type) {
    switch (type) {
        case eDelay::None: SetFixForwardDelay(0), SetFixReverseDelay(0); break;
        case eDelay::FixForward: SetFixForwardDelay(fix_forward_delay), SetFixReverseDelay(0); break;
        case eDelay::FixReverse: SetFixForwardDelay(0), SetFixReverseDelay(fix_reverse_delay); break;
        case eDelay::Fix: SetFixForwardDelay(fix_forward_delay), SetFixReverseDelay(fix_reverse_delay); break;
        case eDelay::FreeForward: SetFixReverseDelay(0); break;
        case eDelay::FreeReverse: SetFixForwardDelay(0); break;
        case eDelay::Free: break;
    }
    delay_type = type;
}

void UIAnimationGroup::Describe(Fields& fields) {
    fields("trigger", trigger)("forwardGroup", forwardGroup)("reverseGroup", reverseGroup)("resetOnPlay", resetOnPlay);
    fields("ifDisabledOnPlay", ifDisabledOnPlay)("disableWhenFinished", disableWhenFinished);
    fields("tween_takes", tween_takes)("fix_forward_delay", fix_forward_delay)("fix_reverse_delay", fix_reverse_delay);
    fields("delay_type", delay_type)("on_finish", on_finish.calls);
}
