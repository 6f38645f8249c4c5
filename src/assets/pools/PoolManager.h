// Parks scene objects for reuse, by name, under one inactive root that ends with the scene. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/collections/HashStack.h"

namespace Corvane {

class IRecycle;

class PoolManager {
public:
    using ObjectRef = Engine::Ref<Engine::SceneObject>;

    void Init();
    // Destroys everything that is parked, and forgets the templates.
    void DoDestroy();

    // The object of that name that was returned last. Empty when there is none, or when it was destroyed meanwhile.
    ObjectRef GetFromPool(const std::string& key);
    // Throws AssetException for an object that is in the pool already but was moved away from its root, and for one
    // whose name belongs to another template.
    void ReturnToPool(ObjectRef go);
    // Calls RecycleInit, or else Recycled, on every IRecycle in and below the object. True when there was one.
    bool CallRecycleInterface(Engine::SceneObject& go, bool init);

    ObjectRef GetTemplate(const ObjectRef& instance) const;
    void AddToTemplateMap(const ObjectRef& instance, const ObjectRef& original) { templates[instance] = original; }
    void RemoveFromTemplateMap(const ObjectRef& instance) { templates.erase(instance); }

private:
    using Stack = HashStack<ObjectRef>;

    Stack& StackFor(const std::string& key);

    std::unordered_map<ObjectRef, ObjectRef> templates;
    ObjectRef root;
    std::unordered_map<std::string, Stack> parked;
    std::vector<Stack> spareStacks;
    std::vector<IRecycle*> scratch;
};

}  // namespace Corvane
