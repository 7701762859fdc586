#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

/// A generator that gives the same draws for a seed on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    /// The game's shared generator, seeded when the engine starts.
    static Random& Shared();
    /// A generator of its own, seeded from the shared one: different at each call, yet the same in a replay.
    static Random Fresh();

    /// From `from` up to, but not including, `to`. Equal bounds give the bound; reversed ones count downwards.
    int Int(int from, int to);
    /// Both bounds included.
    float Float(float from = 0, float to = 1);
    /// A point on or inside the circle of radius 1, evenly spread over its area.
    Vec2 InsideUnitCircle();
    /// The next 64 raw bits; every other draw is made from them.
    std::uint64_t Bits();

private:
    std::uint64_t state_;
};

/// Draws from the shared generator.
int RandomInt(int from, int to);
float RandomFloat(float from = 0, float to = 1);
/// An offset within the square of that half side about the origin, both bounds included: x drawn first, then y.
Vec2 RandomInSquare(float halfSide);

}  // namespace engine
