/*
 * Plays named events from sound banks, which are zip archives with a JSON index, on the voices of
 * the engine's mixer. One Mixing object holds the banks, the registered objects, the parameters,
 * the playings and the callbacks that are due. Initialize comes first, then a bank is loaded and
 * an object registered, and only then can PostEvent start a sound. Update runs once per turn of
 * the main thread's queue and carries out queued loads, volumes, fades and callbacks. Nothing here
 * takes a lock, so the functions belong on the thread that runs Update.
 */
#include "platform/SoundEngine.h"

#include <map>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Clock.h"
#include "engine/base/Forever.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"
#include "engine/base/Zip.h"

namespace Platform::SoundEngine {
namespace {

constexpr std::string_view BankExtension = ".bnk";
constexpr std::string_view BankIndex = "bank.json";
// The events of a bank, by name: thousands of them fit in a few hundred kilobytes.
constexpr std::uint64_t BankIndexLimit = 4 << 20;
// The parameter value at which a bus plays at its full level: 25 gives a quarter of it.
constexpr float FullParameter = 100;
// The sounds that the loaded banks carry themselves, as the device plays them: the game's own come to a tenth of a
// megabyte, since its tune is a packaged clip, and this leaves room for minutes of music besides.
constexpr std::uint64_t BankSoundLimit = 32 << 20;

// What a bank says about one event. A playing takes a copy, which shares the clip and keeps it
// alive by itself.
struct Event {
    std::shared_ptr<Engine::AudioClip> clip;
    std::string bus;
    float volume = 1;
    bool loop = false;
};

struct Bank {
    std::map<std::string, Event, std::less<>> events;
    std::map<std::string, std::string, std::less<>> busParameters;  // Bus to the parameter of its volume.
    // Packaged clips are left out; Load adds these figures up to find how much room the next bank
    // has.
    std::uint64_t soundBytes = 0;                                   // What its own sounds hold.
};

// The sounds of one bank, each decoded once however many events play it. Together they may hold `room` bytes.
class BankSounds {
public:
    // Keeps a reference to the reader, which therefore has to outlive this object.
    BankSounds(Engine::ZipReader& zip, std::uint64_t room) : zip(zip), room(room) {}

    std::uint64_t HeldBytes() const { return held; }

    // A packaged clip that the event names is the one that the rest of the game plays too, held once; a sound of the
    // bank's own is a WAV file in it.
    std::shared_ptr<Engine::AudioClip> Of(const Engine::Json& event) {
        // A clip wins over a sound when an event names both, and it does not count towards the
        // held bytes.
        if (const auto* clip = Engine::FindMember(event, "clip")) {
            return Engine::Resources::Load<Engine::AudioClip>(Engine::JsonAs<std::string>(*clip));
        }
        const auto* sound = Engine::FindMember(event, "sound");
        if (!sound) return nullptr;
        const auto name = Engine::JsonAs<std::string>(*sound);
        // Ten events that name one file share one clip, and its bytes are counted once.
        if (const auto known = clips.find(name); known != clips.end()) return known->second;
        const auto* entry = zip.Find(name);
        // Null makes Read reject the bank, with the name of the event in the message.
        if (!entry) return nullptr;
        // A clip holds at least its file, so one that is said to be too large is refused unread.
        if (entry->size > room - held) Refuse();
        const auto clip = std::make_shared<Engine::AudioClip>(zip.Read(*entry));
        // Checked again with the decoded size, which may be larger than the file's. With 10 MiB of
        // room and 4 held, a clip of 7 is refused. Since held never passes room, the unsigned
        // subtraction cannot wrap.
        if (clip->HeldBytes() > room - held) Refuse();
        held += clip->HeldBytes();
        return clips.emplace(name, clip).first->second;
    }

private:
    // The exception leaves Read before the bank is stored, and Load turns it into a Damaged
    // result.
    [[noreturn]] static void Refuse() {
        throw Engine::FormatError(
            fmt::format("its sounds would take those of the loaded banks past {} MiB", BankSoundLimit >> 20));
    }

