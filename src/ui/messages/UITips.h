// The toast: a line of text that goes by itself. MessageManager opens it once and then shows and hides it.
#pragma once

#include "engine/animation/Tween.h"
#include "ui/SingletonUI.h"
#include "ui/messages/MessageManager.h"

namespace Engine {
class Animator;
class CanvasGroup;
class Image;
}  // namespace Engine

class UITipsBinds : public UIWidgetBinds {
public:
    struct BG {
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Image> image_for_color;
        Engine::Color text_color = Engine::White;

        void Describe(Engine::Fields& fields);
    };

    float change_aplha_time = 2;  // Seconds before the toast begins to hide.
    Engine::Ref<Engine::CanvasGroup> canvas_group;
    Engine::Ref<Engine::SceneObject> panel_tips;
    BG tips_bg_1;
    BG tips_bg_2;
    Engine::Ref<Engine::Text> TextTips;
    Engine::Ref<Engine::Animator> tips_Anim;  // Has the triggers "Show" and "Hide".

    void Describe(Engine::Fields& fields) override;
};

class UITips : public SingletonUI<UITips, UITipsBinds> {
public:
    UITips();

    void Start(const MessageManager::TipsData& data);
    void SetActive(bool value) override;

private:
    void DoStart() override;
    void DoOpen(const Corvane::Args&) override { SetSortingLayer(Engine::SortingLayer::StopPanel); }
    void DoClose() override;
    void ShowBackground(const MessageManager::TipsData& data);

    Engine::Tween timer;
};
