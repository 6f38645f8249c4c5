/*
 * Carries progress between the JSON text and the registered systems. NewRecord parses text into a
 * separate record, LoadData hands that record's fields to the systems, and SaveData collects them
 * again before writing. RegisterSystems has to run before these, since an empty list of systems
 * means that nothing is exchanged.
 */
#include "save/record/SaveDataGame.h"

#include "engine/base/Json.h"
#include "engine/base/TypeName.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "save/record/PlayeData.h"
#include "save/record/SaveGameController.h"

namespace {

// Used for both directions, so a field missing here is neither saved nor loaded.
void VisitMembers(SaveDataGame& save, auto visit) {
    visit("prefsIntDataKey", save.prefsIntDataKey);
    visit("prefsIntDataValue", save.prefsIntDataValue);
    visit("prefsFloatDataKey", save.prefsFloatDataKey);
    visit("prefsFloatDataValue", save.prefsFloatDataValue);
    visit("prefsStringDataKey", save.prefsStringDataKey);
    visit("prefsStringDataValue", save.prefsStringDataValue);
    visit("SDKPaySaveData", save.SDKPaySaveData);
    visit("visitorCanPlayNextTime", save.visitorCanPlayNextTime);
    visit("playerLv", save.playerLv);
    visit("playerExp", save.playerExp);
    visit("pureIron", save.pureIron);
    visit("power", save.power);
    visit("maxPower", save.maxPower);
    visit("Version", save.Version);
}

void ForEachSystem(std::string_view failure, auto step) {
    for (ISaveDataSystem* system : SaveDataGame::SaveDataSystems) {
        // The try sits inside the loop, so one failure ends only that system's step. What the
        // system had changed by then stays changed.
        try {
            step(*system);
        } catch (const std::exception& error) {
            Logger::LogErrorFormat("{0}{1}！！！！！！！！！！！！！！！！！！", Engine::TypeName(typeid(*system)),
                                   failure);
            Logger::LogException(error);
        }
    }
}

}  // namespace

void SaveDataGame::RegisterSystems() {
    // A second call would list the player record twice and add the listener again;
    // SaveGameController::initWithoutLoad guards against that.
    SaveDataSystems.push_back(&PlayeData::Instance());
    Corvane::EventManager::Instance().AddEventListener(EventDefine::OnResetLoading, &ClearModelData);
}

void SaveDataGame::ClearModelData(const Corvane::Args&) {
    // Makes SaveGame leave the file alone. Otherwise the cleared values could overwrite the saved
    // progress.
    awaitsLoad = true;
    ForEachSystem("切换账号清理数据出错", [](ISaveDataSystem& system) { system.ClearData(); });
}

void SaveDataGame::InitData() {
    awaitsLoad = false;
    SaveGameController::ClearPlayerPrefs();
    ForEachSystem("初始化出错", [](ISaveDataSystem& system) { system.InitData(); });
}

void SaveDataGame::LoadData() {
    awaitsLoad = false;
    ForEachSystem("加载存档出错", [this](ISaveDataSystem& system) { system.LoadData(*this); });
    // Runs between the two passes, so AfterLoad finds every system's load attempted and the
    // version already raised.
    UpgradeVersion();
    ForEachSystem("加载后处理出错", [](ISaveDataSystem& system) { system.AfterLoad(); });
}

void SaveDataGame::UpgradeVersion() {
    // A record of version 999 gets the flag, one of 1000 does not. The new version number then
    // keeps the step from repeating on this record.
    if (Version < ver_modify_1000) SaveGameController::PrefsSetInt("First_Autoplay", 1);
    Version = finalVersion;
}

std::string SaveDataGame::SaveData() {
    // The systems fill the fields before these become JSON. A system that throws leaves the
    // earlier values in the fields it did not reach.
    ForEachSystem("保存存档出错", [this](ISaveDataSystem& system) { system.SaveData(*this); });
    Engine::Json json;
    VisitMembers(*this, Engine::WriteMembers{json});
    return Engine::WriteJson(json);
}

std::unique_ptr<ISaveDataHelper> SaveDataGame::NewRecord(std::string_view text) const {
    return Read(Engine::ParseJson(text));
}

std::unique_ptr<SaveDataGame> SaveDataGame::Read(const Engine::Json& json) {
    // Valid JSON such as a list or a number has no members to read, so it is refused before a
    // record is made.
    if (!json.is_object()) throw Engine::FormatError("the record is no JSON object");
    auto record = std::make_unique<SaveDataGame>();
    VisitMembers(*record, Engine::ReadMembers{json});
    return record;
}
