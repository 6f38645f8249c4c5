/*
 * Keeps returned scene objects in one stack per object name and hands the last returned one out
 * again. ReturnToPool runs the Recycled hooks, hangs the object under the inactive root and pushes
 * it; GetFromPool pops, detaches and runs the RecycleInit hooks. The templates map tells which
 * template an instance came from, so that two templates sharing a name are noticed.
 */
#include "assets/pools/PoolManager.h"

#include "assets/AssetException.h"
#include "assets/pools/IRecycle.h"

namespace Corvane {

void PoolManager::Init() {
    if (root) return;
    // A scene load that bypassed DoDestroy has taken the old root, and all that was parked, with it.
    parked.clear();
    // Entries of instances that are still alive stay, since those can yet be returned.
    std::erase_if(templates, [](const auto& entry) { return !entry.first; });
    root = Engine::SceneObject::Create("PoolManager");
    root->SetActive(false);
}

void PoolManager::DoDestroy() {
    parked.clear();
    templates.clear();
    if (root) root->Destroy();
    root = nullptr;
}

PoolManager::ObjectRef PoolManager::GetFromPool(const std::string& key) {
    const auto found = parked.find(key);
    if (found == parked.end()) return {};
    const ObjectRef go = found->second.Pop();
    // An emptied stack leaves the map and waits in spareStacks, where StackFor takes it for the
    // next new name.
    if (found->second.Count() == 0) spareStacks.push_back(std::move(parked.extract(found).mapped()));
    if (!go || go->IsDoomed()) return {};
    go->SetParent({});
    CallRecycleInterface(*go, true);
    return go;
}

void PoolManager::ReturnToPool(ObjectRef go) {
    if (!go) return;
    Init();
    // Already returned: its Recycled hooks must not run twice.
    if (go->Parent() == root.Get()) return;
    CallRecycleInterface(*go, false);
    go->SetParent(root);

    Stack& stack = StackFor(go->name);
    if (stack.Contains(go)) throw AssetException("重复回收SceneObject:" + go->name);
    if (stack.Count() > 0 && templates.contains(go) && templates.contains(stack.Peek()) &&
        GetTemplate(go) != GetTemplate(stack.Peek())) {
        throw AssetException("对象缓存池出错！不同的Template有相同的名字，templateName=" + go->name);
    }
    stack.Push(go);
}

bool PoolManager::CallRecycleInterface(Engine::SceneObject& go, bool init) {
    // Borrowed for the call, since a hook may instantiate another object and so come back here.
    auto hooks = std::move(scratch);
    hooks.clear();
    // Hooks are collected before the first one runs, so a hook that changes the tree does not
    // disturb the walk.
    go.ForEachInTree(Engine::Include::Inactive, [&](Engine::SceneObject& object) {
        object.ForEachComponent<IRecycle>([&](IRecycle& hook) { hooks.push_back(&hook); });
    });
    for (IRecycle* hook : hooks) init ? hook->RecycleInit() : hook->Recycled();
    scratch = std::move(hooks);
    return !scratch.empty();
}

PoolManager::ObjectRef PoolManager::GetTemplate(const ObjectRef& instance) const {
    return templates.contains(instance) ? templates.at(instance) : ObjectRef();
}

PoolManager::Stack& PoolManager::StackFor(const std::string& key) {
    if (!parked.contains(key) && !spareStacks.empty()) {
        parked.emplace(key, std::move(spareStacks.back()));
        spareStacks.pop_back();
    }
    return parked[key];
}

}  // namespace Corvane
