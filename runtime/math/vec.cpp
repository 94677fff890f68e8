/*
 * Builds, combines and applies rotations as quaternions, converting from and to Euler angles in
 * degrees. Angles become radians only inside the trigonometric calls, and toEuler() brings its
 * results into one turn through wrapDegrees().
 */
#include "runtime/math/vec.h"

#include <numbers>

namespace rt {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// std::fmod keeps the sign of its input, hence the added turn: -90 becomes 270, and 730 becomes
// 10.
float wrapDegrees(float d)
{
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Snap values that are 360 within rounding back to 0 so 0 stays 0.
    if (d > 359.9995f) d = 0;
    return d;
}
}  // namespace

// The product turns by `b` first and then by `a`, so the order of operands matters.
Quat operator*(Quat a, Quat b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// `axis` must have length 1 for a unit result. 90 degrees around z gives a half angle of 45 and
// about (0, 0, 0.707, 0.707).
Quat Quat::axisAngle(Vec3 axis, float degrees)
{
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 e)
{
    // Applied z first, then x, then y.
    return axisAngle({0, 1, 0}, e.y) * axisAngle({1, 0, 0}, e.x) * axisAngle({0, 0, 1}, e.z);
}

Vec3 Quat::toEuler() const
{
    // Inverse of fromEuler's y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Vec3 Quat::rotate(Vec3 v) const
{
    Quat p{v.x, v.y, v.z, 0};
    Quat r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

}  // namespace rt
