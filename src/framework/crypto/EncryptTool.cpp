#include "framework/crypto/EncryptTool.h"

#include <fmt/format.h>

#include "engine/base/Forever.h"
#include "framework/crypto/ABEncrypt.h"
#include "framework/crypto/CustomEncrypt.h"
#include "framework/logging/Logger.h"

namespace Corvane::EncryptTool {

const IEncrypt& encryptAlg() { return Engine::Forever<CustomEncrypt>(); }
const IEncrypt& abEncrypt() { return Engine::Forever<Corvane::ABEncrypt>(); }

void Log(std::string_view logTemp) {
    const std::string line = std::string(logTemp) + "\n";
    log += line;
    Logger::LogError(line);
}

std::string GetStrByByteList(Engine::ByteView byteList, bool showAll, bool isByts) {
    constexpr std::size_t EndLength = 25;
    std::string text = Engine::Format("长度：{0}\n", byteList.size());
    const auto append = [&](Engine::ByteView bytes) {
        for (const unsigned byte : bytes) text += isByts ? fmt::format("{:b}|", byte) : fmt::format("{}|", byte);
    };
    if (showAll || byteList.size() < 2 * EndLength) {
        append(byteList);
    } else {
        append(byteList.first(EndLength));
        append(byteList.last(EndLength));
    }
    return text;
}

}  // namespace Corvane::EncryptTool
