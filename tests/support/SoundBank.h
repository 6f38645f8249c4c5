// Small banks of the sound engine, written by the tests themselves.
#pragma once

#include <map>
#include <string>

#include "content/Synthesiser.h"
#include "engine/base/Files.h"
#include "engine/base/Zip.h"

namespace Testing {

// A tone of that many seconds.
inline Engine::Bytes Tone(double seconds) {
    return Content::Synthesise(R"({"voices": [{"notes": "A4:)" + std::to_string(seconds) + R"("}]})");
}

// A WAV file of that many bytes of silence, mono and 16 bits at 44.1 kHz, which packs into a thousandth of its size.
inline Engine::Bytes Silence(std::uint32_t bytes) {
    std::string wav;
    const auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) wav += static_cast<char>(value >> (8 * i));
    };
    wav += "RIFF";
    number(36 + bytes, 4);
    wav += "WAVEfmt ";
    for (const auto& [value, size] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {44100u, 4}, {88200u, 4}, {2u, 2}, {16u, 2}})
        number(value, size);
    wav += "data";
    number(bytes, 4);
    wav.resize(wav.size() + bytes, '\0');
    return Engine::ToBytes(wav);
}

// Writes <name>.bnk with the events "Beep" (half a second, on the bus "Effects") and "Tune" (a second, at half volume
// and looping, on "Music"), or with `events`, and with the files `sounds` besides. The buses follow the parameters
// "Sfx" and "Music".
inline void WriteSoundBank(const Engine::Path& folder, const std::string& name, std::string events = {},
                           const std::map<std::string, Engine::Bytes>& sounds = {}) {
    if (events.empty()) {
        events = R"({"Beep": {"sound": "beep.wav", "bus": "Effects"},
                     "Tune": {"sound": "tune.wav", "bus": "Music", "loop": true, "volume": 0.5}})";
    }
    Engine::ZipWriter zip;
    zip.Add("beep.wav", Tone(0.5));
    zip.Add("tune.wav", Tone(1));
    for (const auto& [file, bytes] : sounds) zip.Add(file, bytes);
    zip.Add("bank.json",
            Engine::AsBytes(R"({"buses": {"Effects": "Sfx", "Music": "Music"}, "events": )" + events + "}"));
    Engine::WriteFileAtomically(folder / (name + ".bnk"), zip.Finish());
}

}  // namespace Testing
