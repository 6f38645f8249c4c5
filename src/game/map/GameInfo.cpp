/*
 * Turns the grid's data into JSON text and back, and gives the paths for grid files. Reading uses
 * the package folder and writing the persistent one, so a written file is not found under
 * JSON_PATH().
 */
#include "game/map/GameInfo.h"

#include "engine/Application.h"
#include "engine/base/Json.h"

using namespace Engine;

namespace Game {
namespace {

// One list of names serves both directions. A member added here is written and read alike.
template <class State, class Visit>
void VisitMembers(State& state, Visit visit) {
    visit("canBuild", state.canBuild);
    visit("hasPlant", state.hasPlant);
    visit("canCollection", state.canCollection);
    visit("plantID", state.plantID);
}

// Gives a state the Read that the list reader needs, while GridState itself stays free of JSON.
struct StateEntry : GridState {
    void Read(const Json& object) { VisitMembers(*this, ReadMembers{object}); }
};

}  // namespace

std::string GameInfo::ToJson() const {
    Json states = Json::array();
    for (const GridState& state : GridStates) VisitMembers(state, WriteMembers{states.emplace_back()});
    return WriteJson({{"isRender", isRender}, {"GridStates", states}});
}

GameInfo GameInfo::FromJson(std::string_view text) {
    const Json file = ParseJson(text);
    GameInfo info;
    std::vector<StateEntry> states;
    const ReadMembers read{file};
    read("isRender", info.isRender);
    read("GridStates", states);
    // Copies only the GridState part of each entry.
    info.GridStates.assign(states.begin(), states.end());
    return info;
}

}  // namespace Game

namespace Const::ConfigPath {

Path JSON_PATH() { return Application::packageDir / "Res/Json/"; }

Path MAP_JSON_PATH() { return Application::persistentDataDir / "Res/Json" / ConstValue::MAP_CONFIG_JSON; }

}  // namespace Const::ConfigPath
