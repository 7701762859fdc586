#pragma once

#include "engine/base/any.h"

/// What the letter window is opened with.
struct sUI_Game_Letter {
    int nLetterID = 0;
    /// Called when the player closes the letter, just before it hides.
    engine::Callback<> onCloseCallback;
};
