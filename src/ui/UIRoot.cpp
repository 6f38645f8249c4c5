/*
 * Hands the root's six references to a Fields visitor, each under its own field name, so both
 * getters return what was bound there.
 */
#include "ui/UIRoot.h"

#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

void UIRoot::Describe(Engine::Fields& fields) {
    fields("ui_canvas_main_front", ui_canvas_main_front)("camera_canvas_main_front", camera_canvas_main_front);
    fields("canvas_main_front", canvas_main_front)("go_directional_light", go_directional_light);
    fields("ui_directional_light", ui_directional_light)("eventSystem", eventSystem);
}
