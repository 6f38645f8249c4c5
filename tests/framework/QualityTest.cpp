/*
 * Rates simulated devices and checks which graphics preset and screen settings follow from the
 * rating. Rate replaces the device facts and runs the rating, which also leaves the graphics level
 * in a global that the tests read afterwards. The settings manager is a singleton and picks up the
 * current rating when Init is called, so the order is always Rate first, then Init.
 */
#include <gmock/gmock.h>

#include "assets/AssetManagerSetup.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "framework/quality/DeviceLevelController.h"
#include "framework/quality/EngineDeviceInfo.h"
#include "framework/quality/QualitySettingsManager.h"
#include "platform/Preferences.h"
#include "support/Harness.h"

using namespace Corvane::Quality;
using namespace DeviceLevelController;
using namespace testing;

namespace {

int Rate(const char* graphics, int megabytes = 4000, int megahertz = 1600, int cores = 8) {
    // The defaults describe a mid-range device, so a test names just the facts it varies. The
    // facts stay set after the call, and a later Init uses them.
    Platform::Device::Facts() = {"", graphics, megabytes, megahertz, cores};
    return static_cast<int>(GetDeviceLevel(EngineDeviceInfo()));
}

TEST(DeviceLevel, FollowsTheGraphicsProcessorsName) {
    // Pairs sit on both sides of a boundary where the level jumps, such as 419 and 420 or 611 and
    // 612. A higher model number does not always mean a higher level: Adreno 505 rates below 420,
    // and 710 below 612. -1 stands for a name that gives no level, as with the PowerVR name that
    // lacks "Rogue".
    const std::pair<const char*, int> cases[] = {{"Vivante-GC7000", 1},
                                                 {"Adreno (TM) 419", 1},
                                                 {"Adreno (TM) 420", 2},
                                                 {"Adreno 505", 1},
                                                 {"Adreno (TM) 530", 3},
                                                 {"Adreno 611", 4},
                                                 {"Adreno 612", 5},
                                                 {"Adreno 710", 1},
                                                 {"Adreno 730", 5},
                                                 {"Adreno 1000", -1},
                                                 {"PowerVR SGX 544", 1},
                                                 {"PowerVR Rogue GE8320", 1},
                                                 {"PowerVR Rogue GM9446", 3},
                                                 {"PowerVR Rogue GT7600 MP6", 3},
                                                 {"PowerVR Rogue 6200MP2", 2},
                                                 {"PowerVR GM9446", -1},
                                                 {"Mali-400 MP", 1},
                                                 {"ARM Mali-T880", 2},
                                                 {"Mali-G72MP3", 2},
                                                 {"Mali-G57MC6", 4},
                                                 {"Mali-G76 MP10", 4},
                                                 {"Mali-G77", 5},
                                                 {"Some Mali G51", 2},
                                                 {"NVIDIA Tegra X1", 4},
                                                 {"NVIDIA Tegra 3", 1},
                                                 {"software", -1},
                                                 {"", -1}};
    for (const auto& [name, level] : cases) {
        // The overall result is ignored because memory and processor can influence it; the table
        // is about the graphics level alone.
        Rate(name);
        EXPECT_EQ(static_cast<int>(deviceGPULevel), level) << name;
    }

    // Defined after the loop so that the rows above are rated without it. This name carries no
    // core count of its own.
    Platform::NativeCalls::Define("vx_device_info", "getGPUCoreNum", [](auto&) { return 8; });
    EXPECT_EQ(Rate("Mali-G76"), 5);

    std::string group;
    for (const auto& [name, level] :
         {std::pair{"Apple A9 GPU", 3}, {"Apple A9X GPU", 4}, {"Apple A5", 1}, {"Apple A15", 5}, {"Apple GPU", -1}}) {
        EXPECT_EQ(static_cast<int>(CheckGPU_iOS(name, group)), level) << name;
    }
}

TEST(DeviceLevel, FallsBackToMemoryAndProcessor) {
    // With 480 MB the device gets the lowest level before its graphics name counts: deviceGPULevel
    // stays unknown, although Adreno 650 is a name that can be rated.
    EXPECT_EQ(Rate("Adreno 650", 480), 1);
    EXPECT_EQ(deviceGPULevel, DeviceLevel::Unkonw);
    EXPECT_EQ(Rate("other", 4000, 1600), 3);
    // Half the memory of the line above but a faster clock gives a higher level, so the clock
    // weighs heavily once there is enough memory. With 700 MB and two cores even 3000 MHz does not
    // help.
    EXPECT_EQ(Rate("other", 2001, 2200), 5);
    EXPECT_EQ(Rate("other", 700, 3000, 2), 1);
}

TEST(QualitySettings, KeepTheFirstRatingsPresetAndStoreALevelThatHasNone) {
    Testing::ExpectErrors({"QualitySettings 表 key 99"});
    AssetManagerSetup::Setup();
    // Starts from a value other than the expected 0, so that the check at the end proves it was
    // written.
    Engine::Screen::textureLimit = 2;
    auto& quality = QualitySettingsManager::Instance();
    Rate("Adreno 650");
    quality.Init();
    Rate("Adreno 300");
    quality.Init();
    // The second Init moves the default to the weaker device's preset, but the level chosen by the
    // first one stays in force.
    EXPECT_EQ(quality.DefaultQualityLevel(), 1);
    EXPECT_EQ(quality.QualityLevel(), 3);
    EXPECT_THAT(Testing::Errors(), IsEmpty());

    quality.SetQuality(99);
    // A level without a row in the table is stored all the same. The missing row is logged as an
    // error, and the screen runs at full scale and 60 frames.
    EXPECT_EQ(quality.QualityLevel(), 99);
    EXPECT_THAT(Testing::Errors(), Not(IsEmpty()));
    EXPECT_EQ(Engine::Screen::textureLimit, 0);
    EXPECT_EQ(Engine::Screen::renderScale, 1);
    EXPECT_EQ(Engine::Application::targetFrameRate, 60);
}

TEST(QualitySettings, ApplyThePlayersOwnMixToAScreenCutDownTo1080) {
    Engine::Screen::width = 1440;
    Engine::Screen::height = 2960;
    auto& quality = QualitySettingsManager::Instance();
    quality.SetQuality(0);
    Platform::Preferences::SetInt("ResolutionQuality", 1);

    Rate("Adreno (TM) 530");
    quality.Init();
    EXPECT_EQ(quality.DefaultQualityLevel(), 2);
    // The width of 1440 is cut to 1080 and the height shrinks in proportion: 2960 * 1080 / 1440 =
    // 2220.
    EXPECT_EQ(quality.originHeight, 2220);
    // 918 is 85% of the reduced width of 1080. The scale itself is relative to the real width, so
    // it is 918 / 1440 = 0.6375.
    EXPECT_FLOAT_EQ(Engine::Screen::renderScale * 1440, 918);
    EXPECT_EQ(Engine::Screen::textureLimit, 2);
    EXPECT_EQ(Engine::Application::targetFrameRate, 45);
    EXPECT_GT(Engine::Screen::shaderDetailLimit, 900);

    Rate("other");
    quality.Init();
    // The same stored choice now gives 90% of 1080, so the factor depends on the device's rating
    // as well as on the player's setting.
    EXPECT_FLOAT_EQ(Engine::Screen::renderScale * 1440, 972);
    EXPECT_EQ(Engine::Screen::shaderDetailLimit, 900);
}

}  // namespace
