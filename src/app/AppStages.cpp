// The two stage counters of AppManager.
#include "app/AppManager.h"
#include "app/GameUpdateHandler.h"
#include "app/GlobalGameData.h"
#include "audio/VibrateManager.h"
#include "audio/WAudioManager.h"
#include "config/language/LanguageManager.h"
#include "config/tables/EIDCSVWwise.h"
#include "config/tables/Tables.h"
#include "engine/base/Random.h"
#include "framework/quality/QualitySettingsManager.h"
#include "framework/states/StateTransform.h"
#include "framework/time/DateTime.h"
#include "hotupdate/subpackage/CUAllSubPackageManager.h"
#include "hotupdate/update/CUManager.h"
#include "platform/Deployment.h"
#include "save/http/HttpService.h"
#include "save/record/PlayeData.h"
#include "save/record/SaveGameController.h"
#include "save/server/ServerManager.h"
#include "save/sync/ServerCtrl.h"
#include "sdk/SDKManager.h"
#include "sdk/antiaddiction/AntiAddiction.h"
#include "sdk/notification/LocalNotification.h"
#include "ui/UIManager.h"
#include "ui/adaptation/UIScreenAdaptive.h"
#include "ui/messages/MessageManager.h"
#include "ui/screens/UIStartLoading.h"

// Start-up goes first, so the frame in which start-up stage 10 sets LoadCounter to 0 also runs
// game stage 0. A start-up stage that returns false leaves its counter unchanged and is called
// again in the next frame. Both counters then rest at their limits, 11 and 6, until ResetLoading
// sets the second one back.
void AppManager::DoUpdate() {
    if (loadOnceCounter < StartUpStageCount && RunStartUpStage(loadOnceCounter)) ++loadOnceCounter;
    if (LoadCounter >= 0 && !AreGameStagesDone()) {
        RunGameStage(LoadCounter);
        ++LoadCounter;
    }
}

bool AppManager::RunStartUpStage(int stage) {
    switch (stage) {
        case 0:
            OpenLoadingScreen(0, LanguageHelper::GetText("启动中"));
            startLoading->StartLogoAni();
            break;
        case 1: SDKManager::Instance().Init_Awake(); break;
        // Polled once per frame. The counter stays at 2 until the SDK reports success, so PostInit
        // and the server setup in stage 3 can't run before that.
        case 2: return SDKManager::IsSDKInitSuccess();
        case 3:
            SDKManager::Instance().PostInit("1.0.0");
            HttpService::Instance().Init();
            ServerManager::Instance().Setup();
            ShowProgress(0.05f);
            break;
        case 4: StartUpdate(); break;
        case 5:
            // Drives the update by one step per frame. The lines below run once, in the frame in
            // which the machine reports that it is done.
            if (!Corvane::HotUpdate::CUManager::Instance().UpdateStateMachine()) return false;
            ShowTip(LanguageHelper::GetText("加载中"));
            AntiAddiction::Instance().SetHolidaysHas();
            SDKManager::Instance().IOS_ATTRequestTracking();
            break;
        // The update has used the bar up to 1. From here it gets low targets again: 0.01 to 0.04
        // in these stages, then 0.05 to 0.1 in the game stages.
        case 6: ShowProgress(0.01f); break;
        case 7: ShowProgress(0.02f); break;
        case 8:
            CSVVibrateMode::GetAllDic(true);
            CSVVibrateConfig::GetAllDic(true);
            ShowProgress(0.03f);
            break;
        case 9:
            // The cast keeps the low 32 bits of the tick count, which change fastest, so runs
            // started at different times get different seeds.
            Engine::Random::Seed(static_cast<std::uint32_t>(Corvane::DateTime::Now().Ticks()));
            UIScreenAdaptive::Init();
            GlobalGameData::Instance().RegisterEvents();
            ShowProgress(0.04f);
            break;
        case 10: {
            LoadCounter = 0;
            std::string announcement;
            ServerCtrl::Instance().TryShowAnnounce(announcement);
            break;
        }
    }
    return true;
}

void AppManager::RunGameStage(int stage) {
    switch (stage) {
        case 0:
            UIManager::Instance().CloseAllUI(UIManager::UICloseType::Normal);
            OpenLoadingScreen(0.05f, LanguageHelper::GetText("加载中"));
            // The logo animation is started only in start-up stage 0. A reload opens the screen
            // without it, so the flag is set by hand.
            if (isResetLoading) startLoading->IsLogoFinish = true;
            break;
        case 1: ShowProgress(0.06f); break;
        case 2:
            // The save has to be loaded before the lines below: InitializeWwise takes its volumes
            // from the player's switches, and the vibration switch is copied from the same data.
            LoadLocalSave();
            QualitySettingsManager::Instance().Init();
            InitializeWwise();
            ShowProgress(0.07f);
            VibrateManager::Enable = PlayeData::Instance().VirusIsOn;
            break;
        // Stages 3 and 4 have no case and simply let a frame pass. After this stage LoadCounter
        // becomes 6 and AreGameStagesDone turns true.
        case 5: EnterMainState(); break;
    }
}

