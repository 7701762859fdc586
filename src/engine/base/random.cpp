/*
 * Derives every draw from one 64-bit state that `Bits` advances, so results depend on the seed and
 * the order of calls. `Fresh` also uses up one shared draw.
 */
#include "engine/base/random.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/globals.h"

namespace engine {

Random& Random::Shared() {
    return Global<Random>();
}

Random Random::Fresh() {
    return Random(Shared().Bits());
}

// SplitMix64.
std::uint64_t Random::Bits() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int Random::Int(int from, int to) {
    // Returns before the modulo, which would divide by zero, and uses no draw.
    if (from == to) return from;
    // Widened first, as the span of two ints can overflow an int. For 5 to 2 the span is 3, giving
    // 5, 4 or 3.
    const auto span = static_cast<std::uint64_t>(std::abs(std::int64_t{to} - from));
    const auto offset = static_cast<std::int64_t>(Bits() % span);
    return static_cast<int>(from < to ? from + offset : from - offset);
}

float Random::Float(float from, float to) {
    constexpr float kLargestDraw = (1 << 24) - 1;
    // The top 24 bits fit a float exactly, and dividing by the largest makes `to` reachable.
    const float drawn = Lerp(from, to, static_cast<float>(Bits() >> 40) / kLargestDraw);
    return std::clamp(drawn, std::min(from, to), std::max(from, to));
}

Vec2 Random::InsideUnitCircle() {
    // Points in the square's corners are redrawn, so the number of draws varies.
    for (;;) {
        const Vec2 point{Float(-1, 1), Float(-1, 1)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

int RandomInt(int from, int to) {
    return Random::Shared().Int(from, to);
}

float RandomFloat(float from, float to) {
    return Random::Shared().Float(from, to);
}

Vec2 RandomInSquare(float halfSide) {
    const float x = RandomFloat(-halfSide, halfSide);
    const float y = RandomFloat(-halfSide, halfSide);
    return {x, y};
}

}  // namespace engine
