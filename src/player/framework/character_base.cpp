/*
 * Runs a character as a table of states, each delegating to one behaviour. `SetState` asks the
 * current state whether it may be left and the target whether it can start, then breaks off the
 * one and activates the other. A behaviour that finishes signals its state's `End`, which removes
 * the state and moves on to its next one. `CCharacterBase` ties this to the entity's life:
 * creation seeds the properties and the fight object, and launch or enabling starts the current
 * state, which `Stop` later shuts down. `m_pCurState` and `m_bRunning` carry what these paths
 * share.
 */
#include "player/framework/character_base.h"

#include "combat/entity_parts.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "player/character_system.h"
#include "player/framework/behavior_factory.h"
#include "player/framework/character_behavior.h"
#include "world/game_scene_mgr.h"

namespace {

/// A property that the Character row seeds, and whether it is kept when it is new.
struct sSeededProperty {
    int nKey;
    // A pointer to member, so that one constant table serves whichever config row is passed in.
    int sCharacterConfig::* pValue;
    bool bSaved;
};

constexpr int kSeedFullHP = 999999;

}  // namespace

std::vector<sCharacterSeed> CharacterSeeds(const sCharacterConfig& config) {
    // The seeds are split into two tables because the attack cost between them is a fixed 0 with
    // no field in the row. The result has 1 + 8 + 1 + 7 = 17 entries. `nEnergy` is used twice: a
    // row with 100 gives both key 402 and key 403 the value 100.
    static constexpr sSeededProperty kSeeds[] = {
        {1, &sCharacterConfig::nHP_Max, false},
        {101, &sCharacterConfig::nMoveSpeed_Normal, false},
        {103, &sCharacterConfig::nMoveSpeed_Fight, false},
        {108, &sCharacterConfig::nMoveSpeed_Run, false},
        {402, &sCharacterConfig::nEnergy, false},
        {403, &sCharacterConfig::nEnergy, false},
        {401, &sCharacterConfig::nEnergy_Gap, false},
        {404, &sCharacterConfig::nEnergy_Add, false},
    };
    static constexpr sSeededProperty kSeedsAfterEnergyCost[] = {
        {406, &sCharacterConfig::nFastRun_EnergyReduce, false},
        {411, &sCharacterConfig::nHungryDefault, true},
        {412, &sCharacterConfig::nHungry, false},
        {413, &sCharacterConfig::nHungry_Reduce, false},
        {421, &sCharacterConfig::nMindDefault, true},
        {422, &sCharacterConfig::nMind, false},
        {423, &sCharacterConfig::nMind_Reduce, false},
    };
    std::vector<sCharacterSeed> listSeed{{DPropertyKey::hp_dangqian, kSeedFullHP, true}};
    for (const auto& row : kSeeds) listSeed.push_back({row.nKey, config.*row.pValue, row.bSaved});
    listSeed.push_back({DPropertyKey::s_tili_value_reduceByAttack, 0, false});
    for (const auto& row : kSeedsAfterEnergyCost) listSeed.push_back({row.nKey, config.*row.pValue, row.bSaved});
    return listSeed;
}

// Defined here because the header only forward-declares the behaviour type that `m_pBehavior`
// owns.
CCharacterStateBase::~CCharacterStateBase() = default;

bool CCharacterStateBase::Create(CCharacterStateTable* pOwner, int nState, int nNextState) {
    m_pOwner = pOwner;
    m_nState = nState;
    m_nNextState = nNextState;
    return true;
}

void CCharacterStateBase::Release() {
    // The owner is forgotten last, so a behaviour's `OnRelease` can still reach the character
    // through its state.
    if (m_pBehavior) m_pBehavior->Release();
    m_pBehavior.Reset();
    m_pOwner = nullptr;
}

void CCharacterStateBase::Active(const engine::Any& obj) {
    if (m_pBehavior) m_pBehavior->Active(obj);
}

void CCharacterStateBase::ShutDown() {
    if (m_pBehavior) m_pBehavior->ShutDown();
}

void CCharacterStateBase::BreakOff() {
    if (m_pBehavior) m_pBehavior->BreakOff();
}

void CCharacterStateBase::OnUpdate() {
    if (m_pBehavior) m_pBehavior->OnUpdate();
}

void CCharacterStateBase::OnLateUpdate() {
    if (m_pBehavior) m_pBehavior->OnLateUpdate();
}

void CCharacterStateBase::OnFixedUpdate() {
    if (m_pBehavior) m_pBehavior->OnFixedUpdate();
}

void CCharacterStateBase::SetInput(const sUIInputData& input) {
    if (m_pBehavior) m_pBehavior->SetInput(input);
}

bool CCharacterStateBase::CanActive(const engine::Any& obj, std::string& szReason) {
    // Clears what an earlier query left, so a refusal for lack of a behaviour comes with an empty
    // reason.
    szReason.clear();
    return m_pBehavior && m_pBehavior->CanActive(obj, szReason);
}

