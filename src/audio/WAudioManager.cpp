/*
 * Routes the game's sound calls to the engine and keeps the books around them. A per-object call
 * goes through ObjectFor to GetAKGo, which finds the sound object in akGoDic or obtains one, and
 * then runs on that object. A bank comes from FindOrMakeBank and lists itself in bankDic as it
 * loads. When the last listed event of a bank ends, RemoveGlobalEvent stamps it idle, and the
 * sweep in OnUpdateUnLoadByTime unloads it later. With isCloseWwise set, GetAKGo and the bank
 * loads return null, so the per-object calls do nothing.
 */
#include "audio/WAudioManager.h"

#include "assets/AssetPathDefine.h"
#include "config/tables/Tables.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

namespace Sound = Platform::SoundEngine;
using namespace Engine;

namespace {

// The idle stamp and the sweep both read this clock, so their difference is real idle time.
float RealTimeSinceStartup() { return static_cast<float>(Clock::RealTime()); }

}  // namespace

// The bank is listed before the engine is asked, so it stays in bankDic even when the load fails;
// isLoad tells the two apart. It must already be owned by a shared_ptr, as shared_from_this needs
// one.
void WBank::Load(bool /*decodeBank*/, bool /*saveDecodedBank*/) {
    if (!isLoad) {
        WAudioManager::Instance().AddBank(bankName, shared_from_this());
        // A failed load stays not loaded, so that the next request tries again.
        isLoad = Sound::LoadBank(bankName) == Result::Success;
    }
    // Marks the bank as in use even if it was loaded before; an old idle stamp would let the next
    // sweep unload it.
    lastUseTime = -1;
}

// The callback is queued first, then one of three things happens: a loaded bank answers before
// this returns, a loading one answers when the pending load ends, and otherwise a load starts.
void WBank::LoadAsync(LoadCallback callback) {
    lastUseTime = -1;
    WAudioManager::Instance().AddBank(bankName, shared_from_this());
    callBackList.push_back(std::move(callback));
    if (isLoad) return CallBackList(Result::Success);
    if (isLoading) return;
    isLoading = true;
    // The captured pointer keeps the bank alive until the engine answers, even if it leaves
    // bankDic meanwhile.
    Sound::LoadBankAsync(bankName, [self = shared_from_this()](Result result) {
        if (result == Result::Success) self->isLoad = true;
        self->CallBackList(result);
        // Cleared only after the callbacks. After a failure, a callback that asks again therefore
        // joins the running pass and gets the same failure, instead of starting another load
        // inside it.
        self->isLoading = false;
    });
}

void WBank::CallBackList(Result result) {
    // A callback may ask for the bank again: it then joins this pass, by index, and is answered once.
    if (std::exchange(isCalling, true)) return;
    for (std::size_t i = 0; i < callBackList.size(); ++i) {
        // Copied because a callback that asks again appends to the list, which may move its
        // elements while this one is running.
        const LoadCallback callback = callBackList[i];
        if (callback) Guard([&] { callback(shared_from_this(), result); });
    }
    callBackList.clear();
    isCalling = false;
}

// Starts the idle time. 0 asks for the default and -1 for no unloading; otherwise the longest wait
// asked for wins: 0 and then 3 stays at 5, and 20 raises it to 20. A later call with another value
// replaces -1, as max(-1, 5) is 5.
void WBank::SetLastUseTime(float unLoadTime) {
    if (unLoadTime == 0) {
        unUseTime = std::max(unUseTime, defaultUnLoadTime);
    } else if (unLoadTime == -1) {
        unUseTime = -1;
    } else {
        unUseTime = std::max(unUseTime, unLoadTime);
    }
    lastUseTime = RealTimeSinceStartup();
}

// With a stamp of 100 and a wait of 5, a sweep at 104 keeps the bank and one at 105 unloads it.
void WBank::UpdateUnLoad(float now) {
    if (!isAutoUnLoad || lastUseTime < 0 || unUseTime == -1) return;
    if (now - lastUseTime >= unUseTime) Unload(true);
}

