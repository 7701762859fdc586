#pragma once

#include <vector>

#include "core/inte.h"
#include "data/tables/building_config.h"
#include "engine/base/ordered_map.h"
#include "save/game_system_data_base.h"
#include "ui/ui_define.h"

namespace engine {
class Any;
}

struct sDBGameWorld;
namespace DDBContent {
struct sDBNode_Building;
struct sDBNode_BuildingInput;
struct sDBNode_BuildingOutput;
}  // namespace DDBContent

/// A row of a building's input queue, as a copy for callers. A default record stands for a row that is not there.
struct sBuildingInputData {
    sBuildingInputData() = default;
    sBuildingInputData(int nConfigID_, int nNum_, float fProgress_, int nSpeedUpPercent_)
        : bIsValid(true),
          nConfigID(nConfigID_),
          nNum(nNum_),
          fProgress(fProgress_),
          nSpeedUpPercent(nSpeedUpPercent_) {}

    bool bIsValid = false;
    int nConfigID = 0;
    int nNum = 0;
    float fProgress = 0;
    int nSpeedUpPercent = 0;
};

/// A row of a building's output, as a copy for callers.
struct sBuildingOutputData {
    sBuildingOutputData() = default;
    sBuildingOutputData(int nConfigID_, int nNum_) : bIsValid(true), nConfigID(nConfigID_), nNum(nNum_) {}

    bool bIsValid = false;
    int nConfigID = 0;
    int nNum = 0;
};

/// One building of the shelter: where it stands, its level and upgrades, fuel, workers, its queue of inputs, its
/// outputs and its working switch. Every change fires its building event after the kind's hook has run. Durations of
/// the tables are in real seconds, a thirtieth of the game seconds that the building is handed.
class CBuildingBase : public CGameSystemDataBase {
public:
    struct sWorkingInputData {
        int nConfigID = 0;
        inte nNum;
        float fPassedGameTime = 0;
        int nSpeedUpPercent = 0;
        int nSpeedUpTargetGameTime = 0;  ///< 0 for none.
    };
    struct sWorkingOutputData {
        int nConfigID = 0;
        inte nNum;
    };

    /// False when the table has no such row or the kind refuses.
    bool Create(int nBuildingID, int nConfigID);
    void Release();
    void Active() { OnActive(); }
    void ShutDown() { OnShutDown(); }
    /// The player wants to use it: each kind opens its window.
    void ReqOperate() { OnReqOperate(); }
    void SaveToDB(sDBGameWorld& world) const;
    void LoadFromDB(const DDBContent::sDBNode_Building& row,
                    const std::vector<DDBContent::sDBNode_BuildingInput>& listInput,
                    const std::vector<DDBContent::sDBNode_BuildingOutput>& listOutput);

    /// Its own id, its row's id (0 without a row) and its row; where it stands, 0 and 0 while unplaced; the level
    /// reached, 0 before any upgrade; and the fuel units that it holds.
    int GetBuildingID() const { return m_nBuildingID; }
    int GetBuildingConfigID() const { return m_pConfig ? m_pConfig->nID : 0; }
    const ConfigPtr<sBuildingConfig>& GetConfig() const { return m_pConfig; }
    int GetSceneID() const { return m_nSceneID; }
    int GetPointID() const { return m_nPointID; }
    int GetLevel() const { return m_nLevel; }
    int GetFuelNum() const { return m_nFuelNum; }
    /// Both its scene and its point are set; a building with either at 0 is not placed.
    bool IsBinded() const { return m_nSceneID != 0 && m_nPointID != 0; }
    /// Whether that item has been given toward its upgrade already.
    bool IsOwnUpgradeItem(int nItemID) const;
    /// A copy of its workers' ids, in the order that they came.
    std::vector<int> GetWorkerList() const { return m_listWorker; }
    /// The row's slots and those of the upgrade level reached.
    int GetWorkingSlotNum() const;
    /// Real seconds; negative when the unit burning now is overdue.
    int GetFuelKeepTimeLeft(int nGameTimeSecond) const;
    bool IsWorking(int nGameTimeSecond) const;
    bool IsSwitchedOn() const { return m_bWorking; }
    std::vector<sBuildingInputData> GetWorkingInputData() const;
    std::vector<sBuildingOutputData> GetWorkingOutputData() const;
    /// Everything it holds, by material: inputs, outputs and fuel.
    virtual engine::OrderedMap<int, int> GetReturnItem() const;

