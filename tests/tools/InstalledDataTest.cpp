// The data that the first start extracts into the download root, played through farm-replay: a damaged file there
// does not hold the game up, and a build that enciphers its data files starts, and updates, as well as one that does
// not.
#include <gmock/gmock.h>

#include "engine/base/Strings.h"
#include "engine/base/Zip.h"
#include "framework/crypto/EncryptTool.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/pack/RPKDict.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Releases.h"
#include "support/Replays.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char AtTheMenu[] = "wait-for UI_Menu\nwait-gone UI_StartLoading\nwait 1\n";
const Path InstalledTable = "http_res/data/Table/assets.bytes";

void EncipherDataFiles(const Path& content) {
    const Path settings = content / "settings/game_setup.xml";
    const std::string text = ReadTextFile(settings).value();
    ASSERT_THAT(text, HasSubstr(R"(encry="false")"));
    WriteFileAtomically(settings, ReplaceAll(text, R"(encry="false")", R"(encry="true")"));
}

int Occurrences(std::string_view log, std::string_view text) {
    int count = 0;
    for (auto at = log.find(text); at != log.npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

struct Damage {
    const char* name;
    std::function<void(const Path& file)> apply;
};

TEST(InstalledData, ADamagedTableIsExtractedAgainOnceAndTheGameStarts) {
    ExpectErrors({"表 二进制数据解析出错", "TableError: cannot read"});
    const Damage damages[] = {
        {"cut to 100 bytes", [](const Path& file) { std::filesystem::resize_file(file, 100); }},
        {"cut inside its last row",
         [](const Path& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3); }},
        {"zeros", [](const Path& file) { WriteFileAtomically(file, Bytes(std::filesystem::file_size(file))); }},
    };
    for (const Damage& damage : damages) {
        const Path data = ScratchDir() / damage.name;
        ASSERT_EQ(Replay(data, Script("first", AtTheMenu)), 0) << damage.name;
        const auto whole = ReadFile(data / InstalledTable);
        damage.apply(data / InstalledTable);

        // Before, each frame of a blank screen logged that no screen could be found: 360 KB in these 30 s.
        std::string log;
        ASSERT_EQ(Replay(data, Script("damaged", std::string(AtTheMenu) + "wait 30\n"), {}, &log), 0) << damage.name;
        EXPECT_LT(log.size(), 4000u) << damage.name;
        EXPECT_EQ(Occurrences(log, "已安装的数据无法读取，删除后重新解压"), 1) << damage.name;
        EXPECT_EQ(ReadFile(data / InstalledTable), whole) << damage.name;

        log.clear();
        ASSERT_EQ(Replay(data, Script("again", AtTheMenu), {}, &log), 0) << damage.name;
        EXPECT_THAT(log, Not(HasSubstr("[error]"))) << damage.name;
    }
}

// A member of the packaged data that is larger than its use allows is left out before any of it is written, and the
// game plays on the package's own table, at this start and at the next one, which extracts nothing.
TEST(InstalledData, AnOversizedMemberOfThePackagedDataIsLeftOutAsItIsExtracted) {
    ExpectErrors({"解压跳过 data/Table/level.bytes: 104857600 bytes, more than the 4194304 that it may have"});
    const Path package = ScratchDir() / "package";
    std::filesystem::copy(BuildDir() / "package", package, std::filesystem::copy_options::recursive);
    {
        ZipReader packaged(package / "Data/Data.zip");
        ZipWriter archive;
        for (const ZipEntry& entry : packaged.Entries()) {
            archive.Add(entry.name, entry.name == "data/Table/level.bytes" ? Bytes(100 << 20) : packaged.Read(entry));
        }
        WriteFileAtomically(package / "Data/Data.zip", archive.Finish());
    }
    const Path data = ScratchDir() / "data";
    std::string log;
    ASSERT_EQ(Replay(data, Script("first", AtTheMenu), {"--package-dir", package}, &log), 0);
    EXPECT_EQ(Occurrences(log, "解压跳过"), 1);
    EXPECT_EQ(Occurrences(log, "[error]"), 1);
    EXPECT_FALSE(std::filesystem::exists(data / "http_res/data/Table/level.bytes"));
    const auto extracted = std::filesystem::last_write_time(data / InstalledTable);

    log.clear();
    ASSERT_EQ(Replay(data, Script("again", AtTheMenu), {"--package-dir", package}, &log), 0);
    EXPECT_THAT(log, Not(HasSubstr("[error]")));
    EXPECT_EQ(std::filesystem::last_write_time(data / InstalledTable), extracted);  // Not extracted again.
    EXPECT_FALSE(std::filesystem::exists(data / "http_res/data/Table/level.bytes"));
}

TEST(EncipheredBuild, StartsTwiceWithACleanLogAndInstallsItsTablesEnciphered) {
    const Path package = BuildPackage(EncipherDataFiles);
    const Path data = ScratchDir() / "data";
    for (const char* start : {"first", "second"}) {
        std::string log;
        ASSERT_EQ(Replay(data, Script(start, AtTheMenu), {"--package-dir", package}, &log), 0) << start;
        EXPECT_THAT(log, Not(HasSubstr("[error]"))) << start;
    }

    const Path table = "data/Table/general.bytes";
    const auto installed = ReadFile(data / "http_res" / table).value();
    EXPECT_EQ(Corvane::EncryptTool::Decrypt(installed), ReadFile(package / "resources/Data/Table/general.bytes"));
    // The hot-update archive installs the same, and its header describes what it installs.
    const Path extracted = ScratchDir() / "cudata";
    ASSERT_EQ(Corvane::ZipUtil::UnZipFile(package / "Data/CUData.zip", extracted), "");
    EXPECT_EQ(ReadFile(extracted / table), installed);
    const Corvane::RPK::RPKDict header(ReadHeader(extracted / "localHeadFile.dat"));
    MemoryStream stream(installed);
    Bytes hash;
    EXPECT_TRUE(header.Dict.at(table.generic_string()).Validate(stream, hash));
}

TEST(EncipheredBuild, InstallsAnUpdateOfItsTablesAndReadsIt) {
    GameServer server;
    const Path cdn = ScratchDir() / "cdn";
    server.ServeFiles(cdn);
    server.SetResourceAddresses({.resourceServers = server.ResourceServerUrl(), .cdns = server.CdnUrl()});
    const Path package = PackageFor(server.Url(), true, BuildPackage(EncipherDataFiles));
    const Path release = BuildRelease([](const Path& content) {
        EncipherDataFiles(content);
        ChangeTipAndPower(content);
    });
    const Path pack = Publish(server, release, cdn, 2);
    // Published plain, every table differed from the installed ones and was downloaded as it stood, and then
    // deciphered into rows that do not parse.
    std::vector<std::string> changedTables;
    for (const std::string& entry : ChangedEntries(pack, package)) {
        if (entry.starts_with("data/")) changedTables.push_back(entry);
    }
    EXPECT_THAT(changedTables, ElementsAre("data/Table/general.bytes"));

    const Path data = ScratchDir() / "data";
    const std::vector<std::string> options{"--package-dir", package, "--real-time"};
    const std::string menu = std::string(AtTheMenu) + "expect-text PowerText 体力:45/45\n";
    for (const char* start : {"updating", "updated"}) {
        std::string log;
        ASSERT_EQ(Replay(data, Script(start, menu), options, &log), 0) << start;
        EXPECT_THAT(log, Not(HasSubstr("[error]"))) << start;
    }
    EXPECT_EQ(BytesFetchedPastHeader(server.FileRanges(), pack), ChangedBytes(pack, package));
    ExpectInstalled(release, data / "http_res", package);
}

}  // namespace
