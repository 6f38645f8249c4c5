// A scene's way in and out. A concrete scene state overrides both.
#pragma once

#include "engine/base/Stream.h"

namespace Game::Scene {

class IBaseScene {
public:
    virtual ~IBaseScene() = default;

    virtual void EnterScene() = 0;
    virtual void ExitScene() = 0;
};

class BaseSceneState : public IBaseScene {
public:
    void EnterScene() override { throw Engine::NotSupported("EnterScene is not implemented"); }
    void ExitScene() override { throw Engine::NotSupported("ExitScene is not implemented"); }
};

}  // namespace Game::Scene
