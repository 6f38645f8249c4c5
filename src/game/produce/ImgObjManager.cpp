#include "game/produce/ImgObjManager.h"

#include "engine/scene/Template.h"
#include "framework/logging/Logger.h"
#include "game/SceneNames.h"
#include "game/manager/GameManager.h"

using namespace Engine;
using Const::CollectionType;

void ImgObjManager::OnCreate() {
    for (const auto& kind : EnumMembers<CollectionType>()) collectionCost[kind.value] = Const::PriceOf(kind.value);
}

Ref<Image> ImgObjManager::GetItem(CollectionType type) {
    auto& free = inactiveImg[type];
    const Ref<Image> icon = free.empty() ? Instantiate(imgPrefab->Owner(), Owner())->GetComponent<Image>()
                                         : free.extract(free.begin()).value();
    activeImg[type].insert(icon);
    icon->Owner().SetActive(true);
    ++collectionNum[type];
    return icon;
}

void ImgObjManager::PushItem(CollectionType type, Image& item) {
    if (!inactiveImg.contains(type)) return Logger::LogError("_inactiveImg is not contain key");
    item.Owner().SetActive(false);
    if (!activeImg.contains(type))
        return Logger::LogErrorFormat("_activeImg或者_inactiveImg中未被创建，key值为:{0}", type);
    activeImg[type].erase(item);
    inactiveImg[type].insert(item);
}

int ImgObjManager::GetActiveItemCount() const {
    std::size_t count = 0;
    for (const auto& [type, icons] : activeImg) count += icons.size();
    return static_cast<int>(count);
}

bool ImgObjManager::HasCollections() const {
    return std::ranges::any_of(collectionNum, [](const auto& entry) { return entry.second > 0; });
}

void ImgObjManager::ResetColletionNum() {
    for (auto entry = collectionNum.begin(); entry != collectionNum.end(); ++entry) entry.value() = 0;
}

void ImgObjManager::FlushCurrentIncome() {
    for (const auto& [type, count] : collectionNum) incomeMoney += collectionCost[type] * count;
}

// A mini-level may start while the farm's icons are still in the air or their summary stands. What they carry was
// taken from the field or the hen house already, so it is paid as the farm goes, and the next menu shows it. The
// scene that goes is still the active one here. A mini-level's own catch is only shown, and goes with its scene.
void ImgObjManager::OnDestroy() {
    if (!Game::SceneNames::IsFarmActive()) return;
    const auto game = Manager::GameManager::Instance();
    if (!game || !game->playerManager) return;
    FlushCurrentIncome();
    ResetColletionNum();
    game->playerManager->playerData.AddMoney(GetAndResetIncome());
}
