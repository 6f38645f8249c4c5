/*
 * Checks that gzip data comes back unchanged, that spoiled data is refused, and that a failed
 * write is reported.
 */
#include <gtest/gtest.h>

#include "engine/base/Gzip.h"
#include "engine/base/Parse.h"

using namespace Engine;

namespace {

// The same bytes in each run, all below 64 because 6 of 32 bits are kept.
Bytes Noise(std::size_t size) {
    Bytes bytes(size);
    std::uint32_t state = 1;
    for (auto& byte : bytes) byte = (state = state * 1664525 + 1013904223) >> 26;
    return bytes;
}

}  // namespace

TEST(Gzip, RestoresWhatItPacked) {
    for (const std::size_t size : {0, 1, 4096, 300'000}) EXPECT_EQ(Gunzip(Gzip(Noise(size))), Noise(size)) << size;
}

TEST(Gzip, RefusesCutDamagedAndOversizedData) {
    const Bytes packed = Gzip(Noise(1000));
    for (const std::size_t kept : {std::size_t{0}, std::size_t{5}, packed.size() / 2, packed.size() - 1}) {
        EXPECT_THROW(Gunzip(ByteView(packed).first(kept)), FormatError) << kept;
    }
    Bytes wrongChecksum = packed;
    // Gzip ends with a 4-byte checksum and a 4-byte length, so the sixth byte from the end belongs
    // to the checksum.
    wrongChecksum[packed.size() - 6] ^= 1;
    EXPECT_THROW(Gunzip(wrongChecksum), FormatError);
    EXPECT_THROW(Gunzip(packed, 999), FormatError);
    EXPECT_NO_THROW(Gunzip(packed, 1000));
}

TEST(FileStream, ReportsAFullDisk) {
    FileStream full("/dev/full", FileStream::Mode::Append);
    // The write is buffered, so the error shows at Close.
    full.Write(AsBytes("x"));
    EXPECT_THROW(full.Close(), FileError);
}
