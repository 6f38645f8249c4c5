// The three ways a pack names its entries' contents, and the streams and helpers that compute them. Safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Stream.h"

namespace Corvane::RPK {

// Stored as one byte in a pack header.
enum class HashMethod : int {
    MD5 = 0,
    SHA1 = 1,
    GitHash = 2  // SHA-1 of "blob <length>\0" and the content: the id git gives the same content.
};

namespace HashUtils {

// The stream is read from its position to its end. A method other than the three throws Engine::NotSupported.
Engine::Bytes ComputeHash(HashMethod method, Engine::Stream& stream);
Engine::Bytes ComputeGitHash(Engine::ByteView bytes);
// Takes the length from the whole stream, so it must stand at its start.
Engine::Bytes ComputeGitHash(Engine::Stream& stream);
Engine::Bytes ComputeSha1(Engine::ByteView bytes);
Engine::Bytes ComputeSHA1(Engine::Stream& stream);

bool Validate(HashMethod method, Engine::Stream& stream, Engine::ByteView hash, Engine::Bytes& newHash);
// Same length and same bytes; two empty hashes are equal.
bool Validate(Engine::ByteView hash1, Engine::ByteView hash2);

int GetHashLength(HashMethod method);
inline constexpr int LongestHashLength = 20;  // SHA-1's, which both SHA-1 methods make.

std::string BytesToHexString(Engine::ByteView bytes);
// Pairs of hexadecimal digits in either case. Throws std::invalid_argument for an odd length or another character.
Engine::Bytes HexStringToBytes(std::string_view text);

}  // namespace HashUtils
}  // namespace Corvane::RPK

// Shows the git blob prefix in front of a stream, so that hashing it gives the git id of the content. Keeps a
// reference to the stream, which must outlive it.
class GitHashStream : public Engine::Stream {
public:
    explicit GitHashStream(Engine::Stream& baseStream);

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return m_BaseStream.CanSeek(); }
    std::size_t Read(Engine::ByteBuffer buffer) override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;

private:
    std::string m_Header;
    Engine::Stream& m_BaseStream;
    int m_HeaderPosition = 0;
};
