/*
 * Tests the sample update screen in two ways: by raising the update states' outState hooks by
 * hand, and by running a whole update behind it. In the first, the open CUUI answers those hooks,
 * so a call with a made-up state shows up in the labels, dialogs and curProgress that the tests
 * read back. In the second, a scene with a CUExampleBehaviour starts CUManager, and the tests run
 * frames until m_curStatusMechine is empty, which marks the end of the update. The manager and the
 * hooks are shared by the whole process, so what one step leaves in them still holds at the next.
 */
#include <gmock/gmock.h>

#include <any>
#include <cmath>
#include <thread>

#include "assets/AssetManagerSetup.h"
#include "assets/AssetPathDefine.h"
#include "engine/assets/Resources.h"
#include "engine/host/HeadlessPlayer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "hotupdate/sample/CUExampleBehaviour.h"
#include "hotupdate/sample/CUUI.h"
#include "hotupdate/update/CUClientResState.h"
#include "hotupdate/update/CUGetUrlState.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUNewAppDownState.h"
#include "hotupdate/update/CUResUpdateState.h"
#include "platform/Device.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "ui/UIManager.h"

using namespace Corvane::HotUpdate;

namespace {

// The sample screen open on an empty scene.
class SampleScreen : public testing::Test {
protected:
    // The scene change gets its two frames before the screen opens, and the screen then gets a
    // frame of its own before a test touches its widgets.
    SampleScreen() {
        AssetManagerSetup::Setup();
        Engine::Scenes::Offer({{"Empty"}, [] { return Engine::World::Trees(); }});
        Engine::Scenes::Load("Empty");
        Testing::RunFrames(2);
        screen = UIManager::Instance().OpenUI<CUUI>();
        Testing::RunFrames();
    }

    CUUIBinds& Binds() { return *screen->mono(); }
    std::string Percent() { return Binds().ProgressText->GetText(); }
    // Raises the click event directly instead of acting out a pointer press, so a test can also
    // press a button whose dialog is hidden.
    static void Press(const Engine::Ref<Engine::Button>& button) { button->onClick.RaiseGuarded(); }

    static void Screenshot(const std::string& name) {
        Testing::RunFrames(30);  // Lets the dialogs pop in.
        Engine::HeadlessPlayer::SaveScreenshot(Testing::BuildDir() / "screenshots" / name);
    }

