/*
 * Carries out the changes to a building's queues, workers, fuel and level, answers questions about
 * them, and turns them into save rows and back. A typical change checks its input, alters the
 * state, calls the hook that a kind may override, marks the building for saving and fires an event
 * last, so that listeners find the change complete. Nothing here ticks: the fuel time left is
 * worked out on demand from the game time that the caller passes in. Loading writes the fields
 * directly, without hooks or events.
 */
#include "buildings/building_base.h"

#include <limits>

#include "core/events.h"
#include "data/tables/unit_config.h"
#include "engine/base/math.h"
#include "save/db_game_world.h"
#include "ui/ui_mgr.h"

namespace {

// Whole-number division drops the remainder: 3600 game seconds are 120 real ones, and 59 count as
// 1.
constexpr int kGameSecondsPerRealSecond = 30;

}  // namespace

// The id and the row are set before OnCreate, so the kind's hook can read both. The hook is not
// called when the row is missing. After a refusal the id and any row found stay set, but the
// building is not marked for saving.
bool CBuildingBase::Create(int nBuildingID, int nConfigID) {
    m_nBuildingID = nBuildingID;
    m_pConfig = Table<CBuildingConfigLoader>().GetConfig(nConfigID);
    if (!m_pConfig || !OnCreate()) return false;
    AddSaveTag();
    return true;
}

// The hook runs first, while the row can still be read; afterwards the config id reads 0.
void CBuildingBase::Release() {
    OnRelease();
    m_pConfig = nullptr;
}

bool CBuildingBase::IsOwnUpgradeItem(int nItemID) const {
    return std::ranges::count(m_listUpgradeItem, nItemID) > 0;
}

// Only the row of the level reached counts, and lower levels are not added up: 2 basic slots and a
// level 3 row that adds 2 make 4. Level 0, or a level without a row, leaves the basic number.
int CBuildingBase::GetWorkingSlotNum() const {
    if (!m_pConfig) return 0;
    int nSlots = m_pConfig->nWorkingInputNum;
    if (m_nLevel > 0) {
        if (const auto pUpgrade = Table<CBuildingUpgradeConfigLoader>().GetConfig(m_pConfig->nID, m_nLevel))
            nSlots += pUpgrade->nAddInput;
    }
    return nSlots;
}

// Stored units count in full, and a working building adds what is left of the unit burning now.
// With a keep time of 60, 2 units stored and the last one taken at real second 100, game second
// 3900 is real second 130: 120 + (100 - 130 + 60) = 150. Switched off, the answer is 120.
int CBuildingBase::GetFuelKeepTimeLeft(int nGameTimeSecond) const {
    const int nKeep = m_pConfig ? m_pConfig->nFuelKeepTime : 0;
    const int nStored = nKeep * m_nFuelNum;
    if (!m_bWorking) return nStored;
    return nStored + (m_nLastReduceFuelTime - nGameTimeSecond / kGameSecondsPerRealSecond + nKeep);
}

// The switch must be on in either case. A row with a keep time below 1 needs no fuel, so there the
// switch alone decides; otherwise time must be left.
bool CBuildingBase::IsWorking(int nGameTimeSecond) const {
    if (!m_bWorking) return false;
    return (m_pConfig && m_pConfig->nFuelKeepTime < 1) || GetFuelKeepTimeLeft(nGameTimeSecond) > 0;
}

std::vector<sBuildingInputData> CBuildingBase::GetWorkingInputData() const {
    std::vector<sBuildingInputData> listData;
    for (int i = 0; i < std::ssize(m_listWorkingInputData); ++i) {
        const auto& row = m_listWorkingInputData[i];
        listData.emplace_back(row.nConfigID, row.nNum, CalculateInputProgress(i), row.nSpeedUpPercent);
    }
    return listData;
}

std::vector<sBuildingOutputData> CBuildingBase::GetWorkingOutputData() const {
    std::vector<sBuildingOutputData> listData;
    for (const auto& row : m_listWorkingOutputData) listData.emplace_back(row.nConfigID, row.nNum);
    return listData;
}

