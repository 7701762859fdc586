#pragma once

#include <vector>

#include "data/config_loader.h"
#include "data/tables/task_config.h"
#include "engine/base/strings.h"

/// The items that a group of actions puts into the player's bag; none for group 0.
inline std::vector<int> ItemsTheActionsGive(int nGroupID) {
    std::vector<int> listItem;
    if (nGroupID == 0) return listItem;
    const auto pActions = Table<CActionConfigLoader>().GetConfigGroup(nGroupID);
    if (!pActions) return listItem;
    for (const auto& pAction : pActions->listConfig) {
        if (pAction->eType == sActionConfig::eActionType::PlayerAddMaterial)
            listItem.push_back(engine::ParseInt(pAction->szParam_1).value_or(0));
    }
    return listItem;
}
