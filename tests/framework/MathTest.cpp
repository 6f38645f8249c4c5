/*
 * Pins the number formatting, fixed-point arithmetic, curves and scene helpers to values worked
 * out by hand or taken from the engine's own float maths. Most tests need no setup; the scene
 * tests build a small tree or a camera, call a helper and read back layers or the projection
 * matrix. Rounding, clamping and refused input get the most attention, since a small change there
 * would alter results without failing elsewhere.
 */
#include <gmock/gmock.h>

#include "engine/render/ParticleRenderer.h"
#include "framework/math/BezierTool.h"
#include "framework/math/DIReda_Math.h"
#include "framework/math/IntMath.h"
#include "framework/math/LookupTables.h"
#include "framework/math/NumChange.h"
#include "framework/math/VQuaternion.h"
#include "framework/util/LayerDefine.h"

using namespace testing;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

TEST(NumChange, ShortensNumbers) {
    using namespace NumChange;
    struct Case {
        int number;
        const char *trimmed, *fourDigits, *tenThousands;
    };
    // The three texts come from ChangeNum, ChangeNum2 and ChangeNum3. The first keeps up to two
    // decimals and trims zeros, the second keeps four digits, and the third counts in units of
    // 10,000 (W) without decimals: 25000 is 2.5 units and becomes 3W. Numbers below 10,000,
    // negative ones included, stay as they are, and the third also leaves the two largest
    // unchanged.
    const Case cases[] = {{9999, "9999", "9999", "9999"},
                          {10000, "10K", "10.00K", "1W"},
                          {12050, "12.05K", "12.05K", "1W"},
                          {12345, "12.35K", "12.35K", "1W"},
                          {25000, "25K", "25.00K", "3W"},
                          {100500, "100.5K", "100.5K", "10W"},
                          {10000000, "10M", "10.00M", "1000W"},
                          {123456789, "123.46M", "123.5M", "123456789"},
                          {2000000000, "2B", "2.00B", "2000000000"},
                          {-50000, "-50000", "-50000", "-50000"}};
    for (const auto& [number, trimmed, fourDigits, tenThousands] : cases) {
        EXPECT_THAT((std::array{ChangeNum(number), ChangeNum2(number), ChangeNum3(number)}),
                    ElementsAre(trimmed, fourDigits, tenThousands));
    }
    // Unlike ChangeNum, this one already shortens 1500, and returns number and unit apart.
    EXPECT_THAT(ChangeNums(1500), ElementsAre("1.50", "K"));
    EXPECT_EQ(ChangeToAttr(123456), "123.5K");
    EXPECT_EQ(ChangeToAttr(150000), "150K");
    // 90061 seconds are 25 hours, 1 minute and 1 second. The fraction is cut off, not rounded, and
    // hours run past 24 because this form has no days.
    EXPECT_THAT(ChangeToTime(90061.9), ElementsAre("25", "01", "01"));
    EXPECT_THAT(ChangeToTimeHaveDay(90061), ElementsAre("1", "01", "01", "01"));
    EXPECT_THAT(ChangeToTimeNoZero(3725), ElementsAre("1", "2", "5"));
}

TEST(FixedPoint, RoundsHalvesAwayFromZeroAndRefusesZeroDivisors) {
    for (const auto& [a, b, quotient] :
         {std::array{7, 2, 4}, {-7, 2, -4}, {7, -2, -4}, {-7, -2, 4}, {4, 3, 1}, {0, -2, 0}}) {
        EXPECT_EQ(IntMath::Divide(a, b), quotient) << a << "/" << b;
    }
    EXPECT_EQ(IntMath::Sqrt(99), 9);
    // The root is rounded down: the exact value is about 3037000499.98, and the square of
    // 3037000500 would no longer fit in 64 bits.
    EXPECT_EQ(IntMath::Sqrt(INT64_MAX), 3037000499);
    EXPECT_THROW(IntMath::Divide(1, 0), std::domain_error);
    EXPECT_THROW(SinCosLookupTable::getIndex(1, 0), std::domain_error);

    // Angles are given as a fraction in radians, so 31416 / 10000 is about pi, and table values
    // are scaled by 10,000. A negative angle such as -pi/2 must also map to a valid index.
    EXPECT_EQ(SinCosLookupTable::cos_table()[SinCosLookupTable::getIndex(31416, 10000)], -10000);
    EXPECT_EQ(SinCosLookupTable::sin_table()[SinCosLookupTable::getIndex(-15708, 10000)], -10000);
    EXPECT_EQ(AcosLookupTable::table().front(), 31416);
    EXPECT_EQ(Atan2LookupTable::table()[5 * 128], 15708);
}

