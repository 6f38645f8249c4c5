// What the farm's screens share.
#pragma once

#include <utility>

#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "ui/SingletonUI.h"

template <class T>
class FarmScreen : public SingletonUI<T, UIWidgetBinds> {
protected:
    using SingletonUI<T, UIWidgetBinds>::SingletonUI;

    // Without its binds a screen has no widgets to start or listen to.
    void DoBaseStart() override {
        if (this->mono()) this->DoStart();
    }

    void OnClick(std::string_view button, Engine::Action action) {
        if (!this->mono()) return;
        this->ListenEngineEvent(this->template Widget<Engine::Button>(button)->onClick, std::move(action));
    }
};

// A screen whose window bounces open and shut.
template <class T>
class FarmPopup : public FarmScreen<T> {
public:
    void OpenWndAnim() { Bounce(0, 1, Engine::Ease::OutBounce).OnComplete({this, &FarmPopup::OnWndOpened}); }

    // Once only, however many buttons are pressed while the window shrinks.
    void CloseWndAnim() {
        if (std::exchange(shutting, true)) return;
        Bounce(1, 0, Engine::Ease::InBounce).OnComplete([this] {
            if (this->IsClose()) return;
            Engine::Guard([this] { OnWndClosed(); });
            this->Close();
        });
    }

protected:
    using FarmScreen<T>::FarmScreen;

    virtual void OnWndOpened() {}
    // Just before the screen closes.
    virtual void OnWndClosed() {}

    void CloseOnClick(std::string_view button) { this->OnClick(button, {this, &FarmPopup::CloseWndAnim}); }

    Engine::Ref<Engine::Transform> PopUpWnd;

private:
    Engine::Tween Bounce(float from, float to, Engine::Ease ease) {
        Engine::Tweens::KillAll(*PopUpWnd);
        PopUpWnd->localScale = Engine::Vec3(from);
        return Engine::Tweens::Scale(*PopUpWnd, Engine::Vec3(to), 0.45f).SetEase(ease);
    }

    bool shutting = false;
};
