#pragma once

#include "engine/scene/node.h"

// What the popups of a field's or a pen's place are opened with: the building, the place, and the row clicked, beside
// which the popup stands.

struct sUI_Game_FarmlandAddItem {
    int nBuildingID = 0;
    /// None when the row was not on a canvas.
    engine::Ref<engine::Node> pRectTransform;
};

struct sUI_Game_FarmlandSelectItem {
    int nBuildingID = 0;
    /// The place, as an index in the building's input list.
    int nIndex = 0;
    engine::Ref<engine::Node> pRectTransform;
};

struct sUI_Game_BreedSelectItem {
    int nBuildingID = 0;
    engine::Ref<engine::Node> pRectTransform;
};

struct sUI_Game_BreedSelectFertilizer {
    int nBuildingID = 0;
    int nIndex = 0;
    engine::Ref<engine::Node> pRectTransform;
};
