/*
 * Keeps the hired workers by table id and answers what each is doing and whether he is paid. State
 * is not stored: it is worked out from the current character's teammate lists and from the
 * building system at each question. Hiring and loading both go through GetOrCreateWorker, so a
 * worker is only added with a row in the table; hiring announces him, while loading lays the saved
 * fields over the new worker. The system listens for the start of the day from Create to Release,
 * and that event clears each paid mark.
 */
#include "buildings/staff/worker_system.h"

#include <algorithm>

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/unit_config.h"
#include "data/text_ids.h"
#include "engine/base/ranges.h"
#include "player/character_system.h"
#include "save/db_game_world.h"
#include "ui/tips/notify_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kTextWorkerFighting = 1981;
constexpr int kTextPaydayName = 4363;
constexpr int kTextPaydayTitle = 4364;
constexpr int kTextPaydayDesc = 4365;
constexpr char kIconPayday[] = "ui_tongzhi_fagongzi.png";

// Captured and normal teammates count alike, but only those of the current character. The scene
// manager is tested first, so that without a scene the answer is no and the character record is
// not asked for.
bool IsTeamate(int nWorkerID) {
    if (!CGameSceneMgr::Instance()) return false;
    const CCharacterSystemData* pData = CurrentCharacterRecord();
    return pData && (engine::Contains(pData->listTeamateCapture(), nWorkerID) ||
                     engine::Contains(pData->listTeamateNormal(), nWorkerID));
}

/// The first building, in the building system's order, where the worker works; 0 when there is none.
int WorkplaceOf(int nWorkerID) {
    const auto* pBuildings = Systems().buildingSystem.Get();
    if (!pBuildings) return 0;
    for (const int nBuildingID : pBuildings->GetBuildingAll()) {
        if (pBuildings->IsWorkerInside(nBuildingID, nWorkerID)) return nBuildingID;
    }
    return 0;
}

}  // namespace

CWorker* WorkerOf(int nWorkerID) {
    const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
    return nWorkerID != 0 && pWorkers ? pWorkers->GetWorker(nWorkerID) : nullptr;
}

bool CWorker::Create(int nConfigID) {
    m_nConfigID = nConfigID;
    m_pConfig = FindConfig<sWorkerConfig>(nConfigID);
    if (!m_pConfig) return false;
    m_szName = m_pConfig->Name();
    AddSaveTag();
    return true;
}

void CWorker::Release() {
    m_pConfig.reset();
}

// The stored name goes out as it is, not the one that szName() works out, so an untouched name
// stays in the language of hiring.
DDBContent::sDBNode_Worker CWorker::SaveToDB() const {
    return {.nConfigID = m_nConfigID, .szName = m_szName, .bPayed = m_bIsPayed};
}

// The table row is not looked up here: Create has to have run first, as GetOrCreateWorker sees to.
void CWorker::LoadFromDB(const DDBContent::sDBNode_Worker& node) {
    m_nConfigID = node.nConfigID;
    m_szName = node.szName;
    m_bIsPayed = node.bPayed;
    AddSaveTag();
}

eWorkerState CWorker::GetState() const {
    if (IsTeamate(m_nConfigID)) return eWorkerState::Fight;
    if (WorkplaceOf(m_nConfigID) != 0) return eWorkerState::Working;
    return eWorkerState::Empty;
}

std::string CWorker::GetStateDesc() const {
    switch (GetState()) {
        case eWorkerState::Fight: return Tr(kTextWorkerFighting);
        case eWorkerState::Working: {
            const auto* pBuildings = Systems().buildingSystem.Get();
            // GetState says only that some building holds him, so the search is run again to learn
            // which one.
            const int nBuildingID = WorkplaceOf(m_nConfigID);
            const auto pBuilding =
                pBuildings ? FindConfig<sBuildingConfig>(pBuildings->GetBuildingConfigID(nBuildingID)) : nullptr;
            return pBuilding ? TableText(pBuilding->nStringName, pBuilding->szStringName) : std::string();
        }
        case eWorkerState::Empty: break;
    }
    return {};
}

std::string CWorker::GetWorkStateDesc() const {
    return GetWorkState() == eWorkerWorkState::NoPay ? Tr(Texts::kUnpaid) : std::string();
}

void CWorker::SetPayState(bool bPayed) {
    m_bIsPayed = bPayed;
    AddSaveTag();
}

