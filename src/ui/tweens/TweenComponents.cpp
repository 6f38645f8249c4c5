/*
 * Turns the eased factor of a tween into writes on transforms, graphics, layout, text and meshes.
 * A typed Begin goes through BeginTween, which places the object, stores both ends and sets the
 * timing. From then on OnUpdate mixes the two ends and in most classes hands the result to
 * SetValue, which does the write. Graphics, images, texts and layout groups are looked up when
 * first needed and then kept, because a sample can come before the first frame. The mesh tweens
 * work from a copy of the mesh's data, so that one frame's result does not feed the next.
 */
#include "ui/tweens/TweenComponents.h"

#include <cmath>
#include <sstream>

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/logging/Logger.h"

using namespace Engine;
using AnimationOrTween::EIgnoreLRTB;
using AnimationOrTween::EIgnoreXYZ;
using AnimationOrTween::Ignores;

namespace {

// The steps that every typed Begin shares: the object goes to `from`, and an instant tween ends at once on `to`.
// `prepare` sets what else the component needs before an instant tween samples its end.
template <class T, class V, class Prepare = void (*)(T&)>
Ref<T> BeginTween(
    SceneObject& object, V from, V to, float duration, float delay, Prepare prepare = [](T&) {}) {
    auto tween = TweenAni::Tweener::Begin<T>(object, duration);
    // An empty reference is passed on, so a caller of Begin must test what it gets.
    if (!tween) return tween;
    tween->SetValue(from);
    tween->from = from;
    tween->to = to;
    prepare(*tween);
    tween->delay = delay;
    tween->duration = duration;
    // The delay does not hold back an instant tween: the end value is written inside this call.
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->SetEnabled(false);
    }
    return tween;
}

// Bits 1, 2 and 4 of the mask stand for axes 0, 1 and 2. With XZ (5), value (1, 2, 3) over current
// (7, 8, 9) gives (7, 2, 9).
Vec3 KeepIgnored(Vec3 value, Vec3 current, EIgnoreXYZ ignore) {
    for (int axis = 0; axis < 3; ++axis) {
        if (Ignores(ignore, axis)) value[axis] = current[axis];
    }
    return value;
}

// Halves go to the even neighbour.
int RoundEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// The four weights add up to 1: t = 0 gives p[0], t = 1 gives p[3], and t = 0.5 weighs the points
// 1/8, 3/8, 3/8, 1/8. It reads four entries without a test, so callers check the size first.
Vec3 BezierPoint(const std::vector<Vec3>& p, float t) {
    const float u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

// Null when the object has no mesh, which each caller tests.
MeshHolder* MeshOf(const SceneObject& object) { return object.TryGet<MeshHolder>(); }

// The sources come in the order x, y, z. An axis without a source keeps the number it already has.
void WriteSources(Vec3& values, const Ref<TweenValueSourceLayoutElement> (&sources)[3]) {
    for (int axis = 0; axis < 3; ++axis) {
        if (sources[axis]) values[axis] = sources[axis]->GetValue();
    }
}

}  // namespace

// ---- value source ----

bool TweenValueSourceLayoutElement::IsValid() const { return source && Layout::HasSource(source->Owner()); }

float TweenValueSourceLayoutElement::GetValue() const {
    // The default is returned as it stands; a negation applies only to a size that was really
    // read.
    if (!IsValid()) return default_value;
    const int kind = static_cast<int>(value_type);
    if (kind < 0 || kind > 5) return default_value;
    // Even kinds are widths and odd ones heights, while each pair of kinds shares one size.
    // PreferredHeight is 3: odd, so vertical, and below 4, so preferred. Reordering ValueType
    // would break this.
    const auto sizes = Layout::SizesOf(source->Owner(), kind % 2 == 0 ? Horizontal : Vertical);
    const float value = kind < 2 ? sizes.min : kind < 4 ? sizes.preferred : sizes.flexible;
    return Internal_GetValue(value);
}

void TweenValueSourceLayoutElement::Describe(Fields& fields) {
    fields("source", source)("value_type", value_type)("value_op", value_op)("default_value", default_value);
}

// ---- positions ----

