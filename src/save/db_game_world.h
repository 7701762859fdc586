#pragma once

#include <optional>
#include <vector>

#include "save/db_content.h"

/// The save image: a copy in memory of everything that a save holds. It lives for one save or one load.
struct sDBGameWorld {
    static constexpr int VERSON_CUR = 0;

    /// Absent until the saver sets it, and in a save whose table is empty. All other nodes are there from the start.
    std::optional<DDBContent::sDBNode_DBData> pNode_DBData;
    std::vector<DDBContent::sDBNode_StateObj> list_StateObj;
    std::vector<DDBContent::sDBNode_Property> list_Property;
    std::vector<DDBContent::sDBNode_Material> list_Material;
    std::vector<DDBContent::sDBNode_Container> list_Container;
    std::vector<DDBContent::sDBNode_Buff> list_Buff;
    std::optional<DDBContent::sDBNode_Exchange> pNode_Exchange = DDBContent::sDBNode_Exchange();
    std::optional<DDBContent::sDBNode_Task> pNode_Task = DDBContent::sDBNode_Task();
    std::vector<DDBContent::sDBNode_CharacterData> list_CharacterData;
    std::vector<DDBContent::sDBNode_Hunt> list_Hunt;
    std::vector<DDBContent::sDBNode_Talk> list_Talk;
    std::vector<DDBContent::sDBNode_Worker> list_Worker;
    std::vector<DDBContent::sDBNode_Scene> list_Scene;
    std::vector<DDBContent::sDBNode_NewGuide> list_NewGuide;
    std::vector<DDBContent::sDBNode_FSMTrigger> list_FSMTrigger;
    std::vector<DDBContent::sDBNode_Hire> list_Hire;
    std::vector<DDBContent::sDBNode_Talent> list_Talent;
    std::vector<DDBContent::sDBNode_Boxing> list_Boxing;
    std::vector<DDBContent::sDBNode_Building> list_Building;
    std::vector<DDBContent::sDBNode_BuildingInput> list_BuildingInput;
    std::vector<DDBContent::sDBNode_BuildingOutput> list_BuildingOutput;
    std::optional<DDBContent::sDBNode_Information> pNode_Information = DDBContent::sDBNode_Information();
    std::optional<DDBContent::sDBNode_LanSave> pNode_LanSave = DDBContent::sDBNode_LanSave();
    std::vector<DDBContent::sDBNode_Refit> list_Refit;
    std::vector<DDBContent::sDBNode_FurniturePoint> list_FurniturePoint;
    std::optional<DDBContent::sDBNode_Hunter> pNode_Hunter = DDBContent::sDBNode_Hunter();
    std::vector<DDBContent::sDBNode_SteamOSS> list_SteamOSS;
    std::vector<DDBContent::sDBNode_TalentAdd> list_TalentAdd;
    std::vector<DDBContent::sDBNode_KillCount> list_BossKillCount;

    bool operator==(const sDBGameWorld&) const = default;
};
