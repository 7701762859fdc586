#pragma once

#include <functional>

#include "engine/base/any.h"
#include "engine/base/uid.h"

// What the item windows are opened with.

/// The crafting window of a building.
struct sUI_Game_Make : engine::Record {
    int nBuildingID = 0;
};

/// The refit window of a building.
struct sUI_Game_Refit : engine::Record {
    int nBuildingID = 0;
};