// Everything the update reports to or reads from is in place before Init: the listeners, the step
// handlers, the channel, the version and the sub-package hooks.
void AppManager::StartUpdate() {
    updateHandler = std::make_shared<GameUpdateHandler>();
    // The update's dialogs offer no way round them: no close button.
    updateHandler->onPopupDialog.Add([](const std::string& content, Engine::Action left, const std::string& leftText,
                                        Engine::Action right, const std::string& rightText, const std::string& title) {
        MessageManager::Instance().AddTwiceConfirmBox(content, left, leftText, right, rightText, title, false);
    });
    // Maps the update's 0 to 1 onto 0.05 to 1, going on from where stage 3 left the bar. A
    // progress of 0.5, for example, shows as 0.525.
    updateHandler->onProgressChanged.Add([this](float progress) { ShowProgress(0.05f + 0.95f * progress); });
    updateHandler->onStateInfoChanged.Add([this](const std::string& text) { ShowTip(text); });
    updateHandler->Setup();
    auto& manager = Corvane::HotUpdate::CUManager::Instance();
    manager.channelId = static_cast<int>(channelID);
    manager.clientVersion = clientVersion;
    // A function, not a stored result: the review setting arrives with the server's address reply,
    // long after this line has run.
    manager.isVersionInReview = [] { return IsVersionInPingShen(); };
    Corvane::HotUpdate::CUAllSubPackageManager::HookInto(manager);
    manager.Init();
}

void AppManager::LoadLocalSave() {
    // No screen offers these two switches, and the game should not be silent.
    PlayeData::Instance().MusicIsOn = true;
    PlayeData::Instance().SoundIsOn = true;

    SaveGameController& save = SaveGameController::Instance();
    save.LoadGame();
    if (save.IsInitThisTime()) save.SaveGame(false);
}

void AppManager::EnterMainState() {
    using Corvane::StateTransform;
    StateTransform::Instance().TransformState(Corvane::StateDefine::MAIN_STATE, StateTransform::TransformType::Nothing);
    // If the main state has already closed the loading screen, this does nothing, because
    // ShowProgress checks that it is open.
    ShowProgress(0.1f);
    LocalNotification::DoAwake();
    SDKManager::Instance().EnterGame();
    VXGetTextFromClipboard();
    if (Platform::Deployment::Flag("loginAtStart")) ServerCtrl::Instance().RunLogin();
}

void AppManager::InitializeWwise() {
    // Game stage 2 runs again after each reload, but the listener, the search path and the bank
    // are set up only once.
    if (isWwiseInit) return;
    WAudioManager& sound = WAudioManager::Instance();
    sound.SetListener(&Owner());
    // Downloaded banks come before the packaged ones.
    WAudioManager::AddBasePath();
    sound.LoadBank("Quend_Sound", false, false, false);
    const PlayeData& player = PlayeData::Instance();
    sound.SetGlobalRTPCValue(WAudioManager::SoundVolumeId, player.SoundIsOn ? 100 : 0);
    // Not 0: the music bus keeps running, only unheard.
    sound.SetGlobalRTPCValue(WAudioManager::MusicVolumeId, player.MusicIsOn ? 100 : 0.01f);
    // Set last, so that if a line above throws, the repeated stage goes through the whole setup
    // again.
    isWwiseInit = true;
}

// Only rewinds the game stages; the work itself follows in DoUpdate. loadOnceCounter stays as it
// is, so the SDK start and the update are not repeated.
void AppManager::ResetLoading() {
    const Engine::Ref<Engine::SceneObject> self = &Owner();
    const int music = static_cast<int>(EIDCSVWwise::Quend_Main_BGM);
    if (WAudioManager::Instance().IsPlaying(self, music, true)) {
        WAudioManager::Instance().Stop(self, music, false, 0, SoundTypes::FadeCurve::Linear);
    }
    isResetLoading = true;
    LoadCounter = 0;
}

void AppManager::OpenLoadingScreen(float progress, std::string tip) {
    // Assigned first, because the two calls below reach the screen through startLoading.
    startLoading = UIManager::Instance().OpenUI<UIStartLoading>();
    ShowProgress(progress);
    ShowTip(std::move(tip));
}

// Update listeners can report when no loading screen is open. Such values are dropped, not kept
// for the next screen.
void AppManager::ShowProgress(float progress) {
    if (IsOpen(startLoading)) startLoading->SetTargetProGress(progress);
}

void AppManager::ShowTip(std::string tip) {
    if (IsOpen(startLoading)) startLoading->SetTipsText(std::move(tip));
}
