// The summary of what was collected since the last one. Closing it pays on the farm, and leaves a mini-level.
#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "game/produce/Produce.h"
#include "game/screens/FarmScreen.h"

class UICollectionTip : public FarmPopup<UICollectionTip> {
public:
    using Images = std::vector<Engine::Ref<Engine::Image>>;

    UICollectionTip() : FarmPopup(EUIType::UIColletionTip, "UI_ColletionTip") {}

    // Lists the scene's counts and moves them into its pending income.
    void CreateBtn();
    static void SetBtnStartScaleY(const Images& images);
    static void PlayBtnAnim(const Images& images);

private:
    void DoStart() override;
    void OnEventListen() override;
    void OnWndOpened() override { PlayBtnAnim(imgList); }
    void OnWndClosed() override;
    void AddEntry(Const::CollectionType kind, int count);

    Engine::Ref<Engine::Transform> Contents;
    Images imgList;
};
