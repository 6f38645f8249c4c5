#include <gmock/gmock.h>

#include "assets/AssetManagerSetup.h"
#include "engine/Application.h"
#include "engine/base/Json.h"
#include "framework/events/EventManager.h"
#include "platform/Preferences.h"
#include "save/record/PlayeData.h"
#include "save/record/RecordDataTools.h"
#include "save/record/SaveDataGame.h"
#include "save/record/SaveGameController.h"
#include "save/server/ServerManager.h"
#include "support/Harness.h"

namespace {

using testing::ElementsAre;
namespace Preferences = Platform::Preferences;

class LocalSave : public testing::Test {
protected:
    LocalSave() { AssetManagerSetup::Setup(); }

    Engine::Json OnDisk() const {
        return Engine::ParseJson(RecordDataTools::DecompressData(Engine::ReadTextFile(file).value()).value());
    }
    void LoadFrom(std::string_view json) {
        Engine::WriteFileAtomically(file, RecordDataTools::CompressData(json));
        save.LoadGame();
    }
    void SaveWithPower(int power, bool force) {
        player.Power = power;
        save.SaveGame(force);
    }

    SaveGameController& save = SaveGameController::Instance();
    PlayeData& player = PlayeData::Instance();
    const Engine::Path file = Engine::Application::persistentDataDir / "File/Qhf0e3O10m2Gvw26.json";
};

TEST_F(LocalSave, AFirstRunWritesAFileThatStandardToolsRead) {
    save.LoadGame();
    ASSERT_TRUE(save.IsInitThisTime());
    save.SaveGame(false);

    const Engine::Path decoded = Testing::ScratchDir() / "decoded";
    ASSERT_EQ(std::system(fmt::format("base64 -d '{}' | gunzip >'{}'", file.string(), decoded.string()).c_str()), 0);
    EXPECT_EQ(Engine::ReadTextFile(decoded),
              R"({"prefsIntDataKey":[],"prefsIntDataValue":[],"prefsFloatDataKey":[],"prefsFloatDataValue":[],)"
              R"("prefsStringDataKey":[],"prefsStringDataValue":[],"SDKPaySaveData":{"allOrderIDList":[]},)"
              R"("visitorCanPlayNextTime":0.0,"playerLv":1,"playerExp":0,"pureIron":0,"power":30,"maxPower":30,)"
              R"("Version":4000})");
    EXPECT_EQ(Preferences::GetString("dirtyRecord"), "-1");
    EXPECT_EQ(Preferences::GetString("simpleRecord"), "Value");
    EXPECT_EQ(Preferences::GetString("recordUpdateTime"), "1715774400");  // Noon on the wall clock, not Unix time.
    EXPECT_EQ(player.OpenId(), "");
}

TEST_F(LocalSave, AnOldRecordKeepsTheSlotsThatNoSystemOwns) {
    LoadFrom(R"({"SDKPaySaveData":{"allOrderIDList":[{"orderId":"A1","status":2,"money":6,"parameter":null}]},
                 "visitorCanPlayNextTime":1.5,"playerLv":2,"playerExp":150,"power":7,"maxPower":9,"Version":999})");
    EXPECT_FALSE(save.IsInitThisTime());
    EXPECT_EQ(player.NextLvNeedExp, 300);
    EXPECT_EQ(player.MaxPower, 30);
    EXPECT_EQ(SaveGameController::PrefsGetInt("First_Autoplay", 0), 1);

    save.SaveGame(true);
    const Engine::Json saved = OnDisk();
    EXPECT_EQ(saved["SDKPaySaveData"]["allOrderIDList"][0]["orderId"], "A1");
    EXPECT_EQ(saved["SDKPaySaveData"]["allOrderIDList"][0]["status"], 2);
    EXPECT_EQ(saved["visitorCanPlayNextTime"], 1.5);
    EXPECT_EQ(saved["power"], 7);
    EXPECT_EQ(saved["Version"], 4000);
}

