/*
 * Copies the loaded settings into the framework's static fields. SettingManager::Init has to come
 * first, because everything after it reads its members; abEncry alone is fixed here, at false.
 */
#include "app/BaseSetup.h"

#include "config/SettingManager.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"

void BaseSetup::Setup() {
    SettingManager::Init();
    Corvane::AppInfo::Setup(SettingManager::game_version, SettingManager::res_version);
    GameSettingSetup::Setup();
}

void GameSettingSetup::Setup() {
    Corvane::GameSetting::hotUpdateMode = SettingManager::isHotUpdate;
    Corvane::GameSetting::encrypt = SettingManager::isEncrypt;
    Corvane::GameSetting::abEncry = false;
    Corvane::GameSetting::hotUpdateConfigId = SettingManager::hot_update_config_id;
}
