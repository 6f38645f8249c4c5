// Points on Bezier curves, for t from 0 to 1.
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "framework/core/Singleton.h"

class BezierTool : public Corvane::Singleton<BezierTool> {
public:
    using Vec3 = Engine::Vec3;

    Vec3 Bezier(Vec3 p0, Vec3 p1, float t) const { return (1 - t) * p0 + t * p1; }
    Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, float t) const { return Bezier(Bezier(p0, p1, t), Bezier(p1, p2, t), t); }
    Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) const {
        return Bezier(Bezier(p0, p1, p2, t), Bezier(p1, p2, p3, t), t);
    }
    // Throws std::invalid_argument when there are no points.
    Vec3 Bezier(float t, std::vector<Vec3> p) const;

    // The ends of `segmentNum` even steps along the curve of the control points alone, each of them logged.
    std::vector<Vec3> GetBeizerList(Vec3 startPoint, const std::vector<Vec3>& controlPoint, Vec3 endPoint,
                                    int segmentNum) const;
};
