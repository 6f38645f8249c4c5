// Automatic layout: components tell how much room their objects want, and others size and place rectangles by that.
// It runs in every frame before drawing, first for all widths and then for all heights.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// Also the index into a vector.
enum Axis { Horizontal, Vertical };

// A negative size is no opinion.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  // Its weight when spare room is shared out.
};

// A component that has an opinion on its object's size.
class LayoutSource {
public:
    virtual LayoutSizes Measure(Axis axis) = 0;

protected:
    ~LayoutSource() = default;
};

// A component that sets the size of its own rectangle or of its children.
class LayoutController : public Behaviour {
public:
    virtual void Arrange(Axis axis) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

// Sizes set by hand. They win over the object's other sources.
class LayoutElement : public Behaviour, public LayoutSource {
public:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignored = false;  // The parent's layout group leaves the object alone.

    void Describe(Fields& fields) override;
    LayoutSizes Measure(Axis axis) override;
};

// Gives its rectangle the preferred size.
class ContentSizeFitter : public LayoutController {
public:
    bool fitWidth = false;
    bool fitHeight = false;

    void Describe(Fields& fields) override { fields("fitWidth", fitWidth)("fitHeight", fitHeight); }
    void Arrange(Axis axis) override;
};

namespace Layout {

bool HasSource(const SceneObject& object);
// What the object's enabled sources ask for together; 0 where none has an opinion.
LayoutSizes SizesOf(const SceneObject& object, Axis axis);

// Fits the root canvases to the screen.
void FitCanvases();
// That, and then every layout group and fitter. Call it to read sizes before the frame ends.
void Update();

}  // namespace Layout
}  // namespace Engine