bool TweenUIPosition::is3D() {
    // The owner is asked once. A choice made through set_is3D counts as known too, so it is not
    // overwritten here.
    if (!mIs3DKnown) mIs3D = !Owner().IsRectangle(), mIs3DKnown = true;
    return mIs3D;
}

Vec3 TweenUIPosition::Value() {
    if (is3D()) return Node().LocalPosition();
    return {Rectangle().AnchoredPosition(), 0};
}

void TweenUIPosition::SetValue(Vec3 value) {
    // Ignored axes are refilled from where the object is now, so other code may move it along them
    // while the tween runs.
    if (ignore != EIgnoreXYZ::None) value = KeepIgnored(value, Value(), ignore);
    if (is3D()) {
        Node().SetLocalPosition(value);
    } else {
        Rectangle().SetAnchoredPosition(Vec2(value));
    }
}

void TweenUIPosition::OnUpdate(float factor, bool) { SetValue(LerpUnclamped(from, to, factor)); }

void TweenUIPosition::InitFromAndToValue() {
    // On an axis with a source this replaces whatever Begin or the template had put into `from`
    // and `to`.
    WriteSources(from, {value_source_from_x, value_source_from_y, value_source_from_z});
    WriteSources(to, {value_source_to_x, value_source_to_y, value_source_to_z});
}

Ref<TweenUIPosition> TweenUIPosition::Begin(SceneObject& object, Vec3 from, Vec3 to, EIgnoreXYZ ignore, float duration,
                                            float delay) {
    return BeginTween<TweenUIPosition>(object, from, to, duration, delay,
                                       [ignore](TweenUIPosition& tween) { tween.ignore = ignore; });
}

void TweenUIPosition::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("ignore", ignore)("value_source_from_x", value_source_from_x)("value_source_to_x", value_source_to_x);
    fields("value_source_from_y", value_source_from_y)("value_source_to_y", value_source_to_y);
    fields("value_source_from_z", value_source_from_z)("value_source_to_z", value_source_to_z);
}

// Unlike TweenUIPosition, this one has no mask and asks the owner for its kind on each call.
Vec3 TweenPosition::Value() {
    if (!Owner().IsRectangle()) return Node().LocalPosition();
    return {Rectangle().AnchoredPosition(), 0};
}

void TweenPosition::SetValue(Vec3 value) {
    if (Owner().IsRectangle()) {
        Rectangle().SetAnchoredPosition(Vec2(value));
    } else {
        Node().SetLocalPosition(value);
    }
}

Ref<TweenPosition> TweenPosition::Begin(SceneObject& object, Vec3 from, Vec3 to, float duration, float delay) {
    return BeginTween<TweenPosition>(object, from, to, duration, delay);
}

// ---- rotations and scales ----

void TweenUIRotation::SetValue(Vec3 value) {
    // Holds the angles as requested, with the ignored axes included; only the object gets the
    // masked ones.
    stored = value;
    Node().SetLocalEulerAngles(KeepIgnored(value, Node().LocalEulerAngles(), ignore));
}

Ref<TweenUIRotation> TweenUIRotation::Begin(SceneObject& object, Vec3 from, Vec3 to, EIgnoreXYZ ignore, float duration,
                                            float delay) {
    return BeginTween<TweenUIRotation>(object, from, to, duration, delay,
                                       [ignore](TweenUIRotation& tween) { tween.ignore = ignore; });
}

void TweenUIRotation::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("ignore", ignore);
}

void TweenRotation::SetValue(Vec3 value) {
    stored = value;
    Node().SetLocalEulerAngles(value);
}

Ref<TweenRotation> TweenRotation::Begin(SceneObject& object, Vec3 from, Vec3 to, float duration, float delay) {
    return BeginTween<TweenRotation>(object, from, to, duration, delay);
}

void TweenUIScale::SetValue(Vec3 value) { Node().localScale = KeepIgnored(value, Node().localScale, ignore); }

Ref<TweenUIScale> TweenUIScale::Begin(SceneObject& object, Vec3 from, Vec3 to, EIgnoreXYZ ignore, float duration,
                                      float delay) {
    return BeginTween<TweenUIScale>(object, from, to, duration, delay,
                                    [ignore](TweenUIScale& tween) { tween.ignore = ignore; });
}

