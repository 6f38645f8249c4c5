// The grid file, which the map-editing tools write and read. Entry k of both lists belongs to the cell with id k.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"

namespace Game {

struct GridState {
    bool canBuild = false;
    bool hasPlant = false;
    bool canCollection = false;  // The plant is grown.
    int plantID = -1;            // Only a grid file sets it.

    bool operator==(const GridState&) const = default;
};

struct GameInfo {
    std::vector<bool> isRender;
    std::vector<GridState> GridStates;

    std::string ToJson() const;
    // Throws FormatError for anything but a grid file.
    static GameInfo FromJson(std::string_view text);
};

}  // namespace Game

namespace Const::ConstValue {
inline constexpr std::string_view MAP_CONFIG_JSON = "GameInfo.Json";
}

namespace Const::ConfigPath {

// The packaged folder that grid files are read from.
Engine::Path JSON_PATH();
// Where the grid is written.
Engine::Path MAP_JSON_PATH();

}  // namespace Const::ConfigPath
