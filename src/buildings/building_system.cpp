/*
 * Owns the buildings of the game world in one ordered map and turns calls by building id into
 * calls on the object behind it. A new building comes from its table row: the row's class picks
 * the object, which is created, registered under the next id and then activated. Loading takes
 * much the same path, except that the ids come from the save and the saved state goes in before
 * activation. Id 0 is never handed out and stands for no building. The list queries share one
 * filter over the map, and calls that depend on time are given the clock's current seconds.
 */
#include "buildings/building_system.h"

#include <map>

#include "buildings/building_kinds.h"
#include "save/db_game_world.h"
#include "world/clock/clock_system.h"

IBuildingSystem* Buildings() {
    return Systems().buildingSystem.Get();
}

int FirstWorkerID(int nBuildingID) {
    const IBuildingSystem* pBuildings = Buildings();
    // An id of 0 is screened out here, so the result of GetBuildingID can be passed on unchecked
    // even where no building stands.
    const auto listWorker =
        nBuildingID != 0 && pBuildings ? pBuildings->GetWorkerList(nBuildingID) : std::vector<int>{};
    return listWorker.empty() ? 0 : listWorker.front();
}

namespace {

using eClass = sBuildingConfig::eBuildingClass;

// A class without a case of its own gets the plain CBuildingBase, so there is an object for every
// class and the caller can call Create on it without a check.
engine::Owned<CBuildingBase> MakeKind(eClass eKind) {
    switch (eKind) {
        case eClass::Produce: return engine::MakeOwned<CBuilding_Produce>();
        case eClass::Make: return engine::MakeOwned<CBuilding_Make>();
        case eClass::Furnace: return engine::MakeOwned<CBuilding_Furnace>();
        case eClass::Farmland: return engine::MakeOwned<CBuilding_Farmland>();
        case eClass::ProduceWithoutWorker: return engine::MakeOwned<CBuilding_ProduceWithoutWorker>();
        case eClass::Sale: return engine::MakeOwned<CBuilding_Sale>();
        case eClass::Tent: return engine::MakeOwned<CBuilding_Tent>();
        case eClass::Refit: return engine::MakeOwned<CBuilding_Refit>();
        case eClass::Breed: return engine::MakeOwned<CBuilding_Breed>();
        case eClass::Rent: return engine::MakeOwned<CBuilding_Rent>();
        default: return engine::MakeOwned<CBuildingBase>();
    }
}

// Clock time in seconds for the fuel and working calls; 0 while there is no clock system.
int Now() {
    const auto* pClock = Systems().clockSystem.Get();
    return pClock ? pClock->GetGameTimeReal().seconds() : 0;
}

}  // namespace

bool CBuildingSystem::Create() {
    // Counting starts below the first id: the first building becomes 1, which leaves 0 free as the
    // answer for none.
    m_nBuildingIDIndex = 0;
    return true;
}

void CBuildingSystem::Release() {
    // Two passes, so that no building is released while another has still to shut down; during the
    // first pass all the objects are still alive and in the map.
    for (auto& [nID, pBuilding] : m_dicBuilding) pBuilding->ShutDown();
    for (auto& [nID, pBuilding] : m_dicBuilding) pBuilding->Release();
    m_dicBuilding.clear();
}

engine::Owned<CBuildingBase> CBuildingSystem::CreateBuilding(int nBuildingID, int nConfigID) {
    const auto pConfig = Table<CBuildingConfigLoader>().GetConfig(nConfigID);
    if (!pConfig) return nullptr;
    auto pBuilding = MakeKind(pConfig->eClass);
    if (!pBuilding->Create(nBuildingID, nConfigID)) {
        // The building was never activated, so it is released without the ShutDown that registered
        // buildings get first.
        pBuilding->Release();
        return nullptr;
    }
    return pBuilding;
}

int CBuildingSystem::CreateBuilding(int nConfigID) {
    // The index moves on only after the building exists, so a failed creation uses up no id: with
    // the index at 4, a missing row returns 0 and the next success still gets 5.
    const int nID = m_nBuildingIDIndex + 1;
    auto pBuilding = CreateBuilding(nID, nConfigID);
    if (!pBuilding) return 0;
    m_nBuildingIDIndex = nID;
    CBuildingBase* pNew = pBuilding.Get();
    m_dicBuilding[nID] = std::move(pBuilding);
    // Activation comes after registration, so code that runs in it can already find the building
    // by its id.
    pNew->Active();
    return nID;
}

CBuildingBase* CBuildingSystem::GetBuilding(int nBuildingID) const {
    const auto* ppBuilding = m_dicBuilding.Find(nBuildingID);
    return ppBuilding ? ppBuilding->Get() : nullptr;
}

void CBuildingSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nID, pBuilding] : m_dicBuilding) {
        if (pBuilding->bNeedSave()) pBuilding->SaveToDB(world);
    }
}

void CBuildingSystem::LoadFromDB(const sDBGameWorld& world) {
    // The saved inputs and outputs lie in flat lists for all buildings, so they are grouped by
    // building first; within one building they keep the order of the save.
    std::map<int, std::vector<DDBContent::sDBNode_BuildingInput>> dicInput;
    for (const auto& row : world.list_BuildingInput) dicInput[row.nBuildingID].push_back(row);
    std::map<int, std::vector<DDBContent::sDBNode_BuildingOutput>> dicOutput;
    for (const auto& row : world.list_BuildingOutput) dicOutput[row.nBuildingID].push_back(row);
    int nHighest = 0;
    for (const auto& row : world.list_Building) {
        // Counted before the building is made, so rows that fail count as well. With saved ids 2,
        // 7 and 5, where 7 has no table row, the index ends at 7 and the next new building gets 8.
        nHighest = std::max(nHighest, row.nBuildingID);
        auto pBuilding = CreateBuilding(row.nBuildingID, row.nConfigID);
        if (!pBuilding) continue;
        CBuildingBase* pLoaded = pBuilding.Get();
        if (auto* ppEarlier = m_dicBuilding.Find(row.nBuildingID)) {
            // A save that names an id twice: the earlier building has been activated, so it is let go properly.
            (*ppEarlier)->ShutDown();
            (*ppEarlier)->Release();
        }
        m_dicBuilding[row.nBuildingID] = std::move(pBuilding);
        // Saved state goes in before Active, so the building is activated with its inputs and
        // outputs in place. For one without saved rows the [] lookup makes an empty list.
        pLoaded->LoadFromDB(row, dicInput[row.nBuildingID], dicOutput[row.nBuildingID]);
        pLoaded->Active();
    }
    m_nBuildingIDIndex = nHighest;
}

// Collects the ids in map order, which GetBuildingID depends on when it takes the first match. The
// list is a copy, so a caller may change buildings while walking it.
template <class Select>
std::vector<int> CBuildingSystem::IdsWhere(Select select) const {
    std::vector<int> listID;
    for (const auto& [nID, pBuilding] : m_dicBuilding) {
        if (select(*pBuilding)) listID.push_back(nID);
    }
    return listID;
}

void CBuildingSystem::ReqOpearte(int nBuildingID) {
    if (auto* p = GetBuilding(nBuildingID)) p->ReqOperate();
}

void CBuildingSystem::BindBuilding(int nBuildingID, int nSceneID, int nPointID) {
    if (auto* p = GetBuilding(nBuildingID)) p->BindBuilding(nSceneID, nPointID);
}

// Only the placement ends: the entry stays in m_dicBuilding, so the id remains valid and the
// building can be bound again.
void CBuildingSystem::UnBindBuilding(int nBuildingID) {
    if (auto* p = GetBuilding(nBuildingID)) p->UnBindBuilding();
}

std::vector<int> CBuildingSystem::GetUnBindBuildingAll() const {
    return IdsWhere([](const CBuildingBase& building) { return !building.IsBinded(); });
}

int CBuildingSystem::GetBuildingID(int nSceneID, int nPointID) const {
    const auto listID = IdsWhere([&](const CBuildingBase& building) {
        return building.GetSceneID() == nSceneID && building.GetPointID() == nPointID;
    });
    return listID.empty() ? 0 : listID.front();
}

int CBuildingSystem::GetBuildingConfigID(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetBuildingConfigID() : 0;
}

std::vector<int> CBuildingSystem::GetBuildingAll() const {
    return IdsWhere([](const CBuildingBase&) { return true; });
}

std::vector<int> CBuildingSystem::GetBuildingAllBySceneID(int nSceneID) const {
    return IdsWhere([&](const CBuildingBase& building) { return building.GetSceneID() == nSceneID; });
}

int CBuildingSystem::GetBuildingLevel(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetLevel() : 0;
}

void CBuildingSystem::SetBuildingLevel(int nBuildingID, int nLevel) {
    if (auto* p = GetBuilding(nBuildingID)) p->SetLevel(nLevel);
}

void CBuildingSystem::AddWorker(int nBuildingID, int nWorkerID) {
    if (auto* p = GetBuilding(nBuildingID)) p->AddWorker(nWorkerID);
}

void CBuildingSystem::RemoveWorker(int nBuildingID, int nWorkerID) {
    if (auto* p = GetBuilding(nBuildingID)) p->RemoveWorker(nWorkerID);
}

