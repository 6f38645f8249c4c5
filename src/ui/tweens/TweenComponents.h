// The tween components: each turns the eased factor of its Tweener into one property of its own object. Templates put
// them on objects and UIAnimationGroup plays them; code makes or reuses one through the static Begin of most.
//
// "Linear" members go from `from` to `to` by the eased factor unclamped, so back, elastic and spring easings overshoot;
// "clamped" members clamp it to 0..1 first.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/tweens/Tweener.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class LayoutGroup;
class MeshHolder;
class Text;
}  // namespace Engine

namespace AnimationOrTween {

// Bit sets: an ignored axis or side keeps its value when a tween writes.
enum class EIgnoreXYZ { None = 0, X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };
NAME_ENUM(EIgnoreXYZ, None, X, Y, Z, XY, XZ, YZ, XYZ)
enum class EIgnoreLRTB { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };
NAME_ENUM(EIgnoreLRTB, None, Left, Right, Top, Bottom)

inline bool Ignores(EIgnoreXYZ mask, int axis) { return (static_cast<int>(mask) >> axis) & 1; }
inline bool Ignores(EIgnoreLRTB mask, EIgnoreLRTB side) { return static_cast<int>(mask) & static_cast<int>(side); }

}  // namespace AnimationOrTween

// Supplies one computed layout size of another rectangle, for the from and to values of the position and padding
// tweens. They read it when they start to play and when they are reset, not every frame.
class TweenValueSourceLayoutElement : public Engine::Behaviour {
public:
    enum class ValueType { MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight };
    friend NAME_ENUM(ValueType, MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight);
    enum class ValueOp { None, Negation };
    friend NAME_ENUM(ValueOp, None, Negation);

    Engine::Ref<Engine::RectNode> source;
    ValueType value_type = ValueType::PreferredHeight;
    ValueOp value_op = ValueOp::None;
    float default_value = 0;

    float GetValue() const;
    bool IsValid() const;
    float Internal_GetValue(float value) const { return value_op == ValueOp::Negation ? -value : value; }

    void Describe(Engine::Fields& fields) override;
};

// Moves its object: the local position of a plain object, the anchored position of a rectangle (z is then dropped).
class TweenUIPosition : public TweenAni::Tween<Engine::Vec3> {
public:
    AnimationOrTween::EIgnoreXYZ ignore = AnimationOrTween::EIgnoreXYZ::None;
    Engine::Ref<TweenValueSourceLayoutElement> value_source_from_x, value_source_to_x, value_source_from_y,
        value_source_to_y, value_source_from_z, value_source_to_z;

    bool is3D();
    void set_is3D(bool value) { mIs3D = value, mIs3DKnown = true; }
    Engine::Vec3 Value() override;
    void SetValue(Engine::Vec3 value) override;

    // The object goes to `from` under the mask that the tween had before.
    static Engine::Ref<TweenUIPosition> Begin(Engine::SceneObject& object, Engine::Vec3 from, Engine::Vec3 to,
                                              AnimationOrTween::EIgnoreXYZ ignore, float duration, float delay);

    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
    void OnBeforePlay() override { InitFromAndToValue(); }
    void OnBeforeResetToBegin() override { InitFromAndToValue(); }

private:
    void InitFromAndToValue();
    bool mIs3D = true;
    bool mIs3DKnown = false;
};

class TweenPosition : public TweenAni::Tween<Engine::Vec3> {
public:
    Engine::Vec3 Value() override;
    void SetValue(Engine::Vec3 value) override;
    static Engine::Ref<TweenPosition> Begin(Engine::SceneObject& object, Engine::Vec3 from, Engine::Vec3 to,
                                            float duration, float delay);

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }
};

// Turns by Euler angles, each axis on its own, so 350 to 10 turns the long way.
class TweenUIRotation : public TweenAni::Tween<Engine::Vec3> {
public:
    AnimationOrTween::EIgnoreXYZ ignore = AnimationOrTween::EIgnoreXYZ::None;

    void SetValue(Engine::Vec3 value) override;
    Engine::Quat QuaternionValue() const { return Node().localRotation; }
    void SetQuaternionValue(Engine::Quat rotation) { Node().localRotation = rotation; }
    static Engine::Ref<TweenUIRotation> Begin(Engine::SceneObject& object, Engine::Vec3 from, Engine::Vec3 to,
                                              AnimationOrTween::EIgnoreXYZ ignore, float duration, float delay);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }
};

