// The seed tray. A seed that is dragged out of it sows every empty cell that it passes over.
#pragma once

#include "engine/ui/Image.h"
#include "game/screens/FarmScreen.h"

class UIBackPack : public FarmScreen<UIBackPack> {
public:
    UIBackPack() : FarmScreen(EUIType::UIBackPack, "UI_BackPack") {}

    // Makes a button with a SeedController a source of its seed.
    void RegisterPointEvent(Engine::SceneObject& btnGo);

private:
    void DoStart() override;
    void OnEventListen() override;
    void SlideOut();

    void PickUpSeed(Engine::SceneObject& button, Engine::PointerData& pointer);
    void DragSeed(Engine::SceneObject& button, Engine::PointerData& pointer);
    void DropSeed(Engine::SceneObject& button, Engine::PointerData& pointer);
    // Sows the cell at a screen point, if it is an empty one.
    void Sow(Engine::SceneObject& button, Engine::Vec2 point);

    Engine::Ref<Engine::RectNode> backPaRectTrans;
    Engine::Ref<Engine::Button> btnReturn;
    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::Image> imgPlant;  // Follows the finger.
};
