// A key-value store for choices that last as long as the process. Nothing here reaches the disk.
#pragma once

#include <string>
#include <unordered_map>

#include "framework/core/Singleton.h"

class PlayerPrefsData : public Corvane::Singleton<PlayerPrefsData> {
public:
    void SetprefsInt(const std::string& key, int value) { prefsIntData[key] = value; }
    void SetprefsFloat(const std::string& key, float value) { prefsFloatData[key] = value; }
    void SetprefsString(const std::string& key, const std::string& value) { prefsStringData[key] = value; }

    // A missing key is added with the value 0, or "0".
    int GetprefsInt(const std::string& key) { return prefsIntData[key]; }
    float GetprefsFloat(const std::string& key) { return prefsFloatData[key]; }
    std::string GetprefsString(const std::string& key) { return prefsStringData.try_emplace(key, "0").first->second; }

    // Adds nothing.
    int GetprefsInt(const std::string& key, int defaultValue) const {
        const auto found = prefsIntData.find(key);
        return found == prefsIntData.end() ? defaultValue : found->second;
    }

    void ClearData() {
        prefsIntData.clear();
        prefsFloatData.clear();
        prefsStringData.clear();
    }

private:
    std::unordered_map<std::string, int> prefsIntData;
    std::unordered_map<std::string, float> prefsFloatData;
    std::unordered_map<std::string, std::string> prefsStringData;
};
