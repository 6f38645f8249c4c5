// Makes a drag begin after a twentieth of an inch, however dense the screen's pixels are.
#pragma once

#include <cmath>

#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"

class DynamicDragThreshold : public Engine::Behaviour {
public:
    void OnFirstFrame() override {
        Engine::EventSystem::Current()->dragThreshold = static_cast<int>(std::ceil(Engine::Screen::dpi / 20));
    }
};
