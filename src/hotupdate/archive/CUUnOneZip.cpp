#include "hotupdate/archive/CUUnOneZip.h"

#include <chrono>

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "framework/time/DateTime.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {

CUUnOneZip::CUUnOneZip(Engine::Path zipPath, Engine::Path outPath, int size)
    : CUUnOneZip(zipPath, std::move(outPath), zipPath.filename().string(), size) {}

CUUnOneZip::CUUnOneZip(Engine::Path zipPath, Engine::Path outPath, std::string fileName, int size)
    : zipPath(std::move(zipPath)), outPath(std::move(outPath)), fileName(std::move(fileName)), size(size) {}

CUUnOneZip::CUUnOneZip(Engine::Bytes bytes, Engine::Path outPath)
    : outPath(std::move(outPath)), bytes(std::move(bytes)) {}

void CUUnOneZip::BeginUnOneZip(const Finished& finished) {
    Run([this] { return ZipUtil::UnZipFile(zipPath, outPath, memberLimit); }, finished);
}

void CUUnOneZip::BeginUnOneZipByBytes(const Finished& finished) {
    Run([this] { return ZipUtil::UnZipFileByBytes(bytes, outPath, memberLimit); }, finished);
}

void CUUnOneZip::Run(const std::function<std::string()>& extract, const Finished& finished) {
    const auto started = std::chrono::steady_clock::now();
    result = extract();
    unZipTime = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    if (result.empty()) {
        state = State::Success;
        CUTool::Log("解压成功 {0} 解压时间 {1}s 解压时的系统时间 {2}", Engine::EscapeControls(fileName), unZipTime,
                    DateTime::Now().ToString());
    } else {
        state = State::Error;
        Logger::LogErrorFormat("!!!!!!!!!!解压出错 name {0} result {1}", Engine::EscapeControls(fileName),
                               Engine::EscapeControls(result));
    }
    if (finished) finished(*this);
}

}  // namespace Corvane::HotUpdate
