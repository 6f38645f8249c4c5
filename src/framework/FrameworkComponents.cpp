#include "framework/FrameworkComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/diagnostics/NodeHierachyCapacity.h"

void RegisterFrameworkComponents() { Engine::ComponentTypes::Register<NodeHierachyCapacity>(); }
