#include "ui/UIComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "ui/UIRoot.h"
#include "ui/adaptation/CameraViewports.h"
#include "ui/adaptation/UIBgAdaptive.h"
#include "ui/adaptation/UIScreenAdaptive.h"
#include "ui/events/DynamicDragThreshold.h"
#include "ui/events/UIEventListener.h"
#include "ui/events/X2InputField.h"
#include "ui/messages/UIMessageBox.h"
#include "ui/messages/UINetworkWaiting.h"
#include "ui/messages/UIOverlayTips.h"
#include "ui/messages/UITips.h"
#include "ui/motion/TweenPackageExtension.h"
#include "ui/ordering/RenderOrder.h"
#include "ui/ordering/UIBindEffect.h"

void RegisterUIComponents() {
    using Engine::ComponentTypes::Register;
    Register<UIRoot, UIConfig, UIWidgetBinds>();
    Register<UITipsBinds, UIMessageBoxBinds, UINetworkWaitingBinds, TipBind>();
    Register<UIEventListener, PointerListener, DynamicDragThreshold, X2InputField>();
    Register<UIScreenAdaptive, UIScreenAdaptiveExcept, IsLongScreen>();
    Register<UIBgAdaptive, UIBgHeightAdaptive, UIBgWidthAdaptive>();
    Register<UICameraViewport, MainCameraViewport, CameraAdaptive>();
    Register<UICanvasSorder, UIRendererOrder, UIEffect, UIBindEffect, UIChangeRenderQueue>();
    Register<TweenAnimTest>();
}
