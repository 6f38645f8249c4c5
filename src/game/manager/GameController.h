// Starts the map maker that shares the game manager's object.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Game::Map {
class MapMaker;
}

namespace Manager {

class GameManager;

class GameController : public Engine::Behaviour {
public:
    // Empty until DoStart.
    static Engine::Ref<GameController> Instance() { return instance; }

    Engine::Ref<GameManager> gameManager;
    Engine::Ref<Game::Map::MapMaker> mapMaker;

    void DoStart();

private:
    static inline Engine::Ref<GameController> instance;
};

}  // namespace Manager

// Markers without work of their own, which scenes may carry.
class GameFactory : public Engine::Behaviour {};
class Memento : public Engine::Behaviour {};
