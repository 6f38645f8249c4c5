/*
 * Resolves a screen's widgets by name and checks that the reference fields of a derived class are
 * set. Lookups go through a dictionary built from both binding lists at the first request, while
 * the check runs Describe with a visitor that only looks. The handle map serves the other
 * direction, filling a binding from a scene object.
 */
#include "ui/binding/UIWidgetBinds.h"

#include <optional>

#include "framework/logging/Logger.h"

using namespace Engine;

namespace {

// Finds the first unset reference among a component's own fields; those inside lists and records do not count.
class UnsetFieldFinder : public Fields {
public:
    // Holds the name of the first unset field; once it is set, further fields are refused.
    std::optional<std::string> found;

private:
    bool EnterField(std::string_view name) override {
        if (found || depth > 0) return false;
        // Remembered here because the reference callbacks are not given a name.
        field = name;
        ++depth;
        return true;
    }
    void EnterItem(std::size_t) override { ++depth; }
    void Leave() override { --depth; }

    void Reference(Object*& target, ObjectTest) override { Expect(target != nullptr); }
    void AssetReference(std::shared_ptr<Asset>& asset, AssetTest) override { Expect(asset != nullptr); }
    void Expect(bool isSet) {
        // A direct field is at depth 1. An item of a list is at depth 2, so an empty reference
        // there is passed over.
        if (!isSet && depth == 1) found = field;
    }

    // Plain values have no unset state, so these callbacks do nothing.
    void Boolean(bool&) override {}
    void Number(double&, NumberRange) override {}
    void String(std::string&) override {}
    void Numbers(std::span<float>) override {}
    void Enumeration(int&, EnumParser) override {}
    void ListSize(std::size_t&) override {}

    std::string field;
    int depth = 0;
};

}  // namespace

void UIWidgetBinds::Describe(Fields& fields) { fields("widgets", widgets)("named", named)("monoArrays", monoArrays); }

bool UIWidgetBinds::Check() {
    UnsetFieldFinder unset;
    // Describe is virtual, so this visits the fields that a derived class lists.
    Describe(unset);
    if (unset.found) Logger::LogError(*unset.found + " is null");
    return !unset.found;
}

Ref<Object> UIWidgetBinds::Find(std::string_view name) {
    // Once the dictionary has entries it is not rebuilt, so bindings added to the lists later are
    // not found.
    if (widgets_dic.empty()) {
        // Built aside and moved in only when complete. If a duplicate throws, widgets_dic stays
        // empty and the next lookup reports it again instead of using half a table.
        BindingsByName all;
        const auto add = [&](const std::string& key, const Ref<Object>& widget) {
            if (all.emplace(key, widget).second) return;
            throw std::invalid_argument(Format("{0} has two bindings named {1}", Owner(), key));
        };
        // Both lists share one set of names, so an entry in named may not repeat a name from
        // widgets.
        for (const auto& binding : widgets) add(binding.name, binding.bindObject);
        for (const auto& widget : named) {
            if (const auto component = widget.As<Component>()) add(component->Owner().name, widget);
            if (const auto object = widget.As<SceneObject>()) add(object->name, widget);
        }
        widgets_dic = std::move(all);
    }
    const auto found = widgets_dic.find(name);
    return found == widgets_dic.end() ? nullptr : found->second;
}

void UIWidgetBinds::BindTypeHandleMap::Register(WidgetBindType kind, Object* (*pick)(SceneObject&)) {
    // Sets the kind and the object but leaves the binding's name to the caller.
    const auto fill = [=](WidgetBindParam& binding, SceneObject& object) {
        binding.bindType = kind;
        binding.bindObject = pick(object);
    };
    if (!emplace(EnumName(kind), fill).second) throw std::invalid_argument(Format("{0} is registered twice", kind));
}