// The caller must keep the bank alive: RemoveBank may drop the map's pointer to it, and bankName
// is still needed afterwards. UnLoadBank holds its own pointer, and the sweep holds the removal
// lock. Passing false leaves the map to the caller.
void WBank::Unload(bool isRemove) {
    if (isRemove) WAudioManager::Instance().RemoveBank(bankName);
    Sound::UnloadBank(bankName);
    isLoad = false;
}

void WAudioManager::SetListener(ObjectRef listener) {
    if (isCloseWwise || !listener) return;
    if (listenerGO) {
        if (listenerGO == listener) return;
        // The former listener loses both components, so that two listeners do not exist side by
        // side.
        if (const auto ear = listenerGO->GetComponent<SoundListener>()) ear->Destroy();
        if (const auto old = listenerGO->GetComponent<AkGameObj>()) old->Destroy();
    }
    // A pooled sound object that still serves the new listener (an update dialog has just sounded) finishes on its
    // own and goes back to the free list; the listener gets one of its own.
    if (const auto entry = akGoDic.find(listener->Id()); entry != akGoDic.end()) {
        if (entry->second && entry->second->isToCache) {
            // Without this the pooled object would go on following the listener, and GetAKGo below
            // would find it in the map and return it. An entry that is not pooled stays and is
            // used again.
            entry->second->followObj = {};
            akGoDic.erase(entry);
        }
    }
    listenerAObj = GetAKGo(listener, false, false);
    // GetAKGo skips its own setup when the entry existed already; this call brings both cases to
    // the same state.
    listenerAObj->InitSoundObj({}, Vec3(0), false, false);
    listener->GetOrAddComponent<SoundListener>();
    listenerGO = std::move(listener);
}

void WAudioManager::Destory() {
    if (soundInit) soundInit->Destroy();
}

// Erases by name, so a name queued twice or already gone does no harm.
void WAudioManager::UnlockRemoveBank() {
    for (const auto& name : std::exchange(delay_remove_bank_list, {})) bankDic.erase(name);
    is_lock_bank = false;
}

void WAudioManager::OnUpdateUnLoadByTime(float time) {
    accTime += time;
    if (accTime < clearTime) return;
    accTime = 0;
    const float now = RealTimeSinceStartup();
    // UpdateUnLoad may remove banks. Under the lock the names are only queued, since erasing the
    // current entry would break this loop over bankDic.
    LockRemoveBank();
    for (const auto& [name, bank] : bankDic) bank->UpdateUnLoad(now);
    UnlockRemoveBank();
}

// Built once and then kept for the whole run: a base of a\b gives a/b/Android.
std::string WAudioManager::GetStreamingBasePath() {
    if (!m_StreamingBasePath) {
        m_StreamingBasePath = ReplaceAll(Sound::DefaultBasePath(), "\\", "/") + "/" + GetPlatformName();
    }
    return *m_StreamingBasePath;
}

void WAudioManager::AddBasePath() {
    Sound::AddBasePath(Corvane::AssetPathDefine::externalFilePath() / GetPersistBasePath());
}

void WAudioManager::SetLanguage(const std::string& language) {
    if (!isCloseWwise) Sound::SetCurrentLanguage(language);
}

Ref<AkGameObj> WAudioManager::TakePooled() {
    const Ref<AkGameObj> akGo = akGameObjPool.Get();
    if (!soundObjRoot) soundObjRoot = SceneObject::Create("SoundObjRoot");
    akGo->Owner().SetParent(soundObjRoot);
    return akGo;
}

// A known object gets the sound object it already has, whatever flags are passed. A new one gets
// either a pooled sound object under the shared root or, with isToCache false, a component on the
// scene object itself. Returns null without an object.
Ref<AkGameObj> WAudioManager::GetAKGo(const ObjectRef& obj, bool isToCache, bool isStatic) {
    if (isCloseWwise || !obj) return {};
    if (const auto entry = akGoDic.find(obj->Id()); entry != akGoDic.end() && entry->second) return entry->second;
    Ref<AkGameObj> akGo;
    if (isToCache) {
        // Read before TakePooled, which creates the root when there is none.
        const bool madeRoot = !soundObjRoot;
        akGo = TakePooled();
        if (madeRoot) soundObjRoot->survivesSceneLoads = true;
    } else {
        akGo = obj->GetOrAddComponent<AkGameObj>();
    }
    akGo->InitSoundObj(obj, Vec3(0), isToCache, isStatic);
    akGoDic[obj->Id()] = akGo;
    return akGo;
}

