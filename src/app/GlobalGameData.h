// Counters for the analytics' start report. They last as long as the process: the save hooks keep nothing.
#pragma once

#include "framework/events/EventManager.h"
#include "save/record/ISaveDataSystem.h"

class GlobalGameData : public Corvane::Singleton<GlobalGameData>, public ISaveDataSystem {
public:
    int Day = 0;
    int onlineUninterrupted = 0;
    int adWathcedTime = 0;  // Rewarded ads watched.

    int onlineAccum() const { return Day; }

    void RegisterEvents() {
        Corvane::EventManager::Instance().AddEventListener(EventDefine::OnADVFinish,
                                                           {this, &GlobalGameData::OnAdvFinish});
    }
    void OnAdvFinish(const Corvane::Args&) { ++adWathcedTime; }

    void InitData() override {}
    void SaveData(SaveDataGame&) override {}
    void LoadData(const SaveDataGame&) override {}
    void AfterLoad() override {}
    void ClearData() override {}
    void ClearAfterLoad() {}
};
