/*
 * Holds the player's live progress and exchanges it with the save record. A new game goes through
 * InitData, a load through LoadData and then AfterLoad; both paths use AfterLoad to take MaxPower
 * and NextLvNeedExp from the config tables instead of the record. In play, changes to experience,
 * power and pure iron use saturating arithmetic and then raise their event.
 */
#include "save/record/PlayeData.h"

#include <climits>
#include <limits>
#include <optional>

#include "config/tables/Tables.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "framework/time/TimeUtil.h"
#include "platform/Preferences.h"
#include "save/record/SaveDataGame.h"
#include "save/record/SaveRepository.h"
#include "save/server/ServerManager.h"

namespace {

void Notify(int eventId) { Corvane::EventManager::Instance().NotifyEvent(eventId); }

// The sum is formed in 64 bits and then clamped, so it can't wrap: 2147483647 plus 1 stays
// 2147483647.
int SaturatingAdd(int value, std::int64_t change) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value + change, Limits::min(), Limits::max()));
}

bool Deduct(int& stock, int amount, int eventId) {
    if (stock < amount) return false;
    // Widened before the minus sign, because the negated minimum of int does not fit an int.
    stock = SaturatingAdd(stock, -std::int64_t{amount});
    Notify(eventId);
    return true;
}

template <class Row>
Row Required(Row row) {
    // The throw cuts short InitData or AfterLoad; when SaveDataGame drives them, ForEachSystem
    // logs it and continues.
    if (!row) throw std::runtime_error("a table lacks a row that the player record needs");
    return row;
}

// A broken record may name a level that the table lacks: it stands for the highest level below it that the table has,
// or for the lowest level when there is none below.
int KnownLevel(int level) {
    // One pass that needs no order in the table. With levels 1, 2 and 5, a 4 gives 2, a 5 stays 5,
    // and a 0 finds nothing below and gives 1.
    std::optional<int> below;
    std::optional<int> lowest;
    for (const auto& [key, row] : CSVLevel::GetAllDic()) {
        if (!row) continue;
        if (row->level <= level && row->level > below.value_or(INT_MIN)) below = row->level;
        if (row->level < lowest.value_or(INT_MAX)) lowest = row->level;
    }
    if (!below && !lowest) throw std::runtime_error("the level table has no rows");
    return below.value_or(*lowest);
}

}  // namespace

// Read from the preferences on each call, so a deleted or changed id shows at once.
std::string PlayeData::OpenId() const {
    return Platform::Preferences::GetString(SaveRepository::openId, SaveRepository::openIdDefaultValue);
}

void PlayeData::SaveUid(int id, std::string passCode) {
    Uid = id;
    PassCode = std::move(passCode);
}

std::string PlayeData::RecordTimeText() { return Engine::ToText(Corvane::TimeUtil::timestemp(), "F0"); }

// Goes through the text so that the number equals what a stored time stamp parses to, without a
// fraction.
double PlayeData::CurTimeWithRecordFormat() const { return Engine::Parse<double>(RecordTimeText()); }

void PlayeData::AddPlayerExp(int add) {
    if (add < 0) {
        Logger::LogErrorFormat("添加经验值不合法:{0}", add);
        return;
    }
    int total = SaturatingAdd(PlayerExp, add);
    // Experience is a running total and is not reduced by a level. With 90 held, 100 needed and 20
    // added, 110 passes the threshold; if the next row says 250, the loop ends at 110. Exactly 100
    // does not raise the level, and a large gain can pass several levels.
    while (total > NextLvNeedExp) {
        const auto next = CSVLevel::GetLevel(SaturatingAdd(PlayerLv, 1));
        if (!next) {
            Logger::LogError("已经满级!");
            // At the top level the surplus is dropped, so the total rests on the last threshold.
            total = NextLvNeedExp;
            break;
        }
        ++PlayerLv;
        NextLvNeedExp = next->levelUpNeedExp;
        // Raised once for each level, while PlayerExp still holds the total from before the gain.
        Notify(EventDefine::OnPlayerLvChange);
    }
    PlayerExp = total;
    Notify(EventDefine::OnPlayerExpChange);
}

