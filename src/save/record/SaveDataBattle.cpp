/*
 * Writes two version numbers as JSON and reads them back into a separate record, leaving the
 * current one untouched.
 */
#include "save/record/SaveDataBattle.h"

#include "engine/base/Json.h"
#include "platform/Preferences.h"

std::string SaveDataBattle::SaveData() {
    // The JSON carries no battle progress, so the preferences are saved along with it.
    Platform::Preferences::Save();
    return Engine::WriteJson({{"finalVersion", finalVersion}, {"Version", Version}});
}

std::unique_ptr<ISaveDataHelper> SaveDataBattle::NewRecord(std::string_view text) const {
    const Engine::Json json = Engine::ParseJson(text);
    const Engine::ReadMembers read{json};
    auto record = std::make_unique<SaveDataBattle>();
    read("finalVersion", record->finalVersion);
    read("Version", record->Version);
    return record;
}
