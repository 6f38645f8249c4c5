/*
 * Works out where objects lie from their local values and their chain of parents. World values are
 * not stored: each call walks up to the top level, so a change to a parent shows at once and the
 * cost grows with the depth. RectNode overrides how the local position is read and set, deriving
 * it from its parent's rectangle, and the walks and matrices of Transform then serve both.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

const Transform* Transform::ParentNode() const {
    const SceneObject* parent = Owner().Parent();
    return parent ? &parent->Node() : nullptr;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = ParentNode();
    SetLocalPosition(parent ? parent->PointToLocal(position) : position);
}

Quat Transform::Rotation() const {
    const Transform* parent = ParentNode();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat rotation) {
    const Transform* parent = ParentNode();
    // Solves world = parent * local for the local part: a parent turned by 90 degrees and a wanted
    // 120 about the same axis leave 30.
    localRotation = parent ? glm::inverse(parent->Rotation()) * rotation : rotation;
}

Vec3 Transform::WorldScale() const {
    const Transform* parent = ParentNode();
    return parent ? parent->WorldScale() * localScale : localScale;
}

Mat4 Transform::LocalToParent() const {
    Mat4 matrix = glm::mat4_cast(localRotation);
    // Scales the columns, so a point is scaled first, then rotated, then moved, the same order as
    // in PointToWorld.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= localScale[axis];
    matrix[3] = Vec4(LocalPosition(), 1);
    return matrix;
}

Mat4 Transform::LocalToWorld() const {
    const Transform* parent = ParentNode();
    return parent ? parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vec3 Transform::PointToWorld(Vec3 local) const {
    const Vec3 inParent = LocalPosition() + localRotation * (local * localScale);
    const Transform* parent = ParentNode();
    return parent ? parent->PointToWorld(inParent) : inParent;
}

Vec3 Transform::PointToLocal(Vec3 world) const {
    const Transform* parent = ParentNode();
    return PointFromParent(parent ? parent->PointToLocal(world) : world);
}

Vec3 Transform::PointFromParent(Vec3 inParent) const {
    // Undoes PointToWorld's steps in reverse. With position 10, scale 2 and no rotation, 3 goes up
    // as 16, and (16 - 10) / 2 gives 3 again.
    Vec3 local = glm::inverse(localRotation) * (inParent - LocalPosition());
    for (int axis = 0; axis < 3; ++axis) local[axis] = localScale[axis] == 0 ? 0 : local[axis] / localScale[axis];
    return local;
}

void Transform::Describe(Fields& fields) {
    const Vec3 before = LocalEulerAngles();
    Vec3 angles = before;
    fields("position", offset)("rotation", angles)("scale", localScale);
    // Written back only if changed, since the way through Euler angles and back may alter the
    // quaternion slightly.
    if (angles != before) SetLocalEulerAngles(angles);
}

Rect RectNode::ParentRect() const {
    const SceneObject* parent = Owner().Parent();
    return parent && parent->IsRectangle() ? parent->Rectangle().LocalRect() : Rect{};
}

Vec2 RectNode::AnchorPoint() const {
    const Rect parent = ParentRect();
    // With a parent from -100 to 100, anchors 0 and 1 and a pivot of 0.25, the point is -100 + 200
    // * 0.25 = -50.
    return parent.Min() + parent.Size() * glm::mix(anchorMin, anchorMax, pivot);
}

Vec3 RectNode::LocalPosition() const { return offset + Vec3(AnchorPoint(), 0); }

void RectNode::SetLocalPosition(Vec3 position) { offset = position - Vec3(AnchorPoint(), 0); }

Vec2 RectNode::Size() const {
    // Equal anchors make the parent's share zero, so the walk up is spared. Anchors 0 and 1 in a
    // parent 200 wide with a `sizeDelta` of -20 give 180.
    return anchorMin == anchorMax ? sizeDelta : ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectNode::LocalRect() const {
    const Vec2 size = Size();
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void RectNode::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    // Inverts OffsetMin, so it needs the new `sizeDelta`.
    SetAnchoredPosition(min + sizeDelta * pivot);
}

void RectNode::Describe(Fields& fields) {
    Transform::Describe(fields);
    fields("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta);
}

}  // namespace Engine
