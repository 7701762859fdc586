#pragma once

#include "engine/base/ordered_map.h"

/// What the kill-count window is opened with.
struct sUI_Game_KillCount {
    /// Boss unit id to the times the player has beaten it, in the order of the challenge table.
    engine::OrderedMap<int, int> KillCountData;
};