TEST(VQuaternion, TurnsAsTheEnginesRotationsDo) {
    // Angles are in thousandths of a degree: 30'000 here is the 30 given to FromEuler below.
    const VQuaternion a(30'000, -100'000, 45'000), b = VQuaternion::Euler({0, 90'000, 10'000});
    const Engine::Quat expected = Engine::FromEuler({30, -100, 45}) * Engine::FromEuler({0, 90, 10});
    // As matrices, since a quaternion and its negative are the same rotation.
    const glm::mat3 error = glm::mat3_cast(Engine::Quat(a * b)) - glm::mat3_cast(expected);
    EXPECT_LT(glm::length(error[0]) + glm::length(error[1]) + glm::length(error[2]), 0.03f);
    EXPECT_EQ(a * VQuaternion::identity, a);
    EXPECT_EQ(a + b - b, a);
    // Halves round away from zero here too: 1 / 2 gives 1 and -1 / 2 gives -1.
    EXPECT_EQ((VFactor{1, 2} * VQuaternion(1, -1, 4, 1000)).ToString(), "(1, -1, 2, 500)");
    // The product needs more than 32 bits, so the expected hash is what the cast to int leaves of
    // it.
    EXPECT_EQ(VQuaternion::identity.GetHashCode(), static_cast<int>(1000LL * 397 * 397 * 397));
}

TEST(BezierTool, GivesTheSameCurveForAListAsForFixedPoints) {
    const BezierTool& tool = BezierTool::Instance();
    const std::vector<Vec3> p{{0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}};
    EXPECT_EQ(tool.Bezier(0.25f, p), tool.Bezier(p[0], p[1], p[2], p[3], 0.25f));
    // Two steps sample the curve at 0.5 and 1, so the start point is not in the list. At 0.5 the
    // weights are 1, 3, 3 and 1 eighths: x = (3 * 8 + 8) / 8 = 4 and y = (3 * 8 + 3 * 8) / 8 = 6.
    EXPECT_THAT(tool.GetBeizerList({}, p, {}, 2), ElementsAre(Vec3(4, 6, 0), p[3]));
    EXPECT_THROW(tool.Bezier(0.5f, {}), std::invalid_argument);
}

TEST(SceneMath, HidesAndShowsATreeExceptItsIndicators) {
    using Corvane::LayerDefine::ByName;
    const auto hen = SceneObject::Create("hen");
    const auto dust = SceneObject::Create("dust", hen);
    dust->AddComponent<Engine::ParticleRenderer>();
    const auto ring = SceneObject::Create("ring", SceneObject::Create("indicator", hen));
    // The tag goes on the parent of ring, to show that everything below a tagged object is skipped
    // and not just the object itself.
    ring->Parent()->tag = "SCI";
    const auto layers = [&] { return std::array{hen->layer, dust->layer, ring->layer}; };

    DIReda_Math::SetSceneObjVisible(*hen, true);
    EXPECT_THAT(layers(), Each(0));
    DIReda_Math::SetSceneObjVisible(*hen, false);
    EXPECT_THAT(layers(), ElementsAre(ByName("Hide"), ByName("Hide"), 0));
    // The ring was never hidden, so it counts as visible and the hen is shown again. Showing does
    // not restore the former layer 0: it assigns Actor, or Particles where there is a particle
    // renderer.
    DIReda_Math::SetVisibleSameAs(*hen, *ring);
    EXPECT_THAT(layers(), ElementsAre(ByName("Actor"), ByName("Particles"), 0));
    DIReda_Math::SetLayer(*hen, "UI", false);
    // SetLayer does not spare the tagged branch, so the ring changes as well.
    EXPECT_THAT(layers(), Each(5));
}

TEST(SceneMath, ShiftsACamerasViewByAtMostHalfItsWidth) {
    const auto camera = SceneObject::Create("camera")->AddComponent<Engine::Camera>();
    camera->fieldOfView = 90;
    DIReda_Math::SetOffsetX(*camera, 3);
    const Engine::Mat4 m = camera->projection.value();
    // The requested 3 is clamped to 1. Clip space runs from -1 to 1, so 1 is half the view's
    // width. The matrix is indexed by column first, which makes this the x shift of the third
    // column.
    EXPECT_FLOAT_EQ(m[2][0], -1);
    EXPECT_FLOAT_EQ(m[1][1], 1);
    EXPECT_FLOAT_EQ(m[0][0], 1 / camera->Aspect());
    EXPECT_EQ(m[2][3], -1);
}

}  // namespace
