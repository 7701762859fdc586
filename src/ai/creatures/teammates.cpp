/*
 * Sets up workers as fighting teammates or as figures at home, and ties the ranged ones to the
 * ammunition in the player's bag. Both kinds give their hit points to the property part on
 * creation and have them brought within the maximum at launch. The ranged graph moves between
 * fighting and following as the ammunition runs out or returns: attacks take it from the bag, and
 * the material transitions look again when a message says the stock may have changed.
 */
#include "ai/creatures/teammates.h"

#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/follow_state.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "buildings/staff/worker_system.h"
#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_data.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "core/game_system.h"
#include "core/messages.h"
#include "data/tables/equipment_config.h"
#include "data/tables/unit_config.h"
#include "engine/scene/node.h"
#include "hud/fight/monster_info.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "ui/ui_define.h"
#include "world/game_scene_mgr.h"

namespace {

// Far above any maximum: the launch brings it down to the maximum, unless a saved value from an earlier scene wins.
constexpr int kFreshHP = 999999;

// Counts the bag of the current player character. With no container system or no current character
// (id 0) the answer is 0, which callers read as having run out.
int PlayerHolds(int nMaterialID) {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    if (!pContainers || nPlayer == 0) return 0;
    return pContainers->GetMaterialNumInContainer(nPlayer, eContainerTypeEnum::Bag, nMaterialID);
}

// The worker's record gives the maximum, which is not saved; the current value is, under the worker's id.
void SetUpHitPoints(CEntity* pEntity) {
    CPropertyPart* pProperties = pEntity ? pEntity->propertyPart.Get() : nullptr;
    if (!pProperties) return;
    const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
    const CWorker* pWorker = pWorkers ? pWorkers->GetWorker(pEntity->nCustomID) : nullptr;
    if (pWorker && pWorker->config())
        pProperties->InsertValueBeforeInitilize(ePropValueType::Original, DPropertyKey::hp_shangxian,
                                                pWorker->config()->nHP, false, false);
    pProperties->InsertValueBeforeInitilize(ePropValueType::Original, DPropertyKey::hp_dangqian, kFreshHP, true, true);
}

void ClampHitPoints(CAIFSM& machine) {
    CEntity* pEntity = machine.entity();
    // Skipped for a node that is inactive in the hierarchy, or an entity without a fight object.
    if (machine.GetNode().IsActiveInHierarchy() && pEntity && pEntity->fightObj) pEntity->fightObj->SysncHP();
}

// The ammunition of the weapon in the worker's hand; 0, which nobody holds, without one.
int AmmunitionOf(const CEntity* pEntity) {
    IEquipmentSystem* pEquipments = Systems().equipmentSystem.Get();
    CEquipment* pWeapon = pEquipments && pEntity ? pEquipments->GetEquipmentByType(
                                                       sEquipmentConfig::eEquipPart::Shortcut, pEntity->nCustomID)
                                                 : nullptr;
    const sEquipmentConfig* pConfig = pWeapon ? pWeapon->pEquipmentConfig() : nullptr;
    return pConfig ? pConfig->nAmmo : 0;
}

}  // namespace

CAIState_Attack_ReduceMaterial::CAIState_Attack_ReduceMaterial(std::string szAttackBehaviorName, int nMaterialID)
    : CAIState_Attack(std::move(szAttackBehaviorName), false), m_nMaterialID(nMaterialID) {}

void CAIState_Attack_ReduceMaterial::OnActive() {
    // Tested on each entry, since the bag may have been emptied after the last shot. The exit is
    // taken without starting the base attack, so no behaviour is played for a shot that cannot be
    // paid for.
    if (PlayerHolds(m_nMaterialID) == 0) {
        GoToExitState();
        return;
    }
    CAIState_Attack::OnActive();
}

