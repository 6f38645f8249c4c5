// Passes the pointer events of a scene object on to code, after the template's own trigger entries have run.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/EventTrigger.h"

class PointerRelay : public Engine::EventTrigger {
public:
    using Callbacks = Engine::Event<Engine::SceneObject&, Engine::PointerData&>;
    using PointerEventDelegate = Callbacks::Listener;

    Callbacks onPointerClick, onPointerDown, onPointerUp, onPointerEnter, onPointerExit;
    Callbacks onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;
    Engine::Action onDisable;

    void OnPointer(Engine::PointerEventKind kind, Engine::PointerData& pointer) override;
    void OnDisable() override;

private:
    const Callbacks* CallbacksOf(Engine::PointerEventKind kind) const;
};

// The relay that the listen calls use.
class UIEventListener : public PointerRelay {
public:
    static Engine::Ref<UIEventListener> Get(Engine::SceneObject& object) {
        return object.GetOrAddComponent<UIEventListener>();
    }
};

// A second one, for code that keeps its own callbacks.
class PointerListener : public PointerRelay {
public:
    static Engine::Ref<PointerListener> Get(Engine::SceneObject& object) {
        return object.GetOrAddComponent<PointerListener>();
    }
};
