// Small banks of the sound engine, written by the tests themselves.
#pragma once

#include <string>

#include "content/Synthesiser.h"
#include "engine/base/Files.h"
#include "engine/base/Zip.h"

namespace Testing {

// A tone of that many seconds.
inline Engine::Bytes Tone(double seconds) {
    return Content::Synthesise(R"({"voices": [{"notes": "A4:)" + std::to_string(seconds) + R"("}]})");
}

// Writes <name>.bnk with the events "Beep" (half a second, on the bus "Effects") and "Tune" (a second, at half volume
// and looping, on "Music"), or with `events`. The buses follow the parameters "Sfx" and "Music".
inline void WriteSoundBank(const Engine::Path& folder, const std::string& name, std::string events = {}) {
    if (events.empty()) {
        events = R"({"Beep": {"sound": "beep.wav", "bus": "Effects"},
                     "Tune": {"sound": "tune.wav", "bus": "Music", "loop": true, "volume": 0.5}})";
    }
    Engine::ZipWriter zip;
    zip.Add("beep.wav", Tone(0.5));
    zip.Add("tune.wav", Tone(1));
    zip.Add("bank.json",
            Engine::AsBytes(R"({"buses": {"Effects": "Sfx", "Music": "Music"}, "events": )" + events + "}"));
    Engine::WriteFileAtomically(folder / (name + ".bnk"), zip.Finish());
}

}  // namespace Testing
