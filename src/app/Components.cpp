/*
 * Calls the registration function of each component folder, then registers this folder's own two
 * types, AppManager and Logo, directly. A folder that gets its first component needs a call added
 * here, or scene files can't use what it holds.
 */
#include "app/Components.h"

#include "app/AppManager.h"
#include "app/Logo.h"
#include "assets/pools/MaterialRestore.h"
#include "config/language/LanguageTools.h"
#include "engine/EngineComponents.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"
#include "hotupdate/HotUpdateComponents.h"
#include "sdk/SDKComponents.h"
#include "ui/UIComponents.h"

void RegisterAllComponents() {
    // One line for each folder that has components.
    Engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterLanguageComponents();
    Corvane::RegisterAssetComponents();
    RegisterUIComponents();
    RegisterGameComponents();
    RegisterSDKComponents();
    Corvane::HotUpdate::RegisterHotUpdateComponents();
    Engine::ComponentTypes::Register<AppManager, Corvane::Logo::Logo>();
}
