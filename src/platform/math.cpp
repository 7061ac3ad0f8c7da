/*
 * Works out scalar, vector, rotation, colour and matrix results purely from the arguments, so no
 * state is shared and calls may come in any order. Scalar wrapping and clamping sit at the bottom,
 * and the angle, interpolation and rotation code builds on them. Rotations go through angleAxis,
 * fromToRotation or an orthonormal basis to become quaternions, and through a double-precision 3x3
 * matrix to become Euler angles or a Mat4. Degenerate input such as zero vectors, zero quaternions
 * and singular matrices is caught before the division it would spoil, and gives a fixed fallback
 * value.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace orrin {

// ---- scalar helpers -------------------------------------------------------

namespace mathf {

// NaN fails both comparisons and comes back unchanged, so clamp01 and the interpolations built on
// it pass NaN through.
float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
// At t = 1 the result can miss b by a rounding step when a and b differ greatly in size.
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Works for descending ranges too: inverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. The equality test
// keeps an empty range from dividing by zero.
float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// From 350 to 10 at t = 0.5 the difference is +20, so the result is 360 rather than 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float deltaAngle(float cur, float target) {
    // Wrapping first leaves one turn to consider: from 10 to 350 gives 340, which becomes -20.
    // Exactly half a turn stays +180.
    float d = repeat(target - cur, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float moveTowards(float cur, float target, float maxDelta) {
    const float d = target - cur;
    // Returning target itself, not cur + d, lets callers test arrival with ==. A negative maxDelta
    // fails this test and steps away from target.
    if (std::fabs(d) <= maxDelta) return target;
    return cur + sign(d) * maxDelta;
}

// Intermediate steps are not wrapped, but the last one returns target as given. From 359 to 1 a
// limit of 1 yields 360, while a limit of 5 yields 1.
float moveTowardsAngle(float cur, float target, float maxDeltaDeg) {
    const float d = deltaAngle(cur, target);
    if (std::fabs(d) <= maxDeltaDeg) return target;
    return cur + sign(d) * maxDeltaDeg;
}

float repeat(float t, float length) {
    // fmod keeps the sign of t, so -30 over 360 leaves -30 and the next line lifts it to 330. The
    // length must be positive.
    float r = std::fmod(t, length);
    if (r < 0.0f) r += length;
    // Adding length to a tiny negative remainder can round up to length itself.
    return r >= length ? 0.0f : r;
}

// One full bounce takes twice the length. With length 3, t = 4 stays 4 after wrapping and gives 3
// - |4 - 3| = 2, already on the way back.
float pingPong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // The curve is flat at both ends: 0.25 becomes 0.15625, while 0.5 stays 0.5. The result stays
    // within [0, 1], so the unclamped lerp is enough.
    t = t * t * (3.0f - 2.0f * t);
    return lerpUnclamped(from, to, t);
}

// At magnitude 1000 the tolerance grows to 0.01. NaN compares unequal to everything, and so do two
// equal infinities, whose difference is NaN.
bool approximately(float a, float b) {
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= kEpsilon * scale;
}

// Negative zero counts as positive, and NaN gives -1 because the comparison fails.
float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
int truncToInt(float v) {
    // 2^31 is exact as a float; every float below it truncates into the int range.
    constexpr float kLimit = 2147483648.0f;
    // NaN would slip past both range tests below and reach the cast, so it is handled first.
    if (std::isnan(v)) return 0;
    if (v >= kLimit) return std::numeric_limits<int>::max();
    if (v <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int floorToInt(float v) { return truncToInt(std::floor(v)); }

int roundToInt(float v) {
    // Explicit so the result does not depend on the FPU rounding mode.
    const float f = std::floor(v);
    const float frac = v - f;  // exact for floats
    if (!(frac >= 0.5f)) return truncToInt(f);  // NaN and infinities land here too
    const int i = truncToInt(f);
    if (i == std::numeric_limits<int>::max()) return i;
    if (frac > 0.5f) return i + 1;
    // An exact half picks the even neighbour: 2.5 has i = 2 and stays 2, 3.5 has i = 3 and becomes
    // 4, and -1.5 has i = -2 and stays -2.
    return i % 2 == 0 ? i : i + 1;
}

int cellIndex(float g, int cells) {
    if (!(g >= 1.0f)) return 0;  // below the second cell, or NaN
    // Only the upper end still needs a limit here. With 4 cells, 7.9 floors to 7 and becomes 3,
    // and infinity saturates to the largest int before the min.
    return std::min(floorToInt(g), cells - 1);
}

}  // namespace mathf

// ---- vectors --------------------------------------------------------------

float Vec2::length() const { return std::hypot(x, y); }

bool Vec3::isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

float Vec3::length() const { return std::sqrt(sqrLength()); }

// Too short a vector gives exactly zero(), and angleAxis, fromToRotation and lookRotation rely on
// that by comparing the result with ==.
Vec3 Vec3::normalized() const {
    const float len = length();
    return len < mathf::kEpsilon ? zero() : *this / len;
}

float Vec3::distance(Vec3 a, Vec3 b) { return (a - b).length(); }
Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Vec3 Vec3::moveTowards(Vec3 cur, Vec3 target, float maxDelta) {
    const Vec3 d = target - cur;
    const float dist = d.length();
    // The test for zero distance matters when maxDelta is negative: the first test then fails and
    // the division below would be by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return cur + d / dist * maxDelta;
}

// The cross length carries |a||b| sin and the dot |a||b| cos, so the lengths cancel and neither
// input needs normalizing. A zero vector gives atan2(0, 0), which is 0.
float Vec3::angle(Vec3 a, Vec3 b) {
    // atan2 of |cross| and dot keeps precision near 0 and 180, unlike acos.
    return std::atan2(cross(a, b).length(), dot(a, b)) * mathf::kRad2Deg;
}

// ---- rotations ------------------------------------------------------------

namespace {

// Rotation matrix of a unit quaternion, row-major, in double for accuracy.
struct Rot3 {
    // Indexed as m[row][col], the reverse of the storage order in Mat4.
    double m[3][3];
};

// The entries are right for unit length only, so callers normalize first; any other length would
// distort the matrix.
Rot3 toRot3(Quat q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Quaternion of an orthonormal basis given as matrix columns (Shepperd's method:
// divide by the largest of the four candidate terms to stay well conditioned).
Quat fromBasis(Vec3 c0, Vec3 c1, Vec3 c2) {
    // The digits name row then column, so each line here unpacks one column.
    const double m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const double m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const double m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    // For a rotation the trace equals 4w^2 - 1, so a positive trace means |w| is above 0.5 and is
    // a sound divisor.
    if (trace > 0) {
        // s is 4w here. The difference m21 - m12 equals 4wx, so dividing by s leaves x, and
        // likewise for y and z.
        const double s = std::sqrt(trace + 1.0) * 2;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // With x dominant s is 4x. A half turn about x has the diagonal (1, -1, -1), giving s = 4,
        // x = 1 and w = 0, where dividing by w would fail.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    // Takes out the small length error left by columns that were rounded to float.
    return Quat{float(x), float(y), float(z), float(w)}.normalized();
}

float wrap360(double deg) {
    // Negative angles move up by a turn, so a pitch of -10 reads 350. A tiny negative value that
    // rounds up to 360 comes back as 0.
    const float r = mathf::repeat(static_cast<float>(deg), 360.0f);
    return r == 0.0f ? 0.0f : r;  // no -0
}

}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
}

Quat Quat::euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }

Vec3 Quat::eulerAngles() const {
    // R = Ry * Rx * Rz gives m12 = -sin x, m02/m22 = tan y, m10/m11 = tan z.
    const Rot3 r = toRot3(normalized());
    // cos x from the row's other two terms: atan2 stays precise near x = +-90.
    const double cx = std::hypot(r.m[1][0], r.m[1][1]);
    // cx is not negative, so x lands in [-90, 90] and wrap360 later moves the negative half to
    // [270, 360).
    const double x = std::atan2(-r.m[1][2], cx);
    double y, z;
    // Below ~sqrt(float epsilon) the y/z terms are rounding noise.
    if (cx > 5e-4) {
        // Both arguments carry the same positive factor cos x, which cancels in atan2; the z line
        // works the same way.
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {  // gimbal lock: only y + z (or y - z) is defined
        // With z fixed at 0, the first column of Ry * Rx is (cos y, 0, -sin y), so y takes up the
        // whole turn. For example euler(90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0;
    }
    constexpr double k = 180.0 / 3.14159265358979323846;
    return {wrap360(x * k), wrap360(y * k), wrap360(z * k)};
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    const Vec3 n = axis.normalized();
    if (n == Vec3::zero()) return identity();
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071). Angles
    // are not wrapped, so 360 gives w = -1, which is the identity rotation but not equal to
    // identity() under ==.
    const double half = double(deg) * 0.5 * (3.14159265358979323846 / 180.0);
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized(), b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) return identity();
    const float d = Vec3::dot(a, b);
    // Near -1 both the cross product and 1 + d vanish, so the general formula below would
    // normalize rounding noise.
    if (d < -1.0f + 1e-6f) {
        // Opposite: turn half way round any axis perpendicular to a.
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        // When a lies along x the first cross product is almost zero; up is then perpendicular to
        // a and gives a usable axis.
        if (axis.sqrLength() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::cross(a, b);
    // The cross length is sin and d is cos of the full angle, so (c, 1 + d) is the half-angle
    // quaternion scaled by 2 cos(angle / 2). Normalizing removes that factor without any
    // trigonometry.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero()) return identity();
    // The order matters in left-handed axes: up cross forward gives right. The result is zero when
    // up is zero or parallel to f, which the next line catches.
    const Vec3 r = Vec3::cross(up, f).normalized();
    if (r == Vec3::zero()) return fromToRotation(Vec3::forward(), f);
    // The given up may lean, so the basis takes its own up from f and r, which are already unit
    // length and perpendicular.
    return fromBasis(r, Vec3::cross(f, r), f);
}

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    double d = dot(a, b);
    double s = 1;
    if (d < 0) {  // q and -q are the same rotation: take the short way
        d = -d;
        s = -1;
    }
    double wa, wb;
    // Rounding can push d slightly above 1; such values also land here, which keeps acos within
    // its domain.
    if (d > 0.9995) {  // nearly equal: linear is exact enough and avoids 0/0
        wa = 1 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        // The weights are 1 and 0 at t = 0 and swap at t = 1. A t outside that range extrapolates
        // along the same arc.
        wa = std::sin((1 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= s;
    return Quat{float(wa * a.x + wb * b.x), float(wa * a.y + wb * b.y),
                float(wa * a.z + wb * b.z), float(wa * a.w + wb * b.w)}
        .normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    // Flipping b's weight equals using -b, the same rotation on the near side. Unlike slerp, the
    // blend does not turn at a constant rate.
    const float wb = dot(a, b) < 0 ? -t : t;
    const float wa = 1 - t;
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                wa * a.w + wb * b.w}
        .normalized();
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDeg) {
    const float total = angle(from, to);
    if (total <= maxDeg || total == 0.0f) return to;
    // With 90 degrees between them and a limit of 30, t is 1/3. The zero test above keeps this
    // from dividing by zero when maxDeg is negative.
    return slerpUnclamped(from, to, maxDeg / total);
}

float Quat::angle(Quat a, Quat b) {
    // Angle of a^-1 * b from its half-angle sine and cosine: precise near 0.
    const Quat r = a.normalized().inverse() * b.normalized();
    // The vector part's length is the sine of half the angle. Taking |w| below treats r and -r
    // alike, so the result stays at or under 180.
    const double s = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(double(r.w))) * (180.0 / 3.14159265358979323846));
}

// Dividing by the squared length makes this correct for non-unit quaternions too; a zero one gives
// identity instead.
Quat Quat::inverse() const {
    const float n = dot(*this, *this);
    if (n == 0.0f) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
    // Squares of small floats do not underflow in double, so only an all-zero quaternion gives n =
    // 0.
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return identity();
    return {float(x / n), float(y / n), float(z / n), float(w / n)};
}

// ---- colour ---------------------------------------------------------------

Color Color::lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {mathf::lerpUnclamped(a.r, b.r, t), mathf::lerpUnclamped(a.g, b.g, t),
            mathf::lerpUnclamped(a.b, b.b, t), mathf::lerpUnclamped(a.a, b.a, t)};
}

// ---- matrices -------------------------------------------------------------

Mat4 Mat4::trs(Vec3 pos, Quat rot, Vec3 scale) {
    const Rot3 r = toRot3(rot.normalized());
    const float s[3] = {scale.x, scale.y, scale.z};
    Mat4 out;
    // Scaling whole columns equals multiplying by the scale on the right, so it acts before the
    // rotation. The bottom row keeps its identity values.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out(row, col) = float(r.m[row][col] * s[col]);
    out(0, 3) = pos.x;
    out(1, 3) = pos.y;
    out(2, 3) = pos.z;
    return out;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // The factor is the cotangent of half the view angle: at 90 degrees it is 1, so a point with y
    // equal to z lands on the top edge.
    const float f = 1.0f / std::tan(fovYDeg * mathf::kDeg2Rad * 0.5f);
    Mat4 out;
    out(0, 0) = f / aspect;
    out(1, 1) = f;
    // w_clip = z_view; depth maps near -> -1, far -> +1.
    out(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With near 1 and far 3 the two terms are 2 and -3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    // The planes must differ.
    out(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    out(3, 2) = 1.0f;
    // The matrix starts as identity, so this 1 must be cleared or w would be z + 1.
    out(3, 3) = 0.0f;
    return out;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // Rows are the camera axes: the inverse of the camera's rotation + translation.
    const Quat q = Quat::lookRotation(target - eye, up);
    const Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    Mat4 out;
    for (int row = 0; row < 3; ++row) {
        out(row, 0) = axes[row].x;
        out(row, 1) = axes[row].y;
        out(row, 2) = axes[row].z;
        // Moves the eye to the origin. An eye at (0, 0, -5) looking at the origin gets +5 in the
        // last row, so the target lies at depth 5.
        out(row, 3) = -Vec3::dot(axes[row], eye);
    }
    return out;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // Results go into a separate matrix, so a and b may be the same object.
    Mat4 out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            out(row, col) = sum;
        }
    return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const Mat4& a = *this;
    const Vec3 r{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                 a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                 a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // Affine matrices give w = 1 and skip the division. A w of 0 returns the undivided values
    // instead of infinities.
    return w == 1.0f || w == 0.0f ? r : r / w;
}

Vec3 Mat4::transformVector(Vec3 v) const {
    const Mat4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion via 2x2 sub-determinants of the top and bottom row pairs.
    const Mat4& a = *this;
    // s0 to s5 come from rows 0 and 1, c0 to c5 from rows 2 and 3. Equal numbers mean equal column
    // pairs: 01, 02, 03, 12, 13, 23.
    const double s0 = double(a(0, 0)) * a(1, 1) - double(a(1, 0)) * a(0, 1);
    const double s1 = double(a(0, 0)) * a(1, 2) - double(a(1, 0)) * a(0, 2);
    const double s2 = double(a(0, 0)) * a(1, 3) - double(a(1, 0)) * a(0, 3);
    const double s3 = double(a(0, 1)) * a(1, 2) - double(a(1, 1)) * a(0, 2);
    const double s4 = double(a(0, 1)) * a(1, 3) - double(a(1, 1)) * a(0, 3);
    const double s5 = double(a(0, 2)) * a(1, 3) - double(a(1, 2)) * a(0, 3);
    const double c5 = double(a(2, 2)) * a(3, 3) - double(a(3, 2)) * a(2, 3);
    const double c4 = double(a(2, 1)) * a(3, 3) - double(a(3, 1)) * a(2, 3);
    const double c3 = double(a(2, 1)) * a(3, 2) - double(a(3, 1)) * a(2, 2);
    const double c2 = double(a(2, 0)) * a(3, 3) - double(a(3, 0)) * a(2, 3);
    const double c1 = double(a(2, 0)) * a(3, 2) - double(a(3, 0)) * a(2, 2);
    const double c0 = double(a(2, 0)) * a(3, 1) - double(a(3, 0)) * a(2, 1);
    // Each s is paired with the c of the two remaining columns, so the indices add up to 5.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    Mat4 out;
    // Only an exact zero counts as singular; a nearly singular matrix returns very large entries.
    // Zeroing is explicit because out starts as identity.
    if (det == 0.0) {
        for (float& v : out.m) v = 0.0f;
        return out;
    }
    const double inv = 1.0 / det;
    auto set = [&](int row, int col, double v) { out(row, col) = float(v * inv); };
    set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
    set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
    set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
    set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
    set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
    set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
    set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
    set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
    set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
    set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
    set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
    set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
    set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
    set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
    set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
    set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
    return out;
}

// ---- printing -------------------------------------------------------------

std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
// Uses the stream's own precision, six digits by default, so unequal vectors can print alike.
std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace orrin
