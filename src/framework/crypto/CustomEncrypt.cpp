#include "framework/crypto/CustomEncrypt.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Deployment.h"

namespace Corvane {

CustomEncrypt::CustomEncrypt() : CustomEncrypt(Platform::Deployment::Text(KeySetting)) {}

CustomEncrypt::CustomEncrypt(std::string key) : keyString(std::move(key)) {
    if (keyString.empty()) throw std::invalid_argument("the data-file key is empty");
}

Engine::Bytes CustomEncrypt::Encrypt(Engine::Bytes byteText, std::string_view) const {
    // Existing files depend on both oddities: only the key's first byte counts, and a full last block stays as it is.
    const auto mask = static_cast<std::uint8_t>(keyString.front());
    for (std::span rest(byteText); !rest.empty() && rest.size() != partLength;) {
        const auto block = rest.first(std::min(rest.size(), partLength));
        std::ranges::reverse(block);
        for (auto& byte : block) byte ^= mask;
        rest = rest.subspan(block.size());
    }
    return byteText;
}

}  // namespace Corvane
