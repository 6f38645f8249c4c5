/*
 * Builds one archive in memory and reads it back, from bytes and from a file, to check the zip
 * writer and reader against each other. The tests share one sample whose large entry comes from a
 * generator with a fixed start, so repeated calls can be compared byte for byte. Besides the round
 * trip they cover the size limit on a read and archives that are cut short, absent or altered.
 */
#include <gtest/gtest.h>

#include "engine/base/Zip.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

Bytes Noise(std::size_t size) {
    Bytes bytes(size);
    std::uint32_t state = 1;
    for (auto& byte : bytes) byte = (state = state * 1664525 + 1013904223) >> 24;
    return bytes;
}

Bytes SampleArchive() {
    ZipWriter writer;
    writer.Add("表/big.bin", Noise(200'000));
    writer.Add("empty", {});
    return writer.Finish();
}

TEST(Zip, ReadsBackFromMemoryAndFromAFile) {
    const Path file = Testing::ScratchDir() / "sample.zip";
    WriteFileAtomically(file, SampleArchive());
    ZipReader fromMemory(SampleArchive());
    ZipReader fromFile(file);

    for (ZipReader* reader : {&fromMemory, &fromFile}) {
        ASSERT_EQ(reader->Entries().size(), 2u);
        EXPECT_EQ(reader->Read(*reader->Find("empty")), Bytes());
        EXPECT_EQ(reader->Read(*reader->Find("表/big.bin")), Noise(200'000));
        EXPECT_GT(reader->Position(), 200'000u);
        EXPECT_EQ(reader->Length(), std::filesystem::file_size(file));
        EXPECT_EQ(reader->Find("other"), nullptr);
    }
    EXPECT_TRUE(ZipReader(ZipWriter().Finish()).Entries().empty());
}

TEST(Zip, RefusesAnEntryLargerThanItsLimitBeforeReadingIt) {
    ZipReader reader(SampleArchive());
    const ZipEntry& big = *reader.Find("表/big.bin");
    const auto before = reader.Position();
    // The limit is inclusive: 199,999 throws for an entry of 200,000 bytes, while 200,000 passes
    // below.
    EXPECT_THROW(reader.Read(big, 199'999), ZipError);
    EXPECT_EQ(reader.Position(), before);
    EXPECT_EQ(reader.Read(big, 200'000), Noise(200'000));
}

TEST(Zip, RefusesDamagedArchives) {
    Bytes archive = SampleArchive();
    EXPECT_THROW(ZipReader(ByteView(archive).first(1000)), ZipError);
    EXPECT_THROW(ZipReader(ByteView{}), ZipError);
    EXPECT_THROW(ZipReader(Testing::ScratchDir() / "missing.zip"), ZipError);
    EXPECT_THROW(ZipReader(Testing::ScratchDir() / ""), ZipError);

    // Byte 1000 falls in the first entry's data, which follows a short header and name. The
    // directory at the end stays intact, so the constructor succeeds and the damage shows when the
    // entry is read.
    archive[1000] ^= 1;
    ZipReader reader(archive);
    EXPECT_THROW(reader.Read(reader.Entries()[0]), ZipError);
}

}  // namespace
