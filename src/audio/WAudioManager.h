// The game's one way into the sound engine. It hands every scene object that makes sound a sound object, loads banks
// when their events are posted, counts the events of each bank that play anywhere and unloads a bank once it has been
// idle for its idle time; it sets global states and parameters and remembers them, and makes one scene object the
// listener. Sounds are named by the ids of the sound tables or by bank and event name. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AkGameObj.h"
#include "framework/core/Singleton.h"

// One bank as the manager knows it.
class WBank : public std::enable_shared_from_this<WBank> {
public:
    using Result = SoundTypes::Result;
    using LoadCallback = std::function<void(const std::shared_ptr<WBank>& bank, Result result)>;

    static constexpr float defaultUnLoadTime = 5;

    std::string bankName;
    float lastUseTime = -1;  // -1 while in use, else the real time at which it became idle.
    bool isAutoUnLoad = true;
    float unUseTime = 0;  // Idle seconds before the sweep unloads it; -1 never.
    bool isLoad = false;
    bool isLoading = false;
    std::vector<LoadCallback> callBackList;

    explicit WBank(std::string name) : bankName(std::move(name)) {}

    void Load(bool decodeBank, bool saveDecodedBank);
    void LoadAsync(LoadCallback callback);
    void CallBackList(Result result);
    void Use() { lastUseTime = -1; }
    void SetIsAutoUnLoad(bool flag) { isAutoUnLoad = flag; }
    void SetLastUseTime(float unLoadTime);
    void UpdateUnLoad(float now);
    void Unload(bool isRemove);

private:
    bool isCalling = false;
};

class WAudioManager : public Corvane::Singleton<WAudioManager>, public SoundTypes {
public:
    using SceneObject = Engine::SceneObject;
    using ObjectRef = Engine::Ref<SceneObject>;

    static constexpr int SoundVolumeId = 1;
    static constexpr int MusicVolumeId = 2;
    static inline const std::string Platform_Android = "Android";
    static inline const std::string Platform_iOS = "iOS";
    static inline const std::string Platform_Windows = "Windows";

    ObjectRef soundInit;
    ObjectRef listenerGO;
    Engine::Ref<AkGameObj> listenerAObj;
    std::map<std::string, std::shared_ptr<WBank>> bankDic;
    std::unordered_map<std::uint64_t, Engine::Ref<AkGameObj>> akGoDic;  // By the id of the scene object served.
    std::map<std::string, std::string> stateDic;
    std::map<std::string, float> rtpcDic;
    std::map<std::string, std::vector<std::string>> bankEventList;  // Playing events by bank, one entry per playing.
    float accTime = 0;
    float clearTime = 5;
    AkGameObjPool akGameObjPool;
    ObjectRef soundObjRoot;
    bool isCloseWwise = false;
    bool is_lock_bank = false;
    std::vector<std::string> delay_remove_bank_list;

    // From here on the manager does no sound work.
    void CloseWwiseBeforeInit() { isCloseWwise = true; }
    void Init() {}
    void SetListener(ObjectRef listener);
    const ObjectRef& ListenerGO() const { return listenerGO; }
    const Engine::Ref<AkGameObj>& ListenerAObj() const { return listenerAObj; }
    void Destory();
    void Clear() { akGoDic.clear(); }
    void LockRemoveBank() { is_lock_bank = true; }
    void UnlockRemoveBank();
    // `time` is the frame's scaled seconds.
    void OnUpdateUnLoadByTime(float time);

    static std::string GetPersistBasePath() { return "SoundBanks"; }
    static std::string GetPlatformName() { return Platform_Android; }
    // The packaged bank folder, relative to the package.
    static std::string GetStreamingBasePath();
    // Banks in the download folder win over the packaged ones.
    static void AddBasePath();
    void SetLanguage(const std::string& language);

    Engine::Ref<AkGameObj> GetAKGo(const ObjectRef& obj, bool isToCache = true, bool isStatic = false);
    Engine::Ref<AkGameObj> GetAKGo(Engine::Vec3 position);
    void Release(const ObjectRef& obj, const Engine::Ref<AkGameObj>& akGo);
    void RemoveAkGo(const ObjectRef& obj);
    void AddAKGo(const ObjectRef& obj, const Engine::Ref<AkGameObj>& akGo);

    std::shared_ptr<WBank> LoadBank(const std::string& bankName, bool decodeBank = false, bool saveDecodedBank = false,
                                    bool isAutoUnLoad = true);
    std::shared_ptr<WBank> LoadBank(int id);
    std::shared_ptr<WBank> LoadAsync(const std::string& bankName, WBank::LoadCallback callback,
                                     bool isAutoUnLoad = true);
    void UnLoadBank(const std::string& bankName);
    void UnLoadBank(int id);
    void UnLoadAllBank();
    void AddBank(const std::string& name, std::shared_ptr<WBank> bank);
    void RemoveBank(const std::string& name);
    void AddGlobalEvent(const std::string& bankName, const std::string& eventName);
    void RemoveGlobalEvent(const std::string& bankName, const std::string& eventName, float unLoadTime,
                           const std::shared_ptr<WBank>& bank);

