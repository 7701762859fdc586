#pragma once

#include <vector>

#include "buildings/building_base.h"
#include "core/game_system.h"
#include "engine/base/ordered_map.h"

/// Every building of the player, by id. The others reach buildings only through this; an id with no building makes
/// changes do nothing and queries answer 0, false or empty.
class IBuildingSystem : public IGameSubsystem {
public:
    // Every call that names a building by id does nothing, or gives 0, an empty list or an empty record, for an id
    // that no building has.

    // --- The buildings the player owns ---

    /// The id of the new, unbound and active building; 0 for a row the table lacks.
    virtual int CreateBuilding(int nConfigID) = 0;
    /// Places it at a build point of a scene.
    virtual void BindBuilding(int nBuildingID, int nSceneID, int nPointID) = 0;
    /// Takes it off its point, and sends its workers away.
    virtual void UnBindBuilding(int nBuildingID) = 0;
    /// The ids of the buildings placed nowhere.
    virtual std::vector<int> GetUnBindBuildingAll() const = 0;
    /// The first bound there.
    virtual int GetBuildingID(int nSceneID, int nPointID) const = 0;
    /// Its row in the building table.
    virtual int GetBuildingConfigID(int nBuildingID) const = 0;
    /// The ids of every building, placed or not.
    virtual std::vector<int> GetBuildingAll() const = 0;
    /// The ids of the buildings placed in that scene.
    virtual std::vector<int> GetBuildingAllBySceneID(int nSceneID) const = 0;
    /// The player wants to use it: each kind opens its window.
    virtual void ReqOpearte(int nBuildingID) = 0;

    // --- Upgrades ---

    /// Any level is taken as it is, saved, and fires `Building_Upgrade`.
    virtual int GetBuildingLevel(int nBuildingID) const = 0;
    virtual void SetBuildingLevel(int nBuildingID, int nLevel) = 0;
    /// Fits an upgrade item.
    virtual void AddUpgradeItem(int nBuildingID, int nItemID) = 0;
    /// Whether that upgrade item is fitted.
    virtual bool IsOwnUpgradeItem(int nBuildingID, int nItemID) const = 0;

    // --- Workers ---

    /// Sends a hired worker in; once each.
    virtual void AddWorker(int nBuildingID, int nWorkerID) = 0;
    /// Sends a worker out; nothing for one who is not inside.
    virtual void RemoveWorker(int nBuildingID, int nWorkerID) = 0;
    /// The workers inside, in the order they came.
    virtual std::vector<int> GetWorkerList(int nBuildingID) const = 0;
    virtual bool IsWorkerInside(int nBuildingID, int nWorkerID) const = 0;

    // --- Fuel and work ---

    /// Units of fuel, without a limit.
    virtual void AddFuel(int nBuildingID, int nNum) = 0;
    /// A unit is taken whole when it starts to burn.
    virtual void ReduceFuel(int nBuildingID, int nNum) = 0;
    /// The units of fuel held, the one burning now left out.
    virtual int GetFuelNum(int nBuildingID) const = 0;
    /// Real seconds, now.
    virtual int GetFuelKeepTimeLeft(int nBuildingID) const = 0;
    /// Switches it on, where it can start; it works while it also has what it needs.
    virtual void StartWorking(int nBuildingID) = 0;
    /// Switches it off.
    virtual void StopWorking(int nBuildingID) = 0;
    /// Switched on and working now.
    virtual bool IsWorking(int nBuildingID) const = 0;
    /// The row's slots and those of the upgrade level reached.
    virtual int GetWorkingSlotNum(int nBuildingID) const = 0;

    // --- What goes in and what comes out ---

    /// -1 appends.
    virtual void AddWorkingInputData(int nBuildingID, int nConfigID, int nNum, int nIndex) = 0;
    /// Speeds the input at the index up by that share, toward that game time; nothing for an index outside the list.
    virtual void SpeedUpInputData(int nBuildingID, int nIndex, int nPercent, int nTargetGameTime) = 0;
    /// Takes that many of the input at the index out; nothing for an index outside the list.
    virtual void RemoveWorkingInputData(int nBuildingID, int nIndex, int nNum) = 0;
    virtual void ClearWorkingInputData(int nBuildingID) = 0;
    /// The inputs, in slot order, with their progress.
    virtual std::vector<sBuildingInputData> GetWorkingInputDataList(int nBuildingID) const = 0;
    /// An empty record for an index outside the list.
    virtual sBuildingInputData GetWorkingInputData(int nBuildingID, int nIndex) const = 0;
    /// Takes that many of the output at the index out; nothing for an index outside the list.
    virtual void RemoveWorkingOutputData(int nBuildingID, int nIndex, int nNum) = 0;
    virtual void ClearWorkingOutputData(int nBuildingID) = 0;
    /// The outputs waiting to be collected, in the order they were made.
    virtual std::vector<sBuildingOutputData> GetWorkingOutputDataList(int nBuildingID) const = 0;
    /// An empty record for an index outside the list.
    virtual sBuildingOutputData GetWorkingOutputData(int nBuildingID, int nIndex) const = 0;
    /// Everything it holds, by material: inputs, outputs and fuel.
    virtual engine::OrderedMap<int, int> GetBuildingReturnItem(int nBuildingID) const = 0;
};

