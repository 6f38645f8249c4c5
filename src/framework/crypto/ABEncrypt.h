// Puts a marker in front of a bundle, so that ordinary tools do not recognise it. Readers skip the marker themselves.
#pragma once

#include <array>

#include "engine/base/Stream.h"
#include "framework/crypto/IEncrypt.h"

namespace Corvane {

class ABEncrypt : public IEncrypt {
public:
    static constexpr std::array<std::uint8_t, 3> Marker{0x00, 0x09, 0x08};

    Engine::Bytes Encrypt(Engine::Bytes byteText, std::string_view = {}) const override {
        byteText.insert(byteText.begin(), Marker.begin(), Marker.end());
        return byteText;
    }
    Engine::Bytes Decrypt(Engine::Bytes, std::string_view = {}) const override {
        throw Engine::NotSupported("ABEncrypt::Decrypt is not implemented");
    }
};

}  // namespace Corvane
