/*
 * Takes a screen from its built scene object through opening and closing to destruction. Init
 * settles the flags first, because the mask, the covering of other screens and the light depend on
 * them. Close drops the listeners, leaves the manager and uncovers what lay below, while the
 * object itself goes in DoDestroy, at once or after the closing animation. Listener removals
 * collect in KeepUntilClose and run on Close or Abandon.
 */
#include "ui/UIBase.h"

#include <ranges>

#include "assets/AssetManager.h"
#include "engine/base/MainThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/logging/Logger.h"
#include "ui/UIManager.h"
#include "ui/UIUtility.h"
#include "ui/ordering/RenderOrder.h"

using namespace Engine;

namespace {

constexpr float MainStepSeconds = 0.3f;
constexpr float SettleSeconds = 0.2f;

bool ShowsOverFullScreens(EUIType type) {
    return type == EUIType::Tips || type == EUIType::MessageBox || type == EUIType::TwiceConfirm;
}

// Does nothing when the screen has no binds or its object lacks the component.
template <class T>
void Switch(const UIBase& ui, bool on) {
    const auto binds = ui.GetWidgetBinds();
    if (T* part = binds ? binds->Owner().TryGet<T>() : nullptr) part->SetEnabled(on);
}

}  // namespace

Ref<Canvas> UIBase::canvas() const { return ui_mono ? ui_mono->Owner().GetComponent<Canvas>() : nullptr; }

std::string UIBase::ToString() const { return TypeName(typeid(*this)); }

Ref<UIWidgetBinds> UIBase::RequireBinds() const {
    if (!ui_mono) Logger::LogError("ui_mono 不能为空。");
    return ui_mono;
}

void UIBase::BindToLuaTable(SceneObject& object) {
    root = object;
    Init();
}

void UIBase::Init() {
    created = true;
    SetUIConfig();
    InitMaskEffect();
    BaseStart();
    // DoBaseStart or OnEventListen may close the screen. Going on would cover other screens and
    // open the light after Close had already undone both.
    if (is_close) return;
    InitFullScreenProcess();
    if (needDirectionalLight) UIManager::Instance().OpenDirectionalLight(light_intensity);
}

void UIBase::BaseStart() {
    DoBaseStart();
    if (!is_close) OnEventListen();
}

void UIBase::SetUIConfig() {
    config = root->GetComponent<UIConfig>();
    // Overwrites the whole set of flags, including those a derived constructor set, such as
    // needMask.
    if (config) static_cast<UIFlags&>(*this) = *config;
}

void UIBase::InitMaskEffect() {
    if (!needMask) return;
    const auto original = Corvane::AssetManager::Instance().LoadAsset<Template>(MaskAssetId);
    if (!original) return;
    lib_mask = Instantiate(original->Root(), root);
    // As first sibling the mask is drawn behind the rest of the screen.
    lib_mask->MoveToFirstSibling();
    RectNode& rectangle = lib_mask->Rectangle();
    rectangle.sizeDelta = Vec2(0);
    rectangle.SetLocalPosition({0, 0, -2});
    rectangle.localScale = Vec3(2);
    SetMaskEffect(false);
    if (needMaskClose) ListenEngineEvent(lib_mask->GetComponent<Button>()->onClick, [this] { Close(); });
}

void UIBase::InitFullScreenProcess() {
    m_canvas = ui_mono->Owner().GetOrAddComponent<Canvas>();
    ui_mono->Owner().GetOrAddComponent<GraphicRayCaster>();
    if (!fullFillScreen) return;
    for (const auto& below : UIManager::Instance().OpenScreens()) {
        if (!ShowsOverFullScreens(below->type)) Switch<Canvas>(*below, false);
    }
}

// Walks back from the end of the list and stops after the first full screen, which hides the rest
// anyway. With A full, B, C full and D left open, D and C come back while B and A stay as they
// are.
void UIBase::UncoverScreensBelow() {
    for (const auto& below : UIManager::Instance().OpenScreens() | std::views::reverse) {
        Switch<Canvas>(*below, true);
        Switch<GraphicRayCaster>(*below, true);
        if (below->fullFillScreen) break;
    }
}

void UIBase::OnOpen() {
    if (openAnimated) PlayUIAniEffect(true, [this] { DoBasePanelAniOver(true); });
}

