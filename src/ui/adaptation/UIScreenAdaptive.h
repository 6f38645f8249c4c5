// Keeps interface panels clear of a phone's notch. The statics hold what is known of the notch; on Android that arrives
// some frames after Init has asked for it.
#pragma once

#include "engine/scene/Behaviour.h"

// Edges as anchor fractions.
struct UIRetract {
    float left = 0;
    float right = 1;
    float bottom = 0;
    float top = 1;
};

// Lowers the top edge of its stretched rectangle, and follows every later change of the notch.
class UIScreenAdaptive : public Engine::Behaviour {
public:
    static inline bool isNotch = false;
    static inline float notchRate = 0.05f;  // Its depth as a fraction of the screen's height.

    static void Init();
    static bool IsIPhoneX();
    // Each asks the Android side, which answers through the matching callback.
    static void HasNotch();
    static void GetNotchRate();
    static void onHasNotchCallback(bool has) { isNotch = has; }
    static void onGetNotchScaleCallback(float scale);
    static void SetHasNotch(bool hasNotch);
    static void SetNotchScale(float scale);

    static UIRetract GetUIRetract();
    static UIRetract GetUIAgainstRetract();
    // The notch's depth in units of the 750-wide layout.
    static float GetAdaptivePixel();

    void SafeAreaUpdate();

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static inline int rateChanges = 0;

    Engine::Ref<Engine::RectNode> panel;
    bool curType = false;  // The notch state last applied.
    int rateChangesApplied = 0;
};

// Widens a child of an adapted panel again. It looks at the notch only once, when it starts.
class UIScreenAdaptiveExcept : public Engine::Behaviour {
public:
    void Except();

    void OnFirstFrame() override;

private:
    Engine::Ref<Engine::RectNode> panel;
};

// Switches a pair of objects for long screens, twice as high as wide or more, against a pair for short ones.
class IsLongScreen : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> short1, short2, long1, long2;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
};
