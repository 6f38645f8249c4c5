/*
 * Holds the easing formulas as pure functions, each leading from `start` to `end` as t goes from 0
 * to 1. The In forms start slowly, the Out forms mirror them, and the InOut forms join both at
 * half the change. EasingFromType picks one by its type. Only linear and spring clamp their input;
 * the others expect t within 0 to 1. The examples below take start 0 and end 1.
 */
#include "engine/animation/EaseTable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
constexpr float Overshoot = 1.70158f;
// A larger overshoot for the InOut form, where each half covers only half the change.
constexpr float InOutOvershoot = 1.70158f * 1.525f;
constexpr float ElasticPeriod = 0.3f;
// A quarter of the period, which puts the sine at -1 where its argument before the shift is 0.
constexpr float ElasticShift = 0.075f;

float Power2(float exponent) { return std::pow(2.0f, exponent); }

}  // namespace

float EaseTable::linear(float start, float end, float value) {
    return start + (end - start) * std::clamp(value, 0.0f, 1.0f);
}

float EaseTable::spring(float start, float end, float value) {
    // Beyond 1 the power below would have a negative base and a broken exponent, which gives NaN.
    const float t = std::clamp(value, 0.0f, 1.0f);
    // The sine dies away as t nears 1, where the result is exactly the end. On the way it
    // overshoots: about 1.05 at 0.5.
    const float g =
        (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
    return start + (end - start) * g;
}

float EaseTable::easeInQuad(float start, float end, float t) { return (end - start) * t * t + start; }
// The same parabola turned round: 0.5 gives 0.75.
float EaseTable::easeOutQuad(float start, float end, float t) { return start - (end - start) * t * (t - 2); }
float EaseTable::easeInOutQuad(float start, float end, float t) {
    // In the InOut forms u runs from 0 to 2, with one half of the curve on each side of 1.
    const float c = end - start, u = 2 * t;
    if (u < 1) return c / 2 * u * u + start;
    // At u = 1 the bracket is -1, which meets the first half at 0.5; 0.75 gives 0.875.
    return start - c / 2 * ((u - 1) * (u - 3) - 1);
}

float EaseTable::easeInCubic(float start, float end, float t) { return (end - start) * t * t * t + start; }
float EaseTable::easeOutCubic(float start, float end, float t) {
    // Runs from -1 to 0, so the curve arrives at the end with no speed left. 0.5 gives 0.875.
    const float s = t - 1;
    return (end - start) * (s * s * s + 1) + start;
}
float EaseTable::easeInOutCubic(float start, float end, float t) {
    const float c = end - start, u = 2 * t;
    if (u < 1) return c / 2 * u * u * u + start;
    // Runs from -1 to 0 over the second half: 0.75 gives w = -0.5 and a result of 0.9375.
    const float w = u - 2;
    return c / 2 * (w * w * w + 2) + start;
}

float EaseTable::easeInQuart(float start, float end, float t) { return (end - start) * t * t * t * t + start; }
float EaseTable::easeOutQuart(float start, float end, float t) {
    const float s = t - 1;
    // An even power loses the sign of s, so it is subtracted here where the cubic form adds it.
    return start - (end - start) * (s * s * s * s - 1);
}
float EaseTable::easeInOutQuart(float start, float end, float t) {
    const float c = end - start, u = 2 * t;
    if (u < 1) return c / 2 * u * u * u * u + start;
    const float w = u - 2;
    return start - c / 2 * (w * w * w * w - 2);
}

float EaseTable::easeInQuint(float start, float end, float t) { return (end - start) * t * t * t * t * t + start; }
float EaseTable::easeOutQuint(float start, float end, float t) {
    const float s = t - 1;
    return (end - start) * (s * s * s * s * s + 1) + start;
}
float EaseTable::easeInOutQuint(float start, float end, float t) {
    const float c = end - start, u = 2 * t;
    if (u < 1) return c / 2 * u * u * u * u * u + start;
    const float w = u - 2;
    // The power is odd again, so this adds as the cubic does: w = -1 gives 0.5 and w = 0 gives 1.
    return c / 2 * (w * w * w * w * w + 2) + start;
}

float EaseTable::easeInSine(float start, float end, float t) {
    const float c = end - start;
    return -c * std::cos(t * HalfPi) + c + start;
}
float EaseTable::easeOutSine(float start, float end, float t) { return (end - start) * std::sin(t * HalfPi) + start; }
float EaseTable::easeInOutSine(float start, float end, float t) {
    // The cosine falls from 1 to -1, so the bracket goes from 0 to -2 and the result from 0 to 1.
    return -(end - start) / 2 * (std::cos(Pi * t) - 1) + start;
}

// The power never gets to 0, so this starts about 0.001 of the change away from `start`.
// easeOutExpo stops short of `end` by as much.
float EaseTable::easeInExpo(float start, float end, float t) { return (end - start) * Power2(10 * (t - 1)) + start; }
float EaseTable::easeOutExpo(float start, float end, float t) { return (end - start) * (1 - Power2(-10 * t)) + start; }
float EaseTable::easeInOutExpo(float start, float end, float t) {
    const float c = end - start, u = 2 * t;
    if (u < 1) return c / 2 * Power2(10 * (u - 1)) + start;
    // Both halves give 0.5 at u = 1. At the two ends about 0.0005 of the change is left over.
    return c / 2 * (2 - Power2(-10 * (u - 1))) + start;
}

float EaseTable::easeInCirc(float start, float end, float t) {
    // A quarter circle: 0.6 gives 0.2. Beyond 1 the root would be of a negative number and the
    // result NaN.
    return -(end - start) * (std::sqrt(1 - t * t) - 1) + start;
}
float EaseTable::easeOutCirc(float start, float end, float t) {
    const float s = t - 1;
    return (end - start) * std::sqrt(1 - s * s) + start;
}
float EaseTable::easeInOutCirc(float start, float end, float t) {
    const float c = end - start, u = 2 * t;
    // Each half is a quarter circle of half the height, so 0.3 gives u = 0.6 and a result of 0.1.
    if (u < 1) return -c / 2 * (std::sqrt(1 - u * u) - 1) + start;
    const float w = u - 2;
    return c / 2 * (std::sqrt(1 - w * w) + 1) + start;
}

// Four parabolas of the same steepness, 2.75 squared, which meet at height 1. The first rises from
// 0; the others dip to 0.75, 0.9375 and 0.984375, each dip narrower and shallower than the one
// before.
float EaseTable::easeOutBounce(float start, float end, float t) {
    constexpr float k = 7.5625f;
    float shape;
    if (t < 1 / 2.75f) {
        shape = k * t * t;
    } else if (t < 2 / 2.75f) {
        const float s = t - 1.5f / 2.75f;
        shape = k * s * s + 0.75f;
    } else if (double(t) < 2.5 / 2.75) {
        const float s = t - 2.25f / 2.75f;
        shape = k * s * s + 0.9375f;
    } else {
        const float s = t - 2.625f / 2.75f;
        shape = k * s * s + 0.984375f;
    }
    return (end - start) * shape + start;
}
float EaseTable::easeInBounce(float start, float end, float t) {
    const float c = end - start;
    // The Out form played backwards and upside down. It is called with a start of 0 so that
    // `start` is added only once.
    return c - easeOutBounce(0, c, 1 - t) + start;
}
float EaseTable::easeInOutBounce(float start, float end, float t) {
    const float c = end - start;
    // Each half is a whole bounce at double pace and half the height.
    if (t < 0.5f) return (c - easeOutBounce(0, c, 1 - 2 * t)) * 0.5f + start;
    return easeOutBounce(0, c, 2 * t - 1) * 0.5f + c * 0.5f + start;
}

float EaseTable::easeInBack(float start, float end, float t) {
    // Below zero until t is about 0.63, so the value first backs away from the end: 0.5 gives
    // about -0.088.
    return (end - start) * t * t * ((Overshoot + 1) * t - Overshoot) + start;
}
float EaseTable::easeOutBack(float start, float end, float t) {
    const float w = t - 1;
    // The mirror image, which passes the end before settling: 0.5 gives about 1.088.
    return (end - start) * (w * w * ((Overshoot + 1) * w + Overshoot) + 1) + start;
}
float EaseTable::easeInOutBack(float start, float end, float t) {
    const float c = end - start, u = 2 * t, s = InOutOvershoot;
    // Backs away by about 0.1 at t = 0.25, and the second half overshoots as much at 0.75.
    if (u < 1) return c / 2 * (u * u * ((s + 1) * u - s)) + start;
    const float w = u - 2;
    return c / 2 * (w * w * ((s + 1) * w + s) + 2) + start;
}

float EaseTable::easeInElastic(float start, float end, float t) {
    // The wave hasn't quite died out at this end, about 0.0005 of the change, so the exact value
    // is returned.
    if (t == 0) return start;
    if (t == 1) return end;
    const float c = end - start;
    return start - c * Power2(10 * (t - 1)) * std::sin((t - 1 - ElasticShift) * TwoPi / ElasticPeriod);
}
float EaseTable::easeOutElastic(float start, float end, float t) {
    const float c = end - start;
    if (t == 0) return start;
    if (t == 1) return c + start;
    // The shift makes the sine -1 at t = 0, which cancels c and starts the curve at `start`.
    return c * Power2(-10 * t) * std::sin((t - ElasticShift) * TwoPi / ElasticPeriod) + c + start;
}
float EaseTable::easeInOutElastic(float start, float end, float t) {
    const float c = end - start;
    if (t == 0) return start;
    if (2 * t == 2) return c + start;
    // Runs from -1 to 1. At 0 the wave is -1 and both branches below give half the change.
    const float u = 2 * t - 1;
    const float wave = std::sin((u - ElasticShift) * TwoPi / ElasticPeriod);
    if (2 * t < 1) return start - 0.5f * c * Power2(10 * u) * wave;
    return 0.5f * c * Power2(-10 * u) * wave + c + start;
}

// Blends angles in degrees the short way round, for angles less than a full turn apart. From 350
// to 10 the difference is -340, so it adds 20 degrees in all and is at 360 halfway. The result
// isn't brought back under 360.
float EaseTable::clerp(float start, float end, float value) {
    const float d = end - start;
    if (d < -180) return start + (360 - start + end) * value;
    if (d > 180) return start - (360 - end + start) * value;
    return start + d * value;
}

// A swing around 0 that dies away, to be added to a resting value. The first peak, near 0.075, is
// about 0.6 of the amplitude.
float EaseTable::punch(float amplitude, float value) {
    // At 1 the wave would still leave a small remainder, so the end is set to exactly 0.
    if (value == 0 || value == 1) return 0;
    return amplitude * Power2(-10 * value) * std::sin(value * TwoPi / ElasticPeriod);
}

float EaseTable::EasingFromType(float start, float end, float t, EaseType type) {
    switch (type) {
        case EaseType::easeInQuad: return easeInQuad(start, end, t);
        case EaseType::easeOutQuad: return easeOutQuad(start, end, t);
        case EaseType::easeInOutQuad: return easeInOutQuad(start, end, t);
        case EaseType::easeInCubic: return easeInCubic(start, end, t);
        case EaseType::easeOutCubic: return easeOutCubic(start, end, t);
        case EaseType::easeInOutCubic: return easeInOutCubic(start, end, t);
        case EaseType::easeInQuart: return easeInQuart(start, end, t);
        case EaseType::easeOutQuart: return easeOutQuart(start, end, t);
        case EaseType::easeInOutQuart: return easeInOutQuart(start, end, t);
        case EaseType::easeInQuint: return easeInQuint(start, end, t);
        case EaseType::easeOutQuint: return easeOutQuint(start, end, t);
        case EaseType::easeInOutQuint: return easeInOutQuint(start, end, t);
        case EaseType::easeInSine: return easeInSine(start, end, t);
        case EaseType::easeOutSine: return easeOutSine(start, end, t);
        case EaseType::easeInOutSine: return easeInOutSine(start, end, t);
        case EaseType::easeInExpo: return easeInExpo(start, end, t);
        case EaseType::easeOutExpo: return easeOutExpo(start, end, t);
        case EaseType::easeInOutExpo: return easeInOutExpo(start, end, t);
        case EaseType::easeInCirc: return easeInCirc(start, end, t);
        case EaseType::easeOutCirc: return easeOutCirc(start, end, t);
        case EaseType::easeInOutCirc: return easeInOutCirc(start, end, t);
        case EaseType::spring: return spring(start, end, t);
        case EaseType::easeInBounce: return easeInBounce(start, end, t);
        case EaseType::easeOutBounce: return easeOutBounce(start, end, t);
        case EaseType::easeInOutBounce: return easeInOutBounce(start, end, t);
        case EaseType::easeInBack: return easeInBack(start, end, t);
        case EaseType::easeOutBack: return easeOutBack(start, end, t);
        case EaseType::easeInOutBack: return easeInOutBack(start, end, t);
        case EaseType::easeInElastic: return easeInElastic(start, end, t);
        case EaseType::easeOutElastic: return easeOutElastic(start, end, t);
        case EaseType::easeInOutElastic: return easeInOutElastic(start, end, t);
        // A type without a case of its own moves evenly, and clamped.
        default: return linear(start, end, t);
    }
}

}  // namespace Engine
