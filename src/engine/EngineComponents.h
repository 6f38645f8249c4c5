#pragma once

namespace Engine {

// Makes the engine's own components available to scene files.
void RegisterEngineComponents();

}  // namespace Engine
