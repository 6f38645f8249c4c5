/*
 * Tests the download of a whole sub-package while the game runs, both as a forced check and
 * silently in the background. CUAllSubPackageManager owns the state machine, and its
 * resUpdateState step fetches the header, compares it with what is present and downloads the rest.
 * The fixture feeds the step a made-up network state and records what it reports through outState.
 * A test calls Manager().Restart() after its flags and packs are set, then either ticks the
 * machine itself or lets the silent check run with the frames.
 */
#include <gmock/gmock.h>

#include "engine/base/Stream.h"
#include "engine/base/Strings.h"
#include "framework/util/FileUtil.h"
#include "hotupdate/SubPackageFixture.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/subpackage/CUCheckSubPackageState.h"
#include "hotupdate/subpackage/CUSPResUpdateState.h"

using namespace Corvane::HotUpdate;
using Corvane::GameSetting::dwpBuildPackage;
using Out = CUSPResUpdateState::OutState;
using Step = CUSPResUpdateState::State;
using testing::Contains;

namespace {

// The network value 0 stands for no connection, 1 for carrier data and 2 for a local network. A
// test changes the field and the step sees it at its next query.
class SubPackageDownload : public Testing::SubPackage {
protected:
    SubPackageDownload() {
        CUManager::SetNetWorkStateFunc([this] { return network; });
        TheStep()->outState = [this](Out report, std::shared_ptr<BlockRangeListDownloader>,
                                     std::function<void()> then) {
            // The step may report the same state at every tick, so repeats in a row are dropped
            // and the list shows the changes.
            if (reports.empty() || reports.back() != report) reports.push_back(report);
            // Keeps the latest continuation, so that a test can answer the question when it likes.
            // A report without one leaves the earlier one in place.
            if (then) proceed = std::move(then);
        };
    }
    // The function set in the constructor refers to this fixture, so the manager must not keep it.
    ~SubPackageDownload() override { CUManager::SetNetWorkStateFunc(nullptr); }

    static std::shared_ptr<CUSPResUpdateState> TheStep() { return Manager().resUpdateState; }

    // Ticks the machine once a frame, as the forced check does, until it is done.
    [[nodiscard]] static bool TickToEnd() {
        return Testing::Await([] { return Manager().UpdateStateMachine(); });
    }
    [[nodiscard]] static bool TickUntil(Step state) {
        // The wait also ends when the machine finishes, so the state is checked once more to tell
        // an arrival from a finish that passed it by.
        return Testing::Await([state] { return Manager().UpdateStateMachine() || TheStep()->state == state; }) &&
               TheStep()->state == state;
    }

    // A sub-package of more than a megabyte over carrier data, with a notice size of 0, up to the open question.
    void AskOverCarrierData() {
        Corvane::GameSetting::downloadNoticeSize = 0;  // So that a rest of one whole megabyte is large.
        Engine::WriteFileAtomically(source / "Video/sub_long.mp4", Engine::Bytes(1'200'000, 7));
        // Packed again before the restart, so that the header the step reads already lists the
        // long file. Only "a" is renewed, the CDN in use here.
        Corvane::RPK::ResourcesPacker::Default().Pack(source, PackPath("a"), true, Corvane::RPK::HashMethod::MD5);
        network = 1;
        Manager().Restart();
        ASSERT_TRUE(TickUntil(Step::DownLoading));
        // The first tick finds the large rest and changes the state; the next one, in the new
        // state, raises the question.
        Manager().UpdateStateMachine();  // Before the first reply.
        EXPECT_EQ(TheStep()->state, Step::AskForDown);
        Manager().UpdateStateMachine();
        EXPECT_EQ(reports.back(), Out::AskForDown);
        EXPECT_TRUE(Update().isAsk);
    }

    std::vector<std::string> Journal() const {
        // A record that ends in a line break gives one empty piece after the last entry, which a
        // count of the lines has to include.
        return Engine::Split(Engine::ReadTextFile(Update().ExtractRecord()).value_or(""), '\n');
    }

