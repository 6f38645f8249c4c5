/*
 * Recolours one image over time: Begin rewinds the clock, and DoUpdate then mixes two colours
 * until the clock passes 1.
 */
#include "ui/screens/UITransitionsFade.h"

#include "engine/base/Time.h"
#include "engine/ui/Image.h"

using namespace Engine;

UITransitionsFade::UITransitionsFade() : SingletonUI(EUIType::TransitionsFade, "UI_Transitions_Fade") {
    dontDestroy = true;
}

void UITransitionsFade::DoStart() { image = Widget<Image>("image"); }

void UITransitionsFade::Begin(FadeType kind) {
    fade_type = kind;
    time = 0;
    over = false;
}

void UITransitionsFade::DoUpdate(int) {
    if (over) return;
    time += Time::Delta() * speed;
    // Decided before the colour is written, so the frame that ends the fade still paints.
    over = time > 1;
    image->color = Lerp(start_color, end_color, fade_type == FadeType::In ? time : 1 - time);
}
