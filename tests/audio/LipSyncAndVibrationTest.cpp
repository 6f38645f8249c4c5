/*
 * Tests the lip movement data that goes with voices, and the vibration patterns. The lip tests
 * build binary files in memory byte by byte and serve them through the store's replaceable loader,
 * which also notes every path asked for, so repeated reads show. The vibration tests run the clock
 * and read the strength of the latest step, where modes 1, 2 and 3 give 15, 30 and 60.
 */
#include <gmock/gmock.h>

#include <bit>

#include "assets/AssetManagerSetup.h"
#include "audio/VibrateManager.h"
#include "audio/VoiceMouthManager.h"
#include "support/Harness.h"

using Engine::Bytes;
using namespace Testing;
using testing::ElementsAre;

namespace {

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lowest byte first, whatever the machine: 30 becomes 30, 0, 0, 0. The detour over an unsigned
// value keeps the shifts well defined for negative numbers such as -4.
Bytes I32(std::int32_t value) {
    const auto n = static_cast<std::uint32_t>(value);
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}
Bytes F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }

// Lays out one track as name length, name, pinglv, number of values and the values. "Hello" with
// two values takes 4 + 5 + 4 + 4 + 8 = 25 bytes.
Bytes Record(const std::string& event, float pinglv, const std::vector<float>& values) {
    Bytes record = I32(static_cast<std::int32_t>(event.size())) + Bytes(event.begin(), event.end()) + F32(pinglv) +
                   I32(static_cast<std::int32_t>(values.size()));
    for (const float value : values) record = record + F32(value);
    return record;
}

struct LipSync : testing::Test {
    std::map<std::string, Bytes> files;
    std::vector<std::string> asked;

    LipSync() {
        // The loader is static and captures this fixture, so each test has to set it anew before
        // the store reads anything.
        VoiceMouthManager::loadBytes = [this](const std::string& path) -> std::optional<Bytes> {
            asked.push_back(path);
            const auto file = files.find(path);
            return file == files.end() ? std::nullopt : std::optional(file->second);
        };
    }
    static VoiceMouthManager& Store() { return VoiceMouthManager::Instance(); }
};

struct Vibration : testing::Test {
    Vibration() { AssetManagerSetup::Setup(); }
    static int Effect() { return VibrateManager::VibrateTimes; }
};

}  // namespace