// A sound at a place serves no scene object and is not listed in akGoDic. The caller has to keep
// the result and hand it to Release with an empty obj.
Ref<AkGameObj> WAudioManager::GetAKGo(Vec3 position) {
    if (isCloseWwise) return {};
    const Ref<AkGameObj> akGo = TakePooled();
    akGo->Owner().name = "Pos";
    // Placed here whatever the position, also at the origin: a reused object would stay where it last was.
    akGo->Owner().Node().SetPosition(position);
    akGo->InitSoundObj({}, position, true, false);
    return akGo;
}

// With an obj, the listed sound object is released and akGo is ignored; akGo counts only when obj
// is empty. A second call for the same obj finds no entry and does nothing.
void WAudioManager::Release(const ObjectRef& obj, const Ref<AkGameObj>& akGo) {
    if (!obj) {
        if (!akGo) return;
        akGameObjPool.Release(akGo);
        akGo->Release();
        return;
    }
    const auto entry = akGoDic.find(obj->Id());
    if (entry == akGoDic.end() || !entry->second) return;
    // Keeps a reference of its own, as the entry is invalid once erased.
    const Ref<AkGameObj> served = entry->second;
    akGoDic.erase(entry);
    akGameObjPool.Release(served);
    served->Release();
}

// Unlike Release, this takes the sound object out of the pool instead of handing it back.
void WAudioManager::RemoveAkGo(const ObjectRef& obj) {
    const auto entry = akGoDic.find(obj.Id());
    if (entry == akGoDic.end()) return;
    akGameObjPool.Remove(entry->second);
    akGoDic.erase(entry);
}

// An entry that is already there stays.
void WAudioManager::AddAKGo(const ObjectRef& obj, const Ref<AkGameObj>& akGo) {
    if (obj) akGoDic.try_emplace(obj->Id(), akGo);
}

std::shared_ptr<WBank> WAudioManager::FindOrMakeBank(const std::string& bankName, bool isAutoUnLoad) {
    if (const auto known = bankDic.find(bankName); known != bankDic.end() && known->second) return known->second;
    // An existing bank keeps its own auto-unload flag.
    auto bank = std::make_shared<WBank>(bankName);
    bank->SetIsAutoUnLoad(isAutoUnLoad);
    return bank;
}

// Returns the bank even when the load failed, so callers that need the data have to look at
// isLoad.
std::shared_ptr<WBank> WAudioManager::LoadBank(const std::string& bankName, bool decodeBank, bool saveDecodedBank,
                                               bool isAutoUnLoad) {
    if (isCloseWwise) return nullptr;
    const std::shared_ptr<WBank> bank = FindOrMakeBank(bankName, isAutoUnLoad);
    bank->Load(decodeBank, saveDecodedBank);
    return bank;
}

std::shared_ptr<WBank> WAudioManager::LoadBank(int id) {
    const auto row = CSVWwise::GetWwise(id);
    // Banks first loaded by id are exempt from the sweep and stay until they are unloaded by name,
    // by id or with all the others.
    return row ? LoadBank(row->bank_name, false, false, false) : nullptr;
}

std::shared_ptr<WBank> WAudioManager::LoadAsync(const std::string& bankName, WBank::LoadCallback callback,
                                                bool isAutoUnLoad) {
    // The callback is dropped without being called.
    if (isCloseWwise) return nullptr;
    const std::shared_ptr<WBank> bank = FindOrMakeBank(bankName, isAutoUnLoad);
    bank->LoadAsync(std::move(callback));
    return bank;
}

void WAudioManager::UnLoadBank(const std::string& bankName) {
    if (isCloseWwise) return;
    const auto bank = bankDic.find(bankName);
    if (bank == bankDic.end()) {
        Logger::LogErrorFormat("不存在 bank {0}", Engine::EscapeControls(bankName));
        return;
    }
    const std::shared_ptr<WBank> record = bank->second;  // Unload removes it from the map.
    record->Unload(true);
}