// A save keeps the row's name in the language that the game had on hiring: that name, in any language, is still the
// row's, and follows the game's language.
std::string CWorker::szName() const {
    if (!m_pConfig) return m_szName;
    const auto& listEvery = CLanguageMgr::Instance().GetStringInEveryLanguage(m_pConfig->nStringName);
    // With a row named A in one language and B in another, a stored A or B is answered with the
    // name in the current language, while a name that matches none of them is the player's own and
    // stays.
    const bool bRowName =
        m_szName == m_pConfig->szStringName || std::ranges::find(listEvery, m_szName) != listEvery.end();
    return bRowName ? m_pConfig->Name() : m_szName;
}

void CWorker::SetName(std::string_view szName) {
    m_szName = szName;
    AddSaveTag();
}

bool CWorkerSystem::Create() {
    Events::Sub(this, eMSG::Clock_Day_Enter);
    return true;
}

void CWorkerSystem::Release() {
    Events::UnSub(this, eMSG::Clock_Day_Enter);
    for (auto& [nID, pWorker] : m_dicWorkers) pWorker->Release();
    m_dicWorkers.clear();
}

void CWorkerSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nID, pWorker] : m_dicWorkers) world.list_Worker.push_back(pWorker->SaveToDB());
}

void CWorkerSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Worker) {
        // Two rows with one id end in the same worker, and the name and pay mark of the later one
        // stand.
        if (CWorker* pWorker = GetOrCreateWorker(row.nConfigID)) pWorker->LoadFromDB(row);
    }
}

CWorker* CWorkerSystem::GetOrCreateWorker(int nID) {
    if (CWorker* pWorker = GetWorker(nID)) return pWorker;
    auto pWorker = engine::MakeOwned<CWorker>();
    if (!pWorker->Create(nID)) {
        pWorker->Release();
        return nullptr;
    }
    return m_dicWorkers.emplace(nID, std::move(pWorker)).first->second.Get();
}

// Only a worker that was really taken on is announced: a row the table lacks adds nobody.
void CWorkerSystem::AddWorker(int nID) {
    if (IsOwnWorker(nID)) return;
    if (!GetOrCreateWorker(nID)) return;
    Events::Fire(eMSG::Worker_Add, eMSG::sWorker_Add{.nID = nID});
}

void CWorkerSystem::RemoveWorker(int nID) {
    const auto it = m_dicWorkers.find(nID);
    if (it == m_dicWorkers.end()) return;
    // The worker leaves the map before the event, so a listener no longer finds him there, while
    // this local keeps hold of him until the function ends.
    engine::Owned<CWorker> pWorker = std::move(it->second);
    m_dicWorkers.erase(it);
    pWorker->Release();
    Events::Fire(eMSG::Worker_Remove, eMSG::sWorker_Remove{.nID = nID});
}

CWorker* CWorkerSystem::GetWorker(int nID) const {
    const auto it = m_dicWorkers.find(nID);
    return it == m_dicWorkers.end() ? nullptr : it->second.Get();
}

std::vector<CWorker*> CWorkerSystem::GetAllWorker() const {
    std::vector<CWorker*> listWorker;
    for (const auto& [nID, pWorker] : m_dicWorkers) listWorker.push_back(pWorker.Get());
    return listWorker;
}

// Adds up tents only: two tents with 2 and 3 slots give 5, and a building of another class or
// without a table row adds nothing.
int CWorkerSystem::GetWorkerLimitUpper() const {
    const auto* pBuildings = Systems().buildingSystem.Get();
    if (!pBuildings) return 0;
    int nLimit = 0;
    for (const int nBuildingID : pBuildings->GetBuildingAll()) {
        const auto pConfig = FindConfig<sBuildingConfig>(pBuildings->GetBuildingConfigID(nBuildingID));
        if (pConfig && pConfig->eClass == sBuildingConfig::eBuildingClass::Tent) {
            nLimit += pBuildings->GetWorkingSlotNum(nBuildingID);
        }
    }
    return nLimit;
}

// Only the start of the day is subscribed to, so the event is not examined. With nobody hired, no
// payday notice appears.
void CWorkerSystem::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    for (auto& [nID, pWorker] : m_dicWorkers) pWorker->SetPayState(false);
    if (m_dicWorkers.empty()) return;
    if (auto* pNotify = Systems().notifySystem.Get()) {
        pNotify->AddNotifyByID(kTextPaydayName, kIconPayday, kTextPaydayTitle, kTextPaydayDesc);
    }
}
