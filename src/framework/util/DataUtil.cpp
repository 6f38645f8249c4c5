#include "framework/util/DataUtil.h"

#include "engine/base/Parse.h"
#include "engine/base/Random.h"
#include "framework/logging/Logger.h"

namespace Corvane::DataUtil {

int Random(int min, int max) {
    if (max < min) Logger::LogError("");
    return Engine::Random::Range(min, max);
}

int RandomInt(float rate) { return static_cast<int>(Engine::Random::Range(0.0f, 1.0f) + rate); }

float StrToFloat(std::string_view text, float fallback) { return Engine::TryParse<float>(text).value_or(fallback); }
int StrToInt(std::string_view text, int fallback) { return Engine::TryParse<int>(text).value_or(fallback); }

Engine::Vec3 StrToVector3(std::string_view text) {
    const auto pieces = Engine::Split(text, ',');
    if (pieces.size() < 3) return Engine::Vec3(0);
    // All that follows the second comma is z, so a third comma spoils it.
    return {StrToFloat(pieces[0]), StrToFloat(pieces[1]), pieces.size() == 3 ? StrToFloat(pieces[2]) : 0};
}

}  // namespace Corvane::DataUtil
