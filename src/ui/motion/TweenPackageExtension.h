// Two more of the engine's value animations, for interface objects. The object is the tween's target.
#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Image;
}

namespace TweenPackageExtension {

// With `snapping` it stops only on whole units.
Engine::Tween DoAnchorPosX(Engine::RectNode& rectangle, float endValue, float duration, bool snapping = false);
Engine::Tween DoAlpha(Engine::Image& image, float endValue, float duration);

}  // namespace TweenPackageExtension

// Fades out the image on its object, to try DoAlpha in a scene.
class TweenAnimTest : public Engine::Behaviour {
public:
    void OnFirstFrame() override;
};