    Engine::ZipReader& zip;
    const std::uint64_t room;
    std::uint64_t held = 0;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> clips;  // By file name.
};

// An emitter or listener that the game has registered. The volume of a playing depends on the
// parameters and the output volume; the position, switches and sends are kept here for their
// getters.
struct Object {
    std::string name;
    Engine::Vec3 position{0}, forward{0, 0, 1}, up{0, 1, 0};
    std::map<std::string, std::string, std::less<>> switches;
    std::map<std::string, float, std::less<>> parameters;
    std::vector<AuxSend> auxSends;
    float outputVolume = 1;
};

// A fade of the playing's own level. Stop and pause act once it is over.
struct Fade {
    // The defaults describe no fade at all: zero seconds, at full level.
    float from = 1, to = 1;
    double startsAt = 0, seconds = 0;
    FadeCurve curve = FadeCurve::Linear;
    // The action that is due at the end, cleared once it has been carried out so that it happens
    // once. Empty after a resume.
    std::optional<ActionType> then;

    // The level at a moment of the fade. For a fade from 1 to 0 over 2 seconds, half a second in,
    // t is 0.25: the linear curve gives 0.75, any other curve eases t to about 0.16 and gives
    // about 0.84. A length of zero returns the target before the division.
    float LevelAt(double now) const {
        if (seconds <= 0 || now >= startsAt + seconds) return to;
        float t = static_cast<float>((now - startsAt) / seconds);
        if (curve != FadeCurve::Linear) t = t * t * (3 - 2 * t);
        return from + (to - from) * t;
    }
    bool IsOver(double now) const { return now >= startsAt + seconds; }
};

// One sound that was started by PostEvent. The bank name is kept so that UnloadBank can find the
// playings that came from it.
struct Play {
    PlayingId id = 0;
    ObjectId object = 0;
    std::string eventName, bankName;
    Event event;
    Engine::Voice voice;
    std::uint32_t flags = 0;
    EventCallback callback;
    std::any cookie;
    Fade fade;
    // Set when a pause is asked for, while the voice itself pauses only when the fade is over.
    bool paused = false;
    // The product that Refresh last computed, kept for Playings to report.
    float volume = 0;
};

// A callback that waits for Update. It owns what it needs, because its playing has been erased by
// the time it runs.
struct Ended {
    EventCallback callback;
    std::any cookie;
    CallbackInfo info;
};

// Everything that the sound engine knows and plays.
struct Mixing {
    bool initialized = false;
    std::string platformFolder;
    std::vector<Engine::Path> basePaths;  // Latest first.
    std::string language;
    // Sorted by name, which settles which bank is asked first when two have the same event or bus.
    std::map<std::string, Bank, std::less<>> banks;
    std::vector<std::pair<std::string, BankCallback>> asyncLoads;
    std::unordered_map<ObjectId, Object> objects;
    std::optional<ObjectId> listener;
    std::map<std::string, std::string, std::less<>> states;
    // Used where an object has no value of its own for the parameter.
    std::map<std::string, float, std::less<>> globals;
    std::vector<Play> playing;
    std::vector<Ended> ended;
    // Counted up before use, so the first playing is 1 and 0 stays free to mean that nothing was
    // started.
    PlayingId lastId = 0;

    // Looks for the bank's file in the added folders and then in the package, so a file in an
    // added folder replaces the packaged one of the same name. The folder added last is asked
    // first.
    std::optional<Engine::Path> FindBank(std::string_view name) const {
        const std::string file = std::string(name) + std::string(BankExtension);
        for (const auto& folder : basePaths) {
            if (auto path = Engine::JoinInside(folder, file); path && std::filesystem::is_regular_file(*path))
                return path;
        }
        const auto packaged = Engine::Application::packageDir / DefaultBasePath() / platformFolder;
        if (auto path = Engine::JoinInside(packaged, file); path && std::filesystem::is_regular_file(*path))
            return path;
        return std::nullopt;
    }

    Result Load(std::string_view name) {
        if (!initialized) return Result::NotInitialized;
        // Loading a bank twice succeeds without reading it again, so one UnloadBank undoes any
        // number of loads.
        if (banks.contains(name)) return Result::Success;
        const auto path = FindBank(name);
        if (!path) {
            Engine::WriteLog(Engine::LogType::Warning, "no sound bank " + Engine::EscapeControls(name));
            return Result::NotFound;
        }
        try {
            std::uint64_t held = 0;
            for (const auto& [other, bank] : banks) held += bank.soundBytes;
            // The room is what the loaded banks leave of the limit: with 20 MiB held, 12 remain.
            // The minimum keeps the subtraction from wrapping. If Read throws, nothing is added
            // and the other banks stay as they were.
            banks.emplace(std::string(name), Read(*path, BankSoundLimit - std::min(held, BankSoundLimit)));
            return Result::Success;
        } catch (const std::exception& error) {
            Engine::WriteLog(Engine::LogType::Error, "damaged sound bank " + Engine::EscapeControls(path->string()) +
                                                         ": " + Engine::EscapeControls(error.what()));
            return Result::Damaged;
        }
    }

