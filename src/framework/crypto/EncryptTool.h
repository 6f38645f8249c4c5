// The one way to the file ciphers, with the deployment's key. The transforms are safe on any thread.
#pragma once

#include <string>
#include <string_view>

#include "framework/crypto/IEncrypt.h"

namespace Corvane::EncryptTool {

const IEncrypt& encryptAlg();
const IEncrypt& abEncrypt();

inline Engine::Bytes Encrypt(Engine::Bytes byteText, std::string_view filePath = {}) {
    return encryptAlg().Encrypt(std::move(byteText), filePath);
}
inline Engine::Bytes Decrypt(Engine::Bytes showText, std::string_view filePath = {}) {
    return encryptAlg().Decrypt(std::move(showText), filePath);
}
inline Engine::Bytes ABEncrypt(Engine::Bytes byteText, std::string_view filePath = {}) {
    return abEncrypt().Encrypt(std::move(byteText), filePath);
}

// The rest helps with tracing a file through the cipher.
inline std::string log;
inline std::string logFileName = "GlobalGameManager.lua";
inline bool isShowAll = false;

// Adds a line to `log` and writes it as an error.
void Log(std::string_view logTemp);
// The length and the bytes, in decimal or with `isByts` in binary. Long lists show only their ends unless `showAll`.
std::string GetStrByByteList(Engine::ByteView byteList, bool showAll = false, bool isByts = false);

}  // namespace Corvane::EncryptTool
