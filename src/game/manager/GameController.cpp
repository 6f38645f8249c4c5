/*
 * Fills in the instance and both references before starting the map, so that start can use them.
 */
#include "game/manager/GameController.h"

#include "game/manager/GameManager.h"
#include "game/map/MapMaker.h"

namespace Manager {

void GameController::DoStart() {
    instance = this;
    gameManager = GameManager::Instance();
    mapMaker = Owner().GetComponent<Game::Map::MapMaker>();
    mapMaker->DoStart();
}

}  // namespace Manager
