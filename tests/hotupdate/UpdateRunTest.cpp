// The start-up update of the real game against the stand-in game server, resource server and CDN, with releases
// built from the game's own content as a publisher builds them.
#include <gmock/gmock.h>

#include <set>
#include <thread>

#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <iostream>

#include "app/AppManager.h"
#include "app/GameUpdateHandler.h"
#include "assets/AssetPathDefine.h"
#include "config/csv/CSVManager.h"
#include "config/tables/Tables.h"
#include "engine/Application.h"
#include "engine/base/Gzip.h"
#include "engine/base/Strings.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/pack/BEBinaryReader.h"
#include "hotupdate/pack/HashUtils.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUResUpdateState.h"
#include "hotupdate/update/CUTool.h"
#include "platform/Device.h"
#include "sdk/SdkFixture.h"
#include "support/Game.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/Releases.h"
#include "support/Taps.h"

using namespace Corvane;
using namespace Corvane::HotUpdate;
using Engine::Bytes;
using Engine::Path;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::ReadHeader;

namespace {

Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    return bytes;
}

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

void PrepareUpdate() {
    CUManager::Instance().isLog = true;
    // Without answers to pings the CDNs keep the server's order.
    CUManager::Instance().CDNSwitcher->pinger = [](const std::string&) { return [] { return std::optional<int>(); }; };
}

// Starts the game with hot updates on, against that game server.
void LaunchUpdate(const std::string& serverUrl) {
    Testing::LaunchGame(serverUrl);
    GameSetting::hotUpdateMode = true;
}

bool UpdateDone() { return AppManager::Instance->loadOnceCounter > 5; }

// One start that updates, in a process that a test may kill at any moment.
const Testing::ChildRun updateToBeKilled("UpdateRun.UpdateToBeKilled", [](const std::vector<std::string>& arguments) {
    PrepareUpdate();
    LaunchUpdate(arguments.at(0));
    return RunLive(UpdateDone) ? 0 : 1;
});

// The peak of this process's resident memory so far, in bytes.
std::int64_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t{usage.ru_maxrss} * 1024;
}

// The files below the download root whose names end so.
std::vector<std::string> FilesEndingIn(std::string_view ending) {
    std::vector<std::string> found;
    for (const std::string& file : Engine::ListFiles(AssetPathDefine::externalFilePath())) {
        if (file.ends_with(ending)) found.push_back(file);
    }
    return found;
}

// One start that updates where no file may grow beyond `arguments[1]` bytes, as on a disk that fills: the process
// is refused the write (EFBIG) instead of being ended by a signal. Ends 0 once the dialog that it shows is the
// write-error one.
const Testing::ChildRun updateOnAFillingDisk(
    "UpdateRun.UpdateOnAFillingDisk", [](const std::vector<std::string>& arguments) {
        std::signal(SIGXFSZ, SIG_IGN);
        const auto limit = static_cast<rlim_t>(std::stoll(arguments.at(1)));
        const rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 2;
        PrepareUpdate();
        LaunchUpdate(arguments.at(0));
        if (!RunLive([] { return AppManager::Instance->updateHandler != nullptr; })) return 3;
        std::string shown;
        AppManager::Instance->updateHandler->onPopupDialog.Add(
            [&](const std::string& content, Engine::Action, const std::string&, Engine::Action, const std::string&,
                const std::string&) { shown = content; });
        if (!RunLive([&] { return !shown.empty() || UpdateDone(); })) return 4;
        std::cout << "dialog: " << shown << std::endl;
        return shown == "资源写入失败!" ? 0 : 1;
    });

struct Dialog {
    std::string content;
    Engine::Action left;
    std::string leftText;
    Engine::Action right;
    std::string rightText;
};

class UpdateRun : public testing::Test {
protected:
    UpdateRun() {
        server.ServeFiles(cdn);
        server.SetResourceAddresses({.resourceServers = server.ResourceServerUrl(), .cdns = server.CdnUrl()});
        PrepareUpdate();
    }

    static CUManager& Manager() { return CUManager::Instance(); }
    static Path Root() { return AssetPathDefine::externalFilePath(); }

