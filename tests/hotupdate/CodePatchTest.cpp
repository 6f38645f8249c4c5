#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "framework/app/AppInfo.h"
#include "game/produce/Produce.h"
#include "hotupdate/patch/CodePatchManager.h"
#include "platform/Deployment.h"
#include "platform/patch/PatchMachine.h"
#include "support/Harness.h"
#include "support/Patches.h"

using testing::HasSubstr;
using enum Const::CollectionType;

namespace {

constexpr const char* DearCabbage = R"(return {
    ["Const.PriceOf"] = function(kind) if kind == "CABBAGE" then return 20 end end,
    ["Const.GrowthSeconds"] = function() return 2.5 end,
})";

class CodePatch : public testing::Test {
protected:
    int notices = 0;
    Engine::Action counter = CodePatchManager::OnPatchLoaded.Add([this] { ++notices; });
    std::string key = Testing::MakePatchKey();
};

TEST_F(CodePatch, ASignedPatchChangesThePriceAndTheGrowthUntilItIsUnloaded) {
    Testing::InstallPatch(DearCabbage, key);
    const auto loaded = CodePatchManager::Load();
    ASSERT_TRUE(loaded);
    EXPECT_THAT(loaded->points, testing::ElementsAre("Const.GrowthSeconds", "Const.PriceOf"));
    EXPECT_EQ(Const::PriceOf(CABBAGE), 20);
    EXPECT_EQ(Const::PriceOf(TOMATO), 4);
    EXPECT_EQ(Const::GrowthSeconds(), 2.5f);
    EXPECT_EQ(notices, 1);

    CodePatchManager::Unload();
    EXPECT_EQ(Const::PriceOf(CABBAGE), 10);
    EXPECT_EQ(Const::GrowthSeconds(), 5);
}

TEST_F(CodePatch, APatchThatFailsItsCheckIsNotLoaded) {
    Testing::ExpectErrors({"补丁签名校验失败"});
    const auto rewrite = [](const std::function<void(Engine::Bytes&)>& change) {
        return [change](const Engine::Path& file) {
            auto bytes = Engine::ReadFile(file).value();
            change(bytes);
            Engine::WriteFileAtomically(file, bytes);
        };
    };
    const std::function<void(const Engine::Path&)> damages[] = {
        rewrite([](Engine::Bytes& bytes) { bytes[bytes.size() / 3] ^= 0x01; }),   // in the text
        rewrite([](Engine::Bytes& bytes) { bytes[bytes.size() - 10] ^= 0x80; }),  // in the signature
        rewrite([](Engine::Bytes& bytes) { bytes.resize(40); }),                  // cut short
        [](const Engine::Path&) { Testing::InstallPatch(DearCabbage, Testing::MakePatchKey(false)); },  // other key
    };
    for (const auto& damage : damages) {
        damage(Testing::InstallPatch(DearCabbage, key));
        Testing::ClearLog();
        EXPECT_FALSE(CodePatchManager::Load());
        EXPECT_EQ(Const::PriceOf(CABBAGE), 10);
        EXPECT_THAT(Testing::Errors(), testing::ElementsAre(HasSubstr("补丁签名校验失败")));
    }
    EXPECT_EQ(notices, 0);
}

TEST_F(CodePatch, AFileLargerThanThePatchMachineHoldsIsNotRead) {
    Testing::ExpectErrors({"that it may have"});
    const std::string padding = "\n-- " + std::string(Platform::PatchLimits{}.memoryBytes, 'x') + "\n";
    Testing::InstallPatch(DearCabbage + padding, key);
    EXPECT_FALSE(CodePatchManager::Load());
    EXPECT_EQ(Const::PriceOf(CABBAGE), 10);
    EXPECT_THAT(Testing::Errors(), testing::ElementsAre(HasSubstr("that it may have")));
}

TEST_F(CodePatch, WithoutAKeyNoPatchLoads) {
    Testing::ExpectErrors({"没有补丁公钥", "补丁公钥格式错误"});
    Testing::InstallPatch(DearCabbage, key);
    for (const char* setting : {"", "bm90IGEga2V5"}) {
        Platform::Deployment::SetText("patchPublicKey", setting);
        Testing::ClearLog();
        EXPECT_FALSE(CodePatchManager::Load());
        EXPECT_EQ(Const::PriceOf(CABBAGE), 10);
        EXPECT_THAT(Testing::Errors(), testing::ElementsAre(HasSubstr("补丁公钥")));
    }
}

TEST_F(CodePatch, TheSwitchFileDecidesAndAMissingPatchRaisesNoNotice) {
    Testing::ExpectErrors({"malformed JSON", "more than the 4096"});
    EXPECT_FALSE(CodePatchManager::Load());
    EXPECT_EQ(notices, 0);

    Testing::InstallPatch(DearCabbage, key);
    const auto spacedTo = [](std::string text, std::size_t size) { return text.append(size - text.size(), ' '); };
    const struct {
        std::string switchText;
        bool loads;
        int notices;
    } cases[] = {
        {R"({"enable": false})", false, 1},
        {"{}", false, 1},
        {R"({"enable": true})", true, 1},
        {"not json", false, 0},
        // A switch is a few bytes; one beyond 4 KiB is no switch of ours, and leaves the patch out.
        {spacedTo(R"({"enable": true})", 4096), true, 1},
        {spacedTo(R"({"enable": true})", 4097), false, 0},
    };
    for (const auto& row : cases) {
        notices = 0;
        Engine::WriteFileAtomically(CodePatchManager::SwitchFilePath(), row.switchText);
        const auto shown = row.switchText.substr(0, 20) + " of " + std::to_string(row.switchText.size());
        EXPECT_EQ(CodePatchManager::Load().has_value(), row.loads) << shown;
        EXPECT_EQ(Const::PriceOf(CABBAGE), row.loads ? 20 : 10) << shown;
        EXPECT_EQ(notices, row.notices) << shown;
    }
    Testing::ClearLog();
}

TEST_F(CodePatch, ALoadReplacesThePatchBefore) {
    Testing::InstallPatch(DearCabbage, key);
    CodePatchManager::Load();
    Testing::InstallPatch(R"(return { ["Const.GrowthSeconds"] = function() return 1 end })", key);
    CodePatchManager::Load();
    EXPECT_EQ(Const::PriceOf(CABBAGE), 10);
    EXPECT_EQ(Const::GrowthSeconds(), 1);
}

TEST(CodePatchFiles, CleanupKeepsOnlyThePackagedVersion) {
    Corvane::AppInfo::game_version = 105;
    const auto folder = Testing::ScratchDir() / "patches";
    for (const char* name : {"105.patch.bytes", "105", "104.patch.bytes", "1050.json"}) {
        Engine::WriteFileAtomically(folder / name, "x");
    }
    CodePatchManager::CleanupPatchFiles(folder);
    EXPECT_THAT(Engine::ListFiles(folder), testing::UnorderedElementsAre("105", "105.patch.bytes"));
}

}  // namespace
