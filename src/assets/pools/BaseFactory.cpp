/*
 * Hands out scene objects by name, taking the one parked last before making a new one from its
 * template. Asking for a name is what opens its pool, even if no object comes of it, so GetItem
 * has to come before PushItem.
 */
#include "assets/pools/BaseFactory.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "game/manager/GameManager.h"

using namespace Engine;
using Manager::GameManager;

namespace Factory {

Ref<SceneObject> BaseFactory::GetItem(const std::string& itemName) {
    auto& parked = objectPoolDic[itemName];
    Ref<SceneObject> item;
    if (!parked.empty()) {
        item = parked.back();
        parked.pop_back();
    } else if (const auto original = GetResource(itemName)) {
        item = GameManager::Instance()->CreateItem(original->Root());
    }
    if (!item) {
        Logger::Log(Engine::EscapeControls(itemName) + "的实例获取失败");
        return nullptr;
    }
    item->SetActive(true);
    return item;
}

// The item must not be empty.
void BaseFactory::PushItem(const std::string& itemName, Ref<SceneObject> item) {
    item->SetActive(false);
    item->SetParent(GameManager::Instance()->Owner());
    if (!objectPoolDic.contains(itemName)) return Logger::Log("没有" + Engine::EscapeControls(itemName) + "的对象池");
    objectPoolDic[itemName].push_back(item);
}

std::shared_ptr<Template> BaseFactory::GetResource(const std::string& itemName) {
    // A miss leaves an empty entry behind, so a later emplace under that name would change
    // nothing, while an assignment would.
    const auto& original = factoryDic[itemName];
    if (!original) Logger::Log(Engine::EscapeControls(itemName) + "的资源获取失败");
    return original;
}

}  // namespace Factory
