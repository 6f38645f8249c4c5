// A reply of the game server, read as each kind of reply.
#include "Fuzz.h"
#include "save/server/ServerData.h"

// No exception is caught here, so one that a constructor or getter lets out ends the run: these
// readers have to answer for damaged text through what they return.
void Fuzz::Run(Engine::ByteView data) {
    const std::string text(Engine::AsText(data));
    (void)Server::ServerData(text).HaveData();

    const Server::SaveRecordData upload(text);
    (void)upload.GetNewestVersion();

    const Server::RecordBaseData base(text);
    (void)base.HaveData();
    (void)base.GetUpdateTime();

    const Server::RecordData record(text);
    (void)record.HaveData();
    (void)record.GetUid();
    (void)record.GetUpdateTime();
    (void)record.GetMoney(1);
    (void)record.GetMiniShipCount();
    (void)record.GetShipCount();
    (void)record.GetGearCount();
    // Both numbers start at zero so that they are defined whatever GetBestMap does with them.
    int levelId = 0;
    int subLevelId = 0;
    (void)record.GetBestMap(levelId, subLevelId);
    (void)record.GetWeekCardTime();
    (void)record.GetMonthCardTime();

    (void)Server::ModifyPlayerData(text).GetPassCode();
    (void)Server::ChannelInfoData(text).HaveData();
}
