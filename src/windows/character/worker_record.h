#pragma once

#include "engine/base/any.h"

/// What the worker list is opened with.
struct sUI_Game_Worker {
    /// The worker to select; 0 for none.
    int nSelectID = 0;
};
