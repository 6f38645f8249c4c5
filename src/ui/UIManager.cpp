/*
 * Builds screens from templates and keeps them in one list of all and one list per layer, from
 * which sorting orders, the mask and the hiding of other screens are worked out. Opening goes
 * through Build, which instantiates, binds and starts a screen, then Insert, which lists it, then
 * Show, which activates it and hands over the arguments. Remove undoes the listing and brings back
 * what the screen held hidden. Calls into a screen may open or close others, so the loops that
 * close, hide or order screens run over copies, and the frame walk searches afresh.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "assets/AssetInfo.h"
#include "assets/AssetManager.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "framework/logging/Logger.h"
#include "framework/util/LayerDefine.h"
#include "ui/UIExt.h"
#include "ui/UIUtility.h"
#include "ui/ordering/RenderOrder.h"
#include "ui/ordering/UIBindEffect.h"

using namespace Engine;
using Layer = UIBase::UILayerOrder;

namespace {

// Bottom to top. The gaps between the layer values leave room for 30 blocks of 100 in Bottom, 40
// in Default and 10 in Message.
constexpr Layer Layers[] = {Layer::Bottom, Layer::Default, Layer::Message, Layer::Notice};
constexpr int OrdersPerScreen = 100;
constexpr int HighestManagedOrder = 20000;

// Ties a screen's life to that of its scene object.
class ScreenKeeper : public Component {
public:
    // Owns the screen alongside the manager's lists, so a screen taken off the lists at its close
    // lives on until its scene object is gone.
    std::shared_ptr<UIBase> screen;
};

bool Holds(const UIManager::UIList& list, const UIBase& ui) {
    return std::ranges::any_of(list, [&](const auto& entry) { return entry.get() == &ui; });
}

// Tells whether the list held the screen, which RemoveUIFromLayer uses to find the right layer.
bool Erase(UIManager::UIList& list, const UIBase& ui) {
    return std::erase_if(list, [&](const auto& entry) { return entry.get() == &ui; }) > 0;
}

// Screens without a scene object sort first, as if lowest. Equal indices keep their order.
void SortBySiblingIndex(UIManager::UIList& list) {
    std::ranges::stable_sort(list, {}, [](const auto& ui) { return ui->Root() ? ui->Root()->SiblingIndex() : -1; });
}

// Takes the last match, so the list must be sorted bottom first.
template <class Test>
Ref<UIBase> Topmost(const UIManager::UIList& list, Test test) {
    for (const auto& ui : list | std::views::reverse) {
        if (test(*ui)) return ui.get();
    }
    return {};
}

// Asks the binds component, which also notices an inactive parent. IsActive only reports the
// screen's own flag.
bool IsActiveInScene(const UIBase& ui) { return ui.GetWidgetBinds() && ui.GetWidgetBinds()->IsActiveAndEnabled(); }

void ShowIfHidden(UIBase& ui) {
    if (IsOpen(ui) && !ui.IsActive()) ui.SetActive(true);
}

// Moves the screen's canvases into the block at base and keeps their order within it: with base
// 4100, a canvas at 203 goes to 4103. Running it again with the same base changes nothing, since
// 4103 % 100 is 3 again.
void GiveOrders(UIBase& ui, int base) {
    SceneObject& tree = *ui.Root();
    if (!ui.noneedAutoSorting) {
        for (const auto& canvas : tree.GetComponentsInChildren<Canvas>(Include::Inactive)) {
            if (canvas->sortingOrder > HighestManagedOrder) continue;
            canvas->overrideSorting = true;
            canvas->sortingOrder = base + canvas->sortingOrder % OrdersPerScreen;
        }
    }
    for (const auto& effect : tree.GetComponentsInChildren<UIEffect>(Include::Inactive)) {
        if (effect->effect_show_type != UIEffect::ShowType::Other) effect->DoStart();
    }
    // Must follow the loop over the canvases, because the renderers take their order from the
    // canvas's new value.
    if (const auto canvas = ui.canvas()) {
        for (const auto& order : tree.GetComponentsInChildren<UIRendererOrder>(Include::Inactive)) {
            order->UpdateOrderInLayer(canvas->sortingOrder);
        }
    }
    for (const auto& effect : tree.GetComponentsInChildren<UIBindEffect>(Include::Inactive)) effect->ResortOrder();
    ui.OnSortingChange();
}

}  // namespace

bool UIManager::CanReuse(const Ref<UIBase>& ui) {
    // One whose scene object was destroyed behind its back makes way for a new one.
    if (ui && !ui->Root()) ui->ForceClose();
    return IsOpen(ui);
}

// Serves new and reused screens alike. DoBaseOpen may close the screen, in which case OnOpen is
// left out.
void UIManager::Show(UIBase& ui, const Corvane::Args& args) {
    ui.SetActive(true);
    ui.DoBaseOpen(args);
    if (!ui.IsClose()) ui.OnOpen();
}

// Returns false after an error line when the screen can't be built or bound, and also, without
// one, when the screen closes itself during its start. Exceptions, such as that for a missing
// template, pass through after the same undoing.
bool UIManager::Build(const std::shared_ptr<UIBase>& ui, BindsGetter bindsOf) {
    Ref<SceneObject> object;
    Ref<UIBase> covered;
    // Works from any step: object and covered are still empty if the failure came before they were
    // set. The covered screen gets OnEnable to match the OnDisable it received.
    const auto giveUp = [&] {
        ui->Abandon();
        if (object) object->Destroy();
        if (IsOpen(covered)) covered->OnEnable();
    };
    const auto fail = [&](const std::string& error) {
        Logger::LogError(error);
        giveUp();
        return false;
    };

    try {
        const auto original = GetUITemplate(*ui);
        const auto uiRoot = Root();
        const auto canvas = uiRoot ? uiRoot->GetCanvas() : nullptr;
        if (!canvas) return fail("geSt ui canvas failed");
        object = Instantiate(original->Root(), canvas);
        if (!object || object->IsDoomed()) return fail("Instantiate ui failed");
        // From here the scene object owns the screen, so the Ref handed to the caller outlasts the
        // shared pointer that InitUI was given.
        object->AddComponent<ScreenKeeper>()->screen = ui;
        SetLayer(*object);

        UIWidgetBinds& binds = bindsOf(*object);
        UIUtility::ReferenceUIAndBinds(*ui, binds);
        if (!binds.Check()) return fail(Format("{0} - UIMono检查不合格!", object->name));

        // Looked up before Insert, so the new screen can't be found as the one it covers.
        if (ui->layer_order == Layer::Default) covered = GetTopUIActivedWithDefault();
        if (covered) covered->OnDisable();

        canvas->SetActive(true);
        object->SetParent(canvas);
        object->Node().SetLocalPosition(Vec3(0));
        object->Node().localScale = Vec3(1);
        if (object->IsRectangle()) object->Rectangle().sizeDelta = Vec2(1);
        ui->BindToLuaTable(*object);
    } catch (...) {
        giveUp();
        throw;
    }
    if (ui->IsClose()) return false;  // It closed itself as it started.
    // Listed only after its start, so a screen that fails or closes itself on the way is never
    // entered by Build.
    Insert(*ui);
    return true;
}

std::shared_ptr<Template> UIManager::GetUITemplate(const UIBase& ui) {
    const auto id = static_cast<int>(ui.Type());
    std::shared_ptr<Template> original;
    const auto cached =
        std::ranges::find_if(ui_cache_list, [&](const auto& entry) { return entry.asset->name == ui.AssetName(); });
    if (cached != ui_cache_list.end()) {
        cached->Use();
        // Copied out of the entry now, because the emplace_back below may reallocate the vector
        // and invalidate the iterator.
        original = AssetAs<Template>(cached->asset);
    } else {
        auto& assets = Corvane::AssetManager::Instance();
        original = assets.LoadAsset<Template>(id);
        if (!original) {
            throw ContentError(
                Format("通过id加载失败，新增UI请配置好EUIType作为资源id，请检查：ui={0},id={1}", ui, id));
        }
        // Reached only on a fresh load, as a cache hit skips this branch.
        if (ui.dontDestroy && assets.EnableAssetBundle) {
            if (const auto key = Corvane::AssetInfo::GetAssetPath(id))
                assets.assetBundleManager.SetAssetBundleResident(*key);
        }
    }
    if (!ui.noNeedCache) {
        ui_cache_list.emplace_back(original, -1);
        // With a limit of 5, the sixth entry is the first to trigger this.
        if (ui_cache_list.size() > CACHE_UI_COUNT) Corvane::CacheInfo::RemoveFreeCache(ui_cache_list);
    }
    return original;
}

// Closes only the lowest screen of the type, should several be open.
void UIManager::CloseUI(EUIType type) {
    if (const auto ui = GetUIByType(type)) ui->Close();
}

// Takes the last in sibling order, whether or not it is shown at the moment.
void UIManager::CloseTopUI() {
    if (!ui_list.empty()) ui_list.back()->Close();
}

// Closes from the top down over a copy, since each close takes screens out of ui_list. One that an
// earlier close has already ended is harmless, as closing twice does nothing.
void UIManager::CloseAllUI(UICloseType mode, const std::vector<EUIType>& exceptions) {
    const UIList screens = ui_list;
    for (const auto& ui : screens | std::views::reverse) {
        // A main screen without dontDestroy survives Normal but not StateTransform. The exceptions
        // hold in every mode, ForceClose included.
        const bool spared = (mode == UICloseType::Normal && ui->isMain) ||
                            (mode != UICloseType::ForceClose && ui->dontDestroy) ||
                            std::ranges::count(exceptions, ui->Type()) > 0;
        if (!spared) Guard([&] { ui->ForceClose(); });
    }
}

Ref<UIBase> UIManager::GetUIByType(EUIType type) const {
    const auto found = std::ranges::find(ui_list, type, &UIBase::Type);
    return found == ui_list.end() ? nullptr : found->get();
}

Ref<UIBase> UIManager::GetTopUI() const {
    return Topmost(ui_list, [](const UIBase& ui) { return ui.IsActive(); });
}

Ref<UIBase> UIManager::GetTopUIActived() const { return Topmost(ui_list, IsActiveInScene); }

Ref<UIBase> UIManager::GetTopUIActivedWithDefault() const {
    return Topmost(ui_list, [](const UIBase& ui) { return ui.layer_order == Layer::Default && IsActiveInScene(ui); });
}

// Tries the remembered root, then one already in the scene, and only then builds one. The
// accessors below call it first so that the root member is filled before they read it.
Ref<UIRoot> UIManager::Root() {
    if (root) return root;
    if (const auto object = SceneObject::Find("[UIRoot]")) root = object->GetComponent<UIRoot>();
    if (!root) CreateUIRoot();
    return root;
}

void UIManager::CreateUIRoot() {
    // Far above the world, where no other camera looks.
    constexpr Vec3 Place{0, 10000, 0};
    if (const auto original = Corvane::AssetManager::Instance().LoadAsset<Template>(RootAssetId)) {
        const auto object = Instantiate(original->Root(), Place, NoRotation);
        root = object->GetComponent<UIRoot>();
        if (!root) object->Destroy();
    }
    if (!root) Logger::LogError("");
}

Ref<Camera> UIManager::UICamera_MainFront() { return Root() ? root->camera_canvas_main_front : nullptr; }

Ref<Light> UIManager::UIDirectionalLight() { return Root() ? root->ui_directional_light : nullptr; }

Ref<Canvas> UIManager::GetCanvasByDepth() { return Root() ? root->GetCanvasComponent() : nullptr; }

// Counts the call even when there is no light, so that each Close still has its Open.
Ref<Light> UIManager::OpenDirectionalLight(float intensity) {
    const auto light = UIDirectionalLight();
    if (light && !root->go_directional_light->IsActiveSelf()) {
        light->intensity = intensity;
        root->go_directional_light->SetActive(true);
    }
    ++directional_light_ref;
    return light;
}

void UIManager::CloseDirectionalLight() {
    // Stopping at zero keeps a surplus Close from cancelling a later Open.
    directional_light_ref = std::max(0, directional_light_ref - 1);
    // Reads root directly, so that switching off a light never creates the root.
    if (directional_light_ref == 0 && root) UIUtility::SetObjActive(root->go_directional_light, false);
}

void UIManager::ChangeLayerAndParent(SceneObject& object) {
    SceneObject& front = UICamera_MainFront()->Owner();
    if (object.Parent() == &front) return;
    object.SetParent(front);
    SetLayer(object);
}

void UIManager::SetLayer(SceneObject& object) {
    // With false, objects tagged "SCI" change layer like the rest.
    UIExt::SetLayer(object, Corvane::LayerDefine::UI_Depth_MainFront, false);
}

void UIManager::AdjustAllUI(bool is_add_remove_ui) {
    MaskUI();
    if (is_add_remove_ui) return;
    for (const Layer layer : Layers) AdjustUIByCanvasOrder(layer);
}

void UIManager::AdjustUIByCanvasOrder(Layer layer) {
    UIList* list = GetLayerUIList(layer);
    if (list) SortBySiblingIndex(*list);
    ResetCanvasOrder(list, layer);
}

UIManager::UIList* UIManager::GetLayerUIList(Layer layer) {
    switch (layer) {
        case Layer::Bottom: return &ui_bottom_list;
        case Layer::Default: return &ui_default_list;
        case Layer::Message: return &ui_message_list;
        case Layer::Notice: return &ui_notice_list;
    }
    return nullptr;
}

// Walks a copy because OnSortingChange runs screen code, which may alter the list. Closed screens
// use up no block.
void UIManager::ResetCanvasOrder(const UIList* list, Layer layer) {
    if (!list) return;
    auto base = static_cast<int>(layer);
    for (const auto& ui : UIList(*list)) {
        if (!IsOpen(ui.get())) continue;
        GiveOrders(*ui, base);
        // Goes on to the next multiple of 100: 4000 gives 4100.
        base += OrdersPerScreen - base % OrdersPerScreen;
    }
}

// The lists come first, as HideOtherUI and MaskUI work from ui_list.
void UIManager::Insert(UIBase& ui) {
    ui_list.push_back(ui.shared_from_this());
    if (UIList* list = GetLayerUIList(ui.layer_order)) {
        list->push_back(ui.shared_from_this());
        ResetCanvasOrder(list, ui.layer_order);
    }
    HideOtherUI(ui);
    MaskUI();
}

void UIManager::Remove(UIBase& ui) {
    // The lists may hold the last owning pointers, and ui is still used after it is erased from
    // them.
    const auto kept = ui.shared_from_this();
    Erase(ui_list, ui);
    RemoveUIFromLayer(ui);
    // Both stacks must drop the screen before ResumeAllUI, which would otherwise count it among
    // those to bring back.
    Erase(stack_ui_list, ui);
    Erase(ex_stack_ui_list, ui);
    if (ui.hideOther) ResumeAllUI();
    MaskUI();
}

void UIManager::RemoveUIFromLayer(UIBase& ui) {
    if (!GetLayerUIList(ui.layer_order)) return;
    // A screen may have changed its layer since it was inserted.
    const auto holder = std::ranges::find_if(Layers, [&](Layer layer) { return Erase(*GetLayerUIList(layer), ui); });
    const Layer changed = holder == std::end(Layers) ? ui.layer_order : *holder;
    ResetCanvasOrder(GetLayerUIList(changed), changed);
}

void UIManager::HideOtherUI(UIBase& ui) {
    const auto stack = [&](UIBase& screen) {
        stack_ui_list.push_back(screen.shared_from_this());
        screen.SetActive(false);
    };
    // A non-empty stack means that others are held hidden already, so the new screen joins them.
    if (!stack_ui_list.empty() && !ui.ignoreStack) stack(ui);
    if (!ui.hideOther) return;

    // Entered before the loop, which passes over whatever is in this list and so doesn't hide the
    // screen itself.
    if (!Holds(ex_stack_ui_list, ui)) ex_stack_ui_list.push_back(ui.shared_from_this());
    const UIList screens = ui_list;
    for (const auto& other : screens | std::views::reverse) {
        if (other->IsActive() && !Holds(ex_stack_ui_list, *other)) stack(*other);
    }
}

// While another hide-other screen remains, only the latest of them comes back and the stack stays
// hidden. With A and then B open, closing B takes A off the list and shows it. Closing A then
// finds the list empty and releases the whole stack.
void UIManager::ResumeAllUI() {
    if (ex_stack_ui_list.empty()) {
        // Emptied before any screen is shown, so that code run by SetActive finds no stale stack.
        // HideOtherUI stacks from the top down, so going backwards shows the lower screens first.
        const UIList hidden = std::exchange(stack_ui_list, {});
        for (const auto& ui : hidden | std::views::reverse) ShowIfHidden(*ui);
    } else {
        const auto last = ex_stack_ui_list.back();
        ex_stack_ui_list.pop_back();
        ShowIfHidden(*last);
    }
}

// At most one screen has the mask: the topmost visible one that needs it. The sort must come
// first, and CloseTopUI and the Get functions rely on the order it leaves behind. When no screen
// qualifies, every mask goes off.
void UIManager::MaskUI() {
    SortBySiblingIndex(ui_list);
    const auto masked = Topmost(ui_list, [](const UIBase& ui) { return ui.Visible() && ui.needMask; });
    for (const auto& ui : ui_list) ui->SetMaskEffect(ui.get() == masked.Get());
}

void UIManager::OnFirstFrame() {
    Root();
    // The listener captures this, so OnDestroy has to end it.
    stopHearingUnloads = Scenes::Unloaded().Listen([this](const SceneInfo&) { OnSceneUnloaded(); });
}

void UIManager::OnDestroy() {
    // Empty when the manager goes before its first frame.
    if (stopHearingUnloads) stopHearingUnloads();
}

void UIManager::OnSceneUnloaded() {
    CloseAllUI(UICloseType::StateTransform);
    CloseCacheUI();
}

// Each step reads the list afresh, so that a screen opened by another's update has its own in the same frame. A close
// shifts the screens behind it forward, and a re-sort may move them, so the walk goes by what it has called rather
// than by position: every screen in the list at its turn is called once. The list of those called keeps them alive,
// and it is kept from frame to frame so that a walk allocates nothing; a walk inside another's call has one of its own.
template <class Call>
void UIManager::ForEachScreenThisFrame(Call call) {
    UIList nested;
    // The exchange returns the previous value, so only the first walk in sees false and takes the
    // shared list.
    const bool outermost = !std::exchange(walking, true);
    UIList& called = outermost ? frameScreens : nested;
    const auto waiting = [&called](const std::shared_ptr<UIBase>& ui) {
        return std::ranges::find(called, ui) == called.end();
    };
    for (auto next = std::ranges::find_if(ui_list, waiting); next != ui_list.end();
         next = std::ranges::find_if(ui_list, waiting)) {
        called.push_back(*next);
        Guard([&] { call(*called.back()); });
    }
    // Lets go of the screens but keeps the vector's capacity for the next frame.
    called.clear();
    if (outermost) walking = false;
}

void UIManager::OnFrame() {
    // Leaves before any time is added, so a pause isn't made up for afterwards.
    if (IsPause) return;
    // Whole milliseconds, with what a frame leaves over carried to the next, so that they add up to the time passed.
    frameMilliseconds += double(Time::Delta()) * 1000;
    // At 16.7 ms a frame, the first passes on 16 and carries 0.7, and the second has 17.4, passes
    // on 17 and carries 0.4.
    const double whole = std::floor(frameMilliseconds);
    frameMilliseconds -= whole;
    const auto deltaMs = static_cast<int>(whole);
    ForEachScreenThisFrame([&](UIBase& ui) { ui.DoUpdateIfVisible(deltaMs); });
}

// A walk of its own, so a screen opened during OnFrame is included here.
void UIManager::OnLateFrame() {
    ForEachScreenThisFrame([](UIBase& ui) { ui.DoLateUpdateIfVisible(); });
}
