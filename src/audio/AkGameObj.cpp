/*
 * Drives a sound object from its registration with the sound engine to its return to the free
 * list. InitSoundObj places and registers it, OnFrame then follows the served object, pushes
 * changed positions and counts silence, and Release unregisters it for the next use. PostEventAuto
 * enters the event in bankEventList, loads the bank, posts the event and takes the entry out at
 * its end; that list is what keeps a pooled object from being handed back. The calls by id look up
 * a table row and pass on to the calls by name.
 */
#include "audio/AkGameObj.h"

#include "audio/WAudioManager.h"
#include "config/tables/Tables.h"
#include "engine/base/Time.h"
#include "framework/logging/Logger.h"

namespace Sound = Platform::SoundEngine;
using namespace Engine;

void SoundListener::OnEnable() { Sound::SetDefaultListener(Owner().Id()); }

void SoundListener::OnDisable() {
    // If another listener was enabled meanwhile, it is the default now and must not be cleared.
    if (Sound::DefaultListener() == Owner().Id()) Sound::SetDefaultListener(std::nullopt);
}

Ref<AkGameObj> AkGameObjPool::Get() {
    while (!list.empty()) {
        const Ref<AkGameObj> first = list.front();
        list.erase(list.begin());
        if (first) return first;
    }
    return SceneObject::Create("SoundObj")->AddComponent<AkGameObj>();
}

void AkGameObjPool::Release(Ref<AkGameObj> obj) {
    // An object listed twice would be handed out to two users.
    if (std::ranges::find(list, obj) == list.end()) list.push_back(std::move(obj));
}

void AkGameObjPool::Remove(const Ref<AkGameObj>& obj) { std::erase(list, obj); }

void AkGameObjPool::Clear() {
    // The list is emptied first, because a destroyed object removes itself from the pool in
    // OnDestroy and would change the list under the loop.
    for (const auto& obj : std::exchange(list, {})) {
        if (obj) obj->Destroy();
    }
}

Vec3 AkGameObj::GetPosition() const {
    const Transform& node = Owner().Node();
    if (!m_positionOffsetData) return node.Position();
    // The offset turns with the node: at (5, 0, 0) with its forward along +x, an offset of (0, 0,
    // 1) gives (6, 0, 0).
    return node.Position() + node.Rotation() * *m_positionOffsetData;
}

Vec3 AkGameObj::GetForward() const { return Owner().Node().Rotation() * Vec3(0, 0, 1); }
Vec3 AkGameObj::GetUpward() const { return Owner().Node().Rotation() * Vec3(0, 1, 0); }

AkGameObj::PositionData AkGameObj::ReadPosition() const { return {GetPosition(), GetForward(), GetUpward()}; }

void AkGameObj::PushPosition(const PositionData& data) {
    Sound::SetPosition(SoundId(), data.position, data.forward, data.up);
}

void AkGameObj::OnCreate() {
    if (!isStaticObject) m_posData.emplace();
}

// A zero `pos` counts as none given and leaves the node where it is; a `follow` object overrides
// `pos` in any case. If registering fails, neither position nor listeners are set, and
// isRegistered stays false so that a later call tries again.
void AkGameObj::InitSoundObj(Ref<SceneObject> follow, Vec3 pos, bool toCache, bool isStatic) {
    isCache = false;
    followObj = std::move(follow);
    isToCache = toCache;
    isStaticObject = isStatic;
    accTime = 0;
    if (pos != Vec3(0)) Owner().Node().SetPosition(pos);
    if (followObj) Owner().Node().SetPosition(followObj->Node().Position());
    if (!m_Collider) m_Collider = Owner().GetComponent<Collider>();
    if (Register() != Result::Success) return;
    PushPosition(ReadPosition());
    // The banks know no environments, so a collider changes no aux send.
    for (const auto& listener : m_listeners.initialListenerList) AddListener(listener);
}

void AkGameObj::Release() {
    isCache = true;
    followObj = {};
    if (Sound::IsInitialized()) Sound::UnregisterObject(SoundId());
    // Otherwise a later Register would report success without registering.
    isRegistered = false;
}

AkGameObj::Result AkGameObj::Register() {
    if (isRegistered) return Result::Success;
    const Result result = Sound::RegisterObject(SoundId(), Owner().name);
    isRegistered = result == Result::Success;
    return result;
}

