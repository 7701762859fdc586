#pragma once

#include <vector>

#include "buildings/building_base.h"
#include "core/game_system.h"
#include "engine/base/ordered_map.h"

/// Every building of the player, by id. The others reach buildings only through this; an id with no building makes
/// changes do nothing and queries answer 0, false or empty.
class IBuildingSystem : public IGameSubsystem {
public:
    virtual void ReqOpearte(int nBuildingID) = 0;
    /// The id of the new, unbound and active building; 0 for a row the table lacks.
    virtual int CreateBuilding(int nConfigID) = 0;
    virtual void BindBuilding(int nBuildingID, int nSceneID, int nPointID) = 0;
    virtual void UnBindBuilding(int nBuildingID) = 0;
    virtual std::vector<int> GetUnBindBuildingAll() const = 0;
    /// The first bound there.
    virtual int GetBuildingID(int nSceneID, int nPointID) const = 0;
    virtual int GetBuildingConfigID(int nBuildingID) const = 0;
    virtual std::vector<int> GetBuildingAll() const = 0;
    virtual std::vector<int> GetBuildingAllBySceneID(int nSceneID) const = 0;
    virtual int GetBuildingLevel(int nBuildingID) const = 0;
    virtual void SetBuildingLevel(int nBuildingID, int nLevel) = 0;
    virtual void AddWorker(int nBuildingID, int nWorkerID) = 0;
    virtual void RemoveWorker(int nBuildingID, int nWorkerID) = 0;
    virtual std::vector<int> GetWorkerList(int nBuildingID) const = 0;
    virtual bool IsWorkerInside(int nBuildingID, int nWorkerID) const = 0;
    virtual void AddUpgradeItem(int nBuildingID, int nItemID) = 0;
    virtual bool IsOwnUpgradeItem(int nBuildingID, int nItemID) const = 0;
    virtual void AddFuel(int nBuildingID, int nNum) = 0;
    virtual void ReduceFuel(int nBuildingID, int nNum) = 0;
    virtual int GetFuelNum(int nBuildingID) const = 0;
    /// Real seconds, now.
    virtual int GetFuelKeepTimeLeft(int nBuildingID) const = 0;
    virtual void StartWorking(int nBuildingID) = 0;
    virtual void StopWorking(int nBuildingID) = 0;
    virtual bool IsWorking(int nBuildingID) const = 0;
    /// -1 appends.
    virtual void AddWorkingInputData(int nBuildingID, int nConfigID, int nNum, int nIndex) = 0;
    virtual void SpeedUpInputData(int nBuildingID, int nIndex, int nPercent, int nTargetGameTime) = 0;
    virtual void RemoveWorkingInputData(int nBuildingID, int nIndex, int nNum) = 0;
    virtual void ClearWorkingInputData(int nBuildingID) = 0;
    virtual std::vector<sBuildingInputData> GetWorkingInputDataList(int nBuildingID) const = 0;
    virtual sBuildingInputData GetWorkingInputData(int nBuildingID, int nIndex) const = 0;
    virtual void RemoveWorkingOutputData(int nBuildingID, int nIndex, int nNum) = 0;
    virtual void ClearWorkingOutputData(int nBuildingID) = 0;
    virtual std::vector<sBuildingOutputData> GetWorkingOutputDataList(int nBuildingID) const = 0;
    virtual sBuildingOutputData GetWorkingOutputData(int nBuildingID, int nIndex) const = 0;
    virtual engine::OrderedMap<int, int> GetBuildingReturnItem(int nBuildingID) const = 0;
    virtual int GetWorkingSlotNum(int nBuildingID) const = 0;
};

class CBuildingSystem final : public IBuildingSystem {
public:
    bool Create() override;
    /// Shuts every building down, then releases them all.
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// A saved building whose row is gone still keeps its id from being handed out again.
    void LoadFromDB(const sDBGameWorld& world) override;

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
