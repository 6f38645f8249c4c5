// The board of three photographs. Two lead into the mini-levels, and the third back to the farm.
#pragma once

#include "game/screens/FarmScreen.h"

class UIRecall : public FarmScreen<UIRecall> {
public:
    UIRecall() : FarmScreen(EUIType::UIRecall, "UI_Recall") {}

    void OpenAnim();
    // The first of these two to be called decides how the board is left; later calls do nothing.
    void CloseAnim();
    // Zooms in on one photograph.
    void RecallEventAnim(const Engine::RectNode& rect, float scale, float time, Engine::Action onComplete);

private:
    void DoStart() override;
    void OnEventListen() override;
    void ZoomOnClick(std::string_view button, std::string_view photograph, Engine::Action onComplete);
    bool BeginLeaving();
    // Where the board is just out of sight on the right.
    float HiddenX() const;

    Engine::Ref<Engine::RectNode> _imgBGRectTrans;
    Engine::Ref<Engine::RectNode> _imgBlackRectTrans;
    float _scale = 2.1f;
    float _time = 0.7f;
    bool leaving = false;
};
