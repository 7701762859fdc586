#pragma once

#include <algorithm>
#include <cmath>

/// One step of a mover that speeds up and brakes: it brakes once the way left is within its braking distance and
/// speeds up otherwise, never beyond its top speed nor below standing. Without a positive acceleration it simply goes
/// at top speed.
struct sSpeedStep {
    float fSpeed = 0;
    bool bBraking = false;
};

inline sSpeedStep AcceleratedSpeed(float fSpeed, float fMaxSpeed, float fA, float fDistLeft, float fDelta) {
    if (!(fA > 0)) return {fMaxSpeed, false};
    const bool bBraking = fDistLeft <= std::abs(fSpeed * fSpeed / (2 * fA));
    const float fChange = fA * fDelta;
    const float fNext = bBraking ? fSpeed - fChange : fSpeed + fChange;
    // A braking step near the end would otherwise turn the mover round.
    return {std::max(std::min(fNext, fMaxSpeed), 0.0f), bBraking};
}
