// The transforms that files go through on their way into the package. They scramble; they do not protect.
#pragma once

#include <string_view>

#include "engine/base/Bytes.h"

namespace Corvane {

// Move the bytes in to have them transformed without a copy. The path is for information only.
class IEncrypt {
public:
    virtual ~IEncrypt() = default;
    virtual Engine::Bytes Encrypt(Engine::Bytes byteText, std::string_view filePath) const = 0;
    virtual Engine::Bytes Decrypt(Engine::Bytes showText, std::string_view filePath) const = 0;
};

}  // namespace Corvane