    // The packaged tables and bundles, and beside them new entries of noise, stored as they are: "data/extra/e0.bnk"
    // and on, of these sizes.
    Path NoiseRelease(const std::vector<std::size_t>& sizes) {
        const Path release = Testing::ReleaseOf(Engine::Application::packageDir);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            Engine::WriteFileAtomically(release / NoisePath(i), Noise(sizes[i], static_cast<std::uint32_t>(i + 1)));
        }
        return release;
    }
    static std::string NoisePath(std::size_t i) { return fmt::format("data/extra/e{}.bnk", i); }

    // Publishes the packaged tables and bundles and beside them "data/extra/zeros.txt", that many mebibytes of zeros,
    // which gzip stores in a thousandth of that.
    void PublishZeros(int mebibytes) {
        const Path release = NoiseRelease({});
        std::filesystem::create_directories(release / "data/extra");
        Engine::FileStream zeros(release / "data/extra/zeros.txt", Engine::FileStream::Mode::Create);
        const Bytes mebibyte(1 << 20, 0);
        for (int i = 0; i < mebibytes; ++i) zeros.Write(mebibyte);
        zeros.Close();
        Publish(release, 2);
        std::filesystem::remove(release / "data/extra/zeros.txt");
    }

    // Puts a pack of `count` empty entries, "data/many/0.txt" and on, on the CDN as resource version 2. Each is its
    // type byte alone.
    void PublishEmptyEntries(int count) {
        RPK::RPKHeader header;
        header.hashMethod = RPK::HashMethod::MD5;
        header.fileCount = count;
        Engine::MemoryStream nothing;
        const Bytes hash = RPK::HashUtils::ComputeHash(RPK::HashMethod::MD5, nothing);
        for (int i = 0; i < count; ++i) {
            header.files.push_back(fmt::format("data/many/{}.txt", i));
            header.hashes.insert(header.hashes.end(), hash.begin(), hash.end());
            header.offsets.insert(header.offsets.end(), {i, i});
        }
        Engine::MemoryStream file;
        header.Write(file);
        file.Write(Bytes(static_cast<std::size_t>(count), RPK::ResourcesPacker::COMPRESS_TYPE_UNCOMPRESS));
        pack = cdn / "res_2.rpk";
        Engine::WriteFileAtomically(pack, file.bytes);
        server.Release({.version = 2, .relativePath = "res_2.rpk"});
    }

    // Changes one byte of an entry's content in the pack on the CDN.
    void Damage(const std::string& path) const {
        const RPK::RPKHeader header = ReadHeader(pack);
        const RPK::RPKDict dict(header);
        const auto& entry = dict.Dict.at(path);
        Bytes bytes = *Engine::ReadFile(pack);
        bytes.at(header.headerLength + entry.start + 100) ^= 0xFF;
        Engine::WriteFileAtomically(pack, bytes);
    }

    // Each file of the release is installed either as published or as it was, never damaged.
    void ExpectNothingDamaged() const {
        for (const std::string& file : Engine::ListFiles(published)) {
            const Path downloaded = Root() / file;
            if (!std::filesystem::exists(downloaded)) continue;  // The packaged one, or not yet there.
            EXPECT_EQ(Engine::ReadFile(downloaded), Engine::ReadFile(published / file)) << file;
        }
    }

    // No second dialog comes while the game runs on a while.
    void ExpectSingleDialog() {
        ASSERT_FALSE(RunLive([&] { return dialogs.size() > 1; }, 3));
        EXPECT_EQ(dialogs.size(), 1u);
    }

    // Packs the release for the CDN and makes it the latest.
    void Publish(const Path& release, std::int64_t version, int updateType = 0) {
        pack = Testing::Publish(server, release, cdn, version, updateType);
        published = release;
    }

    // `leave` puts what an earlier run left, before the update starts.
    void Launch(const std::function<void()>& leave = nullptr) {
        LaunchUpdate(server.Url());
        if (leave) leave();
        ASSERT_TRUE(Testing::RunUntil([] { return AppManager::Instance->updateHandler != nullptr; }));
        AppManager::Instance->updateHandler->onPopupDialog.Add(
            [this](const std::string& content, Engine::Action left, const std::string& leftText, Engine::Action right,
                   const std::string& rightText, const std::string&) {
                dialogs.push_back({content, left, leftText, right, rightText});
            });
    }

    [[nodiscard]] bool AwaitDialog(std::size_t count = 1) {
        return RunLive([&] { return dialogs.size() >= count || UpdateDone(); }) && dialogs.size() >= count;
    }
    [[nodiscard]] static bool AwaitUpdate() { return RunLive(UpdateDone); }

    // The game server fails every address request, so the start ends in the dialog that offers a retry.
    void FailTheAddressRequestUntilTheDialog() {
        Testing::ExpectErrors({"协议请求失败"});
        server.Fail(eServerCmdId::requestResServerInfo);
        Launch();
        ASSERT_TRUE(AwaitDialog());
        EXPECT_EQ(dialogs[0].content, "请求资源服地址失败!");
    }

    // Every file of the published release is installed as published: downloaded, or the packaged one.
    void ExpectReleaseInstalled() const {
        Testing::ExpectInstalled(published, Root(), Engine::Application::packageDir);
    }

    Path cdn = Testing::ScratchDir() / "cdn";
    Path published;
    Path pack;
    std::vector<Dialog> dialogs;
    Testing::GameServer server;
};

TEST_F(UpdateRun, TheShippedSettingsExtractTheDataOnTheFirstStartAndAskNoServer) {
    Testing::StartGame(server.Url());
    EXPECT_FALSE(GameSetting::hotUpdateMode);
    EXPECT_EQ(Engine::ReadFile(Root() / "data/Table/general.bytes"),
              Engine::ReadFile(Engine::Application::packageDir / "resources/Data/Table/general.bytes"));
    EXPECT_FALSE(std::filesystem::exists(Root() / "localHeadFile.dat"));
    EXPECT_EQ(AppInfo::appVersion, AppInfo::game_version);
    EXPECT_EQ(AppInfo::resVersion, 0);
    EXPECT_TRUE(server.Requests(eServerCmdId::requestResServerInfo).empty());
    EXPECT_TRUE(server.ResListQueries().empty());
    EXPECT_EQ(CSVGeneral::Instance().Get(1, true)->maxPower, 30);
}