void WAudioManager::UnLoadBank(int id) {
    if (const auto row = CSVWwise::GetWwise(id)) UnLoadBank(row->bank_name);
}

// Works on a copy of the map, which also keeps the banks alive until the end. While the lock is
// held a loop may be running over bankDic, so the names are queued for UnlockRemoveBank instead of
// clearing it.
void WAudioManager::UnLoadAllBank() {
    const auto banks = bankDic;
    for (const auto& [name, bank] : banks) bank->Unload(false);
    if (!is_lock_bank) {
        bankDic.clear();
        return;
    }
    for (const auto& [name, bank] : banks) delay_remove_bank_list.push_back(name);
}

// Each load calls this again; the first entry stays.
void WAudioManager::AddBank(const std::string& name, std::shared_ptr<WBank> bank) {
    bankDic.try_emplace(name, std::move(bank));
}

void WAudioManager::RemoveBank(const std::string& name) {
    if (!bankDic.contains(name)) return;
    if (is_lock_bank) {
        delay_remove_bank_list.push_back(name);
    } else {
        bankDic.erase(name);
    }
}

// Does not touch the idle stamp; loading the bank or calling Use clears that.
void WAudioManager::AddGlobalEvent(const std::string& bankName, const std::string& eventName) {
    bankEventList[bankName].push_back(eventName);
}

// Takes out one playing, and only the last one starts the idle time. From a, a, b, the end of one
// a leaves a, b and the bank stays in use; when the list is empty, it is stamped. A bank without a
// list is stamped at once.
void WAudioManager::RemoveGlobalEvent(const std::string& bankName, const std::string& eventName, float unLoadTime,
                                      const std::shared_ptr<WBank>& bank) {
    if (const auto list = bankEventList.find(bankName); list != bankEventList.end()) {
        if (const auto event = std::ranges::find(list->second, eventName); event != list->second.end()) {
            list->second.erase(event);
        }
        if (!list->second.empty()) return;
    }
    if (bank) bank->SetLastUseTime(unLoadTime);
}

// The value is remembered as well as sent; with the sound closed neither happens.
void WAudioManager::SetState(const std::string& stateGroup, const std::string& state) {
    if (isCloseWwise) return;
    stateDic[stateGroup] = state;
    Sound::SetState(stateGroup, state);
}

void WAudioManager::SetState(int id) {
    if (const auto row = CSVWwise_state::GetWwise_state(id)) SetState(row->group, row->state);
}

void WAudioManager::SetGlobalRTPCValue(const std::string& name, float value) {
    if (isCloseWwise) return;
    rtpcDic[name] = value;
    Sound::SetGlobalParameter(name, value);
}

void WAudioManager::SetGlobalRTPCValue(int id, float value) {
    if (const auto row = CSVWwise_rtpc::GetWwise_rtpc(id)) SetGlobalRTPCValue(row->rtpc, value);
}

// Answers from the remembered values without asking the engine. A parameter really set to -1 looks
// the same as one never set.
float WAudioManager::GetGlobalRTPCValue(const std::string& name) const {
    const auto value = rtpcDic.find(name);
    return value == rtpcDic.end() ? -1 : value->second;
}

void WAudioManager::StopAllAudio() {
    if (!isCloseWwise) Sound::StopAll();
}

// Creates on demand: even a Stop or IsPlaying for an object that never sounded gives it a sound
// object. The plain pointer stays valid because akGoDic holds a reference; do not keep it beyond
// the call.
AkGameObj* WAudioManager::ObjectFor(const ObjectRef& obj, bool isToCache, bool isStatic) {
    return GetAKGo(obj, isToCache, isStatic).Get();
}

void WAudioManager::PostEventAuto(const ObjectRef& obj, const std::string& bankName, const std::string& eventName,
                                  BankLoadCallback loadBankCB, EndAction endAction, float unLoadTime, bool isCache,
                                  bool isStatic) {
    // Without a sound object both callbacks are dropped and never called.
    if (auto* akGo = ObjectFor(obj, isCache, isStatic)) {
        akGo->PostEventAuto(bankName, eventName, std::move(loadBankCB), std::move(endAction), unLoadTime);
    }
}

