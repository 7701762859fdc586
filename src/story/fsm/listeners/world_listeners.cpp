/*
 * Judges deaths, bag contents, an observer's surroundings and kill counts, and moves the story's
 * machines on when they are as wanted. Most listeners here give the shared base an `IsMet`, which
 * reads the live scene or a game system at each look, so signals and events serve as moments to
 * look and not as evidence. Two work outside that base: the observer listener triggers straight
 * from its signal, and the kill count function checks when it is shown again. Signal subscriptions
 * are taken in `OnEnabled` and cleared in `OnDisabled`.
 */
#include "story/fsm/listeners/world_listeners.h"

#include <algorithm>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/kill_count_system.h"
#include "combat/properties/property_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/trade_config.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "world/game_scene_mgr.h"
#include "world/observer/observer.h"

namespace {

// No entity, or an entity without a fight object, counts as not dead.
bool IsDeadFighter(const CEntity* pEntity) {
    return pEntity && pEntity->fightObj && pEntity->fightObj->IsDead();
}

}  // namespace

void CFSMTriggerListener_AllChildUnitDead::Describe(engine::Schema<CFSMTriggerListener_AllChildUnitDead>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_pRoot", &CFSMTriggerListener_AllChildUnitDead::m_pRoot);
}

// The subscriptions, the shown check and the count all take their root from here, so they agree on
// one tree.
engine::Node& CFSMTriggerListener_AllChildUnitDead::Root() const {
    engine::Node* pRoot = m_pRoot.Get();
    return pRoot ? *pRoot : GetNode();
}

// Subscribes before calling the base, whose check may run the function at once. The fighters and
// machines are gathered at this moment: one added below the root later is counted by `IsMet`, but
// its signals are first heard after the next enable.
void CFSMTriggerListener_AllChildUnitDead::OnEnabled() {
    const engine::Node& root = Root();
    for (CFightObj* pFight : root.GetAllInChildren<CFightObj>(engine::Inactive::Include)) {
        m_subscriptions.Add(*pFight, &CFightObj::onDead, this, &CFSMTriggerListener_AllChildUnitDead::OnDead);
    }
    for (CFSMPart* pFSM : root.GetAllInChildren<CFSMPart>(engine::Inactive::Include)) {
        m_subscriptions.Add(*pFSM, &CFSMPart::onChangeState, this,
                            &CFSMTriggerListener_AllChildUnitDead::OnChangeState);
    }
    CFSMTriggerListener_Watch::OnEnabled();
}

void CFSMTriggerListener_AllChildUnitDead::OnDisabled() {
    CFSMTriggerListener_Watch::OnDisabled();
    // Without this, the next `OnEnabled` would add a second set of subscriptions to the first.
    m_subscriptions.Clear();
}

// The fight data is not used, since `IsMet` counts the whole tree again.
void CFSMTriggerListener_AllChildUnitDead::OnDead(const sFightData& /*fightData*/,
                                                  const sFightResultData& /*resultData*/) {
    CheckTrigger();
}

void CFSMTriggerListener_AllChildUnitDead::OnChangeState(CFSMPart* /*pFSM*/, int /*nOldState*/, int /*nNewState*/) {
    CheckTrigger();
}

// The root's own flag, not its place in the hierarchy: a root shown under a hidden parent still counts its fighters,
// of which none is then shown, so the condition holds.
void CFSMTriggerListener_AllChildUnitDead::CheckTrigger() {
    if (!Root().IsActiveSelf()) return;
    CFSMTriggerListener_Watch::CheckTrigger();
}

// Hidden fighters count as down. With one dead, one hidden and one standing the condition fails;
// once the last is killed or hidden it holds. A root with no fighters holds as well.
bool CFSMTriggerListener_AllChildUnitDead::IsMet() const {
    const std::vector<CFightObj*> listFight = Root().GetAllInChildren<CFightObj>(engine::Inactive::Include);
    return std::ranges::all_of(listFight, [](const CFightObj* pFight) {
        return !pFight->GetNode().IsActiveInHierarchy() || pFight->IsDead();
    });
}

void CFSMTriggerListener_UnitDead::Describe(engine::Schema<CFSMTriggerListener_UnitDead>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nCustomID", &CFSMTriggerListener_UnitDead::m_nCustomID);
}

bool CFSMTriggerListener_UnitDead::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sFight_Dead::CustomID_Dead, m_nCustomID);
}

