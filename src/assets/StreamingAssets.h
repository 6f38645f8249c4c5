// The packaged, read-only files. On Android they lie inside the application's archive, so a packaged list of them,
// "index", tells which exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/base/Files.h"

namespace Corvane::StreamingAssets {

using Index = std::unordered_set<std::string>;  // In lower case.

// Remembers the package's folder and the platform. Comes before everything but LoadBytes.
void Initialize();

// `path` is relative to the package's folder. Without a readable index nothing exists on Android.
bool Exists(std::string_view path);
// A file by its full path, or an address by a blocking request. Nothing when that fails.
std::optional<Engine::Bytes> LoadBytes(const std::string& path);
bool ShouldPathUseWebRequest(std::string_view path);

Engine::Path IndexPath();
std::optional<Index> LoadIndices();
// Tries to load it whenever none is held.
const std::optional<Index>& Indices();

}  // namespace Corvane::StreamingAssets
