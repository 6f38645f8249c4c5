// The publisher adapter on its scene object, with the stand-in behind it, and no game around them.
#pragma once

#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "platform/publisher/PublisherBridge.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "support/Harness.h"

namespace Testing {

class PublisherFixture : public testing::Test {
protected:
    PublisherFixture() {
        adapter = Engine::SceneObject::Create("VexaPimaru")->AddComponent<VexaPimaruChina>();
        adapter->PIMARU_REWARDID = "scene-unit";
        RunFrames();
    }

    static Platform::PublisherScript& Script() { return Platform::PublisherBridge::Script(); }
    static int Calls(const std::string& name) { return Platform::PublisherBridge::CountCalls(name); }
    // The arguments of the latest call of that name.
    static std::vector<std::string> LastCall(const std::string& name) {
        const auto& calls = Platform::PublisherBridge::Calls();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            if (call->name == name) return call->arguments;
        }
        return {};
    }

    Engine::Ref<VexaPimaruChina> adapter;
};

}  // namespace Testing
