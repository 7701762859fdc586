#pragma once

#include <string>

#include "engine/base/any.h"

/// What the code lock is opened with.
struct sUI_Game_Password {
    /// The code that opens the lock; the keypad takes as many digits as it has.
    std::string szPassword;
    /// Called when the right code is confirmed, just before the lock hides.
    engine::Callback<> onSuccCallback;
};