// One piece is paid when the behaviour finishes, not when it starts, and before the base class
// does its own finishing. With one piece left, OnActive lets the attack begin, this call brings
// the bag to 0, and the next entry turns away at once.
void CAIState_Attack_ReduceMaterial::OnBehaviorFinishCallback(const std::string& szName) {
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    if (pContainers && nPlayer != 0)
        pContainers->RemoveMaterialFromContainer(nPlayer, eContainerTypeEnum::Bag, m_nMaterialID, 1, true);
    CAIState_Attack::OnBehaviorFinishCallback(szName);
}

void CAITransition_Teamate_Material::OnActive() {
    Events::Sub(this, {eMSG::Material_ChangeNum, eMSG::Container_Change});
}

// The list has to match the one in OnActive, or a message would stay subscribed.
void CAITransition_Teamate_Material::Unsubscribe() {
    Events::UnSub(this, {eMSG::Material_ChangeNum, eMSG::Container_Change});
}

int CAITransition_Teamate_Material::HeldByPlayer() const {
    return PlayerHolds(m_nMaterialID);
}

// Sorts out the messages that can alter the answer. A container change counts when it is the
// player's, whatever the material; a material change counts when it is this material, whoever
// holds it. Neither amount is taken from the message, because the bag itself is what HeldByPlayer
// counts.
void CAITransition_Teamate_Material::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    bool bConcerns = false;
    if (eEvent == eMSG::Container_Change) {
        const auto* pChange = sData.Get<eMSG::sContainer_Change>();
        bConcerns = pChange && pChange->nCustomID == CGameSceneMgr::GetCurrentChararcterCustomID();
    } else if (eEvent == eMSG::Material_ChangeNum) {
        const auto* pChange = sData.Get<eMSG::sMaterial_ChangeNum>();
        bConcerns = pChange && pChange->nConfigID == m_nMaterialID;
    }
    if (bConcerns) Tick();
}

void CAIFSM_Teamate::OnCreate() {
    CAIFSM_Avatarable::OnCreate();
    CEntity* pEntity = entity();
    IFightObj* pPlayerFight = PlayerFightObj();
    // A teammate fights within the player's territory rather than one of its own. This is skipped
    // if either side has no fight object yet.
    if (pPlayerFight && pEntity && pEntity->fightObj) pEntity->fightObj->SetTerritory(pPlayerFight->territory());
    SetUpHitPoints(pEntity);
}

void CAIFSM_Teamate::OnMonoLaunchActive() {
    ClampHitPoints(*this);
}

// From here until OnShutDown it listens to its own fight object, to keep its look in step with the
// fight state, and to windows closing, for a change of name.
void CAIFSM_Teamate::OnActive() {
    LookAtPlayer(*this);
    CAIFSM_Avatarable::OnActive();
    if (CEntity* pEntity = entity(); pEntity && pEntity->fightObj)
        m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onStateEnter, this, &CAIFSM_Teamate::OnStateEnter);
    Events::Sub(this, eMSG::UI_Wnd_Hide);
}

void CAIFSM_Teamate::OnStateEnter(IFightObj::eFightObjState eState) {
    FollowFightStateWithLook(*this, eState);
}

void CAIFSM_Teamate::OnShutDown() {
    // Ending the look is left out when the scene manager or the player's entity is already gone.
    // The rest of the shutdown happens regardless.
    if (CGameSceneMgr::Instance() && CGameSceneMgr::GetCurrentCharacterEntity()) StopLookingAtPlayer(*this);
    CAIFSM_Avatarable::OnShutDown();
    m_subscriptions.Clear();
    Events::UnSub(this, eMSG::UI_Wnd_Hide);
}

void CAIFSM_Teamate::OnRelease() {
    CAIFSM_Avatarable::OnRelease();
    // Repeated from OnShutDown, so the machine does not stay registered if it is released without
    // having been shut down.
    Events::UnSub(this, eMSG::UI_Wnd_Hide);
}

