/*
 * Fills one shared table that maps the name of a binding kind to the function that fills such a
 * binding from a scene object. The getter passes its static table to the registering function when
 * that table is still empty, and later calls return the same one.
 */
#include "ui/binding/CustomWidgetBinds.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/lists/DynamicInfinityListRendererH.h"
#include "ui/ordering/UIBindEffect.h"

using namespace Engine;

const UIWidgetBinds::BindTypeHandleMap& CustomWidgetBinds::GetBindTypeHandleMap() {
    static UIWidgetBinds::BindTypeHandleMap typeHandles;
    if (typeHandles.empty()) RegisterBindComponents(typeHandles);
    return typeHandles;
}

// Expects a map without these kinds, since registering one twice throws. None, SceneObject,
// TextMesh and DynamicInfinityListRenderer get no entry here, so a lookup by name must allow for a
// miss.
void CustomWidgetBinds::RegisterBindComponents(UIWidgetBinds::BindTypeHandleMap& map) {
    map.RegisterBindComponent<InputField>(WidgetBindType::InputField);
    map.RegisterBindComponent<Toggle>(WidgetBindType::Toggle);
    map.RegisterBindComponent<ScrollRect>(WidgetBindType::ScrollRect);
    map.RegisterBindComponent<Slider>(WidgetBindType::Slider);
    map.RegisterBindComponent<Dropdown>(WidgetBindType::Dropdown);
    map.RegisterBindComponent<Button>(WidgetBindType::Button);
    map.RegisterBindComponent<Text>(WidgetBindType::Text);
    map.RegisterBindComponent<Image>(WidgetBindType::Image);
    map.RegisterBindComponent<RawImage>(WidgetBindType::RawImage);
    map.RegisterBindComponent<VerticalLayoutGroup>(WidgetBindType::VerticalLayoutGroup);
    map.RegisterBindComponent<GridLayoutGroup>(WidgetBindType::GridLayoutGroup);
    map.RegisterBindComponent<ContentSizeFitter>(WidgetBindType::ContentSizeFitter);
    map.RegisterBindComponent<LayoutElement>(WidgetBindType::LayoutElement);
    map.RegisterBindComponent<RectNode>(WidgetBindType::RectNode);
    // The kind and the type differ in name here: a SceneNode binding holds the object's Transform.
    map.RegisterBindComponent<Transform>(WidgetBindType::SceneNode);
    map.RegisterBindComponent<Camera>(WidgetBindType::Camera);
    // Registered as an object, not a component: the binding receives the scene object itself, and
    // the type argument plays no part in the pick.
    map.RegisterBindObject<Sprite>(WidgetBindType::Sprite);
    map.RegisterBindComponent<DynamicInfinityListRendererH>(WidgetBindType::DynamicInfinityListRendererH);
    map.RegisterBindComponent<RichText>(WidgetBindType::RichText);
    map.RegisterBindComponent<UIBindEffect>(WidgetBindType::UIBindEffect);
    map.RegisterBindComponent<ToggleGroup>(WidgetBindType::ToggleGroup);
}
