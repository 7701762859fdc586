#pragma once

#include <vector>

#include "engine/base/any.h"

/// What the bait picker of a trap is opened with.
struct sUI_Game_HuntSelectItem {
    int nHuntID = 0;
    /// The baits offered, by material id.
    std::vector<int> listBaitID;
    /// Called once a bait lies in the trap, or when the trap already held one, just before the picker hides.
    engine::Callback<> onSuccCallback;
};
