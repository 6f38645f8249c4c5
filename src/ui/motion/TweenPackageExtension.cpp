#include "ui/motion/TweenPackageExtension.h"

#include <cmath>

#include "engine/ui/Image.h"

using namespace Engine;

Tween TweenPackageExtension::DoAnchorPosX(RectNode& rectangle, float endValue, float duration, bool snapping) {
    const Ref target = rectangle;
    const auto place = [=](float x) {
        target->SetAnchoredPosition({snapping ? std::nearbyint(x) : x, target->AnchoredPosition().y});
    };
    return Tweens::To([=] { return target->AnchoredPosition().x; }, place, endValue, duration).SetTarget(rectangle);
}

Tween TweenPackageExtension::DoAlpha(Image& image, float endValue, float duration) {
    const Ref target = image;
    return Tweens::To([=] { return target->color.a; }, [=](float alpha) { target->color.a = alpha; }, endValue,
                      duration)
        .SetTarget(image);
}

void TweenAnimTest::OnFirstFrame() { TweenPackageExtension::DoAlpha(*Owner().GetComponent<Image>(), 0, 1); }