// useDefaultListeners mirrors the list: off once a listener is added, on again when RemoveListener
// empties it.
void AkGameObj::AddListener(Ref<SoundListener> listener) {
    if (std::ranges::find(m_listeners.listenerList, listener) != m_listeners.listenerList.end()) return;
    m_listeners.listenerList.push_back(std::move(listener));
    m_listeners.useDefaultListeners = false;
}

void AkGameObj::RemoveListener(const Ref<SoundListener>& listener) {
    std::erase(m_listeners.listenerList, listener);
    m_listeners.useDefaultListeners = m_listeners.listenerList.empty();
}

// Without a stored record, as for an object created static, there is nothing to compare with, so
// the position is pushed even when `force` is false.
void AkGameObj::SetPosition(bool force) {
    const PositionData now = ReadPosition();
    if (!force && m_posData && m_posData->position == now.position && m_posData->forward == now.forward &&
        m_posData->up == now.up) {
        return;
    }
    if (m_posData) *m_posData = now;
    PushPosition(now);
}

void AkGameObj::AddObjectEvent(const std::string& bankName, const std::string& eventName) {
    bankEventList[bankName].push_back(eventName);
}

// Takes out one entry, not all of that name: an event posted twice still counts as playing after
// its first end. The time and the bank are not used here.
void AkGameObj::RemoveObjectEvent(const std::string& bankName, const std::string& eventName, float,
                                  const std::shared_ptr<WBank>&) {
    const auto list = bankEventList.find(bankName);
    if (list == bankEventList.end()) return;
    const auto event = std::ranges::find(list->second, eventName);
    if (event == list->second.end()) return;
    list->second.erase(event);
    // OnFrame reads an empty map as silence, so a bank must not stay behind with an empty list.
    if (list->second.empty()) bankEventList.erase(list);
}

// Sees just what went through AddObjectEvent; an event posted with plain PostEvent does not count.
bool AkGameObj::IsPlaying(const std::string& bankName, const std::string& eventName) const {
    const auto list = bankEventList.find(bankName);
    return list != bankEventList.end() && std::ranges::find(list->second, eventName) != list->second.end();
}

bool AkGameObj::IsPlaying(int id) const {
    const auto row = CSVWwise::GetWwise(id);
    return row && IsPlaying(row->bank_name, row->event_name);
}

void AkGameObj::PostEventAuto(const std::string& bankName, const std::string& eventName, BankLoadCallback loadBankCB,
                              EndAction endAction, float unLoadTime) {
    endOfEventCB = std::move(endAction);
    // The event may outlast the object, so the callback holds a Ref and checks it instead of using
    // `this`.
    Ref<AkGameObj> self = this;
    PostEventAuto(
        bankName, eventName, 0,
        [self](const std::any& cookie, SoundTypes::CallbackType type, const SoundTypes::CallbackInfo& info) {
            if (self) self->PostEventAutoCallBack(cookie, type, info);
        },
        {}, std::move(loadBankCB), unLoadTime);
}

void AkGameObj::PostEventAuto(const std::string& bankName, const std::string& eventName, std::uint32_t uflags,
                              EventCallback callback, std::any cookie, BankLoadCallback loadBankCB, float unLoadTime) {
    // Shared by the load callback and the event callback, which may both run after this call has
    // returned.
    struct Closure {
        std::string bankName, eventName;
        std::uint32_t uflags;
        float unLoadTime;
        EventCallback callback;
        std::any cookie;
        BankLoadCallback loadBankCB;
        Ref<AkGameObj> owner;
        std::shared_ptr<WBank> bank;
    };
    auto closure = std::make_shared<Closure>(Closure{bankName, eventName, uflags, unLoadTime, std::move(callback),
                                                     std::move(cookie), std::move(loadBankCB), this, nullptr});
    // Counts as playing while the bank loads, so that a pooled object is not handed back meanwhile.
    AddObjectEvent(bankName, eventName);
    WAudioManager::Instance().LoadAsync(
        bankName,
        [closure](const std::shared_ptr<WBank>& bank, Result result) {
            closure->bank = bank;
            const Ref<AkGameObj>& owner = closure->owner;
            if (result != Result::Success) {
                // The entry made before the load is taken back, or the object would count as
                // playing for good.
                if (owner) owner->RemoveObjectEvent(closure->bankName, closure->eventName);
            } else if (owner) {
                // Counted only now, when the event is about to be posted, so that
                // RemoveGlobalEvent at its end has a matching entry. If the owner died during the
                // load, nothing is counted or posted.
                WAudioManager::Instance().AddGlobalEvent(closure->bankName, closure->eventName);
                owner->PostEvent(
                    closure->eventName, closure->uflags | Sound::EndOfEventFlag,
                    [closure](const std::any& cookie, SoundTypes::CallbackType type,
                              const SoundTypes::CallbackInfo& info) {
                        if (type == SoundTypes::CallbackType::EndOfEvent) {
                            if (closure->owner)
                                closure->owner->RemoveObjectEvent(closure->bankName, closure->eventName);
                            // Runs even when the owner is gone, since this entry is the manager's
                            // and not the object's.
                            WAudioManager::Instance().RemoveGlobalEvent(closure->bankName, closure->eventName,
                                                                        closure->unLoadTime, closure->bank);
                        }
                        // The caller's callback comes last, so the entry of this playing is
                        // already out of the list when its end is reported.
                        if (closure->callback) closure->callback(cookie, type, info);
                    },
                    closure->cookie);
            }
            if (closure->loadBankCB) closure->loadBankCB(result);
        },
        true);
}

