#pragma once

#include "engine/base/any.h"

// What the windows of the buildings are opened with: the building that they show.

struct sUI_Game_Furnace {
    int nBuildingID = 0;
};

struct sUI_Game_Farmland {
    int nBuildingID = 0;
};

struct sUI_Game_Breed {
    int nBuildingID = 0;
};

struct sUI_Game_Produce {
    int nBuildingID = 0;
};

struct sUI_Game_ProduceWithoutWorker {
    int nBuildingID = 0;
};

struct sUI_Game_Tent {
    int nBuildingID = 0;
};

struct sUI_Game_Rent {
    int nBuildingID = 0;
};

struct sUI_Game_RentWithWorker {
    int nBuildingID = 0;
};

/// The shop, with the kind of goods that it lists for sale.
struct sUI_Game_BuildingSale {
    int nBuildingID = 0;
    int nEnum = 0;
};
