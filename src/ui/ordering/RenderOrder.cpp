#include "ui/ordering/RenderOrder.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/binding/UIWidgetBinds.h"

using namespace Engine;

void UICanvasSorder::Describe(Fields& fields) {
    fields("canvasTransform", canvasTransform)("addSorder", addSorder)("layer", layer);
}

Transform& UICanvasSorder::FindUpParent(Transform& node) {
    SceneObject* object = &node.Owner();
    while (object->Parent() && !object->TryGet<UIWidgetBinds>()) object = object->Parent();
    return object->Node();
}

void UICanvasSorder::ChangeSortingOrder() {
    const Transform& screen = canvasTransform ? *canvasTransform : FindUpParent(Node());
    const auto* followed = screen.Owner().TryGet<Canvas>();
    if (!followed) return;

    const auto applyTo = [&](auto* sorted) {
        if (!sorted) return false;
        sorted->sortingLayer = TryParseEnum<SortingLayer>(EnumName(layer)).value_or(followed->sortingLayer);
        sorted->sortingOrder = followed->sortingOrder + addSorder;
        return true;
    };
    const SceneObject& own = Owner();
    if (!applyTo(own.TryGet<Canvas>()) && !applyTo(own.TryGet<SortingGroup>())) applyTo(own.TryGet<Renderer>());
}

void UIRendererOrder::DoInit() {
    isInit = true;
    arr_renderer = Owner().GetComponentsInChildren<Renderer>(Include::Inactive);
}

void UIRendererOrder::UpdateOrderInLayer(int screenOrder) {
    DoInit();
    AddOrderInLayer(screenOrder + orderInLayer % 100);
}

void UIRendererOrder::AddOrderInLayer(int order) {
    for (const auto& renderer : arr_renderer) {
        if (renderer) renderer->sortingOrder = order;
    }
}

void UIEffect::Describe(Fields& fields) {
    fields("effect_show_type", effect_show_type)("effect_id", effect_id)("effect_scale", effect_scale);
    fields("_orderInLayer", _orderInLayer);
}

void UIChangeRenderQueue::OnFirstFrame() {
    Graphic* graphic = Owner().TryGet<Image>();  // A UIImage is one too.
    if (!graphic) graphic = Owner().TryGet<Text>();
    if (!graphic) return;
    graphic->material = std::make_shared<Material>("UI/Default");
    graphic->material->renderQueue = renderQueue;
}
