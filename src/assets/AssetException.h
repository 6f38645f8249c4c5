// A mistake in how assets are set up or used. std::throw_with_nested gives it a cause.
#pragma once

#include "engine/assets/Asset.h"

namespace Corvane {

class AssetException : public Engine::ContentError {
public:
    using ContentError::ContentError;
};

}  // namespace Corvane