    int network = 2;
    std::vector<Out> reports;  // Without repeats.
    std::function<void()> proceed;
};

// With no sub-package wanted, both checks must report done on their first call, without starting a
// download.
TEST_F(SubPackageDownload, WithTheDefaultFlagsBothChecksAreDoneAtOnce) {
    Corvane::GameSetting::dwpBuildPackage = Corvane::GameSetting::dwpSilentDown = false;
    Manager().Restart();
    CUCheckSubPackageState check(Manager());
    CUCheckSubPackageSilentState silent(Manager());
    check.Enter();
    EXPECT_TRUE(check.Execute());
    check.Exit();
    EXPECT_TRUE(silent.Execute());
    EXPECT_FALSE(Manager().m_SilentDownloading);
    // A few frames give a request started by mistake the chance to reach the server.
    Testing::RunFrames(3);
    EXPECT_TRUE(server.FileRanges().empty());
}

TEST_F(SubPackageDownload, AForcedDownloadFetchesWhatIsMissingReplacesNothingAndRecordsTheVersion) {
    // Differs from the published bytes on purpose. The download goes by presence, so this file
    // must stay as it is.
    Engine::WriteFileAtomically(Root() / "AssetBundles/sub_dep1.abundle", "older");
    Manager().SetForceDownSubPackage(true);
    Manager().Restart();
    CUCheckSubPackageState check(Manager());
    check.Enter();
    ASSERT_TRUE(Testing::Await([&] { return check.Execute(); }));
    check.Exit();

    for (const char* path : {"AssetBundles/sub_farm.abundle", "AssetBundles/sub_dep2.abundle", "SoundBanks/sub_bgm.bnk",
                             "Video/sub_intro.mp4", "Data/map/Map_1.lz4"}) {
        EXPECT_TRUE(IsInstalled(path)) << path;
    }
    EXPECT_EQ(Engine::ReadTextFile(Root() / "AssetBundles/sub_dep1.abundle"), "older");
    // Packaged in the packaged bank folder, so present.
    EXPECT_FALSE(std::filesystem::exists(Root() / "SoundBanks/Quend_Sound.bnk"));
    EXPECT_THAT(Journal(), Contains(testing::StartsWith("Video/sub_intro.mp4:")));
    // Seven files are in the pack. One was already in the download root and one is packaged, which
    // leaves five entries.
    EXPECT_EQ(Journal().size(), 5u + 1);  // And the last line break.

    EXPECT_TRUE(Manager().IsAllDownFinish());
    EXPECT_EQ(Engine::ParseJson(Corvane::FileUtil::ReadAllText(Manager().RecordFilePath()).value()),
              Engine::ParseJson(R"({"res_version": "3"})"));
    // The header and the download cache serve an unfinished download, so neither may remain after
    // a complete one.
    EXPECT_FALSE(std::filesystem::exists(Manager().HeadFilePath()));
    EXPECT_FALSE(std::filesystem::exists(Update().DownloadCache()));
    EXPECT_THAT(reports, Contains(Out::DownFinish));

    // The next start reads the record and fetches nothing.
    const auto requests = server.FileRanges().size();
    // The restart reads version 3 back from the record, equal to the wanted version, and so the
    // first tick is already the end.
    Manager().Restart();
    EXPECT_EQ(Manager().resVersion, Version);
    EXPECT_TRUE(Manager().UpdateStateMachine());
    EXPECT_EQ(server.FileRanges().size(), requests);
}

// The silent check is done at once as far as its caller is concerned, while the download goes on
// behind it. The test then takes it through a change of CDN and a lost network.
TEST_F(SubPackageDownload, ASilentDownloadWaitsForTheNetworkAndFollowsTheCdn) {
    Corvane::GameSetting::dwpSilentDown = true;
    Update().CDNSwitcher->SetupUrls({server.FileUrl("a"), server.FileUrl("b")});
    Update().cdn_url = Update().CDNSwitcher->CurCDN().url;
    Manager().Restart();
    // The header is requested before the files stall. The step can then get as far as its list of
    // blocks while their data stands still.
    Manager().LoadHeader(nullptr, true);
    server.StallFiles();
    CUCheckSubPackageSilentState silent(Manager());
    EXPECT_TRUE(silent.Execute());
    ASSERT_TRUE(Manager().m_SilentDownloading);
    ASSERT_TRUE(Testing::Await([] { return TheStep()->state == Step::DownLoading && TheStep()->downList; }));

    // A new CDN: every later request goes there.
    Update().CDNSwitcher->ForceSwitch();
    // The running downloader takes the new address during the switch itself, with no frame in
    // between.
    EXPECT_EQ(TheStep()->downList->m_Url, CUAllSubPackageManager::requestUrl(Update().CDNSwitcher->CurCDN().url));

    network = 0;
    ASSERT_TRUE(Testing::Await([] { return TheStep()->state == Step::NoReachable; }));
    EXPECT_THAT(reports, Contains(Out::NoReachable));
    // Without a network the step has to stay where it is, neither failing nor finishing.
    Testing::RunFrames(10);
    EXPECT_EQ(TheStep()->state, Step::NoReachable);

    // The server recovers before the network returns, so the resumed requests are not caught by
    // the stall.
    server.Heal();
    network = 2;
    ASSERT_TRUE(Testing::Await([] { return !Manager().m_SilentDownloading; }));
    EXPECT_TRUE(Manager().IsAllDownFinish());
    EXPECT_TRUE(IsInstalled("AssetBundles/sub_farm.abundle") && IsInstalled("Data/map/Map_1.lz4"));
}

TEST_F(SubPackageDownload, OverCarrierDataALargeRestWaitsForTheAnswer) {
    AskOverCarrierData();
    Testing::RunFrames(10);
    EXPECT_EQ(TheStep()->state, Step::AskForDown);  // Asked once; the question stands.

    // Answering yes is remembered in is4GDown, and the download goes on from the state that was
    // waiting.
    proceed();
    EXPECT_TRUE(Update().is4GDown);
    ASSERT_TRUE(TickToEnd());
    EXPECT_TRUE(Manager().IsAllDownFinish());
    EXPECT_EQ(Engine::ReadFile(Root() / "Video/sub_long.mp4"), Engine::Bytes(1'200'000, 7));
}

TEST_F(SubPackageDownload, ALocalNetworkGoesOnWithTheCarrierQuestionOpenAndAgreesToNothing) {
    AskOverCarrierData();
    // The question is still unanswered, yet a local network makes it pointless. The download must
    // finish without is4GDown being set, or later carrier data would be used without consent.
    network = 2;
    ASSERT_TRUE(TickToEnd());
    EXPECT_TRUE(Manager().IsAllDownFinish());
    EXPECT_FALSE(Update().is4GDown);
}

// A header that cannot be had, and one whose ranges cannot be fetched, which stops the comparison on its worker.
TEST_F(SubPackageDownload, AMissingOrDamagedHeaderEndsInAnErrorThatOffersAWayOn) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败", "下载头文件失败", "overlaps the entry before it"});
    // The first round fails at the request for the header; the second gets a header put in by hand
    // and fails when its ranges are compared.
    for (const bool damaged : {false, true}) {
        reports.clear();
        if (damaged) {
            server.Heal();
            auto header = std::make_shared<Corvane::RPK::RPKHeader>();
            header->fileCount = 2;
            header->files = {"Video/x.mp4", "Video/y.mp4"};
            // The hashes have the right length for two files and there are two offsets per file,
            // so the ranges are the one thing wrong.
            header->hashes.assign(2 * header->HashLength(), 0);
            header->offsets = {0, 99, 50, 150};  // They overlap.
            Manager().Header = header;
        } else {
            server.FailFiles(100);
        }
        Manager().Restart();
        ASSERT_TRUE(TickUntil(Step::DownError)) << damaged;
        Manager().UpdateStateMachine();
        EXPECT_EQ(reports.back(), Out::DownError);
        ASSERT_TRUE(proceed);
        // After either failure the retry must lead back to the first step, not resume in the error
        // state.
        Manager().TryAgain();  // The manager's retry starts over.
        EXPECT_EQ(TheStep()->state, Step::Check);
    }
    Testing::ClearLog();
}

