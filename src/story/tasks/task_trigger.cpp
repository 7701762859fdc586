/*
 * Turns rows of the trigger table into task goals and reports their progress to the owning task.
 * The factory picks a class by the row's type, and Create stores owner and row before the class
 * parses its parameters. Once activated, a goal filters its event and then either adds to a
 * counter or just tells the task. Counters live in the task system under the row's id, not in the
 * goal. Area, making and killing goals are judged by that counter; state, scene, bag and equipment
 * goals ask the game world afresh in IsReach.
 */
#include "story/tasks/task_trigger.h"

#include <optional>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "story/fsm/fsm_system.h"
#include "story/tasks/task.h"
#include "story/tasks/task_system.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

/// "{0} more {1} to go." and, with where they are had, "{0} more {1} to go. {2}."
constexpr int kTextStillShort = 37190;
constexpr int kTextStillShortAndWhere = 37191;

}  // namespace

// Owner and row are stored before OnCreate because the subclasses read their parameters through
// Config(), and ParseParam logs the row's id. The owner is held as a plain pointer, cleared again
// in Release.
bool CTaskTrigger::Create(CTask* pOwner, ConfigPtr<sTaskTriggerConfig> pConfig) {
    if (!pOwner || !pConfig) return false;
    m_pOwner = pOwner;
    m_pConfig = std::move(pConfig);
    return OnCreate();
}

// OnRelease runs first, while owner and row are still set; for listening goals it ends the
// subscription. Afterwards Config() must not be used, since it dereferences the row unchecked.
void CTaskTrigger::Release() {
    OnRelease();
    m_pOwner = nullptr;
    m_pConfig = nullptr;
}

// Clears the count for other goals built from the same row too, and does not tell the task. Goals
// that judge by the game world are unaffected.
void CTaskTrigger::Recycle() {
    if (ITaskSystem* pTasks = Systems().taskSystem.Get()) pTasks->SetSaveData(GetConfigID(), 0);
}

// A target of 0 is reached at once, as a counter never set reads 0.
bool CTaskTrigger::IsReach() const {
    return m_pConfig && Counter() >= m_pConfig->nTargetNum;
}

std::string CTaskTrigger::GetDesc() const {
    return m_pConfig ? m_pConfig->Desc() : std::string();
}

int CTaskTrigger::Counter() const {
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    return pTasks ? pTasks->GetSaveData(GetConfigID()) : 0;
}

// The new count is stored before the task is told, so an IsReach asked from there already sees it:
// 2 counted plus 3 added meets a target of 5. Nothing caps the count at the target.
void CTaskTrigger::TriggerOnce(int nAdded) {
    if (ITaskSystem* pTasks = Systems().taskSystem.Get()) pTasks->SetSaveData(GetConfigID(), Counter() + nAdded);
    Trigger();
}

void CTaskTrigger::Trigger() {
    if (m_pOwner) m_pOwner->OnTrigger();
}

// On failure nValue keeps its old value.
bool CTaskTrigger::ParseParam(const std::string& szParam, int& nValue) const {
    const std::optional<int> nParsed = engine::ParseInt(szParam);
    if (!nParsed) {
        engine::LogError("任务触发器配置错误，id = {}", GetConfigID());
        return false;
    }
    nValue = *nParsed;
    return true;
}

bool CTaskTrigger_FSMState::OnCreate() {
    // The second parameter is not parsed when the first fails, so a bad row logs one error.
    return ParseParam(Config().szParam_1, m_nCustomID) && ParseParam(Config().szParam_2, m_nStateID);
}

// Reads the saved state instead of the counter, so a machine already in the state when the task is
// accepted counts, and one that leaves it no longer does.
bool CTaskTrigger_FSMState::IsReach() const {
    IFSMSystem* pFSM = Systems().FSMSystem.Get();
    const CFSMSystemData* pData = pFSM ? pFSM->GetData(m_nCustomID) : nullptr;
    return pData && pData->nStateID() == m_nStateID;
}

void CTaskTrigger_FSMState::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sFSM_ChangeState>();
    if (eEvent != eMSG::FSM_ChangeState || !pData) return;
    if (pData->nCustomID == m_nCustomID && pData->nNewState == m_nStateID) TriggerOnce(1);
}

bool CTaskTrigger_ColliderArea::OnCreate() {
    return ParseParam(Config().szParam_1, m_nColliderID);
}

void CTaskTrigger_ColliderArea::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sTask_EnterColliderArea>();
    if (eEvent == eMSG::Task_EnterColliderArea && pData && pData->nColliderID == m_nColliderID) TriggerOnce(1);
}

bool CTaskTrigger_SceneOwn::OnCreate() {
    return ParseParam(Config().szParam_1, m_nSceneID);
}

bool CTaskTrigger_SceneOwn::IsReach() const {
    ISceneSystem* pScenes = Systems().sceneSystem.Get();
    const CScene* pScene = pScenes ? pScenes->GetScene(m_nSceneID) : nullptr;
    return pScene && pScene->bOwn();
}

void CTaskTrigger_SceneOwn::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sScene_ChangeOwnState>();
    // Losing the scene is not reported to the task; IsReach simply turns false the next time it is
    // asked.
    if (eEvent == eMSG::Scene_ChangeOwnState && pData && pData->nSceneID == m_nSceneID && pData->bIsOwn) {
        TriggerOnce(1);
    }
}

bool CTaskTrigger_Material::OnCreate() {
    return ParseParam(Config().szParam_1, m_nMaterialID);
}

// Counts the bag of whoever is the current character at the call, so the result can change with
// the character.
int CTaskTrigger_Material::Held() const {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    return pContainers ? pContainers->GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                                eContainerTypeEnum::Bag, m_nMaterialID)
                       : 0;
}

