#pragma once

#include "engine/base/any.h"
#include "engine/base/ordered_map.h"

/// What the hunter's hand-over window is opened with.
struct sUI_Game_HunterOutput {
    /// Material id to count, in the order in which the prey gave them. Empty shows that there is nothing today.
    engine::OrderedMap<int, int> dicOutputMaterial;
    /// Called when the player takes the catch, just before the window hides.
    engine::Callback<> onClickConfirm;
};