class TweenRotation : public TweenAni::Tween<Engine::Vec3> {
public:
    void SetValue(Engine::Vec3 value) override;
    Engine::Quat QuaternionValue() const { return Node().localRotation; }
    void SetQuaternionValue(Engine::Quat rotation) { Node().localRotation = rotation; }
    static Engine::Ref<TweenRotation> Begin(Engine::SceneObject& object, Engine::Vec3 from, Engine::Vec3 to,
                                            float duration, float delay);

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::Lerp(from, to, factor)); }
};

class TweenUIScale : public TweenAni::Tween<Engine::Vec3> {
public:
    AnimationOrTween::EIgnoreXYZ ignore = AnimationOrTween::EIgnoreXYZ::None;

    Engine::Vec3 Value() override { return Node().localScale; }
    void SetValue(Engine::Vec3 value) override;
    static Engine::Ref<TweenUIScale> Begin(Engine::SceneObject& object, Engine::Vec3 from, Engine::Vec3 to,
                                           AnimationOrTween::EIgnoreXYZ ignore, float duration, float delay);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }
};

class TweenScale : public TweenAni::Tween<Engine::Vec3> {
public:
    Engine::Vec3 Value() override { return Node().localScale; }
    void SetValue(Engine::Vec3 value) override { Node().localScale = value; }
    static Engine::Ref<TweenScale> Begin(Engine::SceneObject& object, Engine::Vec3 from, Engine::Vec3 to,
                                         float duration, float delay);

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }
};

class TweenUISizeDelta : public TweenAni::Tween<Engine::Vec2> {
public:
    void SetValue(Engine::Vec2 value) override;
    static Engine::Ref<TweenUISizeDelta> Begin(Engine::SceneObject& object, Engine::Vec2 from, Engine::Vec2 to,
                                               float duration, float delay);

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }
};

// Fades the object's canvas group, or else its graphics (with its children's when `includeChildren`).
class TweenUIAlpha : public TweenAni::Tween<float> {
public:
    bool includeChildren = false;

    void SetValue(float value) override;
    static Engine::Ref<TweenUIAlpha> Begin(Engine::SceneObject& object, float from, float to, float duration,
                                           float delay);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }

private:
    void SetAlpha(float alpha);
    std::vector<Engine::Ref<Engine::Graphic>> mGraphics;
    Engine::Ref<Engine::CanvasGroup> mCanvasGroup;
    bool gathered = false;
};

class TweenUICanvasGroup : public TweenAni::Tweener {
public:
    float from = 0;
    float to = 1;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

protected:
    void OnUpdate(float factor, bool) override;
};

// Colours the object's graphics (with its children's when `includeChildren`), gathered when first needed.
class TweenUIColor : public TweenAni::Tween<Engine::Color> {
public:
    bool includeChildren = false;

    Engine::Color Value() override { return mColor; }
    void SetValue(Engine::Color value) override { SetColor(value); }
    void SetColor(Engine::Color color);
    static Engine::Ref<TweenUIColor> Begin(Engine::SceneObject& object, Engine::Color from, Engine::Color to,
                                           float duration, float delay);
    void Describe(Engine::Fields& fields) override;
    void OnFirstFrame() override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::Lerp(from, to, factor)); }

private:
    void Gather();
    std::vector<Engine::Ref<Engine::Graphic>> mGraphics;
    Engine::Color mColor = Engine::White;
    bool gathered = false;
};

// Colours every vertex of the object's mesh alike.
class TweenColor : public TweenAni::Tweener {
public:
    Engine::Color from = Engine::White;
    Engine::Color to = Engine::White;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

protected:
    void OnUpdate(float factor, bool) override;

private:
    std::vector<Engine::Color> currentColor;
};

class TweenUIImageFillAmount : public TweenAni::Tweener {
public:
    float from = 0;
    float to = 1;

    float Value() const { return mValue; }
    void SetValue(float value);
    static Engine::Ref<TweenUIImageFillAmount> Begin(Engine::SceneObject& object, float from, float to, float duration,
                                                     float delay);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }

private:
    float mValue = 0;
    Engine::Ref<Engine::Image> mImage;
};

class TweenUILayoutElement : public TweenAni::Tween<float> {
public:
    enum class Element { MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight };
    friend NAME_ENUM(Element, MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight);

    Element tweenType = Element::PreferredHeight;

    void SetValue(float value) override;
    static Engine::Ref<TweenUILayoutElement> Begin(Engine::SceneObject& object, float from, float to, float duration,
                                                   float delay);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }
};

// Tweens the padding of the object's layout group side by side, rounding halves to even.
class TweenUILayoutGroupPadding : public TweenAni::Tween<Engine::Padding> {
public:
    AnimationOrTween::EIgnoreLRTB ignore = AnimationOrTween::EIgnoreLRTB::None;
    Engine::Ref<TweenValueSourceLayoutElement> value_source_from_left, value_source_to_left, value_source_from_right,
        value_source_to_right, value_source_from_top, value_source_to_top, value_source_from_bottom,
        value_source_to_bottom;

