// The older caches of built-in resources, one for each kind, which the farm's manager keeps.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/animation/AnimationSet.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Strings.h"
#include "engine/render/Sprite.h"
#include "framework/logging/Logger.h"

namespace Factory {

template <class T>
class IBaseResourceFactory {
public:
    virtual ~IBaseResourceFactory() = default;
    virtual std::shared_ptr<T> GetSingeResources(const std::string& resourcePath) = 0;
};

template <class T>
class BaseResourceFactory : public IBaseResourceFactory<T> {
public:
    // A path is loaded once; a miss is remembered too, and logged each time.
    std::shared_ptr<T> GetSingeResources(const std::string& resourcePath) override {
        auto [entry, isNew] = factoryDic.try_emplace(resourcePath);
        if (isNew) entry->second = Engine::Resources::Load<T>(resourcePath);
        if (entry->second) return entry->second;
        if (!isNew) Logger::LogError("字典中key：" + Engine::EscapeControls(resourcePath) + " 的value值为空");
        Logger::LogError(Engine::EscapeControls(resourcePath) + "的资源获取失败，失败路径：");
        return nullptr;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<T>> factoryDic;
};

using AudioClipFactory = BaseResourceFactory<Engine::AudioClip>;
using SpriteFactory = BaseResourceFactory<Engine::Sprite>;
using RuntimeAnimControlFactory = BaseResourceFactory<Engine::AnimationSet>;

class FactoryManager {
public:
    AudioClipFactory audioClipFactory;
    SpriteFactory spriteFactory;
    RuntimeAnimControlFactory runtimeAnimControlFactory;
};

}  // namespace Factory
