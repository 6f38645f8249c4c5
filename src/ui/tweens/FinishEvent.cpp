/*
 * Carries out one finish action that a template set, on the object it names.
 */
#include "ui/tweens/FinishEvent.h"

#include "ui/tweens/Tweener.h"
#include "ui/tweens/UIAnimationGroup.h"

namespace TweenAni {

void FinishCall::operator()() const {
    if (!target) return;
    switch (call) {
        case Call::Show: target->SetActive(true); return;
        case Call::Hide: target->SetActive(false); return;
        case Call::PlayForward:
        case Call::PlayReverse: {
            const bool forward = call == Call::PlayForward;
            if (const auto group = target->TryGet<UIAnimationGroup>()) return group->PlayAbsolute(forward);
            // Reaches every Tweener on the object, so several tweens there start together and in
            // the same direction.
            target->ForEachComponent<Tweener>([forward](Tweener& tween) { tween.Play(forward); });
            return;
        }
    }
}

}  // namespace TweenAni