TEST_F(UpdateRun, FetchesOnlyTheChangedEntriesAndShowsThemInTheSameRun) {
    Publish(Testing::BuildRelease(Testing::ChangeTipAndPower), 2);
    const auto changed = Testing::ChangedEntries(pack);
    EXPECT_THAT(changed, testing::IsSupersetOf({"data/Table/general.bytes", "AssetBundles/ui_ui_menu.abundle"}));
    EXPECT_LT(changed.size(), 8u);

    const std::size_t logged = CUTool::GetString().size();
    Launch();
    ASSERT_TRUE(AwaitUpdate());
    // The extraction, the CDN pings, the header load and the block requests all keep their lines in the update log.
    const std::string log = CUTool::GetString().substr(logged);
    for (const char* line :
         {"解压成功 ", "开始CDN测速", "CDN测速完成;", "开始下载文件头，url=", "headLength=", "create:"}) {
        EXPECT_THAT(log, HasSubstr(line));
    }
    Testing::FinishLoading();
    EXPECT_TRUE(Testing::ShowsText(Testing::NewTip));
    EXPECT_FALSE(Testing::ShowsText(Testing::OldTip));
    EXPECT_EQ(CSVGeneral::Instance().Get(1, true)->maxPower, 45);
    EXPECT_TRUE(dialogs.empty());
    ExpectReleaseInstalled();
    EXPECT_EQ(Testing::BytesFetchedPastHeader(server.FileRanges(), pack), Testing::ChangedBytes(pack));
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

TEST_F(UpdateRun, ADamagedDownloadedTableGivesWayToThePackagedOneUntilTheUpdateHasFetchedItAgain) {
    Publish(Testing::BuildRelease(Testing::ChangeTipAndPower), 2);
    Launch();
    ASSERT_TRUE(AwaitUpdate());
    Testing::FinishLoading();
    std::filesystem::resize_file(Root() / "data/Table/general.bytes", 10);
    Testing::ExpectErrors({"general表 二进制数据解析出错", "TableError: cannot read"});

    // The next start.
    Testing::RunFor(1);  // The game server's client refuses a command sent again within a second.
    CSVManager::Instance().UnLoadALlTable();
    Manager().Init();
    const auto packaged = CSVGeneral::Instance().Get(1, true);
    ASSERT_TRUE(packaged);
    EXPECT_EQ(packaged->maxPower, 30);
    EXPECT_FALSE(std::filesystem::exists(Root()));
    ASSERT_TRUE(RunLive([] { return Manager().UpdateStateMachine(); }));
    EXPECT_EQ(CSVGeneral::Instance().Get(1, true)->maxPower, 45);
    ExpectReleaseInstalled();
    EXPECT_EQ(AppInfo::resVersion, 2);
}

TEST_F(UpdateRun, TheProgressRunsOverTheFirstFourStepsAndAgainOverTheDownload) {
    Publish(NoiseRelease({}), 2);
    std::vector<float> values;
    Launch();
    AppManager::Instance->updateHandler->onProgressChanged.Add([&](float progress) {
        if (values.empty() || values.back() != progress) values.push_back(progress);
    });
    ASSERT_TRUE(AwaitUpdate());
    // The extraction's own values lie between 0.01 and 0.5, and never above 0.475.
    const auto extraction = std::ranges::find(values, 0.5f);
    ASSERT_NE(extraction, values.end());
    EXPECT_TRUE(std::all_of(values.begin(), extraction, [](float value) { return value <= 0.475f; }));
    EXPECT_THAT(std::vector(extraction, values.end()),
                ElementsAre(0.5f, 0.51f, 0.55f, 0.58f, 0.6f, 0.65f, 0.7f, 0.71f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(UpdateRun, ACorruptEntryGivesOneDialogAndARetryInstallsWhatIsLeft) {
    Testing::ExpectErrors({"哈希校验失败", "failed with error 'MD5Error'", "MD5校验失败 重试"});
    Publish(NoiseRelease({300'000, 300'000, 300'000}), 2);
    const Bytes intact = *Engine::ReadFile(pack);
    Damage(NoisePath(1));
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源校验失败!");
    EXPECT_EQ(dialogs[0].leftText, "重试");
    EXPECT_EQ(dialogs[0].rightText, "退出游戏");
    EXPECT_TRUE(RunLive([] { return Testing::ShowsText("资源校验失败!"); }, 2));
    ExpectSingleDialog();
    EXPECT_FALSE(std::filesystem::exists(Root() / NoisePath(1)));
    ExpectNothingDamaged();
    EXPECT_FALSE(UpdateDone());
    // Each try of the block installed the entries beside the damaged one, and the journal took each once.
    const RPK::RPKDict published(ReadHeader(pack));
    std::string journaled;
    for (const std::size_t i : {0, 2}) {
        journaled += NoisePath(i) + ":" + RPK::HashUtils::BytesToHexString(published.Dict.at(NoisePath(i)).hash) + "\n";
    }
    EXPECT_EQ(Engine::ReadTextFile(Manager().ExtractRecord()), journaled);

    // Mended on the CDN; the retry starts the update again and fetches only what is still missing.
    Engine::WriteFileAtomically(pack, intact);
    const auto requests = server.FileRanges().size();
    dialogs[0].left();
    ASSERT_TRUE(AwaitUpdate());
    ExpectReleaseInstalled();
    EXPECT_EQ(AppInfo::resVersion, 2);
    EXPECT_EQ(server.FileRanges().size(), requests + 1);  // The cached header is read again; one block comes.
}

TEST_F(UpdateRun, ResourceServersThatFailAreEachTriedThreeTimesBeforeOneDialog) {
    Testing::ExpectErrors({"请求资源服失败"});
    server.SetResourceAddresses(
        {.resourceServers = server.Url("/gone/") + ";" + server.ResourceServerUrl(), .cdns = server.CdnUrl()});
    Launch();  // Nothing is released, so the second server answers 404 too.
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "检查资源更新失败!");
    EXPECT_EQ(server.ResListQueries().size(), 3u);
    ExpectSingleDialog();
    EXPECT_EQ(server.ResListQueries().size(), 3u);
}

TEST_F(UpdateRun, AGameServerThatCannotNameTheServersOffersARetry) {
    ASSERT_NO_FATAL_FAILURE(FailTheAddressRequestUntilTheDialog());
    ExpectSingleDialog();
    EXPECT_EQ(Testing::SentEvent1("gt_join_system")["accessory_name"], "资源服失败弹窗");

    server.Heal();
    Publish(NoiseRelease({50'000}), 2);
    Testing::RunFor(1);
    dialogs[0].left();
    ASSERT_TRUE(AwaitUpdate());
    ExpectReleaseInstalled();
}

// The game server's client refuses a command sent again within a second, and the step tries again on the next frame.
TEST_F(UpdateRun, EveryTryOfTheAddressRequestReachesTheGameServer) {
    ASSERT_NO_FATAL_FAILURE(FailTheAddressRequestUntilTheDialog());
    EXPECT_EQ(server.Requests(eServerCmdId::requestResServerInfo).size(), 3u);

    dialogs[0].left();  // At once.
    ASSERT_TRUE(AwaitDialog(2));
    EXPECT_EQ(dialogs[1].content, "请求资源服地址失败!");
    EXPECT_EQ(server.Requests(eServerCmdId::requestResServerInfo).size(), 6u);
    EXPECT_EQ(Testing::CountLogged("操作过于频繁"), 0);
}

TEST_F(UpdateRun, ADeadFirstCdnIsPassedOver) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败"});
    server.SetResourceAddresses(
        {.resourceServers = server.ResourceServerUrl(), .cdns = "http://127.0.0.1:1/cdn;" + server.CdnUrl()});
    Publish(NoiseRelease({200'000}), 2);
    Launch();
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(dialogs.empty());
    ExpectReleaseInstalled();
    EXPECT_EQ(Manager().cdn_url, server.CdnUrl());
}

// The header of an earlier attempt is on disk, so the first request is a block's.
TEST_F(UpdateRun, ACdnThatRefusesABlockGivesWayToTheNext) {
    Testing::ExpectErrors({"failed with error 'HTTP error 503'"});
    Testing::GameServer mirror;
    mirror.ServeFiles(cdn);
    server.SetResourceAddresses(
        {.resourceServers = server.ResourceServerUrl(), .cdns = server.CdnUrl() + ";" + mirror.CdnUrl()});
    Publish(NoiseRelease({200'000, 200'000}), 2);
    server.FailFiles(100, 503);
    Launch([&] {
        AppInfo::SaveAll(AppInfo::game_version, 1);
        ASSERT_EQ(ZipUtil::UnZipFile(AssetPathDefine::cuPackedDataPath(), Root()), "");
        RPK::RPKHeader header = ReadHeader(pack);
        Engine::FileStream file(Root() / "newHeadFile2.dat", Engine::FileStream::Mode::Create);
        header.Write(file);
    });
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(dialogs.empty());
    ExpectReleaseInstalled();
    EXPECT_EQ(server.FileRanges().size(), 1u);
    EXPECT_EQ(mirror.FileRanges().size(), 1u);
    EXPECT_EQ(Manager().cdn_url, mirror.CdnUrl());
    EXPECT_FALSE(std::filesystem::exists(Root() / "newHeadFile2.dat"));
}

TEST_F(UpdateRun, WithEveryCdnDeadTheUpdateOffersOneRetry) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败", "下载头文件失败"});
    server.SetResourceAddresses(
        {.resourceServers = server.ResourceServerUrl(), .cdns = "http://127.0.0.1:1/cdn;http://127.0.0.1:2/cdn"});
    Publish(NoiseRelease({200'000}), 2);
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源下载失败!");
    ExpectSingleDialog();
    ExpectNothingDamaged();
}

TEST_F(UpdateRun, AStalledDownloadEndsInOneRetryDialog) {
    Testing::ExpectErrors({"下载失败：没有进度"});
    Publish(NoiseRelease({200'000}), 2);
    server.StallFiles(ReadHeader(pack).headerLength);  // The header still comes.
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源下载失败!");
    ExpectSingleDialog();
    server.Heal();
    ExpectNothingDamaged();
}

TEST_F(UpdateRun, ALostNetworkPausesTheDownloadUntilItIsBack) {
    Publish(NoiseRelease({1'500'000, 1'500'000}), 2);
    server.ThrottleFiles(2'000'000);
    Launch();
    const auto headerLength = ReadHeader(pack).headerLength;
    ASSERT_TRUE(RunLive([&] {
        const auto ranges = server.FileRanges();
        return std::ranges::any_of(ranges, [&](const std::string& range) {
            return Engine::Parse<std::int64_t>(range.substr(6, range.find('-') - 6)) >= headerLength;
        });
    }));
    Platform::Device::SetReachability(Platform::NetworkReachability::NotReachable);
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "网络不可用!");
    EXPECT_FALSE(RunLive(UpdateDone, 2));
    server.ThrottleFiles(0);
    Platform::Device::SetReachability(Platform::NetworkReachability::LocalAreaNetwork);
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_EQ(dialogs.size(), 1u);
    ExpectReleaseInstalled();
}

TEST_F(UpdateRun, OverCarrierDataALargeDownloadAsksOnce) {
    // Four entries of 1,835,008 bytes with their type bytes: 7,340,032 bytes, 7M.
    Publish(NoiseRelease({1'835'007, 1'835'007, 1'835'007, 1'835'007}), 2);
    Platform::Device::SetReachability(Platform::NetworkReachability::CarrierData);
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "发现游戏更新(7M) 使用非wifi网络可能会消耗较大的流量，是否继续？");
    EXPECT_EQ(dialogs[0].leftText, "下载");
    EXPECT_FALSE(RunLive(UpdateDone, 2));
    dialogs[0].left();
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_EQ(dialogs.size(), 1u);
    ExpectReleaseInstalled();
}

// Only the player's answer agrees to carrier data: the rest of this download and later ones ask again.
TEST_F(UpdateRun, ALocalNetworkGoesOnWithTheCarrierQuestionOpenAndAgreesToNothing) {
    GameSetting::downloadNoticeSize = 0;  // So that any whole megabyte left is a large rest.
    Publish(NoiseRelease({1'835'007, 1'835'007, 1'835'007, 1'835'007}), 2);
    server.ThrottleFiles(2'000'000);
    Platform::Device::SetReachability(Platform::NetworkReachability::CarrierData);
    Launch();
    ASSERT_TRUE(AwaitDialog());
    const auto step = Manager().Step<CUResUpdateState>(CUManager::CUState::ResUpdate);
    ASSERT_TRUE(step);

    Platform::Device::SetReachability(Platform::NetworkReachability::LocalAreaNetwork);
    ASSERT_TRUE(RunLive([&] { return step->downList && step->downList->info.haveDownSize > 0; }));
    EXPECT_FALSE(Manager().is4GDown);

    // Back on carrier data with more than the notice size left: the download waits for the answer.
    Platform::Device::SetReachability(Platform::NetworkReachability::CarrierData);
    Testing::RunFrames();
    const auto downloaded = step->downList->info.haveDownSize;
    EXPECT_FALSE(RunLive(UpdateDone, 10));
    EXPECT_EQ(step->downList->info.haveDownSize, downloaded);
    EXPECT_FALSE(Manager().is4GDown);
    EXPECT_EQ(dialogs.size(), 1u);

    server.ThrottleFiles(0);
    dialogs[0].left();
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(Manager().is4GDown);
    ExpectReleaseInstalled();
}

TEST_F(UpdateRun, AFullDiskOffersARetryAndDamagesNothing) {
    Testing::ExpectErrors({"IO写入失败"});
    Publish(NoiseRelease({1'500'000}), 2);
    Launch();
    ASSERT_TRUE(RunLive([] {
        return Manager().Step<CUBaseState>(CUManager::CUState::ResUpdate) &&
               Manager().m_curStatus == CUManager::CUState::ResUpdate;
    }));
    Platform::Device::SetFreeBytes(1 << 20);
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源写入失败!");
    ExpectSingleDialog();
    ExpectNothingDamaged();
    EXPECT_FALSE(std::filesystem::exists(Root() / NoisePath(0)));
}

TEST_F(UpdateRun, AnEntryThatFillsTheDiskAsItUnpacksOffersARetryAndLeavesNoTemporaryFile) {
    // A quarter of a megabyte stored in the pack, and 256 MiB once unpacked, with its right hash. The disk fills at
    // 4 MiB.
    PublishZeros(256);
    const std::string refusedWrite =
        "cannot write " + Engine::EscapeControls(Engine::EntryTemporary(Root() / "data/extra/zeros.txt").string());
    Testing::ExpectErrors(
        {refusedWrite, "failed with error 'IOError', retrying", "下载失败：没有进度", "IO写入失败 重试"});
    Testing::Process child(updateOnAFillingDisk.Command({server.Url(), std::to_string(4 << 20)}));
    EXPECT_EQ(child.Finish(), 0) << child.Output();
    // The disk, and not the bound of the entry, stopped each of the four tries.
    const std::string output = child.Output();
    const std::string full = "cannot write " +
                             Engine::EscapeControls(Engine::EntryTemporary(Root() / "data/extra/zeros.txt").string()) +
                             ": File too large";
    std::size_t times = 0;
    for (auto at = output.find(full); at != std::string::npos; at = output.find(full, at + 1)) ++times;
    EXPECT_EQ(times, 4u);
    EXPECT_THAT(output, testing::Not(HasSubstr("unpacks to more than")));
    EXPECT_EQ(FilesEndingIn(".temp"), std::vector<std::string>());
    EXPECT_FALSE(std::filesystem::exists(Root() / "data/extra/zeros.txt"));
}

// Sparse data shrinks a thousandfold in the pack, and installs all the same.
TEST_F(UpdateRun, AnEntryThatUnpacksAThousandfoldInstalls) {
    PublishZeros(64);
    Launch();
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(std::filesystem::file_size(Root() / "data/extra/zeros.txt"), 64u << 20);
    EXPECT_EQ(FilesEndingIn(".temp"), std::vector<std::string>());
    EXPECT_EQ(AppInfo::resVersion, 2);
}

// A header that announces `count` entries of empty paths, zero hashes and zero ranges, and holds them all: 36 bytes of
// zeros an entry, packed a thousandfold.
Bytes ForgedHeader(int count) {
    Engine::MemoryStream body;
    {
        Engine::GzipWriter writer(body);
        const Bytes zeros(static_cast<std::size_t>(count / 100) * (4 + 16 + 16), 0);
        for (int i = 0; i < 100; ++i) writer.Write(zeros);
        writer.Finish();
    }
    Engine::MemoryStream forged;
    RPK::BEBinaryWriter writer(forged);
    writer.Write(Engine::AsBytes("CRPK"));
    writer.Write<std::int32_t>(2);
    writer.Write<std::uint8_t>(0);
    writer.Write<std::int32_t>(static_cast<std::int32_t>(17 + body.bytes.size()));
    writer.Write<std::int32_t>(count);
    writer.Write(body.bytes);
    return forged.bytes;
}

TEST_F(UpdateRun, AHeaderAnnouncingMillionsOfEntriesIsRefusedBeforeItIsRead) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败", "下载头文件失败"});
    Publish(NoiseRelease({100'000}), 2);
    // First a hundred entries more than a pack may hold, 3.6 MB unpacked: this start pays what starting the game takes.
    Engine::WriteFileAtomically(pack, ForgedHeader(RPK::RPKHeader::MaxFileCount + 100));
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源下载失败!");
    const std::int64_t peakBefore = PeakMemory();

    // Then ten million entries, 360 MB unpacked from 350 KB, for the retry.
    Engine::WriteFileAtomically(pack, ForgedHeader(10'000'000));
    dialogs[0].left();
    ASSERT_TRUE(AwaitDialog(2));
    EXPECT_EQ(dialogs[1].content, "资源下载失败!");
    // Beyond the first start the retry holds next to nothing, some 32 MiB under the address checker; reading the
    // entries would take 360 MB and more.
    EXPECT_LT(PeakMemory() - peakBefore, std::int64_t{128} << 20);
    EXPECT_EQ(Testing::CountLogged("error=Damaged pack header: 100100 entries"), 4);  // Each attempt, none read on.
    EXPECT_EQ(Testing::CountLogged("error=Damaged pack header: 10000000 entries"), 4);
    EXPECT_FALSE(std::filesystem::exists(Root() / "newHeadFile2.dat"));
    EXPECT_FALSE(RunLive([&] { return dialogs.size() > 2; }, 3));
}

// The installed header is the union of every release, and the next start writes it: a pack that would make it
// larger than a header may be must not install, or every later start would fail.
TEST_F(UpdateRun, APackThatWouldGrowTheInstalledHeaderBeyondAnyHeaderIsRefusedBeforeItsEntriesAreFetched) {
    Testing::ExpectErrors({"资源更新出错 The installed resources cannot take this pack in"});
    PublishEmptyEntries(RPK::RPKHeader::MaxFileCount);  // A pack may hold as many; the package installs more.
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源下载失败!");
    EXPECT_TRUE(RunLive([] { return Testing::ShowsText("资源下载失败!"); }, 2));
    ExpectSingleDialog();
    EXPECT_THAT(Testing::Errors(),
                ElementsAre(HasSubstr("资源更新出错 The installed resources cannot take this pack in: Too many "
                                      "entries for a pack")));
    EXPECT_EQ(Testing::BytesFetchedPastHeader(server.FileRanges(), pack), 0);
    EXPECT_FALSE(std::filesystem::exists(Root() / "data/many"));
    EXPECT_FALSE(std::filesystem::exists(Manager().ExtractRecord()));
    EXPECT_FALSE(std::filesystem::exists(Root() / "newHeadFile2.dat"));
    EXPECT_EQ(AppInfo::resVersion, 0);
    EXPECT_FALSE(UpdateDone());
}

TEST_F(UpdateRun, ARequiredPackageLeavesOnlyTheDownloadOrQuitting) {
    std::string opened;
    Platform::Device::browser = [&](const std::string& url) {
        opened = url;
        return true;
    };
    Publish(NoiseRelease({}), 2, 1);
    server.Release({.version = 2, .relativePath = "res_2.rpk", .updateType = 1, .packageUrl = server.Url("/farm.apk")});
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "发现新版本，请前往下载更新客户端。");
    EXPECT_EQ(dialogs[0].leftText, "下载");
    EXPECT_EQ(dialogs[0].rightText, "退出游戏");
    dialogs[0].left();
    EXPECT_EQ(opened, server.Url("/farm.apk"));
    EXPECT_FALSE(RunLive(UpdateDone, 3));
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(UpdateRun, AnOfferedPackageMayWait) {
    Publish(NoiseRelease({100'000}), 2, 2);
    Launch();
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].rightText, "暂不更新");
    dialogs[0].right();
    ASSERT_TRUE(AwaitUpdate());
    ExpectReleaseInstalled();
}

TEST_F(UpdateRun, KilledAtAnyMomentAndStartedAgainItEndsWithEveryFileRight) {
    Publish(NoiseRelease(std::vector<std::size_t>(8, 500'000)), 2);  // Two blocks.
    server.ThrottleFiles(3'000'000);
    const Path cache = Manager().DownloadCache();
    const auto journaled = [&] {
        const auto text = Engine::ReadTextFile(Manager().ExtractRecord());
        return text ? std::ranges::count(*text, '\n') : 0;
    };
    const auto partialBlock = [&] {
        std::error_code missing;
        for (const auto& file : std::filesystem::directory_iterator(cache, missing)) {
            if (file.file_size() > 0) return true;
        }
        return false;
    };
    const std::vector<std::function<bool()>> killWhen = {
        [] { return std::filesystem::exists(Root() / "data"); },  // Extracting the packaged data.
        partialBlock,
        [&] { return journaled() >= 1; },
        partialBlock,
        [&] { return journaled() >= 5; },
    };
    for (const auto& killNow : killWhen) {
        Testing::Process child(updateToBeKilled.Command({server.Url()}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!killNow() && child.Running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        child.Finish(SIGKILL);
    }

    // The header of a release whose run was killed before the release moved on, the merge of an earlier version of
    // the game, and a file of another name.
    for (const char* name : {"newHeadFile1.dat", "mergeHeadFile1.dat", "newHeadFile1.dat.mine"}) {
        Engine::WriteFileAtomically(Root() / name, std::string_view("left"));
    }
    server.ThrottleFiles(0);
    Launch();
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(dialogs.empty());
    ExpectReleaseInstalled();
    EXPECT_EQ(AppInfo::resVersion, 2);
    for (const char* name : {"newHeadFile1.dat", "mergeHeadFile1.dat", "newHeadFile2.dat"}) {
        EXPECT_FALSE(std::filesystem::exists(Root() / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(Root() / "newHeadFile1.dat.mine"));
    // Some block was resumed where a killed run had left it, and what earlier runs had installed was not fetched
    // again by this one.
    const RPK::RPKHeader header = ReadHeader(pack);
    std::set<std::int64_t> entryStarts = {0};
    for (const auto& [path, entry] : RPK::RPKDict(header).Dict) entryStarts.insert(header.headerLength + entry.start);
    EXPECT_TRUE(std::ranges::any_of(server.FileRanges(), [&](const std::string& range) {
        return !entryStarts.contains(Engine::Parse<std::int64_t>(range.substr(6, range.find('-') - 6)));
    }));
    EXPECT_LE(Testing::CountLogged("解压文件成功:"), 4);
    // What the killed runs left is used or removed.
    EXPECT_FALSE(std::filesystem::exists(cache));
}

TEST_F(UpdateRun, InReviewOrWithoutANetworkTheGameStartsWithWhatIsInstalled) {
    Publish(NoiseRelease({100'000}), 2);
    server.SetResourceAddresses({.resourceServers = server.ResourceServerUrl(),
                                 .cdns = server.CdnUrl(),
                                 .reviewSwitch = fmt::format("{}_true", AppManager::clientVersion - 1)});
    Launch();
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(AppManager::IsVersionInPingShen());
    EXPECT_TRUE(server.ResListQueries().empty());
    EXPECT_TRUE(server.FileRanges().empty());
    EXPECT_EQ(AppInfo::resVersion, 0);

    Platform::Device::SetReachability(Platform::NetworkReachability::NotReachable);
    Manager().Init();
    ASSERT_TRUE(RunLive([] { return Manager().UpdateStateMachine(); }));
    EXPECT_EQ(server.Requests(eServerCmdId::requestResServerInfo).size(), 1u);
    EXPECT_TRUE(dialogs.empty());
}

// What an earlier run that installed resource version `version` leaves, but for the journal.
void LeaveInstalled(std::int64_t version) {
    AppInfo::SaveAll(AppInfo::game_version, version);
    ASSERT_EQ(ZipUtil::UnZipFile(AssetPathDefine::cuPackedDataPath(), AssetPathDefine::externalFilePath()), "");
}

void LeaveJournal(const std::vector<std::string>& lines) {
    Engine::FileStream journal(CUManager::Instance().ExtractRecord(), Engine::FileStream::Mode::Append);
    for (const std::string& line : lines) journal.Write(Engine::AsBytes(line + "\n"));
    journal.Close();
}

TEST_F(UpdateRun, TheJournalIsSplitAtItsLastColonAndMalformedLinesAreSkipped) {
    Testing::ExpectErrors({"日志行无效"});
    Publish(NoiseRelease({}), 2);
    const std::string hash(32, 'a');
    Launch([&] {
        LeaveInstalled(2);
        LeaveJournal({"data/odd:name.bnk:" + hash, "data/Table/general.bytes:abcd", "no colon at all",
                      "data/Table/item.bytes:" + std::string(32, 'z'), "data/Table/task.bytes:" + hash.substr(0, 7)});
        LeaveJournal(std::vector<std::string>(100'000, "x"));  // Each said once would flood the log.
    });
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(Manager().ExtractRecord()));
    const RPK::RPKDict merged(ReadHeader(Root() / "localHeadFile.dat"));
    EXPECT_EQ(RPK::HashUtils::BytesToHexString(merged.Dict.at("data/odd:name.bnk").hash), hash);
    const RPK::RPKDict published(ReadHeader(pack));
    for (const char* path : {"data/Table/general.bytes", "data/Table/item.bytes", "data/Table/task.bytes"}) {
        EXPECT_EQ(merged.Dict.at(path).hash, published.Dict.at(path).hash) << path;
    }
    EXPECT_EQ(Testing::CountLogged("日志行无效"), 11);
    EXPECT_EQ(Testing::CountLogged("日志行无效 and 99994 more"), 1);
    EXPECT_TRUE(server.FileRanges().empty());  // Resource version 2 is in place.
}

// A merge that no header can hold would fail at every start, so it gives way to the packaged data as a damaged header
// does.
TEST_F(UpdateRun, AJournalThatNoHeaderCanHoldGivesWayToThePackagedDataAgain) {
    Testing::ExpectErrors({"资源更新出错 Too many entries for a pack"});
    Publish(NoiseRelease({100'000}), 2);
    Launch([&] {
        LeaveInstalled(1);
        std::vector<std::string> lines;
        for (int i = 0; i < RPK::RPKHeader::MaxFileCount; ++i) {
            lines.push_back(fmt::format("data/many/{}.txt:{}", i, std::string(32, '0')));
        }
        LeaveJournal(lines);
    });
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源下载失败!");
    ExpectSingleDialog();
    EXPECT_FALSE(std::filesystem::exists(Root() / "localHeadFile.dat"));

    dialogs[0].left();
    ASSERT_TRUE(AwaitUpdate());
    ExpectReleaseInstalled();
    EXPECT_EQ(AppInfo::resVersion, 2);
    // The journal holds what this run installed, and nothing of the one that could not be merged.
    const auto journal = Engine::ReadTextFile(Manager().ExtractRecord());
    ASSERT_TRUE(journal);
    EXPECT_THAT(*journal, HasSubstr(NoisePath(0) + ":"));
    EXPECT_THAT(*journal, testing::Not(HasSubstr("data/many/")));
    EXPECT_EQ(Testing::Errors().size(), 1u);
}

// A write that fails in the merge, as on a full disk, would not fail again: the retry merges the same journal into the
// same header, and fetches and extracts nothing that they hold.
TEST_F(UpdateRun, AFailedWriteInTheMergeKeepsTheHeaderAndTheJournalForTheRetry) {
    Testing::ExpectErrors({"资源更新出错 cannot", "update_log.txt: File too large"});
    Publish(NoiseRelease({100'000}), 2);
    const RPK::RPKDict remote(ReadHeader(pack));
    const std::string line = NoisePath(0) + ":" + RPK::HashUtils::BytesToHexString(remote.Dict.at(NoisePath(0)).hash);
    std::optional<Testing::FullDisk> full;
    Launch([&] {
        LeaveInstalled(1);
        Engine::WriteFileAtomically(Root() / NoisePath(0), Engine::ReadFile(published / NoisePath(0)).value());
        LeaveJournal({line});
        full.emplace();
    });
    ASSERT_TRUE(AwaitDialog());
    full.reset();
    EXPECT_EQ(dialogs[0].content, "资源下载失败!");
    EXPECT_EQ(Testing::CountLogged("localHeadFile.dat: File too large"), 1);
    ASSERT_TRUE(std::filesystem::exists(Root() / "localHeadFile.dat"));
    EXPECT_FALSE(RPK::RPKDict(ReadHeader(Root() / "localHeadFile.dat")).Dict.contains(NoisePath(0)));
    EXPECT_EQ(Engine::ReadTextFile(Manager().ExtractRecord()), line + "\n");
    for (const auto& file : std::filesystem::directory_iterator(Root())) {
        EXPECT_NE(file.path().extension(), ".tmp") << file.path();
    }

    dialogs[0].left();
    ASSERT_TRUE(AwaitUpdate());
    ExpectReleaseInstalled();
    EXPECT_EQ(AppInfo::resVersion, 2);
    EXPECT_EQ(Testing::BytesFetchedPastHeader(server.FileRanges(), pack), 0);
    EXPECT_EQ(Testing::CountLogged("解压成功"), 0);
}

// A journal that a run before this one left, whose retried blocks journaled their entries again, holds more lines than
// a pack has entries, and is merged all the same.
TEST_F(UpdateRun, AJournalOfMoreLinesThanAPackHasEntriesIsMerged) {
    Publish(NoiseRelease({100'000}), 2);
    const RPK::RPKDict remote(ReadHeader(pack));
    const std::string line = NoisePath(0) + ":" + RPK::HashUtils::BytesToHexString(remote.Dict.at(NoisePath(0)).hash);
    Launch([&] {
        LeaveInstalled(1);
        Engine::WriteFileAtomically(Root() / NoisePath(0), Engine::ReadFile(published / NoisePath(0)).value());
        LeaveJournal(std::vector<std::string>(RPK::RPKHeader::MaxFileCount + 1, line));
    });
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(dialogs.empty());
    ExpectReleaseInstalled();
    EXPECT_EQ(Testing::BytesFetchedPastHeader(server.FileRanges(), pack), 0);
    EXPECT_FALSE(std::filesystem::exists(Manager().ExtractRecord()));
}

// No run journals more lines or bytes than two packs' entries make: a journal beyond is dropped, and the entries that
// it would name are only compared again.
class OversizedJournal : public UpdateRun, public testing::WithParamInterface<bool> {};

TEST_P(OversizedJournal, IsDroppedAndTheUpdateGoesOn) {
    Testing::ExpectErrors({"解压记录无效"});
    Publish(NoiseRelease({}), 2);
    Launch([&] {
        LeaveInstalled(2);
        if (GetParam()) {
            LeaveJournal(std::vector<std::string>(CUResUpdateState::MaxJournalLines + 1, "x"));
        } else {
            LeaveJournal({"data/Table/general.bytes:" + std::string(32, '0')});
            std::filesystem::resize_file(Manager().ExtractRecord(), CUResUpdateState::MaxJournalBytes + 1);
        }
    });
    ASSERT_TRUE(AwaitUpdate());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(Manager().ExtractRecord()));
    EXPECT_EQ(Testing::CountLogged("日志行无效"), 0);
    EXPECT_EQ(Testing::CountLogged("解压记录无效"), 1);
    const RPK::RPKDict installed(ReadHeader(Root() / "localHeadFile.dat"));
    const RPK::RPKDict published(ReadHeader(pack));
    EXPECT_EQ(installed.Dict.at("data/Table/general.bytes").hash, published.Dict.at("data/Table/general.bytes").hash);
    EXPECT_TRUE(server.FileRanges().empty());
}

INSTANTIATE_TEST_SUITE_P(Journal, OversizedJournal, testing::Bool());

// A damaged header must not stop the start-up: the merge (with a journal) and the comparison (without) both fail
// into the retry, which extracts the packaged header again.
class DamagedHeader : public UpdateRun, public testing::WithParamInterface<bool> {};

TEST_P(DamagedHeader, OffersARetryThatExtractsThePackagedOneAgain) {
    Testing::ExpectErrors({"资源更新出错 hash method"});
    Publish(NoiseRelease({100'000}), 2);
    Launch([&] {
        LeaveInstalled(1);
        Engine::WriteFileAtomically(Root() / "localHeadFile.dat", "CRPK and then nothing that parses");
        if (GetParam()) LeaveJournal({"data/Table/general.bytes:" + std::string(32, '0')});
    });
    ASSERT_TRUE(AwaitDialog());
    EXPECT_EQ(dialogs[0].content, "资源下载失败!");
    ExpectSingleDialog();
    EXPECT_FALSE(std::filesystem::exists(Root() / "localHeadFile.dat"));
    dialogs[0].left();
    ASSERT_TRUE(AwaitUpdate());
    ExpectReleaseInstalled();
    EXPECT_EQ(AppInfo::resVersion, 2);
}

INSTANTIATE_TEST_SUITE_P(Journal, DamagedHeader, testing::Bool());

}  // namespace
