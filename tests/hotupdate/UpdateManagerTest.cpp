/*
 * Checks the update manager, its log, its size texts and the reading of resource addresses by
 * direct calls, with no server behind them. The manager is a process-wide singleton whose state
 * also lives in AppInfo and on disk, so the tests that change it call Init first, then set up
 * versions or files. The repair test alone takes the state machine through its steps, by polling
 * UpdateStateMachine.
 */
#include <gmock/gmock.h>

#include "app/AppManager.h"
#include "app/BaseSetup.h"
#include "app/GameUpdateHandler.h"
#include "assets/AssetPathDefine.h"
#include "framework/app/AppInfo.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"
#include "platform/Device.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace Corvane::HotUpdate;
using testing::ElementsAre;

namespace {

TEST(UpdateManager, RemovingAllDataForgetsTheVersionsAndTheSubPackages) {
    CUManager& manager = CUManager::Instance();
    manager.Init();
    AppInfo::SaveAll(100, 7);
    // Must follow SaveAll, so that the manager holds 100 and 7; were its versions still zero, the
    // checks for 0 below would prove nothing.
    manager.ReadRecordText();
    Engine::WriteFileAtomically(manager.SubPackageRecord(), R"({"res_version":"3"})");
    Engine::WriteFileAtomically(manager.ExternalFilePath / "localHeadFile.dat", "half");
    int resets = 0;
    manager.resetSubPackages = [&] { ++resets; };

    manager.RemoveAllData();
    // A retry then finds nothing installed and extracts the packaged data again.
    EXPECT_EQ(manager.appVersion, 0);
    EXPECT_EQ(manager.resVersion, 0);
    EXPECT_FALSE(AppInfo::IsRecord());
    EXPECT_FALSE(std::filesystem::exists(manager.SubPackageRecord()));
    EXPECT_FALSE(std::filesystem::exists(manager.ExternalFilePath));
    EXPECT_EQ(resets, 1);
}

TEST(UpdateManager, RepairingTheInstalledDataPastTheFirstStepExtractsItAgainOnce) {
    BaseSetup::Setup();
    CUManager& manager = CUManager::Instance();
    manager.Init();
    // Leaving ClientRes means that the packaged data is extracted, so the table read next exists.
    ASSERT_TRUE(Testing::Await([&] {
        manager.UpdateStateMachine();
        return manager.m_curStatus != CUManager::CUState::ClientRes;
    }));
    const Engine::Path table = AssetPathDefine::externalDataPath() / "Table/assets.bytes";
    const auto whole = Engine::ReadFile(table);
    ASSERT_TRUE(whole);
    // The cut table stays in place but no longer equals `whole`, so the last comparison holds only
    // if it was extracted again.
    std::filesystem::resize_file(table, 100);

    // The first call drops the whole download directory, not just the damaged table. Asked again
    // before the machine has run, it returns false, so two reports of damage lead to one repair.
    EXPECT_TRUE(manager.RepairInstalledData());
    EXPECT_FALSE(std::filesystem::exists(manager.ExternalFilePath));
    EXPECT_FALSE(manager.RepairInstalledData());
    ASSERT_TRUE(Testing::Await([&] { return manager.UpdateStateMachine(); }));
    EXPECT_EQ(Engine::ReadFile(table), whole);
    EXPECT_EQ(AppInfo::appVersion, AppInfo::game_version);
}

TEST(UpdateManager, OverCarrierDataItAsksAlsoForMoreMegabytesThanAnIntHolds) {
    Platform::Device::SetReachability(Platform::NetworkReachability::CarrierData);
    const CUManager& manager = CUManager::Instance();
    EXPECT_FALSE(manager.MustAskForCarrierData(1));
    // 2^31 is one more than a 32-bit int holds and would turn negative; 2^40 has 32 zero low bits
    // and would become 0. Narrowed, either would look too small to ask about.
    EXPECT_TRUE(manager.MustAskForCarrierData(std::int64_t{1} << 31));
    EXPECT_TRUE(manager.MustAskForCarrierData(std::int64_t{1} << 40));
}

TEST(UpdateManager, ALateRetryAfterTheEndChangesNothing) {
    CUManager& manager = CUManager::Instance();
    manager.Init();
    EXPECT_NE(manager.m_curStatusMechine, nullptr);
    manager.DoDestroy();
    // Must not build a new machine; with none left, UpdateStateMachine returns true, so a loop
    // polling it ends.
    manager.TryAgain();
    EXPECT_EQ(manager.m_curStatusMechine, nullptr);
    EXPECT_TRUE(manager.UpdateStateMachine());
}

TEST(UpdateLog, WritesOnlyWhileSwitchedOn) {
    CUManager& manager = CUManager::Instance();
    manager.Init();
    // Dropped rather than held back: switching the log on later does not bring this line out.
    CUTool::Log("hidden {0}", 1);
    manager.isLog = true;
    CUTool::Log("shown {0}", 2);
    EXPECT_EQ(CUTool::GetString(), "shown 2\n");
    EXPECT_THAT(*Engine::ReadTextFile(manager.LogFilePath()), testing::EndsWith("shown 2\n"));
}

TEST(UpdateTexts, CountBytesInWholeUnits) {
    // Division truncates, and a unit gives way only above 1024 of it: 1,024 stays "1024B", while
    // 1,536 / 1,024 = 1.5 gives "1K". Negative counts read as zero.
    for (const auto& [bytes, text] : std::vector<std::pair<std::int64_t, std::string>>{{0, "0B"},
                                                                                       {-5, "0B"},
                                                                                       {1'023, "1023B"},
                                                                                       {1'024, "1024B"},
                                                                                       {1'536, "1K"},
                                                                                       {1'048'576, "1024K"},
                                                                                       {2'000'000, "1M"},
                                                                                       {7'340'032, "7M"},
                                                                                       {5'000'000'000, "4G"}}) {
        EXPECT_EQ(Utils::GetUnitString(bytes), text) << bytes;
    }
}

TEST(UpdateBridge, ReadsTheResourceAddresses) {
    Testing::ExpectErrors({"资源服地址返回无效"});
    const auto read = [](const std::string& outVO) {
        return GameUpdateHandler::ReadAddresses(true, R"({"code":0,"outVO":)" + outVO + "}");
    };
    const auto two = read(R"({"resourceClientGameAddress":"http://a/;http://b/","resourceCdnAddress":"",
        "reviewVersionsSwitch":"105","channelUpdateUrl":"http://c/","forceUpdateVersions":90,"announceTexts":"hi"})");
    EXPECT_TRUE(two.isSucess);
    // Addresses split at the semicolon; an empty string still yields one empty element, not an
    // empty list.
    EXPECT_THAT(two.resUrl, ElementsAre("http://a/", "http://b/"));
    EXPECT_THAT(two.cdnUrl, ElementsAre(""));
    EXPECT_EQ(two.channelUpdateUrl, "http://c/");
    EXPECT_EQ(two.forceUpdateVersions, 90);
    EXPECT_EQ(two.announceText, "hi");
    EXPECT_FALSE(AppManager::isPingShen);  // One piece changes nothing.

    // The result is ignored because the review state lands in AppManager's statics. "105_true"
    // splits into version 105 and the flag; this comes after the "105" case since the flag would
    // persist.
    read(R"({"resourceClientGameAddress":"x","resourceCdnAddress":"y","reviewVersionsSwitch":"105_true"})");
    EXPECT_TRUE(AppManager::isPingShen);
    EXPECT_EQ(AppManager::pingShenVersion, 105);

    // Four ways to fail: no outVO, no resource server address, text that is not JSON, and a
    // request that itself failed.
    EXPECT_FALSE(GameUpdateHandler::ReadAddresses(true, R"({"code":0})").isSucess);
    EXPECT_FALSE(read(R"({"resourceCdnAddress":"y"})").isSucess);
    EXPECT_FALSE(GameUpdateHandler::ReadAddresses(true, "not json").isSucess);
    EXPECT_FALSE(GameUpdateHandler::ReadAddresses(false, "").isSucess);
}

}  // namespace
