#pragma once

#include "engine/base/random.h"

/// The turn in degrees from the facing of shot `i` of a fan of `nNum` shots over `fFan` degrees, for either game's
/// creatures. The shots start at minus half the fan, a step of fan / count apart; the first and the last keep their
/// places, and those between stray by up to half a step either way. So a fan of one leaves at minus half the fan.
inline float FanShotAngle(int i, int nNum, float fFan) {
    const float fStep = fFan / static_cast<float>(nNum);
    float fAngle = fStep * static_cast<float>(i) - fFan / 2;
    if (i != 0 && i != nNum - 1) fAngle += engine::RandomFloat(-fStep / 2, fStep / 2);
    return fAngle;
}
