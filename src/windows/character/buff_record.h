#pragma once

#include "engine/base/signal.h"

/// What the buff window is opened with: whose buff it is, and from whose bag a cure comes.
struct sUI_Game_Buff {
    int nCustomID_ContainerOwner = 0;
    int nCustomID_BuffOwner = 0;
    int nBuffID = 0;
    /// Called after the buff has been cured; may be empty.
    engine::Callback<> onSolveCallback;
};