bool CCharacterStateBase::CanBreakOff(int nTargetState, int nBreakPriority) const {
    if (!CanBreakOffByState(nTargetState)) return false;
    // With a behaviour of priority 2, a switch at the default priority 0 is refused and one at 2
    // goes through.
    return !m_pBehavior || nBreakPriority >= m_pBehavior->GetBreakPriority();
}

// Behaviours that report no id of their own are therefore always replaced.
void CCharacterStateBase::SetBehavior(int nBehaviorEnum) {
    if (m_pBehavior && static_cast<int>(m_pBehavior->GetBehaviorEnum()) == nBehaviorEnum) return;
    CCharacterStateTable* pTable = table();
    engine::Owned<CCharacterBehaviorBase> pNew = pTable ? pTable->MakeBehavior(nBehaviorEnum) : nullptr;
    if (!pNew) return;
    // The new behaviour is complete before the old one is touched, so a failure at any step leaves
    // the old one installed. A failed `Create` has already stored its owner, hence the `Release`.
    if (!pNew->Create(this)) {
        pNew->Release();
        return;
    }
    if (m_pBehavior) m_pBehavior->Release();
    m_pBehavior = std::move(pNew);
    m_pBehavior->onBehaviorEnd.Add(this, &CCharacterStateBase::End);
}

int CCharacterStateBase::GetBehaviorID() const {
    return m_pBehavior ? static_cast<int>(m_pBehavior->GetBehaviorEnum()) : 0;
}

void CCharacterStateBase::End() {
    CCharacterStateTable* pOwner = table();
    if (!pOwner) return;
    // Removal comes first: it shuts the state down and leaves none current, so `SetState` neither
    // asks this state for permission nor breaks it off. The next state can still refuse, and then
    // the character has no current state.
    pOwner->RemoveState(this);
    pOwner->SetState(m_nNextState);
}

CCharacterBase* CCharacterStateBase::character() const {
    return dynamic_cast<CCharacterBase*>(table());
}

engine::Node& CCharacterStateBase::transform() const {
    // Usable only between `Create` and `Release`, as the owner is dereferenced without a check.
    return m_pOwner->StatesNode();
}

engine::Owned<CCharacterBehaviorBase> CCharacterBase::MakeBehavior(int nBehaviorEnum) const {
    return CCharacterBehaviorFactory::Get(nBehaviorEnum);
}

int CCharacterBase::CustomIDForLog() const {
    return EntityParts::CustomIDOf(entity());
}

void CCharacterBase::Describe(engine::Schema<CCharacterBase>& schema) {
    schema.Method("Active", &CCharacterBase::Active);
    schema.Method("ShutDown", &CCharacterBase::ShutDown);
}

CCharacterStateBase* CCharacterStateTable::GetState(int nState) const {
    if (nState < 0 || nState >= static_cast<int>(m_arrayState.size())) return nullptr;
    return m_arrayState[nState].Get();
}

void CCharacterStateTable::SetState(int nState, const engine::Any& obj, bool bForce, int nBreakPriority) {
    CCharacterStateBase* pTarget = GetState(nState);
    if (!pTarget) return;
    CCharacterStateBase* pCur = m_pCurState.Get();
    if (pTarget == pCur) return;
    if (!bForce) {
        // Both questions come before `BreakOff`, so a refusal leaves the current state running
        // undisturbed. Forcing skips both, which lets even a state without a behaviour become
        // current.
        if (pCur && !pCur->CanBreakOff(nState, nBreakPriority)) return;
        std::string szReason;
        if (!pTarget->CanActive(obj, szReason)) return;
    }
    if (pCur) pCur->BreakOff();
    const engine::Vec3 v3Pos = StatesNode().Position();
    engine::LogDebug("Character {} goes from state {} to {} at ({:.2f}, {:.2f})", CustomIDForLog(),
                     pCur ? pCur->GetStateEnum() : 0, nState, v3Pos.x, v3Pos.y);
    // Current before it starts, so that its behaviour may end itself at once.
    m_pCurState = pTarget;
    // If state 4 ends itself in here and names 1 as its next state, the nested `SetState` has
    // already made 1 current when this call returns.
    pTarget->Active(obj);
}

// Only the target is asked. A true answer does not cover `CanBreakOff`, so the current state may
// still refuse the switch.
bool CCharacterStateTable::CanActiveState(int nState, const engine::Any& obj, std::string& szReason) const {
    szReason.clear();
    if (nState < 0 || nState >= static_cast<int>(m_arrayState.size())) return false;
    if (m_pCurState && m_pCurState->GetStateEnum() == nState) return true;
    CCharacterStateBase* pState = GetState(nState);
    return pState && pState->CanActive(obj, szReason);
}

