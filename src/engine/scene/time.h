#pragma once

#include <cstdint>

namespace engine {

/// The game runs at this pace whatever the monitor does, since several rules count frames.
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
inline constexpr float kPhysicsStepSeconds = 1.0f / 60;

/// The engine's clocks, in seconds.
struct Time {
    /// The scaled length of this frame; inside a physics step, the length of the step.
    static float Delta();
    /// The real length of this frame, also inside a physics step and at scale 0.
    static float UnscaledDelta();
    /// Scaled time since the start.
    static float Now();
    /// Unscaled time from the start to the beginning of this frame.
    static float Unscaled();
    /// Scaled time since the last single scene load.
    static float SinceSceneLoad();
    /// Real time since the start. In a repeatable game it is the sum of the frames.
    static double Real();
    /// The date, in seconds since 1970; it moves with Real().
    static double Calendar();
    /// The number of the frame under way, counting from 1; 0 before the first.
    static std::int64_t Frame();

    /// At 0, frames go on while physics and everything scaled stands still. A change counts from the next frame.
    static float Scale();
    /// A negative scale is taken as 0.
    static void SetScale(float scale);
};

/// Adds this frame's time to `count` and tells whether it has come to `gap`, starting the count again from 0 when it
/// has: a check made every so often rather than every frame.
inline bool PollDue(float& count, float gap) {
    count += Time::Delta();
    if (count < gap) return false;
    count = 0;
    return true;
}

}  // namespace engine
