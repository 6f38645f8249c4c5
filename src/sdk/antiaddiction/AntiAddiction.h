// The game's side of the real-name and minors' play-time rules that the publisher enforces: the holidays with their
// larger allowance, the pending receivers of the two real-name checks, the reaction to the publisher's trigger, and an
// exit message box. Main thread only; the channel SDKs deliver every answer here.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "framework/core/Singleton.h"
#include "save/record/ISaveDataSystem.h"

class AntiAddiction : public Corvane::Singleton<AntiAddiction>, public ISaveDataSystem {
public:
    std::function<void(bool ok, bool isAdult)> RealNameAC;        // The pending real-name check, if any.
    std::function<void(bool isRealNameVerified)> RealNameInfoAC;  // The pending device query, if any.
    static inline bool ServerQuit_Pimaru = true;                  // The message box quits the game on confirm.
    static inline bool ServerQuit_Onesdk = true;
    double StartLoginTime_local = 0;  // Local seconds since 1970 at the start of the latest login run.
    int no_realNamePlayTime = 5;      // Hours a day without a real name.
    double visitorCanPlayNextTime = 0;
    std::set<std::string> HolidaysHas;  // Such as "10月1日".
    bool IsRealNameVerified = false;

    // Adds every date of the holiday table.
    void SetHolidaysHas();
    bool IsHolidays(int month, int day);
    // Hours of play a day with a verified real name.
    int is_realNamePlayTime(int month, int day);

    void RealNameVerified(std::function<void(bool, bool)> callback);
    void GetDeviceRealNameVerifiedInfo(std::function<void(bool)> callback);

    void RealNameVerified_OnSuc(bool isAdult);
    void RealNameVerified_OnFail(int Errno, const std::string& ErrMsg);
    void GetDeviceRealNameVerifiedInfo_OnSuc(bool isRealNameVerified, bool isAdult);
    void GetDeviceRealNameVerifiedInfo_OnFail(int errorNumber, const std::string& errMsg);
    void onTriggerAntiAddiction(int canPlayTime, bool autoPopup);

    void MessageBoxShow(bool _isExitApp, const std::string& _message, bool isOneSDK);

    void InitData() override {}
    void SaveData(SaveDataGame& save) override;
    void LoadData(const SaveDataGame& save) override;
    void AfterLoad() override {}
    void ClearData() override {}
};