void WAudioManager::PostEvent(const ObjectRef& obj, const std::string& eventName, bool isCache, bool isStatic) {
    if (auto* akGo = ObjectFor(obj, isCache, isStatic)) akGo->PostEvent(eventName);
}

void WAudioManager::PostEvent(const ObjectRef& obj, const std::string& eventName, EventCallback callback,
                              std::any cookie, bool isCache, bool isStatic) {
    if (auto* akGo = ObjectFor(obj, isCache, isStatic))
        akGo->PostEvent(eventName, std::move(callback), std::move(cookie));
}

void WAudioManager::PostEventOnce(const ObjectRef& obj, const std::string& eventName) {
    if (auto* akGo = ObjectFor(obj)) akGo->PostEventOnce(eventName);
}

bool WAudioManager::IsPlaying(const ObjectRef& obj, const std::string& bankName, const std::string& eventName) {
    const auto* akGo = ObjectFor(obj);
    return akGo && akGo->IsPlaying(bankName, eventName);
}

void WAudioManager::Stop(const ObjectRef& obj, const std::string& eventName, int transition, FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj)) akGo->Stop(eventName, transition, curve);
}

void WAudioManager::Pause(const ObjectRef& obj, const std::string& eventName, int transition, FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj)) akGo->Pause(eventName, transition, curve);
}

void WAudioManager::Resume(const ObjectRef& obj, const std::string& eventName, int transition, FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj)) akGo->Resume(eventName, transition, curve);
}

void WAudioManager::ExecuteAction(const ObjectRef& obj, const std::string& eventName, ActionType actionType,
                                  int transition, FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj)) akGo->ExecuteAction(eventName, actionType, transition, curve);
}

void WAudioManager::PostTrigger(const ObjectRef& obj, const std::string& triggerName) {
    if (auto* akGo = ObjectFor(obj)) akGo->PostTrigger(triggerName);
}

void WAudioManager::SetSwitch(const ObjectRef& obj, const std::string& switchGroup, const std::string& switchState) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetSwitch(switchGroup, switchState);
}

void WAudioManager::SetRTPCValue(const ObjectRef& obj, const std::string& name, float value) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetRTPCValue(name, value);
}

void WAudioManager::SetAuxSend(const ObjectRef& obj, const std::string& auxName, float value) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetAuxSend(auxName, value);
}

void WAudioManager::SetVolume(const ObjectRef& obj, float volume) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetVolume(volume);
}

void WAudioManager::StopAll(const ObjectRef& obj) {
    if (auto* akGo = ObjectFor(obj)) akGo->StopAll();
}

void WAudioManager::SetObsAndOcc(const ObjectRef& obj, float obstruction, float occlusion) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetObsAndOcc(obstruction, occlusion);
}

// Takes no idle time, unlike the overload by name.
void WAudioManager::PostEventAuto(const ObjectRef& obj, int id, BankLoadCallback loadBankCB, EndAction endAction,
                                  bool isCache, bool isStatic) {
    if (auto* akGo = ObjectFor(obj, isCache, isStatic))
        akGo->PostEventAuto(id, std::move(loadBankCB), std::move(endAction));
}

void WAudioManager::PostEventAuto(int id, const ObjectRef& obj, std::uint32_t uflags, EventCallback callback,
                                  std::any cookie, BankLoadCallback loadBankCB, bool isCache, bool isStatic) {
    if (auto* akGo = ObjectFor(obj, isCache, isStatic)) {
        akGo->PostEventAuto(id, uflags, std::move(callback), std::move(cookie), std::move(loadBankCB));
    }
}

void WAudioManager::PostEvent(const ObjectRef& obj, int id, bool isCache, bool isStatic) {
    if (auto* akGo = ObjectFor(obj, isCache, isStatic)) akGo->PostEvent(id);
}

void WAudioManager::PostEvent(const ObjectRef& obj, int id, EventCallback callback, std::any cookie, bool isCache,
                              bool isStatic) {
    if (auto* akGo = ObjectFor(obj, isCache, isStatic)) akGo->PostEvent(id, std::move(callback), std::move(cookie));
}