void TweenUIScale::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("ignore", ignore);
}

Ref<TweenScale> TweenScale::Begin(SceneObject& object, Vec3 from, Vec3 to, float duration, float delay) {
    return BeginTween<TweenScale>(object, from, to, duration, delay);
}

void TweenUISizeDelta::SetValue(Vec2 value) {
    stored = value;
    Rectangle().sizeDelta = value;
}

Ref<TweenUISizeDelta> TweenUISizeDelta::Begin(SceneObject& object, Vec2 from, Vec2 to, float duration, float delay) {
    return BeginTween<TweenUISizeDelta>(object, from, to, duration, delay);
}

// ---- alpha and colour ----

void TweenUIAlpha::SetValue(float value) {
    stored = value;
    SetAlpha(value);
}

void TweenUIAlpha::SetAlpha(float alpha) {
    // The lookup happens once, at the first write. Graphics or a canvas group added later are not
    // noticed, nor is a later change of `includeChildren`.
    if (!gathered) {
        gathered = true;
        mCanvasGroup = Owner().GetComponent<CanvasGroup>();
        mGraphics = includeChildren ? Owner().GetComponentsInChildren<Graphic>(Include::Inactive)
                                    : Owner().GetComponents<Graphic>();
    }
    // A canvas group takes the whole fade: the graphics keep their own alpha, even with
    // `includeChildren`.
    if (mCanvasGroup) {
        mCanvasGroup->alpha = alpha;
        return;
    }
    for (const auto& graphic : mGraphics) {
        // A graphic may have gone since it was gathered, hence the test. Only alpha is written, so
        // red, green and blue stay.
        if (graphic) graphic->color.a = alpha;
    }
}

Ref<TweenUIAlpha> TweenUIAlpha::Begin(SceneObject& object, float from, float to, float duration, float delay) {
    return BeginTween<TweenUIAlpha>(object, from, to, duration, delay);
}

void TweenUIAlpha::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("includeChildren", includeChildren);
}

void TweenUICanvasGroup::OnCreate() { canvasGroup = Owner().GetComponent<CanvasGroup>(); }

void TweenUICanvasGroup::OnUpdate(float factor, bool) {
    if (!canvasGroup) canvasGroup = Owner().GetComponent<CanvasGroup>();  // Sampled before it was first active.
    // The factor is not clamped: from 0.2 to 1 at factor 1.1 gives -0.02 + 1.1 = 1.08.
    if (canvasGroup) canvasGroup->alpha = (1 - factor) * from + to * factor;
}

void TweenUICanvasGroup::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("from", from)("to", to);
}

void TweenUIColor::Gather() {
    gathered = true;
    mGraphics = includeChildren ? Owner().GetComponentsInChildren<Graphic>(Include::Inactive)
                                : Owner().GetComponents<Graphic>();
}

void TweenUIColor::OnFirstFrame() {
    // Gathers again even when an earlier SetColor already did, so graphics added between that call
    // and the first frame are coloured too.
    Gather();
    FirstUpdate();
}

void TweenUIColor::SetColor(Color color) {
    if (!gathered) Gather();
    // Replaces all four channels, so the alpha of each graphic is overwritten along with its
    // colour.
    for (const auto& graphic : mGraphics) {
        if (graphic) graphic->color = color;
    }
    // Value() returns this and reads no graphic, so before the first write it answers white
    // whatever the graphics show.
    mColor = color;
}

Ref<TweenUIColor> TweenUIColor::Begin(SceneObject& object, Color from, Color to, float duration, float delay) {
    return BeginTween<TweenUIColor>(object, from, to, duration, delay);
}

void TweenUIColor::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("includeChildren", includeChildren);
}

void TweenColor::OnCreate() {
    if (auto* mesh = MeshOf(Owner())) {
        currentColor = mesh->mesh.colors;
        // A mesh without colours gets one entry per vertex here, because OnUpdate fills the list
        // but never changes its length.
        if (currentColor.empty()) currentColor.assign(mesh->mesh.vertices.size(), Color(0));
    }
}