void UIBase::DoUpdateIfVisible(int deltaMs) {
    if (Visible()) DoBaseUpdate(deltaMs);
}

void UIBase::DoLateUpdateIfVisible() {
    if (Visible()) DoBaseLateUpdate();
}

void UIBase::MarkClosed() {
    is_active = false;
    is_close = true;
    created = false;
}

void UIBase::Close() {
    if (is_close) return;
    // Set before any hook runs, so a nested Close returns at once.
    MarkClosed();
    // With no scene object left to hold the screen, this keeps it for the callers further up.
    if (!root) MainThread::Post([kept = shared_from_this()] {});

    if (root) DoBaseClose();
    Unlisten();
    if (root) Guard([this] { OnRemoveEventListen(); });
    auto& manager = UIManager::Instance();
    // Must come before uncovering, or the walk would meet this full screen and stop there.
    manager.Remove(*this);
    if (fullFillScreen) UncoverScreensBelow();
    SetMaskEffect(false);
    if (needDirectionalLight) manager.CloseDirectionalLight();

    // Nothing animates on a hidden object, so the end of the animation would never come.
    if (!closeAnimated || !root || !root->IsActiveInScene()) return DoDestroy();
    PlayUIAniEffect(false, [this] {
        DoBasePanelAniOver(false);
        DoDestroy();
    });
}

// Also cuts short a closing animation: Close then returns early and DoDestroy acts at once.
void UIBase::ForceClose() {
    Close();
    DoDestroy();
}

void UIBase::DoDestroy() {
    // Makes a second call harmless, as when an animation ends after ForceClose.
    if (!root || root->IsDoomed()) return;
    root->Destroy();
    SetActive(false);
    if (const auto uncovered = UIManager::Instance().GetTopUIActivedWithDefault()) uncovered->OnEnable();
    if (clearAsset) UIUtility::ReleaseUIResource(*this);
}

// Runs no close hooks and leaves the manager's list alone. A later Close does nothing.
void UIBase::Abandon() {
    MarkClosed();
    Unlisten();
}

void UIBase::SetActive(bool value) {
    UIUtility::SetObjActive(lib_mask, value);
    UIUtility::SetObjActive(root, value);
    is_active = value;
    value ? OnEnable() : OnDisable();
}

void UIBase::SetMaskEffect(bool show) {
    if (!lib_mask) return;
    lib_mask->SetActive(show);
    if (show) lib_mask->GetComponent<Image>()->color = mask_color;
}

void UIBase::PlayUIAniEffect(bool open, Action action) {
    // Without an animation the action runs at once, so a closing screen is destroyed within Close
    // itself.
    if (appear_type == EUIOpenType::None) return UIUtility::DoAction(action);
    Transform& node = config && config->animationRoot ? *config->animationRoot : root->Node();
    UIUtility::OpenUI(node, appear_type, open, std::move(action), MainStepSeconds, SettleSeconds, 1);
}

void UIBase::OnSortingChange() {
    if (m_canvas) lastSortingOrder = m_canvas->sortingOrder;
    // Inactive followers are included so that their order is already right when they appear.
    for (const auto& follower : root->GetComponentsInChildren<UICanvasSorder>(Include::Inactive)) {
        follower->SetCanvasTransform(root->Node());
        follower->ChangeSortingOrder();
    }
}

void UIBase::SetSortingLayer(SortingLayer layer) { m_canvas->sortingLayer = layer; }

void UIBase::SetParent(Ref<SceneObject> parent, bool fullStretch) {
    root->SetParent(parent);
    if (fullStretch) root->Rectangle().SetOffsets(Vec2(0), Vec2(0));
}

void UIBase::ListenPointerEvent(SceneObject& object, EventUtil::PointerEvent kind, EventUtil::PointerAction action) {
    KeepUntilClose(EventUtil::ListenPointerEvent(object, kind, std::move(action)));
}

void UIBase::KeepUntilClose(Action unlisten) {
    if (!unlisten) return;
    // After closing, Unlisten has already run, so a late listener is removed immediately.
    is_close ? unlisten() : listenHandlers.push_back(std::move(unlisten));
}

void UIBase::Unlisten() {
    // The list is emptied before the calls, so a removal that leads back here finds nothing to run
    // twice.
    for (const Action& unlisten : std::exchange(listenHandlers, {})) unlisten();
}
