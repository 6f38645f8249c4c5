/*
 * Starts the whole game in the test harness and checks its sound through both the audio manager's
 * records and what the sound engine reports as loaded or playing. The app's own scene object is
 * the listener and also the object on which dialogs and tips sound, so AppSounds filters the
 * engine's playings by that object's id. Sounds and banks live on between steps, so the tests run
 * the clock on where an earlier sound must have ended or an idle bank must have gone.
 */
#include <gmock/gmock.h>

#include "app/AppManager.h"
#include "assets/AssetPathDefine.h"
#include "audio/VibrateManager.h"
#include "audio/WAudioManager.h"
#include "config/tables/EIDCSVWwise.h"
#include "framework/app/AppInfo.h"
#include "save/record/PlayeData.h"
#include "support/Game.h"
#include "support/Harness.h"
#include "support/SoundBank.h"
#include "support/Taps.h"
#include "ui/messages/MessageManager.h"

namespace Sound = Platform::SoundEngine;

namespace {

WAudioManager& Manager() { return WAudioManager::Instance(); }
Engine::Ref<Engine::SceneObject> App() { return &AppManager::Instance->Owner(); }

// The events that play on the app's object, in the order they started.
std::vector<std::string> AppSounds() {
    std::vector<std::string> events;
    // A sound on another object is left out, and an event that plays twice is listed twice, so the
    // ElementsAre checks below also count playings.
    for (const auto& play : Sound::Playings()) {
        if (play.object == App()->Id()) events.push_back(play.eventName);
    }
    return events;
}

TEST(SoundStartUp, MakesTheAppTheListenerKeepsTheStartUpBankAndSetsTheVolumes) {
    // Set before the start, since the vibration switch is compared further down with the value the
    // record holds once the game runs.
    PlayeData::Instance().VirusIsOn = false;
    Testing::StartGame();
    EXPECT_TRUE(AppManager::Instance->isWwiseInit);
    EXPECT_EQ(Manager().listenerGO, App());
    EXPECT_EQ(Sound::DefaultListener(), App()->Id());
    const auto bank = Manager().bankDic.at("Quend_Sound");
    EXPECT_TRUE(bank->isLoad);
    EXPECT_FALSE(bank->isAutoUnLoad);
    EXPECT_EQ(Manager().GetGlobalRTPCValue("Device_SFX"), 100);
    EXPECT_EQ(Manager().GetGlobalRTPCValue("Device_Music"), 100);
    EXPECT_EQ(VibrateManager::Enable, PlayeData::Instance().VirusIsOn);

    // A dialog's click, on the app's own sound object.
    Manager().PostEventAuto(App(), static_cast<int>(EIDCSVWwise::Quend_UI_Common_Click));
    Testing::RunFrames();
    ASSERT_EQ(Sound::Playings().size(), 1u);
    EXPECT_EQ(Sound::Playings()[0].object, App()->Id());
    // Far longer than the idle time after which the Farm bank goes in a later test, at most 12 s,
    // so a start-up bank subject to the same unloading would be gone by now.
    Testing::RunFor(30);
    EXPECT_TRUE(Sound::IsBankLoaded("Quend_Sound"));
}

TEST(SoundStartUp, ADownloadedBankWinsOverThePackagedOne) {
    // The written bank has the music event only. If it were merged with the packaged bank, the
    // click would still be found.
    Testing::WriteSoundBank(Corvane::AssetPathDefine::externalFilePath() / WAudioManager::GetPersistBasePath(),
                            "Quend_Sound", R"({"Quend_Main_BGM": {"sound": "tune.wav", "loop": true}})");
    Testing::LaunchGame();
    // As the update that brought the bank left it; without it the first start wipes the download root.
    Corvane::AppInfo::SaveAll(Corvane::AppInfo::game_version, 0);
    Testing::FinishLoading();
    // An id other than 0 means that the event was found and started, and 0 that no loaded bank
    // knows it.
    EXPECT_NE(Sound::PostEvent("Quend_Main_BGM", App()->Id()), 0u);
    EXPECT_EQ(Sound::PostEvent("Quend_UI_Common_Click", App()->Id()), 0u);
}

TEST(SoundStartUp, IdleBanksUnloadInTheRunningGameAndAReloadStopsTheMusic) {
    Testing::StartGame();
    Testing::WriteSoundBank(Testing::ScratchDir(), "Farm");
    Sound::AddBasePath(Testing::ScratchDir());
    const auto hen = Engine::SceneObject::Create("Hen");
    Manager().PostEventAuto(hen, "Farm", "Beep", {}, {}, 0);
    Testing::RunFor(1);
    EXPECT_TRUE(Manager().bankDic.contains("Farm"));
    // Together with the second above this makes 12 s after the post: the bank is still held at 1 s
    // and must have been dropped by 12 s.
    Testing::RunFor(11);
    EXPECT_FALSE(Manager().bankDic.contains("Farm"));

    const int music = static_cast<int>(EIDCSVWwise::Quend_Main_BGM);
    Manager().PostEventAuto(App(), music);
    Testing::RunFrames();
    EXPECT_TRUE(Manager().IsPlaying(App(), music));
    AppManager::Instance->ResetLoading();
    // The event was playing just before the reload, so its absence afterwards is the reload's
    // doing.
    Testing::FinishLoading();
    EXPECT_FALSE(Manager().IsPlaying(App(), music));
    EXPECT_TRUE(Sound::Playings().empty());
}

TEST(SoundStartUp, NoticesSoundOnTheAppsObject) {
    Testing::StartGame();
    MessageManager::Instance().AddTwiceConfirmBox("再来一次？");
    Testing::RunFrames(2);
    EXPECT_THAT(AppSounds(), testing::ElementsAre("Quend_UI_Common_Back", "Quend_UI_Common_Back"));
    // Lets the two opening sounds end. Otherwise they would still be listed beside the click of
    // the button.
    Testing::RunFor(1);
    Testing::Tap("button_confirm");
    Testing::RunFrames();
    EXPECT_THAT(AppSounds(), testing::ElementsAre("Quend_UI_Common_Click"));
    // The tip plays the same event as the button did, so the earlier click must have ended for the
    // one found below to be the tip's.
    Testing::RunFor(1);
    MessageManager::Instance().AddTips("好");
    Testing::RunFrames(2);
    EXPECT_THAT(AppSounds(), testing::ElementsAre("Quend_UI_Common_Click"));
}

}  // namespace
