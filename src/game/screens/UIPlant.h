// The screen of a single plant, which has no work yet.
#pragma once

#include "game/screens/FarmScreen.h"

class UIPlant : public FarmScreen<UIPlant> {
public:
    UIPlant() : FarmScreen(EUIType::UIPlant, "UI_Plant") {}
};
