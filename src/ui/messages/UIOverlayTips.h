// Shows TipsManager's tips, each on a copy of the template's child "Tip". The copies are used again.
#pragma once

#include <deque>

#include "ui/SingletonUI.h"
#include "ui/messages/TipsManager.h"

namespace Engine {
class Animator;
class CanvasGroup;
}  // namespace Engine

class TipBind : public Engine::Component {
public:
    Engine::Ref<Engine::Text> TipText;  // Its parent is what gets placed.
    Engine::Ref<Engine::Text> tipTitle;
    Engine::Ref<Engine::CanvasGroup> canvas_group;
    Engine::Ref<Engine::SceneObject> panel_tips;
    Engine::Ref<Engine::Animator> tips_Anim;  // Has the trigger "show".

    void Describe(Engine::Fields& fields) override;
};

class UIOverlayTips : public SingletonUI<UIOverlayTips> {
public:
    static constexpr float TipOutDuration = 1.2f;

    UIOverlayTips();

    void AddTip(TipsManager::OverlayTipsData data);

private:
    void DoStart() override;
    void DoLateUpdate() override;
    void DoClose() override { tips_recycleList.clear(); }

    Engine::Ref<Engine::SceneObject> TakeTipObject();
    void Recycle(Engine::SceneObject& tip);

    Engine::Ref<Engine::SceneObject> TipPrototype;
    std::deque<Engine::Ref<Engine::SceneObject>> tips_recycleList;
    int activeTipsNum = 0;
    // Of the latest tip, which alone follows its target.
    TipsManager::OverlayTipsData tipsData;
    Engine::Ref<TipBind> tipBind;
};
