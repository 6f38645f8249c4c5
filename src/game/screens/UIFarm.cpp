/*
 * Runs the egg bubble's cycle: a click plays the collecting animation, starts the laying timer and
 * hides the bubble until OnEggsLaid brings it back. The timer is found by its id in the
 * GameManager's timerManager, so a new screen can join a wait that is already running.
 */
#include "game/screens/UIFarm.h"

#include "game/interaction/CoordinateCommon.h"
#include "game/manager/GameManager.h"
#include "game/produce/DotweenAnim.h"

using namespace Engine;

void UIFarm::DoStart() {
    uiFarm = Widget<SceneObject>("UI_Farm");
    btnHouseRect = Widget<RectNode>("RectTrans_House");
    jiwoTrans = SceneObject::Find("JiWo")->Node();
    henhouseUIPos = Conmmon::CoordinateCommon::Instance().UIPosOf(*jiwoTrans);

    // A screen made anew after a visit to another scene finds the hens still laying.
    timer = Manager::GameManager::Instance()->timerManager->GetTimer(LayingTimer);
    if (timer && timer->IsTiming() && !timer->IsComplete()) {
        uiFarm->SetActive(false);
        timer->AddCompleteListener({this, &UIFarm::OnEggsLaid});
    } else {
        PlayFlyAnim();
    }
}

void UIFarm::PlayFlyAnim() {
    // Each start sets the place afresh, since the last bobbing may have stopped at any height
    // between its ends.
    btnHouseRect->SetAnchoredPosition(henhouseUIPos + Vec2(0, 70));
    Tweens::LocalMoveY(*btnHouseRect, 10, 1.8f).SetLoops(Tween::Endless, LoopType::Yoyo);
}

void UIFarm::PlayCollectionAnim(Vec2 startPos, Vec2 endPos, const std::shared_ptr<Sprite>& sprite) {
    Game::Animation::DotweenAnim::Instance().UICollectEggAnim(startPos, {endPos, 0}, sprite);
}

void UIFarm::CollectEggs() {
    PlayCollectionAnim(henhouseUIPos, Game::Animation::BasketPos, nullptr);
    timer = Manager::GameManager::Instance()->timerManager->CreateOrRestartTimer(LayingTimer, LayingSeconds, false);
    timer->AddCompleteListener({this, &UIFarm::OnEggsLaid});
    uiFarm->SetActive(false);
    // The tween is endless; left running, it would work against the one that PlayFlyAnim starts
    // next.
    StopFlyAnim();
}

void UIFarm::OnEggsLaid() {
    // The timer can run out after the screen has closed.
    if (IsClose()) return;
    uiFarm->SetActive(true);
    PlayFlyAnim();
}
