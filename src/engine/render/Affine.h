// A flat transformation. It counts in doubles, so that things far from the world's origin still land on their pixels.
#pragma once

#include "engine/base/Math.h"

namespace Engine {

struct Affine {
    glm::dvec2 xAxis{1, 0};
    glm::dvec2 yAxis{0, 1};
    glm::dvec2 origin{0};

    static Affine Scaling(double scale, glm::dvec2 origin = {}) { return {{scale, 0}, {0, scale}, origin}; }

    Vec2 operator()(Vec2 point) const { return Turn(point) + origin; }
    // `inner` applies first.
    Affine operator*(const Affine& inner) const {
        return {Turn(inner.xAxis), Turn(inner.yAxis), Turn(inner.origin) + origin};
    }

    double Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    // The point that is taken to `point`. Not finite when the transformation flattens everything.
    Vec2 Undo(Vec2 point) const {
        const glm::dvec2 way = glm::dvec2(point) - origin;
        return glm::dvec2(way.x * yAxis.y - way.y * yAxis.x, way.y * xAxis.x - way.x * xAxis.y) / Determinant();
    }
    // The upright rectangle around a transformed one.
    Rect Bounds(const Rect& rect) const {
        const Vec2 size = glm::abs(xAxis * double(rect.width)) + glm::abs(yAxis * double(rect.height));
        const Vec2 corner = (*this)(rect.Center()) - size * 0.5f;
        return {corner.x, corner.y, size.x, size.y};
    }

private:
    glm::dvec2 Turn(glm::dvec2 way) const { return xAxis * way.x + yAxis * way.y; }
};

}  // namespace Engine
