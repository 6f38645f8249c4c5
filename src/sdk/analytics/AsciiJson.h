// The JSON text that the publisher's services take: compact, members in the order they were added, and nothing but
// printable ASCII. Every other character, Chinese text among it, becomes \uXXXX with upper-case digits, one escape for
// each UTF-16 unit.
#pragma once

#include <string>

#include "engine/base/Json.h"

namespace AsciiJson {

// Throws FormatError for a number that JSON cannot hold (infinity, not a number).
std::string Write(const Engine::Json& value);

}  // namespace AsciiJson
