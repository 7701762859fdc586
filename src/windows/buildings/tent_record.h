#pragma once

#include "engine/base/any.h"

/// What the tent window is opened with.
struct sUI_Game_Tent : engine::Record {
    int nBuildingID = 0;
};