// A new name given in the naming window shows over the head at once.
void CAIFSM_Teamate::OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    CAIFSM_Avatarable::OnExecute(eEvent, dwSrcID, sData);
    if (eEvent != eMSG::UI_Wnd_Hide) return;
    const auto* pWnd = sData.Get<eMSG::sUI_Wnd>();
    if (!pWnd || pWnd->eWnd != CUIDefine::eUIWnd::UI_Game_Worker_Name) return;
    // Inactive children are searched too, so a name display that is hidden at the moment is also
    // refreshed.
    if (auto* pInfo = GetNode().GetInChildren<CUIMonsterInfo>(engine::Inactive::Include)) pInfo->RefreshName();
}

// The fight object's own death handling runs after this and takes the teammate out of the scene's fights.
void CAIFSM_Teamate::OnDead(const sFightData& pFightData, const sFightResultData& pResultData) {
    CAIFSM_Avatarable::OnDead(pFightData, pResultData);
    CEntity* pEntity = entity();
    if (!pEntity || !pEntity->fightObj) return;
    // The current value is the one that is saved, so it is filled up here; otherwise the worker
    // would carry the hit points of its death into later scenes.
    pEntity->fightObj->SetHPToMax();
    CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    // The killer is looked up by the id in the fight data and may no longer be there. Then, as
    // with a killing buff of 0, no buff is given.
    CEntity* pKiller = pMgr ? pMgr->GetEntity(pFightData.UID) : nullptr;
    const int nBuff = pKiller && pKiller->fightObj ? pKiller->fightObj->KillingBuff() : 0;
    if (nBuff != 0 && pEntity->buffPart) pEntity->buffPart->AddBuff(nBuff, pKiller);
}

void CAIFSM_Teamate::CreateRangedStates() {
    // Read once, while the graph is built, and handed to the attack and both material transitions,
    // so all three speak of the same material. Without a weapon it is 0, which counts as none
    // held, and that sends the teammate to following.
    const int nMaterialID = AmmunitionOf(entity());
    using eState = eTeamateRangedAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::H_Attack);
    constexpr G::Scope Normal = G::In(eState::Attack_H_Normal);

    // H_Attack, the parent of all the states below, is not declared in this method; it is left to
    // this call.
    CreateAllyOuterStates(graph);
    // The transition sits on the parent, so running out of ammunition ends seeking, attacking and
    // confronting alike. Within it the round is confront, seek, attack and back to confront,
    // beginning with confront.
    graph.State<CAIHState>(Attack, eState::Attack_H_Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_Teamate_NoMaterial>(G::At(Attack, eState::Attack_H_Follow), nMaterialID);
    graph.State<CAIState_Seek>(Normal, eState::Attack_Seek, eState::Attack_Attack, "run", true,
                               static_cast<int>(eState::Attack_Confront));
    graph.State<CAIState_Attack_ReduceMaterial>(Normal, eState::Attack_Attack, eState::Attack_Confront, "attack",
                                                nMaterialID);
    graph
        .State<CAIState_Confront>(Normal, eState::Attack_Confront, eState::Attack_Seek, "stand", "move_yunjiasu",
                                  "move_pingyi")
        .Initial();
    // The counterpart of the state above: it follows until the material is held again, then
    // re-enters the fighting states at their initial one, confront.
    graph.State<CAIState_FollowCharacter>(Attack, eState::Attack_H_Follow, G::Exit::None(), "stand", "walk", true)
        .To<CAITransition_Teamate_HaveMaterial>(G::At(Attack, eState::Attack_H_Normal), nMaterialID);
}

// Hit points are set up as for a fighting teammate, but no territory is taken from the player.
void CAIFSM_Teamate_Home::OnCreate() {
    CAIFSM_Avatarable::OnCreate();
    SetUpHitPoints(entity());
}

void CAIFSM_Teamate_Home::OnMonoLaunchActive() {
    ClampHitPoints(*this);
}

void CAIFSM_Teamate_Home::OnCreateState() {
    using eState = eTeamateHomeAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    // Two states that hand over to each other; the home graph has no fighting in it.
    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, eState::Attract, "stand", "walk").Initial();
    graph.State<CAIState_Attract>(G::Root, eState::Attract, eState::Partrol, "stand");
}
