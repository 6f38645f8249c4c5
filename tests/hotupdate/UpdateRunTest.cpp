// The start-up update of the real game against the stand-in game server, resource server and CDN, with releases
// built from the game's own content as a publisher builds them.
#include <gmock/gmock.h>

#include <thread>

#include "app/AppManager.h"
#include "app/GameUpdateHandler.h"
#include "assets/AssetPathDefine.h"
#include "config/tables/Tables.h"
#include "engine/Application.h"
#include "engine/base/Strings.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "hotupdate/update/CUManager.h"
#include "platform/Device.h"
#include "support/Game.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Taps.h"

using namespace Corvane;
using namespace Corvane::HotUpdate;
using Engine::Bytes;
using Engine::Path;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr std::string_view OldTip = "点空地播种 · 划过收获";
constexpr std::string_view NewTip = "新的一季开始了";

// Frames of game time with a moment of real time in each, for work on sockets and workers that also waits for game
// time: until `done` holds, or false after that much game time.
[[nodiscard]] bool RunLive(const std::function<bool()>& done, double seconds = 60) {
    for (double passed = 0; !done(); passed += Testing::FrameSeconds) {
        if (passed >= seconds) return false;
        Testing::RunFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Dialog {
    std::string content;
    Engine::Action left;
    std::string leftText;
    Engine::Action right;
    std::string rightText;
};

RPK::RPKHeader ReadHeader(const Path& file) {
    Engine::FileStream stream(file, Engine::FileStream::Mode::Read);
    RPK::RPKHeader header;
    header.Read(stream);
    return header;
}

class UpdateRun : public testing::Test {
protected:
    UpdateRun() {
        server.ServeFiles(cdn);
        server.SetResourceAddresses({.resourceServers = server.ResourceServerUrl(), .cdns = server.CdnUrl()});
        // Without answers to pings the CDNs keep the server's order.
        Manager().isLog = true;
        Manager().CDNSwitcher->pinger = [](const std::string&) { return [] { return std::optional<int>(); }; };
    }

    static CUManager& Manager() { return CUManager::Instance(); }
    static Path Root() { return AssetPathDefine::externalFilePath(); }

    // The game's content with `edit` applied, built and laid out as the download root holds it: the tables under
    // "data", the bundles under "AssetBundles".
    Path BuildRelease(const std::function<void(const Path& content)>& edit) {
        const Path content = Testing::ScratchDir() / "content";
        const Path package = Testing::ScratchDir() / "package";
        std::filesystem::remove_all(content);
        std::filesystem::copy(Path(FARM_SOURCE_DIR) / "content", content, std::filesystem::copy_options::recursive);
        edit(content);
        const std::string command =
            fmt::format("'{}' build '{}' '{}' > /dev/null", (Testing::BuildDir() / "bin/farm-content").string(),
                        content.string(), package.string());
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the content did not build");
        const Path release = Testing::ScratchDir() / "release";
        std::filesystem::remove_all(release);
        std::filesystem::create_directories(release);
        std::filesystem::copy(package / "resources/Data", release / "data", std::filesystem::copy_options::recursive);
        std::filesystem::copy(package / "AssetBundles", release / "AssetBundles",
                              std::filesystem::copy_options::recursive);
        return release;
    }

    // Packs the release for the CDN and makes it the latest.
    void Publish(const Path& release, std::int64_t version, int updateType = 0) {
        const std::string name = fmt::format("res_{}.rpk", version);
        RPK::ResourcesPacker::Default().Pack(release, cdn / name, true, RPK::HashMethod::MD5);
        server.Release({.version = version, .relativePath = name, .updateType = updateType});
        published = release;
        pack = cdn / name;
    }

    void Launch() {
        Testing::LaunchGame(server.Url());
        GameSetting::hotUpdateMode = true;
        ASSERT_TRUE(Testing::RunUntil([] { return AppManager::Instance->updateHandler != nullptr; }));
        AppManager::Instance->updateHandler->onPopupDialog.Add(
            [this](const std::string& content, Engine::Action left, const std::string& leftText, Engine::Action right,
                   const std::string& rightText, const std::string&) {
                dialogs.push_back({content, left, leftText, right, rightText});
            });
    }

    static bool UpdateDone() { return AppManager::Instance->loadOnceCounter > 5; }
    [[nodiscard]] bool AwaitDialog(std::size_t count = 1) {
        return RunLive([&] { return dialogs.size() >= count || UpdateDone(); }) && dialogs.size() >= count;
    }
    [[nodiscard]] static bool AwaitUpdate() { return RunLive(UpdateDone); }

    // Every file of the published release is installed as published: downloaded, or the packaged one.
    void ExpectReleaseInstalled() const {
        for (const std::string& file : Engine::ListFiles(published)) {
            const Path downloaded = Root() / file;
            const auto installed = std::filesystem::exists(downloaded)
                                       ? Engine::ReadFile(downloaded)
                                       : Engine::ReadFile(Engine::Application::packageDir / file);
            EXPECT_EQ(installed, Engine::ReadFile(published / file)) << file;
        }
    }

    // The entries of the published pack that differ from those that the package installs.
    std::vector<std::string> ChangedEntries() const {
        const Path zipped = Testing::ScratchDir() / "cudata";
        EXPECT_EQ(ZipUtil::UnZipFile(AssetPathDefine::cuPackedDataPath(), zipped), "");
        const RPK::RPKDict installed(ReadHeader(zipped / "localHeadFile.dat"));
        std::vector<std::string> changed;
        for (const auto& [path, entry] : RPK::RPKDict(ReadHeader(pack)).Dict) {
            const auto found = installed.Dict.find(path);
            if (found == installed.Dict.end() || found->second.hash != entry.hash) changed.push_back(path);
        }
        return changed;
    }

    // What the file requests fetched beyond the first bytes of the pack, which hold its header.
    std::int64_t BytesFetchedPastHeader() const {
        std::int64_t total = 0;
        for (const std::string& range : server.FileRanges()) {
            const auto dash = range.find('-');
            const auto first = Engine::Parse<std::int64_t>(range.substr(6, dash - 6));
            if (first >= ReadHeader(pack).headerLength) {
                total += Engine::Parse<std::int64_t>(range.substr(dash + 1)) - first + 1;
            }
        }
        return total;
    }

    std::int64_t ChangedBytes() const {
        const RPK::RPKDict remote(ReadHeader(pack));
        std::int64_t total = 0;
        for (const std::string& path : ChangedEntries()) total += remote.Dict.at(path).Length();
        return total;
    }

    Path cdn = Testing::ScratchDir() / "cdn";
    Path published;
    Path pack;
    std::vector<Dialog> dialogs;
    Testing::GameServer server;
};

void ChangeTipAndPower(const Path& content) {
    const Path main = content / "templates/UI/UI_Menu.json";
    Engine::WriteFileAtomically(main, Engine::ReplaceAll(*Engine::ReadTextFile(main), OldTip, NewTip));
    const Path general = content / "tables/general.csv";
    Engine::WriteFileAtomically(general, Engine::ReplaceAll(*Engine::ReadTextFile(general), "1,30,300", "1,45,300"));
}

TEST_F(UpdateRun, FetchesOnlyTheChangedEntriesAndShowsThemInTheSameRun) {
    Publish(BuildRelease(ChangeTipAndPower), 2);
    const auto changed = ChangedEntries();
    EXPECT_THAT(changed, testing::IsSupersetOf({"data/Table/general.bytes", "AssetBundles/ui_ui_menu.abundle"}));
    EXPECT_LT(changed.size(), 8u);

    Launch();
    ASSERT_TRUE(AwaitUpdate());
    Testing::FinishLoading();
    EXPECT_TRUE(Testing::ShowsText(NewTip));
    EXPECT_FALSE(Testing::ShowsText(OldTip));
    EXPECT_EQ(CSVGeneral::Instance().Get(1, true)->maxPower, 45);
    EXPECT_TRUE(dialogs.empty());
    ExpectReleaseInstalled();
    EXPECT_EQ(BytesFetchedPastHeader(), ChangedBytes());
    EXPECT_EQ(AppInfo::resVersion, 2);
    EXPECT_THAT(server.ResListQueries(),
                ElementsAre("channel=" + std::to_string(static_cast<int>(AppManager::channelID)) +
                            "&gameVersion=100&lang=LANG_ZH_HANS&phone=Android&version=0"));

    // The next start merges the journal and fetches nothing from the CDN.
    const auto requests = server.FileRanges().size();
    Testing::RunFor(1);  // The game server's client refuses a command sent again within a second.
    Manager().Init();
    ASSERT_TRUE(RunLive([] { return Manager().UpdateStateMachine(); }));
    EXPECT_EQ(server.FileRanges().size(), requests);
    EXPECT_FALSE(std::filesystem::exists(Manager().ExtractRecord()));
    const RPK::RPKDict merged(ReadHeader(Root() / "localHeadFile.dat"));
    const RPK::RPKDict remote(ReadHeader(pack));
    for (const std::string& path : changed) EXPECT_EQ(merged.Dict.at(path).hash, remote.Dict.at(path).hash) << path;
    EXPECT_EQ(server.ResListQueries().size(), 2u);
    EXPECT_THAT(server.ResListQueries().back(), HasSubstr("version=2"));
}

}  // namespace
