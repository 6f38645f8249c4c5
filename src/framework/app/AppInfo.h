// The versions that the package came with, and those that hot updates have installed since (record.txt).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace Corvane::AppInfo {

// The members of the record.
inline constexpr const char* AppVersion = "app_version";
inline constexpr const char* ResVersion = "res_version";

// Installed; 0 without a record.
inline int appVersion = 0;
inline std::int64_t resVersion = 0;
// Packaged.
inline int game_version = 0;
inline std::int64_t res_version = 0;

Engine::Path filePath();

// Sets the packaged versions.
void Setup(int gameVersion, std::int64_t packagedResVersion);
// Reads the installed versions. A damaged record is logged and counts as none.
void Init();
// Sets the installed versions and writes the record.
void SaveAll(int gameVersion, std::int64_t installedResVersion);
bool IsRecord();
void DelRecord();

// A member that holds a whole number, as a number or as text; 0 for anything else.
int GetIntDataByJson(const std::string& property, const Engine::Json& jdata);
std::int64_t GetLongDataByJson(const std::string& property, const Engine::Json& jdata);

}  // namespace Corvane::AppInfo
