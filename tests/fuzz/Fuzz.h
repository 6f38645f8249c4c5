// What the fuzz targets share; each program includes it once and defines Fuzz::Run, which gets one input. A target
// catches only what its reader promises to throw for damaged bytes: anything else ends the run as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Log.h"

namespace Fuzz {

// Damaged input is logged by the thousand; the log would cost more than the reading.
inline bool Quiet() {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    return true;
}

void Run(Engine::ByteView data);

}  // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = Fuzz::Quiet();
    (void)quiet;
    Fuzz::Run({data, size});
    return 0;
}
