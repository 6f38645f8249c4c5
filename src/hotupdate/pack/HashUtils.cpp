/*
 * Computes and compares content hashes, and turns them into hexadecimal text and back. Every SHA-1
 * over a stream goes through one helper. The git id uses it too, by wrapping the content in a
 * GitHashStream that serves the prefix first and then the content.
 */
#include "hotupdate/pack/HashUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "framework/crypto/Digest.h"
#include "framework/crypto/MD5Tool.h"

namespace Corvane::RPK::HashUtils {
namespace {

Engine::Bytes Sha1Of(Engine::Stream& stream) {
    Digest digest(Digest::Method::SHA1);
    stream.CopyTo(digest);
    return digest.Finish();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument(fmt::format("not a hexadecimal digit: '{}'", c));
}

}  // namespace

Engine::Bytes ComputeHash(HashMethod method, Engine::Stream& stream) {
    switch (method) {
        case HashMethod::MD5: return MD5Tool::GetMD5Bytes(stream);
        case HashMethod::SHA1: return ComputeSHA1(stream);
        case HashMethod::GitHash: return ComputeGitHash(stream);
    }
    // Reached by a value outside the enum, which a cast from a header's byte can produce.
    throw Engine::NotSupported(fmt::format("hash method {}", static_cast<int>(method)));
}

Engine::Bytes ComputeGitHash(Engine::ByteView bytes) {
    Engine::MemoryStream content(bytes);
    return ComputeGitHash(content);
}

Engine::Bytes ComputeGitHash(Engine::Stream& stream) {
    GitHashStream prefixed(stream);
    return Sha1Of(prefixed);
}

Engine::Bytes ComputeSha1(Engine::ByteView bytes) {
    Digest digest(Digest::Method::SHA1);
    digest.Write(bytes);
    return digest.Finish();
}

Engine::Bytes ComputeSHA1(Engine::Stream& stream) { return Sha1Of(stream); }

bool Validate(HashMethod method, Engine::Stream& stream, Engine::ByteView hash, Engine::Bytes& newHash) {
    // Filled whether or not the hashes match, so that the caller can log what it got.
    newHash = ComputeHash(method, stream);
    return Validate(hash, newHash);
}

bool Validate(Engine::ByteView hash1, Engine::ByteView hash2) { return std::ranges::equal(hash1, hash2); }

int GetHashLength(HashMethod method) {
    switch (method) {
        case HashMethod::MD5: return 16;
        case HashMethod::SHA1:
        case HashMethod::GitHash: return LongestHashLength;
    }
    throw Engine::NotSupported(fmt::format("hash method {}", static_cast<int>(method)));
}

std::string BytesToHexString(Engine::ByteView bytes) { return MD5Tool::BytesToHexString(bytes); }

Engine::Bytes HexStringToBytes(std::string_view text) {
    if (text.size() % 2 != 0) throw std::invalid_argument("参数长度不正确");
    Engine::Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // "A3" gives 10 << 4 | 3 = 163.
        bytes.push_back(static_cast<std::uint8_t>(HexDigit(text[i]) << 4 | HexDigit(text[i + 1])));
    }
    return bytes;
}

}  // namespace Corvane::RPK::HashUtils

// The zero byte is added as a character, since a string literal would end at it. Content of 12
// bytes gets "blob 12" and the zero, 8 bytes in all. The length is taken once, so the content must
// not change size afterwards.
GitHashStream::GitHashStream(Engine::Stream& baseStream)
    : m_Header(fmt::format("blob {}", baseStream.Length()) + '\0'), m_BaseStream(baseStream) {}

// One call may cross the border. With a header of 8 bytes and a buffer of 5, the first call gives
// 5 header bytes, the second the other 3 and up to 2 of the content.
std::size_t GitHashStream::Read(Engine::ByteBuffer buffer) {
    const auto fromHeader = std::min(buffer.size(), m_Header.size() - m_HeaderPosition);
    std::copy_n(m_Header.begin() + m_HeaderPosition, fromHeader, buffer.begin());
    m_HeaderPosition += static_cast<int>(fromHeader);
    const auto rest = buffer.subspan(fromHeader);
    return fromHeader + (rest.empty() ? 0 : m_BaseStream.Read(rest));
}

std::int64_t GitHashStream::Length() const { return std::ssize(m_Header) + m_BaseStream.Length(); }

// The sum is right because the base stream stays at its start until the header has been read.
std::int64_t GitHashStream::Position() const { return m_HeaderPosition + m_BaseStream.Position(); }

void GitHashStream::SetPosition(std::int64_t position) {
    if (position < 0) throw std::out_of_range("position");
    // With a header of 8 bytes, position 10 puts the base stream at 2, position 8 leaves the
    // header read and the base at 0, and position 3 rewinds both.
    if (position > std::ssize(m_Header)) {
        m_HeaderPosition = static_cast<int>(m_Header.size());
        m_BaseStream.SetPosition(position - std::ssize(m_Header));
    } else {
        m_HeaderPosition = static_cast<int>(position);
        m_BaseStream.SetPosition(0);
    }
}