TEST_F(LocalSave, UnforcedSavesAndPausesAreThrottled) {
    save.LoadGame();
    player.Power = 1;
    save.SaveGameWithCD(true);

    Testing::Clock().Advance(1);
    save.SaveGameWithCD(false);
    EXPECT_TRUE(Testing::Logged("DoOnApplicationPause 2秒内重复调用了"));

    Testing::Clock().Advance(2);
    player.Power = 2;
    save.SaveGameWithCD(true);
    EXPECT_EQ(OnDisk()["power"], 1);
    EXPECT_EQ(Preferences::GetString("recordUpdateTime"), "1715774403");

    Testing::Clock().Advance(2);
    SaveWithPower(3, false);
    EXPECT_EQ(OnDisk()["power"], 3);

    // Setting the wall clock neither shortens the waits nor makes them last until the clock has caught up.
    Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() - std::chrono::hours(1));
    SaveWithPower(4, false);
    EXPECT_EQ(OnDisk()["power"], 3);
    Testing::Clock().Advance(5);
    player.Power = 5;
    save.SaveGameWithCD(true);
    EXPECT_EQ(OnDisk()["power"], 5);
    player.Power = 6;
    save.DoOnApplicationQuit();
    EXPECT_EQ(OnDisk()["power"], 6);
}

TEST_F(LocalSave, SurvivesAFullDisk) {
    Testing::ExpectErrors({"File too large"});
    save.LoadGame();
    SaveWithPower(7, true);
    Testing::ClearLog();
    {
        const Testing::FullDisk full;
        SaveWithPower(3, true);
    }

    EXPECT_EQ(OnDisk()["power"], 7);
    EXPECT_EQ(Testing::Errors().size(), 1u);
    EXPECT_FALSE(Testing::Logged("保存成功"));
}

TEST_F(LocalSave, AnUnreadableFileIsKeptAsideAndCannotReachTheCloud) {
    Testing::ExpectErrors({"存档无法读取", "存档从base64转string错误"});
    const std::string good = RecordDataTools::CompressData(R"({"playerLv":2})");
    for (const std::string& text :
         {std::string(), std::string("not base64!"), std::string("AA=A"), good.substr(0, 20),
          RecordDataTools::CompressData("[]"), RecordDataTools::CompressData(R"({"playerLv":2,"power":"lots"})")}) {
        SCOPED_TRACE(text);
        Engine::WriteFileAtomically(file, text);
        Preferences::SetString("dirtyRecord", "1");
        save.LoadGame();

        EXPECT_EQ(Engine::ReadTextFile(file.string() + ".bad"), text);
        EXPECT_EQ(player.PlayerLv, 1);
        EXPECT_EQ(player.Power, 30);
        EXPECT_EQ(Preferences::GetString("dirtyRecord"), "-1");
    }
    EXPECT_EQ(Testing::CountLogged("存档从base64转string错误 "), 2);
}

// Another program writes a good record while a damaged one is still being unpacked: the good one stays where it is.
TEST_F(LocalSave, ARecordWrittenWhileADamagedOneIsReadIsNotSetAside) {
    Testing::ExpectErrors({"存档无法读取"});
    // A long list cut off at its end, so that parsing it takes a while before it fails.
    std::string damaged = R"({"playerLv":[0)";
    for (int i = 0; i < 50'000; ++i) damaged += ",0";
    Engine::WriteFileAtomically(file, RecordDataTools::CompressData(damaged));
    const std::string good = RecordDataTools::CompressData(R"({"playerLv":2})");
    Engine::WriteFileAtomically(Testing::ScratchDir() / "good", good);

    Testing::ReplaceOnceRead(file, Testing::ScratchDir() / "good", [&] { save.LoadGame(); });
    EXPECT_EQ(Engine::ReadTextFile(file), good);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
}

TEST_F(LocalSave, ANewAccountInheritsNothing) {
    LoadFrom(R"({"visitorCanPlayNextTime":9,"playerLv":3,"playerExp":500,"pureIron":40,"power":7})");
    Preferences::SetString("switchOpenId", "next");
    Preferences::SetInt("QualityLevel", 1);

    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnResetLoading);
    save.ChangeOpenIdClearData();
    save.LoadGame();
    save.SaveGame(true);

    EXPECT_THAT(Testing::Errors(), testing::IsEmpty());
    for (const char* key : {"visitorCanPlayNextTime", "playerExp", "pureIron"}) EXPECT_EQ(OnDisk()[key], 0) << key;
    EXPECT_EQ(OnDisk()["playerLv"], 1);
    EXPECT_TRUE(Preferences::HasKey("switchOpenId"));
    EXPECT_FALSE(Preferences::HasKey("QualityLevel"));
}