void AkGameObj::PostEventAutoCallBack(const std::any&, SoundTypes::CallbackType type, const SoundTypes::CallbackInfo&) {
    if (type == SoundTypes::CallbackType::EndOfEvent && endOfEventCB) endOfEventCB();
}

void AkGameObj::PostEvent(const std::string& eventName) { Sound::PostEvent(eventName, SoundId()); }

void AkGameObj::PostEvent(const std::string& eventName, std::uint32_t uflags, EventCallback callback, std::any cookie) {
    Sound::PostEvent(eventName, SoundId(), uflags, std::move(callback), std::move(cookie));
}

void AkGameObj::PostEvent(const std::string& eventName, EventCallback callback, std::any cookie) {
    PostEvent(eventName, Sound::EndOfEventFlag, std::move(callback), std::move(cookie));
}

// The action travels in the callback, so several events can each keep their own, unlike
// endOfEventCB.
void AkGameObj::PostEvent(const std::string& eventName, EndAction action) {
    PostEvent(
        eventName,
        [action = std::move(action)](const std::any&, SoundTypes::CallbackType type, const SoundTypes::CallbackInfo&) {
            if (type == SoundTypes::CallbackType::EndOfEvent && action) action();
        },
        {});
}

void AkGameObj::PostEventOnce(const std::string& eventName) {
    Ref<AkGameObj> self = this;
    PostEvent(eventName, [self] {
        if (self) self->Destroy();
    });
}

// Names this object to the engine, so it is meant for the event as played here. bankEventList is
// left as it is; an entry goes when its end is reported.
void AkGameObj::ExecuteAction(const std::string& eventName, ActionType actionType, int transitionDuration,
                              FadeCurve curve) {
    Sound::ExecuteActionOnEvent(eventName, actionType, SoundId(), transitionDuration, curve);
}

void AkGameObj::Stop(const std::string& eventName, int transitionDuration, FadeCurve curve) {
    ExecuteAction(eventName, ActionType::Stop, transitionDuration, curve);
}
void AkGameObj::Pause(const std::string& eventName, int transitionDuration, FadeCurve curve) {
    ExecuteAction(eventName, ActionType::Pause, transitionDuration, curve);
}
void AkGameObj::Resume(const std::string& eventName, int transitionDuration, FadeCurve curve) {
    ExecuteAction(eventName, ActionType::Resume, transitionDuration, curve);
}

void AkGameObj::PostTrigger(const std::string& triggerName) { Sound::PostTrigger(triggerName, SoundId()); }

void AkGameObj::SetSwitch(const std::string& switchGroup, const std::string& switchState) {
    switchDic[switchGroup] = switchState;
    Sound::SetSwitch(switchGroup, switchState, SoundId());
}

void AkGameObj::SetRTPCValue(const std::string& name, float value) {
    rtpcDic[name] = value;
    Sound::SetParameter(name, value, SoundId());
}

void AkGameObj::SetAuxSend(const std::string& auxName, float auxValue) {
    auxSendDic[auxName] = auxValue;
    Sound::SetAuxSends(SoundId(), {{Sound::IdOf(auxName), auxValue}});
}

void AkGameObj::SetVolume(float volume) { Sound::SetOutputVolume(SoundId(), volume); }

void AkGameObj::StopAll() { Sound::StopAll(SoundId()); }

void AkGameObj::SetObsAndOcc(float obstruction, float occlusion) {
    obs = obstruction;
    occ = occlusion;
    const auto& listener = WAudioManager::Instance().listenerGO;
    Sound::SetObstructionAndOcclusion(SoundId(), listener ? listener->Id() : 0, obstruction, occlusion);
}

