#pragma once

#include "engine/base/any.h"
#include "engine/base/signal.h"

/// What the window that hires one worker is opened with.
struct sUI_Game_WorkerInviteSingle {
    /// The worker row offered.
    int nWorkerID = 0;
    /// Called once the worker has been hired and paid for.
    engine::Callback<> onInviteCallback;
};
