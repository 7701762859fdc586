#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

/// The rows of the save, one record for each table. What a field means is up to the system that fills it.
namespace DDBContent {

/// The save's one head row: its version and player, the game clock (by the clock system) and the shelter scene in use
/// (by the scene system).
struct sDBNode_DBData {
    int nVerson = 0;
    std::int64_t nUserID = 0;
    int nGameTimeSecond = 0;
    int nGameTimeOffset = 0;
    int nShelterSceneID = 0;
    bool operator==(const sDBNode_DBData&) const = default;
};

/// A story object's saved state machine state, by the object's custom id; from the state machine system.
struct sDBNode_StateObj {
    int nCustomID = 0;
    int nStateID = 0;
    bool bSaveToServer = false;
    bool operator==(const sDBNode_StateObj&) const = default;
};

/// One saved property value of a character, by custom id and key; from the property system.
struct sDBNode_Property {
    int nCustomID = 0;
    int nKey = 0;
    int nValue = 0;
    bool bSaveToServer = false;
    bool operator==(const sDBNode_Property&) const = default;
};

/// One item that still exists: its save id, kind, count and endurance; from the material system.
struct sDBNode_Material {
    std::uint64_t DBID = 0;
    int nConfigID = 0;
    int nNumber = 0;
    int nEndurance = 0;
    bool operator==(const sDBNode_Material&) const = default;
};

/// One of a character's containers, by custom id and kind, as the save ids of the items in it, in order.
struct sDBNode_Container {
    int nCustomID = 0;
    int eContainerType = 0;
    std::vector<std::uint64_t> listDBID;
    bool operator==(const sDBNode_Container&) const = default;
};

/// A buff on a persistent character, with its progress; from the buff system.
struct sDBNode_Buff {
    int nCustomID = 0;
    int nBuffID = 0;
    int nCurCycle = 0;
    int nAddGameTime = 0;
    int nCurNum = 0;
    bool operator==(const sDBNode_Buff&) const = default;
};

/// The merchants' trades that have been made, by id; from the exchange system.
struct sDBNode_Exchange {
    std::vector<int> listExchangedID;
    bool operator==(const sDBNode_Exchange&) const = default;
};

/// A hunt under way: its bait and the game time when it set out; from the hunt system.
struct sDBNode_Hunt {
    int nHuntID = 0;
    int nBaitID = 0;
    int nStartGameTime = 0;
    bool operator==(const sDBNode_Hunt&) const = default;
};

/// The tasks accepted, finished and tracked, and the progress of each task trigger by id; from the task system.
struct sDBNode_Task {
    std::vector<int> listTaskAccept;
    std::vector<int> listTaskFinish;
    std::vector<int> listTaskTrack;
    engine::OrderedMap<int, int> dicTaskTriggerData;
    bool operator==(const sDBNode_Task&) const = default;
};

/// A character's team, quick bar (as item save ids) and mount; from the character system.
struct sDBNode_CharacterData {
    int nCustomID = 0;
    std::vector<int> listTeamateNormal;
    std::vector<std::uint64_t> listQuicklyShortcut;
    std::uint64_t nMountDBID = 0;
    bool operator==(const sDBNode_CharacterData&) const = default;
};

/// A dialogue that has been told, by its save id; from the talk system.
struct sDBNode_Talk {
    int nTalkID = 0;
    bool operator==(const sDBNode_Talk&) const = default;
};

/// A worker taken on: his kind, the name that he was given, and whether he has been paid; from the worker system.
struct sDBNode_Worker {
    int nConfigID = 0;
    std::string szName;
    bool bPayed = false;
    bool operator==(const sDBNode_Worker&) const = default;
};

/// What the player knows of a place: whether he has been there, whether it is his, and whether it is to be refreshed at
/// the next visit.
struct sDBNode_Scene {
    int nSceneID = 0;
    bool bArrived = false;
    bool bOwn = false;
    bool bRefreshTag = false;
    bool operator==(const sDBNode_Scene&) const = default;
};

/// The state of one step of the beginner's guide; from the guide system.
struct sDBNode_NewGuide {
    int nNewGuideID = 0;
    int nState = 0;
    bool operator==(const sDBNode_NewGuide&) const = default;
};

/// One saved value of a story object's trigger, by custom id, state and save id; from the trigger system.
struct sDBNode_FSMTrigger {
    int nCustomID = 0;
    int nStateID = 0;
    int nSaveID = 0;
    int nValue = 0;
    bool bSaveToServer = false;
    bool operator==(const sDBNode_FSMTrigger&) const = default;
};

/// A hire who is with the player, by id; from the hire system.
struct sDBNode_Hire {
    int nHireID = 0;
    bool operator==(const sDBNode_Hire&) const = default;
};

/// The level of one talent of a character; from the talent system.
struct sDBNode_Talent {
    int nCustomID = 0;
    int nTalentID = 0;
    int nLevel = 0;
    bool operator==(const sDBNode_Talent&) const = default;
};

/// One tournament that the player took part in: its number, the game time when it was held, and the level won, 0 for
/// a loss; from the boxing system.
struct sDBNode_Boxing {
    int nOrganiseCount = 0;
    int nLastOrganiseGameTime = 0;
    int nWinBoxingID = 0;
    bool operator==(const sDBNode_Boxing&) const = default;
};

/// A building: its kind, where it stands, its workers, fuel, level and the items of its upgrade so far.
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

/// One input slot of a building: what is in it, how far it has worked, and a speed-up that lasts to a game time.
struct sDBNode_BuildingInput {
    int nBuildingID = 0;
    int nConfigID = 0;
    int nNum = 0;
    int nPassedGameTimeSecond = 0;
    int nSpeedUpPercent = 0;
    int nSpeedUpTargetGameTime = 0;
    bool operator==(const sDBNode_BuildingInput&) const = default;
};

/// What a building has made and not yet given out.
struct sDBNode_BuildingOutput {
    int nBuildingID = 0;
    int nConfigID = 0;
    int nNum = 0;
    bool operator==(const sDBNode_BuildingOutput&) const = default;
};

/// The parts fitted to one item, by the item's save id; from the refit system.
struct sDBNode_Refit {
    std::uint64_t DBID = 0;
    std::vector<int> listItem;
    bool operator==(const sDBNode_Refit&) const = default;
};

/// The furniture at one point of a rental room; from the rent system.
struct sDBNode_FurniturePoint {
    int nID = 0;
    int nPointID = 0;
    int nMaterialID = 0;
    bool operator==(const sDBNode_FurniturePoint&) const = default;
};

/// The news on offer and the news dialogues told; from the information system.
struct sDBNode_Information {
    std::vector<int> listInformationID;
    std::vector<int> listFinishTalk;
    bool operator==(const sDBNode_Information&) const = default;
};

/// The two-player records kept, and whether they are due to be refreshed; from the two-player save system.
struct sDBNode_LanSave {
    bool bRefreshTag = false;
    std::vector<int> listRecordID;
    bool operator==(const sDBNode_LanSave&) const = default;
};

/// The hunter: whether he has been taken on, whether today's catch is handed over, and whether no day has begun since;
/// from the hunter system.
struct sDBNode_Hunter {
    bool bIsActive = false;
    bool bIsFinish = false;
    bool bIsFirstDay = true;
    bool operator==(const sDBNode_Hunter&) const = default;
};

/// A milestone for the store's server: the game time when it was reached, and whether the server has taken the report.
struct sDBNode_SteamOSS {
    int nID = 0;
    int nGameTime = 0;
    bool bFinish = false;
    bool operator==(const sDBNode_SteamOSS&) const = default;
};

/// Levels added to a character's talent beyond its own; from the talent system.
struct sDBNode_TalentAdd {
    int nID = 0;
    int nTalentID = 0;
    int nAddLevel = 0;
    bool operator==(const sDBNode_TalentAdd&) const = default;
};

/// How often a boss has been killed; from the kill count system.
struct sDBNode_KillCount {
    int BossID = 0;
    int BossCount = 0;
    bool operator==(const sDBNode_KillCount&) const = default;
};

}  // namespace DDBContent
