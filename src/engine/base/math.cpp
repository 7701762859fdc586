/*
 * Does the arithmetic for angles, colours, transforms and casts to int. Rotations take their
 * cosine and sine from UnitAt, and angles are brought into one range by WrapDegrees. Input without
 * a proper answer, such as a zero vector, a flattened axis or a NaN to be cast, gets a defined
 * result in place of NaN or undefined behaviour.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr float kShortestDirection = 1e-5f;

/// Cosine and sine, exact at the quarter turns so that upright things stay upright.
Vec2 UnitAt(float degrees) {
    // Wrapping first lets the exact comparisons catch other spellings of a quarter turn: -90
    // becomes 270 and gives {0, -1}.
    const float wrapped = WrapDegrees(degrees);
    if (wrapped == 0) return {1, 0};
    if (wrapped == 90) return {0, 1};
    if (wrapped == 180) return {-1, 0};
    if (wrapped == 270) return {0, -1};
    return {std::cos(wrapped * kRadiansPerDegree), std::sin(wrapped * kRadiansPerDegree)};
}

float Atan2Degrees(float y, float x) {
    return WrapDegrees(std::atan2(y, x) * kDegreesPerRadian);
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so anything short of the end
    // means bad text. Eight digits just fill the 32 bits.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Adds full opacity, so that both lengths share the shifts below: "#FF8000" becomes FF8000FF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

Affine Affine::FromAngles(Vec3 degrees) {
    const Vec2 roll = UnitAt(degrees.z);
    const Affine aboutZ{.x = {roll.x, roll.y, 0}, .y = {-roll.y, roll.x, 0}};
    if (degrees.x == 0 && degrees.y == 0) return aboutZ;
    const Vec2 pitch = UnitAt(degrees.x);
    const Vec2 yaw = UnitAt(degrees.y);
    const Affine aboutX{.y = {0, pitch.x, pitch.y}, .z = {0, -pitch.y, pitch.x}};
    const Affine aboutY{.x = {yaw.x, 0, -yaw.y}, .z = {yaw.y, 0, yaw.x}};
    // The rightmost factor acts first. ToAngles relies on this order, in which z.y is minus the
    // sine of the pitch.
    return aboutY * aboutX * aboutZ;
}

Vec3 Affine::ToAngles() const {
    constexpr float kPole = 0.99999f;
    // The clamp keeps a rounding error just beyond 1 from giving NaN. A pitch of -30 reads back as
    // 330.
    const float pitch = WrapDegrees(std::asin(std::clamp(-z.y, -1.0f, 1.0f)) * kDegreesPerRadian);
    // Looking straight up or down, yaw and roll turn about the same line and cannot be told apart,
    // so yaw takes the whole turn and roll is 0.
    if (std::abs(z.y) > kPole) return {pitch, Atan2Degrees(-x.z, x.x), 0};
    return {pitch, Atan2Degrees(z.x, z.z), Atan2Degrees(x.y, y.y)};
}

Affine Affine::Inverse() const {
    Vec3 rows[] = {glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)};
    if (const float determinant = glm::dot(x, rows[0]); determinant != 0) {
        for (Vec3& row : rows) row /= determinant;
    } else {
        // Without a determinant, each axis is inverted by itself, which is exact while the axes
        // are perpendicular. (2, 0, 0) becomes (0.5, 0, 0), and a zero axis stays zero.
        const auto unscaled = [](Vec3 axis) { return axis == Vec3() ? axis : axis / glm::dot(axis, axis); };
        rows[0] = unscaled(x);
        rows[1] = unscaled(y);
        rows[2] = unscaled(z);
    }
    Affine inverse{
        {rows[0].x, rows[1].x, rows[2].x}, {rows[0].y, rows[1].y, rows[2].y}, {rows[0].z, rows[1].z, rows[2].z}};
    // Needs the inverted axes to be in place already, since it sends the old origin through them.
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

Vec2 Normalized(Vec2 v) {
    return Vec2(Normalized(ToVec3(v)));
}

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > kShortestDirection ? v / length : Vec3();
}

Vec2 Rotated(Vec2 v, float degrees) {
    const Vec2 turn = UnitAt(degrees);
    return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

Vec3 Rotated(Vec3 v, float degrees) {
    return ToVec3(Rotated(Vec2(v), degrees), v.z);
}

float HeadingOf(Vec2 v) {
    return Atan2Degrees(v.y, v.x);
}

float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

float WrapDegrees(float degrees) {
    if (degrees >= 0 && degrees < 360) return degrees;
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    // A tiny negative angle can round up to exactly 360, which must read as 0. NaN and infinity
    // end here as well.
    return wrapped >= 0 && wrapped < 360 ? wrapped : 0;
}

float DeltaDegrees(float from, float to) {
    const float turn = WrapDegrees(to - from);
    // From 10 to 350 the wrapped turn is 340, which becomes -20. Half a turn stays at +180.
    return turn > 180 ? turn - 360 : turn;
}

float Clamp01(float value) {
    // Compared this way round, NaN fails the test and gives 0.
    return value > 0 ? std::min(value, 1.0f) : 0;
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

float MoveTowards(float from, float to, float step) {
    return std::abs(to - from) <= step ? to : from + (to > from ? step : -step);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float step) {
    const float distance = glm::distance(from, to);
    // The second test guards the division when equal points meet a negative step, which the first
    // test lets through.
    return distance <= step || distance == 0 ? to : from + (to - from) / distance * step;
}

int TruncToInt(float value) {
    // This is 2 to the power 31. The largest int has no exact float, and casting a value outside
    // int's range is undefined, so the limit is tested before the cast.
    constexpr float kFirstTooLarge = 2147483648.0f;
    if (std::isnan(value)) return 0;
    if (value >= kFirstTooLarge) return std::numeric_limits<int>::max();
    return static_cast<int>(std::max(value, -kFirstTooLarge));
}

int FloorToInt(float value) {
    return TruncToInt(std::floor(value));
}

int CeilToInt(float value) {
    return TruncToInt(std::ceil(value));
}

int RoundToInt(float value) {
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return TruncToInt(std::nearbyint(value));
}

int SaturateToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace engine
