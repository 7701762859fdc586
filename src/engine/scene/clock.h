#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The state behind Time. Internal to the scene graph.
struct Clock {
    void BeginFrame(float seconds);

    /// Sums are doubles, so that waits stay exact in a long game.
    double scaled = 0;
    double unscaled = 0;
    double sceneLoadedAt = 0;
    double calendarAtStart = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    std::int64_t frame = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    bool inPhysicsStep = false;
    bool repeatable = true;
};

/// Forgives the rounding of float lengths, so that a tenth of a second is six frames and not seven.
inline bool HasCome(double moment, double now) {
    return now >= moment - 1e-5;
}

}  // namespace engine
