// The root record for battle progress, which itself lives in preferences. No repository uses it yet.
#pragma once

#include <algorithm>
#include <array>

#include "save/record/ISaveDataHelper.h"

class SaveDataBattle : public ISaveDataHelper {
public:
    static constexpr std::array PreferenceKeys = {"realtime_HP_key",      "last_battle_type",
                                                  "last_plotline_id",     "last_sublevel_count",
                                                  "total_sublevel_count", "player_resurrection_count"};

    int finalVersion = 0;
    int Version = 0;

    void InitData() override {}
    void LoadData() override {}
    std::string SaveData() override;
    std::unique_ptr<ISaveDataHelper> NewRecord(std::string_view json) const override;

    void LoadToJson(const SaveDataBattle& other) { Version = std::max(finalVersion, other.Version); }
};
