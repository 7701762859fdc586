#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kRadiansPerDegree = kPi / 180.0f;
inline constexpr float kDegreesPerRadian = 180.0f / kPi;
inline constexpr float kLargestFloat = std::numeric_limits<float>::max();

/// Red, green, blue and opacity, each in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// A copy with the opacity replaced, not multiplied.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

/// Reads "#RRGGBB" or "#RRGGBBAA", in either case.
std::optional<Color> ParseColor(std::string_view text);

/// An upright rectangle, y up.
struct Rect {
    Vec2 min, max;

    // Edges count as inside, for both tests.
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& r) const {
        return min.x <= r.max.x && r.min.x <= max.x && min.y <= r.max.y && r.min.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

/// The images of the three axes and of the origin under a rotation, scale and move.
struct Affine {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin;

    /// The turn about z, then x, then y, in degrees.
    static Affine FromAngles(Vec3 degrees);
    /// The angles of a pure rotation, each in 0..360.
    Vec3 ToAngles() const;

    /// A direction: turned and scaled, not moved.
    Vec3 Vector(Vec3 v) const {
        return {x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z,
                x.z * v.x + y.z * v.y + z.z * v.z};
    }
    Vec3 Point(Vec3 p) const { return Vector(p) + origin; }
    Vec2 Point(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    /// An axis that is scaled to nothing maps back to 0.
    Affine Inverse() const;
    Affine operator*(const Affine& inner) const {
        return {Vector(inner.x), Vector(inner.y), Vector(inner.z), Point(inner.origin)};
    }
};

inline Vec3 ToVec3(Vec2 v, float z = 0) {
    return {v.x, v.y, z};
}

/// Zero, or next to it, gives zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
/// Turned counter-clockwise about z.
Vec2 Rotated(Vec2 v, float degrees);
Vec3 Rotated(Vec3 v, float degrees);
/// The direction of a vector, counter-clockwise from +x, in 0..360.
float HeadingOf(Vec2 v);
/// The angle between two vectors in 0..180; 0 when one is zero.
float AngleBetween(Vec3 a, Vec3 b);
/// The same angle in 0..360, the top excluded.
float WrapDegrees(float degrees);
/// The shortest turn from one angle to another, in -180..180.
float DeltaDegrees(float from, float to);

float Clamp01(float value);
/// These clamp t to 0..1.
float Lerp(float from, float to, float t);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color Lerp(Color from, Color to, float t);
/// Moves at most `step` and never past the target.
float MoveTowards(float from, float to, float step);
Vec3 MoveTowards(Vec3 from, Vec3 to, float step);

/// Guarded casts: they stop at the limits of int, and NaN gives 0. Rounding takes halves to the even neighbour.
int TruncToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
int RoundToInt(float value);
/// A wider whole number as an int, stopping at the limits of int.
int SaturateToInt(std::int64_t value);

}  // namespace engine
