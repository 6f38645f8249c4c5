// The older object pool: by name, with its objects parked under the farm's manager.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Template.h"

namespace Factory {

class IBaseFactory {
public:
    virtual ~IBaseFactory() = default;
    virtual Engine::Ref<Engine::SceneObject> GetItem(const std::string& itemName) = 0;
    virtual void PushItem(const std::string& itemName, Engine::Ref<Engine::SceneObject> item) = 0;
};

class BaseFactory : public IBaseFactory {
public:
    // Filled by the factory's owner.
    std::unordered_map<std::string, std::shared_ptr<Engine::Template>> factoryDic;

    // A parked object, or else a new one, switched on. Empty, after a log line, when there is neither.
    Engine::Ref<Engine::SceneObject> GetItem(const std::string& itemName) override;
    // Only a name that has been asked for takes objects back.
    void PushItem(const std::string& itemName, Engine::Ref<Engine::SceneObject> item) override;
    std::shared_ptr<Engine::Template> GetResource(const std::string& itemName);

private:
    std::unordered_map<std::string, std::vector<Engine::Ref<Engine::SceneObject>>> objectPoolDic;
};

}  // namespace Factory
