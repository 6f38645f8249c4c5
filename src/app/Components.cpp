#include "app/Components.h"

#include "engine/EngineComponents.h"

void RegisterAllComponents() {
    // One line for each folder that has components.
    Engine::RegisterEngineComponents();
}
