// The local save as the rest of the game sees it: when the file is read and written, and the preferences that go with
// it. Before the first load there is nothing to save. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "save/record/PlayerPrefsData.h"
#include "save/record/SaveRepository.h"

class SaveGameController : public Corvane::Singleton<SaveGameController> {
public:
    static constexpr char RepSaveGame[] = "Qhf0e3O10m2Gvw26";
    static constexpr char versionPostfix[] = "02";

    std::optional<SaveRepository> GameRepository;

    // Reads the file, also when it has been read before.
    void LoadGame();
    bool IsInitThisTime() const { return GameRepository && GameRepository->isInitThisTime; }
    // Registers the systems and makes the repository. True the one time that it does.
    bool initWithoutLoad();
    void ServerInit() { initWithoutLoad(); }
    // Loads only when nothing was set up before.
    void init();
    // Loads through a new repository.
    void HotRead();

    // Unless forced, the file is written at most once in 5 s. The preferences are stamped either way.
    void SaveGame(bool force);
    // For pause, resume and focus loss: at most one call in 2 s counts, and only a pause saves.
    void SaveGameWithCD(bool isPause);
    void DoOnApplicationQuit();
    // Puts a record from the server in the file's place. False when it could not be written.
    bool SaveGameWithData(const std::string& json);

    void SaveLocalRecordUpdateTime();
    void SaveSimpleRecord();
    void SaveSimpleRecordAndUpdateTime();

    // Relative to the persistent data folder.
    std::string GetGameFilePath() { return Repository().GetFilePath(); }
    bool HaveGameRecord() { return Repository().HaveGameRecord(); }

    // Deletes the file.
    void ReSetGame() { Repository().ReSetFile(); }
    static void ClearPlayerPrefs();
    void ReSetAll();
    void ChangeOpenIdClearData() { ReSetAll(); }

    // The in-memory preferences.
    static void PrefsSetInt(const std::string& key, int value) { Prefs().SetprefsInt(key, value); }
    static int PrefsGetInt(const std::string& key) { return Prefs().GetprefsInt(key); }
    static int PrefsGetInt(const std::string& key, int defaultValue) { return Prefs().GetprefsInt(key, defaultValue); }
    static void PrefsSetFloat(const std::string& key, float value) { Prefs().SetprefsFloat(key, value); }
    static float PrefsGetFloat(const std::string& key) { return Prefs().GetprefsFloat(key); }
    static void PrefsSetString(const std::string& key, const std::string& value) { Prefs().SetprefsString(key, value); }
    static std::string PrefsGetString(const std::string& key) { return Prefs().GetprefsString(key); }

private:
    static PlayerPrefsData& Prefs() { return PlayerPrefsData::Instance(); }
    SaveRepository& Repository();
    bool HasEnteredGame() const { return GameRepository && GameRepository->isEnterGame; }

    bool isInit = false;
    std::optional<double> lastSaveTime;  // Real time of the last SaveGameWithCD that counted.
};
