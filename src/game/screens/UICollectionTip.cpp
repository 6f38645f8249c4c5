/*
 * Lists the collected items in a window that bounces open, and decides on closing what follows.
 * CreateBtn fills imgList, whose entries stay flat until OnWndOpened grows them. OnWndClosed runs
 * before the close itself: on the farm it sends OnAddMoney, and elsewhere it loads the farm.
 */
#include "game/screens/UICollectionTip.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "framework/logging/Logger.h"
#include "game/SceneNames.h"
#include "game/produce/ImgObjManager.h"
#include "game/produce/ResPath.h"

using namespace Engine;

void UICollectionTip::DoStart() {
    Contents = Widget<Transform>("Content");
    PopUpWnd = Widget<Transform>("Wnd_PopUp");
    CreateBtn();
    // Needs the filled list, and comes before the opening so that no entry shows at full height
    // while the window bounces.
    SetBtnStartScaleY(imgList);
    OpenWndAnim();
}

void UICollectionTip::OnEventListen() {
    CloseOnClick("Btn_Return");
    CloseOnClick("Btn_Confirm");
}

void UICollectionTip::CreateBtn() {
    ImgObjManager& tally = *ImgObjManager::Instance();
    for (const auto& [kind, count] : tally.GetCollectionsNum()) {
        if (count > 0) AddEntry(kind, count);
    }
    // The income is drawn from the counts, so it has to be taken before they are reset.
    tally.FlushCurrentIncome();
    tally.ResetColletionNum();
}

void UICollectionTip::AddEntry(Const::CollectionType kind, int count) {
    const auto entry = Resources::Load<Template>("Prefab/Btn/Img_Collection");
    if (!entry) return Logger::LogError("Btn_Collection加载失败");

    const auto image = Instantiate(entry->Root(), Contents->Owner())->Child(0).GetComponent<Image>();
    image->sprite = Resources::Load<Sprite>(Const::ResPath::BACKPACK_SPRITE_PATH + EnumName(kind));
    // A missing sprite is only logged; the entry stays and still shows its count, 3 as 03.
    if (!image->sprite) Logger::LogError("Sprite加载失败");
    image->Owner().GetComponentInChildren<Text>()->SetText(ToText(count, "00"));
    imgList.push_back(image);
}

void UICollectionTip::SetBtnStartScaleY(const Images& images) {
    for (const auto& image : images) image->Node().localScale.y = 0;
}

void UICollectionTip::PlayBtnAnim(const Images& images) {
    for (const auto& image : images) Tweens::ScaleY(image->Node(), 1, 0.2f).SetEase(Ease::OutBounce);
}

void UICollectionTip::OnWndClosed() {
    if (Game::SceneNames::IsFarmActive()) {
        Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnAddMoney);
    } else {
        Scenes::Load(Game::SceneNames::Farm);
    }
}
