#pragma once

namespace engine {

/// How a tween's value follows its time. "In" starts gently, "Out" ends gently, and "Back" overshoots a little.
enum class Ease {
    // clang-format off
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InBack, OutBack, InOutBack,
    // clang-format on
};

/// The share of the way after a share of the time.
float Eased(Ease ease, float time);

}  // namespace engine
