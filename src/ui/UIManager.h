// Opens, layers, sorts, dims, updates and closes the screens. Main thread only.
//
//     UIManager::Instance().OpenUI<UIReward>();
//     UIManager::Instance().CloseUI(EUIType::UIReward);
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "assets/CacheInfo.h"
#include "engine/scene/Template.h"
#include "framework/core/SingletonBehaviour.h"
#include "ui/SingletonUI.h"
#include "ui/UIRoot.h"

class UIManager : public SingletonBehaviour<UIManager> {
public:
    // Normal spares main and lasting screens, StateTransform only lasting ones, ForceClose none.
    enum class UICloseType { Normal, StateTransform, ForceClose };
    using UIList = std::vector<std::shared_ptr<UIBase>>;

    static constexpr int RootAssetId = 101;
    static constexpr std::size_t CACHE_UI_COUNT = 5;

    bool IsPause = false;  // Holds back the screens' updates, but not their late updates.
    void SetPause(bool pause) { IsPause = pause; }

    // Shows the open T again, or builds one. Empty, after an error line, when it cannot be built or bound; throws when
    // its template is missing.
    template <class T, class T2 = typename T::Binds>
    Engine::Ref<T> OpenUI(const Corvane::Args& args = {}) {
        auto ui = T::Instance();
        if (!CanReuse(ui)) ui = InstanceUI<T, T2>();
        if (ui) Show(*ui, args);
        return ui;
    }
    // For a service that holds on to its screen: opens one only when the held one has ended. False when it cannot.
    template <class T>
    bool KeepOpen(Engine::Ref<T>& held) {
        if (!IsOpen(held)) held = OpenUI<T>();
        return IsOpen(held);
    }
    // Always builds a new screen, and leaves it hidden.
    template <class T>
    void PreloadUI() {
        if (const auto ui = InstanceUI<T>()) ui->SetActive(false);
    }
    template <class T, class T2 = typename T::Binds>
    Engine::Ref<T> InstanceUI() {
        return InitUI<T, T2>(std::make_shared<T>());
    }
    template <class T, class T2 = typename T::Binds>
    Engine::Ref<T> InitUI(const std::shared_ptr<T>& ui) {
        const auto bindsOf = [](Engine::SceneObject& object) -> UIWidgetBinds& {
            return *object.GetOrAddComponent<T2>();
        };
        return Build(ui, bindsOf) ? ui.get() : nullptr;
    }
    // Screens are only ever built at once: this creates nothing.
    template <class T, class T2 = typename T::Binds>
    Engine::Ref<T> AsyncCreateUI(std::string_view /*subType*/) {
        return {};
    }
    // The template from the cache or the asset service. Each lookup adds a cache entry, unless noNeedCache is set.
    std::shared_ptr<Engine::Template> GetUITemplate(const UIBase& ui);
    template <std::derived_from<UIBase> T>
    std::shared_ptr<Engine::Template> GetUITemplate(const T& ui) {
        return GetUITemplate(static_cast<const UIBase&>(ui));
    }

    void CloseUI(EUIType type);
    void CloseTopUI();
    void CloseAllUI(UICloseType mode, const std::vector<EUIType>& exceptions = {});
    void CloseCacheUI() { ui_cache_list.clear(); }

    Engine::Ref<UIBase> GetUIByType(EUIType type) const;
    bool IsHasUI(EUIType type) const { return bool(GetUIByType(type)); }
    // The topmost screen that counts as shown; that is really active in the scene; and the same of layer Default.
    Engine::Ref<UIBase> GetTopUI() const;
    Engine::Ref<UIBase> GetTopUIActived() const;
    Engine::Ref<UIBase> GetTopUIActivedWithDefault() const;
    // Every open screen, bottom first.
    const UIList& OpenScreens() const { return ui_list; }

    // Found or made on demand. Empty, after an error line, when its template is missing.
    Engine::Ref<UIRoot> Root();
    Engine::Ref<Engine::Camera> UICamera_MainFront();
    Engine::Ref<Engine::Light> UIDirectionalLight();
    Engine::Ref<Engine::Canvas> GetCanvasByDepth();
    // The light stays on until every Open has had its Close; the first one sets the intensity.
    Engine::Ref<Engine::Light> OpenDirectionalLight(float intensity);
    void CloseDirectionalLight();
    // Moves the object under the front camera, unless it is there.
    void ChangeLayerAndParent(Engine::SceneObject& object);
    void SetLayer(Engine::SceneObject& object);

    // For a screen that has changed its place among its siblings: with false, the sorting orders follow the mask.
    void AdjustAllUI(bool is_add_remove_ui);
    void AdjustUIByCanvasOrder(UIBase::UILayerOrder layer);
    // Null for a value that is no layer.
    UIList* GetLayerUIList(UIBase::UILayerOrder layer);
    // Gives each screen of the list a block of 100 sorting orders.
    void ResetCanvasOrder(const UIList* list, UIBase::UILayerOrder layer);

    // For the screen base.
    void Insert(UIBase& ui);
    void Remove(UIBase& ui);
    void HideOtherUI(UIBase& ui);
    void ResumeAllUI();
    void RemoveUIFromLayer(UIBase& ui);
    void MaskUI();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    using BindsGetter = UIWidgetBinds& (*)(Engine::SceneObject&);

    static bool CanReuse(const Engine::Ref<UIBase>& ui);
    static void Show(UIBase& ui, const Corvane::Args& args);
    bool Build(const std::shared_ptr<UIBase>& ui, BindsGetter bindsOf);
    void CreateUIRoot();
    void OnSceneUnloaded();
    template <class Call>
    void ForEachScreenThisFrame(Call call);

    Engine::Ref<UIRoot> root;
    UIList ui_list;
    UIList stack_ui_list;     // Held hidden by a hide-other screen.
    UIList ex_stack_ui_list;  // The hide-other screens.
    UIList ui_bottom_list;
    UIList ui_default_list;
    UIList ui_message_list;
    UIList ui_notice_list;
    std::vector<Corvane::CacheInfo> ui_cache_list;
    int directional_light_ref = 0;
    int full_screen_ref = 0;  // Never counted: full-screen screens switch the canvases below them off themselves.
    UIList frameScreens;      // Those that the present walk over the screens has called.
    bool walking = false;
    double frameMilliseconds = 0;  // The part of a millisecond that the screens' updates have not been given yet.
    Engine::Action stopHearingUnloads;
};
