// A sound object: a scene object as the sound engine knows it. It keeps the engine's idea of its position current and
// posts events, actions, switches, parameters and aux sends on it.
//
// Pooled ones hang under "SoundObjRoot", follow the scene object that they serve and go back to the free list after a
// short silence; attached ones live on the scene object itself. Posting through PostEventAuto loads the event's bank
// first and reports the end of the event to the bank accounting of WAudioManager. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Collider.h"
#include "engine/scene/Behaviour.h"
#include "platform/SoundEngine.h"

class AkGameObj;
class WBank;

// The sound engine's types under the names that the sound objects and the sound manager use; both take them on.
struct SoundTypes {
    using Result = Platform::SoundEngine::Result;
    using ActionType = Platform::SoundEngine::ActionType;
    using FadeCurve = Platform::SoundEngine::FadeCurve;
    using CallbackType = Platform::SoundEngine::CallbackType;
    using CallbackInfo = Platform::SoundEngine::CallbackInfo;
    using EventCallback = Platform::SoundEngine::EventCallback;
    using BankLoadCallback = std::function<void(Result result)>;
    using EndAction = std::function<void()>;
};

// Marks the scene object that hears: the sound engine's default listener while it is enabled.
class SoundListener : public Engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// The free sound objects, in the order they came back.
class AkGameObjPool {
public:
    std::vector<Engine::Ref<AkGameObj>> list;

    // The first free one, else a new scene object "SoundObj" that carries one.
    Engine::Ref<AkGameObj> Get();
    void Release(Engine::Ref<AkGameObj> obj);
    void Remove(const Engine::Ref<AkGameObj>& obj);
    // Destroys every listed sound object.
    void Clear();
};

class AkGameObj : public Engine::Behaviour, public SoundTypes {
public:
    static constexpr int AK_NUM_LISTENERS = 8;

    struct ListenerList {
        std::vector<Engine::Ref<SoundListener>> initialListenerList;
        std::vector<Engine::Ref<SoundListener>> listenerList;
        bool useDefaultListeners = true;
    };
    struct PositionData {
        Engine::Vec3 position{0}, forward{0}, up{0};
    };

    // Events posted through PostEventAuto that have not ended, one entry per playing.
    std::map<std::string, std::vector<std::string>> bankEventList;
    std::map<std::string, float> rtpcDic;
    std::map<std::string, std::string> switchDic;
    std::map<std::string, float> auxSendDic;
    float obs = -1, occ = -1;
    bool isCache = true;    // Free: never handed out, or back on the free list.
    bool isToCache = true;  // Pooled rather than attached.
    Engine::Ref<Engine::SceneObject> followObj;
    float totalTime = 0.1f;  // Seconds of silence after which a pooled one goes back.
    float accTime = 0;
    EndAction endOfEventCB;  // One for the object: see PostEventAuto with an end action.
    ListenerList m_listeners;
    bool isEnvironmentAware = true;
    bool isStaticObject = false;
    Engine::Ref<Engine::Collider> m_Collider;
    std::optional<PositionData> m_posData;
    std::optional<Engine::Vec3> m_positionOffsetData;  // In the object's own frame.
    bool isRegistered = false;
    int listenerMask = 1;

    Platform::SoundEngine::ObjectId SoundId() const { return Owner().Id(); }

    virtual Engine::Vec3 GetPosition() const;
    virtual Engine::Vec3 GetForward() const;
    virtual Engine::Vec3 GetUpward() const;

    void InitSoundObj(Engine::Ref<Engine::SceneObject> follow, Engine::Vec3 pos, bool isToCache, bool isStatic);
    void Release();
    Result Register();
    void AddListener(Engine::Ref<SoundListener> listener);
    void RemoveListener(const Engine::Ref<SoundListener>& listener);
    bool IsUsingDefaultListeners() const { return m_listeners.useDefaultListeners; }
    const std::vector<Engine::Ref<SoundListener>>& ListenerList() const { return m_listeners.listenerList; }
    void SetPosition(bool force);
    void CheckStaticStatus() {}

    void AddObjectEvent(const std::string& bankName, const std::string& eventName);
    void RemoveObjectEvent(const std::string& bankName, const std::string& eventName, float unLoadTime = 0,
                           const std::shared_ptr<WBank>& bank = {});
    bool IsPlaying(const std::string& bankName, const std::string& eventName) const;
    bool IsPlaying(int id) const;

    // The end action replaces the object's one, also with none, and whichever is held when an event ends runs.
    void PostEventAuto(const std::string& bankName, const std::string& eventName, BankLoadCallback loadBankCB,
                       EndAction endAction, float unLoadTime);
    void PostEventAuto(const std::string& bankName, const std::string& eventName, std::uint32_t uflags,
                       EventCallback callback, std::any cookie, BankLoadCallback loadBankCB, float unLoadTime);
    void PostEventAutoCallBack(const std::any& cookie, SoundTypes::CallbackType type,
                               const SoundTypes::CallbackInfo& info);
    // These expect the event's bank to be loaded.
    void PostEvent(const std::string& eventName);
    void PostEvent(const std::string& eventName, std::uint32_t uflags, EventCallback callback, std::any cookie);
    void PostEvent(const std::string& eventName, EventCallback callback, std::any cookie);
    void PostEvent(const std::string& eventName, EndAction action);
    // The sound object is destroyed at the end of the event.
    void PostEventOnce(const std::string& eventName);
    void ExecuteAction(const std::string& eventName, ActionType actionType, int transitionDuration, FadeCurve curve);
    void Stop(const std::string& eventName, int transitionDuration = 0, FadeCurve curve = FadeCurve::Linear);
    void Pause(const std::string& eventName, int transitionDuration = 0, FadeCurve curve = FadeCurve::Linear);
    void Resume(const std::string& eventName, int transitionDuration = 0, FadeCurve curve = FadeCurve::Linear);
    void PostTrigger(const std::string& triggerName);
    void SetSwitch(const std::string& switchGroup, const std::string& switchState);
    void SetRTPCValue(const std::string& name, float value);
    void SetAuxSend(const std::string& auxName, float auxValue);
    void SetVolume(float volume);
    void StopAll();
    void SetObsAndOcc(float obstruction, float occlusion);
    void VerifyPlayingID(const std::string& /*eventName*/, std::uint32_t /*playingId*/) {}
    void Verify(Result /*result*/) {}

    // By the rows of the sound tables. A missing row does nothing beyond the table's own log line.
    void PostEventAuto(int id, BankLoadCallback loadBankCB, EndAction endAction);
    void PostEventAuto(int id, std::uint32_t uflags, EventCallback callback, std::any cookie,
                       BankLoadCallback loadBankCB);
    void PostEvent(int id);
    void PostEvent(int id, EventCallback callback, std::any cookie);
    void PostEventOnce(int id);
    void ExecuteAction(int id, ActionType actionType, int transitionDuration, FadeCurve curve);
    void Stop(int id, int transitionDuration = 0, FadeCurve curve = FadeCurve::Linear);
    void Pause(int id, int transitionDuration = 0, FadeCurve curve = FadeCurve::Linear);
    void Resume(int id, int transitionDuration = 0, FadeCurve curve = FadeCurve::Linear);
    void SetSwitch(int id);
    void SetRTPCValue(int id, float value);
    void SetAuxSend(int id, float value);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PushPosition(const PositionData& data);
    PositionData ReadPosition() const;
};