// A unit found in the scene is judged by its fight object alone, even when that says alive; the
// saved properties are read just for a unit that is not there.
bool CFSMTriggerListener_UnitDead::IsMet() const {
    const CGameSceneMgr* pScene = CGameSceneMgr::Find();
    if (const CEntity* pEntity = pScene ? pScene->GetEntityByCustomID(m_nCustomID) : nullptr)
        return IsDeadFighter(pEntity);
    IPropertySystem* pProperties = Systems().propertySystem.Get();
    const sPropertySystemData* pData = pProperties ? pProperties->GetDataByCustomID(m_nCustomID) : nullptr;
    // A unit with no saved properties, or with no hit point entry among them, counts as not dead.
    // The saved value must be exactly 0.
    if (!pData) return false;
    const auto hp = pData->dicNode.find(DPropertyKey::hp_dangqian);
    return hp != pData->dicNode.end() && hp->second.nPropertyValue.GetValue(ePropValueType::AfterCul) == 0;
}

void CFSMTriggerListener_PlayerDead::Describe(engine::Schema<CFSMTriggerListener_PlayerDead>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
}

// The death event runs the function without asking this. It serves the launch activate step and
// later enables, and so catches a player who is already dead by then.
bool CFSMTriggerListener_PlayerDead::IsMet() const {
    return IsDeadFighter(CGameSceneMgr::GetCurrentCharacterEntity());
}

void CFSMTriggerListener_HaveMaterial::Describe(engine::Schema<CFSMTriggerListener_HaveMaterial>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nMaterialID", &CFSMTriggerListener_HaveMaterial::m_nMaterialID, "Material");
    schema.Field("m_nTargetNum", &CFSMTriggerListener_HaveMaterial::m_nTargetNum);
}

// The player's ID is read at each event rather than kept, so the filter follows a change of
// current character. Changes to other owners' containers are dropped.
bool CFSMTriggerListener_HaveMaterial::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sContainer_Change::nCustomID, CGameSceneMgr::GetCurrentChararcterCustomID());
}

bool CFSMTriggerListener_HaveMaterial::IsMet() const {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    if (!pContainers) return false;
    const int nHeld = pContainers->GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                             eContainerTypeEnum::Bag, m_nMaterialID);
    return nHeld >= m_nTargetNum;
}

void CFSMTriggerListener_AI_TuZiFlee::Describe(engine::Schema<CFSMTriggerListener_AI_TuZiFlee>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
}

// Subscribes before the first look, so the subscription is in place when the function runs. If
// something is already in the observer's list, nothing fires until an exit.
void CFSMTriggerListener_AI_TuZiFlee::OnEnabled() {
    CObserver* pObserver = GetNode().Get<CObserver>();
    if (!pObserver) return;
    m_subscriptions.Add(*pObserver, &CObserver::onExit, this, &CFSMTriggerListener_AI_TuZiFlee::OnObserverExit);
    if (pObserver->GetObserverList().empty()) Trigger();
}

void CFSMTriggerListener_AI_TuZiFlee::OnDisabled() {
    m_subscriptions.Clear();
}

// Any exit is enough: with two in sight, the first to leave fires this although one remains.
void CFSMTriggerListener_AI_TuZiFlee::OnObserverExit(CObserver* /*pOther*/) {
    Trigger();
}

void CFSMFunction_KillCountListener::Describe(engine::Schema<CFSMFunction_KillCountListener>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nCountEnum", &CFSMFunction_KillCountListener::m_nCountEnum);
}

void CFSMFunction_KillCountListener::OnEnabled() {
    if (isOnEnable) CheckTrigger();
}

void CFSMFunction_KillCountListener::OnDisabled() {
    // Nothing sets this back to false, so after the first hiding each later showing checks the
    // count.
    isOnEnable = true;
}

void CFSMFunction_KillCountListener::CheckTrigger() {
    if (IsMet()) TriggerFSM(m_nFSMParam);
}

// A boss without a challenge row has no count to reach, so it holds the machine back.
bool CFSMFunction_KillCountListener::IsMet() const {
    // A value other than these two has no threshold to compare with, so the condition holds.
    if (m_nCountEnum != KillCountEnum::Sliver && m_nCountEnum != KillCountEnum::Golden) return true;
    const IKillCountSystem* pKills = Systems().killCountSystem.Get();
    // An absent system lets the machine go on here, whereas the other conditions that read a
    // system count it as not met.
    if (!pKills) return true;
    const auto& table = Table<CChallegeCountConfigLoader>();
    // Each counted unit must reach its own threshold: with `Silver` 3 for both, kills of 3 and 2
    // fail at the second. An empty dictionary holds, and a unit that is not in it is not asked
    // about.
    for (const auto& [nUnitID, nKills] : pKills->GetDictionary()) {
        const auto pConfig = table.GetConfig(nUnitID);
        if (!pConfig) return false;
        const int nNeed = m_nCountEnum == KillCountEnum::Sliver ? pConfig->Silver : pConfig->Golden;
        if (nKills < nNeed) return false;
    }
    return true;
}