    /// Places it there, marks it for saving and raises Building_Bind, whether or not it stood elsewhere.
    void BindBuilding(int nSceneID, int nPointID);
    /// Sends its workers away too, without telling of each.
    void UnBindBuilding();
    /// -1 appends.
    void AddWorkingInputData(int nConfigID, int nNum, int nIndex);
    /// With combining, a row of that material grows quietly.
    void AddWorkingOutputData(int nConfigID, int nNum, bool bCombine);
    void SetLevel(int nLevel);
    void RemoveWorkingInputData(int nIndex, int nNum);
    void RemoveWorkingOutputData(int nIndex, int nNum);
    void ClearWorkingOutputData();
    void ClearWorkingInputData();
    void AddWorker(int nWorkerID);
    void RemoveWorker(int nWorkerID);
    void StartWorking();
    void StopWorking();
    void AddUpgradeItem(int nItemID);
    void AddFuel(int nNum);
    /// A unit is taken whole when it starts to burn.
    void ReduceFuel(int nNum, int nGameTimeSecond);
    void SpeedUpInputData(int nIndex, int nPercent, int nSpeedUpTargetGameTime);

protected:
    virtual float CalculateInputProgress(int nIndex) const;
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive() {}
    virtual void OnShutDown() {}
    virtual void OnReqOperate() {}
    virtual bool CanStartWorking() const { return true; }
    virtual void OnStartWorking() {}
    virtual void OnStopWorking() {}
    virtual void OnSpeedUpInputData(int /*nIndex*/) {}
    virtual void OnWorkingInputDataAdd(int /*nIndex*/) {}
    virtual void OnWorkingInputDataRemove(int /*nIndex*/) {}
    virtual void OnWorkingInputDataDelete(int /*nIndex*/) {}

    /// For the kinds that start with the switch on.
    void SetSwitchQuietly(bool bWorking) { m_bWorking = bWorking; }
    /// Real seconds: when the fuel unit that burns now was taken.
    int GetLastReduceFuelTime() const { return m_nLastReduceFuelTime; }
    /// Shows the kind's window with its record; a window that the game lacks is skipped.
    static void OpenWindow(CUIDefine::eUIWnd eWnd, const engine::Any& record);
    std::vector<sWorkingInputData>& InputRows() { return m_listWorkingInputData; }
    const std::vector<sWorkingInputData>& InputRows() const { return m_listWorkingInputData; }
    std::vector<sWorkingOutputData>& OutputRows() { return m_listWorkingOutputData; }

private:
    bool IsInputRow(int nIndex) const { return nIndex >= 0 && nIndex < std::ssize(m_listWorkingInputData); }
    bool IsOutputRow(int nIndex) const { return nIndex >= 0 && nIndex < std::ssize(m_listWorkingOutputData); }

    int m_nBuildingID = 0;
    int m_nSceneID = 0;
    int m_nPointID = 0;
    inte m_nFuelNum;
    inte m_nLevel;
    bool m_bWorking = false;
    ConfigPtr<sBuildingConfig> m_pConfig;
    std::vector<int> m_listWorker;
    std::vector<int> m_listUpgradeItem;
    std::vector<sWorkingInputData> m_listWorkingInputData;
    std::vector<sWorkingOutputData> m_listWorkingOutputData;
    int m_nLastReduceFuelTime = 0;
};