// Amounts of one material add up across all three sources: 3 queued, 2 finished and 4 as fuel give
// a single entry of 9. The unit burning now is not returned, as ReduceFuel has already taken it
// off the count.
engine::OrderedMap<int, int> CBuildingBase::GetReturnItem() const {
    engine::OrderedMap<int, int> dicItem;
    for (const auto& row : m_listWorkingInputData) dicItem[row.nConfigID] = inte(dicItem[row.nConfigID]) + row.nNum;
    for (const auto& row : m_listWorkingOutputData) dicItem[row.nConfigID] = inte(dicItem[row.nConfigID]) + row.nNum;
    if (m_nFuelNum > 0 && m_pConfig)
        dicItem[m_pConfig->nFuelMaterialID] = inte(dicItem[m_pConfig->nFuelMaterialID]) + m_nFuelNum;
    return dicItem;
}

void CBuildingBase::OpenWindow(CUIDefine::eUIWnd eWnd, const engine::Any& record) {
    if (CUIBase* pWnd = CUIMgr::Instance().GetWnd(eWnd)) pWnd->Show(record);
}

// The value for kinds that do not work out a progress of their own. As a float it rounds up to
// 2147483648, one more than an int can hold, so it must not be cast back to int.
float CBuildingBase::CalculateInputProgress(int) const {
    return static_cast<float>(std::numeric_limits<int>::max());
}

void CBuildingBase::BindBuilding(int nSceneID, int nPointID) {
    m_nSceneID = nSceneID;
    m_nPointID = nPointID;
    AddSaveTag();
    Events::Fire(eMSG::Building_Bind, eMSG::sBuilding_Bind{m_nBuildingID, nSceneID, nPointID});
}

void CBuildingBase::UnBindBuilding() {
    // Copied before the fields are cleared, so that listeners still learn which place was left.
    const eMSG::sBuilding_UnBind payload{m_nBuildingID, m_nSceneID, m_nPointID};
    m_nSceneID = 0;
    m_nPointID = 0;
    m_listWorker.clear();
    AddSaveTag();
    Events::Fire(eMSG::Building_UnBind, payload);
}

// With 3 rows in the queue, -1 and 3 both append, 0 puts the row in front, and -2 or 4 is ignored
// without an event. The hook and the event get the resolved position, never -1.
void CBuildingBase::AddWorkingInputData(int nConfigID, int nNum, int nIndex) {
    const int nCount = static_cast<int>(m_listWorkingInputData.size());
    if (nIndex != -1 && (nIndex < 0 || nIndex > nCount)) return;
    const int nAt = nIndex == -1 ? nCount : nIndex;
    m_listWorkingInputData.insert(m_listWorkingInputData.begin() + nAt, sWorkingInputData{nConfigID, nNum});
    OnWorkingInputDataAdd(nAt);
    AddSaveTag();
    Events::Fire(eMSG::Building_AddInput, eMSG::sBuilding_AddInput{m_nBuildingID, nAt});
}

// Combining adds to the first row of that material and returns without an event. If there is no
// such row, or combining is off, a new row is added, so one material can fill several rows.
void CBuildingBase::AddWorkingOutputData(int nConfigID, int nNum, bool bCombine) {
    if (bCombine) {
        auto it = std::ranges::find(m_listWorkingOutputData, nConfigID, &sWorkingOutputData::nConfigID);
        if (it != m_listWorkingOutputData.end()) {
            it->nNum += nNum;
            return;
        }
    }
    m_listWorkingOutputData.push_back({nConfigID, nNum});
    AddSaveTag();
    Events::Fire(eMSG::Building_AddOutput, eMSG::sBuilding_AddOutput{m_nBuildingID});
}

