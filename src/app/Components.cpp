#include "app/Components.h"

#include "assets/pools/MaterialRestore.h"
#include "config/language/LanguageTools.h"
#include "engine/EngineComponents.h"
#include "ui/UIComponents.h"

void RegisterAllComponents() {
    // One line for each folder that has components.
    Engine::RegisterEngineComponents();
    RegisterLanguageComponents();
    Corvane::RegisterAssetComponents();
    RegisterUIComponents();
}