void TweenColor::OnUpdate(float factor, bool) {
    auto* mesh = MeshOf(Owner());
    if (!mesh) return;
    std::ranges::fill(currentColor, Lerp(from, to, factor));
    mesh->mesh.colors = currentColor;
}

void TweenColor::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("from", from)("to", to);
}

// ---- fill, layout, slider and text ----

void TweenUIImageFillAmount::SetValue(float value) {
    // Kept before the image is looked up, so Value() answers even on an object without one.
    mValue = value;
    if (!mImage) mImage = Owner().GetComponent<Image>();
    if (mImage) mImage->SetFillAmount(value);
}

Ref<TweenUIImageFillAmount> TweenUIImageFillAmount::Begin(SceneObject& object, float from, float to, float duration,
                                                          float delay) {
    return BeginTween<TweenUIImageFillAmount>(object, from, to, duration, delay);
}

void TweenUIImageFillAmount::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("from", from)("to", to);
}

void TweenUILayoutElement::SetValue(float value) {
    stored = value;
    auto* element = Owner().TryGet<LayoutElement>();
    if (!element) return;
    // The number of the Element picks the pointer, so this order must match the enum:
    // PreferredHeight is 3 and picks preferredHeight. A new Element needs its entry here as well.
    float* sizes[] = {&element->minWidth,        &element->minHeight,     &element->preferredWidth,
                      &element->preferredHeight, &element->flexibleWidth, &element->flexibleHeight};
    *sizes[static_cast<int>(tweenType)] = value;
}

Ref<TweenUILayoutElement> TweenUILayoutElement::Begin(SceneObject& object, float from, float to, float duration,
                                                      float delay) {
    return BeginTween<TweenUILayoutElement>(object, from, to, duration, delay);
}

void TweenUILayoutElement::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("tweenType", tweenType);
}

// Once found, the group is kept; while there is none, each call looks again.
LayoutGroup* TweenUILayoutGroupPadding::Group() {
    if (!layout_group) layout_group = Owner().GetComponent<LayoutGroup>();
    return layout_group.Get();
}

Padding TweenUILayoutGroupPadding::Value() {
    auto* group = Group();
    // The live padding is read, so changes made by other code are seen; `stored` stands in only
    // while there is no group.
    return group ? group->padding : stored;
}

void TweenUILayoutGroupPadding::SetValue(Padding value) {
    auto* group = Group();
    if (!group) {
        stored = value;
        return;
    }
    if (!Ignores(ignore, EIgnoreLRTB::Left)) group->padding.left = value.left;
    if (!Ignores(ignore, EIgnoreLRTB::Right)) group->padding.right = value.right;
    if (!Ignores(ignore, EIgnoreLRTB::Top)) group->padding.top = value.top;
    if (!Ignores(ignore, EIgnoreLRTB::Bottom)) group->padding.bottom = value.bottom;
}

void TweenUILayoutGroupPadding::OnUpdate(float factor, bool) {
    // Starting from the present padding carries the ignored sides through unchanged.
    Padding padding = Value();
    const auto side = [&](EIgnoreLRTB which, int& into, int start, int end) {
        // Padding is in whole numbers, so the mix is rounded: 0 to 5 at factor 0.5 is 2.5 and
        // becomes 2, while 0 to 7 is 3.5 and becomes 4.
        if (!Ignores(ignore, which)) into = RoundEven(start + (end - start) * factor);
    };
    side(EIgnoreLRTB::Left, padding.left, from.left, to.left);
    side(EIgnoreLRTB::Right, padding.right, from.right, to.right);
    side(EIgnoreLRTB::Top, padding.top, from.top, to.top);
    side(EIgnoreLRTB::Bottom, padding.bottom, from.bottom, to.bottom);
    SetValue(padding);
}

