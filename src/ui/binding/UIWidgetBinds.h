// The component on a screen template's root through which the screen reaches its widgets. Either the template lists
// them and the screen asks by name,
//
//     "UIWidgetBinds": {"named": ["CloseBtn:Button", "Title:Text", "Row:SceneObject"]}
//     mono()->Widget<Engine::Text>("Title")
//
// or a derived class has one Ref field for each widget and lists these in Describe.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"

// Which part of the bound object a binding holds.
// clang-format off
enum class WidgetBindType {
    None, SceneObject, Button, SceneNode, RectNode, Text, VerticalLayoutGroup, InputField, Toggle, Image, Sprite,
    ScrollRect, Slider, Dropdown, GridLayoutGroup, Camera, RawImage, ContentSizeFitter, LayoutElement, TextMesh,
    DynamicInfinityListRenderer, DynamicInfinityListRendererH, RichText, UIBindEffect, ToggleGroup
};
// clang-format on
NAME_ENUM(WidgetBindType, None, SceneObject, Button, SceneNode, RectNode, Text, VerticalLayoutGroup, InputField, Toggle,
          Image, Sprite, ScrollRect, Slider, Dropdown, GridLayoutGroup, Camera, RawImage, ContentSizeFitter,
          LayoutElement, TextMesh, DynamicInfinityListRenderer, DynamicInfinityListRendererH, RichText, UIBindEffect,
          ToggleGroup)

struct WidgetBindParam {
    std::string name;
    WidgetBindType bindType = WidgetBindType::None;
    Engine::Ref<Engine::Object> bindObject;

    void Describe(Engine::Fields& fields) { fields("name", name)("bindType", bindType)("bindObject", bindObject); }
};

struct BindsArray {
    std::string arrayName;
    int arrayLength = 0;
    std::vector<WidgetBindParam> eParams;

    void Describe(Engine::Fields& fields) {
        fields("arrayName", arrayName)("arrayLength", arrayLength)("eParams", eParams);
    }
};

class UIWidgetBinds : public Engine::Behaviour {
public:
    class BindTypeHandleMap;

    std::vector<WidgetBindParam> widgets;
    std::vector<Engine::Ref<Engine::Object>> named;  // Short for bindings that go by the name of their scene object.
    std::vector<BindsArray> monoArrays;

    // Empty when there is no such binding or it holds no T. Throws when two bindings share a name.
    template <class T>
    Engine::Ref<T> Widget(std::string_view name) {
        return Find(name).template As<T>();
    }

    // False, after an error line, when a widget field of a derived class is unset.
    bool Check();

    void Describe(Engine::Fields& fields) override;

private:
    using BindingsByName = std::map<std::string, Engine::Ref<Engine::Object>, std::less<>>;

    Engine::Ref<Engine::Object> Find(std::string_view name);

    BindingsByName widgets_dic;
};

// For each kind's name, how a binding of that kind is filled from a scene object.
class UIWidgetBinds::BindTypeHandleMap
    : public std::map<std::string, Engine::Delegate<void(WidgetBindParam&, Engine::SceneObject&)>> {
public:
    // Both throw for a kind that is already there.
    template <class C>
    void RegisterBindComponent(WidgetBindType kind) {
        Register(kind, [](Engine::SceneObject& object) -> Engine::Object* { return object.TryGet<C>(); });
    }
    template <class C>
    void RegisterBindObject(WidgetBindType kind) {
        Register(kind, [](Engine::SceneObject& object) -> Engine::Object* { return &object; });
    }

private:
    void Register(WidgetBindType kind, Engine::Object* (*pick)(Engine::SceneObject&));
};
