// How a screen behaves. Its constructor sets the flags, unless its template's root carries a UIConfig: that replaces
// every one of them, also those that the template leaves at their defaults.
#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

// The animation with which a screen comes and goes.
enum class EUIOpenType { None, PopLeft, PopRight, PopUp, PopDown, TransformBig, FadeIn, FadeOut, Expand, OpenWindow };
NAME_ENUM(EUIOpenType, None, PopLeft, PopRight, PopUp, PopDown, TransformBig, FadeIn, FadeOut, Expand, OpenWindow)

struct UIFlags {
    EUIOpenType appear_type = EUIOpenType::None;
    bool isMain = false;       // Stays open through a normal close-all.
    bool dontDestroy = false;  // Stays open through scene loads too.
    bool clearAsset = false;   // Unused assets are released after it.
    bool needMask = false;     // Dims and blocks what lies behind it.
    bool noNeedCache = false;
    bool needMaskClose = false;  // A tap on the dim area closes it.
    bool openAnimated = false;
    bool closeAnimated = false;
    bool ignoreStack = false;  // Is not stacked when it opens while others are held hidden.
    bool hideOther = false;    // Holds every other screen hidden while it is open.
    bool needDirectionalLight = false;
    bool fullFillScreen = false;  // Covers everything, so the screens below need not be drawn.
};

class UIConfig : public Engine::Component, public UIFlags {
public:
    Engine::Ref<Engine::Transform> animationRoot;  // What the animations move; the whole screen when unset.
    bool enableCameraRayCheck = false;

    void Describe(Engine::Fields& fields) override {
        fields("appear_type", appear_type)("isMain", isMain)("dontDestroy", dontDestroy)("clearAsset", clearAsset);
        fields("needMask", needMask)("noNeedCache", noNeedCache)("needMaskClose", needMaskClose);
        fields("animationRoot", animationRoot)("openAnimated", openAnimated)("closeAnimated", closeAnimated);
        fields("ignoreStack", ignoreStack)("hideOther", hideOther)("needDirectionalLight", needDirectionalLight);
        fields("fullFillScreen", fullFillScreen)("enableCameraRayCheck", enableCameraRayCheck);
    }
};