void TweenUILayoutGroupPadding::InitFromAndToValue() {
    const auto fill = [](const Ref<TweenValueSourceLayoutElement>& source, int& into) {
        // A side without a source keeps its number. A size of 12.5 becomes 12.
        if (source) into = RoundEven(source->GetValue());
    };
    fill(value_source_from_left, from.left), fill(value_source_from_right, from.right);
    fill(value_source_from_top, from.top), fill(value_source_from_bottom, from.bottom);
    fill(value_source_to_left, to.left), fill(value_source_to_right, to.right);
    fill(value_source_to_top, to.top), fill(value_source_to_bottom, to.bottom);
}

void TweenUILayoutGroupPadding::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("ignore", ignore)("value_source_from_left", value_source_from_left)("value_source_to_left",
                                                                               value_source_to_left);
    fields("value_source_from_right", value_source_from_right)("value_source_to_right", value_source_to_right);
    fields("value_source_from_top", value_source_from_top)("value_source_to_top", value_source_to_top);
    fields("value_source_from_bottom", value_source_from_bottom)("value_source_to_bottom", value_source_to_bottom);
}

void TweenUISlider::SetValue(float value) {
    stored = value;
    auto* slider = Owner().TryGet<Slider>();
    // Without a slider each write logs this error, but `stored` has already taken the value.
    if (!slider) return Logger::LogError("'TweenSlider' can't find 'Slider'");
    // 2.25 shows as 0.25 either way. The flag matters at exactly 1, which stays full without
    // NeedCarry; 2 becomes 0 even then. Values below 0 are passed on without wrapping.
    const bool wraps = NeedCarry ? value >= 1 : value > 1;
    slider->SetValue(wraps ? value - std::floor(value) : value);
}

Ref<TweenUISlider> TweenUISlider::Begin(SceneObject& object, float from, float to, float duration, float delay) {
    return BeginTween<TweenUISlider>(object, from, to, duration, delay);
}

void TweenUISlider::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("NeedCarry", NeedCarry);
}

std::string TweenUIText::Render(float value, int digits, bool isTime, const std::string& format) {
    std::string text;
    if (isTime) {
        // The cast drops the fraction, so a second shows only once it is complete.
        const auto seconds = static_cast<long long>(value);
        // Hours start again after 24 and are left out when they are 0: 3725 gives 01:02:05, 90
        // gives 01:30, and 86465, a day and 65 seconds, gives 01:05.
        const long long hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, rest = seconds % 60;
        text = hours <= 0 ? Engine::Format("{0:00}:{1:00}", minutes, rest)
                          : Engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, rest);
    } else {
        // Negative digits count as 0.
        const double scale = std::pow(10.0, std::max(digits, 0));
        // Rounding is settled here, with halves going to the even neighbour, before the stream
        // prints: 2.5 with no digits gives 2, 3.5 gives 4, and 0.125 with two digits gives 0.12.
        const double rounded = std::nearbyint(double(value) * scale) / scale;
        std::ostringstream out;
        out.precision(std::max(digits, 0));
        out << std::fixed << rounded;
        text = out.str();
        // Only text with a point is trimmed, or 100 would lose its zeros. 1.50 becomes 1.5, and
        // 2.00 first becomes "2." and then 2.
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
        // Small negative numbers round to minus zero: -0.001 with two digits prints -0.00, which
        // the trimming turns into -0. The test must therefore follow the trimming.
        if (text == "-0") text = "0";
    }
    // The format receives the finished text, not the number, so digits and trimming are already
    // decided. An empty format gives the bare text.
    return format.empty() ? text : Engine::Format(format, text);
}

void TweenUIText::SetValue(float value) {
    stored = value;
    // Looked up again on each write until a text is found.
    if (!_mText) _mText = Owner().GetComponent<Text>();
    if (_mText) _mText->SetText(Render(value, digits, isTime, format));
}

Ref<TweenUIText> TweenUIText::Begin(SceneObject& object, float from, float to, float duration, float delay) {
    return BeginTween<TweenUIText>(object, from, to, duration, delay);
}

void TweenUIText::Describe(Fields& fields) {
    Tween::Describe(fields);
    fields("format", format)("digits", digits)("isTime", isTime);
}

// ---- paths ----

