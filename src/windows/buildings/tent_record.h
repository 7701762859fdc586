#pragma once

#include "engine/base/any.h"

/// What the tent window is opened with.
struct sUI_Game_Tent {
    int nBuildingID = 0;
};
