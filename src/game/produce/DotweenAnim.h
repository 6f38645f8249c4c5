// The farm's animations. A flight starts at an anchored position and ends at a local position of the scene's
// ImgObjManager; one that outlasts its scene ends quietly, and the farm's pool pays for what it carried.
#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Args.h"
#include "framework/core/Singleton.h"

namespace Game::Animation {

// Where every flight ends: the scene places the icons' parent so that this is the mouth of the basket.
inline constexpr Engine::Vec2 BasketPos{80, 150};

class DotweenAnim : public Corvane::Singleton<DotweenAnim> {
public:
    // Two icons of what the cell `go` grew, whose record it drops. The last icon to land opens the summary, unless one
    // that opened while they flew listed them already.
    void UICollectPlantAnim(Engine::Vec2 startPos, Engine::Vec3 endPos, Engine::SceneObject& go);
    // Two eggs, which open the summary whatever else is in the air; it lists all that was taken, landed or not. They
    // always wear the flying egg's picture.
    void UICollectEggAnim(Engine::Vec2 startPos, Engine::Vec3 endPos, const std::shared_ptr<Engine::Sprite>& sprite);

    // Shows a cell's plant picture and drops it into the soil.
    void SeedAnim(Engine::Component& seed);

    // Pays the pending income at once and counts the text up to the new sum. Replaces the count-up in `sequence`.
    void UIMoneyChangeAnim(const Corvane::Args& args, Engine::Sequence& sequence, Engine::Image& imgMoney,
                           Engine::Text& txtMoneyNum);

    // With a bounce.
    void PlayScaleAnim(Engine::Transform& rect, Engine::Vec3 start, Engine::Vec3 end, float duration,
                       Engine::Action callback);
};

}  // namespace Game::Animation