void TweenUIBezierPosition::SetValue(float value) {
    mValue = value;
    // The value is recorded even when the path is too short to move anything.
    if (path.size() < 4) return;
    Vec3 point = BezierPoint(path, value);
    if (Owner().IsRectangle()) {
        // The mask is applied against the present position, so an ignored axis stays where other
        // code puts it.
        point = KeepIgnored(point, {Rectangle().AnchoredPosition(), 0}, ignore);
        Rectangle().SetAnchoredPosition(Vec2(point));
    } else {
        Node().SetLocalPosition(KeepIgnored(point, Node().LocalPosition(), ignore));
    }
}

void TweenUIBezierPosition::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("ignore", ignore)("path", path);
}

void TweenBezierPosition::OnFirstFrame() {
    // A target set by the template or by code wins; otherwise the tween moves its own object.
    if (!target) target = Node();
}

void TweenBezierPosition::SetValue(float value) {
    mValue = value;
    // Until a target is set or the first frame supplies one, a write only records the value.
    if (!target || path.size() < 4) return;
    const Vec3 point = BezierPoint(path, value);
    isWorld ? target->SetPosition(point) : target->SetLocalPosition(point);
}

void TweenBezierPosition::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("target", target)("path", path)("isWorld", isWorld);
}

// Each stretch of the spline needs a neighbour on both sides, so n path points become n + 2, with
// one helper point at either end.
void TweenPathPosition::BuildPath() {
    // Set even for a path that is too short, so SetValue does not try again. After a change of
    // `path`, call BuildPath to make it count.
    built = true;
    pathPoints.clear();
    const std::size_t n = path.size();
    // The list stays empty, and SetValue then moves nothing.
    if (n < 2) return;
    pathPoints.reserve(n + 2);
    pathPoints.assign(path.begin(), path.end());
    // A closed path takes its helpers from round the loop: A, B, C, A becomes C, A, B, C, A, B, so
    // the direction is the same on both sides of the join. The ends must be exactly equal, and two
    // equal points alone make no loop.
    if (n >= 3 && path.front() == path.back()) {
        pathPoints.insert(pathPoints.begin(), path[n - 2]);
        pathPoints.push_back(path[1]);
    } else {
        // An open path mirrors its second point across the first, and likewise at the far end: 0,
        // 10 becomes -10, 0, 10, 20.
        pathPoints.insert(pathPoints.begin(), 2.0f * path[0] - path[1]);
        pathPoints.push_back(2.0f * path[n - 1] - path[n - 2]);
    }
}

void TweenPathPosition::OnFirstFrame() {
    // Runs even if an earlier SetValue built the spline, so changes to `path` up to the first
    // frame are taken in.
    BuildPath();
    if (!target) target = Node();
}

Vec3 TweenPathPosition::GetCRSPoint(float t) const {
    const int m = static_cast<int>(pathPoints.size());
    // BuildPath leaves either no points or at least four.
    if (m < 4) return pathPoints.empty() ? Vec3(0) : pathPoints[1];
    // m points make m - 3 stretches, each with an equal share of t, so longer ones are crossed
    // faster. With m = 6, t = 0.5 gives u = 1.5: stretch 1, halfway along.
    const float u = (m - 3) * t;
    // At t = 1 and m = 6, u is 3 but the last stretch is 2. The clamp keeps i + 3 inside the list,
    // and s becomes 1, the end of that stretch.
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, m - 4);
    const Vec3 &a = pathPoints[i], &b = pathPoints[i + 1], &c = pathPoints[i + 2], &d = pathPoints[i + 3];
    const float s = u - i;
    // s = 0 gives exactly b and s = 1 exactly c, so the curve passes through the path's own
    // points; a and d only bend it.
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (s * s * s) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (s * s) +
                   (-a + c) * s + 2.0f * b);
}

void TweenPathPosition::SetValue(float value) {
    mValue = value;
    // A write may come before OnFirstFrame, so the spline and the target are prepared here on
    // demand.
    if (!built) BuildPath();
    if (!target) target = Node();
    if (pathPoints.size() < 4) return;
    const Vec3 point = GetCRSPoint(value);
    isWorld ? target->SetPosition(point) : target->SetLocalPosition(point);
}

void TweenPathPosition::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("target", target)("path", path)("isWorld", isWorld)("from", from)("to", to);
}

