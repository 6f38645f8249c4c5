#include "save/record/SaveRepository.h"

#include "engine/Application.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "save/record/RecordDataTools.h"
#include "save/sync/LoginCtrl.h"
#include "save/sync/ServerCtrl.h"

namespace {

constexpr double SaveInterval = 5;

}  // namespace

SaveRepository::SaveRepository(std::string_view repName, std::unique_ptr<ISaveDataHelper> helper)
    : saveFileName(std::string(repName) + saveFileExtension),
      fileFolderPath(Engine::Application::persistentDataDir / saveFolder),
      filePath(fileFolderPath / saveFileName),
      saveDataHelper(std::move(helper)) {}

void SaveRepository::Load() {
    if (!HaveGameRecord() || !TryLoadFile()) {
        InitData();
        isInitThisTime = true;
    }
    FirstEnterGame();
}

bool SaveRepository::TryLoadFile() {
    // Taken before the read, so that a record written meanwhile by another program is not the one set aside.
    const Engine::HeldFile read(filePath);
    try {
        LoadData(filePath);
        return true;
    } catch (const std::exception& error) {
        const Engine::Path aside = filePath.string() + ".bad";
        std::error_code failure;
        if (read.SetAside(aside, failure)) {
            Logger::LogErrorFormat("存档无法读取，已改名为 {0}：{1}", Engine::EscapeControls(aside.string()),
                                   Engine::EscapeControls(error.what()));
        } else {
            Logger::LogErrorFormat("存档无法读取：{0}", Engine::EscapeControls(error.what()));
            if (failure) Logger::LogError("存档改名失败：" + failure.message());
        }
        return false;
    }
}

void SaveRepository::InitData() {
    saveDataHelper = saveDataHelper->NewRecord("{}");
    saveDataHelper->InitData();
    ServerCtrl::Instance().SetLocalRecordState(ERecordState::dirty);
    LoginCtrl::Instance().SaveOpenIdPrefs();
}

void SaveRepository::ReadingFile(const Engine::Path& path) {
    const std::string text = RecordDataTools::ReadSaveFile(path);
    saveDataHelper = saveDataHelper->NewRecord(RecordDataTools::DecompressData(text).value_or(""));
    saveDataHelper->LoadData();
}

bool SaveRepository::Save(const Engine::Path& path, bool force, std::string json) {
    const double now = Engine::Clock::RealTime();
    if (!force && lastSaveTime && now - *lastSaveTime < SaveInterval) return false;
    lastSaveTime = now;

    if (json.empty()) json = saveDataHelper->SaveData();
    // The next start would refuse it, so the file keeps the last record that it can load.
    if (json.size() > RecordDataTools::MaxRecordBytes) {
        Logger::LogErrorFormat("保存失败：the record has {0} bytes, more than a save may have", json.size());
        return false;
    }
    try {
        Engine::WriteFileAtomically(path, RecordDataTools::CompressData(json));
    } catch (const Engine::FileError& error) {
        Logger::LogErrorFormat("保存失败：{0}", Engine::EscapeControls(error.what()));
        return false;
    }
    Logger::Log("保存成功!!!");
    return true;
}

bool SaveRepository::HaveGameRecord() const {
    std::error_code ignored;
    return std::filesystem::exists(filePath, ignored);
}

void SaveRepository::ReSetFile() const { std::filesystem::remove(filePath); }
