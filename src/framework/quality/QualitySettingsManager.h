// Picks and applies the quality preset: picture detail, frame rate and render size. Each choice is kept in the
// preferences, where it wins over the default that the device's rating gives.
#pragma once

#include "framework/core/Singleton.h"

enum class ETextureQuality { Low, Mid, Hight };
enum class EFrameRateQuality { Low, Hight };
enum class EResolutionQuality { Low, Mid, Hight };

class QualitySettingsManager : public Corvane::Singleton<QualitySettingsManager> {
public:
    static constexpr const char* key_QualityLevel = "QualityLevel";
    static constexpr const char* key_DefaultQualityLevel = "DefaultQualityLevel";
    static constexpr const char* key_TextureQuality = "TextureQuality";
    static constexpr const char* key_FrameRateQuality = "FrameRateQuality";
    static constexpr const char* key_ResolutionQuality = "ResolutionQuality";

    // The render size at the best quality: the screen's at the first Init, but no wider than 1080.
    int originWidth = 0;
    int originHeight = 0;

    // Rates the device and applies the stored level, or else the default one, which is stored from then on.
    void Init();

    // From 1 to 3. Without `recal`, a stored rating is good enough.
    int GetDefaultLevelByDevice(bool recal);
    int DefaultQualityLevel() { return GetDefaultLevelByDevice(false); }

    int QualityLevel() const;
    ETextureQuality TextureQuality() const;
    EFrameRateQuality FrameRateQuality() const;
    EResolutionQuality ResolutionQuality() const;

    // Applies that row of the QualitySettings table. Level 0 stands for the player's own mix of the three below.
    void SetQuality(int level);
    void SetTextureQuality(ETextureQuality quality);
    void SetFrameRate(EFrameRateQuality quality);
    void SetResolution(EResolutionQuality quality);

private:
    void MeasureScreen();

    int screenWidth = 0;  // When the render size was measured; the scale must not depend on a later resize.
};
