/*
 * Slides the board in, and out again by one of two ways: back to the right on return, or zoomed
 * onto a photograph whose callback loads a scene or closes the board. Both ways pass BeginLeaving,
 * which lets one through.
 */
#include "game/recall/UIRecall.h"

#include "game/SceneNames.h"

using namespace Engine;

void UIRecall::DoStart() {
    _imgBGRectTrans = Widget<RectNode>("RectTrans_BG");
    _imgBlackRectTrans = Widget<RectNode>("RectTrans_BlackBG");
    OpenAnim();
}

void UIRecall::OnEventListen() {
    OnClick("Btn_Return", {this, &UIRecall::CloseAnim});
    ZoomOnClick("Btn_Explore", "RectTrans_Explore", [] { Scenes::Load(Game::SceneNames::HornetsNest); });
    ZoomOnClick("Btn_Fun", "RectTrans_Fun", [] { Scenes::Load(Game::SceneNames::BakedCorn); });
    ZoomOnClick("Btn_Farming", "RectTrans_Farming", [this] { Close(); });
}

void UIRecall::ZoomOnClick(std::string_view button, std::string_view photograph, Action onComplete) {
    const auto rect = Widget<RectNode>(photograph);
    OnClick(button, [this, rect, onComplete] { RecallEventAnim(*rect, _scale, _time, onComplete); });
}

// Half of both widths: with a background 1920 wide and a board of 1000, x is 1460, and the board's
// left edge, 500 less, meets the background's edge at 960.
float UIRecall::HiddenX() const { return (_imgBlackRectTrans->Size().x + _imgBGRectTrans->sizeDelta.x) * 0.5f; }

void UIRecall::OpenAnim() {
    _imgBGRectTrans->SetAnchoredPosition({HiddenX(), _imgBGRectTrans->AnchoredPosition().y});
    Tweens::LocalMoveX(*_imgBGRectTrans, 0, 0.78f).SetEase(Ease::OutBounce);
}

bool UIRecall::BeginLeaving() {
    if (std::exchange(leaving, true)) return false;
    // Stops the opening slide, which could otherwise pull the board against the leaving tween.
    Tweens::KillAll(*_imgBGRectTrans);
    return true;
}

void UIRecall::CloseAnim() {
    if (!BeginLeaving()) return;
    Tweens::LocalMoveX(*_imgBGRectTrans, HiddenX(), 0.7f).SetEase(Ease::OutQuart).OnComplete([this] { Close(); });
}

void UIRecall::RecallEventAnim(const RectNode& rect, float scale, float time, Action onComplete) {
    if (!BeginLeaving()) return;
    // The board moves against the focus, scaled: a photograph at (100, 30) has its focus at (100,
    // 50), and at scale 2.1 the board goes to (-210, -105), which brings that point to the middle.
    const Vec2 focus = rect.AnchoredPosition() + Vec2(0, 20);
    Tweens::NewSequence()
        .Insert(0, Tweens::LocalMove(*_imgBGRectTrans, {-focus * scale, 0}, time))
        .Insert(0, Tweens::Scale(*_imgBGRectTrans, {scale, scale, 0}, time))
        .OnComplete(std::move(onComplete));
}
