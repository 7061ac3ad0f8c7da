/*
 * Checks the vector, quaternion, matrix, colour and scalar helpers against values worked out by
 * hand. The functions are pure and the tests share no state, so they can run in any order. The
 * convention tests pin down what the rest rely on: angles in degrees, x right, y up, z forward,
 * and products that apply the right-hand factor first. Exact comparison is used mainly where a
 * function must return a limit, a target or a special value unchanged; rounded results are
 * compared within a tolerance.
 */
#include "platform/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orrin {
namespace {

constexpr float kTol = 1e-4f;

// Compares each component by absolute difference, so large values need a wider tolerance than the
// default.
void expectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

// Same rotation (q and -q included).
void expectSameRotation(Quat actual, Quat expected, float tolDeg = 1e-2f) {
    // Compares the angle between the rotations rather than their components, which differ in sign
    // for q and -q. The tolerance is in degrees.
    EXPECT_NEAR(Quat::angle(actual, expected), 0.0f, tolDeg) << actual << " vs " << expected;
}

// ---- conventions ----------------------------------------------------------

TEST(MathConventions, PositiveRotationsTurnAxesAsDocumented) {
    struct Case {
        Vec3 axis;
        Vec3 in, out;
    };
    const Case cases[] = {
        {Vec3::up(), Vec3::forward(), Vec3::right()},
        {Vec3::up(), Vec3::right(), Vec3::back()},
        {Vec3::right(), Vec3::forward(), Vec3::down()},
        {Vec3::right(), Vec3::up(), Vec3::forward()},
        {Vec3::forward(), Vec3::right(), Vec3::up()},
        {Vec3::forward(), Vec3::up(), Vec3::left()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axis " << c.axis << " in " << c.in);
        const Quat q = Quat::angleAxis(90.0f, c.axis);
        const Quat e = Quat::euler(c.axis * 90.0f);  // single-axis Euler is the same turn
        expectNear(q * c.in, c.out);
        expectNear(e * c.in, c.out);
        // The matrix built from the same quaternion must turn vectors the same way, so the two
        // forms can be mixed.
        expectNear(Mat4::trs({}, q, Vec3::one()).transformVector(c.in), c.out);
    }
    EXPECT_EQ(Vec3::cross(Vec3::right(), Vec3::up()), Vec3::forward());
}

TEST(MathConventions, EulerAppliesZThenXThenY) {
    // x first would leave forward pointing down; y first would turn it right.
    expectNear(Quat::euler(90, 90, 0) * Vec3::forward(), Vec3::down());
    // z first lifts right to up, which y then leaves alone.
    expectNear(Quat::euler(0, 90, 90) * Vec3::right(), Vec3::up());

    const Vec3 angles[] = {{30, 40, 0}, {-60, 125, 0}, {10, 20, 30}, {80, -170, 45}};
    for (Vec3 a : angles) {
        SCOPED_TRACE(::testing::Message() << "euler " << a);
        // The rightmost factor acts first, so this product turns about z, then x, then y.
        const Quat composed = Quat::angleAxis(a.y, Vec3::up()) *
                              Quat::angleAxis(a.x, Vec3::right()) *
                              Quat::angleAxis(a.z, Vec3::forward());
        expectSameRotation(Quat::euler(a), composed);
    }
}

TEST(MathConventions, EulerAnglesRoundTripAwayFromGimbalLock) {
    // Each x here lies within 90 degrees of zero, as 300 is -60 and 275 is -85. Beyond that range
    // another set of three angles describes the same rotation, and the input would not come back
    // as given.
    const Vec3 angles[] = {{0, 0, 0},      {10, 20, 30},   {45, 0, 0},    {0, 270, 0},
                           {0, 0, 359.5f}, {300, 120, 200}, {85, 10, 350}, {275, 181, 90},
                           {30, 359, 1},   {0.5f, 0.25f, 0.75f}};
    for (Vec3 a : angles) {
        SCOPED_TRACE(::testing::Message() << "euler " << a);
        const Vec3 back = Quat::euler(a).eulerAngles();
        // Zero angles test the wrap as well: a tiny negative result turned into almost 360 would
        // miss the expected 0.
        expectNear(back, a, 2e-3f);
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
}

TEST(MathConventions, EulerAnglesWrapsAndSurvivesGimbalLock) {
    // Out-of-range input comes back in [0, 360) as the same rotation.
    expectNear(Quat::euler(-30, -90, 370).eulerAngles(), {330, 270, 10}, 2e-3f);
    // At x = 90 the split between y and z is arbitrary, but the rotation must hold.
    for (Vec3 a : {Vec3{90, 30, 20}, Vec3{270, 100, -40}}) {
        SCOPED_TRACE(::testing::Message() << "euler " << a);
        const Quat q = Quat::euler(a);
        // Compares rotations and not angles, with a wider tolerance because precision is poor near
        // the poles. 270 is the opposite pole, -90.
        expectSameRotation(Quat::euler(q.eulerAngles()), q, 0.1f);
    }
}

// ---- lookRotation ---------------------------------------------------------

TEST(MathLookRotation, ForwardAxisFollowsDirectionAndUpStaysUp) {
    // The directions are not unit length and none is exactly vertical, where "no roll" has no
    // meaning. The last one is almost straight down, so right must stay level even there.
    const Vec3 dirs[] = {{0, 0, 1},  {1, 0, 0},   {0, 0, -1}, {-1, 0, 0},  {1, 1, 1},
                         {3, -2, 1}, {0, 0.5f, -4}, {-1, 5, 0}, {0.2f, -9, 0.1f}};
    for (Vec3 d : dirs) {
        SCOPED_TRACE(::testing::Message() << "forward " << d);
        const Quat q = Quat::lookRotation(d);
        expectNear(q * Vec3::forward(), d.normalized());
        // No roll: right stays horizontal, up stays in the upper half.
        EXPECT_NEAR((q * Vec3::right()).y, 0.0f, kTol);
        EXPECT_GT((q * Vec3::up()).y, 0.0f);
    }
}

TEST(MathLookRotation, DegenerateInputs) {
    // A zero direction has no heading, so the result is the identity rather than NaN.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    // Up parallel to forward: still faces the requested way.
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
    expectNear(Quat::lookRotation({0, -2, 0}) * Vec3::forward(), Vec3::down());
    // A custom up is honoured.
    expectNear(Quat::lookRotation(Vec3::forward(), Vec3::right()) * Vec3::up(), Vec3::right());
}

// ---- interpolation --------------------------------------------------------

TEST(MathQuatInterpolation, SlerpAndLerpEndpointsMidpointAndClamp) {
    const Quat a = Quat::euler(0, 10, 0);
    const Quat b = Quat::euler(0, 100, 0);
    // Both functions share one signature, so the same checks run through a pointer to each.
    for (auto interp : {&Quat::slerp, &Quat::lerp}) {
        expectSameRotation(interp(a, b, 0.0f), a);
        expectSameRotation(interp(a, b, 1.0f), b);
        // Halfway between 10 and 100 degrees is 55. Factors outside 0 to 1 act as the nearer end.
        expectSameRotation(interp(a, b, 0.5f), Quat::euler(0, 55, 0));
        expectSameRotation(interp(a, b, -1.0f), a);
        expectSameRotation(interp(a, b, 2.0f), b);
        // -b is the same rotation: interpolation must still take the 90 degree path.
        const Quat negB{-b.x, -b.y, -b.z, -b.w};
        // Without a sign check the blend would go the long way round, 270 degrees, and its middle
        // would face 235 instead of 55.
        expectSameRotation(interp(a, negB, 0.5f), Quat::euler(0, 55, 0));
    }
    // Slerp moves at constant angular speed; lerp does not.
    expectSameRotation(Quat::slerp(a, b, 0.25f), Quat::euler(0, 32.5f, 0));
}

TEST(MathQuatInterpolation, RotateTowardsStepsWithoutOvershoot) {
    const Quat from = Quat::identity();
    const Quat to = Quat::euler(0, 90, 0);
    const Quat step = Quat::rotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quat::angle(from, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quat::angle(step, to), 60.0f, 1e-2f);
    // A step larger than the remaining 90 degrees returns the target itself, so exact comparison
    // is right.
    EXPECT_EQ(Quat::rotateTowards(from, to, 120.0f), to);
    // The angle is the shorter way round: 270 degrees apart counts as 90.
    EXPECT_NEAR(Quat::angle(Quat::euler(0, 0, 0), Quat::euler(0, 0, 270)), 90.0f, 1e-2f);
}

TEST(MathQuat, InverseUndoesRotation) {
    const Quat q = Quat::euler(20, -70, 135);
    const Vec3 v{1, -2, 3};
    expectNear(q.inverse() * (q * v), v);
    expectSameRotation(q * q.inverse(), Quat::identity());
    // The inputs need not be unit length; only their directions count.
    expectNear(Quat::fromToRotation({1, 2, 0}, {0, 0, -3}) * Vec3{1, 2, 0}.normalized(),
               Vec3::back());
    // Opposite vectors have no single turning axis, so only where the vector ends up is checked.
    expectNear(Quat::fromToRotation(Vec3::left(), Vec3::right()) * Vec3::left(), Vec3::right());
}

// ---- scalar helpers -------------------------------------------------------

TEST(MathScalar, DeltaAngleAndLerpAngleCrossZero) {
    struct Case {
        float cur, target, delta;
    };
    // The difference lies above -180 and up to 180 inclusive, so a half turn is +180 in either
    // direction. Whole turns drop out: -10 to 710 is 720 apart and gives 0.
    const Case cases[] = {
        {350, 10, 20}, {10, 350, -20},  {0, 180, 180},   {180, 0, 180},
        {0, -180, 180}, {720, 5, 5},    {-10, 710, 0},   {90, -45, -135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cur << " -> " << c.target);
        EXPECT_NEAR(mathf::deltaAngle(c.cur, c.target), c.delta, kTol);
        // The result is not wrapped: halfway from 350 to 10 is 360, not 0. A factor of 3 is
        // clamped to 1 and gives 370.
        EXPECT_NEAR(mathf::lerpAngle(c.cur, c.target, 0.5f), c.cur + c.delta / 2, kTol);
        EXPECT_NEAR(mathf::lerpAngle(c.cur, c.target, 3.0f), c.cur + c.delta, kTol);
    }
    EXPECT_NEAR(mathf::moveTowardsAngle(350, 10, 5), 355, kTol);
    // The remaining 20 degrees fit in a step of 25, so the target comes back as it was passed, 10
    // and not 370.
    EXPECT_EQ(mathf::moveTowardsAngle(350, 10, 25), 10);
}

TEST(MathScalar, RepeatPingPongAndRounding) {
    EXPECT_NEAR(mathf::repeat(370, 360), 10, kTol);
    EXPECT_NEAR(mathf::repeat(-30, 360), 330, kTol);
    // In float, 360 - 1e-9 rounds to 360 itself, so this value has to be folded to 0 to keep the
    // result below the length.
    EXPECT_EQ(mathf::repeat(-1e-9f, 360), 0.0f);  // never returns length itself
    // The value runs up to 2 and back down with a period of 4: 3 gives 4 - 3 = 1, and 5 starts the
    // next round at 1.
    EXPECT_NEAR(mathf::pingPong(3, 2), 1, kTol);
    EXPECT_NEAR(mathf::pingPong(5, 2), 1, kTol);
    EXPECT_NEAR(mathf::pingPong(-0.5f, 2), 0.5f, kTol);

    struct Round {
        float v;
        int rounded, floored;
    };
    // Halves round to the even neighbour, so 0.5 gives 0, and both 1.5 and 2.5 give 2. Floor goes
    // down for negatives too: -0.5 gives -1.
    for (Round r : {Round{0.5f, 0, 0}, Round{1.5f, 2, 1}, Round{2.5f, 2, 2}, Round{-0.5f, 0, -1},
                    Round{-1.5f, -2, -2}, Round{-2.5f, -2, -3}, Round{2.4f, 2, 2},
                    Round{-2.6f, -3, -3}}) {
        EXPECT_EQ(mathf::roundToInt(r.v), r.rounded) << r.v;
        EXPECT_EQ(mathf::floorToInt(r.v), r.floored) << r.v;
    }
}

// Indices and counts from floats that bad data made NaN, infinite or huge: a bare cast
// of those is undefined (and read outside arrays).
TEST(MathScalar, FloatToIntConversionsSaturateAndReadNaNAsZero) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        float v;
        int truncated, floored, rounded;
    };
    // 2147483648 is one past the largest int and must saturate, while 2147483520, the largest
    // float below it, must pass unchanged. The smallest int is exact as a float.
    for (Case c : {Case{NAN, 0, 0, 0}, Case{INFINITY, kMax, kMax, kMax}, Case{-INFINITY, kMin, kMin, kMin},
                   Case{1e30f, kMax, kMax, kMax}, Case{-1e30f, kMin, kMin, kMin}, Case{2147483648.0f, kMax, kMax, kMax},
                   Case{-2147483648.0f, kMin, kMin, kMin}, Case{-2.5f, -2, -3, -2}, Case{2147483520.0f, 2147483520, 2147483520, 2147483520}}) {
        EXPECT_EQ(mathf::truncToInt(c.v), c.truncated) << c.v;
        EXPECT_EQ(mathf::floorToInt(c.v), c.floored) << c.v;
        EXPECT_EQ(mathf::roundToInt(c.v), c.rounded) << c.v;
    }
    struct Cell {
        float g;
        int cells, index;
    };
    // The index is the floor of g held within 0 and cells - 1, so it can be used on an array
    // directly. With 4 cells, g = 4 lands in the last cell, 3, and NaN in cell 0.
    for (Cell c : {Cell{NAN, 4, 0}, Cell{-INFINITY, 4, 0}, Cell{INFINITY, 4, 3}, Cell{-0.5f, 4, 0}, Cell{0.99f, 4, 0},
                   Cell{1, 4, 1}, Cell{3.99f, 4, 3}, Cell{4, 4, 3}, Cell{1e30f, 4, 3}, Cell{7, 1, 0}}) {
        EXPECT_EQ(mathf::cellIndex(c.g, c.cells), c.index) << c.g << " of " << c.cells;
    }
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((Vec3{1, 2, 3}.isFinite()));
    EXPECT_FALSE((Vec3{1, NAN, 3}.isFinite()));
    EXPECT_FALSE((Vec3{1, 2, -INFINITY}.isFinite()));
}

TEST(MathScalar, ClampedInterpolationAndSteps) {
    EXPECT_EQ(mathf::lerp(10, 20, 1.5f), 20);
    EXPECT_EQ(mathf::lerpUnclamped(10, 20, 1.5f), 25);
    EXPECT_EQ(mathf::inverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_EQ(mathf::inverseLerp(10, 20, 30), 1);
    // An empty range would divide by zero, so it gives 0.
    EXPECT_EQ(mathf::inverseLerp(5, 5, 5), 0);
    EXPECT_EQ(mathf::smoothStep(10, 20, 0.5f), 15);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(mathf::smoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
    EXPECT_EQ(mathf::moveTowards(0, 10, 3), 3);
    EXPECT_EQ(mathf::moveTowards(9, 10, 3), 10);
    EXPECT_EQ(mathf::moveTowards(0, -10, 3), -3);
    // Zero counts as positive, so the result is never 0 for it.
    EXPECT_EQ(mathf::sign(0.0f), 1);
    EXPECT_EQ(mathf::sign(-0.1f), -1);
    // The tolerance grows with the values: a difference of 0.001 is equal near 1000 but not near
    // 0.
    EXPECT_TRUE(mathf::approximately(1000.0f, 1000.001f));
    EXPECT_FALSE(mathf::approximately(0.0f, 0.001f));
}

TEST(MathVec3, NormalizeMoveTowardsAndAngle) {
    // A zero vector has no direction and stays zero instead of dividing by its length.
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    EXPECT_NEAR(Vec3(3, 4, 12).normalized().length(), 1.0f, 1e-6f);
    // The target is 5 away, so a step of 10 stops on it exactly, while a step of 1 goes a fifth of
    // the way.
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {0, 3, 4}, 10), Vec3(0, 3, 4));
    expectNear(Vec3::moveTowards({0, 0, 0}, {0, 3, 4}, 1), {0, 0.6f, 0.8f});
    expectNear(Vec3::lerp({0, 0, 0}, {2, 4, 6}, 2), {2, 4, 6});
    EXPECT_NEAR(Vec3::angle(Vec3::right(), {1, 1, 0}), 45.0f, kTol);
    EXPECT_NEAR(Vec3::angle(Vec3::right(), Vec3::left()), 180.0f, kTol);
    // With a zero vector the angle is undefined, and 0 is returned.
    EXPECT_EQ(Vec3::angle(Vec3::zero(), Vec3::up()), 0.0f);
}

// ---- matrices -------------------------------------------------------------

TEST(MathMat4, TrsMatchesScaleRotateTranslateAndInverts) {
    struct Case {
        Vec3 pos;
        Vec3 euler;
        Vec3 scale;
    };
    // The last case mirrors x and tilts to 89 degrees, so the inverse has to cope with a negative
    // scale and a near-vertical turn.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-5, 0.5f, 12}, {30, -45, 170}, {2, 0.5f, 3}},
        {{100, -20, 7}, {89, 10, -10}, {-1, 1, 4}},
    };
    const Vec3 p{0.3f, -1.7f, 2.2f};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pos " << c.pos << " euler " << c.euler);
        const Quat q = Quat::euler(c.euler);
        const Mat4 m = Mat4::trs(c.pos, q, c.scale);
        // Scale acts first, then rotation, then translation. Vectors skip the translation.
        expectNear(m.transformPoint(p), c.pos + q * Vec3::scale(c.scale, p));
        expectNear(m.transformVector(p), q * Vec3::scale(c.scale, p));
        const Mat4 inv = m.inverse();
        expectNear(inv.transformPoint(m.transformPoint(p)), p);
        const Mat4 both = m * inv;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(both.m[i], Mat4::identity().m[i], kTol) << i;
    }
    // Products apply the right-hand matrix first.
    const Mat4 move = Mat4::trs({10, 0, 0}, Quat::identity(), Vec3::one());
    const Mat4 turn = Mat4::trs({}, Quat::euler(0, 90, 0), Vec3::one());
    // Turning first sends forward to right, and the move makes it 11. Moving first gives (10, 0,
    // 1), which the turn sends to (1, 0, -10).
    expectNear((move * turn).transformPoint(Vec3::forward()), {11, 0, 0});
    expectNear((turn * move).transformPoint(Vec3::forward()), {1, 0, -10});
}

