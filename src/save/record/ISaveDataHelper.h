// The root record of a save file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class ISaveDataHelper {
public:
    virtual ~ISaveDataHelper() = default;

    virtual void InitData() = 0;
    virtual void LoadData() = 0;
    // The record's JSON text.
    virtual std::string SaveData() = 0;

    // Another record of the same kind, with its defaults where the text has no member. Throws Engine::FormatError.
    virtual std::unique_ptr<ISaveDataHelper> NewRecord(std::string_view json) const = 0;
};