// ---- meshes ----

void TweenTexture::SetX(int value) {
    if (value == mX) return;
    // Anything below 2 becomes 1, so this setter leaves no 0 for the divisions in OnUpdate.
    mX = value < 2 ? 1 : value;
    // A changed column count resets the pieces to the full grid, so set a smaller PieceCount after
    // X and Y.
    mPieceCount = mX * mY;
}

void TweenTexture::SetY(int value) {
    if (value == mY) return;
    mY = value < 2 ? 1 : value;
    mPieceCount = mX * mY;
}

void TweenTexture::SetPieceCount(int value) {
    if (value == mPieceCount) return;
    // Held between 1 and the number of cells, as X and Y stand at this moment.
    mPieceCount = value <= 0 ? 1 : std::min(value, mX * mY);
}

const std::vector<Vec2>& TweenTexture::OriginalUV() {
    // Read once, before OnUpdate first overwrites the mesh. Each cell is worked out from these
    // UVs; starting from the mesh's current ones would shrink them further at every step.
    if (!uvRead) {
        uvRead = true;
        if (auto* mesh = MeshOf(Owner())) mOriginalUV = mesh->mesh.uvs;
    }
    return mOriginalUV;
}

void TweenTexture::OnUpdate(float factor, bool) {
    // Runs from 1 to mPieceCount and drops the fraction: with 4 pieces, factor 0.5 gives 2.5 and
    // so piece 2, and piece 4 comes only at factor 1.
    const int piece = static_cast<int>(1 - factor + mPieceCount * factor);
    // The mesh is written only when the piece changes. The starting value of -1 lets the first
    // sample at factor 0, piece 1, through.
    if (piece == mCurrentPieceCount) return;
    mCurrentPieceCount = piece;
    auto* mesh = MeshOf(Owner());
    if (!mesh) return;
    // An easing that dips below 0 can give piece 0 or less; the first cell is shown then.
    const int k = std::max(piece - 1, 0);
    // Pieces are counted along a row first: with 4 columns, piece 6 is k = 5, so column 1, row 1.
    const float column = static_cast<float>(k % mX), row = static_cast<float>(k / mX);
    std::vector<Vec2> uvs = OriginalUV();
    // Shrinks the original UVs into one cell. With 4 columns and 2 rows, column 1 and row 1 map u
    // from 0..1 to 0.25..0.5 and v to 0.5..1.
    for (auto& uv : uvs) uv = {(uv.x + column) / mX, (uv.y + row) / mY};
    mesh->mesh.uvs = std::move(uvs);
}

void TweenTexture::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("X", mX)("Y", mY)("PieceCount", mPieceCount);
}

void TweenUV::OnCreate() {
    // These stay as the mesh had them at creation and are the base of each later frame.
    if (auto* mesh = MeshOf(Owner())) defaultUVs = mesh->mesh.uvs;
}

void TweenUV::OnUpdate(float factor, bool) {
    auto* mesh = MeshOf(Owner());
    if (!mesh) {
        Logger::LogError(Engine::EscapeControls(Owner().name) + " 没有找到网格，已移除此组件");
        // The log text says that no mesh was found and that the component has been removed.
        return Destroy();
    }
    // The first sample copies the mesh's UVs to get a list of the right length; entries beyond the
    // end of defaultUVs keep these values.
    if (!taken) {
        taken = true;
        currentUVs = mesh->mesh.uvs;
    }
    if (currentUVs.empty()) return;
    const Vec4 w = Lerp(from, to, factor);
    for (std::size_t j = 0; j < currentUVs.size() && j < defaultUVs.size(); ++j) {
        // Computed from the defaults, so offset and scale do not pile up from frame to frame. With
        // w = (0.5, 0, 2, 1), the UV (0.25, 0.5) becomes (1, 0.5).
        currentUVs[j] = {w.x + w.z * defaultUVs[j].x, w.y + w.w * defaultUVs[j].y};
    }
    mesh->mesh.uvs = currentUVs;
}

void TweenUV::Describe(Fields& fields) {
    Tweener::Describe(fields);
    fields("from", from)("to", to);
}
