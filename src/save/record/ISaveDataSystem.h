// A module that keeps some of its state in the save record.
#pragma once

class SaveDataGame;

class ISaveDataSystem {
public:
    // Sets up a fresh record.
    virtual void InitData() = 0;
    virtual void SaveData(SaveDataGame& save) = 0;
    virtual void LoadData(const SaveDataGame& save) = 0;
    // Recomputes derived values once every system has loaded.
    virtual void AfterLoad() = 0;
    // Forgets the account's state; a load follows.
    virtual void ClearData() = 0;

protected:
    virtual ~ISaveDataSystem() = default;
};
