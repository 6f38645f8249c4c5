/*
 * Flattens the scene tree into items and sorts keys that refer to them by index. Build finds the
 * views, then walks down from the roots with a scope that is copied for each object, so that
 * siblings do not affect one another. An object's visuals first shape the scope and then enlist
 * themselves, which comes back through AddToWorld or AddToCanvas to choose views and sort keys.
 * The items themselves stay in the order of the walk.
 */
#include "engine/render/DisplayList.h"

#include <algorithm>
#include <limits>

#include "engine/Screen.h"
#include "engine/scene/Roster.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Takes the scope from the parent's space into the node's. The axes are the scaled unit vectors,
// turned if need be: a scale of (2, 1) turned a quarter to the left gives (0, 2) and (-1, 0).
void Enter(const Transform& node, Scope& scope) {
    const Vec3 position = node.LocalPosition();
    Affine local{{node.localScale.x, 0}, {0, node.localScale.y}, {position.x, position.y}};
    if (node.localRotation != NoRotation) {
        local.xAxis = node.localRotation * Vec3(node.localScale.x, 0, 0);
        local.yAxis = node.localRotation * Vec3(0, node.localScale.y, 0);
    }
    scope.toWorld = scope.toWorld * local;
    // Depth is a plain sum down the tree; a parent's scale or rotation does not change it.
    scope.z += position.z;
}

int QueueOf(const Material* material) { return material ? material->renderQueue : Material::DefaultQueue; }

}  // namespace

void DisplayList::Build(Purpose purpose) {
    items.clear();
    order.clear();
    group = 0;
    FindViews();
    for (int index = 0; index < std::ssize(views); ++index) {
        const Camera* camera = views[index].camera;
        if (purpose == Purpose::Pointer || !camera || !camera->clears) continue;
        // False sorts before true, so the clearing lies beneath everything else in its view,
        // whatever the sorting orders are.
        order.push_back({.view = index, .afterClearing = false, .index = items.size()});
        items.push_back({.camera = camera, .clip = views[index].viewport, .tint = {Vec3(camera->clearColor), 1}});
    }
    for (const auto& root : World::Instance().Roots()) Walk(*root, {.forPointer = purpose == Purpose::Pointer});
    std::ranges::sort(order, std::less<>());
}

void DisplayList::FindViews() {
    views.clear();
    for (const Camera* camera : Roster<Camera>::Members()) {
        if (camera->IsDoomed()) continue;
        // With `<=`, a camera goes behind those of equal depth in the list, so equals keep the
        // roster's order.
        const auto behind = [&](const View& view) { return view.camera->depth <= camera->depth; };
        views.insert(std::ranges::partition_point(views, behind), {camera, camera->View(), camera->PixelRect()});
    }
    // Last, so that the overlays cover what the cameras show. Its null camera also ends the loop
    // in AddToWorld.
    views.push_back({nullptr, {}, {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}});
}

void DisplayList::Walk(const SceneObject& object, Scope scope) {
    if (!object.IsActiveSelf() || object.IsDoomed()) return;
    Enter(object.Node(), scope);

    // A canvas or a group also applies to the graphics beside it, whichever was added first.
    visuals.clear();
    object.ForEachComponent<Visual>([this](Visual& visual) { visuals.push_back(&visual); });
    // Disabled visuals get this call too; only Enlist is withheld from them.
    for (const Visual* visual : visuals) visual->Shape(scope);
    for (Visual* visual : visuals) {
        if (visual->IsEnabled()) visual->Enlist(*this, scope);
    }

    // The children must wait until both loops are done, because their Walk reuses `visuals`.
    for (int i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), scope);
}

void DisplayList::AddToWorld(Visual& visual, const Scope& scope, Sorting sorting, const Material* material) {
    // A lower z is nearer and has to be drawn later, hence the minus sign. On a tie, `run` keeps
    // the order of the walk.
    Key key{.sorting = sorting, .queue = QueueOf(material), .nearness = -scope.z, .run = items.size()};
    if (scope.group != 0) {
        // Members share the index at which their group began, so nothing of equal rank gets
        // between them: if it began at 12, an outsider with run 15 follows the whole group. The
        // inner fields then order the members, and the material's queue plays no part.
        if (std::exchange(group, scope.group) != scope.group) groupStart = items.size();
        key = {.sorting = scope.groupSorting,
               .nearness = -scope.groupZ,
               .run = groupStart,
               .innerSorting = sorting,
               .innerNearness = -scope.z};
    }
    // The mask keeps the shift within 32 bits. Layer 3 gives the bit 8.
    const std::uint32_t layerBit = 1u << (visual.Owner().layer & 31);
    for (key.view = 0; views[key.view].camera; ++key.view) {
        if (views[key.view].camera->cullingMask & layerBit) Add(key, visual, scope, material);
    }
}

void DisplayList::AddToCanvas(Visual& visual, const Scope& scope, const Material* material) {
    // A scope without a camera matches the overlay view, whose camera is null as well. If the
    // camera has no view, nothing is added.
    const auto view = std::ranges::find(views, scope.camera, &View::camera);
    if (view == views.end()) return;
    // The greatest nearness puts canvas graphics over the world's visuals of the same sorting and
    // queue. Among themselves they fall back on `index`, the order of the walk.
    Add({.view = static_cast<int>(view - views.begin()),
         .sorting = scope.canvasSorting,
         .queue = QueueOf(material),
         .nearness = std::numeric_limits<float>::max()},
        visual, scope, material);
}

void DisplayList::Add(Key key, Visual& visual, const Scope& scope, const Material* material) {
    const View& view = views[key.view];
    const bool clipped = scope.clip != Scope::Unclipped;
    // The scope's clip can narrow the viewport but not reach beyond it.
    const Rect clip = clipped ? view.viewport.Intersection(view.toScreen.Bounds(scope.clip)) : view.viewport;
    key.index = items.size();
    order.push_back(key);
    items.push_back(
        {&visual, view.camera, material, view.toScreen * scope.toWorld, clip, scope.tint, scope.pixelsPerUnit});
}

}  // namespace Engine
