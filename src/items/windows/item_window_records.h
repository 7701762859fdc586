#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/any.h"
#include "engine/base/uid.h"
#include "engine/scene/node.h"

// What the item windows are opened with.

/// The crafting window of a building.
struct sUI_Game_Make {
    int nBuildingID = 0;
};

/// The refit window of a building.
struct sUI_Game_Refit {
    int nBuildingID = 0;
};

/// The loot of one owner's Drop container.
struct sUI_Game_Collect {
    int nCustomID_Drop = 0;
};

/// Asks how many units to take, from 1 to `nMaxNum`; the callback gets the receipt back with the count.
struct sUI_Game_PickNumber {
    std::string szIcon;
    std::string szName;
    std::string szButtonText;
    int nMaxNum = 0;
    engine::Any retData;
    std::function<void(const engine::Any&, int)> callback;
};

/// Takes one item apart; its yields go to the owner's Bag.
struct sUI_Game_Dismantle {
    engine::Uid uMaterialUID{};
    int nOwnerCustomID = 0;
    std::function<void()> onDismantleCallback;
};

/// Repairs one item for the costs of its repair condition group.
struct sUI_Game_Repair {
    engine::Uid uMaterialUID{};
    int nOwnerCustomID = 0;
    engine::Uid nOwnerUID{};
    std::function<void()> onSuccCallback;
};

/// The parts in the Bag that fit one slot of a weapon.
struct sUI_Game_RefitSelectItem {
    int nSlotIndex = 0;
    engine::Ref<engine::Node> pRectTransform;
    std::vector<engine::Uid> listMaterialUID;
    bool bShowDelete = false;
    std::function<void(int)> onDeleteCallback;
    std::function<void(int, engine::Uid)> onSelectCallback;
};
