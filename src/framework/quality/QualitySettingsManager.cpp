/*
 * Turns a quality level, or three separate choices, into engine settings, and stores whatever it
 * applies. Init measures the screen and rates the device, then goes through SetQuality for a
 * preset or through the three setters for the player's own mix. SetQuality uses the same setters,
 * so a preset also overwrites the stored separate choices. The render size depends on the graphics
 * level that the rating leaves in DeviceLevelController, so the rating has to come before
 * SetResolution.
 */
#include "framework/quality/QualitySettingsManager.h"

#include "config/tables/Tables.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "framework/quality/DeviceLevelController.h"
#include "framework/quality/EngineDeviceInfo.h"
#include "platform/Preferences.h"

namespace {

using namespace Corvane::Quality;
using DeviceLevelController::deviceGPULevel;
namespace Preferences = Platform::Preferences;
namespace Screen = Engine::Screen;

constexpr int WidestRender = 1080;
constexpr int SimpleShading = 900;

// The share of originWidth to render at. For a width of 1080, Low gives 810 on a Low graphics
// processor and 864 on others; Mid gives 918 on a Medium one and 972 on others. An unrated
// processor counts among the others.
float RenderShare(EResolutionQuality quality) {
    switch (quality) {
        case EResolutionQuality::Low: return deviceGPULevel == DeviceLevel::Low ? 0.75f : 0.8f;
        case EResolutionQuality::Mid: return deviceGPULevel == DeviceLevel::Medium ? 0.85f : 0.9f;
        default: return 1;
    }
}

}  // namespace

void QualitySettingsManager::Init() {
    MeasureScreen();
    // The default is an argument, so the device is rated even when a level is stored. RenderShare
    // and the shader limit below rely on that.
    const int level = Preferences::GetInt(key_QualityLevel, GetDefaultLevelByDevice(true));
    if (level > 0) {
        SetQuality(level);
    } else {
        SetTextureQuality(TextureQuality());
        SetFrameRate(FrameRateQuality());
        SetResolution(ResolutionQuality());
    }
    // Unkonw is -1 and so passes this test too: an unrated graphics processor gets the simple
    // shading.
    if (deviceGPULevel <= DeviceLevel::Low_2) Screen::shaderDetailLimit = SimpleShading;
}

int QualitySettingsManager::GetDefaultLevelByDevice(bool recal) {
    if (!recal && Preferences::HasKey(key_DefaultQualityLevel)) return Preferences::GetInt(key_DefaultQualityLevel);
    const int rating = static_cast<int>(DeviceLevelController::GetDeviceLevel(EngineDeviceInfo()));
    // Folds five ratings into three levels: 1 and 2 give 1, 3 and 4 give 2, 5 gives 3. An unknown
    // device gets the middle level.
    const int level = rating < 0 ? 2 : (rating + 1) / 2;
    Preferences::SetInt(key_DefaultQualityLevel, level);
    return level;
}

int QualitySettingsManager::QualityLevel() const { return Preferences::GetInt(key_QualityLevel); }

ETextureQuality QualitySettingsManager::TextureQuality() const {
    return ETextureQuality(Preferences::GetInt(key_TextureQuality));
}

EFrameRateQuality QualitySettingsManager::FrameRateQuality() const {
    return EFrameRateQuality(Preferences::GetInt(key_FrameRateQuality));
}

EResolutionQuality QualitySettingsManager::ResolutionQuality() const {
    return EResolutionQuality(Preferences::GetInt(key_ResolutionQuality));
}

void QualitySettingsManager::SetQuality(int level) {
    if (const auto preset = level != 0 ? CSVQualitySettings::GetQualitySettings(level) : nullptr) {
        SetTextureQuality(ETextureQuality(preset->texture));
        SetFrameRate(EFrameRateQuality(preset->AndroidframeRate));
        SetResolution(EResolutionQuality(preset->resolution));
    }
    // The separate setters leave this key alone. Unless it is 0, the next Init applies the preset
    // over whatever they stored.
    Preferences::SetInt(key_QualityLevel, level);
}

void QualitySettingsManager::SetTextureQuality(ETextureQuality quality) {
    // The limit runs against the quality: the better the quality, the lower the number.
    switch (quality) {
        case ETextureQuality::Low: Screen::textureLimit = 2; break;
        case ETextureQuality::Mid: Screen::textureLimit = 1; break;
        case ETextureQuality::Hight: Screen::textureLimit = 0; break;
    }
    Preferences::SetInt(key_TextureQuality, static_cast<int>(quality));
}

void QualitySettingsManager::SetFrameRate(EFrameRateQuality quality) {
    Engine::Application::targetFrameRate = quality == EFrameRateQuality::Low ? 45 : 60;
    Preferences::SetInt(key_FrameRateQuality, static_cast<int>(quality));
}

void QualitySettingsManager::SetResolution(EResolutionQuality quality) {
    // Does nothing after the first measurement, but keeps the division below from a zero width if
    // Init has not run.
    MeasureScreen();
    // In float throughout: widened to double, 0.9 of 1080 would be 971.
    const float renderWidth = std::trunc(RenderShare(quality) * static_cast<float>(originWidth));
    // The scale is relative to the real screen, not to the capped width: 972 on a screen 1440 wide
    // gives 0.675.
    Screen::renderScale = renderWidth / static_cast<float>(screenWidth);
    Preferences::SetInt(key_ResolutionQuality, static_cast<int>(quality));
}

void QualitySettingsManager::MeasureScreen() {
    if (originWidth != 0) return;
    // At least 1, because it is a divisor, and because an originWidth of 0 means "not measured
    // yet".
    screenWidth = std::max(Screen::width, 1);
    originWidth = std::min(screenWidth, WidestRender);
    // Keeps the screen's proportions: 1440 by 3200 becomes 1080 by 2400.
    originHeight = static_cast<int>(static_cast<float>(originWidth) / screenWidth * Screen::height);
}
