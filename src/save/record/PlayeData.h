// The player record. Level, experience, pure iron and power are saved, and the operations that change them raise an
// event; everything else lasts as long as the process.
#pragma once

#include <string>

#include "framework/core/Singleton.h"
#include "save/record/ISaveDataSystem.h"

class PlayeData : public Corvane::Singleton<PlayeData>, public ISaveDataSystem {
public:
    int PlayerLv = 0;
    int PlayerExp = 0;      // Since the first level.
    int NextLvNeedExp = 0;  // What PlayerExp must exceed for the next level.
    int MaxPower = 0;
    int PureIron = 0;
    int Power = 0;

    int Uid = 0;  // 0 until the game server assigns one.
    std::string PassCode;
    std::string PlayerName;

    bool MusicIsOn = false;
    bool SoundIsOn = false;
    bool VirusIsOn = false;  // Vibration.

    // Times are in seconds.
    float OnLineTime = 0;
    int OnLineGetCount = 0;
    float TotalOnLineTime = 0;
    int DayServer = 0;            // Server days begun in this process.
    double DayZeroServer = 0;     // When the next one begins, by the server's clock.
    double OnLineTimeServer = 0;  // Online since this one began.

    int chargeNum = 0;
    bool HaveGetFirstChargeReward = false;
    bool skipUseAdTicketDialogue = false;

    // The account's id: "-1" before there is a record, and empty without a login.
    std::string OpenId() const;
    void SaveUid(int id, std::string passCode);

    // Whole seconds of the local clock since 1970, by which records are dated.
    static std::string RecordTimeText();
    double CurTimeWithRecordFormat() const;
    double RecoreUpdateTime() const { return CurTimeWithRecordFormat(); }

    void AddPlayerExp(int add);
    bool IsRecoverPower() const { return Power < MaxPower; }
    // Only `force` lets the power pass MaxPower.
    void AddPower(int n, bool force);
    void AddPureIron(int n);
    // False, with no change, when there is not enough.
    bool DeductPower(int n);
    bool DeductPureIron(int n);

    bool FirstCharged() const { return chargeNum > 0; }
    void AddChargeNum(int n);
    bool FirstChargeRedPoint() const { return FirstCharged() && !HaveGetFirstChargeReward; }
    // True once, after the first charge.
    bool GetFirstChargeReward();

    // Begins a new server day when one is due. Every frame.
    void ResetDayServer();

    void InitData() override;
    void SaveData(SaveDataGame& save) override;
    void LoadData(const SaveDataGame& save) override;
    void AfterLoad() override;
    void ClearData() override;
};
