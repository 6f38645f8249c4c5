/*
 * Packs the JSON text of a record for storage, unpacks it again, and reads the packed text from
 * disk. Input is limited at each stage, as a file, as encoded text and as an unpacked record. Text
 * that is not base64 gives an empty optional after a log line, while damaged gzip data and excess
 * size throw; ReadFromSaveFile turns the file errors into an empty optional as well.
 */
#include "save/record/RecordDataTools.h"

#include <openssl/evp.h>

#include <utility>

#include "engine/base/Gzip.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

namespace RecordDataTools {
namespace {

// Throws Engine::FileError for a file beyond MaxEncodedBytes, before reading it.
std::optional<std::string> ReadEncoded(const Engine::Path& path) {
    const auto bytes = Engine::ReadFile(path, MaxEncodedBytes);
    if (!bytes) return std::nullopt;
    // A byte order mark is no base64 digit, and FromBase64 would refuse the text because of it.
    return std::string(Engine::SkipByteOrderMark(Engine::AsText(*bytes)));
}

}  // namespace

std::string CompressData(std::string_view text) { return ToBase64(Engine::Gzip(Engine::AsBytes(text))); }

std::optional<std::string> DecompressData(std::string_view text) {
    if (text.size() > MaxEncodedBytes) throw Engine::FormatError("the record is longer than any save");
    const auto packed = FromBase64(text);
    if (!packed) return std::nullopt;
    // Gunzip has its own limit because a short gzip stream can unpack to a vast text.
    return std::string(Engine::SkipByteOrderMark(Engine::AsText(Engine::Gunzip(*packed, MaxRecordBytes))));
}

std::string ToBase64(Engine::ByteView bytes) {
    // EVP_EncodeBlock takes and returns int. Base64 is about a third longer than its input, so
    // room for twice the size is enough.
    if (!std::in_range<int>(bytes.size() * 2)) {
        Logger::LogError("存档从string转base64错误 too much data");
        return {};
    }
    // Four digits for each started group of three bytes, plus the NUL that EVP_EncodeBlock
    // appends: 5 bytes need 8 digits and a buffer of 9. The resize drops the NUL.
    Engine::Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(Engine::AsText(text));
}

std::optional<Engine::Bytes> FromBase64(std::string_view text) {
    Engine::Bytes digits = Engine::ToBytes(text);
    std::erase_if(digits, [](std::uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Empty text is valid and yields no bytes, unlike the empty optional for bad text.
    if (digits.empty()) return digits;

    // OpenSSL takes '=' anywhere and decodes it as zero bits, so the padding is checked and cut off here.
    const std::string_view padding = Engine::AsText(digits).substr(std::ranges::find(digits, '=') - digits.begin());
    // The tail from the first '=' on must be empty, "=" or "==", the only beginnings of "==".
    const bool wellFormed =
        digits.size() % 4 == 0 && std::in_range<int>(digits.size()) && std::string_view("==").starts_with(padding);
    Engine::Bytes bytes(digits.size() / 4 * 3);
    if (!wellFormed ||
        EVP_DecodeBlock(bytes.data(), digits.data(), static_cast<int>(digits.size())) != std::ssize(bytes)) {
        Logger::LogError("存档从base64转string错误 the text is not base64");
        return std::nullopt;
    }
    // The decoder yields three bytes for every four digits, padding included. "TWE=" gives three,
    // and cutting one leaves "Ma".
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

std::string StringToBase64String(std::string_view text) { return ToBase64(Engine::AsBytes(text)); }

std::string StringFromBase64String(std::string_view text) {
    // Bad text and empty text both come out as an empty string.
    return std::string(Engine::AsText(FromBase64(text).value_or(Engine::Bytes())));
}

std::optional<std::string> ReadFromSaveFile(const Engine::Path& path) {
    try {
        auto text = ReadEncoded(path);
        if (text) Logger::LogWarningFormat("read from sf  {0}", text->size());
        return text;
    } catch (const Engine::FileError& error) {
        Logger::LogError(Engine::EscapeControls(error.what()));
        return std::nullopt;
    }
}

std::string ReadSaveFile(const Engine::Path& path) {
    auto text = ReadEncoded(path);
    if (!text) throw Engine::FileError("cannot read", path);
    return std::move(*text);
}

}  // namespace RecordDataTools