    // Its own sounds may hold `room` bytes.
    static Bank Read(const Engine::Path& path, std::uint64_t room) {
        Engine::ZipReader zip(path);
        BankSounds sounds(zip, room);
        const auto* index = zip.Find(BankIndex);
        if (!index) throw Engine::FormatError("no " + std::string(BankIndex));
        const Engine::Json json = Engine::ParseJson(Engine::AsText(zip.Read(*index, BankIndexLimit)));
        Bank bank;
        if (const auto* buses = Engine::FindMember(json, "buses")) {
            for (const auto& [bus, parameter] : buses->items())
                bank.busParameters[bus] = Engine::JsonAs<std::string>(parameter);
        }
        const auto* events = Engine::FindMember(json, "events");
        if (!events || !events->is_object()) throw Engine::FormatError("no events");
        for (const auto& [name, description] : events->items()) {
            Event event{sounds.Of(description)};
            if (!event.clip) throw Engine::FormatError("event " + name + " has no sound");
            if (const auto* bus = Engine::FindMember(description, "bus")) event.bus = Engine::JsonAs<std::string>(*bus);
            if (const auto* volume = Engine::FindMember(description, "volume"))
                event.volume = Engine::JsonAs<float>(*volume);
            if (const auto* loop = Engine::FindMember(description, "loop")) event.loop = Engine::JsonAs<bool>(*loop);
            bank.events.emplace(name, std::move(event));
        }
        bank.soundBytes = sounds.HeldBytes();
        return bank;
    }

    // The pointers lead into the banks and hold only until that bank is unloaded, so a caller that
    // keeps the event has to copy it.
    std::pair<const std::string*, const Event*> FindEvent(std::string_view name) const {
        for (const auto& [bankName, bank] : banks) {
            if (const auto found = bank.events.find(name); found != bank.events.end())
                return {&bankName, &found->second};
        }
        return {nullptr, nullptr};
    }

    // The volume that the event's bus contributes, from 0 to 1. The first bank by name that lists
    // the bus decides which parameter to read. A value of 150 is held to 1, and a bus without a
    // parameter, or a parameter that was never set, plays at full level.
    float BusLevel(const Play& play) const {
        std::optional<float> value;
        for (const auto& [name, bank] : banks) {
            const auto parameter = bank.busParameters.find(play.event.bus);
            if (parameter == bank.busParameters.end()) continue;
            value = ParameterOf(parameter->second, play.object);
            // Leaves the loop even when the parameter has no value; later banks are not asked.
            break;
        }
        return Engine::Clamp01(value.value_or(FullParameter) / FullParameter);
    }

    // The object's own value comes before the global one. An object that is not registered gets
    // the global value, and without either the result is empty.
    std::optional<float> ParameterOf(std::string_view name, std::optional<ObjectId> object) const {
        if (object) {
            if (const auto found = objects.find(*object); found != objects.end()) {
                if (const auto value = found->second.parameters.find(name); value != found->second.parameters.end()) {
                    return value->second;
                }
            }
        }
        const auto global = globals.find(name);
        return global == globals.end() ? std::nullopt : std::optional(global->second);
    }

    // Multiplies all that bears on the loudness: an event at 0.8 on a bus at 0.5, with the object
    // at 1 and a fade halfway at 0.5, plays at 0.2. Update repeats this for each playing, which is
    // how a changed parameter comes to be heard.
    void Refresh(Play& play, double now) {
        const auto object = objects.find(play.object);
        const float output = object == objects.end() ? 1 : object->second.outputVolume;
        play.volume = play.event.volume * BusLevel(play) * output * play.fade.LevelAt(now);
        play.voice.SetVolume(play.volume);
    }

    // Ends the playings that `which` picks, at once.
    template <class Which>
    void EndWhere(Which which) {
        // The voices are only stopped here. Sweep takes the playings out and queues their
        // callbacks, so no callback can change the list while this loop walks it.
        for (auto& play : playing) {
            if (which(play)) play.voice.Stop();
        }
        Sweep();
    }

    // Removes the playings whose voice has finished, whether it was stopped or ran out, and queues
    // their callbacks.
    void Sweep() {
        std::erase_if(playing, [this](Play& play) {
            if (play.voice.IsPlaying()) return false;
            Finish(play);
            return true;
        });
    }

