/*
 * Turns folders into packs and packs back into folders. Packing hashes each source file, appends
 * its type byte and payload to a temporary data file while noting the offsets, then joins header
 * and data in a second temporary that is renamed over the target. Unpacking reads the header,
 * checks all targets and ranges, and only then streams entry after entry through a SubStream
 * window, a decompressor and a size bound into a temporary file. Both directions rely on ranges
 * that begin at the type byte and include their last byte.
 */
#include "hotupdate/pack/ResourcesPacker.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Gzip.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/SubStream.h"

namespace Corvane::RPK {
namespace {

constexpr std::size_t CopyBufferSize = 4096;

// Ends its gzip member on Flush, so that the next entry can follow it in the same file.
class FixGZipOutputStream : public Engine::GzipWriter {
public:
    explicit FixGZipOutputStream(Engine::Stream& target) : GzipWriter(target), target(target) {}

    // Finish has to come first: it writes the rest of the gzip member into the target. Pack reads
    // the data position right after this call, so an unfinished member would give the entry an end
    // offset that is too small.
    void Flush() override {
        Finish();
        target.Flush();
    }

private:
    Engine::Stream& target;
};

// The stream itself, where a caller wants a stream of its own.
class Borrowed : public Engine::Stream {
public:
    // Destroying the wrapper leaves the stream alone, which lets both factories below return a
    // unique_ptr in either case. The wrapped stream has to outlive it.
    explicit Borrowed(Engine::Stream& stream) : stream(stream) {}

    bool CanRead() const override { return stream.CanRead(); }
    std::size_t Read(Engine::ByteBuffer buffer) override { return stream.Read(buffer); }
    void Write(Engine::ByteView bytes) override { stream.Write(bytes); }
    void Flush() override { stream.Flush(); }

private:
    Engine::Stream& stream;
};

// Passes at most `limit` bytes on to its target and refuses the write that would pass more.
class Bounded : public Engine::Stream {
public:
    Bounded(Engine::Stream& target, std::int64_t limit, std::int64_t start)
        : target(target), limit(limit), start(start) {}

    void Write(Engine::ByteView bytes) override {
        // Comparing with what is left avoids a sum that could overflow. With a limit of 10 and 8
        // bytes written, a write of 2 passes, while a write of 3 throws before any of its bytes
        // reach the target.
        if (std::ssize(bytes) > limit - written) {
            throw EntryTooLarge(fmt::format("the entry at {} unpacks to more than {} bytes", start, limit));
        }
        target.Write(bytes);
        written += std::ssize(bytes);
    }
    void Flush() override { target.Flush(); }

private:
    Engine::Stream& target;
    std::int64_t limit;
    std::int64_t start;
    std::int64_t written = 0;
};

// The extension with its dot, taken from the last path component alone: "a/b.tar.gz" gives ".gz"
// and "a.b/c" gives nothing. A name whose only dot comes first, such as ".meta", has no extension
// either. Without a slash, npos + 1 wraps to 0 and the whole path is the name.
std::string Extension(std::string_view path) {
    const auto name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string_view::npos || dot == 0 ? "" : std::string(name.substr(dot));
}

// Refuses a folder as well as a missing path.
void RequireFile(const Engine::Path& file) {
    if (!std::filesystem::is_regular_file(file)) throw Engine::FileError("cannot find " + file.string());
}

// What an unpack checks before it writes anything: every target inside the folder, every entry inside the file and
// no two entries sharing a byte.
std::vector<Engine::Path> CheckedTargets(const RPKHeader& header, std::int64_t fileLength,
                                         const Engine::Path& distDirectory) {
    std::vector<Engine::Path> targets;
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    for (int i = 0; i < header.fileCount; ++i) {
        const auto target = Engine::JoinInside(distDirectory, header.files[i]);
        if (!target) throw Engine::FormatError("A pack entry leaves its folder: " + header.files[i]);
        // The end is inclusive, so it must stay below the file length: with a 100-byte header and
        // a file of 150 bytes, end 49 passes and end 50 does not. A header file that lists entries
        // fails here too, since its length is its headerLength and its offsets are 0.
        if (header.headerLength + header.End(i) >= fileLength) {
            throw Engine::FormatError("A pack entry lies beyond the end of the file: " + header.files[i]);
        }
        targets.push_back(*target);
        ranges.emplace_back(header.Start(i), header.End(i));
    }
    // Once sorted by start, comparing neighbours is enough to find any overlap. Ranges 0-9 and
    // 10-19 pass; 0-9 and 9-12 share byte 9 and fail. The targets keep the header's order, because
    // UnPack looks them up by entry index.
    std::ranges::sort(ranges);
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first <= ranges[i - 1].second) throw Engine::FormatError("Pack entries overlap");
    }
    return targets;
}

}  // namespace

const ResourcesPacker& ResourcesPacker::Default() {
    // A local static is initialised once, even when several threads make the first call together.
    static const ResourcesPacker packer(COMPRESS_TYPE_GZIP);
    return packer;
}