std::vector<int> CBuildingSystem::GetWorkerList(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetWorkerList() : std::vector<int>{};
}

bool CBuildingSystem::IsWorkerInside(int nBuildingID, int nWorkerID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p && std::ranges::count(p->GetWorkerList(), nWorkerID) > 0;
}

void CBuildingSystem::AddUpgradeItem(int nBuildingID, int nItemID) {
    if (auto* p = GetBuilding(nBuildingID)) p->AddUpgradeItem(nItemID);
}

bool CBuildingSystem::IsOwnUpgradeItem(int nBuildingID, int nItemID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p && p->IsOwnUpgradeItem(nItemID);
}

void CBuildingSystem::AddFuel(int nBuildingID, int nNum) {
    if (auto* p = GetBuilding(nBuildingID)) p->AddFuel(nNum);
}

void CBuildingSystem::ReduceFuel(int nBuildingID, int nNum) {
    if (auto* p = GetBuilding(nBuildingID)) p->ReduceFuel(nNum, Now());
}

int CBuildingSystem::GetFuelNum(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetFuelNum() : 0;
}

int CBuildingSystem::GetFuelKeepTimeLeft(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetFuelKeepTimeLeft(Now()) : 0;
}

void CBuildingSystem::StartWorking(int nBuildingID) {
    if (auto* p = GetBuilding(nBuildingID)) p->StartWorking();
}

void CBuildingSystem::StopWorking(int nBuildingID) {
    if (auto* p = GetBuilding(nBuildingID)) p->StopWorking();
}

bool CBuildingSystem::IsWorking(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p && p->IsWorking(Now());
}

// The index is passed on unchecked, -1 included; giving it a meaning is left to the building.
void CBuildingSystem::AddWorkingInputData(int nBuildingID, int nConfigID, int nNum, int nIndex) {
    if (auto* p = GetBuilding(nBuildingID)) p->AddWorkingInputData(nConfigID, nNum, nIndex);
}

void CBuildingSystem::SpeedUpInputData(int nBuildingID, int nIndex, int nPercent, int nTargetGameTime) {
    if (auto* p = GetBuilding(nBuildingID)) p->SpeedUpInputData(nIndex, nPercent, nTargetGameTime);
}

void CBuildingSystem::RemoveWorkingInputData(int nBuildingID, int nIndex, int nNum) {
    if (auto* p = GetBuilding(nBuildingID)) p->RemoveWorkingInputData(nIndex, nNum);
}

void CBuildingSystem::ClearWorkingInputData(int nBuildingID) {
    if (auto* p = GetBuilding(nBuildingID)) p->ClearWorkingInputData();
}

std::vector<sBuildingInputData> CBuildingSystem::GetWorkingInputDataList(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetWorkingInputData() : std::vector<sBuildingInputData>{};
}

// The list is copied on every call, so a walk over all slots is cheaper with
// GetWorkingInputDataList. Of three inputs, indexes 0 to 2 give a record, while -1 and 3 give an
// empty one.
sBuildingInputData CBuildingSystem::GetWorkingInputData(int nBuildingID, int nIndex) const {
    const auto listData = GetWorkingInputDataList(nBuildingID);
    return nIndex >= 0 && nIndex < std::ssize(listData) ? listData[nIndex] : sBuildingInputData{};
}

void CBuildingSystem::RemoveWorkingOutputData(int nBuildingID, int nIndex, int nNum) {
    if (auto* p = GetBuilding(nBuildingID)) p->RemoveWorkingOutputData(nIndex, nNum);
}

void CBuildingSystem::ClearWorkingOutputData(int nBuildingID) {
    if (auto* p = GetBuilding(nBuildingID)) p->ClearWorkingOutputData();
}

std::vector<sBuildingOutputData> CBuildingSystem::GetWorkingOutputDataList(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetWorkingOutputData() : std::vector<sBuildingOutputData>{};
}

sBuildingOutputData CBuildingSystem::GetWorkingOutputData(int nBuildingID, int nIndex) const {
    const auto listData = GetWorkingOutputDataList(nBuildingID);
    return nIndex >= 0 && nIndex < std::ssize(listData) ? listData[nIndex] : sBuildingOutputData{};
}

engine::OrderedMap<int, int> CBuildingSystem::GetBuildingReturnItem(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetReturnItem() : engine::OrderedMap<int, int>{};
}

int CBuildingSystem::GetWorkingSlotNum(int nBuildingID) const {
    const auto* p = GetBuilding(nBuildingID);
    return p ? p->GetWorkingSlotNum() : 0;
}
