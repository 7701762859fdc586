#include "engine/tween/ease.h"

#include <cmath>

#include "engine/base/math.h"

namespace engine {
namespace {

/// Swings a tenth beyond the way.
constexpr float kOvershoot = 1.70158f;

/// The gentle start of each family, in the order of the enumeration. The other two forms are mirrored from it.
constexpr float (*kStarts[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); },
};

enum Form { kIn, kOut, kInOut, kFormCount };

}  // namespace

float Eased(Ease ease, float time) {
    if (ease <= Ease::Linear || ease > Ease::InOutBack || time <= 0 || time >= 1) return Clamp01(time);
    const int index = int(ease) - int(Ease::InSine);
    const auto start = kStarts[index / kFormCount];
    switch (index % kFormCount) {
        case kIn: return start(time);
        case kOut: return 1 - start(1 - time);
        default: return time < 0.5f ? start(2 * time) / 2 : 1 - start(2 - 2 * time) / 2;
    }
}

}  // namespace engine