TEST_F(LocalSave, TheAccountInThePreferencesStaysOnItsLogLine) {
    Preferences::SetString("openId", "\x1b[2J\r\n[info] 保存成功!!! forged");
    save.SaveLocalRecordUpdateTime();
    EXPECT_THAT(
        Testing::LogLines(),
        testing::Contains(testing::StartsWith("playerData的openId=\\x1B[2J\\x0D\\x0A[info] 保存成功!!! forged, ")));
}

TEST_F(LocalSave, NothingIsWrittenOverAFileThatHasNotBeenLoadedYet) {
    Engine::WriteFileAtomically(file, RecordDataTools::CompressData(R"({"playerLv":2})"));
    save.ServerInit();
    save.SaveGame(true);
    EXPECT_EQ(OnDisk()["playerLv"], 2);

    // A quit in the frames between taking over the cloud's record and the reload.
    save.LoadGame();
    save.SaveGameWithData(R"({"playerLv":5,"pureIron":40})");
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnResetLoading);
    save.DoOnApplicationQuit();
    EXPECT_EQ(OnDisk()["pureIron"], 40);
}

TEST_F(LocalSave, AFailingSystemDoesNotStopTheLoad) {
    struct Failing : ISaveDataSystem {
        void InitData() override {}
        void SaveData(SaveDataGame&) override {}
        void LoadData(const SaveDataGame&) override {}
        void AfterLoad() override { throw std::runtime_error("broken"); }
        void ClearData() override {}
    } failing;
    Testing::ExpectErrors({"加载后处理出错", "broken"});
    save.LoadGame();
    SaveDataGame::SaveDataSystems.insert(SaveDataGame::SaveDataSystems.begin(), &failing);
    LoadFrom(R"({"playerLv":2,"power":7})");
    SaveDataGame::SaveDataSystems.erase(SaveDataGame::SaveDataSystems.begin());
    EXPECT_TRUE(Testing::Logged("加载后处理出错！"));
    EXPECT_EQ(player.NextLvNeedExp, 300);
    EXPECT_EQ(player.Power, 7);
}

