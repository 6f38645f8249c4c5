// One extraction of a zip archive, from a file or from bytes, that times itself, logs its outcome and calls back on
// the thread that ran it. The first update step runs one on a worker and retries it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"
#include "hotupdate/archive/ZipUtil.h"

namespace Corvane::HotUpdate {

class CUUnOneZip {
public:
    enum class State { Error = 0, Success = 1 };
    using Finished = std::function<void(CUUnOneZip&)>;

    // The file name in log lines is the archive's own unless given.
    CUUnOneZip(Engine::Path zipPath, Engine::Path outPath, int size);
    CUUnOneZip(Engine::Path zipPath, Engine::Path outPath, std::string fileName, int size);
    CUUnOneZip(Engine::Bytes bytes, Engine::Path outPath);

    Engine::Path zipPath;
    Engine::Path outPath;
    std::string fileName;
    int size = 0;
    std::optional<Engine::Bytes> bytes;
    std::string result;  // Empty after a success, else why it failed.
    State state = State::Error;
    float unZipTime = 0;               // Seconds.
    ZipUtil::MemberLimit memberLimit;  // None: every entry is written, whatever its size.

    // Extract on the calling thread, then call `finished` (which may be empty) there.
    void BeginUnOneZip(const Finished& finished);
    void BeginUnOneZipByBytes(const Finished& finished);

    const Engine::Path& GetZipPath() const { return zipPath; }
    const std::string& GetFileName() const { return fileName; }
    int GetSize() const { return size; }
    const std::string& GetError() const { return result; }

private:
    void Run(const std::function<std::string()>& extract, const Finished& finished);
};

}  // namespace Corvane::HotUpdate
