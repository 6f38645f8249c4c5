// The root record of the game's save file. Its fields are the file's keys; the registered systems fill and read them,
// and a field that no system writes passes through a load and a save unchanged.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "framework/core/Args.h"
#include "save/record/ISaveDataHelper.h"
#include "save/record/ISaveDataSystem.h"
#include "save/record/OrderData.h"

class SaveDataGame : public ISaveDataHelper {
public:
    static constexpr int ver_modify_1000 = 1000;
    static constexpr int ver_modify_2000 = 2000;
    static constexpr int ver_modify_3000 = 3000;
    static constexpr int ver_modify_4000 = 4000;
    static constexpr int finalVersion = ver_modify_4000;

    // Reserved for the in-memory preferences.
    std::vector<std::string> prefsIntDataKey;
    std::vector<int> prefsIntDataValue;
    std::vector<std::string> prefsFloatDataKey;
    std::vector<float> prefsFloatDataValue;
    std::vector<std::string> prefsStringDataKey;
    std::vector<std::string> prefsStringDataValue;

    ::SDKPaySaveData SDKPaySaveData;
    double visitorCanPlayNextTime = 0;
    int playerLv = 0;
    int playerExp = 0;
    int pureIron = 0;
    int power = 0;
    int maxPower = 0;
    int Version = finalVersion;

    // Shared by every root record, in the order of registration.
    static inline std::vector<ISaveDataSystem*> SaveDataSystems;

    // Once in a process.
    static void RegisterSystems();
    static void ClearModelData(const Corvane::Args& args);
    // True from ClearModelData until the next load: what the systems hold then is nobody's progress.
    static bool AwaitsLoad() { return awaitsLoad; }

    // A system that fails in one of these is logged, and the others still run.
    void InitData() override;
    void LoadData() override;
    std::string SaveData() override;
    std::unique_ptr<ISaveDataHelper> NewRecord(std::string_view json) const override;
    // The record that a parsed save holds. Throws Engine::FormatError where it holds none, as NewRecord does.
    static std::unique_ptr<SaveDataGame> Read(const Engine::Json& json);

    // For systems that keep collections, which the file holds as lists.
    template <class Map, class Key, class Value>
    static void SaveDictionary(const Map& dic, std::vector<Key>& keyList, std::vector<Value>& valueList) {
        keyList.clear();
        valueList.clear();
        for (const auto& [key, value] : dic) {
            keyList.push_back(key);
            valueList.push_back(value);
        }
    }
    template <class Map, class Key, class Value>
    static void LoadDictionary(Map& dic, const std::vector<Key>& keyList, const std::vector<Value>& valueList) {
        dic.clear();
        for (std::size_t i = 0; i < std::min(keyList.size(), valueList.size()); ++i) dic[keyList[i]] = valueList[i];
    }
    template <class Set, class T>
    static void SaveHashSet(const Set& set, std::vector<T>& list) {
        list.assign(set.begin(), set.end());
    }
    template <class Set, class T>
    static void LoadHashSet(Set& set, const std::vector<T>& list) {
        set = Set(list.begin(), list.end());
    }
    template <class T>
    static void SaveQueue(const std::deque<T>& queue, std::vector<T>& list) {
        list.assign(queue.begin(), queue.end());
    }
    template <class T>
    static void LoadQueue(std::deque<T>& queue, const std::vector<T>& list) {
        queue.assign(list.begin(), list.end());
    }

private:
    void UpgradeVersion();

    static inline bool awaitsLoad = false;
};
