// Each bank source becomes a bank of the sound engine: its events, with their sounds. A sound named by its path is the
// clip that BuildSounds has already made, and the bank names it, so that the sound engine shares it with whoever else
// plays it; one described in place is synthesised here into a WAV file of the bank.
#include "audio/WAudioManager.h"
#include "content/Steps.h"
#include "content/Synthesiser.h"
#include "engine/assets/Asset.h"
#include "engine/assets/JsonFields.h"
#include "engine/base/Zip.h"

namespace Content {

using namespace Engine;

namespace {

constexpr int BankRevision = 2;
constexpr std::array EventMembers{"sound", "bus", "volume", "loop"};

// A sound named by its path below sounds/ (the packaged clip made of it), or described in place.
struct SoundSource {
    std::optional<std::string> clip;
    std::string description;
};

std::map<std::string, SoundSource> SoundsOf(const Build& build, const Json& bank) {
    std::map<std::string, SoundSource> sounds;
    const Json* events = FindMember(bank, "events");
    if (!events || !events->is_object() || events->empty()) throw ContentError("events: expected an object of events");
    const Json* buses = FindMember(bank, "buses");
    for (const auto& [name, event] : events->items()) {
        Within("events." + name, [&] {
            if (!event.is_object()) throw ContentError("expected an object");
            for (const auto& [member, value] : event.items()) {
                if (std::ranges::find(EventMembers, member) == EventMembers.end()) {
                    throw ContentError("unknown member " + member);
                }
            }
            if (const Json* bus = FindMember(event, "bus");
                bus && !FindMember(buses ? *buses : Json(), JsonText(*bus))) {
                throw ContentError("bus " + JsonText(*bus) + " is not among the buses");
            }
            const Json* sound = FindMember(event, "sound");
            if (!sound) throw ContentError("sound: required");
            if (sound->is_string()) {
                const std::string path = sound->get<std::string>();
                const Path file = build.sourceDir / "sounds" / (path + ".json");
                if (!std::filesystem::is_regular_file(file)) throw ContentError("no sound " + file.string());
                sounds[name] = {path, {}};
            } else {
                sounds[name] = {std::nullopt, sound->dump()};
            }
        });
    }
    return sounds;
}

Bytes MakeBank(const Build& build, const Source& source) {
    Json bank = ParseContentJson(source.Text());
    const auto sounds = SoundsOf(build, bank);
    ZipWriter zip;
    for (const auto& [name, sound] : sounds) {
        Json& event = bank["events"][name];
        if (sound.clip) {
            event.erase("sound");
            event["clip"] = *sound.clip;
            continue;
        }
        const std::string wav = name + ".wav";
        Within("events." + name + ".sound", [&] { zip.Add(wav, Synthesise(sound.description)); });
        event["sound"] = wav;
    }
    zip.Add("bank.json", AsBytes(WriteJson(bank)));
    return zip.Finish();
}

}  // namespace

void BuildBanks(Build& build) {
    for (const Source& source : build.Sources("banks", ".json")) {
        build.Try(source.file, [&] {
            SoundsOf(build, ParseContentJson(source.Text()));  // Its mistakes, also when the bank is not made again.
            const std::string output = WAudioManager::GetStreamingBasePath() + "/" + source.path + ".bnk";
            build.Make(
                output, {source.file}, [&] { return MakeBank(build, source); },
                SynthesiserRevision * 100 + BankRevision);
        });
    }
}

}  // namespace Content
