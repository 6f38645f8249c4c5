/*
 * Registers two component types with the engine, then the message receiver, which has its own
 * registration.
 */
#include "sdk/SDKComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "sdk/BaseComponentAchieve.h"
#include "sdk/antiaddiction/AntiAddictionMananger.h"
#include "sdk/publisher/VexaPimaruChina.h"

void RegisterSDKComponents() {
    Engine::ComponentTypes::Register<VexaPimaruChina, AntiAddictionMananger>();
    BaseComponentAchieve::Register();
}