void PlayeData::AddPower(int n, bool force) {
    Power = SaturatingAdd(Power, n);
    // At 98 of 100, adding 5 gives 100 here, and 103 with force.
    if (!force) Power = std::min(Power, MaxPower);
    Notify(EventDefine::OnPowerChange);
}

void PlayeData::AddPureIron(int n) {
    PureIron = SaturatingAdd(PureIron, n);
    Notify(EventDefine::OnPureIronChange);
}

bool PlayeData::DeductPower(int n) { return Deduct(Power, n, EventDefine::OnPowerChange); }

bool PlayeData::DeductPureIron(int n) { return Deduct(PureIron, n, EventDefine::OnPureIronChange); }

void PlayeData::AddChargeNum(int n) { chargeNum = SaturatingAdd(chargeNum, n); }

bool PlayeData::GetFirstChargeReward() {
    if (!FirstChargeRedPoint()) return false;
    // This flag turns FirstChargeRedPoint false, which is what makes a second call fail. Handing
    // out the reward is left to the caller.
    HaveGetFirstChargeReward = true;
    return true;
}

void PlayeData::ResetDayServer() {
    const ServerManager& server = ServerManager::Instance();
    if (!server.ServerTimestampInitialized) return;
    // The server's clock counts milliseconds, DayZeroServer seconds.
    const std::int64_t seconds = server.CurServerTimeStamp() / 1000;
    // DayZeroServer starts at 0, so the first call with a known server time begins a day at once.
    if (DayZeroServer > static_cast<double>(seconds)) return;

    DayZeroServer = Corvane::TimeUtil::GetMidnightTimeStemp(seconds);
    ++DayServer;
    OnLineTimeServer = 0;
    Logger::LogFormat("<color=red>ResetDayZeroServer next:{0}</color>",
                      Corvane::TimeUtil::ConvertLocalDateTime(DayZeroServer));
}

void PlayeData::InitData() {
    ClearData();
    PlayerLv = Required(CSVLevel::GetLevel(1))->level;
    // Needs PlayerLv, from which it looks up the threshold, and sets MaxPower, with which the
    // power is then filled. Hence the level before it and the power after it.
    AfterLoad();
    Power = MaxPower;
}

void PlayeData::SaveData(SaveDataGame& save) {
    save.playerLv = PlayerLv;
    save.playerExp = PlayerExp;
    save.pureIron = PureIron;
    save.power = Power;
    // Written but not read back by LoadData: AfterLoad takes the limit from the table, so a
    // changed table applies to old saves too.
    save.maxPower = MaxPower;
}

void PlayeData::LoadData(const SaveDataGame& save) {
    // Taken as it stands; AfterLoad checks it against the level table.
    PlayerLv = save.playerLv;
    // No operation makes a stock negative, so a negative one comes from a broken record.
    const auto stock = [](std::string_view name, int value) {
        if (value >= 0) return value;
        Logger::LogWarningFormat("存档中的 {0} 为负数 {1}，按 0 读取", name, value);
        return 0;
    };
    PlayerExp = stock("playerExp", save.playerExp);
    PureIron = stock("pureIron", save.pureIron);
    Power = stock("power", save.power);
}

void PlayeData::AfterLoad() {
    MaxPower = Required(CSVGeneral::GetGeneral(1))->maxPower;
    // Has to come before the threshold lookup, which throws for a level without a row.
    const int known = KnownLevel(PlayerLv);
    if (known != PlayerLv) Logger::LogWarningFormat("存档中的等级 {0} 在等级表中没有，按 {1} 读取", PlayerLv, known);
    PlayerLv = known;
    NextLvNeedExp = Required(CSVLevel::GetLevel(PlayerLv))->levelUpNeedExp;
}

// The load that follows sets the rest.
void PlayeData::ClearData() {
    PlayerExp = 0;
    PureIron = 0;
}
