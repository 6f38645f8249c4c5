// Components that place their active children in a row, a column or a grid.
#pragma once

#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Layout.h"

namespace Engine {

struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    void Describe(Fields& fields) { fields("left", left)("right", right)("top", top)("bottom", bottom); }
    bool operator==(const Padding&) const = default;
};

class LayoutGroup : public LayoutController, public LayoutSource {
public:
    Padding padding;
    Alignment alignment = Alignment::TopLeft;

    void Describe(Fields& fields) override { fields("padding", padding)("alignment", alignment); }

protected:
    // The children that take part, in order.
    const std::vector<RectNode*>& Members();
    float PaddingAlong(Axis axis) const;
    float InnerSize(Axis axis) const { return Rectangle().Size()[axis] - PaddingAlong(axis); }
    // The room that the alignment leaves before something of that size.
    float Lead(Axis axis, float size) const { return (InnerSize(axis) - size) * LeadingShare(alignment)[axis]; }
    // `start` counts from the padding at the left or the top.
    void Place(RectNode& child, Axis axis, float start, float size) const;

private:
    std::vector<RectNode*> members;
};

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Whether the children get the size that they ask for. Otherwise they keep their own.
    bool controlWidth = false;
    bool controlHeight = false;
    // Whether controlled children also share the spare room.
    bool expandWidth = false;
    bool expandHeight = false;

    void Describe(Fields& fields) override;
    LayoutSizes Measure(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayoutGroup(Axis direction) : direction(direction) {}

private:
    LayoutSizes SizesOf(const RectNode& child, Axis axis) const;

    Axis direction;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Horizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Vertical) {}
};

// Cells of one size, row by row.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 0;  // 0 is as many as fit.

    void Describe(Fields& fields) override;
    LayoutSizes Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    // Columns and rows.
    glm::ivec2 CellCounts(int memberCount) const;
    float Extent(Axis axis, int cells) const;
};

}  // namespace Engine