// Any type other than gzip counts as stored, here and in GetDecompressStream.
std::unique_ptr<Engine::Stream> ResourcesPacker::GetCompressStream(Engine::Stream& stream, std::uint8_t type) {
    if (type == COMPRESS_TYPE_GZIP) return std::make_unique<FixGZipOutputStream>(stream);
    return std::make_unique<Borrowed>(stream);
}

std::unique_ptr<Engine::Stream> ResourcesPacker::GetDecompressStream(Engine::Stream& stream, std::uint8_t type) {
    if (type == COMPRESS_TYPE_GZIP) return std::make_unique<Engine::GzipReader>(stream);
    return std::make_unique<Borrowed>(stream);
}

bool ResourcesPacker::CheckNeedPack(std::string_view path) const {
    // The added slash makes a leading dot in the first component match like one further down:
    // ".git/x" and "a/.b/c" are left out, "a.b/c" is not.
    if (("/" + std::string(path)).find("/.") != std::string::npos) return false;
    return std::ranges::find(m_Excludes, Extension(path)) == m_Excludes.end();
}

bool ResourcesPacker::CheckNeedCompress(std::string_view path) const {
    const auto extension = Extension(path);
    return std::ranges::none_of(m_SkipCompress,
                                [&](const std::string& skip) { return Engine::EqualsIgnoreCase(skip, extension); });
}

// Appends to both lists in step, so that one index means the same file in each. Neither list is
// cleared first.
void ResourcesPacker::GetPackFiles(const Engine::Path& folder, std::vector<Engine::Path>& outSrcPaths,
                                   std::vector<std::string>& outPackedPaths) const {
    for (const auto& relative : Engine::ListFiles(folder)) {
        if (!CheckNeedPack(relative)) continue;
        outSrcPaths.push_back(folder / relative);
        outPackedPaths.push_back(relative);
    }
}

void ResourcesPacker::Pack(const Engine::Path& folder, const Engine::Path& distFile, bool isWritFiles,
                           HashMethod method, const Progress& progress) const {
    if (!std::filesystem::is_directory(folder)) throw Engine::FileError("there is no folder " + folder.string());
    // A bare file name has an empty parent path; making it absolute first yields a real folder to
    // create.
    std::filesystem::create_directories(std::filesystem::absolute(distFile).parent_path());
    std::vector<Engine::Path> srcPaths;
    std::vector<std::string> packedPaths;
    GetPackFiles(folder, srcPaths, packedPaths);
    Pack(srcPaths, packedPaths, distFile, isWritFiles, method, progress);
}

void ResourcesPacker::Pack(const std::vector<Engine::Path>& srcPaths, const std::vector<std::string>& packedPaths,
                           const Engine::Path& distFile, bool isWritFiles, HashMethod method,
                           const Progress& progress) const {
    const auto count = static_cast<std::int64_t>(packedPaths.size());
    if (srcPaths.size() != packedPaths.size()) throw std::invalid_argument("as many sources as packed paths");
    // The header keeps its count as an int, so a larger number would not survive the cast below.
    if (count > std::numeric_limits<int>::max()) throw std::length_error("too many files for one pack");
    for (const std::string& path : packedPaths) {
        if (!Engine::JoinInside({}, path)) {
            throw Engine::FileError(
                fmt::format("cannot pack {}: no unpack would write that path", Engine::EscapeControls(path)));
        }
    }
    if (progress) progress(0, count);
    RPKHeader header;
    header.hashMethod = method;
    header.fileCount = static_cast<int>(count);
    header.files = packedPaths;
    // Each entry gets a fixed slot, filled by index later: with 16-byte hashes, entry 2 takes
    // bytes 32 to 47. HashLength depends on hashMethod, which therefore has to be set before this
    // line.
    header.hashes.assign(packedPaths.size() * header.HashLength(), 0);
    header.offsets.assign(2 * packedPaths.size(), 0);

    // The data needs a file of its own because the header in front of it holds all offsets, and
    // its packed length is known only once they are. Both temporaries sit beside the target, so
    // the rename stays within one folder.
    const Engine::Path dataPath = Engine::Path(distFile) += ".data.tmp";
    const Engine::Path packPath = Engine::Path(distFile) += ".tmp";
    try {
        Engine::FileStream data(dataPath, Engine::FileStream::Mode::Create);
        std::array<std::uint8_t, CopyBufferSize> buffer;
        for (std::int64_t i = 0; i < count; ++i) {
            if (progress) progress(i + 1, count);
            Engine::FileStream source(srcPaths[i], Engine::FileStream::Mode::Read);
            const auto hash = HashUtils::ComputeHash(method, source);
            std::ranges::copy(hash, header.hashes.begin() + i * header.HashLength());
            if (!isWritFiles) continue;
            header.offsets[2 * i] = data.Position();
            // Hashing has read the source to its end; without the rewind the copy below would find
            // nothing. The hash covers the unpacked content, which is what UnPack validates.
            source.SetPosition(0);
            const auto type = CheckNeedCompress(packedPaths[i]) ? m_CompressType : COMPRESS_TYPE_UNCOMPRESS;
            data.Write(std::array{type});
            const auto packed = GetCompressStream(data, type);
            source.CopyTo(*packed, buffer);
            packed->Flush();
            // The position is one past the last byte, hence the minus one. A first entry with 9
            // payload bytes runs from 0 to 9 and the next starts at 10. An empty stored file is
            // its type byte alone, so its start equals its end.
            header.offsets[2 * i + 1] = data.Position() - 1;
        }

        Engine::FileStream pack(packPath, Engine::FileStream::Mode::Create);
        // Write leaves the stream at headerLength, exactly where the data section has to begin.
        header.Write(pack);
        data.SetPosition(0);
        data.CopyTo(pack, buffer);
        pack.Close();
        data.Close();
        std::filesystem::rename(packPath, distFile);
    } catch (...) {
        // The streams belong to the try block and are already destroyed here. The error_code
        // overloads do not throw, so the first error is the one that reaches the caller.
        std::error_code ignored;
        std::filesystem::remove(packPath, ignored);
        std::filesystem::remove(dataPath, ignored);
        throw;
    }
    std::filesystem::remove(dataPath);
}

