#include "framework/app/AppInfo.h"

#include "engine/base/Strings.h"
#include "framework/app/BaseConfig.h"
#include "framework/logging/Logger.h"
#include "framework/util/FileUtil.h"
#include "framework/util/JsonUtil.h"

namespace Corvane::AppInfo {
namespace {

template <class T>
T NumberIn(const Engine::Json& jdata, const std::string& property) {
    if (!jdata.contains(property)) return 0;
    return Engine::TryParse<T>(JsonUtil::TextForm(jdata[property])).value_or(0);
}

// The two versions take some sixty bytes; a file of kilobytes is no record of ours.
constexpr std::uintmax_t MaxRecordBytes = 4 << 10;

}  // namespace

Engine::Path filePath() { return BaseConfig::webBasePath() / "record.txt"; }

void Setup(int gameVersion, std::int64_t packagedResVersion) {
    game_version = gameVersion;
    res_version = packagedResVersion;
}

void Init() {
    const auto text = FileUtil::ReadAllText(filePath(), MaxRecordBytes);
    const auto record = Engine::TryParseJson(text.value_or("")).value_or(Engine::Json());
    if (IsRecord() && text != "" && !record.is_object()) {
        Logger::LogErrorFormat("{0} is damaged; the installed versions count as 0",
                               Engine::EscapeControls(filePath().string()));
    }
    appVersion = GetIntDataByJson(AppVersion, record);
    resVersion = GetLongDataByJson(ResVersion, record);
}

void SaveAll(int gameVersion, std::int64_t installedResVersion) {
    appVersion = gameVersion;
    resVersion = installedResVersion;
    const Engine::Json record{{AppVersion, std::to_string(appVersion)}, {ResVersion, std::to_string(resVersion)}};
    FileUtil::WriteAllText(filePath(), record.dump());
}

bool IsRecord() { return FileUtil::IsFile(filePath()); }

void DelRecord() {
    if (IsRecord()) std::filesystem::remove(filePath());
}

int GetIntDataByJson(const std::string& property, const Engine::Json& jdata) { return NumberIn<int>(jdata, property); }

std::int64_t GetLongDataByJson(const std::string& property, const Engine::Json& jdata) {
    return NumberIn<std::int64_t>(jdata, property);
}

}  // namespace Corvane::AppInfo
