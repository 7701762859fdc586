/*
 * Places a trap or thrown device, brings it to rest and lets its stay component strike. Create
 * hands the attack record down to the stay, and Fly moves the object until Land sends the landed
 * trigger to its state machine. Active and ShutDown then switch the stay, and each kind of stay
 * hangs its strike on a different moment: a collider contact, the node being enabled, or a
 * repeating timer. The strikes go through CFightUnit with the stored record, and Finish reports
 * that the stay is done.
 */
#include "combat/traps/placed_objects.h"

#include <algorithm>

#include "combat/fight/fight_hit_trigger.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "engine/animation/animator.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "presentation/animation_triggers.h"
#include "story/fsm/fsm_part.h"
#include "world/game_scene_mgr.h"

namespace {

using namespace PlacedRules;

}  // namespace

void CPlaceObj::Describe(engine::Schema<CPlaceObj>& schema) {
    schema.Method("Release", &CPlaceObj::Release);
}

bool CPlaceObj::Create(const sFightData& pFightData) {
    m_pFightData = pFightData.Copy();
    // Inactive children are searched too, so a stay that is still switched off gets its record. An
    // object without a stay is valid and also reports success.
    auto* pStay = GetNode().GetInChildren<CPlaceObjStay_Base>(engine::Inactive::Include);
    if (!pStay) return true;
    sFightData stayData = pFightData.Copy();
    stayData.v3AttackPos = engine::Flat(GetNode().Position());
    pStay->Create(stayData);
    return true;
}

// When Start returns false no tween is running and its arrival callback will not come, so the
// landing is reported from here.
void CPlaceObj::Fly(float fFlySpeed, engine::Vec3 v3EndPos) {
    if (!m_flight.Start(GetNode(), fFlySpeed, v3EndPos, {this, &CPlaceObj::OnFlyUpdate}, {this, &CPlaceObj::Land})) {
        Land();
    }
}

// Runs after each step of the tween. On a blocked step KeepsClear has already killed the tween and
// moved the object back before the wall, so only the landing is left to report.
void CPlaceObj::OnFlyUpdate() {
    if (!m_flight.KeepsClear(GetNode())) Land();
}

void CPlaceObj::Land() {
    if (auto* pFSM = GetNode().Get<CFSMPart>()) pFSM->Trigger(kTriggerLanded);
}

void CPlaceObj::Release() {
    GetNode().Destroy();
}

void CPlaceObjStay_Base::Describe(engine::Schema<CPlaceObjStay_Base>& schema) {
    schema.Field("m_onFinishCallback", &CPlaceObjStay_Base::m_onFinishCallback);
    schema.Method("Active", &CPlaceObjStay_Base::Active);
    schema.Method("ShutDown", &CPlaceObjStay_Base::ShutDown);
    schema.Method("Finish", &CPlaceObjStay_Base::Finish);
    schema.Method("Release", &CPlaceObjStay_Base::Release);
}

// The flag is set before the hook runs, so an override of OnActive already sees the stay as armed.
// ShutDown keeps the same order.
void CPlaceObjStay_Base::Active() {
    m_bActive = true;
    OnActive();
}

void CPlaceObjStay_Base::ShutDown() {
    m_bActive = false;
    OnShutDown();
}

void CPlaceObjStay_ColliderOnce::Describe(engine::Schema<CPlaceObjStay_ColliderOnce>& schema) {
    schema.Inherit<CPlaceObjStay_Base>();
    schema.Field("m_onStartCallback", &CPlaceObjStay_ColliderOnce::m_onStartCallback);
    schema.Field("m_pAnimator", &CPlaceObjStay_ColliderOnce::m_pAnimator);
    schema.Field("m_pAnimationTrigger", &CPlaceObjStay_ColliderOnce::m_pAnimationTrigger);
    schema.Field("m_pColliderAttack", &CPlaceObjStay_ColliderOnce::m_pColliderAttack);
}

// Entering and staying both lead here, so a unit that stood in the area before the stay was armed
// is struck on a later contact. An attack that does not succeed leaves m_bAttacked false, and the
// next contact tries again.
void CPlaceObjStay_ColliderOnce::TryStrike(engine::Collider& other) {
    if (!m_bActive || m_bAttacked) return;
    CFightHitTrigger* pTrigger = other.GetNode().Get<CFightHitTrigger>();
    if (!pTrigger) return;
    const sFightResultData result =
        CFightUnit::Attack(engine::Flat(GetNode().Position()), pTrigger, m_pFightData.Copy(), true);
    if (!result.bSucc) return;
    // Set before the callbacks, so nothing they set off can bring a second strike.
    m_bAttacked = true;
    m_onStartCallback();
    if (auto* pRelay = m_pAnimationTrigger.Get()) pRelay->SetOnEndCallback({this, &CPlaceObjStay_Base::Finish});
    if (auto* pAnimator = m_pAnimator.Get()) pAnimator->Play(kStateAttack);
    ShakeFor(m_pFightData.eStrength);
}