    Engine::Padding Value() override;
    void SetValue(Engine::Padding value) override;
    // Kept as it has always been: it makes a layout-element tween.
    static Engine::Ref<TweenUILayoutElement> Begin(Engine::SceneObject& object, float from, float to, float duration,
                                                   float delay) {
        return TweenUILayoutElement::Begin(object, from, to, duration, delay);
    }
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override;
    void OnBeforePlay() override { InitFromAndToValue(); }
    void OnBeforeResetToBegin() override { InitFromAndToValue(); }

private:
    Engine::LayoutGroup* Group();
    void InitFromAndToValue();
    Engine::Ref<Engine::LayoutGroup> layout_group;
};

// With `NeedCarry`, whole turns wrap round, so a full 1.0 shows as 0.
class TweenUISlider : public TweenAni::Tween<float> {
public:
    bool NeedCarry = true;

    void SetValue(float value) override;
    static Engine::Ref<TweenUISlider> Begin(Engine::SceneObject& object, float from, float to, float duration,
                                            float delay);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }
};

// Counts a number, or a time of day in seconds, in the object's text.
class TweenUIText : public TweenAni::Tween<float> {
public:
    std::string format;  // "{0}" stands for the number.
    int digits = 0;
    bool isTime = false;

    void SetValue(float value) override;
    static std::string Render(float value, int digits, bool isTime, const std::string& format);
    static Engine::Ref<TweenUIText> Begin(Engine::SceneObject& object, float from, float to, float duration,
                                          float delay);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::LerpUnclamped(from, to, factor)); }

private:
    Engine::Ref<Engine::Text> _mText;
};

// Along a cubic Bezier through the first four entries of `path`; fewer entries move nothing.
class TweenUIBezierPosition : public TweenAni::Tweener {
public:
    AnimationOrTween::EIgnoreXYZ ignore = AnimationOrTween::EIgnoreXYZ::None;
    std::vector<Engine::Vec3> path;

    float Value() const { return mValue; }
    void SetValue(float value);
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::Clamp01(factor)); }

private:
    float mValue = 0;
};

class TweenBezierPosition : public TweenAni::Tweener {
public:
    Engine::Ref<Engine::Transform> target;
    std::vector<Engine::Vec3> path;
    bool isWorld = false;

    float Value() const { return mValue; }
    void SetValue(float value);
    void Describe(Engine::Fields& fields) override;
    // Fixes no start time: the first frame does.
    void OnFirstFrame() override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::Clamp01(factor)); }

private:
    float mValue = 0;
};

// Along a Catmull-Rom spline through `path`; one that ends where it starts closes smoothly. Fewer than two points move
// nothing.
class TweenPathPosition : public TweenAni::Tweener {
public:
    Engine::Ref<Engine::Transform> target;
    std::vector<Engine::Vec3> path;
    bool isWorld = false;
    float from = 0;
    float to = 1;

    float Value() const { return mValue; }
    void SetValue(float value);
    // The point at t over the spline, once it is built.
    Engine::Vec3 GetCRSPoint(float t) const;
    // Builds the spline from `path` again.
    void BuildPath();
    void Describe(Engine::Fields& fields) override;
    void OnFirstFrame() override;

protected:
    void OnUpdate(float factor, bool) override { SetValue(Engine::Clamp01(from + (to - from) * factor)); }

private:
    std::vector<Engine::Vec3> pathPoints;
    float mValue = 0;
    bool built = false;
};

// Steps through the cells of a sprite sheet of X columns and Y rows on the object's mesh.
class TweenTexture : public TweenAni::Tweener {
public:
    int X() const { return mX; }
    int Y() const { return mY; }
    int PieceCount() const { return mPieceCount; }
    void SetX(int value);
    void SetY(int value);
    void SetPieceCount(int value);
    const std::vector<Engine::Vec2>& OriginalUV();
    void Describe(Engine::Fields& fields) override;

protected:
    void OnUpdate(float factor, bool) override;

private:
    int mX = 1;
    int mY = 1;
    int mPieceCount = 1;
    int mCurrentPieceCount = -1;
    std::vector<Engine::Vec2> mOriginalUV;
    bool uvRead = false;
};

// Offsets (x, y) and scales (z, w) the UVs of the object's mesh.
class TweenUV : public TweenAni::Tweener {
public:
    Engine::Vec4 from{1};
    Engine::Vec4 to{1};

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

protected:
    void OnUpdate(float factor, bool) override;

private:
    std::vector<Engine::Vec2> defaultUVs;
    std::vector<Engine::Vec2> currentUVs;
    bool taken = false;
};
