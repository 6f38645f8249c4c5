#include "framework/diagnostics/CheckReferenceMgr.h"

#include "engine/base/TypeName.h"
#include "engine/scene/SceneObject.h"
#include "framework/logging/Logger.h"

void CheckReferenceMgr::AddRef(const Engine::Component& c) {
    refs.push_back({Engine::Format("Index:<color=red>{0}</color> ComponentType:<color=red>{1}</color> "
                                   "Path:<color=red>{2}</color>",
                                   refs.size(), Engine::TypeName(typeid(c)), GetSceneObjectPath(c)),
                    c.Watch(), &c});
}

std::string CheckReferenceMgr::GetSceneObjectPath(const Engine::Component& c) {
    std::string path;
    for (const auto* object = &c.Owner(); object; object = object->Parent()) path.insert(0, "/" + object->name);
    return path;
}

void CheckReferenceMgr::PrintLog() const {
    Logger::LogError("打印销毁了但还被引用的物件:");
    for (const auto& [key, weak, component] : refs) {
        const auto lifeline = weak.lock();
        if (!lifeline) continue;
        // A living component has one share of its lifeline, and this loop another.
        const bool isHeld = lifeline.use_count() > 2;
        if (!lifeline->alive) {
            Logger::LogErrorFormat("Component is null {0}", key);
        } else if (isHeld && component->Owner().IsDoomed()) {
            Logger::LogErrorFormat("Component attached game object is null {0}", key);
        }
    }
}
