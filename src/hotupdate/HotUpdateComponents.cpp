#include "hotupdate/HotUpdateComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "hotupdate/sample/CUExampleBehaviour.h"
#include "hotupdate/sample/CUUI.h"

namespace Corvane::HotUpdate {

void RegisterHotUpdateComponents() { Engine::ComponentTypes::Register<CUExampleBehaviour, CUUIBinds>(); }

}  // namespace Corvane::HotUpdate
