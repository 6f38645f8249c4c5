/*
 * Converts points through the game manager's main camera and looks up the colliders under them.
 * StrokeCrossings builds on the single lookup by sampling points along a line. UIPos goes through
 * the interface's front camera instead, so it depends on the UI manager's screens rather than on
 * the game manager.
 */
#include "game/interaction/CoordinateCommon.h"

#include "game/manager/GameManager.h"
#include "ui/UIManager.h"

using namespace Engine;

namespace Conmmon {

Vec3 CoordinateCommon::WorldToScreenPos(Vec3 pos) const {
    return Manager::GameManager::Instance()->mainCamera->WorldToScreen(pos);
}

Vec3 CoordinateCommon::ScreenToWorld(Vec3 pos) const {
    return Manager::GameManager::Instance()->mainCamera->ScreenToWorld(pos);
}

Ref<Collider> CoordinateCommon::CheckSprite(Vec2 pos) const { return Collider::At(ScreenToWorld({pos, 0})); }

std::vector<Ref<Collider>> CoordinateCommon::CheckSprites(Vec2 pos) const {
    return Collider::AllAt(ScreenToWorld({pos, 0}));
}

std::vector<Vec2> CoordinateCommon::StrokeCrossings(Vec2 from, Vec2 to) const {
    // Pixels: well under a cell's side in a small window, so only a stroke that barely cuts a corner misses the cell.
    constexpr float Step = 8;
    // A stroke of 30 pixels gives 4 steps, sampled at 7.5, 15 and 22.5 pixels. Up to 8 pixels
    // there is no point in between, and the list stays empty.
    const int steps = static_cast<int>(std::ceil(distance(from, to) / Step));
    std::vector<Vec2> crossings;
    if (steps < 2) return crossings;
    const Ref<Collider> last = CheckSprite(to);
    Ref<Collider> previous = CheckSprite(from);
    for (int i = 1; i < steps; ++i) {
        const Vec2 point = mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
        Ref<Collider> under = CheckSprite(point);
        // Neighbouring samples on the same collider, or on none, count once. Starting from the
        // collider under `from` leaves that one out until the stroke has left it; one that is left
        // and met again is listed again.
        if (under == previous) continue;
        // The collider under `to` is skipped wherever the stroke meets it, but it still becomes
        // `previous` below.
        if (under && under != last) crossings.push_back(point);
        previous = std::move(under);
    }
    return crossings;
}

Vec2 CoordinateCommon::UIPos(Vec2 pos) const {
    auto& screens = UIManager::Instance();
    return ScreenToLocal(screens.Root()->canvas_main_front->Node(), pos, &*screens.UICamera_MainFront());
}

}  // namespace Conmmon