    void Finish(Play& play) {
        // Both the flag and a callback are needed for a notice of the end.
        if (!(play.flags & EndOfEventFlag) || !play.callback) return;
        // The callback and the cookie are moved out, so the playing must be discarded afterwards.
        ended.push_back({std::move(play.callback), std::move(play.cookie), {play.object, play.id, play.eventName}});
    }

    void Update() {
        // Posted before the work, so that the next turn is already arranged whatever happens in
        // this one. Initialize starts this chain once; a second chain would do everything twice a
        // turn.
        Engine::MainThread::Post([this] { Update(); });
        // The queue is taken out first. A callback may then ask for another bank, which waits for
        // the next turn and does not alter the list being walked.
        for (auto& [name, done] : std::exchange(asyncLoads, {})) {
            const Result result = Load(name);
            // Guarded, so that an exception in one callback does not keep the remaining loads from
            // being done.
            if (done) Engine::Guard([&] { done(result); });
        }
        // One time for all playings, so that fades started together stay together.
        const double now = Engine::Clock::RealTime();
        for (auto& play : playing) {
            Refresh(play, now);
            // Refresh has already set the final level here, so the voice is at the end of its fade
            // when it stops or pauses.
            if (!play.fade.then || !play.fade.IsOver(now)) continue;
            if (*play.fade.then == ActionType::Stop) play.voice.Stop();
            if (*play.fade.then == ActionType::Pause) play.voice.SetPaused(true);
            play.fade.then.reset();
        }
        // Before the callbacks, so that a callback no longer finds its own playing in the list.
        Sweep();
        // Taken out first as well: a callback may post an event or stop one, and an end that this
        // causes is reported in the next turn.
        for (auto& end : std::exchange(ended, {})) {
            Engine::Guard([&] { end.callback(end.cookie, CallbackType::EndOfEvent, end.info); });
        }
    }
};

// Update posts itself with a pointer to this object, so it has to live as long as the main
// thread's queue runs.
Mixing& Sound() { return Engine::Forever<Mixing>(); }

}  // namespace

void Initialize(std::string platformFolder) {
    Mixing& sound = Sound();
    sound.platformFolder = std::move(platformFolder);
    // A further call changes the platform folder for later loads but does not start a second chain
    // of updates.
    if (std::exchange(sound.initialized, true)) return;
    Engine::MainThread::Post([&sound] { sound.Update(); });
}

bool IsInitialized() { return Sound().initialized; }

std::string DefaultBasePath() { return "SoundBanks"; }

void AddBasePath(const Engine::Path& folder) {
    auto& paths = Sound().basePaths;
    // Adding a known folder again moves it to the front and leaves no duplicate behind.
    std::erase(paths, folder);
    paths.insert(paths.begin(), folder);
}

void SetCurrentLanguage(std::string language) { Sound().language = std::move(language); }
std::string CurrentLanguage() { return Sound().language; }

Result LoadBank(std::string_view name) { return Sound().Load(name); }

void LoadBankAsync(std::string_view name, BankCallback done) {
    Mixing& sound = Sound();
    if (!sound.initialized) {
        // Without Update nobody would empty the queue, so the answer is posted on its own. In
        // either case the callback runs after this function has returned.
        if (done) Engine::MainThread::Post([done = std::move(done)] { done(Result::NotInitialized); });
        return;
    }
    sound.asyncLoads.emplace_back(std::string(name), std::move(done));
}

Result UnloadBank(std::string_view name) {
    Mixing& sound = Sound();
    const auto bank = sound.banks.find(name);
    if (bank == sound.banks.end()) return Result::NotFound;
    // The playings hold copies that share the clips and would sound on after the bank is gone, so
    // they are stopped first. Their callbacks follow in the next update.
    sound.EndWhere([&](const Play& play) { return play.bankName == name; });
    sound.banks.erase(bank);
    return Result::Success;
}

bool IsBankLoaded(std::string_view name) { return Sound().banks.contains(name); }

Result RegisterObject(ObjectId object, std::string_view name) {
    Mixing& sound = Sound();
    if (!sound.initialized) return Result::NotInitialized;
    if (object == 0) return Result::Failed;
    // Registering an object again changes its name and keeps its position, switches and
    // parameters.
    sound.objects[object].name = name;
    return Result::Success;
}

void UnregisterObject(ObjectId object) {
    Mixing& sound = Sound();
    if (!sound.objects.erase(object)) return;
    // Works without the erased object, since a playing carries the id and the event name for its
    // callback itself.
    sound.EndWhere([&](const Play& play) { return play.object == object; });
    if (sound.listener == object) sound.listener.reset();
}

bool IsRegistered(ObjectId object) { return Sound().objects.contains(object); }

// An object that is not registered is passed over without a message, here and in the other setters
// that take an object.
void SetPosition(ObjectId object, Engine::Vec3 position, Engine::Vec3 forward, Engine::Vec3 up) {
    auto& objects = Sound().objects;
    if (const auto found = objects.find(object); found != objects.end()) {
        found->second.position = position;
        found->second.forward = forward;
        found->second.up = up;
    }
}

std::optional<Engine::Vec3> PositionOf(ObjectId object) {
    const auto& objects = Sound().objects;
    const auto found = objects.find(object);
    return found == objects.end() ? std::nullopt : std::optional(found->second.position);
}

// The id is not checked against the registered objects; unregistering the listener clears it.
void SetDefaultListener(std::optional<ObjectId> listener) { Sound().listener = listener; }
std::optional<ObjectId> DefaultListener() { return Sound().listener; }

// Starts the event on a registered object and returns the id of the playing, or 0 when there is
// none. A caller that asked for the end of the event hears of it in both cases, so code that waits
// for a sound to finish does not hang on a missing one.
PlayingId PostEvent(std::string_view eventName, ObjectId object, std::uint32_t flags, EventCallback callback,
                    std::any cookie) {
    Mixing& sound = Sound();
    const auto [bankName, event] = sound.FindEvent(eventName);
    if (!sound.initialized || !event || !sound.objects.contains(object)) {
        if (!event && sound.initialized)
            Engine::WriteLog(Engine::LogType::Warning, "no sound event " + Engine::EscapeControls(eventName));
        // It ends all the same, in the next frame, as a sound that did not last.
        Play failed{0, object, std::string(eventName)};
        failed.flags = flags;
        failed.callback = std::move(callback);
        failed.cookie = std::move(cookie);
        // Queues the callback as for any other end. It does not run inside PostEvent, where the
        // caller may not yet be ready for it.
        sound.Finish(failed);
        // Before Initialize there is no update to deliver the queue, so each entry is posted by
        // itself.
        if (!sound.initialized) {
            for (auto& end : std::exchange(sound.ended, {})) {
                Engine::MainThread::Post(
                    [end = std::move(end)] { end.callback(end.cookie, CallbackType::EndOfEvent, end.info); });
            }
        }
        return 0;
    }
    // The bank name and the event are copied, since the pointers from FindEvent do not survive an
    // unload.
    Play play{++sound.lastId, object, std::string(eventName), *bankName, *event};
    play.flags = flags;
    play.callback = std::move(callback);
    play.cookie = std::move(cookie);
    play.fade.startsAt = Engine::Clock::RealTime();
    play.voice = Engine::Mixer::Play(event->clip, 0, event->loop);
    // Sets the volume at once, so that the sound does not wait for the next update to get its
    // proper level.
    sound.Refresh(play, play.fade.startsAt);
    sound.playing.push_back(std::move(play));
    return sound.lastId;
}

// Stops, pauses or resumes every playing of the event on this object, with a fade. Success also
// when no playing matches.
Result ExecuteActionOnEvent(std::string_view eventName, ActionType action, ObjectId object, int transitionMs,
                            FadeCurve curve) {
    Mixing& sound = Sound();
    if (!sound.initialized) return Result::NotInitialized;
    const double now = Engine::Clock::RealTime();
    // 250 becomes a quarter of a second, and a negative transition counts as none.
    const double seconds = std::max(transitionMs, 0) / 1000.0;
    for (auto& play : sound.playing) {
        if (play.object != object || play.eventName != eventName) continue;
        // The new fade sets out from the present level, so that a change of mind makes no jump. A
        // linear pause over 1000 ms that is resumed after 400 continues from 0.6 up to 1.
        const float level = play.fade.LevelAt(now);
        if (action == ActionType::Resume) {
            // Passes over a playing that is fading out to a stop, so a resume does not call the
            // stop off.
            if (!play.paused) continue;
            play.paused = false;
            play.voice.SetPaused(false);
            // Has no closing action, and so also cancels a pause whose fade was still running.
            play.fade = {level, 1, now, seconds, curve};
        } else {
            // A second pause would start the fade anew and put off the moment at which the voice
            // pauses.
            if (action == ActionType::Pause && play.paused) continue;
            play.paused = action == ActionType::Pause;
            // The action goes into the fade and is carried out when the level has reached 0.
            play.fade = {level, 0, now, seconds, curve, action};
        }
    }
    // A stop or pause without a transition holds from this call on, not from the next frame.
    for (auto& play : sound.playing) {
        // With no transition the fade is over at the very time at which it starts, so it passes
        // this test.
        if (!play.fade.then || !play.fade.IsOver(now)) continue;
        if (*play.fade.then == ActionType::Stop) play.voice.Stop();
        if (*play.fade.then == ActionType::Pause) play.voice.SetPaused(true);
        play.fade.then.reset();
    }
    // Takes stopped playings out of the list now; their callbacks still wait for the next update.
    sound.Sweep();
    return Result::Success;
}

void StopAll(std::optional<ObjectId> object) {
    // Without an object the test holds for every playing.
    Sound().EndWhere([&](const Play& play) { return !object || play.object == *object; });
}

void PostTrigger(std::string_view /*trigger*/, ObjectId /*object*/) {
    // No event of ours waits for a trigger.
}

void SetState(std::string_view group, std::string_view state) { Sound().states[std::string(group)] = state; }

// Empty for a group that was never set.
std::optional<std::string> StateOf(std::string_view group) {
    const auto& states = Sound().states;
    const auto found = states.find(group);
    return found == states.end() ? std::nullopt : std::optional(found->second);
}

void SetSwitch(std::string_view group, std::string_view state, ObjectId object) {
    auto& objects = Sound().objects;
    if (const auto found = objects.find(object); found != objects.end())
        found->second.switches[std::string(group)] = state;
}

// Empty both for an object that is not registered and for a group that has no switch on it.
std::optional<std::string> SwitchOf(std::string_view group, ObjectId object) {
    const auto& objects = Sound().objects;
    const auto found = objects.find(object);
    if (found == objects.end()) return std::nullopt;
    const auto state = found->second.switches.find(group);
    return state == found->second.switches.end() ? std::nullopt : std::optional(state->second);
}

// Heard from the next update on, on each bus that follows this parameter, except for objects with
// their own value.
void SetGlobalParameter(std::string_view name, float value) { Sound().globals[std::string(name)] = value; }

void SetParameter(std::string_view name, float value, ObjectId object) {
    auto& objects = Sound().objects;
    if (const auto found = objects.find(object); found != objects.end())
        found->second.parameters[std::string(name)] = value;
}

std::optional<float> ParameterOf(std::string_view name, std::optional<ObjectId> object) {
    return Sound().ParameterOf(name, object);
}

void SetAuxSends(ObjectId object, std::vector<AuxSend> sends) {
    auto& objects = Sound().objects;
    // Replaces the whole list; sends from an earlier call are not kept.
    if (const auto found = objects.find(object); found != objects.end()) found->second.auxSends = std::move(sends);
}

std::vector<AuxSend> AuxSendsOf(ObjectId object) {
    const auto& objects = Sound().objects;
    const auto found = objects.find(object);
    return found == objects.end() ? std::vector<AuxSend>{} : found->second.auxSends;
}

// Held between 0 and 1, so 1.5 counts as 1 and an object cannot be made louder than its event and
// bus allow.
void SetOutputVolume(ObjectId object, float volume) {
    auto& objects = Sound().objects;
    if (const auto found = objects.find(object); found != objects.end())
        found->second.outputVolume = Engine::Clamp01(volume);
}

void SetObstructionAndOcclusion(ObjectId /*emitter*/, ObjectId /*listener*/, float /*obstruction*/,
                                float /*occlusion*/) {
    // The banks are mixed flat: nothing lies between an emitter and the listener.
}

std::uint32_t IdOf(std::string_view name) {
    // FNV-1a over the lower-case name, so that "Reverb" and "reverb" are one bus.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Only the letters A to Z are folded, and other bytes count as they are. The cast to
        // unsigned char keeps a byte above 127 from filling the upper bits of the hash on
        // platforms where char is signed.
        hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // Unsigned overflow wraps modulo 2 to the 32nd, as the hash requires.
        hash *= 16777619u;
    }
    return hash;
}

// A copy in the order in which the events were posted. A sound that has just run out may still be
// in it until the next sweep.
std::vector<Playing> Playings() {
    std::vector<Playing> all;
    for (const auto& play : Sound().playing) {
        all.push_back({play.id, play.object, play.eventName, play.bankName, play.paused, play.volume});
    }
    return all;
}

}  // namespace Platform::SoundEngine
