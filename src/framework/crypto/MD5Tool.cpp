#include "framework/crypto/MD5Tool.h"

#include <fmt/format.h>

#include "engine/base/Strings.h"
#include "framework/crypto/Digest.h"
#include "framework/logging/Logger.h"

namespace MD5Tool {
namespace {

using Corvane::Digest;

template <class Source>
std::optional<std::string> HexDigest(Source& source) {
    try {
        return BytesToHexString(GetMD5Bytes(source));
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("GetMD5() fail, error:{0}", Engine::EscapeControls(e.what()));
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> GetMD5(Engine::ByteView bytes) { return HexDigest(bytes); }
std::optional<std::string> GetMD5(Engine::Stream& stream) { return HexDigest(stream); }

Engine::Bytes GetMD5Bytes(Engine::ByteView bytes) {
    Digest digest(Digest::Method::MD5);
    digest.Write(bytes);
    return digest.Finish();
}

Engine::Bytes GetMD5Bytes(Engine::Stream& stream) {
    Digest digest(Digest::Method::MD5);
    stream.CopyTo(digest);
    return digest.Finish();
}

std::string BytesToHexString(Engine::ByteView hash) { return fmt::format("{:02x}", fmt::join(hash, "")); }

}  // namespace MD5Tool