    Engine::Ref<CUUI> screen;
};

// The text is cut, not rounded: 0.999 gives "99%", so "100%" appears only when the step is really
// complete. A NaN progress, as 0 divided by 0 would give, has to read as "0%".
TEST_F(SampleScreen, ShowsProgressAsATruncatedPercentageAndNeverMoreThanTheWhole) {
    ASSERT_TRUE(screen);
    for (const auto& [progress, text] : {std::pair{0.999f, "99%"}, {1.0f, "100%"}, {0.0f, "0%"}, {NAN, "0%"}}) {
        screen->SetProgress(progress);
        EXPECT_EQ(Percent(), text) << progress;
    }

    // An extraction that reports a position beyond the archive's length, and one that knows no length yet.
    Corvane::ZipUtil::allSize = 1000;
    // 1500 of 1000 is a ratio of 1.5, which must be held at 1 both in the text and in curProgress.
    Corvane::ZipUtil::curSize = 1500;
    CUClientResState::outState(CUClientResState::OutState::UnZipDataIng);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(screen->curProgress, 1);
    // With both sizes at 0 the ratio has no value, and the screen must still show a plain "0%".
    Corvane::ZipUtil::allSize = Corvane::ZipUtil::curSize = 0;
    CUClientResState::outState(CUClientResState::OutState::UnZipDataIng);
    EXPECT_EQ(Percent(), "0%");

    // A download shows its own figures, and leaves the step's progress alone.
    screen->curProgress = 0.3f;
    const auto downloader = BlockRangeListDownloader::Create({}, "", "", "");
    CUResUpdateState::outState(CUResUpdateState::OutState::DownLoading, downloader, nullptr);
    EXPECT_EQ(Percent(), "0%");  // Nothing of nothing.
    // 1.7 of 4.0 million bytes is 42.5%, cut to "42%". The file counts give 1 of 3, or 33%, so the
    // expected text also proves that bytes are what is measured.
    downloader->info.size = 4'000'000;
    downloader->info.haveDownSize = 1'700'000;
    downloader->info.count = 3;
    downloader->info.haveDownCount = 1;
    // Reported without a downloader, as the hook must accept for reports that carry no figures.
    CUResUpdateState::outState(CUResUpdateState::OutState::BeginDown, nullptr, nullptr);
    CUResUpdateState::outState(CUResUpdateState::OutState::DownLoading, downloader, nullptr);
    EXPECT_EQ(Percent(), "42%");
    EXPECT_EQ(Binds().stateInfo->GetText(), downloader->GetDownInfo());
    EXPECT_EQ(Binds().state->GetText(), "下载中");
    EXPECT_EQ(screen->curProgress, 0.3f);
    Screenshot("sample_update_downloading.png");
}

// Two failures are reported in a row before the button is pressed. If each tip added its own click
// handler, a single press would restart the update twice and raise the generation by 2.
TEST_F(SampleScreen, ARetryTipRestartsTheUpdateOnceHoweverOftenItIsShown) {
    auto& manager = CUManager::Instance();
    manager.Init();
    // The generation counts starts of the update, so the difference from this value tells how many
    // restarts the presses caused.
    const int generation = manager.Generation();
    CUClientResState::outState(CUClientResState::OutState::UnZipDataFail);
    CUResUpdateState::outState(CUResUpdateState::OutState::DownMD5Error, nullptr, nullptr);
    EXPECT_TRUE(Binds().tip->IsActiveSelf());
    // The text belongs to the second report, so a later tip replaces the one before it.
    EXPECT_EQ(Binds().TipText->GetText(), "MD5校验失败");
    EXPECT_EQ(Binds().TipButtonText->GetText(), "重试");
    Screenshot("sample_update_retry.png");

    Press(Binds().tipButton);
    EXPECT_EQ(manager.Generation(), generation + 1);
    EXPECT_FALSE(Binds().tip->IsActiveSelf());
    // The dialog is already closed, but its click event can still be raised. The handler has to
    // notice that the generation has moved on and leave the new run alone.
    Press(Binds().tipButton);  // Stale: the update has started again since.
    EXPECT_EQ(manager.Generation(), generation + 1);
    manager.DoDestroy();
}

// An optional package can be declined and the update goes on; a forced one leaves the download as
// the sole choice. Counting calls of the continuation and recording opened addresses tells the two
// apart.
TEST_F(SampleScreen, OffersANewPackageAsTheUpdateTypeSays) {
    std::vector<std::string> opened;
    // Stands in for the system browser and records the address. It refers to a local vector, so it
    // has to be taken out again before the test returns.
    Platform::Device::browser = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    auto& manager = CUManager::Instance();
    manager.client_pakeage_url = "https://example.invalid/farm.apk";
    int continued = 0;

    manager.update_type = CUManager::eClientUpdateType::Option;
    CUNewAppDownState::outState(CUNewAppDownState::OutState::ShowVersion, [&] { ++continued; });
    EXPECT_EQ(screen->curProgress, 0.9f);
    EXPECT_EQ(Binds().AskText->GetText(), "发现新版本");
    EXPECT_EQ(Binds().OkText->GetText(), "下载");
    EXPECT_EQ(Binds().CancleText->GetText(), "取消");
    // Declining runs the continuation and closes the dialog without opening the browser.
    Press(Binds().cancle);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Binds().ask->IsActiveSelf());
    EXPECT_TRUE(opened.empty());

    manager.update_type = CUManager::eClientUpdateType::Force;
    CUNewAppDownState::outState(CUNewAppDownState::OutState::ShowVersion, [&] { ++continued; });
    // The forced offer uses the single-button tip, not the two-button question. Its button opens
    // the package address, and the continuation count stays at 1.
    Press(Binds().tipButton);
    EXPECT_EQ(opened, std::vector<std::string>{manager.client_pakeage_url});
    EXPECT_TRUE(Binds().tip->IsActiveSelf());  // No way on but the download.
    EXPECT_EQ(continued, 1);

