/*
 * Moves the global Clock on once a frame and reads the game's times from it.
 */
#include "engine/scene/time.h"

#include <algorithm>

#include "engine/base/globals.h"
#include "engine/scene/clock.h"

namespace engine {

void Clock::BeginFrame(float seconds) {
    ++frame;
    unscaledDelta = seconds;
    // The scale is read here only, so the delta holds for the whole frame: 0.02 seconds at scale
    // 0.5 give 0.01.
    delta = seconds * scale;
    unscaled += unscaledDelta;
    scaled += delta;
}

float Time::Delta() {
    const Clock& clock = Global<Clock>();
    return clock.inPhysicsStep ? kPhysicsStepSeconds : clock.delta;
}

float Time::UnscaledDelta() {
    return Global<Clock>().unscaledDelta;
}

float Time::Now() {
    return static_cast<float>(Global<Clock>().scaled);
}

float Time::Unscaled() {
    return static_cast<float>(Global<Clock>().unscaled);
}

float Time::SinceSceneLoad() {
    const Clock& clock = Global<Clock>();
    return static_cast<float>(clock.scaled - clock.sceneLoadedAt);
}

double Time::Real() {
    const Clock& clock = Global<Clock>();
    // Time then moves only in BeginFrame, so two reads within a frame agree and the machine's
    // speed does not show. Calendar follows suit.
    if (clock.repeatable) return clock.unscaled;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.startedAt).count();
}

double Time::Calendar() {
    return Global<Clock>().calendarAtStart + Real();
}

std::int64_t Time::Frame() {
    return Global<Clock>().frame;
}

float Time::Scale() {
    return Global<Clock>().scale;
}

void Time::SetScale(float scale) {
    Global<Clock>().scale = std::max(scale, 0.0f);
}

}  // namespace engine
