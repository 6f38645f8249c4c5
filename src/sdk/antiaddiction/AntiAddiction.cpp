/*
 * Keeps one pending receiver for each of the two real-name checks, passes the request to the
 * current channel and hands on the answer when the channel calls back through the matching _OnSuc
 * or _OnFail method. The channel itself is given nullptr, so answers travel through this singleton
 * and not through the channel call's parameter. The play-time allowance depends on the holiday
 * set, which has to be filled before a date is looked up. The publisher's trigger and the message
 * box can both end the game.
 */
#include "sdk/antiaddiction/AntiAddiction.h"

#include "config/language/LanguageManager.h"
#include "config/tables/Tables.h"
#include "engine/Application.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "save/record/SaveDataGame.h"
#include "sdk/SDKManager.h"
#include "ui/messages/MessageManager.h"

namespace {

constexpr int HolidayPlayTime = 10;
constexpr int WorkdayPlayTime = 5;

void QuitGame() { Engine::Application::Quit(); }

}  // namespace

void AntiAddiction::SetHolidaysHas() {
    for (const auto& [key, row] : CSVHoliday::GetAllDic(true)) {
        if (row) HolidaysHas.insert(row->holidaydate);
    }
}

bool AntiAddiction::IsHolidays(int month, int day) {
    // The table's dates are not translated, so neither is the key.
    const std::string key = Engine::Format("{0}月{1}日", month, day);
    // The match is exact text, without leading zeros: month 5 and day 1 look for "5月1日". While the
    // set is still empty, every date counts as a workday.
    const bool isHoliday = HolidaysHas.contains(key);
    Logger::Log(key + " 是否节假日 IsHolidays" + Engine::ToText(isHoliday));
    return isHoliday;
}

int AntiAddiction::is_realNamePlayTime(int month, int day) {
    return IsHolidays(month, day) ? HolidayPlayTime : WorkdayPlayTime;
}

void AntiAddiction::RealNameVerified(std::function<void(bool, bool)> callback) {
    Logger::LogWarning("实名验证！");
    // Stored before the channel is asked, because a channel may answer inside the call, as
    // QuendNoneSDK does. A new request replaces a receiver that is still waiting.
    RealNameAC = std::move(callback);
    SDKManager::Instance().Current().RealNameVerified(nullptr);
}

void AntiAddiction::GetDeviceRealNameVerifiedInfo(std::function<void(bool)> callback) {
    Logger::LogWarning("实名消息！");
    RealNameInfoAC = std::move(callback);
    SDKManager::Instance().Current().GetDeviceRealNameVerifiedInfo(nullptr);
}

void AntiAddiction::RealNameVerified_OnSuc(bool isAdult) {
    Logger::LogFormat("实名认证成功 isAdult：{0}\n", isAdult);
    IsRealNameVerified = true;
    // Taken out first, so that the receiver may ask again.
    if (const auto receiver = std::exchange(RealNameAC, nullptr)) receiver(true, isAdult);
}

void AntiAddiction::RealNameVerified_OnFail(int Errno, const std::string& ErrMsg) {
    Logger::LogFormat("实名认证失败 Errno：{0},Errno : {1} \n", Errno, Engine::EscapeControls(ErrMsg));
    MessageManager::Instance().AddTips(Engine::Format("Errno：{0} {1}", Errno, ErrMsg));
    // It stays pending, so that a later success reaches it too.
    if (const auto receiver = RealNameAC) receiver(false, false);
}

void AntiAddiction::GetDeviceRealNameVerifiedInfo_OnSuc(bool isRealNameVerified, bool isAdult) {
    Logger::LogFormat("获取设备实名认证信息成功 isRealNameVerified：{0},isAdult : {1} \n", isRealNameVerified, isAdult);
    // The receiver learns only whether a real name is verified; isAdult goes no further than the
    // log.
    if (const auto receiver = std::exchange(RealNameInfoAC, nullptr)) receiver(isRealNameVerified);
}

void AntiAddiction::GetDeviceRealNameVerifiedInfo_OnFail(int errorNumber, const std::string& errMsg) {
    Logger::LogFormat("获取设备实名认证信息失败 Errno：{0},Errno : {1} \n", errorNumber,
                      Engine::EscapeControls(errMsg));
}

void AntiAddiction::onTriggerAntiAddiction(int canPlayTime, bool autoPopup) {
    Logger::LogFormat("防沉迷回调:剩余可玩时间:{0},防沉迷弹窗是否已弹出:{1}", canPlayTime, autoPopup);
    // The popup flag alone decides. canPlayTime is logged, but even 0 does not close the game
    // while autoPopup is false.
    if (!autoPopup) return;
    Logger::Log("防沉迷弹窗已自动弹出，游戏可关闭应用！");
    QuitGame();
}

void AntiAddiction::MessageBoxShow(bool _isExitApp, const std::string& _message, bool isOneSDK) {
    // The rule is read once, when the box is built, so a later change of the static flags affects
    // neither the label nor the action of an open box. With the flags at their initial true, the
    // button quits even if _isExitApp is false.
    const bool quitRule = isOneSDK ? ServerQuit_Onesdk : ServerQuit_Pimaru;
    const std::string buttonText = LanguageHelper::GetText(_isExitApp || quitRule ? "退 出" : "确 定");
    const bool quits = _isExitApp || quitRule;
    MessageManager::Instance().AddMessageBox(
        _message,
        [quits] {
            if (quits) QuitGame();
        },
        buttonText, false);
}

void AntiAddiction::SaveData(SaveDataGame& save) { save.visitorCanPlayNextTime = visitorCanPlayNextTime; }

void AntiAddiction::LoadData(const SaveDataGame& save) { visitorCanPlayNextTime = save.visitorCanPlayNextTime; }