bool CTaskTrigger_Material::IsReach() const {
    return Held() >= Config().nTargetNum;
}

std::string CTaskTrigger_Material::GetDesc() const {
    return Config().Desc() + fmt::format(" ({0}/{1})", Held(), Config().nTargetNum);
}

void CTaskTrigger_Material::OnActive() {
    // Taken before subscribing, so that what the bag already holds is not mistaken for a gain.
    // With 3 held and a baseline left at 0, dropping to 2 would look like one.
    m_nHeldBefore = Held();
    CTaskTrigger_Listening::OnActive();
}

void CTaskTrigger_Material::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sContainer_Change>();
    if (eEvent != eMSG::Container_Change || !pData) return;
    if (pData->nCustomID != CGameSceneMgr::GetCurrentChararcterCustomID() ||
        pData->eContainer != eContainerTypeEnum::Bag) {
        return;
    }
    const int nHeld = Held();
    const bool bGained = nHeld > m_nHeldBefore;
    // Updated before the task is told: should its reaction change the bag and re-enter this
    // handler, the comparison starts from the current number.
    m_nHeldBefore = nHeld;
    // Told for a change of any item in this bag, gains and losses alike; the item's id matters
    // just for the tip below.
    Trigger();
    if (bGained && pData->nMaterialConfigID == m_nMaterialID && !IsReach()) TellWhatIsShort(nHeld);
}

void CTaskTrigger_Material::TellWhatIsShort(int nHeld) const {
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    const auto pItem = Table<CMaterialConfigLoader>().GetConfig(m_nMaterialID);
    if (!pTips || !pItem) return;
    // With a target of 5 and 2 held, the tip asks for 3 more.
    const int nShort = Config().nTargetNum - nHeld;
    const std::string szWhere = TableText(pItem->nStringConditionTips, pItem->szStringConditionTips);
    pTips->ShowFlowTips(eTipsUrgentType::Normal, szWhere.empty()
                                                     ? Tr(kTextStillShort, nShort, pItem->Name())
                                                     : Tr(kTextStillShortAndWhere, nShort, pItem->Name(), szWhere));
}

bool CTaskTrigger_Make::OnCreate() {
    return ParseParam(Config().szParam_1, m_nMakeMaterialID);
}

void CTaskTrigger_Make::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sMake>();
    // Adds the number made, so one making of 3 items moves the counter by 3.
    if (eEvent == eMSG::Make && pData && pData->nMaterialID == m_nMakeMaterialID) TriggerOnce(pData->nNum);
}

bool CTaskTrigger_Equiped::OnCreate() {
    return ParseParam(Config().szParam_1, m_nMaterialID);
}

// One worn match is enough; the row's target number is not consulted. Without a scene manager
// there is no current character to ask about, hence the early false.
bool CTaskTrigger_Equiped::IsReach() const {
    IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get();
    if (!CGameSceneMgr::Instance() || !pEquipment) return false;
    for (const CEquipment* pItem : pEquipment->GetAllEquipment(CGameSceneMgr::GetCurrentChararcterCustomID())) {
        if (pItem && pItem->nConfigID() == m_nMaterialID) return true;
    }
    return false;
}

void CTaskTrigger_Equiped::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sEquipment_Change>();
    if (eEvent != eMSG::Equipment_Change || !pData) return;
    engine::LogDebug("CTaskTrigger_Eqquiped");
    // Taking an item off arrives here as well, so the task is told without counting and IsReach
    // looks through the equipment again.
    if (pData->nCustomID == CGameSceneMgr::GetCurrentChararcterCustomID()) Trigger();
}

bool CTaskTrigger_KillUnitByConfigID::OnCreate() {
    return ParseParam(Config().szParam_1, m_nConfigID);
}

std::string CTaskTrigger_KillUnitByConfigID::GetDesc() const {
    return Config().Desc() + fmt::format("({0}/{1})", Counter(), Config().nTargetNum);
}

void CTaskTrigger_KillUnitByConfigID::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sFight_Dead>();
    if (eEvent == eMSG::Fight_Dead && pData && pData->ConfigID_Dead == m_nConfigID) TriggerOnce(1);
}

// The goal returned is not yet listening; that starts with Active. A new trigger type needs its
// own case here, or its rows yield null.
engine::Owned<CTaskTrigger> CTaskTriggerFactory::GetTrigger(CTask* pTask, int nTriggerID) {
    ConfigPtr<sTaskTriggerConfig> pConfig = FindConfig<sTaskTriggerConfig>(nTriggerID);
    if (!pConfig) return nullptr;
    using Type = sTaskTriggerConfig::eTaskTriggerType;
    engine::Owned<CTaskTrigger> pTrigger;
    switch (pConfig->eType) {
        case Type::FSMState: pTrigger = engine::MakeOwned<CTaskTrigger_FSMState>(); break;
        case Type::ColliderArea: pTrigger = engine::MakeOwned<CTaskTrigger_ColliderArea>(); break;
        case Type::SceneOwn: pTrigger = engine::MakeOwned<CTaskTrigger_SceneOwn>(); break;
        case Type::Material: pTrigger = engine::MakeOwned<CTaskTrigger_Material>(); break;
        case Type::Make: pTrigger = engine::MakeOwned<CTaskTrigger_Make>(); break;
        case Type::Equiped: pTrigger = engine::MakeOwned<CTaskTrigger_Equiped>(); break;
        case Type::KillUnitByConfigID: pTrigger = engine::MakeOwned<CTaskTrigger_KillUnitByConfigID>(); break;
        default: return nullptr;
    }
    if (!pTrigger->Create(pTask, std::move(pConfig))) {
        pTrigger->Release();
        return nullptr;
    }
    return pTrigger;
}
