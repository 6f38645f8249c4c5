// Vibration patterns from the vibration tables. In a pattern, the entries at even places are vibration modes and
// those between them pauses in milliseconds. This build makes no vibration on the device: the patterns run, and each
// step only chooses its haptic effect number. Main thread only.
#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/base/Enum.h"

enum class EVibrateLevel { Null = 0, Light = 6, Moderate = 5, High = 4, Pop = 1, Peek = 2, Nope = 3 };
NAME_ENUM(EVibrateLevel, Null, Light, Moderate, High, Pop, Peek, Nope)

class VibrateManager {
public:
    static inline bool Enable = true;
    static inline EVibrateLevel VibrateLevel = EVibrateLevel::Null;
    static inline int VibrateTimes = 100;  // The haptic effect number of the next vibration.
    static inline Engine::Sequence s_VibrateSequence;
    static inline bool s_IsVibrating = false;
    static inline int androidLastVibFrame = 0;

    static void VibrateById(int id);
    // A new pattern ends the one that plays.
    static void VibratePattern(const std::vector<int>& pattern);
    // Where the vibration of VibrateTimes would be made; no device call is made.
    static void Vibrate() {}
    static void VibrateInAndroid() {}
    static void VibrateInIOS() {}
    // The device's own default vibration, once.
    static void Test();

private:
    static void Step(int mode);
};