TEST_F(LipSync, KeepsTheFirstTrackOfEachEventWithItsBytes) {
    ExpectErrors({"不存在口型数据 Bank Guide Event Thanks"});
    const Bytes first = Record("Hello", 30, {0.1f, 0.5f});
    // The third record repeats Hello with other values, so a later track that replaced the first
    // would show as 99.
    files["Data/VoiceMouth/Guide.bytes"] = first + Record("Bye", 25, {}) + Record("Hello", 99, {1});
    const auto hello = Store().GetVoiceMouth("Guide", "Hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->pinglv, 30);
    EXPECT_THAT(hello->totalList, ElementsAre(0.1f, 0.5f));
    // The stored bytes are the whole record with its name and lengths, and nothing of the tracks
    // behind it.
    EXPECT_EQ(hello->bytes, first);
    EXPECT_TRUE(Store().GetVoiceMouth("Guide", "Bye"));
    EXPECT_THAT(asked, ElementsAre("Data/VoiceMouth/Guide.bytes")) << "read once";

    EXPECT_FALSE(Store().GetVoiceMouth("Guide", "Thanks"));
    EXPECT_TRUE(Logged("不存在口型数据 Bank Guide Event Thanks"));
}

TEST_F(LipSync, ADamagedFileKeepsNothingAndIsReadAgainNextTime) {
    ExpectErrors({"加载语音数据报错", "不存在口型数据"});
    const Bytes good = Record("Hello", 30, {0.1f});
    // Each piece follows a good Hello track, so a reader that kept what it had read before the
    // damage would be caught. The record has 21 bytes, and the first 6 are its length field and
    // "He". The count 0x7FFFFFFF would need over 8 GB of values, so it has to be checked against
    // the data that is left.
    const std::vector<std::pair<std::string, Bytes>> damaged{
        {"cut inside a value", Bytes(good.begin(), good.end() - 2)},
        {"cut inside the name", Bytes(good.begin(), good.begin() + 6)},
        {"a negative name length", I32(-4) + Bytes(8, 0)},
        {"a count beyond the data", I32(1) + Bytes{'a'} + F32(1) + I32(0x7FFFFFFF)},
        {"a negative count", I32(1) + Bytes{'a'} + F32(1) + I32(-1)},
    };
    for (const auto& [how, data] : damaged) {
        SCOPED_TRACE(how);
        // Without this the error of the row before would satisfy the check below.
        ClearLog();
        files["Data/VoiceMouth/Guide.bytes"] = good + data;
        EXPECT_FALSE(Store().GetVoiceMouth("Guide", "Hello"));
        EXPECT_TRUE(Logged("加载语音数据报错"));
        EXPECT_FALSE(Store().voiceMouthBankDic.contains("Guide"));
    }
    // A failed bank leaves no entry behind, so the repaired file is read on the next request.
    files["Data/VoiceMouth/Guide.bytes"] = good;
    EXPECT_TRUE(Store().GetVoiceMouth("Guide", "Hello"));
}

TEST_F(LipSync, AMissingFileIsSilentAndTriedAgain) {
    Store().ReadAllVoiceMouth("Guide");
    Store().ReadAllVoiceMouth("Guide");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(Logged("加载语音数据报错"));
}

TEST_F(Vibration, APatternRunsItsStepsAfterTheirPauses) {
    VibrateManager::VibrateById(3);  // Modes 3, 2 and 1, 120 ms apart.
    RunFrames();
    EXPECT_EQ(Effect(), 60);
    // At 90 ms the first pause of 120 ms still holds. At 150 ms mode 2 has come, and at 270 ms
    // mode 1, which is the last.
    RunFor(0.09);
    EXPECT_EQ(Effect(), 60);
    RunFor(0.06);
    EXPECT_EQ(Effect(), 30);
    RunFor(0.12);
    EXPECT_EQ(Effect(), 15);
    EXPECT_FALSE(VibrateManager::s_VibrateSequence.IsPlaying());
}

TEST_F(Vibration, ANewPatternEndsThePlayingOne) {
    VibrateManager::VibrateById(3);
    RunFrames();
    // Modes and pauses in milliseconds take turns here: mode 2, a wait of 500, mode 1. After 400
    // ms the old pattern would have reached 15, so 30 shows that it was stopped.
    VibrateManager::VibratePattern({2, 500, 1});
    RunFor(0.4);
    EXPECT_EQ(Effect(), 30) << "the first pattern's last step never came";
    RunFor(0.2);
    EXPECT_EQ(Effect(), 15);
}

TEST_F(Vibration, ShortPatternsAreOneStepAndNothingRunsWhenSwitchedOff) {
    ExpectErrors({"VibrateMode 表 key 99"});
    // The pause at the end has no step after it, so mode 2 runs at once and no sequence is
    // started.
    VibrateManager::VibratePattern({2, 80});
    EXPECT_EQ(Effect(), 30);
    EXPECT_FALSE(VibrateManager::s_VibrateSequence.IsPlaying());

    VibrateManager::VibrateById(0);
    EXPECT_TRUE(Logged("vibrate id为0，忽略"));
    VibrateManager::VibratePattern({99});
    EXPECT_EQ(Effect(), 30) << "no such mode";

    VibrateManager::Enable = false;
    VibrateManager::VibrateById(1);
    // Mode 3 would raise the value to 60, so an unchanged 30 proves that neither call got through.
    VibrateManager::VibratePattern({3, 10, 3});
    RunFor(0.1);
    EXPECT_EQ(Effect(), 30);
}