void WAudioManager::PostEventOnce(const ObjectRef& obj, int id, bool isCache, bool isStatic) {
    if (auto* akGo = ObjectFor(obj, isCache, isStatic)) akGo->PostEventOnce(id);
}

bool WAudioManager::IsPlaying(const ObjectRef& obj, int id, bool isCache) {
    const auto* akGo = ObjectFor(obj, isCache, false);
    return akGo && akGo->IsPlaying(id);
}

// Here isCache comes before transition, unlike in the short Pause and Resume. A time of 200 passed
// third would turn into true and leave the transition at 0.
void WAudioManager::Stop(const ObjectRef& obj, int id, bool isCache, int transition, FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj, isCache, false)) akGo->Stop(id, transition, curve);
}

// The longer overload has no default arguments, so short calls come here and use a pooled object.
void WAudioManager::Pause(const ObjectRef& obj, int id, int transition, FadeCurve curve) {
    Pause(obj, id, true, transition, curve);
}

void WAudioManager::Resume(const ObjectRef& obj, int id, int transition, FadeCurve curve) {
    Resume(obj, id, true, transition, curve);
}

void WAudioManager::Pause(const ObjectRef& obj, int id, bool isCache, int transition, FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj, isCache, false)) akGo->Pause(id, transition, curve);
}

void WAudioManager::Resume(const ObjectRef& obj, int id, bool isCache, int transition, FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj, isCache, false)) akGo->Resume(id, transition, curve);
}

void WAudioManager::ExecuteAction(const ObjectRef& obj, int id, ActionType actionType, int transition,
                                  FadeCurve curve) {
    if (auto* akGo = ObjectFor(obj)) akGo->ExecuteAction(id, actionType, transition, curve);
}

void WAudioManager::SetSwitch(const ObjectRef& obj, int id) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetSwitch(id);
}

void WAudioManager::SetRTPCValue(const ObjectRef& obj, int id, float value) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetRTPCValue(id, value);
}

void WAudioManager::SetAuxSend(const ObjectRef& obj, int id, float value) {
    if (auto* akGo = ObjectFor(obj)) akGo->SetAuxSend(id, value);
}

// Does nothing without a listener or for the music already current. The row is looked up before
// the old music is stopped, so an unknown id leaves that playing. An id of 0 stands for no music.
void WACustomManager::PlayBGM(int id) {
    if (!wAudio.listenerAObj || id == curBgmID) return;
    const auto row = CSVWwise::GetWwise(id);
    if (!row) return;
    if (curBgmID != 0) ActOnBgm(SoundTypes::ActionType::Stop);
    // curBgmID changes only when the bank load reports success; until then pausing and resuming
    // still act on the earlier id. The weak pointer leads to the address of curBgmID, hence the
    // two dereferences, and locks to null once this object is gone.
    wAudio.PostEventAuto(wAudio.listenerGO, id, [current = std::weak_ptr(alive), id](SoundTypes::Result result) {
        if (const auto bgm = current.lock(); bgm && result == SoundTypes::Result::Success) **bgm = id;
    });
}

void WACustomManager::StopBGM() {
    // Has to come before the reset, since ActOnBgm does nothing while curBgmID is 0.
    ActOnBgm(SoundTypes::ActionType::Stop);
    curBgmID = 0;
}

// Leaves curBgmID as it is, so that ResumeBGM finds the same music.
void WACustomManager::PauseBGM() { ActOnBgm(SoundTypes::ActionType::Pause); }
void WACustomManager::ResumeBGM() { ActOnBgm(SoundTypes::ActionType::Resume); }

// Goes straight to the listener's sound object, using the event name from the table row and no
// fade.
void WACustomManager::ActOnBgm(SoundTypes::ActionType action) {
    if (!wAudio.listenerAObj || curBgmID == 0) return;
    if (const auto row = CSVWwise::GetWwise(curBgmID)) {
        wAudio.listenerAObj->ExecuteAction(row->event_name, action, 0, SoundTypes::FadeCurve::Linear);
    }
}
