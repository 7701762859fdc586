#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

/// The rows of the save, one record for each table. What a field means is up to the system that fills it.
namespace DDBContent {

struct sDBNode_DBData {
    int nVerson = 0;
    std::int64_t nUserID = 0;
    int nGameTimeSecond = 0;
    int nGameTimeOffset = 0;
    int nShelterSceneID = 0;
    bool operator==(const sDBNode_DBData&) const = default;
};

struct sDBNode_StateObj {
    int nCustomID = 0;
    int nStateID = 0;
    bool bSaveToServer = false;
    bool operator==(const sDBNode_StateObj&) const = default;
};

struct sDBNode_Property {
    int nCustomID = 0;
    int nKey = 0;
    int nValue = 0;
    bool bSaveToServer = false;
    bool operator==(const sDBNode_Property&) const = default;
};

struct sDBNode_Material {
    std::uint64_t DBID = 0;
    int nConfigID = 0;
    int nNumber = 0;
    int nEndurance = 0;
    bool operator==(const sDBNode_Material&) const = default;
};

struct sDBNode_Container {
    int nCustomID = 0;
    int eContainerType = 0;
    std::vector<std::uint64_t> listDBID;
    bool operator==(const sDBNode_Container&) const = default;
};

struct sDBNode_Buff {
    int nCustomID = 0;
    int nBuffID = 0;
    int nCurCycle = 0;
    int nAddGameTime = 0;
    int nCurNum = 0;
    bool operator==(const sDBNode_Buff&) const = default;
};

struct sDBNode_Exchange {
    std::vector<int> listExchangedID;
    bool operator==(const sDBNode_Exchange&) const = default;
};

struct sDBNode_Hunt {
    int nHuntID = 0;
    int nBaitID = 0;
    int nStartGameTime = 0;
    bool operator==(const sDBNode_Hunt&) const = default;
};

struct sDBNode_Task {
    std::vector<int> listTaskAccept;
    std::vector<int> listTaskFinish;
    std::vector<int> listTaskTrack;
    engine::OrderedMap<int, int> dicTaskTriggerData;
    bool operator==(const sDBNode_Task&) const = default;
};

struct sDBNode_CharacterData {
    int nCustomID = 0;
    std::vector<int> listTeamateNormal;
    std::vector<std::uint64_t> listQuicklyShortcut;
    std::uint64_t nMountDBID = 0;
    bool operator==(const sDBNode_CharacterData&) const = default;
};

struct sDBNode_Talk {
    int nTalkID = 0;
    bool operator==(const sDBNode_Talk&) const = default;
};

struct sDBNode_Worker {
    int nConfigID = 0;
    std::string szName;
    bool bPayed = false;
    bool operator==(const sDBNode_Worker&) const = default;
};

struct sDBNode_Scene {
    int nSceneID = 0;
    bool bArrived = false;
    bool bOwn = false;
    bool bRefreshTag = false;
    bool operator==(const sDBNode_Scene&) const = default;
};

struct sDBNode_NewGuide {
    int nNewGuideID = 0;
    int nState = 0;
    bool operator==(const sDBNode_NewGuide&) const = default;
};

struct sDBNode_FSMTrigger {
    int nCustomID = 0;
    int nStateID = 0;
    int nSaveID = 0;
    int nValue = 0;
    bool bSaveToServer = false;
    bool operator==(const sDBNode_FSMTrigger&) const = default;
};

struct sDBNode_Hire {
    int nHireID = 0;
    bool operator==(const sDBNode_Hire&) const = default;
};

struct sDBNode_Talent {
    int nCustomID = 0;
    int nTalentID = 0;
    int nLevel = 0;
    bool operator==(const sDBNode_Talent&) const = default;
};

struct sDBNode_Boxing {
    int nOrganiseCount = 0;
    int nLastOrganiseGameTime = 0;
    int nWinBoxingID = 0;
    bool operator==(const sDBNode_Boxing&) const = default;
};

struct sDBNode_Building {
    int nBuildingID = 0;
    int nConfigID = 0;
    int nSceneID = 0;
    int nPointID = 0;
    std::vector<int> listWorker;
    int nFuelNum = 0;
    bool bWorking = false;
    int nLevel = 0;
    std::vector<int> listUpgradeItem;
    bool operator==(const sDBNode_Building&) const = default;
};

struct sDBNode_BuildingInput {
    int nBuildingID = 0;
    int nConfigID = 0;
    int nNum = 0;
    int nPassedGameTimeSecond = 0;
    int nSpeedUpPercent = 0;
    int nSpeedUpTargetGameTime = 0;
    bool operator==(const sDBNode_BuildingInput&) const = default;
};

struct sDBNode_BuildingOutput {
    int nBuildingID = 0;
    int nConfigID = 0;
    int nNum = 0;
    bool operator==(const sDBNode_BuildingOutput&) const = default;
};

struct sDBNode_Refit {
    std::uint64_t DBID = 0;
    std::vector<int> listItem;
    bool operator==(const sDBNode_Refit&) const = default;
};

struct sDBNode_FurniturePoint {
    int nID = 0;
    int nPointID = 0;
    int nMaterialID = 0;
    bool operator==(const sDBNode_FurniturePoint&) const = default;
};

struct sDBNode_Information {
    std::vector<int> listInformationID;
    std::vector<int> listFinishTalk;
    bool operator==(const sDBNode_Information&) const = default;
};

struct sDBNode_LanSave {
    bool bRefreshTag = false;
    std::vector<int> listRecordID;
    bool operator==(const sDBNode_LanSave&) const = default;
};

struct sDBNode_Hunter {
    bool bIsActive = false;
    bool bIsFinish = false;
    bool bIsFirstDay = true;
    bool operator==(const sDBNode_Hunter&) const = default;
};

struct sDBNode_SteamOSS {
    int nID = 0;
    int nGameTime = 0;
    bool bFinish = false;
    bool operator==(const sDBNode_SteamOSS&) const = default;
};

struct sDBNode_TalentAdd {
    int nID = 0;
    int nTalentID = 0;
    int nAddLevel = 0;
    bool operator==(const sDBNode_TalentAdd&) const = default;
};

struct sDBNode_KillCount {
    int BossID = 0;
    int BossCount = 0;
    bool operator==(const sDBNode_KillCount&) const = default;
};

}  // namespace DDBContent
