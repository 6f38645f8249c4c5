// Builds a pack from a folder, reads entries out of packs and block files, and unpacks a whole pack into a folder.
// Packing, the folder unpack and the listing serve the content builder; the game uses the entry reader.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Stream.h"
#include "hotupdate/pack/HashUtils.h"

namespace Corvane::RPK {

// An entry whose content is not what its header's hash says.
class HashMismatch : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// An entry that would unpack to more than it may be written as: a file error, since it cannot be installed however
// often it is fetched.
class EntryTooLarge : public Engine::FileError {
public:
    using FileError::FileError;
};

class ResourcesPacker {
public:
    static constexpr std::uint8_t COMPRESS_TYPE_UNCOMPRESS = 0;
    static constexpr std::uint8_t COMPRESS_TYPE_GZIP = 1;

    // Packs with gzip. Read-only, so any thread may use it.
    static const ResourcesPacker& Default();

    // (done, total), once before the first entry and once as each entry starts.
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    explicit ResourcesPacker(std::uint8_t compressType) : m_CompressType(compressType) {}

    std::uint8_t m_CompressType;
    std::vector<std::string> m_Excludes{".meta"};                             // Exact extensions that are never packed.
    std::vector<std::string> m_SkipCompress{".zip", ".bnk", ".mp4", ".wem"};  // Stored as they are, in any case.

    // For the gzip type a writer whose Flush ends the member and leaves the stream open; else the stream itself.
    static std::unique_ptr<Engine::Stream> GetCompressStream(Engine::Stream& stream, std::uint8_t type);
    static std::unique_ptr<Engine::Stream> GetDecompressStream(Engine::Stream& stream, std::uint8_t type);

    // `path` is relative to the packed folder: folders above it have no say.
    bool CheckNeedPack(std::string_view path) const;
    bool CheckNeedCompress(std::string_view path) const;

    // The files below `folder` that pass CheckNeedPack, as full paths and as paths from the folder with "/".
    void GetPackFiles(const Engine::Path& folder, std::vector<Engine::Path>& outSrcPaths,
                      std::vector<std::string>& outPackedPaths) const;
    // Without `isWritFiles` the pack is a header file: hashes, but no entries and every offset 0. The pack replaces
    // `distFile` in one rename, so a failure leaves the old one. A packed path that no unpack would write (one that
    // holds a control character) throws Engine::FileError, naming it, before anything is written.
    void Pack(const Engine::Path& folder, const Engine::Path& distFile, bool isWritFiles, HashMethod method,
              const Progress& progress = nullptr) const;
    void Pack(const std::vector<Engine::Path>& srcPaths, const std::vector<std::string>& packedPaths,
              const Engine::Path& distFile, bool isWritFiles, HashMethod method,
              const Progress& progress = nullptr) const;

    // What a gzip entry may unpack to, in proportion to its payload: the most that deflate can make of a byte, since
    // it spends at least two bits on a run of 258. Tables and sparse data shrink a hundred to a thousand times, and
    // every entry that the packer writes has to install; the disk that an unpack leaves free, and not this bound,
    // keeps a hostile entry from filling it. Small entries may always take a mebibyte. A stored entry is its payload.
    static constexpr std::int64_t MaxExpansion = 1032;
    static constexpr std::int64_t MinContentLimit = 1 << 20;
    static std::int64_t MaxContentLength(std::int64_t payloadLength);

    // Writes the content of the entry at `start`-`end` (inclusive positions in `inStream`: type byte, then payload).
    // A range that is reversed or lies beyond the stream, and a cut or damaged member, throw Engine::FormatError;
    // content beyond MaxContentLength throws EntryTooLarge before any byte past it is written.
    static void UnPack(Engine::Stream& inStream, Engine::Stream& outStream, Engine::ByteBuffer buffer,
                       std::int64_t start, std::int64_t end);
    // Every entry into the folder, each through a temporary that no entry can have (EntryTemporary) and one rename; a
    // failed entry leaves none. A path that would leave the folder, and
    // entries that overlap or lie beyond the file, fail the unpack before anything is written. With `validate` a
    // wrong hash throws HashMismatch; the entries before it stay.
    void UnPack(const Engine::Path& srcFile, const Engine::Path& distDirectory, bool validate,
                const Progress& progress = nullptr) const;

    // The header's entries, one a line.
    static std::string HeaderInfo(const Engine::Path& srcFile);
    static void ExtractHeaderInfo(const Engine::Path& srcFile, const Engine::Path& distFile);
};

}  // namespace Corvane::RPK
