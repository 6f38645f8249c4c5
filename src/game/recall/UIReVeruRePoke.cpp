/*
 * Turns touches into taps that race a drain on a progress bar. TouchDown notes place and time,
 * TouchPress drops a touch that moves, and TouchUp judges the tap and then the bar. A full bar
 * leads to Succeed, which sends PlayMFWEndAnim after its animation and closes the screen.
 */
#include "game/recall/UIReVeruRePoke.h"

#include "engine/base/Time.h"
#include "game/produce/DotweenAnim.h"

using namespace Engine;

namespace {
// Taken off on each update, whatever its length: at 60 updates a second that is 0.6 of the bar,
// which four taps a second only balance.
constexpr float DrainPerFrame = 0.01f;
constexpr float GainPerTap = 0.15f;
}  // namespace

void UIReVeruRePoke::DoStart() {
    imgProgress = Widget<Image>("Img_Progress");
    txtExplain = Widget<Text>("Txt_Explain");
    auto& input = GameInputManager::Instance();
    input.OnTouchDown.Add({this, &UIReVeruRePoke::TouchDown});
    input.OnTouchPressed.Add({this, &UIReVeruRePoke::TouchPress});
    input.OnTouchUp.Add({this, &UIReVeruRePoke::TouchUp});
}

void UIReVeruRePoke::StopListening() {
    auto& input = GameInputManager::Instance();
    input.OnTouchDown.Remove({this, &UIReVeruRePoke::TouchDown});
    input.OnTouchPressed.Remove({this, &UIReVeruRePoke::TouchPress});
    input.OnTouchUp.Remove({this, &UIReVeruRePoke::TouchUp});
}

void UIReVeruRePoke::DoUpdate(int) { imgProgress->SetFillAmount(imgProgress->FillAmount() - DrainPerFrame); }

void UIReVeruRePoke::TouchDown(int, Vec2 pos) {
    TouchPos = pos;
    CurrentTime = Time::Now();
}

void UIReVeruRePoke::TouchPress(int, Vec2 pos) {
    // Once dropped, a touch that returns to its starting point is still no tap.
    if (!SamePoint(pos, TouchPos)) TouchPos = GameInputManager::NoPoint;
}

void UIReVeruRePoke::TouchUp(int, Vec2 pos) {
    if (std::exchange(isFirstClick, false)) {
        Widget<SceneObject>("GO_Hint")->SetActive(false);
        txtExplain->Owner().SetActive(true);
    }
    if (Time::Now() - CurrentTime < TimeOff && SamePoint(pos, TouchPos)) {
        imgProgress->SetFillAmount(imgProgress->FillAmount() + GainPerTap);
        // Judged after the gain: a bar at 0.4 rises to 0.55 and gets the second text.
        txtExplain->SetText(imgProgress->FillAmount() < 0.5f ? "加油！！！" : "快成功啦！");
    }
    if (imgProgress->FillAmount() >= 1) Succeed();
    CurrentTime = 0;
    TouchPos = GameInputManager::NoPoint;
}

void UIReVeruRePoke::Succeed() {
    // Goes first, so that no further release can call Succeed again while the animation runs.
    StopListening();
    RectNode& rectTransSuccess = *Widget<RectNode>("RectTrans_Success");
    rectTransSuccess.Owner().SetActive(true);
    imgProgress->Owner().Parent()->SetActive(false);
    Game::Animation::DotweenAnim::Instance().PlayScaleAnim(rectTransSuccess, Vec3(0), Vec3(1), 1.2f, [this] {
        Corvane::EventManager::Instance().NotifyEvent(EventDefine::PlayMFWEndAnim);
        Close();
    });
}
