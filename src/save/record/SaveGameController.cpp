/*
 * Decides when the save file is loaded and written, and keeps the preferences that accompany it.
 * LoadGame, init and the file queries set up the repository through initWithoutLoad, which does
 * its work once. Pause and quit both lead to SaveGame, which has the repository collect and write
 * the current progress; SaveGameWithData writes a finished record instead.
 */
#include "save/record/SaveGameController.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "framework/quality/QualitySettingsManager.h"
#include "platform/Preferences.h"
#include "save/record/PlayeData.h"
#include "save/record/SaveDataBattle.h"
#include "save/record/SaveDataGame.h"

namespace {

constexpr double PauseCoolDown = 2;

}  // namespace

bool SaveGameController::initWithoutLoad() {
    // The exchange sets the flag and tests its old value in one step, so the systems are
    // registered a single time however many callers arrive.
    if (std::exchange(isInit, true)) return false;
    SaveDataGame::RegisterSystems();
    GameRepository.emplace(RepSaveGame, std::make_unique<SaveDataGame>());
    return true;
}

SaveRepository& SaveGameController::Repository() {
    // The result doesn't matter here: after the call the repository exists, whether just made or
    // older.
    initWithoutLoad();
    return *GameRepository;
}

void SaveGameController::LoadGame() { Repository().Load(); }

void SaveGameController::init() {
    // A repository that already exists is not loaded again, unlike in LoadGame.
    if (initWithoutLoad()) GameRepository->Load();
}

// emplace destroys the current repository, so references to it become invalid and its state starts
// afresh.
void SaveGameController::HotRead() { GameRepository.emplace(RepSaveGame, std::make_unique<SaveDataGame>()).Load(); }

void SaveGameController::SaveGame(bool force) {
    // Until a load has run, memory holds nothing that is worth more than the file.
    if (HasEnteredGame() && !SaveDataGame::AwaitsLoad()) GameRepository->SaveCurrentFile(force);
    SaveSimpleRecordAndUpdateTime();
}

void SaveGameController::SaveGameWithCD(bool isPause) {
    const double now = Engine::Clock::RealTime();
    // With no earlier time the first call counts. After a call at 10.0 s, one at 11.9 s is dropped
    // and one at 12.0 s counts.
    if (lastSaveTime && now - *lastSaveTime < PauseCoolDown) {
        Logger::Log("DoOnApplicationPause 2秒内重复调用了");
        return;
    }
    // Dropped calls don't reach this line, so a steady stream of them can't postpone the next save
    // forever.
    lastSaveTime = now;
    if (isPause && HasEnteredGame()) SaveGame(false);
}

void SaveGameController::DoOnApplicationQuit() {
    // Forced, because the limit on frequent writes could otherwise skip the last save of the
    // process.
    if (HasEnteredGame()) SaveGame(true);
}

bool SaveGameController::SaveGameWithData(const std::string& json) {
    // Without a repository the second operand is not evaluated, and the result is false.
    const bool written = GameRepository && GameRepository->SavaCurrentFile(json);
    SaveLocalRecordUpdateTime();
    return written;
}

void SaveGameController::SaveLocalRecordUpdateTime() {
    const std::string now = PlayeData::RecordTimeText();
    Platform::Preferences::SetString(SaveRepository::localRecordUpdateTime, now);
    // The id comes from stored preferences, so control characters in it are escaped before they
    // reach the log.
    Logger::LogFormat("playerData的openId={0}, 保存记录时间戳 {1}",
                      Engine::EscapeControls(PlayeData::Instance().OpenId()), now);
}

void SaveGameController::SaveSimpleRecord() { Platform::Preferences::SetString(SaveRepository::simpleRecord, "Value"); }

void SaveGameController::SaveSimpleRecordAndUpdateTime() {
    SaveSimpleRecord();
    SaveLocalRecordUpdateTime();
}

void SaveGameController::ReSetAll() {
    ReSetGame();
    ClearPlayerPrefs();
}

void SaveGameController::ClearPlayerPrefs() {
    using Keys = std::initializer_list<std::string_view>;
    using Quality = QualitySettingsManager;
    using Platform::Preferences::DeleteKey;

    Logger::Log("!!!ClearPlayerPrefs!!!");
    // Keys are deleted by name, so a preference outside these three lists survives a reset. The
    // in-memory preferences are not touched.
    for (const auto key :
         Keys{SaveRepository::openId, SaveRepository::uid, SaveRepository::localRecordUpdateTime,
              SaveRepository::lastUploadRecordTime, SaveRepository::simpleRecord, SaveRepository::dirtyRecord}) {
        DeleteKey(key);
    }
    for (const auto key : SaveDataBattle::PreferenceKeys) DeleteKey(key);
    for (const auto key : Keys{Quality::key_QualityLevel, Quality::key_DefaultQualityLevel, Quality::key_TextureQuality,
                               Quality::key_FrameRateQuality, Quality::key_ResolutionQuality}) {
        DeleteKey(key);
    }
}