TEST_F(LocalSave, ImpossibleValuesLoadAsTheNearestPossibleOnesWithAWarning) {
    const struct {
        const char* record;
        int level;
        int power;
        std::vector<std::string> warnings;
    } cases[] = {
        {R"({"playerLv":99999,"playerExp":-5,"pureIron":-3,"power":-2,"maxPower":0})",
         30,
         0,
         {"存档中的 playerExp 为负数 -5，按 0 读取", "存档中的 pureIron 为负数 -3，按 0 读取",
          "存档中的 power 为负数 -2，按 0 读取", "存档中的等级 99999 在等级表中没有，按 30 读取"}},
        {R"({"playerLv":0,"power":29})", 1, 29, {"存档中的等级 0 在等级表中没有，按 1 读取"}},
        {R"({"playerLv":-4,"power":40})", 1, 40, {"存档中的等级 -4 在等级表中没有，按 1 读取"}},
        {R"({"playerLv":30,"power":0})", 30, 0, {}},
    };
    for (const auto& [record, level, power, warnings] : cases) {
        SCOPED_TRACE(record);
        Testing::ClearLog();
        LoadFrom(record);
        std::vector<std::string> logged;
        for (const std::string& line : Testing::LogLines()) {
            if (line.starts_with("存档中的")) logged.push_back(line);
        }
        EXPECT_EQ(logged, warnings);
        save.SaveGame(true);
        EXPECT_EQ(player.PlayerLv, level);
        EXPECT_EQ(player.NextLvNeedExp, level == 30 ? 46500 : 100);
        EXPECT_EQ(player.MaxPower, 30);
        EXPECT_EQ(OnDisk(), Engine::ParseJson(fmt::format(
                                R"({{"prefsIntDataKey":[],"prefsIntDataValue":[],"prefsFloatDataKey":[],)"
                                R"("prefsFloatDataValue":[],"prefsStringDataKey":[],"prefsStringDataValue":[],)"
                                R"("SDKPaySaveData":{{"allOrderIDList":[]}},"visitorCanPlayNextTime":0.0,)"
                                R"("playerLv":{},"playerExp":0,"pureIron":0,"power":{},"maxPower":30,"Version":4000}})",
                                level, power)));
    }
    EXPECT_THAT(Testing::Errors(), testing::IsEmpty());
}

class PlayerRecord : public LocalSave {
protected:
    PlayerRecord() {
        save.LoadGame();
        Corvane::EventManager::Instance().eventReceiver = [this](int id, const Corvane::Args&) {
            events.push_back(id);
        };
    }
    std::vector<int> TakeEvents() { return std::exchange(events, {}); }

    std::vector<int> events;
};

TEST_F(PlayerRecord, LevelsUpOnlyBeyondEachThreshold) {
    Testing::ExpectErrors({"添加经验值不合法", "level 表 key 31", "已经满级"});
    player.AddPlayerExp(100);
    EXPECT_THAT(TakeEvents(), ElementsAre(2));
    player.AddPlayerExp(201);
    EXPECT_THAT(TakeEvents(), ElementsAre(1, 1, 2));
    EXPECT_EQ(player.PlayerLv, 3);

    player.AddPlayerExp(-1);
    EXPECT_THAT(TakeEvents(), ElementsAre());

    player.AddPlayerExp(INT_MAX);
    EXPECT_TRUE(Testing::Logged("已经满级!"));
    EXPECT_EQ(player.PlayerExp, player.NextLvNeedExp);
}

TEST_F(PlayerRecord, StocksNeitherGoNegativeNorWrap) {
    EXPECT_FALSE(player.DeductPower(31));
    EXPECT_FALSE(player.DeductPureIron(1));
    EXPECT_TRUE(player.DeductPower(30));
    EXPECT_THAT(TakeEvents(), ElementsAre(4));

    player.AddPower(140, true);
    EXPECT_EQ(player.Power, 140);
    player.AddPower(1, false);
    EXPECT_EQ(player.Power, 30);

    player.AddPureIron(INT_MAX);
    player.AddPureIron(1);
    EXPECT_EQ(player.PureIron, INT_MAX);
}

TEST_F(PlayerRecord, AServerDayBeginsAtTheServersMidnight) {
    player.ResetDayServer();
    EXPECT_EQ(player.DayServer, 0);

    ServerManager::Instance().SetCurServerTimeStamp(86'399'000);
    player.ResetDayServer();
    player.OnLineTimeServer = 5;
    player.ResetDayServer();
    EXPECT_EQ(player.DayServer, 1);

    ServerManager::Instance().LocalUpdateServerTime(1000);
    player.ResetDayServer();
    EXPECT_EQ(player.DayServer, 2);
    EXPECT_EQ(player.OnLineTimeServer, 0);
}

}  // namespace
