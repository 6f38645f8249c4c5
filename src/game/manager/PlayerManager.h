// The player's hand and purse.
#pragma once

#include "game/interaction/PlayerInteraction.h"
#include "game/manager/PlayerData.h"

namespace Manager {

// Building it sets the money to the starting sum, but touches are heard only after AddTouchListen
// is called on playerInteraction.
class PlayerManager {
public:
    explicit PlayerManager(Engine::Ref<Engine::Camera> camera) : playerInteraction(camera) { playerData.DoStart(); }

    Game::Interaction::PlayerInteraction playerInteraction;
    Game::Data::PlayerData playerData;
};

}  // namespace Manager