TEST(MathMat4, InverseOfSingularIsZero) {
    // A scale of 0 on y flattens space, so there is no inverse; zeros are returned rather than
    // infinities.
    const Mat4 flat = Mat4::trs({1, 2, 3}, Quat::identity(), {1, 0, 1});
    for (float v : flat.inverse().m) EXPECT_EQ(v, 0.0f);
}

TEST(MathMat4, PerspectiveMapsFrustumToClipCube) {
    const float n = 0.3f, f = 1000.0f, aspect = 16.0f / 9.0f;
    const Mat4 proj = Mat4::perspective(60.0f, aspect, n, f);
    // View space looks along +z, and after the division by w the near plane maps to -1 and the far
    // plane to 1.
    EXPECT_NEAR(proj.transformPoint({0, 0, n}).z, -1.0f, kTol);
    EXPECT_NEAR(proj.transformPoint({0, 0, f}).z, 1.0f, kTol);
    EXPECT_NEAR(proj.transformPoint({0, 0, 10}).z, (f + n) / (f - n) - 2 * f * n / (f - n) / 10, kTol);
    // The top and right edges of the view at depth 10 land on the clip cube's faces.
    const float halfH = 10.0f * std::tan(30.0f * mathf::kDeg2Rad);
    // The 60 degree field of view is vertical, so half the height at depth 10 is 10 x tan 30,
    // about 5.77, and the width follows from the aspect.
    const Vec3 corner = proj.transformPoint({halfH * aspect, halfH, 10});
    EXPECT_NEAR(corner.x, 1.0f, kTol);
    EXPECT_NEAR(corner.y, 1.0f, kTol);
}

TEST(MathMat4, LookAtPutsTargetOnViewAxis) {
    const Vec3 eye{5, 3, -2}, target{-1, 0, 4};
    const Mat4 view = Mat4::lookAt(eye, target);
    expectNear(view.transformPoint(eye), Vec3::zero());
    // The target lies (-6, -3, 6) from the eye, a distance of 9, so it lands at depth 9 on the
    // axis.
    expectNear(view.transformPoint(target), {0, 0, Vec3::distance(eye, target)});
    // World up above the eye stays above in view space.
    EXPECT_GT(view.transformPoint(eye + Vec3::up()).y, 0.0f);
}

TEST(MathColor, FromBytesAndClampedLerp) {
    // Alpha is full when left out.
    EXPECT_EQ(Color::fromBytes(255, 0, 255), (Color{1, 0, 1, 1}));
    EXPECT_NEAR(Color::fromBytes(51, 0, 0, 102).r, 0.2f, 1e-6f);
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2.0f), Color::white());
    const Color mid = Color::lerp(Color::clear(), Color::red(), 0.5f);
    // Alpha is blended like the other channels, so halfway from clear to red is half transparent.
    EXPECT_EQ(mid, (Color{0.5f, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace orrin
