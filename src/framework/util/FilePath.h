// A file-exists test that remembers its answers until Clear, for paths that are asked about often. Main thread only.
#pragma once

#include "engine/base/Files.h"

namespace Corvane::FilePath {

bool Exists(const Engine::Path& path);
void Clear();

}  // namespace Corvane::FilePath