// Counts the listeners on the CDN switch. One left behind would be called after its owner had let
// go of the download.
TEST_F(SubPackageDownload, LetsGoOfTheCdnWhenLeftAndWhenAHeaderHasCome) {
    const auto& changed = Update().CDNSwitcher->onChanged;
    const auto before = changed.Count();
    Manager().Restart();  // Entered, with no downloader.
    EXPECT_EQ(changed.Count(), before + 1);
    Manager().DoDestory();
    EXPECT_EQ(changed.Count(), before);

    bool loaded = false;
    // The header download listens for itself while it is under way, and must have stopped
    // listening once the header has arrived.
    Manager().LoadHeader([&](auto header) { loaded = header != nullptr; }, false);
    EXPECT_EQ(changed.Count(), before + 1);
    ASSERT_TRUE(Testing::Await([&] { return loaded; }));
    EXPECT_EQ(changed.Count(), before);
}

TEST_F(SubPackageDownload, AWipeOfTheDownloadRootForgetsTheSubPackage) {
    // Ties the sub-package to the manager's wipe. The record lives apart from the files, so
    // without this it would still claim version 3 after they were gone.
    CUAllSubPackageManager::HookInto(Update());
    // Pretends that the sub-package is installed by writing its record, which spares the test a
    // first download.
    Manager().resVersion = Version;
    Manager().SaveRecordText();
    Manager().Restart();
    ASSERT_TRUE(Manager().IsAllDownFinish());
    ASSERT_FALSE(Manager().m_curStatusMechine);

    Update().RemoveAllData();
    EXPECT_FALSE(std::filesystem::exists(Manager().RecordFilePath()));
    EXPECT_EQ(Manager().resVersion, 0);
    EXPECT_TRUE(Manager().m_curStatusMechine);  // Ready to fetch it all again.
    ASSERT_TRUE(TickToEnd());
    EXPECT_TRUE(IsInstalled("Video/sub_intro.mp4"));
}

}  // namespace