    // The carrier-data question goes on with "下载".
    CUResUpdateState::outState(CUResUpdateState::OutState::AskForDown, nullptr, [&] { ++continued; });
    EXPECT_EQ(Binds().AskText->GetText(), "下载大于1M");
    Press(Binds().ok);
    EXPECT_EQ(continued, 2);

    // Once the update has ended, the buttons that stayed on screen do nothing.
    CUResUpdateState::outState(CUResUpdateState::OutState::AskForDown, nullptr, [&] { ++continued; });
    // Ends the update while both the forced tip and the new question are still waiting. The
    // presses that follow must neither open a second page nor raise the count to 3.
    manager.DoDestroy();
    Press(Binds().tipButton);
    Press(Binds().ok);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(continued, 2);
    Platform::Device::browser = nullptr;
}

// The sample has no address server to ask: the screen answers both requests from its own two
// fields, inside the outState call, so no frames need to run before the answers are checked.
TEST_F(SampleScreen, AnswersTheConnectionAndTheAddressRequestAtOnce) {
    screen->resServerUrl = "http://127.0.0.1:1/creatorres/";
    screen->cdnUrl = "http://127.0.0.1:1/cdn";
    std::vector<std::any> answers;
    // Each kind of request puts another type into the std::any: a bool for the connection and a
    // RequestBackInfo for the addresses. A cast to the wrong type would throw.
    const CUGetUrlState::Callback callback = [&](const std::any& answer) { answers.push_back(answer); };
    CUGetUrlState::outState(CUGetUrlState::OutState::Connet, callback);
    CUGetUrlState::outState(CUGetUrlState::OutState::Request, callback);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(answers[0]));
    const auto info = std::any_cast<CUGetUrlState::RequestBackInfo>(answers[1]);
    EXPECT_TRUE(info.isSucess);
    EXPECT_EQ(info.resUrl, std::vector<std::string>{"http://127.0.0.1:1/creatorres/"});
    EXPECT_EQ(info.cdnUrl, std::vector<std::string>{"http://127.0.0.1:1/cdn"});
    EXPECT_EQ(Binds().stateInfo->GetText(), "请求资源服地址和cdn地址");
    EXPECT_EQ(screen->curProgress, 0.3f);

    // Once the screen is gone, its handlers do nothing.
    screen->Close();
    // Gives the close time to take effect. The same report must then go unanswered, which leaves
    // the count at 2.
    Testing::RunFrames(2);
    CUGetUrlState::outState(CUGetUrlState::OutState::Connet, callback);
    EXPECT_EQ(answers.size(), 2u);
}

}  // namespace

namespace {

// Starts from the packaged scene with nothing set by hand, so it also checks the values that the
// scene stores in the component.
TEST(SampleUpdateHost, RunsTheUpdateOnItsOwnBehindTheScreen) {
    Engine::Resources::OfferScenes();
    Engine::Scenes::Load("UpdateSample");
    Testing::RunFrames();
    ASSERT_TRUE(CUExampleBehaviour::main);
    const auto screen = CUUI::Instance();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cdnUrl, "http://127.0.0.1:8080/cdn");  // As the scene sets it.

    // The packaged settings leave hot-update mode off: the data archive is extracted and every step is done.
    auto& manager = CUManager::Instance();
    // An empty state machine means that the last step is done, so the final texts can be read from
    // here on.
    ASSERT_TRUE(Testing::Await([&] { return !manager.m_curStatusMechine; }));
    EXPECT_EQ(screen->mono()->state->GetText(), "更新完成，进入登录界面");
    EXPECT_EQ(screen->mono()->ProgressText->GetText(), "100%");
    EXPECT_TRUE(std::filesystem::exists(Corvane::AppInfo::filePath()));

    // A routine on the host, and its callback once it has run to its end.
    int called = 0;
    // The counter is passed as a parameter because a coroutine keeps its parameters but not the
    // captures of a temporary lambda. The routine adds 1 and the callback 10, so 11 means that
    // both ran exactly once.
    CUExampleBehaviour::DoStartRoutineCallBack(
        [](int& steps) -> Engine::Routine {
            co_await Engine::NextFrame{};
            ++steps;
        }(called),
        [&] { called += 10; });
    Testing::RunFrames(3);
    EXPECT_EQ(called, 11);

