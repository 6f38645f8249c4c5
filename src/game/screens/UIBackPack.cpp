/*
 * Slides the seed tray in and out and sows by dragging. Each button is bound to its seed and to
 * three pointer events: pressing shows the seed's picture, dragging moves it and sows the cells
 * beneath, and letting go hides it. A press without a drag sows nothing. OnEventListen reads
 * Content, so DoStart has to come first.
 */
#include "game/screens/UIBackPack.h"

#include "engine/assets/Resources.h"
#include "game/interaction/CoordinateCommon.h"
#include "game/map/MapMaker.h"
#include "game/produce/LandPlantModel.h"
#include "game/produce/ResPath.h"
#include "game/produce/SeedModel.h"

using namespace Engine;
using Conmmon::CoordinateCommon;
using EventUtil::PointerEvent;

namespace {
constexpr float SlideSeconds = 0.45f;
}

void UIBackPack::DoStart() {
    backPaRectTrans = Widget<RectNode>("UI_BackPack_RectTans");
    btnReturn = Widget<Button>("Btn_Return");
    Content = Widget<Transform>("Trans_Plant");
    imgPlant = Widget<Image>("Img_Plant");

    backPaRectTrans->SetAnchoredPosition({backPaRectTrans->sizeDelta.x / 2, 0});
    // Return stays off while the tray slides in, so that SlideOut cannot start a second tween
    // against this one.
    btnReturn->SetEnabled(false);
    Tweens::LocalMoveX(*backPaRectTrans, 0, SlideSeconds).OnComplete([this] { btnReturn->SetEnabled(true); });
}

void UIBackPack::OnEventListen() {
    OnClick("Btn_Return", {this, &UIBackPack::SlideOut});
    for (const auto& button : Content->Owner().GetComponentsInChildren<Button>(Include::Inactive)) {
        RegisterPointEvent(button->Owner());
    }
}

void UIBackPack::SlideOut() {
    btnReturn->SetEnabled(false);
    // A tray 400 wide that rests at x 0 goes to 200, the offset it came in from.
    const float away = backPaRectTrans->sizeDelta.x / 2 + std::abs(backPaRectTrans->AnchoredPosition().x);
    Tweens::LocalMoveX(*backPaRectTrans, away, SlideSeconds).OnComplete([this] { Close(); });
}

void UIBackPack::RegisterPointEvent(SceneObject& btnGo) {
    // Ties the button to its seed type, which the pointer handlers later look up by the button
    // alone. The button must carry a SeedController, as the result is used unchecked.
    Model::SeedModel::Instance().AddSeed(btnGo, btnGo.GetComponent<Const::SeedController>()->SeedType);
    ListenPointerEvent(btnGo, PointerEvent::PointerDown, {this, &UIBackPack::PickUpSeed});
    ListenPointerEvent(btnGo, PointerEvent::Drag, {this, &UIBackPack::DragSeed});
    ListenPointerEvent(btnGo, PointerEvent::PointerUp, {this, &UIBackPack::DropSeed});
}

void UIBackPack::PickUpSeed(SceneObject& button, PointerData& pointer) {
    const Const::SeedType seed = Model::SeedModel::Instance().GetSeedType(button);
    imgPlant->Owner().SetActive(true);
    // The asset is found by the enumerator's name, so renaming a SeedType means renaming its
    // sprite.
    imgPlant->sprite = Resources::Load<Sprite>(Const::ResPath::BACKPACK_SPRITE_PATH + EnumName(seed));
    imgPlant->Rectangle().SetAnchoredPosition(CoordinateCommon::Instance().UIPos(pointer.position));
}

void UIBackPack::DragSeed(SceneObject& button, PointerData& pointer) {
    imgPlant->Rectangle().SetAnchoredPosition(CoordinateCommon::Instance().UIPos(pointer.position));
    // Also the cells that a quick finger passed over since the last frame.
    const Vec2 from = pointer.position - pointer.delta;
    // A pointer at (300, 200) with a delta of (80, 0) came from (220, 200). The end point is sown
    // separately below.
    for (const Vec2 point : CoordinateCommon::Instance().StrokeCrossings(from, pointer.position)) Sow(button, point);
    Sow(button, pointer.position);
}

void UIBackPack::Sow(SceneObject& button, Vec2 point) {
    const auto collider = CoordinateCommon::Instance().CheckSprite(point);
    const auto cell = collider ? Game::Map::MapMaker::Instance()->CheckGrid(collider->Node()) : nullptr;
    if (!cell) return;
    cell->PlaySeedAnim();
    const Const::SeedType seed = Model::SeedModel::Instance().GetSeedType(button);
    Model::LandPlantModel::Instance().AddPlant(cell->Owner(), Const::ProduceOf(seed));
}

void UIBackPack::DropSeed(SceneObject&, PointerData&) {
    imgPlant->sprite = nullptr;
    imgPlant->Owner().SetActive(false);
}
