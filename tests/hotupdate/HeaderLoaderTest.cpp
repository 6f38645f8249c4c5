/*
 * Loads pack headers from a local server that plays two CDNs, and checks which byte ranges are
 * requested, how failures are retried and what stays on disk. Publish puts the same pack into both
 * CDN folders, and Load runs one loader to its report. Loads within a test share the server's
 * request log, the switcher and the cached header file, so a later load can depend on what an
 * earlier one left behind.
 */
#include <gmock/gmock.h>

#include "engine/base/Stream.h"
#include "hotupdate/cdn/CDNSwitcher.h"
#include "hotupdate/cdn/RPKHeaderLoader.h"
#include "support/GameServer.h"
#include "support/Harness.h"

using namespace Corvane::HotUpdate;
using Corvane::RPK::RPKHeader;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A pack whose header lists `count` entries with hashes that do not compress, and a little data behind it.
Engine::Bytes PackWithEntries(int count) {
    RPKHeader header;
    header.fileCount = count;
    // The fixed seed yields the same pack on each run. The top byte of each step is taken, and the
    // unsigned arithmetic wraps modulo 2^32, which is well defined. Repeating hashes would be
    // squeezed by gzip, and the header length would no longer grow with the count.
    std::uint32_t seed = 7;
    for (int i = 0; i < count; ++i) {
        header.files.push_back(fmt::format("Res/{}.abundle", i));
        for (int b = 0; b < header.HashLength(); ++b) {
            header.hashes.push_back(static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24));
        }
        // Entry i covers the single data byte i, which matches the `count` zeros written behind
        // the header.
        header.offsets.insert(header.offsets.end(), {i, i});
    }
    Engine::MemoryStream pack;
    header.Write(pack);
    pack.Write(Engine::Bytes(count, 0));
    return pack.bytes;
}

class HeaderLoad : public testing::Test {
protected:
    void Publish(const std::string& name, int entries) {
        // Kept in the fixture so that a test can work out the header length it expects.
        pack = PackWithEntries(entries);
        // Both folders need the file, since a retry may go to either CDN.
        for (const char* cdnName : {"a", "b"}) Engine::WriteFileAtomically(cdnFolder / cdnName / name, pack);
        server.ServeFiles(cdnFolder);
    }

    // Loads the pack through the CDNs "a" and "b", running frames until the loader reports.
    std::shared_ptr<RPKHeader> Load(const std::string& name, bool synchronous = false) {
        cdn->SetupUrls({server.FileUrl("a"), server.FileUrl("b")});
        bool reported = false;
        std::shared_ptr<RPKHeader> result;
        const auto loader = std::make_shared<RPKHeaderLoader>(
            cdn->CurCDN().url + "/" + name, headFile,
            [&](std::shared_ptr<RPKHeader> header) {
                // The callback may come at any frame, or inside StartLoad, so the flag catches a
                // second report as well as telling when to stop waiting.
                EXPECT_FALSE(reported) << "the callback runs once";
                reported = true;
                result = std::move(header);
            },
            synchronous, cdn);
        // Added before the load starts, so that a switch of the CDN during it gives the loader the
        // new address. The handler shares ownership of the loader, which therefore lives at least
        // as long as the handler.
        cdn->onChanged.Add([loader, name](const std::string& url) { loader->SetUrl(url + "/" + name); });
        loader->StartLoad();
        // A synchronous load has to report before StartLoad returns, without a frame being run.
        if (synchronous) {
            EXPECT_TRUE(reported);
        }
        EXPECT_TRUE(Testing::Await([&] { return reported; }));
        return result;
    }

    static int HeaderLength(const Engine::Bytes& bytes) {
        Engine::MemoryStream stream(bytes);
        return RPKHeader::ReadHeaderLength(stream);
    }

    Testing::GameServer server;
    std::shared_ptr<CDNSwitcher> cdn = std::make_shared<CDNSwitcher>();
    Engine::Path cdnFolder = Testing::ScratchDir() / "cdn";
    Engine::Path headFile = Testing::ScratchDir() / "cache" / "newHeadFile.dat";
    Engine::Bytes pack;
};

TEST_F(HeaderLoad, ASmallHeaderTakesOneRequestAndIsKeptForTheNextLoad) {
    // At 16 bytes a hash, 400 entries carry 6,400 bytes that do not compress, well below the
    // 16,384 of the first request. The assertion below guards this choice of size.
    Publish("Res.rpk", 400);
    const int length = HeaderLength(pack);
    ASSERT_LT(length, RPKHeaderLoader::tryHeaderLength);

    const auto header = Load("Res.rpk");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->fileCount, 400);
    EXPECT_EQ(header->files.back(), "Res/399.abundle");
    EXPECT_THAT(server.FileRanges(), ElementsAre("bytes=0-16383"));
    // The reply runs on into the data behind the header, but the file on disk ends where the
    // header does.
    EXPECT_EQ(std::filesystem::file_size(headFile), static_cast<std::uintmax_t>(length));

    const auto again = Load("Res.rpk", true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->hashes, header->hashes);
    EXPECT_EQ(server.FileRanges().size(), 1u) << "the header file is read without a request";
}

