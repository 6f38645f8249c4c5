#include "hotupdate/update/CUTool.h"

#include <mutex>

#include "framework/logging/Logger.h"
#include "framework/util/FileUtil.h"
#include "hotupdate/update/CUManager.h"

namespace Corvane::HotUpdate {
namespace {

struct LogFile {
    std::mutex mutex;  // Guards both, and keeps lines whole in the file.
    Engine::Path savePath;
    std::string builder;
};

LogFile& File() {
    static LogFile file;
    return file;
}

}  // namespace

void CUTool::Init(Engine::Path path) {
    const std::scoped_lock lock(File().mutex);
    File().savePath = std::move(path);
}

bool CUTool::IsOn() { return CUManager::Instance().isLog; }

Engine::Path CUTool::SavePath() {
    const std::scoped_lock lock(File().mutex);
    return File().savePath;
}

void CUTool::WriteLine(const std::string& line) {
    {
        LogFile& file = File();
        const std::scoped_lock lock(file.mutex);
        if (!file.savePath.empty()) {
            try {
                FileUtil::WriteTxtLine(file.savePath, line);
            } catch (const std::exception& e) {
                Logger::LogException(e);  // A log that cannot be written must not stop the update.
            }
        }
        file.builder += line;
        file.builder += '\n';
    }
    Logger::Log(line);
}

void CUTool::WriteError(const std::string& line) { Logger::LogError(line); }

std::string CUTool::GetString() {
    const std::scoped_lock lock(File().mutex);
    return File().builder;
}

std::string Utils::GetUnitString(std::int64_t x) {
    std::int64_t v = x > 0 ? x : 0;
    int exp = 0;
    while (IsNext(static_cast<double>(v))) {
        v /= 1'024;
        ++exp;
    }
    return GetUnitString(v, exp);
}

std::string Utils::GetUnitString(std::int64_t x, int exp) {
    switch (exp) {
        case 1: return Engine::Format("{0}K", x);
        case 2: return Engine::Format("{0}M", x);
        case 3: return Engine::Format("{0}G", x);
        default: return Engine::Format("{0}B", x);
    }
}

}  // namespace Corvane::HotUpdate
