// The sound engine: banks of named events, played on registered sound objects through the mixer.
//
// A bank is "<name>.bnk", a zip of "bank.json" and the WAV files its events play. It is looked for in the added base
// paths, latest first, then in the package under DefaultBasePath() and the platform's folder. An event plays one sound
// on one bus, whose volume follows a parameter (0 to 100): a value set on the sound object, else the global one.
//
// Every post ends exactly once: when its sound runs out, when it is stopped, when its object is unregistered or its
// bank unloaded, and, one frame later, when it could not start at all (unknown event, unregistered object). Without an
// audio device everything keeps the same time, silently. Callbacks and bank completions run on the main thread, at the
// start of a frame. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Math.h"

namespace Platform::SoundEngine {

using ObjectId = std::uint64_t;   // Chosen by the caller; never 0.
using PlayingId = std::uint32_t;  // 0 for a post that did not start.

enum class Result { Success = 1, Failed, NotFound, Damaged, NotInitialized };

// Callback flags of a post, and the kinds of callback.
inline constexpr std::uint32_t EndOfEventFlag = 1;
enum class CallbackType { EndOfEvent = 1 };

struct CallbackInfo {
    ObjectId object = 0;
    PlayingId playingId = 0;
    std::string eventName;
};
using EventCallback = std::function<void(const std::any& cookie, CallbackType type, const CallbackInfo& info)>;
using BankCallback = std::function<void(Result result)>;

enum class ActionType { Stop = 0, Pause = 1, Resume = 2 };
// How a fade moves. Any value but Linear eases in and out.
enum class FadeCurve { EaseInOut = 0, Linear = 4 };

struct AuxSend {
    std::uint32_t bus = 0;  // IdOf(bus name)
    float value = 0;
};

// Starts the per-frame work. Before it, everything but the queries fails with NotInitialized.
void Initialize(std::string platformFolder);
bool IsInitialized();

// The packaged bank folder, relative to the package.
std::string DefaultBasePath();
// Searched before the package, the latest first.
void AddBasePath(const Engine::Path& folder);
void SetCurrentLanguage(std::string language);
std::string CurrentLanguage();

Result LoadBank(std::string_view name);
// The result comes in the next frame.
void LoadBankAsync(std::string_view name, BankCallback done);
// Ends the events of the bank that still play.
Result UnloadBank(std::string_view name);
bool IsBankLoaded(std::string_view name);

Result RegisterObject(ObjectId object, std::string_view name);
// Ends the object's events.
void UnregisterObject(ObjectId object);
bool IsRegistered(ObjectId object);
void SetPosition(ObjectId object, Engine::Vec3 position, Engine::Vec3 forward, Engine::Vec3 up);
std::optional<Engine::Vec3> PositionOf(ObjectId object);
void SetDefaultListener(std::optional<ObjectId> listener);
std::optional<ObjectId> DefaultListener();

PlayingId PostEvent(std::string_view eventName, ObjectId object, std::uint32_t flags = 0, EventCallback callback = {},
                    std::any cookie = {});
// On every playing of the event on the object. Stop and pause fade out over the transition, resume fades in.
Result ExecuteActionOnEvent(std::string_view eventName, ActionType action, ObjectId object, int transitionMs = 0,
                            FadeCurve curve = FadeCurve::Linear);
// Stops at once. Without an object, everything.
void StopAll(std::optional<ObjectId> object = {});
void PostTrigger(std::string_view trigger, ObjectId object);

void SetState(std::string_view group, std::string_view state);
std::optional<std::string> StateOf(std::string_view group);
void SetSwitch(std::string_view group, std::string_view state, ObjectId object);
std::optional<std::string> SwitchOf(std::string_view group, ObjectId object);
void SetGlobalParameter(std::string_view name, float value);
void SetParameter(std::string_view name, float value, ObjectId object);
// The object's own value, else the global one.
std::optional<float> ParameterOf(std::string_view name, std::optional<ObjectId> object = {});
void SetAuxSends(ObjectId object, std::vector<AuxSend> sends);
std::vector<AuxSend> AuxSendsOf(ObjectId object);
// From 0 to 1, on everything the object plays.
void SetOutputVolume(ObjectId object, float volume);
void SetObstructionAndOcclusion(ObjectId emitter, ObjectId listener, float obstruction, float occlusion);

std::uint32_t IdOf(std::string_view name);

// What plays now, for the game's own checks and for tests.
struct Playing {
    PlayingId id = 0;
    ObjectId object = 0;
    std::string eventName;
    std::string bankName;
    bool paused = false;
    float volume = 0;  // As it goes to the mixer.
};
std::vector<Playing> Playings();

}  // namespace Platform::SoundEngine
