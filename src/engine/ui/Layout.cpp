/*
 * Runs the layout pass over the controllers that are on the roster, which they join when enabled
 * and leave when disabled. Update sorts them so that room is handed down from parents to children,
 * while SizesOf carries wishes upwards: a layout group is also a source, and its Measure asks its
 * children in turn. Widths are finished before heights begin, because the height of wrapped text
 * or of a grid depends on its width.
 */
#include "engine/ui/Layout.h"

#include <tuple>

#include "engine/scene/Roster.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

template <class Visit>
void ForEachSource(const SceneObject& object, Visit visit) {
    object.ForEachComponent<Behaviour>([&](Behaviour& behaviour) {
        if (auto* source = dynamic_cast<LayoutSource*>(&behaviour); source && behaviour.IsEnabled()) visit(*source);
    });
}

// Parents go first, and a rectangle has its own size before a group on it shares that out.
struct Turn {
    int depth = 0;
    // False sorts before true, so at equal depth a ContentSizeFitter runs ahead of a group, which
    // then shares out the new size.
    bool placesChildren;
    LayoutController* controller;

    explicit Turn(LayoutController& controller)
        : placesChildren(!dynamic_cast<ContentSizeFitter*>(&controller)), controller(&controller) {
        for (const SceneObject* above = controller.Owner().Parent(); above; above = above->Parent()) ++depth;
    }
    bool operator<(const Turn& other) const {
        return std::tie(depth, placesChildren) < std::tie(other.depth, other.placesChildren);
    }
};

}  // namespace

void LayoutController::OnEnable() { Roster<LayoutController>::Join(*this); }
void LayoutController::OnDisable() { Roster<LayoutController>::Leave(*this); }

void LayoutElement::Describe(Fields& fields) {
    fields("minWidth", minWidth)("preferredWidth", preferredWidth)("flexibleWidth", flexibleWidth);
    fields("minHeight", minHeight)("preferredHeight", preferredHeight)("flexibleHeight", flexibleHeight);
    fields("ignored", ignored);
}

LayoutSizes LayoutElement::Measure(Axis axis) {
    return axis == Horizontal ? LayoutSizes{minWidth, preferredWidth, flexibleWidth}
                              : LayoutSizes{minHeight, preferredHeight, flexibleHeight};
}

void ContentSizeFitter::Arrange(Axis axis) {
    if (!(axis == Horizontal ? fitWidth : fitHeight)) return;
    Vec2 size = Rectangle().Size();
    // The sources include a group on this same object, so the rectangle can shrink or grow to fit
    // its children.
    size[axis] = Layout::SizesOf(Owner(), axis).preferred;
    Rectangle().SetSize(size);
}

bool Layout::HasSource(const SceneObject& object) {
    bool found = false;
    ForEachSource(object, [&](LayoutSource&) { found = true; });
    return found;
}

LayoutSizes Layout::SizesOf(const SceneObject& object, Axis axis) {
    // The starting values differ on purpose: natural sizes fall back to 0, while byHand stays
    // negative where nothing was set, so that a 0 set by hand still wins.
    LayoutSizes natural{0, 0, 0};
    LayoutSizes byHand;
    ForEachSource(object, [&](LayoutSource& source) {
        LayoutSizes& sizes = dynamic_cast<LayoutElement*>(&source) ? byHand : natural;
        const LayoutSizes own = source.Measure(axis);
        sizes = {std::max(sizes.min, own.min), std::max(sizes.preferred, own.preferred),
                 std::max(sizes.flexible, own.flexible)};
    });
    const auto pick = [&](float LayoutSizes::*size) { return byHand.*size >= 0 ? byHand.*size : natural.*size; };
    const float min = pick(&LayoutSizes::min);
    // The preferred size is never below the minimum. With a minimum of 50 by hand and a text that
    // prefers 30, the result is 50 for both.
    return {min, std::max(min, pick(&LayoutSizes::preferred)), pick(&LayoutSizes::flexible)};
}

void Layout::FitCanvases() {
    for (Canvas* canvas : Roster<Canvas>::Members()) canvas->FitToScreen();
}

void Layout::Update() {
    FitCanvases();
    auto& turns = Forever<std::vector<Turn>>();
    turns.clear();
    for (LayoutController* controller : Roster<LayoutController>::Members()) {
        // Arrange goes straight to the owner's rectangle, so objects without one must not get a
        // turn.
        if (!controller->IsDoomed() && controller->Owner().IsRectangle()) turns.emplace_back(*controller);
    }
    std::sort(turns.begin(), turns.end());
    for (const Axis axis : {Horizontal, Vertical}) {
        for (const Turn& turn : turns) turn.controller->Arrange(axis);
    }
}

}  // namespace Engine
