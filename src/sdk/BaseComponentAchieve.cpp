/*
 * Gives the bridge a factory that makes a new receiver at each call.
 */
#include "sdk/BaseComponentAchieve.h"

#include <memory>

#include "framework/native/EngineSDKBase.h"

void BaseComponentAchieve::Register() {
    Corvane::EngineSDKBase::DefineReceiver([] { return std::make_unique<BaseComponentAchieve>(); });
}
