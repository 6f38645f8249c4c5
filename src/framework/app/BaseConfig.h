// The switches of the build itself.
#pragma once

#include "engine/Application.h"

namespace Corvane::BaseConfig {

inline constexpr bool develMode = false;
inline bool hotUpdateMode = true;
inline bool encry = false;
inline bool isABEncry = true;
inline bool smallPackage = false;

inline const Engine::Path& webBasePath() { return Engine::Application::persistentDataDir; }

}  // namespace Corvane::BaseConfig
