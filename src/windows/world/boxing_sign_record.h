#pragma once

#include "engine/base/any.h"
#include "engine/base/signal.h"

/// What the boxing sign-up window is opened with.
struct sUI_Game_BoxingSign {
    /// Called when the player signs up on a day when a bout can be held.
    engine::Callback<> onConfirmCallback;
};
