// The base of every screen class T, of which one is open at a time. T2 is the binds class on its template's root.
//
//     class UIHello : public SingletonUI<UIHello> {
//     public:
//         UIHello() : SingletonUI(EUIType::Hello, "UI_Hello") { needMask = true; }
//
//     private:
//         void OnEventListen() override {
//             ListenEngineEvent(Widget<Engine::Button>("CloseBtn")->onClick, [this] { Close(); });
//         }
//     };
#pragma once

#include <stdexcept>
#include <utility>

#include "ui/UIBase.h"

template <class T>
class UIWidgetsBase : public UIBase {
public:
    using Binds = T;

    const Engine::Ref<T>& mono() {
        if (!m_mono) m_mono = GetWidgetBinds<T>();
        return m_mono;
    }
    void SetMono(Engine::Ref<T> binds) { m_mono = binds; }

protected:
    template <class W>
    Engine::Ref<W> Widget(std::string_view name) {
        return mono()->template Widget<W>(name);
    }

    void DoBaseStart() override { NotImplemented(); }
    void DoBaseUpdate(int) override { NotImplemented(); }
    void DoBaseLateUpdate() override { NotImplemented(); }
    void DoBaseClose() override { NotImplemented(); }

private:
    [[noreturn]] static void NotImplemented() { throw std::logic_error("not implemented"); }

    Engine::Ref<T> m_mono;
};

template <class T, class T2 = UIWidgetBinds>
class SingletonUI : public UIWidgetsBase<T2> {
public:
    // The newest T, shown or hidden, until it closes.
    static Engine::Ref<T> Instance() {
        return ms_instance && !ms_instance->IsClose() ? ms_instance.template As<T>() : nullptr;
    }

    void Close() override {
        if (this->IsClose() || std::exchange(closing, true)) return;
        // A failing hook must not leave the screen half closed.
        Engine::Guard([this] { DoClose(); });
        UIBase::Close();
    }

    void DoBaseOpen(const Corvane::Args& args) override { DoOpen(args); }

protected:
    SingletonUI() { ms_instance = this; }
    SingletonUI(EUIType id, std::string assetName) : SingletonUI() {
        this->type = id;
        this->asset_name = std::move(assetName);
    }

    // Once, when the scene object has been built.
    virtual void DoStart() {}
    // At every OpenUI, also of a screen that is open already.
    virtual void DoOpen(const Corvane::Args&) {}
    // Each frame while visible, with the game time that it took.
    virtual void DoUpdate(int /*deltaMs*/) {}
    virtual void DoLateUpdate() {}
    virtual void DoClose() {}
    virtual void DoPanelAniOver(bool /*isOpen*/) {}

    void DoBaseStart() override { DoStart(); }
    void DoBaseUpdate(int deltaMs) override { DoUpdate(deltaMs); }
    void DoBaseLateUpdate() override { DoLateUpdate(); }
    void DoBaseClose() override {}

private:
    static inline Engine::Ref<UIBase> ms_instance;
    bool closing = false;  // DoClose may itself lead to a close.
};
