#include "engine/ui/Toggle.h"

#include "engine/scene/World.h"

namespace Engine {

void Toggle::SetOn(bool value) {
    if (std::exchange(on, value) == value) return;
    if (mark) mark->SetEnabled(on);
    if (on && group) {
        std::vector<Ref<Toggle>> toggles;
        for (const auto& root : World::Instance().Roots()) {
            std::ranges::copy(root->GetComponentsInChildren<Toggle>(Include::Inactive), std::back_inserter(toggles));
        }
        for (const auto& other : toggles) {
            if (other.Get() != this && other->group == group) other->SetOn(false);
        }
    }
    onValueChanged.RaiseGuarded(value);
}

void Toggle::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("on", on)("mark", mark)("group", group);
}

void Toggle::OnEnable() {
    if (mark) mark->SetEnabled(on);
}

}  // namespace Engine
