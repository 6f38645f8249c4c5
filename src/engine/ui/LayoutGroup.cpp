/*
 * Groups measure their children for the layout pass and then place them, one axis in each call.
 * Both steps start from Members, which lists the children that take part, and end in sizes that
 * include the padding or in calls to Place. A linear group adds up along its direction and takes
 * the largest across it; a grid works from cell counts alone and ignores what its children ask
 * for.
 */
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// The result is a buffer of this group that the next call refills, so don't call this again while
// looping over it. Nested groups have buffers of their own.
const std::vector<RectNode*>& LayoutGroup::Members() {
    members.clear();
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        const SceneObject& child = Owner().Child(i);
        if (!child.IsActiveSelf() || child.IsDoomed() || !child.IsRectangle()) continue;
        const auto* element = child.TryGet<LayoutElement>();
        if (!element || !element->IsEnabled() || !element->ignored) members.push_back(&child.Rectangle());
    }
    return members;
}

float LayoutGroup::PaddingAlong(Axis axis) const {
    return static_cast<float>(axis == Horizontal ? padding.left + padding.right : padding.top + padding.bottom);
}

// Both anchors go to the left or top edge, so that sizeDelta is the whole size. Vertical positions
// are negative because y points up: with 10 of padding, a start of 20, a size of 40 and a pivot in
// the middle, y is -(10 + 20 + 20) = -50.
void LayoutGroup::Place(RectNode& child, Axis axis, float start, float size) const {
    child.anchorMin[axis] = child.anchorMax[axis] = axis == Horizontal ? 0 : 1;
    child.sizeDelta[axis] = size;
    Vec2 position = child.AnchoredPosition();
    position[axis] = axis == Horizontal ? padding.left + start + size * child.pivot.x
                                        : -(padding.top + start + size * (1 - child.pivot.y));
    child.SetAnchoredPosition(position);
}

void LinearLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("spacing", spacing)("controlWidth", controlWidth)("controlHeight", controlHeight);
    fields("expandWidth", expandWidth)("expandHeight", expandHeight);
}

LayoutSizes LinearLayoutGroup::SizesOf(const RectNode& child, Axis axis) const {
    // Equal minimum and preferred sizes with no weight keep an uncontrolled child at its present
    // size, whatever room there is.
    if (!(axis == Horizontal ? controlWidth : controlHeight)) return {child.Size()[axis], child.Size()[axis], 0};
    LayoutSizes sizes = Layout::SizesOf(child.Owner(), axis);
    if (axis == Horizontal ? expandWidth : expandHeight) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::Measure(Axis axis) {
    const auto combine = [&](float a, float b) { return axis == direction ? a + b : std::max(a, b); };
    const auto& children = Members();
    LayoutSizes total{0, 0, 0};
    for (const RectNode* child : children) {
        const LayoutSizes own = SizesOf(*child, axis);
        total = {combine(total.min, own.min), combine(total.preferred, own.preferred),
                 combine(total.flexible, own.flexible)};
    }
    // Three children have two gaps. The check for an empty list matters because size() is unsigned
    // and 0 - 1 would wrap to a huge number.
    const float gaps = axis == direction && !children.empty() ? spacing * (children.size() - 1) : 0;
    return {total.min + gaps + PaddingAlong(axis), total.preferred + gaps + PaddingAlong(axis), total.flexible};
}

void LinearLayoutGroup::Arrange(Axis axis) {
    if (axis != direction) {
        const float room = InnerSize(axis);
        for (RectNode* child : Members()) {
            const LayoutSizes own = SizesOf(*child, axis);
            // Across the direction a flexible child fills the room and others stop at what they
            // prefer. The minimum beats the room, so a child may stick out: with room for 100 and
            // a minimum of 120 it gets 120.
            const float size = std::max(own.min, own.flexible > 0 ? room : std::min(room, own.preferred));
            Place(*child, axis, Lead(axis, size), size);
        }
        return;
    }

    // Every child gets its minimum, then all grow alike towards what they prefer, and the flexible ones share the rest.
    const LayoutSizes total = Measure(axis);
    // This is the full width or height, since the totals include padding and gaps too. Take two
    // children with minimum 50, preferred 100 and weights 1 and 3, without padding or gaps. In a
    // room of 150 growth is 0.5 and both get 75; in 300 growth is 1, each weight is worth 25, and
    // they get 125 and 175.
    const float room = Rectangle().Size()[axis];
    const float growth = total.preferred > total.min ? Clamp01((room - total.min) / (total.preferred - total.min)) : 0;
    const float perWeight = total.flexible > 0 ? std::max(room - total.preferred, 0.0f) / total.flexible : 0;
    const float used = Lerp(total.min, total.preferred, growth) + perWeight * total.flexible;
    // Lead counts inside the padding, so the padding has to come off first.
    float start = Lead(axis, used - PaddingAlong(axis));
    for (RectNode* child : Members()) {
        const LayoutSizes own = SizesOf(*child, axis);
        const float size = Lerp(own.min, own.preferred, growth) + perWeight * own.flexible;
        Place(*child, axis, start, size);
        start += size + spacing;
    }
}

void GridLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("cellSize", cellSize)("spacing", spacing)("columns", columns);
}

// A row of n cells has n - 1 gaps, hence the extra spacing: 320 of room with cells of 100 and gaps
// of 10 gives 330 / 110 = 3. The 0.01 keeps rounding from losing a column that fits exactly. At
// least one column avoids a division by zero, and no members then give no rows.
glm::ivec2 GridLayoutGroup::CellCounts(int memberCount) const {
    const float fitting = (InnerSize(Horizontal) + spacing.x + 0.01f) / std::max(cellSize.x + spacing.x, 1.0f);
    const int across = std::max(1, std::min(columns > 0 ? columns : static_cast<int>(fitting), memberCount));
    return {across, (memberCount + across - 1) / across};
}

float GridLayoutGroup::Extent(Axis axis, int cells) const {
    return cells > 0 ? cells * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
}

LayoutSizes GridLayoutGroup::Measure(Axis axis) {
    const int count = static_cast<int>(Members().size());
    // With free columns the width can be anything from one cell to all cells in a row. The height
    // below then follows from the width that the rectangle really got.
    if (axis == Horizontal && columns <= 0) {
        return {PaddingAlong(axis) + Extent(axis, 1), PaddingAlong(axis) + Extent(axis, count)};
    }
    const float size = PaddingAlong(axis) + Extent(axis, CellCounts(count)[axis]);
    return {size, size};
}

void GridLayoutGroup::Arrange(Axis axis) {
    const auto& children = Members();
    const glm::ivec2 counts = CellCounts(static_cast<int>(children.size()));
    const float start = Lead(axis, Extent(axis, counts[axis]));
    for (int i = 0; i < std::ssize(children); ++i) {
        // With three columns, child 4 lands in column 1 of row 1. Alignment moves the block as a
        // whole, so a short last row still starts at the left.
        const int cell = axis == Horizontal ? i % counts.x : i / counts.x;
        Place(*children[i], axis, start + cell * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

}  // namespace Engine
