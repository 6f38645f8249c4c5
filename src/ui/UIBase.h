// What every screen is: a plain object that drives the scene object built from its template. Screens derive from
// SingletonUI; docs/screens.md tells how to add one.
//
// A screen lasts as long as its scene object, so it may close inside its own click and carry on to the end of the
// frame. Hold it by Ref, and ask IsOpen before using one that others may have closed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "framework/core/Args.h"
#include "ui/EUIType.h"
#include "ui/UIConfig.h"
#include "ui/binding/UIWidgetBinds.h"
#include "ui/events/EventUtil.h"

namespace Engine {
class ScrollRect;
class Text;
}  // namespace Engine

class UIBase : public Engine::Object, public UIFlags, public std::enable_shared_from_this<UIBase> {
public:
    // Each is also the lowest sorting order of its layer.
    enum class UILayerOrder { Bottom = 1000, Default = 4000, Message = 8000, Notice = 9000 };

    static constexpr int MaskAssetId = 102;

    UILayerOrder layer_order = UILayerOrder::Default;
    bool noneedAutoSorting = false;  // The manager leaves the orders of its canvases alone.

    EUIType Type() const { return type; }
    const std::string& SubType() const { return sub_type; }
    const std::string& AssetName() const { return asset_name; }
    Engine::Ref<Engine::SceneObject> Root() const { return root; }
    // The screen's own canvas. mCanvas is set after DoStart; canvas looks it up, so it also serves there if the
    // template has one.
    Engine::Ref<Engine::Canvas> mCanvas() const { return m_canvas; }
    Engine::Ref<Engine::Canvas> canvas() const;
    bool IsActive() const { return is_active; }
    bool IsClose() const { return is_close; }
    bool Visible() const { return created && root && root->IsActiveSelf(); }
    std::string ToString() const;

    void SetMaskAlpha(float alpha) { mask_color.a = alpha; }
    void SetLightIntensity(float intensity) { light_intensity = intensity; }

    // Closing a closed screen does nothing. ForceClose does not wait for the close animation.
    virtual void Close();
    virtual void ForceClose();
    virtual void SetActive(bool value);
    virtual void PlayUIAniEffect(bool open, Engine::Action action);
    virtual void DoRefreUI() {}
    // The screen was shown or uncovered; hidden or covered.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnSortingChange();

    void SetMaskEffect(bool show);
    Engine::Ref<Engine::SceneObject> GetMaskObj() const { return lib_mask; }
    void SetParent(Engine::Ref<Engine::SceneObject> parent, bool fullStretch);
    void InitTextById(Engine::Text& /*text*/, int /*textId*/) {}

    Engine::Ref<UIWidgetBinds> GetWidgetBinds() const { return ui_mono; }
    // Empty when the binds are of another class, and, after an error line, when there are none.
    template <class T>
    Engine::Ref<T> GetWidgetBinds() const {
        return RequireBinds().template As<T>();
    }

    // Subscriptions that end when the screen closes.
    template <class... Values>
    void ListenEngineEvent(Engine::Event<Values...>& event, typename Engine::Event<Values...>::Listener action) {
        KeepUntilClose(EventUtil::ListenEngineEvent(event, std::move(action)));
    }
    template <class... Values>
    void ListenMessage(int eventId, EventUtil::MessageAction<Values...> action) {
        KeepUntilClose(EventUtil::ListenMessage<Values...>(eventId, std::move(action)));
    }
    void ListenPointerEvent(Engine::SceneObject& object, EventUtil::PointerEvent kind, EventUtil::PointerAction action);

    // For the manager.
    void BindWidgetToLuaTable(Engine::Ref<UIWidgetBinds> binds) { ui_mono = binds; }
    void BindToLuaTable(Engine::SceneObject& object);
    virtual void DoBaseOpen(const Corvane::Args&) {}
    void OnOpen();
    // These two reach only a visible screen, the Base forms below any.
    void DoUpdateIfVisible(int deltaMs);
    void DoLateUpdateIfVisible();
    void BaseStart();
    void BaseUpdate(int deltaMs) { DoBaseUpdate(deltaMs); }
    void BaseLateUpdate() { DoBaseLateUpdate(); }
    void BasePanelAniOver(bool isOpen) { DoBasePanelAniOver(isOpen); }
    // Gives up a screen that could not be built. None of its close hooks runs.
    void Abandon();

protected:
    virtual void DoBaseStart() = 0;
    // Right after the start: the place for the Listen calls.
    virtual void OnEventListen() {}
    virtual void OnRemoveEventListen() {}
    virtual void DoBasePanelAniOver(bool /*isOpen*/) {}
    virtual void DoBaseUpdate(int deltaMs) = 0;
    virtual void DoBaseLateUpdate() = 0;
    virtual void DoBaseClose() = 0;

    // Puts the screen's canvas on a sorting layer, which counts for more than any order.
    void SetSortingLayer(Engine::SortingLayer layer);

    int state = 0;
    EUIType type = EUIType::None;
    std::string sub_type;
    std::string asset_name;  // The template's name, which keys the template cache.
    Engine::Ref<Engine::SceneObject> root;
    int lastSortingOrder = 0;
    Engine::Ref<Engine::ScrollRect> verticalScrollRect;

private:
    void Init();
    void SetUIConfig();
    void InitMaskEffect();
    void InitFullScreenProcess();
    void UncoverScreensBelow();
    void DoDestroy();
    void MarkClosed();
    void KeepUntilClose(Engine::Action unlisten);
    void Unlisten();
    Engine::Ref<UIWidgetBinds> RequireBinds() const;

    bool created = false;
    bool is_active = true;
    bool is_close = false;
    Engine::Color mask_color{0, 0, 0, 0.8f};
    float light_intensity = 0.2f;
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<UIWidgetBinds> ui_mono;
    Engine::Ref<Engine::SceneObject> lib_mask;
    Engine::Ref<UIConfig> config;
    std::vector<Engine::Action> listenHandlers;
};

// Whether the screen still exists and has not been closed.
inline bool IsOpen(const Engine::Ref<UIBase>& screen) { return screen && !screen->IsClose() && screen->Root(); }
