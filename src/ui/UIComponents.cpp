/*
 * Enters the component classes of the UI folder in the engine's component type table through one
 * function. It keeps no state of its own and only passes the classes on, in batches grouped by
 * purpose.
 */
#include "ui/UIComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "ui/UIRoot.h"
#include "ui/adaptation/CameraViewports.h"
#include "ui/adaptation/UIBgAdaptive.h"
#include "ui/adaptation/UIScreenAdaptive.h"
#include "ui/events/DynamicDragThreshold.h"
#include "ui/events/UIEventListener.h"
#include "ui/events/X2InputField.h"
#include "ui/lists/DynamicInfinityListRendererH.h"
#include "ui/messages/UIMessageBox.h"
#include "ui/messages/UINetworkWaiting.h"
#include "ui/messages/UIOverlayTips.h"
#include "ui/messages/UITips.h"
#include "ui/motion/TweenPackageExtension.h"
#include "ui/ordering/RenderOrder.h"
#include "ui/ordering/UIBindEffect.h"
#include "ui/tweens/TweenComponents.h"
#include "ui/tweens/UIAnimationGroup.h"

// A component class that templates or scenes refer to by name belongs in one of these lists. A
// component that only code adds, such as the manager's ScreenKeeper, does without.
void RegisterUIComponents() {
    using Engine::ComponentTypes::Register;
    // UIConfig has to be known here because a template's root may carry one, whose saved fields
    // then replace the screen's flags.
    Register<UIRoot, UIConfig, UIWidgetBinds>();
    // The manager uses GetOrAddComponent for a screen's binds, so a template may bring them along
    // already.
    Register<UITipsBinds, UIMessageBoxBinds, UINetworkWaitingBinds, TipBind>();
    Register<UIEventListener, PointerListener, DynamicDragThreshold, X2InputField>();
    Register<UIScreenAdaptive, UIScreenAdaptiveExcept, IsLongScreen>();
    Register<UIBgAdaptive, UIBgHeightAdaptive, UIBgWidthAdaptive>();
    Register<UICameraViewport, MainCameraViewport, CameraAdaptive>();
    Register<UICanvasSorder, UIRendererOrder, UIEffect, UIBindEffect, UIChangeRenderQueue>();
    Register<TweenAnimTest>();
    Register<TweenUIPosition, TweenPosition, TweenUIRotation, TweenRotation, TweenUIScale, TweenScale>();
    Register<TweenUISizeDelta, TweenUIAlpha, TweenUICanvasGroup, TweenUIColor, TweenColor, TweenUIImageFillAmount>();
    Register<TweenUILayoutElement, TweenUILayoutGroupPadding, TweenUISlider, TweenUIText>();
    Register<TweenUIBezierPosition, TweenBezierPosition, TweenPathPosition, TweenTexture, TweenUV>();
    Register<TweenValueSourceLayoutElement, UIAnimationGroup, DynamicInfinityListRendererH, DynamicInfinityItem>();
}
