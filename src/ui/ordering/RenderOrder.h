// Components that keep what is drawn inside a screen just above that screen. The manager applies them anew whenever it
// hands out sorting orders.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {
class Renderer;
}

// Gives its object's canvas, or else its sorting group, or else its renderer, an order relative to the screen's.
class UICanvasSorder : public Engine::Behaviour {
public:
    enum class sortingLayerNmae { FollowParent, Default, VFX, StopPanel };
    friend NAME_ENUM(sortingLayerNmae, FollowParent, Default, VFX, StopPanel);

    int addSorder = 0;
    sortingLayerNmae layer = sortingLayerNmae::FollowParent;

    void ChangeSortingOrder();
    void SetCanvasTransform(Engine::Ref<Engine::Transform> screenRoot) { canvasTransform = screenRoot; }
    // The nearest node with widget binds, from `node` upwards; else the topmost.
    static Engine::Transform& FindUpParent(Engine::Transform& node);

    void Describe(Engine::Fields& fields) override;
    void OnFirstFrame() override { ChangeSortingOrder(); }

private:
    Engine::Ref<Engine::Transform> canvasTransform;
};

// Orders every renderer below it.
class UIRendererOrder : public Engine::Component {
public:
    int orderInLayer = 1;
    bool isInit = false;

    void DoInit();
    virtual void UpdateOrderInLayer(int screenOrder);
    void AddOrderInLayer(int order);

    void Describe(Engine::Fields& fields) override { fields("orderInLayer", orderInLayer); }

private:
    std::vector<Engine::Ref<Engine::Renderer>> arr_renderer;
};

// Marks a place for an effect. It spawns nothing; UIBindEffect does.
class UIEffect : public Engine::Component {
public:
    enum class ShowType { OnUICreate, Other };
    friend NAME_ENUM(ShowType, OnUICreate, Other);

    ShowType effect_show_type = ShowType::OnUICreate;
    int effect_id = 0;
    Engine::Vec3 effect_scale{1};
    int _orderInLayer = 1;
    bool isInit = false;

    void DoStart() { isInit = true; }

    void Describe(Engine::Fields& fields) override;
};

// Gives its object's image or text a material of its own, with a fixed render queue.
class UIChangeRenderQueue : public Engine::Behaviour {
public:
    int renderQueue = 3001;

    void Describe(Engine::Fields& fields) override { fields("renderQueue", renderQueue); }
    void OnFirstFrame() override;
};