// The level is not checked against the upgrade table; one without a row there simply brings no
// extra slots in GetWorkingSlotNum.
void CBuildingBase::SetLevel(int nLevel) {
    m_nLevel = nLevel;
    AddSaveTag();
    Events::Fire(eMSG::Building_Upgrade, eMSG::sBuilding_Upgrade{m_nBuildingID});
}

void CBuildingBase::RemoveWorkingInputData(int nIndex, int nNum) {
    if (!IsInputRow(nIndex)) return;
    m_listWorkingInputData[nIndex].nNum -= nNum;
    // Runs before the row is erased, so the hook can still read it, even when its amount has
    // fallen to 0 or below.
    OnWorkingInputDataRemove(nIndex);
    // The hook may have changed the queue.
    if (IsInputRow(nIndex) && m_listWorkingInputData[nIndex].nNum <= 0) {
        m_listWorkingInputData.erase(m_listWorkingInputData.begin() + nIndex);
        // By now the index names the row that moved up into the gap, or the end of the queue, and
        // no longer the row that was deleted.
        OnWorkingInputDataDelete(nIndex);
    }
    AddSaveTag();
    Events::Fire(eMSG::Building_RemoveInput, eMSG::sBuilding_RemoveInput{m_nBuildingID, nIndex});
}

// Taking more than the row holds drops the row, and the excess is not taken from another one.
void CBuildingBase::RemoveWorkingOutputData(int nIndex, int nNum) {
    if (!IsOutputRow(nIndex)) return;
    m_listWorkingOutputData[nIndex].nNum -= nNum;
    if (m_listWorkingOutputData[nIndex].nNum <= 0)
        m_listWorkingOutputData.erase(m_listWorkingOutputData.begin() + nIndex);
    AddSaveTag();
    Events::Fire(eMSG::Building_RemoveOutput, eMSG::sBuilding_RemoveOutput{m_nBuildingID});
}

void CBuildingBase::ClearWorkingOutputData() {
    m_listWorkingOutputData.clear();
    AddSaveTag();
    Events::Fire(eMSG::Building_RemoveOutput, eMSG::sBuilding_RemoveOutput{m_nBuildingID});
}

void CBuildingBase::ClearWorkingInputData() {
    m_listWorkingInputData.clear();
    AddSaveTag();
    Events::Fire(eMSG::Building_ClearInput, eMSG::sBuilding_ClearInput{m_nBuildingID});
}

// A worker already on the list is left alone, with no second entry and no event.
void CBuildingBase::AddWorker(int nWorkerID) {
    if (std::ranges::count(m_listWorker, nWorkerID) > 0) return;
    m_listWorker.push_back(nWorkerID);
    AddSaveTag();
    Events::Fire(eMSG::Building_WorkerAdd, eMSG::sBuilding_WorkerAdd{m_nBuildingID});
}

void CBuildingBase::RemoveWorker(int nWorkerID) {
    if (std::erase(m_listWorker, nWorkerID) == 0) return;
    AddSaveTag();
    Events::Fire(eMSG::Building_WorkerRemove, eMSG::sBuilding_WorkerRemove{m_nBuildingID});
}

// The switch is set before the hook, so a kind that asks IsSwitchedOn there gets true. A building
// already on, or a kind that refuses, changes nothing and fires nothing.
void CBuildingBase::StartWorking() {
    if (m_bWorking || !CanStartWorking()) return;
    m_bWorking = true;
    OnStartWorking();
    AddSaveTag();
    Events::Fire(eMSG::Building_StartWorking, eMSG::sBuilding_StartWorking{m_nBuildingID});
}

void CBuildingBase::StopWorking() {
    if (!m_bWorking) return;
    m_bWorking = false;
    OnStopWorking();
    AddSaveTag();
    Events::Fire(eMSG::Building_StopWorking, eMSG::sBuilding_StopWorking{m_nBuildingID});
}

void CBuildingBase::AddUpgradeItem(int nItemID) {
    m_listUpgradeItem.push_back(nItemID);
    AddSaveTag();
}

void CBuildingBase::AddFuel(int nNum) {
    m_nFuelNum += nNum;
    AddSaveTag();
}