// Without a row neither callback is called, so a caller must not wait for one.
void AkGameObj::PostEventAuto(int id, BankLoadCallback loadBankCB, EndAction endAction) {
    if (const auto row = CSVWwise::GetWwise(id)) {
        PostEventAuto(row->bank_name, row->event_name, std::move(loadBankCB), std::move(endAction), row->unLoadTime);
    }
}

void AkGameObj::PostEventAuto(int id, std::uint32_t uflags, EventCallback callback, std::any cookie,
                              BankLoadCallback loadBankCB) {
    // Zero and negative ids are skipped without a log line; an unknown positive id is logged as an
    // error.
    if (id <= 0) return;
    const auto row = CSVWwise::GetWwise(id);
    if (!row) {
        Logger::LogErrorFormat("wwise不存在id = {0}，阿栎请检查", id);
        return;
    }
    PostEventAuto(row->bank_name, row->event_name, uflags, std::move(callback), std::move(cookie),
                  std::move(loadBankCB), row->unLoadTime);
}

void AkGameObj::PostEvent(int id) {
    if (const auto row = CSVWwise::GetWwise(id)) PostEvent(row->event_name);
}

void AkGameObj::PostEvent(int id, EventCallback callback, std::any cookie) {
    if (const auto row = CSVWwise::GetWwise(id)) PostEvent(row->event_name, std::move(callback), std::move(cookie));
}

// Without a row no event is posted, and so the object is not destroyed either.
void AkGameObj::PostEventOnce(int id) {
    if (const auto row = CSVWwise::GetWwise(id)) PostEventOnce(row->event_name);
}

void AkGameObj::ExecuteAction(int id, ActionType actionType, int transitionDuration, FadeCurve curve) {
    if (const auto row = CSVWwise::GetWwise(id)) ExecuteAction(row->event_name, actionType, transitionDuration, curve);
}

void AkGameObj::Stop(int id, int transitionDuration, FadeCurve curve) {
    ExecuteAction(id, ActionType::Stop, transitionDuration, curve);
}
void AkGameObj::Pause(int id, int transitionDuration, FadeCurve curve) {
    ExecuteAction(id, ActionType::Pause, transitionDuration, curve);
}
void AkGameObj::Resume(int id, int transitionDuration, FadeCurve curve) {
    ExecuteAction(id, ActionType::Resume, transitionDuration, curve);
}

void AkGameObj::SetSwitch(int id) {
    if (const auto row = CSVWwise_switch::GetWwise_switch(id)) SetSwitch(row->group, row->state);
}

void AkGameObj::SetRTPCValue(int id, float value) {
    if (const auto row = CSVWwise_rtpc::GetWwise_rtpc(id)) SetRTPCValue(row->rtpc, value);
}

void AkGameObj::SetAuxSend(int id, float value) {
    if (const auto row = CSVWwise_auxbus::GetWwise_auxbus(id)) SetAuxSend(row->ausbus, value);
}

void AkGameObj::OnFrame() {
    // A free pooled object has nothing to follow and no silence to count. An attached one never
    // takes this exit, whatever isCache says.
    if (isCache && isToCache) return;
    if (isToCache) {
        // Silence must be unbroken, since a listed event resets the count. With totalTime 0.1 and
        // frames of 0.04 s the sum runs 0.04, 0.08, 0.12, so the object goes back on the third
        // silent frame.
        if (!bankEventList.empty()) {
            accTime = 0;
        } else if ((accTime += Time::Delta()) > totalTime) {
            WAudioManager::Instance().Release(followObj, this);
            return;
        }
    }
    // Comes after the silence count, so that static pooled objects are handed back too.
    if (isStaticObject) return;
    // Takes over the position alone; forward and up stay those of the sound object's own node.
    if (followObj) Owner().Node().SetPosition(followObj->Node().Position());
    const PositionData now = ReadPosition();
    // A fresh record has a zero forward, which no real direction equals, so the comparison below
    // fails and the position is pushed.
    if (!m_posData) m_posData.emplace();
    if (m_posData->position == now.position && m_posData->forward == now.forward && m_posData->up == now.up) return;
    *m_posData = now;
    PushPosition(now);
}

// PostEventOnce destroys an object without calling Release, so the manager's entry, the free list
// and the registration are cleared here.
void AkGameObj::OnDestroy() {
    WAudioManager::Instance().RemoveAkGo(followObj);
    WAudioManager::Instance().akGameObjPool.Remove(this);
    if (Sound::IsInitialized()) Sound::UnregisterObject(SoundId());
}
