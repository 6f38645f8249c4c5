// Where a scene object is: Transform for objects of the world, RectNode for the rectangles of the interface.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Transform : public Component {
public:
    Quat localRotation = NoRotation;
    Vec3 localScale{1};

    virtual Vec3 LocalPosition() const { return offset; }
    virtual void SetLocalPosition(Vec3 position) { offset = position; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = FromEuler(degrees); }

    // In the world.
    Vec3 Position() const { return PointToWorld(Vec3(0)); }
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 WorldScale() const;

    Mat4 LocalToParent() const;
    Mat4 LocalToWorld() const;
    Vec3 PointToWorld(Vec3 local) const;
    // Along an axis whose scale is 0 the result is 0, so flattened objects can still be hit.
    Vec3 PointToLocal(Vec3 world) const;
    // The same for a point in the parent's space, so that many siblings can share the way down to their parent.
    Vec3 PointFromParent(Vec3 inParent) const;

    // "position", "rotation" (Euler angles) and "scale".
    void Describe(Fields& fields) override;

protected:
    const Transform* ParentNode() const;

    Vec3 offset{0};  // From the parent's origin, or for a RectNode from its anchor point.
};

// The anchors are fractions of the parent's rectangle, and the pivot is the fraction of this one at which its own
// origin lies. Its size is that of the anchor box plus `sizeDelta`.
class RectNode : public Transform {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100};

    // The pivot's distance from the matching point of the anchor box. Content sets it as "position".
    Vec2 AnchoredPosition() const { return offset; }
    void SetAnchoredPosition(Vec2 position) { offset = {position, offset.z}; }
    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 position) override;

    Vec2 Size() const;
    void SetSize(Vec2 size) { sizeDelta += size - Size(); }
    Rect LocalRect() const;

    // The corners' distances from the corners of the anchor box.
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);

    void Describe(Fields& fields) override;

private:
    Rect ParentRect() const;
    Vec2 AnchorPoint() const;
};

}  // namespace Engine