std::int64_t ResourcesPacker::MaxContentLength(std::int64_t payloadLength) {
    // Testing by division keeps the product below from overflowing. A payload of 100 bytes would
    // give 103,200 and gets the minimum of 1,048,576 instead; one of 2,000 bytes may unpack to
    // 2,064,000.
    if (payloadLength > std::numeric_limits<std::int64_t>::max() / MaxExpansion) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return std::max(MinContentLimit, payloadLength * MaxExpansion);
}

void ResourcesPacker::UnPack(Engine::Stream& inStream, Engine::Stream& outStream, Engine::ByteBuffer buffer,
                             std::int64_t start, std::int64_t end) {
    if (start < 0 || end < start) throw Engine::FormatError(fmt::format("a reversed entry range {}-{}", start, end));
    inStream.SetPosition(start);
    std::array<std::uint8_t, 1> type;
    inStream.ReadExactly(type);
    // Reading the type byte has moved the stream to the payload, so the window starts at offset 0.
    // For the range 100-109 the type is at 100 and the payload is the 9 bytes from 101 to 109,
    // which is end - start.
    SubStream payload(inStream, 0, end - start);
    // A stored entry is its payload.
    Bounded content(outStream, type[0] == COMPRESS_TYPE_GZIP ? MaxContentLength(end - start) : end - start, start);
    GetDecompressStream(payload, type[0])->CopyTo(content, buffer);
    // A stored entry that is cut short merely ends early in the copy; this check is what turns it
    // into an error.
    if (payload.Missing() > 0) throw Engine::FormatError(fmt::format("the entry at {} is cut short", start));
}

void ResourcesPacker::UnPack(const Engine::Path& srcFile, const Engine::Path& distDirectory, bool validate,
                             const Progress& progress) const {
    RequireFile(srcFile);
    Engine::FileStream pack(srcFile, Engine::FileStream::Mode::Read);
    RPKHeader header;
    header.Read(pack);
    const auto targets = CheckedTargets(header, pack.Length(), distDirectory);
    if (progress) progress(0, header.fileCount);

    std::array<std::uint8_t, CopyBufferSize> buffer;
    for (int i = 0; i < header.fileCount; ++i) {
        if (progress) progress(i + 1, header.fileCount);
        const Engine::Path& target = targets[i];
        const Engine::Path temporary = Engine::EntryTemporary(target);
        std::filesystem::create_directories(target.parent_path());
        try {
            Engine::FileStream content(temporary, Engine::FileStream::Mode::Create);
            // Header offsets count from the data section, while the entry reader wants positions
            // in the file: entry 10-19 behind a 200-byte header is read at 210-219.
            UnPack(pack, content, buffer, header.headerLength + header.Start(i), header.headerLength + header.End(i));
            if (validate) {
                // Writing left the position at the end, and the hash is computed by reading the
                // file back. This happens before the rename, so content with a wrong hash never
                // takes the target's name.
                content.SetPosition(0);
                Engine::Bytes newHash;
                if (!HashUtils::Validate(header.hashMethod, content, header.Hash(i), newHash)) {
                    throw HashMismatch(Engine::Format("hash校验不通过！filePath={0}, hash={1}, newHash={2}",
                                                      target.string(), HashUtils::BytesToHexString(header.Hash(i)),
                                                      HashUtils::BytesToHexString(newHash)));
                }
            }
            content.Close();
            std::filesystem::rename(temporary, target);
        } catch (...) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw;
        }
    }
}

std::string ResourcesPacker::HeaderInfo(const Engine::Path& srcFile) {
    RequireFile(srcFile);
    Engine::FileStream pack(srcFile, Engine::FileStream::Mode::Read);
    RPKHeader header;
    header.Read(pack);
    return RPKDict(header).ToString();
}

// The listing is built before the write begins, so a header that cannot be read leaves `distFile`
// as it was.
void ResourcesPacker::ExtractHeaderInfo(const Engine::Path& srcFile, const Engine::Path& distFile) {
    Engine::WriteFileAtomically(distFile, HeaderInfo(srcFile));
}

}  // namespace Corvane::RPK