void CPlaceObjStay_Once::Describe(engine::Schema<CPlaceObjStay_Once>& schema) {
    schema.Inherit<CPlaceObjStay_Base>();
    schema.Field("m_nAttackNum", &CPlaceObjStay_Once::m_nAttackNum);
    schema.Field("m_pAnimator", &CPlaceObjStay_Once::m_pAnimator);
    schema.Field("m_pAnimationTrigger", &CPlaceObjStay_Once::m_pAnimationTrigger);
    schema.Field("m_pColliderAttack", &CPlaceObjStay_Once::m_pColliderAttack);
}

// Arming only sets m_bIsActive, so a node that is already shown when it is armed strikes nothing
// until it is enabled again.
void CPlaceObjStay_Once::OnEnabled() {
    if (!m_bIsActive) return;
    auto* pAnimator = m_pAnimator.Get();
    auto* pRelay = m_pAnimationTrigger.Get();
    auto* pCollider = m_pColliderAttack.Get();
    if (!pAnimator || !pRelay || !pCollider) return;
    // The end callback is in place before the animation starts, so its end event finds Finish
    // waiting.
    pRelay->SetOnEndCallback({this, &CPlaceObjStay_Base::Finish});
    pAnimator->Play(kStateAttack);
    CFightUnit::AttackWithCollider(engine::Flat(GetNode().Position()), pCollider, m_pFightData.Copy(), true,
                                   m_nAttackNum);
}

void CPlaceObjStay_Jicixianjing::Describe(engine::Schema<CPlaceObjStay_Jicixianjing>& schema) {
    schema.Inherit<CPlaceObjStay_Base>();
    schema.Field("m_pAnimator", &CPlaceObjStay_Jicixianjing::m_pAnimator);
}

// The first spike comes after 1/12 s and the other 35 follow 1/24 s apart, so the last fires about
// 1.54 s after arming and Finish runs about 3 s later.
void CPlaceObjStay_Jicixianjing::OnActive() {
    auto* pAnimator = m_pAnimator.Get();
    if (!pAnimator) return;
    pAnimator->Play(kStateAttack);
    CallRepeating(kFirstSpikeSeconds, kSpikeSeconds, &CPlaceObjStay_Jicixianjing::Fire);
}

void CPlaceObjStay_Jicixianjing::Fire() {
    // Spike 13 is the second of the second sweep: 10 * 1 - 30 * 1 gives -20 degrees from the
    // node's right.
    const engine::Vec2 v2Dir = SpikeDirection(engine::Flat(GetNode().Right()), m_nSpawnIndex);
    if (StartsSweep(m_nSpawnIndex)) m_listAttackedUID.clear();

    const engine::Vec2 v2From = engine::Flat(GetNode().Position());
    const CGameSceneMgr* pScene = CGameSceneMgr::Instance();
    for (const engine::Uid uid : CFightUnit::SeekWithLine(v2From, v2Dir, kSpikeLength, m_pFightData.Copy(), true)) {
        if (std::ranges::find(m_listAttackedUID, uid) != m_listAttackedUID.end()) continue;
        CEntity* pEntity = pScene ? pScene->GetEntity(uid) : nullptr;
        IFightObj* pFightObj = pEntity ? pEntity->fightObj.Get() : nullptr;
        if (!pFightObj) continue;
        const auto listTrigger = pEntity->GetNode().GetAllInChildren<CFightHitTrigger>();
        if (listTrigger.empty()) continue;
        sFightResultData result;
        // A unit that could not be struck is not remembered, and the ray goes on to the next one.
        // The first success ends the loop, so one spike strikes at most one unit.
        if (!CFightUnit::ExecuteAttack(v2From, m_pFightData, pFightObj, listTrigger, true, result)) continue;
        m_listAttackedUID.push_back(uid);
        break;
    }
    if (++m_nSpawnIndex >= kSpikeCount) {
        CancelCall(&CPlaceObjStay_Jicixianjing::Fire);
        // This wait is a pending call as well, so shutting down or disabling the stay during it
        // cancels Finish.
        CallLater(kFinishSeconds, [this] { Finish(); });
    }
}
