#include "engine/EngineComponents.h"

#include "engine/scene/ComponentTypes.h"

namespace Engine {

void RegisterEngineComponents() {}

}  // namespace Engine
