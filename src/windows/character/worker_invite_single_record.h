#pragma once

#include "engine/base/any.h"

/// What the window that hires one worker is opened with.
struct sUI_Game_WorkerInviteSingle {
    /// The worker row offered.
    int nWorkerID = 0;
    /// Called once the worker is hired.
    engine::Callback<> onInviteCallback;
};
