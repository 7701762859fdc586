#pragma once

#include "engine/base/any.h"

/// What the teammate picker is opened with: the place to go, which the picker itself travels to.
struct sUI_Game_GoOutTeamate {
    int nSceneID = 0;
    /// Called when the player sets off; may be empty.
    engine::Callback<> onConfirmCallback;
};
