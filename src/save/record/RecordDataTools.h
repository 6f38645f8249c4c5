// The codec of the save file and the cloud record: base64 of gzip of the JSON text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"

namespace RecordDataTools {

// A record holds the player's level and stocks, the preferences that it carries and the payment orders: a few
// kilobytes, and hundreds of times that still leave room for every list of it to grow.
inline constexpr std::size_t MaxRecordBytes = 1 << 20;
// Its base64, with room for gzip data that could not shrink it.
inline constexpr std::size_t MaxEncodedBytes = 2 << 20;

std::string CompressData(std::string_view text);
// Nothing, after an error line, for text that is not base64. Throws Engine::FormatError for damaged gzip data, and for
// text beyond MaxEncodedBytes or a record beyond MaxRecordBytes.
std::optional<std::string> DecompressData(std::string_view text);

std::string ToBase64(Engine::ByteView bytes);
// White space is skipped. Nothing, after an error line, for anything else that is not base64.
std::optional<Engine::Bytes> FromBase64(std::string_view text);
std::string StringToBase64String(std::string_view text);
std::string StringFromBase64String(std::string_view text);

// The file's text, still encoded, as an upload sends it. Nothing when the file cannot be read or is beyond
// MaxEncodedBytes.
std::optional<std::string> ReadFromSaveFile(const Engine::Path& path);
// The same for a load, which throws Engine::FileError instead.
std::string ReadSaveFile(const Engine::Path& path);

}  // namespace RecordDataTools
