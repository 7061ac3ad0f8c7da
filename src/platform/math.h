#pragma once
// Vectors, rotations, colours, 4x4 matrices and scalar helpers for the runtime.
//
// Conventions (everything in this file follows them):
// - Left-handed coordinates: x right, y up, z forward. cross(right, up) == forward.
// - Angles are in degrees everywhere in the API.
// - A positive rotation about an axis is clockwise when looking along the axis
//   from its positive end towards the origin. Hence:
//     +90 about y turns forward (0,0,1) into right (1,0,0);
//     +90 about x turns forward (0,0,1) into down  (0,-1,0);
//     +90 about z turns right   (1,0,0) into up    (0,1,0).
// - Quat a * Quat b applies b first, then a (like matrices on column vectors).
// - Euler angles (x, y, z) are applied z first, then x, then y:
//     euler(x, y, z) == angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
// - Mat4 is column-major (element (row, col) at m[col * 4 + row]) and multiplies
//   column vectors: (A * B).transformPoint(p) == A.transformPoint(B.transformPoint(p)).
// - Projection maps camera space (z forward into the screen) to OpenGL clip space,
//   where depth runs from -1 at the near plane to +1 at the far plane.
#include <cstdint>
#include <iosfwd>

namespace orrin {

namespace mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// General tolerance: shorter vectors have no direction; see approximately().
inline constexpr float kEpsilon = 1e-5f;

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);  // clamped to [0, 1]; 0 when a == b
// Interpolates angles (degrees) the short way round; the result is not wrapped.
float lerpAngle(float a, float b, float t);
// Shortest signed difference target - cur, in (-180, 180].
float deltaAngle(float cur, float target);
// Steps cur towards target by at most maxDelta without overshooting.
float moveTowards(float cur, float target, float maxDelta);
// As moveTowards, going the short way round; returns target once reached.
float moveTowardsAngle(float cur, float target, float maxDeltaDeg);
// Wraps t into [0, length).
float repeat(float t, float length);
// Bounces t between 0 and length.
float pingPong(float t, float length);
// Interpolates from -> to with an eased (3t^2 - 2t^3) t clamped to [0, 1].
float smoothStep(float from, float to, float t);
// |a - b| <= kEpsilon * max(1, |a|, |b|): absolute near zero, relative above 1.
bool approximately(float a, float b);
float sign(float v);  // 1 for v >= 0, -1 otherwise
// Float to int for indices and counts, safe for any float: NaN reads as 0, values past
// the int range as its ends (a bare cast of those is undefined).
int truncToInt(float v);  // towards zero, as a cast
int floorToInt(float v);
int roundToInt(float v);  // halves go to the even neighbour
// The cell of a grid of `cells` cells holding grid coordinate g: floor(g) kept to
// [0, cells - 1]; NaN reads as cell 0. `cells` must be 1 or more.
int cellIndex(float g, int cells);
}  // namespace mathf

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
    bool operator==(const Vec2&) const = default;

    float length() const;
    static constexpr Vec2 zero() { return {0, 0}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    bool operator==(const Vec3&) const = default;  // exact

    float length() const;
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    bool isFinite() const;  // no component is NaN or infinite
    // Unit vector; vectors shorter than mathf::kEpsilon become zero.
    Vec3 normalized() const;

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b);
    static Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Steps cur towards target by at most maxDelta without overshooting.
    static Vec3 moveTowards(Vec3 cur, Vec3 target, float maxDelta);
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
    static float angle(Vec3 a, Vec3 b);

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
};

// Rotation as a unit quaternion (x, y, z vector part, w scalar part).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg);
    // Inverse of euler(): x in [0, 90] or [270, 360), each component in [0, 360).
    // At x = +-90 (gimbal lock) z is reported as 0 and y carries the whole turn.
    Vec3 eulerAngles() const;

    // Rotation by deg about axis (any length); a zero axis gives identity.
    static Quat angleAxis(float deg, Vec3 axis);
    // Shortest rotation turning direction from into direction to.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    // Rotation whose forward axis points along forward and whose up axis is as
    // close to up as possible. Zero forward gives identity; an up parallel to
    // forward falls back to the shortest rotation from Vec3::forward().
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    static Quat slerp(Quat a, Quat b, float t);  // t clamped, shortest path
    static Quat slerpUnclamped(Quat a, Quat b, float t);
    static Quat lerp(Quat a, Quat b, float t);  // t clamped, shortest path, normalized
    // Turns from towards to by at most maxDeg degrees without overshooting.
    static Quat rotateTowards(Quat from, Quat to, float maxDeg);
    // Angle in degrees of the rotation taking a to b, [0, 180].
    static float angle(Quat a, Quat b);
    static constexpr float dot(Quat a, Quat b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    Quat inverse() const;
    Quat normalized() const;  // zero quaternion gives identity

    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q is taken to be unit length).
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        const Vec3 u{q.x, q.y, q.z};
        const Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * q.w + Vec3::cross(u, t);
    }
    bool operator==(const Quat&) const = default;  // exact; use angle() for closeness
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color lerp(Color a, Color b, float t);  // t clamped to [0, 1]

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

// Column-major 4x4 matrix; default-constructed to identity.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    static constexpr Mat4 identity() { return {}; }
    // Scales, then rotates, then translates.
    static Mat4 trs(Vec3 pos, Quat rot, Vec3 scale);
    // Camera space -> OpenGL clip space, camera looking along +z.
    static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // World -> camera space for a camera at eye looking at target (+z towards it).
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    // Point with w = 1; the result is divided by w (so projections work too).
    Vec3 transformPoint(Vec3 p) const;
    // Direction with w = 0: ignores translation.
    Vec3 transformVector(Vec3 v) const;
    // General inverse; a singular matrix gives all zeros.
    Mat4 inverse() const;
    bool operator==(const Mat4&) const = default;
};

// Readable output for logs and test failures.
std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, Vec3 v);
std::ostream& operator<<(std::ostream& os, Quat q);
std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace orrin
