// The two-button confirm dialog. MessageManager opens a new one for each question.
#pragma once

#include "ui/SingletonUI.h"
#include "ui/messages/MessageManager.h"

class UITwiceConfirm : public SingletonUI<UITwiceConfirm> {
public:
    UITwiceConfirm();

    // An empty label in `shown` keeps the default text. `showCloseBtn` offers a way out that runs
    // neither handler.
    void Start(ConfirmInfo shown, bool showCloseBtn);

private:
    void DoStart() override;
    void DoOpen(const Corvane::Args&) override { SetSortingLayer(Engine::SortingLayer::StopPanel); }
    void OnEventListen() override;
    void DoClose() override;

    // Takes the handlers by reference because it empties the one it runs.
    void Answer(Engine::Action& handler, ConfirmInfo::ParamHandler& paramHandler, const Corvane::Arg& param);
    void Dismiss();

    ConfirmInfo info;
    Engine::Ref<Engine::Transform> window_Trans;
    Engine::Ref<Engine::Component> close_btn;
    Engine::Ref<Engine::Transform> useItem;
};