    void SetState(const std::string& stateGroup, const std::string& state);
    void SetState(int id);
    void SetGlobalRTPCValue(const std::string& name, float value);
    void SetGlobalRTPCValue(int id, float value);
    // -1 for a name never set.
    float GetGlobalRTPCValue(const std::string& name) const;
    void StopAllAudio();

    // The operations of the scene object's sound object, by name.
    void PostEventAuto(const ObjectRef& obj, const std::string& bankName, const std::string& eventName,
                       BankLoadCallback loadBankCB = {}, EndAction endAction = {}, float unLoadTime = 0,
                       bool isCache = true, bool isStatic = false);
    void PostEvent(const ObjectRef& obj, const std::string& eventName, bool isCache = true, bool isStatic = false);
    void PostEvent(const ObjectRef& obj, const std::string& eventName, EventCallback callback, std::any cookie,
                   bool isCache = true, bool isStatic = false);
    void PostEventOnce(const ObjectRef& obj, const std::string& eventName);
    bool IsPlaying(const ObjectRef& obj, const std::string& bankName, const std::string& eventName);
    void Stop(const ObjectRef& obj, const std::string& eventName, int transition = 0,
              FadeCurve curve = FadeCurve::Linear);
    void Pause(const ObjectRef& obj, const std::string& eventName, int transition = 0,
               FadeCurve curve = FadeCurve::Linear);
    void Resume(const ObjectRef& obj, const std::string& eventName, int transition = 0,
                FadeCurve curve = FadeCurve::Linear);
    void ExecuteAction(const ObjectRef& obj, const std::string& eventName, ActionType actionType, int transition,
                       FadeCurve curve);
    void PostTrigger(const ObjectRef& obj, const std::string& triggerName);
    void SetSwitch(const ObjectRef& obj, const std::string& switchGroup, const std::string& switchState);
    void SetRTPCValue(const ObjectRef& obj, const std::string& name, float value);
    void SetAuxSend(const ObjectRef& obj, const std::string& auxName, float value);
    void SetVolume(const ObjectRef& obj, float volume);
    void StopAll(const ObjectRef& obj);
    void SetObsAndOcc(const ObjectRef& obj, float obstruction, float occlusion);

    // By sound id.
    void PostEventAuto(const ObjectRef& obj, int id, BankLoadCallback loadBankCB = {}, EndAction endAction = {},
                       bool isCache = true, bool isStatic = false);
    void PostEventAuto(int id, const ObjectRef& obj, std::uint32_t uflags, EventCallback callback, std::any cookie,
                       BankLoadCallback loadBankCB = {}, bool isCache = true, bool isStatic = false);
    void PostEvent(const ObjectRef& obj, int id, bool isCache = true, bool isStatic = false);
    void PostEvent(const ObjectRef& obj, int id, EventCallback callback, std::any cookie, bool isCache = true,
                   bool isStatic = false);
    void PostEventOnce(const ObjectRef& obj, int id, bool isCache = true, bool isStatic = false);
    bool IsPlaying(const ObjectRef& obj, int id, bool isCache = true);
    void Stop(const ObjectRef& obj, int id, bool isCache, int transition = 0, FadeCurve curve = FadeCurve::Linear);
    void Pause(const ObjectRef& obj, int id, int transition = 0, FadeCurve curve = FadeCurve::Linear);
    void Resume(const ObjectRef& obj, int id, int transition = 0, FadeCurve curve = FadeCurve::Linear);
    void Pause(const ObjectRef& obj, int id, bool isCache, int transition, FadeCurve curve);
    void Resume(const ObjectRef& obj, int id, bool isCache, int transition, FadeCurve curve);
    void ExecuteAction(const ObjectRef& obj, int id, ActionType actionType, int transition, FadeCurve curve);
    void SetSwitch(const ObjectRef& obj, int id);
    void SetRTPCValue(const ObjectRef& obj, int id, float value);
    void SetAuxSend(const ObjectRef& obj, int id, float value);

    void VerifyPlayingID(const std::string& /*eventName*/, std::uint32_t /*playingId*/) {}
    void Verify(Result /*result*/) {}

private:
    static inline std::optional<std::string> m_StreamingBasePath;

    Engine::Ref<AkGameObj> TakePooled();
    // The listed bank of that name, or a new one that the load will list.
    std::shared_ptr<WBank> FindOrMakeBank(const std::string& bankName, bool isAutoUnLoad);
    // The sound object of `obj` for a per-object operation, or null.
    AkGameObj* ObjectFor(const ObjectRef& obj, bool isToCache = true, bool isStatic = false);
};

// Background music on the listener.
class WACustomManager {
public:
    int curBgmID = 0;
    WAudioManager& wAudio;

    WACustomManager() : wAudio(WAudioManager::Instance()) {}
    WACustomManager(const WACustomManager&) = delete;

    void PlayBGM(int id);
    // Forgets the music too, so that it can be played again.
    void StopBGM();
    void PauseBGM();
    void ResumeBGM();

private:
    void ActOnBgm(SoundTypes::ActionType action);

    // A bank may finish loading after this object is gone.
    std::shared_ptr<int*> alive = std::make_shared<int*>(&curBgmID);
};
