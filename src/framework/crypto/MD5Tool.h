// MD5 digests, for the file lists and pack hashes of the hot update. A stream is read from its position to its end.
// Safe on any thread.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Stream.h"

namespace MD5Tool {

// 32 lower-case hexadecimal digits. Nothing, after an error line, on a failure.
std::optional<std::string> GetMD5(Engine::ByteView bytes);
std::optional<std::string> GetMD5(Engine::Stream& stream);

// The 16 raw bytes. Failures reach the caller.
Engine::Bytes GetMD5Bytes(Engine::ByteView bytes);
Engine::Bytes GetMD5Bytes(Engine::Stream& stream);

std::string BytesToHexString(Engine::ByteView hash);

}  // namespace MD5Tool
