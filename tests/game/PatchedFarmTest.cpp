/*
 * Installs a signed script patch ahead of the game's start, sells two eggs and compares the
 * proceeds, once with the patch intact and once with a byte of it flipped.
 */
#include "FarmFixture.h"
#include "platform/patch/PatchMachine.h"
#include "support/Patches.h"

using namespace Testing;
using testing::ElementsAre;

namespace {

// Eggs at 50 instead of 5, installed before the game starts.
class PatchedFarm : public OnTheFarm {
protected:
    void SetUp() override {
        const auto file = InstallPatch(R"(return { ["Const.PriceOf"] = function(kind)
            if kind == "EGG" then return 50 end
        end })",
                                       MakePatchKey());
        if (flipAByte) {
            auto bytes = Engine::ReadFile(file).value();
            bytes[12] ^= 0x20;
            Engine::WriteFileAtomically(file, bytes);
        }
        OnTheFarm::SetUp();
    }

    int EggsSold() {
        Game().playerManager->playerData.Money = 900;
        Tap("Btn_House");
        EXPECT_THAT(Summary(), ElementsAre("EGG 02"));
        Tap("Btn_Confirm");
        RunFor(2.4);
        // Only the gain over the 900 set above is returned: two eggs give 2 * 50 = 100 under the
        // patch and 2 * 5 = 10 without it.
        return Engine::Parse<int>(ShownText("Txt_MoneyNum")) - 900;
    }

    bool flipAByte = false;
};

TEST_F(PatchedFarm, ASignedPatchChangesWhatTheEggsFetch) { EXPECT_EQ(EggsSold(), 100); }

class DamagedPatchFarm : public PatchedFarm {
protected:
    // Set in the constructor because GoogleTest calls SetUp, which reads the flag, after
    // construction.
    DamagedPatchFarm() { flipAByte = true; }
};

TEST_F(DamagedPatchFarm, WithOneByteFlippedTheGameStartsUnpatched) {
    ExpectErrors({"补丁签名校验失败"});
    EXPECT_FALSE(Platform::PatchMachine::Instance().IsLoaded());
    EXPECT_EQ(EggsSold(), 10);
}

}  // namespace
