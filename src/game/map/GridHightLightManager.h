// Hands its children out to the cells, in order, as their highlights. The scene places child k over cell k.
#pragma once

#include <unordered_map>

#include "engine/scene/Behaviour.h"

namespace Game::Map {

class GridHightLightManager : public Engine::Behaviour {
public:
    using HightLights = std::unordered_map<int, Engine::Ref<Engine::SceneObject>>;

    void DoStart();

    // Each logs an error for an id that it cannot serve.
    void AddGridHightLight(int gridID);
    void RemoveGridHightLight(int gridID);
    void PlayHightLight(int gridID) { Show(gridID, true); }
    void StopHightLight(int gridID) { Show(gridID, false); }

    const HightLights& GetGridHightLightDic() const { return GridHightLightDic; }
    void ClearGridHightDic() { GridHightLightDic.clear(); }

private:
    bool CheckMapped(int gridID) const;
    void Show(int gridID, bool shown);

    HightLights GridHightLightDic;
    int residue = 0;  // Children not handed out yet.
};

}  // namespace Game::Map