int CCharacterStateTable::GetStateID() const {
    return m_pCurState ? m_pCurState->GetStateEnum() : 0;
}

void CCharacterStateTable::SetInput(const sUIInputData& input) {
    if (CCharacterStateBase* pCur = m_pCurState.Get()) pCur->SetInput(input);
}

void CCharacterStateTable::SetBehavior(int nState, int nBehaviorEnum) {
    CCharacterStateBase* pState = GetState(nState);
    // Replacing a behaviour calls its `Release` but not its `ShutDown`, so a running one would be
    // cut off without its normal ending.
    if (!pState || pState == m_pCurState.Get()) return;
    pState->SetBehavior(nBehaviorEnum);
}

void CCharacterStateTable::RemoveState(CCharacterStateBase* pState) {
    if (!pState || pState != m_pCurState.Get()) {
        engine::LogError("CCharacter RemoveState error : {}",
                         pState ? std::to_string(pState->GetStateEnum()) : std::string("null state"));
        return;
    }
    // The state is still current while its behaviour shuts down; the pointer is cleared
    // afterwards.
    pState->ShutDown();
    m_pCurState = nullptr;
}

// Releases without shutting down, so a running state has to be stopped beforehand if its behaviour
// needs `OnShutDown`.
void CCharacterStateTable::ReleaseStates() {
    for (auto& pState : m_arrayState) {
        if (pState) pState->Release();
    }
    m_arrayState.clear();
    m_pCurState = nullptr;
}

void CCharacterBase::OnSubscribed() {
    const CEntity* pEntity = entity();
    if (const auto& pSystem = Systems().characterSystem; pSystem && pEntity) {
        // Added only when missing, so subscribing again keeps the data already recorded under this
        // id.
        if (!pSystem->GetCharacterSystemData(pEntity->nCustomID)) pSystem->AddCharacterSytemData(pEntity->nCustomID);
    }
}

void CCharacterBase::OnUnsubscribed() {
    StopAllRoutines();
    m_pConfig = nullptr;
}

void CCharacterBase::OnMonoLaunchCreate() {
    CEntity* pEntity = entity();
    if (!pEntity) return;
    m_pConfig = FindConfig<sCharacterConfig>(pEntity->nConfigID);
    // Without a row or a property part, neither the seeds nor the fight object's `Create` happen.
    if (!m_pConfig || !pEntity->propertyPart) return;
    SeedProperties();
    if (pEntity->fightObj) pEntity->fightObj->Create();
}

// Needs the entity, its property part and the config to be present, which `OnMonoLaunchCreate`
// checks before calling.
void CCharacterBase::SeedProperties() const {
    CPropertyPart& properties = *entity()->propertyPart;
    for (const sCharacterSeed& seed : CharacterSeeds(*m_pConfig)) {
        properties.InsertValueBeforeInitilize(ePropValueType::Original, seed.nKey, seed.nValue, seed.bSaved,
                                              seed.bSaved);
    }
    // Seeded outside `CharacterSeeds`, so other users of that list do not receive it.
    properties.InsertValueBeforeInitilize(ePropValueType::Original, DPropertyKey::duiyou_shangxian, 1, false, false);
}

void CCharacterBase::OnMonoLaunchActive() {
    // Remembered even when the node is inactive; `OnEnabled` then does the start later.
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) StartUp();
}

void CCharacterBase::StartUp() {
    if (m_bRunning) return;
    // Set before anything starts, so a nested call from a behaviour returns at once.
    m_bRunning = true;
    if (CCharacterStateBase* pCur = m_pCurState.Get()) pCur->Active({});
    CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) pEntity->fightObj->Active();
    if (pEntity) CGameSceneMgr::SetCharacterEntity(pEntity);
}

void CCharacterBase::OnEnabled() {
    if (m_bInit) StartUp();
}

void CCharacterBase::OnDisabled() {
    if (!m_bInit) return;
    // `Stop` does nothing if a launch shutdown already ran, but the entity is still taken out of
    // the scene here. `m_bInit` stays true, so enabling the node starts the character again.
    Stop();
    CEntity* pEntity = entity();
    if (pEntity) CGameSceneMgr::RemoveCharacterEntity(pEntity);
    StopAllRoutines();
}

void CCharacterBase::OnMonoLaunchShutDown() {
    Stop();
}

void CCharacterBase::Stop() {
    if (!m_bRunning) return;
    m_bRunning = false;
    // The state is shut down but remains current, so the next `StartUp` activates the same one,
    // with an empty activation object.
    if (CCharacterStateBase* pCur = m_pCurState.Get()) pCur->ShutDown();
    CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) pEntity->fightObj->ShutDown();
}

void CCharacterBase::OnMonoLaunchRelease() {
    CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) pEntity->fightObj->Release();
}
