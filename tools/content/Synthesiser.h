// Plays a sound description (docs/content.md) into a WAV file.
#pragma once

#include <string_view>

#include "engine/base/Bytes.h"

namespace Content {

// For Build::Make: raise it when the same description comes to sound different.
inline constexpr int SynthesiserRevision = 1;

// Mono, 16 bits. Throws ContentError.
Engine::Bytes Synthesise(std::string_view json);

}  // namespace Content
