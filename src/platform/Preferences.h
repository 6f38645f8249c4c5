// Small values that last between runs, in preferences.json of the data folder. Every change is on the disk when its
// call returns. A key holds one value of one type; reading it as another gives the fallback. Safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Preferences {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");

// A write that fails is logged. The value holds for this run all the same, and goes out with the next write.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

// Repeats a write that failed. True when the file holds every change.
bool Save();

}  // namespace Platform::Preferences