    Engine::Scenes::Offer({{"Empty"}, [] { return Engine::World::Trees(); }});
    Engine::Scenes::Load("Empty");
    Testing::RunFrames(2);
    // Loading another scene removes the host, and the static reference to it must not outlive it.
    EXPECT_FALSE(CUExampleBehaviour::main);
}

}  // namespace

namespace {

// A release that adds one video, on a CDN that sends about a megabyte a second.
TEST(SampleUpdateHost, ShowsARealDownloadOnItsScreen) {
    // Runs the update from the version list to the installed file, slowly enough to catch the
    // screen in the middle of the download.
    Testing::GameServer server;
    const Engine::Path release = Testing::ScratchDir() / "release", cdn = Testing::ScratchDir() / "cdn";
    Engine::Bytes video(1'500'000);
    std::uint32_t seed = 5;
    // A generator with a fixed seed gives the same bytes in each run. The unsigned arithmetic
    // wraps, and the shift by 24 keeps the top eight bits.
    for (auto& byte : video) byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    Engine::WriteFileAtomically(release / "Video/sample.mp4", video);
    Corvane::RPK::ResourcesPacker::Default().Pack(release, cdn / "res_2.rpk", true, Corvane::RPK::HashMethod::MD5);
    server.ServeFiles(cdn);
    server.Release({.version = 2, .relativePath = "res_2.rpk"});
    // At this rate the 1.5 million bytes take about a second and a half, which leaves time to see
    // the progress above 0.3.
    server.ThrottleFiles(1'000'000);
    auto& manager = CUManager::Instance();
    // A ping here returns a poll that has no result to give, so the choice of CDN does not depend
    // on measured times.
    manager.CDNSwitcher->pinger = [](const std::string&) { return [] { return std::optional<int>(); }; };

    Engine::Scenes::Offer({{"Sample"}, [&] {
                               Engine::World::Trees trees;
                               auto host = std::make_unique<Engine::SceneObject>("Host", Engine::NodeKind::Plain);
                               const auto behaviour = host->AddComponent<CUExampleBehaviour>();
                               behaviour->resServerUrl = server.ResourceServerUrl();
                               behaviour->cdnUrl = server.CdnUrl();
                               trees.push_back(std::move(host));
                               return trees;
                           }});
    Engine::Scenes::Load("Sample");
    Testing::RunFrames();
    // The packaged settings have no hot update; this run has.
    Corvane::GameSetting::hotUpdateMode = true;
    // The scene has already started an update under the packaged settings. Restarting after the
    // flag is set makes the steps run again with hot update on.
    manager.TryAgain();

    const auto screen = CUUI::Instance();
    ASSERT_TRUE(screen);
    // The server sends in real time, so each frame is followed by a sleep of a millisecond. The
    // limit of 20,000 frames, at least 20 seconds, ends a download that hangs.
    const auto live = [](const std::function<bool()>& done) {
        for (int frame = 0; frame < 20'000; ++frame) {
            if (done()) return true;
            Testing::RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    ASSERT_TRUE(
        live([&] { return screen->mono()->state->GetText() == "下载中" && screen->mono()->slider->Value() > 0.3f; }));
    // 1,500,000 divided by 1,048,576 is 1.43, shown as "1.4M".
    EXPECT_THAT(screen->mono()->stateInfo->GetText(), testing::HasSubstr("/1.4M"));
    Engine::HeadlessPlayer::SaveScreenshot(Testing::BuildDir() / "screenshots" / "sample_update_live.png");

    ASSERT_TRUE(live([&] { return !manager.m_curStatusMechine; }));
    EXPECT_EQ(screen->mono()->state->GetText(), "更新完成，进入登录界面");
    EXPECT_EQ(Engine::ReadFile(Corvane::AssetPathDefine::externalFilePath() / "Video/sample.mp4"), video);
    // One query although the update was started twice: the first run, without hot update, did not
    // ask for the list.
    EXPECT_EQ(server.ResListQueries().size(), 1u);
    server.ThrottleFiles(0);
}

}  // namespace