/// The building system, or null outside the game world.
IBuildingSystem* Buildings();
/// The first worker id of the building's list; 0 when it has none or there is no building system.
int FirstWorkerID(int nBuildingID);

/// The running BuildingSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IBuildingSystem`'s.
class CBuildingSystem final : public IBuildingSystem {
public:
    bool Create() override;
    /// Shuts every building down, then releases them all.
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// A saved building whose row is gone still keeps its id from being handed out again.
    void LoadFromDB(const sDBGameWorld& world) override;

    /// Null for an id that no building has; the system owns it.
    CBuildingBase* GetBuilding(int nBuildingID) const;
    /// The object of the row's kind, created but neither registered nor active.
    static engine::Owned<CBuildingBase> CreateBuilding(int nBuildingID, int nConfigID);

    void ReqOpearte(int nBuildingID) override;
    int CreateBuilding(int nConfigID) override;
    void BindBuilding(int nBuildingID, int nSceneID, int nPointID) override;
    void UnBindBuilding(int nBuildingID) override;
    std::vector<int> GetUnBindBuildingAll() const override;
    int GetBuildingID(int nSceneID, int nPointID) const override;
    int GetBuildingConfigID(int nBuildingID) const override;
    std::vector<int> GetBuildingAll() const override;
    std::vector<int> GetBuildingAllBySceneID(int nSceneID) const override;
    int GetBuildingLevel(int nBuildingID) const override;
    void SetBuildingLevel(int nBuildingID, int nLevel) override;
    void AddWorker(int nBuildingID, int nWorkerID) override;
    void RemoveWorker(int nBuildingID, int nWorkerID) override;
    std::vector<int> GetWorkerList(int nBuildingID) const override;
    bool IsWorkerInside(int nBuildingID, int nWorkerID) const override;
    void AddUpgradeItem(int nBuildingID, int nItemID) override;
    bool IsOwnUpgradeItem(int nBuildingID, int nItemID) const override;
    void AddFuel(int nBuildingID, int nNum) override;
    void ReduceFuel(int nBuildingID, int nNum) override;
    int GetFuelNum(int nBuildingID) const override;
    int GetFuelKeepTimeLeft(int nBuildingID) const override;
    void StartWorking(int nBuildingID) override;
    void StopWorking(int nBuildingID) override;
    bool IsWorking(int nBuildingID) const override;
    void AddWorkingInputData(int nBuildingID, int nConfigID, int nNum, int nIndex) override;
    void SpeedUpInputData(int nBuildingID, int nIndex, int nPercent, int nTargetGameTime) override;
    void RemoveWorkingInputData(int nBuildingID, int nIndex, int nNum) override;
    void ClearWorkingInputData(int nBuildingID) override;
    std::vector<sBuildingInputData> GetWorkingInputDataList(int nBuildingID) const override;
    sBuildingInputData GetWorkingInputData(int nBuildingID, int nIndex) const override;
    void RemoveWorkingOutputData(int nBuildingID, int nIndex, int nNum) override;
    void ClearWorkingOutputData(int nBuildingID) override;
    std::vector<sBuildingOutputData> GetWorkingOutputDataList(int nBuildingID) const override;
    sBuildingOutputData GetWorkingOutputData(int nBuildingID, int nIndex) const override;
    engine::OrderedMap<int, int> GetBuildingReturnItem(int nBuildingID) const override;
    int GetWorkingSlotNum(int nBuildingID) const override;

private:
    template <class Select>
    std::vector<int> IdsWhere(Select select) const;

    /// In the order the buildings were added.
    engine::OrderedMap<int, engine::Owned<CBuildingBase>> m_dicBuilding;
    int m_nBuildingIDIndex = 0;
};
