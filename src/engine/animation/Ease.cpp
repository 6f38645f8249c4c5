#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

float Square(float value) { return value * value; }

// Draws back by about a tenth before it sets off.
float InBack(float t) {
    constexpr float overshoot = 1.70158f;
    return t * t * ((overshoot + 1) * t - overshoot);
}

// A fall and three bounces, each a quarter as high as the one before.
float OutBounce(float t) {
    const float x = t * 2.75f;
    if (x < 1) return Square(x);
    if (x < 2) return Square(x - 1.5f) + 0.75f;
    if (x < 2.5f) return Square(x - 2.25f) + 0.9375f;
    return Square(x - 2.625f) + 0.984375f;
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InQuad: return Square(t);
        case Ease::OutQuad: return 1 - Square(1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * Square(t) : 1 - 2 * Square(1 - t);
        case Ease::OutQuart: return 1 - Square(Square(1 - t));
        case Ease::InOutSine: return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1 - InBack(1 - t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace Engine
