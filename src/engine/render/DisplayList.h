// What the scene shows, from the back to the front. Drawing and pointers go by the same list, so a pointer hits what
// the player sees on top.
#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Visual.h"

namespace Engine {

class DisplayList {
public:
    enum class Purpose { Drawing, Pointer };

    struct Item {
        Visual* visual;  // Null where a camera clears `clip` with `tint`.
        const Camera* camera;
        const Material* material;
        Affine toScreen;
        Rect clip;  // In screen points.
        Color tint;
        float pixelsPerUnit;  // Of its canvas.
    };

    // The items are good until the scene next changes.
    void Build(Purpose purpose);
    std::size_t Size() const { return order.size(); }
    const Item& operator[](std::size_t index) const { return items[order[index].index]; }

    // For Visual::Enlist: to each camera that sees the object's layer, or to the scope's canvas.
    void AddToWorld(Visual& visual, const Scope& scope, Sorting sorting, const Material* material);
    void AddToCanvas(Visual& visual, const Scope& scope, const Material* material);

private:
    struct View {
        const Camera* camera;  // Null for the overlays.
        Affine toScreen;
        Rect viewport;
    };

    // Compared member by member. The members of a sorting group agree up to `run`.
    struct Key {
        int view;
        bool afterClearing = true;
        Sorting sorting;
        int queue = Material::DefaultQueue;
        float nearness = 0;
        std::size_t run = 0;
        Sorting innerSorting;
        float innerNearness = 0;
        std::size_t index = 0;

        auto operator<=>(const Key&) const = default;
    };

    void FindViews();
    void Walk(const SceneObject& object, Scope scope);
    void Add(Key key, Visual& visual, const Scope& scope, const Material* material);

    std::vector<View> views;
    std::vector<Item> items;
    std::vector<Key> order;
    std::vector<Visual*> visuals;  // Of the object being visited.
    std::uint64_t group = 0;       // The sorting group met last, and where its items begin.
    std::size_t groupStart = 0;
};

}  // namespace Engine
