/*
 * Brings the game up in two steps, each running frames until a condition holds and throwing if it
 * does not. FinishLoading reads AppManager::Instance, so LaunchGame has to come first.
 */
#include "support/Game.h"

#include "app/AppManager.h"
#include "config/SettingManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scenes.h"
#include "support/Harness.h"

namespace Testing {

void LaunchGame(const std::string& serverUrl) {
    Engine::Resources::OfferScenes();
    Engine::Scenes::Load(0);
    if (!RunUntil([] { return bool(AppManager::Instance); })) throw std::runtime_error("the start scene did not load");
    // An empty address leaves the configured server in place.
    if (!serverUrl.empty()) SettingManager::ServerURL = serverUrl;
}

void FinishLoading() {
    const auto loaded = [] { return AppManager::Instance->AreGameStagesDone() && !AppManager::Instance->startLoading; };
    if (!RunUntil(loaded)) throw std::runtime_error("the loading screen did not close");
}

}  // namespace Testing
