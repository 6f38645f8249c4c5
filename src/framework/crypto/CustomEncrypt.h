// The data-file cipher, which is its own inverse. Safe on any thread.
#pragma once

#include <string>

#include "framework/crypto/IEncrypt.h"

namespace Corvane {

class CustomEncrypt : public IEncrypt {
public:
    static constexpr std::size_t partLength = 256;
    // The member of deployment.json that holds the key with which the shipped files were made.
    static constexpr const char* KeySetting = "dataKey";

    CustomEncrypt();
    // Both throw std::invalid_argument for an empty key.
    explicit CustomEncrypt(std::string key);

    Engine::Bytes Encrypt(Engine::Bytes byteText, std::string_view filePath = {}) const override;
    Engine::Bytes Decrypt(Engine::Bytes showText, std::string_view filePath = {}) const override {
        return Encrypt(std::move(showText), filePath);
    }

private:
    std::string keyString;
};

}  // namespace Corvane
