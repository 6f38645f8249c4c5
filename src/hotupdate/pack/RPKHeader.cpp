/*
 * Reads and writes a pack's header: a plain fixed part, then a gzip body with all paths, all
 * hashes and all offset pairs. Read checks the counts and lengths before it uses them and throws
 * Engine::FormatError for a damaged header. Write keeps to the same limits, and fills in the
 * header's length at the end, once the packed size is known. WrittenLength gets that size by
 * writing a copy into a counting stream.
 */
#include "hotupdate/pack/RPKHeader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "engine/base/Gzip.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "hotupdate/pack/BEBinaryReader.h"

namespace Corvane::RPK {
namespace {

// Magic, version, hash method, headerLength and fileCount; version 1 has no hash method.
constexpr int FixedLength = 17;
constexpr int FixedLengthOfVersion1 = 16;

// Reads the magic and the version. A file too short for them is no pack either.
int ReadStart(BEBinaryReader& reader) {
    // A wrong magic and a short stream end in the same error below, while other exceptions pass
    // through.
    try {
        std::array<std::uint8_t, RPKHeader::HEADER.size()> magic;
        reader.BaseStream().ReadExactly(magic);
        if (Engine::AsText(magic) == RPKHeader::HEADER) return reader.ReadInt32();
    } catch (const Engine::FormatError&) {
    }
    throw Engine::FormatError("Can not read file Header!");
}

void Require(bool condition, std::string_view what) {
    if (!condition) throw Engine::FormatError(fmt::format("Damaged pack header: {}", what));
}

int FixedLengthOf(int version) { return version > 1 ? FixedLength : FixedLengthOfVersion1; }

void RequireHeaderLength(int headerLength, int version) {
    // The lower bound keeps the body length that Read computes by subtraction from turning
    // negative.
    Require(headerLength >= FixedLengthOf(version) && headerLength <= RPKHeader::MaxHeaderLength,
            fmt::format("a header length of {}", headerLength));
}

// Counts what is written to it.
class Counter : public Engine::Stream {
public:
    void Write(Engine::ByteView bytes) override {
        position += std::ssize(bytes);
        // Going back to overwrite does not add to the length. After 100 bytes, 4 bytes written at
        // position 9 move the position to 13 and leave the length at 100.
        length = std::max(length, position);
    }
    std::int64_t Length() const override { return length; }
    std::int64_t Position() const override { return position; }
    void SetPosition(std::int64_t value) override { position = value; }

private:
    std::int64_t position = 0;
    std::int64_t length = 0;
};

}  // namespace

// A view into `hashes`, valid only until that list changes. With hashes of 20 bytes, index 2
// covers bytes 40 to 59.
Engine::ByteView RPKHeader::Hash(int index) const {
    const auto length = static_cast<std::size_t>(HashLength());
    return Engine::ByteView(hashes).subspan(static_cast<std::size_t>(index) * length, length);
}

// Fields are set as they are read, so after an exception the header is partly filled and must not
// be used.
void RPKHeader::Read(Engine::Stream& stream) {
    BEBinaryReader reader(stream);
    version = ReadStart(reader);
    hashMethod = version > 1 ? static_cast<HashMethod>(reader.ReadByte()) : HashMethod::MD5;
    const std::int64_t hashLength = HashLength();
    headerLength = reader.ReadInt32();
    fileCount = reader.ReadInt32();
    RequireHeaderLength(headerLength, version);
    Require(fileCount >= 0 && fileCount <= MaxFileCount, fmt::format("{} entries", fileCount));

    // The body is taken whole, so that it has to fill the header to its announced end, and a stream of a pack is
    // left where the entries begin.
    Engine::MemoryStream packed(reader.ReadBytes(headerLength - FixedLengthOf(version)));
    Engine::GzipReader body(packed);
    BEBinaryReader bodyReader(body);
    // What the counts ask the body for, so that a small packed body cannot unpack into gigabytes.
    std::int64_t bodyLength = std::int64_t{fileCount} * (4 + hashLength + 2 * 8);
    files.clear();
    for (int i = 0; i < fileCount; ++i) {
        const std::int32_t length = bodyReader.ReadInt32();
        // If the counts alone exceed the limit, the difference is negative and even an empty path
        // is refused.
        Require(length >= 0 && length <= MaxBodyLength - bodyLength, fmt::format("a path of {} bytes", length));
        bodyLength += length;
        files.emplace_back(Engine::AsText(bodyReader.ReadBytes(length)));
    }
    hashes = bodyReader.ReadBytes(fileCount * hashLength);
    offsets.clear();
    for (int i = 0; i < fileCount; ++i) {
        const std::int64_t start = bodyReader.ReadInt64();
        const std::int64_t end = bodyReader.ReadInt64();
        Require(start >= 0 && end >= start,
                fmt::format("the range {}-{} of {}", start, end, Engine::EscapeControls(files[i])));
        // Leaves room to add the header's length to an offset, which turns it into a position in
        // the pack file, without overflow.
        Require(end <= std::numeric_limits<std::int64_t>::max() - headerLength,
                fmt::format("the range {}-{} of {}", start, end, Engine::EscapeControls(files[i])));
        offsets.push_back(start);
        offsets.push_back(end);
    }
    // Reading on to the end of the member checks its length and checksum.
    std::array<std::uint8_t, 1> more;
    Require(body.Read(more) == 0, "more data than its counts");
    // The gzip reader may have taken bytes beyond the member's end. If it took all 500 bytes and
    // 20 of them lie past the end, the member ended at 480, and the header is refused.
    Require(packed.Position() - static_cast<std::int64_t>(body.BytesPastEnd()) == packed.Length(),
            "bytes after its body");
}

// Needs only the first 13 bytes of a pack, or 12 in version 1, and leaves the stream before the
// entry count.
int RPKHeader::ReadHeaderLength(Engine::Stream& stream) {
    BEBinaryReader reader(stream);
    const int version = ReadStart(reader);
    if (version > 1) reader.ReadByte();
    const int length = reader.ReadInt32();
    RequireHeaderLength(length, version);
    return length;
}

// The stream must be able to seek and stand at position 0, since its final position is taken as
// the header's length. The checks up front run before anything is written, but the limit on the
// packed size can only be tested after the body is out.
void RPKHeader::Write(Engine::Stream& stream) {
    const auto count = static_cast<std::size_t>(fileCount);
    if (fileCount > MaxFileCount) throw std::length_error("Too many entries for a pack");
    if (fileCount < 0 || files.size() != count || hashes.size() != count * HashLength() ||
        offsets.size() != 2 * count) {
        throw std::logic_error("The header's counts disagree with its lists");
    }
    // What Read allows the body, counted as it counts.
    std::int64_t bodyLength = std::int64_t{fileCount} * (4 + HashLength() + 2 * 8);
    for (const auto& file : files) bodyLength += static_cast<std::int64_t>(file.size());
    if (bodyLength > MaxBodyLength) throw std::length_error("A pack header body beyond 64 MiB");
    BEBinaryWriter writer(stream);
    writer.Write(Engine::AsBytes(HEADER));
    writer.Write<std::int32_t>(version);
    if (version > 1) writer.Write(static_cast<std::uint8_t>(hashMethod));
    m_HeaderLengthPosition = stream.Position();
    // Holds the place only; the real value is written over it below.
    writer.Write<std::int32_t>(headerLength);
    writer.Write<std::int32_t>(fileCount);

    Engine::GzipWriter body(stream);
    BEBinaryWriter bodyWriter(body);
    for (const auto& file : files) {
        bodyWriter.Write(static_cast<std::int32_t>(file.size()));
        bodyWriter.Write(Engine::AsBytes(file));
    }
    bodyWriter.Write(hashes);
    for (const auto offset : offsets) bodyWriter.Write(offset);
    // Ends the gzip member, so that the position read next includes all of it.
    body.Finish();

    const std::int64_t end = stream.Position();
    if (end > MaxHeaderLength) throw std::length_error("A pack header beyond 16 MiB");
    headerLength = static_cast<int>(end);
    stream.SetPosition(m_HeaderLengthPosition);
    writer.Write<std::int32_t>(headerLength);
    // Back to the end, so that what the caller writes next follows the header.
    stream.SetPosition(headerLength);
}

std::int64_t RPKHeader::WrittenLength() const {
    // Write changes headerLength and m_HeaderLengthPosition, so a copy takes the changes. The
    // whole body is packed for this, which costs about as much as a real write.
    RPKHeader copy = *this;
    Counter counter;
    copy.Write(counter);
    return copy.headerLength;
}

}  // namespace Corvane::RPK
