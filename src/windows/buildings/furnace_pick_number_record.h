#pragma once

#include <string>

#include "engine/base/any.h"
#include "engine/base/signal.h"

/// How many units of a furnace material to queue. The furnace window checks the answer against the bag again.
struct sUI_Game_FurnacePickNumber {
    /// The material that the recipe takes in.
    int nFurnaceID = 0;
    /// The units in the bag.
    int nMaxNum = 0;
    /// Handed back unchanged.
    engine::Any retData;
    engine::Callback<const engine::Any&, int> callback;
};

/// How many units of fuel to load.
struct sUI_Game_FuelPickNumber {
    std::string szIcon;
    std::string szName;
    /// The units in the bag.
    int nMaxNum = 0;
    /// Real seconds that one unit burns.
    int nKeepTime = 0;
    std::string szButtonText;
    engine::Callback<int> callback;
};