// Takes no more than there is: 2 units less 3 leaves 0. The time noted here is the one from which
// GetFuelKeepTimeLeft counts the burning unit; with no fuel held, it stays as it was.
void CBuildingBase::ReduceFuel(int nNum, int nGameTimeSecond) {
    if (m_nFuelNum <= 0) return;
    m_nFuelNum -= nNum;
    if (m_nFuelNum < 0) m_nFuelNum = 0;
    m_nLastReduceFuelTime = nGameTimeSecond / kGameSecondsPerRealSecond;
    AddSaveTag();
}

// Told through the kind's hook alone; no event is fired. The hook comes last, so it finds the new
// percentage and target time in the row.
void CBuildingBase::SpeedUpInputData(int nIndex, int nPercent, int nSpeedUpTargetGameTime) {
    if (!IsInputRow(nIndex)) return;
    m_listWorkingInputData[nIndex].nSpeedUpPercent = nPercent;
    m_listWorkingInputData[nIndex].nSpeedUpTargetGameTime = nSpeedUpTargetGameTime;
    AddSaveTag();
    OnSpeedUpInputData(nIndex);
}

void CBuildingBase::SaveToDB(sDBGameWorld& world) const {
    world.list_Building.push_back({m_nBuildingID, GetBuildingConfigID(), m_nSceneID, m_nPointID, m_listWorker,
                                   m_nFuelNum, m_bWorking, m_nLevel, m_listUpgradeItem});
    for (const auto& row : m_listWorkingInputData) {
        world.list_BuildingInput.push_back({m_nBuildingID, row.nConfigID, row.nNum,
                                            engine::CeilToInt(row.fPassedGameTime), row.nSpeedUpPercent,
                                            row.nSpeedUpTargetGameTime});
    }
    for (const auto& row : m_listWorkingOutputData)
        world.list_BuildingOutput.push_back({m_nBuildingID, row.nConfigID, row.nNum});
}

// Expects only this building's own inputs and outputs, as the ids in those rows are not compared.
// The config row is looked up for checks but not stored: m_pConfig comes from Create. An unknown
// config id returns before any field is changed.
void CBuildingBase::LoadFromDB(const DDBContent::sDBNode_Building& row,
                               const std::vector<DDBContent::sDBNode_BuildingInput>& listInput,
                               const std::vector<DDBContent::sDBNode_BuildingOutput>& listOutput) {
    const auto pConfig = Table<CBuildingConfigLoader>().GetConfig(row.nConfigID);
    if (!pConfig) return;
    AddSaveTag();
    m_listWorker = row.listWorker;
    m_nSceneID = row.nSceneID;
    m_nBuildingID = row.nBuildingID;
    m_nFuelNum = row.nFuelNum;
    m_bWorking = row.bWorking;
    // A kind that burns fuel comes back switched off when no unit is stored, even if its last unit
    // was still burning when it was saved.
    if (m_bWorking && row.nFuelNum == 0 && pConfig->nFuelMaterialID != 0) m_bWorking = false;
    m_nLevel = row.nLevel;
    m_nPointID = row.nPointID;
    m_listUpgradeItem = row.listUpgradeItem;
    // Workers whose config row is not in the tables are dropped, so later lookups by these ids
    // find a row.
    std::erase_if(m_listWorker, [](int nWorkerID) { return !FindConfig<sWorkerConfig>(nWorkerID); });
    // Both queues are replaced rather than added to, so loading over existing state does not
    // double the rows.
    m_listWorkingInputData.clear();
    for (const auto& input : listInput) {
        m_listWorkingInputData.push_back({input.nConfigID, input.nNum, static_cast<float>(input.nPassedGameTimeSecond),
                                          input.nSpeedUpPercent, input.nSpeedUpTargetGameTime});
    }
    m_listWorkingOutputData.clear();
    for (const auto& output : listOutput) m_listWorkingOutputData.push_back({output.nConfigID, output.nNum});
}