TEST_F(HeaderLoad, ALongHeaderFetchesExactlyTheRest) {
    // 2,500 hashes of 16 bytes make 40,000 bytes, so the first request cannot hold the header.
    Publish("Res.rpk", 2'500);
    const int length = HeaderLength(pack);
    ASSERT_GT(length, RPKHeaderLoader::tryHeaderLength);

    const auto header = Load("Res.rpk");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->fileCount, 2'500);
    // Both ends of a range are inclusive: the second request starts right after byte 16383 and
    // stops at the header's last byte, taking none of the data.
    EXPECT_THAT(server.FileRanges(), ElementsAre("bytes=0-16383", fmt::format("bytes=16384-{}", length - 1)));
}

TEST_F(HeaderLoad, ADamagedHeaderFileIsFetchedAgain) {
    Testing::ExpectErrors({"文件头缓存损坏"});
    Publish("Res.rpk", 10);
    // The magic is right, so the damage shows in the fields after it.
    Engine::WriteFileAtomically(headFile, "CRPK and then nothing useful");
    ASSERT_TRUE(Load("Res.rpk"));
    EXPECT_EQ(server.FileRanges().size(), 1u);
    // The fetched header has replaced the damaged file.
    EXPECT_EQ(Engine::ReadFile(headFile)->size(), static_cast<std::size_t>(HeaderLength(pack)));
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("文件头缓存损坏")));
    Testing::ClearLog();
}

TEST_F(HeaderLoad, FourFailedAttemptsAlternateBetweenTheCDNsAndEndWithNone) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败", "下载头文件失败"});
    Publish("Res.rpk", 10);
    // The next four file requests get a 503, as many as one load makes before it gives up.
    server.FailFiles(4, 503);
    EXPECT_FALSE(Load("Res.rpk"));

    std::vector<std::string> failedUrls;
    for (const auto& line : Testing::Errors()) {
        if (const auto at = line.find("Request failed! url="); at != std::string::npos) {
            // "Request failed! url=" is 20 characters long. The address starts after it and ends
            // before the next comma.
            failedUrls.push_back(line.substr(at + 20, line.find(',', at) - at - 20));
        }
    }
    ASSERT_EQ(failedUrls.size(), 4u);
    // Neighbours differ and the first equals the third, which with two CDNs leaves the order
    // first, second, first, second.
    for (std::size_t i = 1; i < failedUrls.size(); ++i) EXPECT_NE(failedUrls[i], failedUrls[i - 1]);
    EXPECT_EQ(failedUrls[0], failedUrls[2]);
    // The first attempt is no retry, so four attempts log three.
    EXPECT_EQ(Testing::CountLogged("重试中"), 3);
    EXPECT_EQ(Testing::CountLogged("下载头文件失败"), 1);
    EXPECT_FALSE(std::filesystem::exists(headFile));
    Testing::ClearLog();

    // The four failures are used up by now, so the server answers this load normally.
    EXPECT_TRUE(Load("Res.rpk")) << "the next load starts its count afresh";
}

TEST_F(HeaderLoad, WhatIsNoHeaderIsAFailedAttemptAndNeverCached) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败", "下载头文件失败"});
    // 3,000 entries announce a header far beyond the first request, while Cut.rpk below keeps 40
    // bytes of it, so there is no rest to fetch.
    Publish("Res.rpk", 3'000);
    const struct {
        const char* name;
        Engine::Bytes content;
    } cases[] = {
        {"NotAPack.rpk", Engine::ToBytes("<html>not found</html>")},
        {"Cut.rpk", Engine::Bytes(pack.begin(), pack.begin() + 40)},
        {"Empty.rpk", {}},
        {"Trailing.rpk",
         [] {
             // A whole header with bytes after its body that its length counts in.
             Engine::Bytes bytes = PackWithEntries(3);
             Engine::MemoryStream start(bytes);
             const int length = RPKHeader::ReadHeaderLength(start);
             // The packed body still ends at the old length, and five zeros now stand between it
             // and the data.
             bytes.insert(bytes.begin() + length, 5, 0);
             // The length is a big-endian number in bytes 9 to 12, after magic, version and
             // method. Byte 9 takes the bits from 24 up and byte 12 the lowest: a length of 300
             // would be stored as 0, 0, 1, 44.
             for (const int at : {9, 10, 11, 12})
                 bytes[at] = static_cast<std::uint8_t>((length + 5) >> (8 * (12 - at)));
             return bytes;
         }()},
    };
    for (const auto& row : cases) {
        for (const char* cdnName : {"a", "b"}) Engine::WriteFileAtomically(cdnFolder / cdnName / row.name, row.content);
        Testing::ClearLog();
        EXPECT_FALSE(Load(row.name)) << row.name;
        // Both CDNs hold the same bad file, so switching does not help and the load uses up its
        // four attempts.
        EXPECT_EQ(Testing::CountLogged("Request failed!"), 4) << row.name;
        EXPECT_FALSE(std::filesystem::exists(headFile)) << row.name;
    }
    Testing::ClearLog();
}

TEST_F(HeaderLoad, AHeaderLongerThanAPackHoldsIsNeverFetched) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败", "下载头文件失败"});
    // Whole on the CDN: the header that it announces is there, zeros behind a small body.
    Engine::Bytes huge = PackWithEntries(3);
    // One more than the limit of 16,777,216. In bytes 9 to 12 this reads 1, 0, 0, 1.
    const int length = RPKHeader::MaxHeaderLength + 1;
    for (const int at : {9, 10, 11, 12}) huge[at] = static_cast<std::uint8_t>(length >> (8 * (12 - at)));
    huge.resize(length);
    for (const char* cdnName : {"a", "b"}) Engine::WriteFileAtomically(cdnFolder / cdnName / "Huge.rpk", huge);
    server.ServeFiles(cdnFolder);

    EXPECT_FALSE(Load("Huge.rpk"));
    // The announced length is checked after the first range, so no attempt goes on to ask for the
    // rest.
    EXPECT_EQ(server.FileRanges(), std::vector<std::string>(4, "bytes=0-16383"));
    EXPECT_FALSE(std::filesystem::exists(headFile));
    EXPECT_EQ(Testing::CountLogged("error=Damaged pack header: a header length of 16777217"), 4);
    Testing::ClearLog();
}

}  // namespace
