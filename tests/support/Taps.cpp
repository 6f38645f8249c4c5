/*
 * Looks up active objects by name and turns a tap into queued touches at a screen point. Tap goes
 * through Shown, CenterOf and TapAt, so a missing name throws before any touch is queued.
 */
#include "support/Taps.h"

#include "engine/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using namespace Engine;

namespace Testing {

bool IsShown(std::string_view name) { return bool(SceneObject::Find(name)); }

SceneObject& Shown(std::string_view name) {
    if (!IsShown(name)) throw std::runtime_error("nothing named " + std::string(name) + " is shown");
    return *SceneObject::Find(name);
}

std::string ShownText(std::string_view name) { return Shown(name).GetComponent<Text>()->GetText(); }

bool ShowsText(std::string_view text) {
    bool found = false;
    World::Instance().ForEachActive([&](SceneObject& object) {
        const Text* lettering = object.TryGet<Text>();
        found = found || (lettering && lettering->GetText().find(text) != std::string::npos);
    });
    return found;
}

Vec2 CenterOf(const SceneObject& object) {
    // The rectangle is read only after the layout has caught up with changes made since it last
    // ran.
    Layout::Update();
    return LocalToScreen(object.Node(), object.Rectangle().LocalRect().Center(), CanvasCameraOf(object));
}

void TapAt(Vec2 point) {
    // Both phases carry the same id, 1, which makes them one finger's press and release.
    Input::QueueTouch(1, TouchPhase::Began, point);
    Input::QueueTouch(1, TouchPhase::Ended, point);
    RunFrames(2);
}

void Tap(std::string_view name) { TapAt(CenterOf(Shown(name))); }

}  // namespace Testing
