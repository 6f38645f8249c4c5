#include "framework/math/BezierTool.h"

#include "framework/logging/Logger.h"
#include "framework/math/DIReda_Math.h"

using Engine::Vec3;

Vec3 BezierTool::Bezier(float t, std::vector<Vec3> p) const {
    if (p.empty()) throw std::invalid_argument("a Bezier curve needs at least one point");
    for (; p.size() > 1; p.pop_back()) {
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            Logger::DrawLine(p[i], p[i + 1]);
            p[i] = Bezier(p[i], p[i + 1], t);
        }
    }
    return p.front();
}

std::vector<Vec3> BezierTool::GetBeizerList(Vec3, const std::vector<Vec3>& controlPoint, Vec3, int segmentNum) const {
    std::vector<Vec3> points;
    for (int i = 0; i < segmentNum; ++i) {
        points.push_back(Bezier(static_cast<float>(i + 1) / segmentNum, controlPoint));
        Logger::Log(DIReda_Math::ToString2(points.back()));
    }
    return points;
}
