// What the fuzz targets share; each program includes it once and defines Fuzz::Run, which gets one input. A target
// catches only what its reader promises to throw for damaged bytes: anything else ends the run as a finding.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Log.h"

namespace Fuzz {

// Damaged input is logged by the thousand; the log would cost more than the reading.
inline bool Quiet() {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    return true;
}

// A file or folder of this process's own in the temporary folder, removed when the run ends.
inline const std::filesystem::path& Scratch() {
    static const struct Removed {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("corvane-fuzz-" + std::to_string(getpid()));
        ~Removed() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } scratch;
    return scratch.path;
}

void Run(Engine::ByteView data);

}  // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = Fuzz::Quiet();
    (void)quiet;
    Fuzz::Run({data, size});
    return 0;
}
