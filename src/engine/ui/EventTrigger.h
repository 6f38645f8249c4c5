// Takes every pointer event of its object. Content can have it show or hide objects; subclasses add their own answers.
#pragma once

#include <vector>

#include "engine/ui/Pointer.h"

namespace Engine {

class EventTrigger : public Behaviour, public PointerHandler {
public:
    struct Entry {
        PointerEventKind on = PointerEventKind::Click;
        Ref<SceneObject> target;
        bool active = true;

        void Describe(Fields& fields) { fields("on", on)("target", target)("active", active); }
    };

    std::vector<Entry> entries;

    void Describe(Fields& fields) override { fields("entries", entries); }
    bool Handles(PointerEventKind) const override { return true; }
    void OnPointer(PointerEventKind kind, PointerData&) override {
        for (const Entry& entry : entries) {
            if (entry.on == kind && entry.target) entry.target->SetActive(entry.active);
        }
    }
};

}  // namespace Engine
