// One save file and the root record in it. Also names the preferences that the save and the cloud sync keep.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "save/record/ISaveDataHelper.h"

class SaveRepository {
public:
    static constexpr char saveFolder[] = "File";
    static constexpr char saveFileExtension[] = ".json";

    // Preference keys. The two times are seconds of the local clock since 1970. The upload time stays past every time
    // that the cloud's record has shown, which another device's clock may have set ahead of this one's.
    static constexpr char openId[] = "openId";
    static constexpr char localRecordUpdateTime[] = "recordUpdateTime";
    static constexpr char lastUploadRecordTime[] = "lastUploadRecordTime";
    static constexpr char uid[] = "uid";
    static constexpr char simpleRecord[] = "simpleRecord";
    static constexpr char dirtyRecord[] = "dirtyRecord";
    static constexpr char switchAccount[] = "switchOpenId";

    // Preference values.
    static constexpr char openIdDefaultValue[] = "-1";
    static constexpr char normalRecordValue[] = "1";
    static constexpr char dirtyRecordDefaultValue[] = "-1";
    static constexpr char unknowRecordValue[] = "-2";

    SaveRepository(std::string_view repName, std::unique_ptr<ISaveDataHelper> helper);

    const std::string saveFileName;
    const Engine::Path fileFolderPath;
    const Engine::Path filePath;
    std::unique_ptr<ISaveDataHelper> saveDataHelper;  // Replaced by every load.
    bool isEnterGame = false;                         // A load has run.
    bool isInitThisTime = false;                      // A load has started a fresh record.

    // Without a file the record starts fresh. So it does with an unreadable one, which is kept aside as ".bad".
    void Load();
    // Starts a fresh record, marked so that it cannot overwrite the cloud's.
    void InitData();
    // Both throw when the file is unreadable, and then change nothing.
    void LoadData(const Engine::Path& path) { ReadingFile(path); }
    void ReadingFile(const Engine::Path& path);

    // Writes `json`, or the current record when that is empty; unless forced, not within 5 s of the last write. True
    // when the file was written. A failure is logged and leaves the old file as it was.
    bool Save(const Engine::Path& path, bool force, std::string json);
    bool SaveCurrentFile(bool force) { return Save(filePath, force, {}); }
    bool SavaCurrentFile(std::string json) { return Save(filePath, true, std::move(json)); }

    // Relative to the persistent data folder.
    std::string GetFilePath() const { return std::string(saveFolder) + "/" + saveFileName; }
    bool HaveGameRecord() const;
    bool CheckHasFile() const { return HaveGameRecord(); }
    void ReSetFile() const;
    void FirstEnterGame() { isEnterGame = true; }

private:
    bool TryLoadFile();

    std::optional<double> lastSaveTime;  // Real time, which setting the wall clock does not move.
};
