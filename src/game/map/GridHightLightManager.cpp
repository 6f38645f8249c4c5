/*
 * Lends child objects to cells by id and shows or hides them on request. DoStart must run first,
 * since it counts the children and hides them.
 */
#include "game/map/GridHightLightManager.h"

#include "framework/logging/Logger.h"

namespace Game::Map {

void GridHightLightManager::DoStart() {
    residue = Owner().ChildCount();
    // The number only reserves buckets; the map starts out empty.
    GridHightLightDic = HightLights(residue);
    for (int i = 0; i < residue; ++i) Owner().Child(i).SetActive(false);
}

void GridHightLightManager::AddGridHightLight(int gridID) {
    if (residue <= 0) return Logger::LogError("residue is zero");
    if (GridHightLightDic.contains(gridID)) {
        return Logger::LogErrorFormat("GridHightLightDic is Containkey. key is {0}", gridID);
    }
    // Children taken so far give the next index: with 10 children and a residue of 10 it is child
    // 0, then with 9 it is child 1.
    GridHightLightDic[gridID] = Owner().Child(Owner().ChildCount() - residue);
    --residue;
}

void GridHightLightManager::RemoveGridHightLight(int gridID) {
    if (!CheckMapped(gridID)) return;
    GridHightLightDic.erase(gridID);
    ++residue;
}

bool GridHightLightManager::CheckMapped(int gridID) const {
    if (GridHightLightDic.contains(gridID)) return true;
    Logger::LogErrorFormat("GridHightLightDic is not Containkey. key is {0}", gridID);
    return false;
}

void GridHightLightManager::Show(int gridID, bool shown) {
    // The check comes first because operator[] would insert an empty reference for an unknown id.
    if (CheckMapped(gridID)) GridHightLightDic[gridID]->SetActive(shown);
}

}  // namespace Game::Map
