/*
 * Runs scripted creatures of a shared scene as steps of a state machine: each function moves,
 * plays or waits, then raises its machine through TriggerFSM. Flights go in a straight line
 * through MoveTo, which reports to OnMoveEndCallback, sometimes before it returns. The creature
 * that hits send flying keeps flags for flight and for being set off, and these decide whether a
 * hit, fire or the clock may act. The attack and the respawn begin in a routine started on
 * enabling and stopped on disabling.
 */
#include "lan/scene/set_pieces.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/navmesh_util.h"
#include "engine/animation/animator.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/animation_part.h"
#include "presentation/animation_triggers.h"
#include "story/functions/shared_rules.h"
#include "world/triggers/scene_fire.h"

namespace LAN {

namespace {

/// Moves the node to the spot at that speed and calls back on arrival; with no speed or no way to go, it is there at
/// once. Whatever moved the node before is stopped.
void MoveTo(engine::Node& node, engine::Vec2 v2Target, float fSpeed, engine::Callback<> onArrived) {
    const engine::Vec3 v3Target = engine::ToVec3(v2Target);
    // Stopped even when the node is only placed: an older tween left running would pull it off the
    // spot again.
    engine::tween::Kill(node);
    // On this path onArrived runs before MoveTo returns, so a caller must have set its own state
    // by then.
    if (fSpeed <= 0 || engine::Flat(node.Position()) == v2Target) {
        node.SetPosition(v3Target);
        onArrived();
        return;
    }
    // BySpeed makes the third argument a speed, not a duration: 3 units at speed 5 take 0.6
    // seconds.
    engine::tween::Move(node, v3Target, fSpeed).BySpeed().Linear().Then(std::move(onArrived));
}

}  // namespace

void CLanFSMFunction_AI_ChickDead::Describe(engine::Schema<CLanFSMFunction_AI_ChickDead>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_fFlyDist", &CLanFSMFunction_AI_ChickDead::m_fFlyDist);
    schema.Field("m_fFlySpeed", &CLanFSMFunction_AI_ChickDead::m_fFlySpeed);
    schema.Field("m_pTargetEntity", &CLanFSMFunction_AI_ChickDead::m_pTargetEntity);
    schema.Field("m_v3TargetPos", &CLanFSMFunction_AI_ChickDead::m_v3TargetPos);
    schema.Field("m_fGapAngle", &CLanFSMFunction_AI_ChickDead::m_fGapAngle);
    schema.Method("OnMoveEndCallback", &CLanFSMFunction_AI_ChickDead::OnMoveEndCallback);
}

void CLanFSMFunction_AI_ChickDead::OnTrigger(int /*nInputParam*/) {
    CLanEntity* pEntity = m_pTargetEntity.Get();
    if (!pEntity) return;
    engine::Node& body = pEntity->GetNode();
    const engine::Vec2 v2Pos = engine::Flat(body.Position());
    const int nStartAngle = engine::RandomInt(0, 360);
    // A spot counts only if it is on the navmesh and in plain sight of the present position,
    // because MoveTo goes straight there and finds no way round obstacles. The random start angle
    // turns the whole fan of directions.
    const std::vector<engine::Vec2> listSpot =
        SpotsAround(v2Pos, engine::Flat(body.Right()), m_fFlyDist, m_fGapAngle, nStartAngle, [&](engine::Vec2 v2Spot) {
            return CNavmeshUtil::PointIsOnNavmesh(v2Spot) && CNavmeshUtil::CheckLOS(v2Pos, v2Spot);
        });
    // One spot leaves nothing to choose: the machine is raised without a turn or a move, and
    // m_v3TargetPos keeps its former value.
    if (listSpot.size() == 1) return OnMoveEndCallback();

    const engine::Vec2 v2Target = listSpot[static_cast<std::size_t>(engine::RandomInt(0, int(listSpot.size())))];
    m_v3TargetPos = engine::ToVec3(v2Target);
    // It faces where it goes before it may arrive there at once and move its machine on.
    if (CLanRotationPart* pRotation = pEntity->rotationPart.Get()) pRotation->Rotate2Point(m_v3TargetPos, true);
    MoveTo(body, v2Target, m_fFlySpeed, {this, &CLanFSMFunction_AI_ChickDead::OnMoveEndCallback});
}

void CLanFSMFunction_AI_ChickDead::OnMoveEndCallback() {
    TriggerFSM(m_nFSMParam);
}

void CLanFSMFunction_AI_Liuhuangguai::Describe(engine::Schema<CLanFSMFunction_AI_Liuhuangguai>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_fTime2Respawn", &CLanFSMFunction_AI_Liuhuangguai::m_fTime2Respawn);
    schema.Field("m_nRespawnTriggerParam", &CLanFSMFunction_AI_Liuhuangguai::m_nRespawnTriggerParam);
    schema.Field("m_fFlyDist", &CLanFSMFunction_AI_Liuhuangguai::m_fFlyDist);
    schema.Field("m_fFlySpeed", &CLanFSMFunction_AI_Liuhuangguai::m_fFlySpeed);
    schema.Field("m_pFightObj", &CLanFSMFunction_AI_Liuhuangguai::m_pFightObj);
    schema.Field("m_pAnimator", &CLanFSMFunction_AI_Liuhuangguai::m_pAnimator);
    schema.Field("m_pAnimationPart", &CLanFSMFunction_AI_Liuhuangguai::m_pAnimationPart);
    schema.Field("m_szAnimationIdle", &CLanFSMFunction_AI_Liuhuangguai::m_szAnimationIdle);
    schema.Field("m_szAnimationFly", &CLanFSMFunction_AI_Liuhuangguai::m_szAnimationFly);
    schema.Field("m_listTriggerActiveGO", &CLanFSMFunction_AI_Liuhuangguai::m_listTriggerActiveGO);
    schema.Method("OnMoveEndCallback", &CLanFSMFunction_AI_Liuhuangguai::OnMoveEndCallback);
    schema.Method("ExecuteTrigger", &CLanFSMFunction_AI_Liuhuangguai::ExecuteTrigger);
}

// Every machine enables the creature with its place, but only the host's copy hears hits and counts the time: a
// client's copy, or the host's once it has stopped, does nothing, and says nothing, since nobody asked it to.
void CLanFSMFunction_AI_Liuhuangguai::OnEnabled() {
    if (!engine::NetworkManager::ServerActiveHere()) return;
    m_bEnabledAsHost = true;
    m_fEnableTime = engine::Time::SinceSceneLoad();
    m_bIsTrigger = false;
    m_bIsFlying = false;
    m_bRespawnRaised = false;
    SetTriggerObjectsActive(false);
    if (CLanFightObj* pFightObj = m_pFightObj.Get()) {
        m_heard.Add(*pFightObj, &CLanFightObj::onHitSucc, this, &CLanFSMFunction_AI_Liuhuangguai::OnHitSucc);
    }
}

// Undoes what the host's enabling did, also where the host has stopped since.
void CLanFSMFunction_AI_Liuhuangguai::OnDisabled() {
    if (!std::exchange(m_bEnabledAsHost, false)) return;
    // A flight still running would go on moving the node and call OnMoveEndCallback on a disabled
    // creature. The flags stay as they are until the next enabling on the host.
    if (CLanFightObj* pFightObj = m_pFightObj.Get()) engine::tween::Kill(pFightObj->GetNode());
    m_heard.Clear();
}

void CLanFSMFunction_AI_Liuhuangguai::OnLateFrame() {
    if (!m_bEnabledAsHost || !engine::NetworkManager::ServerActiveHere()) return;
    if (engine::Animator* pAnimator = m_pAnimator.Get()) {
        const std::string& szState = m_bIsFlying ? m_szAnimationFly : m_szAnimationIdle;
        if (!szState.empty()) pAnimator->Play(szState);
    }
    // Raised once when the time comes: raising it again in every frame would wipe the players' pending votes.
    if (!m_bRespawnRaised && !m_bIsFlying && !m_bIsTrigger &&
        engine::Time::SinceSceneLoad() - m_fEnableTime > m_fTime2Respawn) {
        // Set before the raise: if the raise disabled and enabled the creature at once, setting it
        // afterwards would overwrite the reset in OnEnabled. Hits do not restart the clock:
        // enabled at 12 with 30 seconds to wait, the creature is due past 42, or after landing if
        // it is flying then.
        m_bRespawnRaised = true;
        TriggerFSM(m_nRespawnTriggerParam);
    }
}

void CLanFSMFunction_AI_Liuhuangguai::OnHitSucc(const sLanFightData& pFightData,
                                                const sLanFightResultData& pResultData) {
    CLanFightObj* pFightObj = m_pFightObj.Get();
    // A hit in flight is ignored, so a running flight keeps its target. The tween check also
    // covers a node that something else is moving, which MoveTo would otherwise stop.
    if (!pFightObj || m_bIsFlying || m_bIsTrigger || engine::tween::IsRunning(pFightObj->GetNode()) ||
        pResultData.nDamageValue == 0) {
        return;
    }
    const engine::Vec2 v2Own = engine::Flat(GetNode().Position());
    // With m_fFlyDist at 3, a charge of 0.5 gives 1.5 units, while a charge of 0.1 is raised to
    // 0.2 and gives 0.6. There is no upper limit here.
    const float fLength = m_fFlyDist * std::max(pFightData.fChargePercent, 0.2f);
    // A hit without a direction pushes nowhere.
    const engine::Vec3 v3Dir = pResultData.v3AttackDir;
    // Normalizing a zero vector gives NaN, which would spread into the target, so the length is
    // tested first. A zero direction leaves the target at the creature's own place.
    const engine::Vec2 v2Dir = glm::length(v3Dir) > 0 ? engine::Flat(glm::normalize(v3Dir)) : engine::Vec2{};
    engine::Vec2 v2Target = v2Own + v2Dir * fLength;

    engine::Vec2 v2Stop{};
    if (!CNavmeshUtil::CheckLOS(v2Own, v2Target, v2Stop)) v2Target = v2Stop;
    // It must have a unit of room beyond where it lands.
    if (!CNavmeshUtil::CheckLOS(v2Target, v2Target + v2Dir, v2Stop)) {
        // Steps back from the obstacle by the direction's length. With the creature at 0, a target
        // at 1.5 and a wall at 2, the landing spot becomes 1. With the wall at 0.4 it would be
        // -0.6, behind the creature, so the way there is checked too and the hit dropped if it is
        // blocked.
        v2Target = v2Stop - v2Dir;
        if (!CNavmeshUtil::CheckLOS(v2Own, v2Target)) return;
    }
    Fly(v2Target);
}

void CLanFSMFunction_AI_Liuhuangguai::Fly(engine::Vec2 v2Target) {
    CLanFightObj* pFightObj = m_pFightObj.Get();
    if (!pFightObj) return;
    // Set before MoveTo, which may arrive at once and call OnMoveEndCallback inside this call; set
    // afterwards, the flag would stay on with nothing left to clear it.
    m_bIsFlying = true;
    const float fDistance = glm::distance(engine::Flat(GetNode().Position()), v2Target);
    if (CLanAnimationPart* pAnimation = m_pAnimationPart.Get(); pAnimation && m_fFlySpeed > 0 && fDistance > 0) {
        // The flight lasts distance divided by speed, so this factor fits a clip of one second to
        // it: 1.5 units at speed 5 take 0.3 seconds, and the factor is 3.33. OnMoveEndCallback
        // puts the speed back to 1.
        pAnimation->SetAnimatorSpeed(m_fFlySpeed / fDistance);
    }
    MoveTo(pFightObj->GetNode(), v2Target, m_fFlySpeed, {this, &CLanFSMFunction_AI_Liuhuangguai::OnMoveEndCallback});
}

void CLanFSMFunction_AI_Liuhuangguai::OnMoveEndCallback() {
    m_bIsFlying = false;
    if (CLanAnimationPart* pAnimation = m_pAnimationPart.Get()) pAnimation->SetAnimatorSpeed(1);
    if (m_bIsTrigger) ExecuteTrigger();
}

// Only a collider whose node carries CSceneTrigger_Fire counts, and m_bIsTrigger then shuts out
// later ones until the host's next enabling. At rest the creature goes off at once; in flight the
// objects are shown and OnMoveEndCallback runs ExecuteTrigger on landing.
void CLanFSMFunction_AI_Liuhuangguai::OnTriggerEntered(engine::Collider& other) {
    if (m_bIsTrigger || !other.GetNode().Get<CSceneTrigger_Fire>()) return;
    m_bIsTrigger = true;
    if (m_bIsFlying) return SetTriggerObjectsActive(true);
    ExecuteTrigger();
}

void CLanFSMFunction_AI_Liuhuangguai::ExecuteTrigger() {
    SetTriggerObjectsActive(false);
    TriggerFSM(m_nFSMParam);
}

void CLanFSMFunction_AI_Liuhuangguai::SetTriggerObjectsActive(bool bActive) {
    for (const auto& pNode : m_listTriggerActiveGO) {
        if (engine::Node* pObject = pNode.Get()) pObject->SetActive(bActive);
    }
}

void CLanFSMFunction_AI_Liuhuangguai_Attack::Describe(engine::Schema<CLanFSMFunction_AI_Liuhuangguai_Attack>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_nATK", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_nATK);
    schema.Field("m_nAttackEnum", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_nAttackEnum);
    schema.Field("m_nBuffID", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_nBuffID, "Buff");
    schema.Field("m_nCampID", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_nCampID);
    schema.Field("m_pAnimator", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_pAnimator);
    schema.Field("m_pAnimationTrigger", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_pAnimationTrigger);
    schema.Field("m_pColliderAttack", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_pColliderAttack);
    schema.Field("m_szAttackAnimation", &CLanFSMFunction_AI_Liuhuangguai_Attack::m_szAttackAnimation);
    schema.Method("ExAttack", &CLanFSMFunction_AI_Liuhuangguai_Attack::ExAttack);
}

void CLanFSMFunction_AI_Liuhuangguai_Attack::OnEnabled() {
    // The handle is kept so that OnDisabled can stop a start that is still pending: an attack
    // disabled within the 0.01 seconds is not played.
    m_pScheduled = StartRoutine(AttackSoon());
}

void CLanFSMFunction_AI_Liuhuangguai_Attack::OnDisabled() {
    StopRoutine(m_pScheduled);
}

engine::Routine CLanFSMFunction_AI_Liuhuangguai_Attack::AttackSoon() {
    co_await engine::Seconds{0.01f};
    ExAttack();
}

void CLanFSMFunction_AI_Liuhuangguai_Attack::ExAttack() {
    if (CAnimationEventTrigger* pRelay = m_pAnimationTrigger.Get()) {
        // Both callbacks are in place before the clip starts, so an event at its very beginning is
        // not missed. Without a relay the clip still plays, but nothing here then strikes or
        // raises the machine.
        pRelay->SetOnTriggerCallback({this, &CLanFSMFunction_AI_Liuhuangguai_Attack::OnAnimationTrigger});
        pRelay->SetOnEndCallback({this, &CLanFSMFunction_AI_Liuhuangguai_Attack::OnAnimationEnd});
    }
    // From its start each time: an attack that has played to its end would otherwise not play again.
    if (engine::Animator* pAnimator = m_pAnimator.Get(); pAnimator && !m_szAttackAnimation.empty()) {
        pAnimator->PlayFrom(m_szAttackAnimation);
    }
}

// Every machine plays the attack, but only the host strikes: the players' characters take the host's hit once.
void CLanFSMFunction_AI_Liuhuangguai_Attack::OnAnimationTrigger() {
    if (!engine::NetworkManager::ServerActiveHere()) return;
    const engine::Vec2 v2Own = engine::Flat(GetNode().Position());
    sLanFightData attack;
    attack.nAttackEnum = m_nAttackEnum;
    attack.UID = engine::Uid{};
    attack.eStrength = eFightStrength::Heavy;
    attack.nCampID = m_nCampID;
    attack.nATK = m_nATK;
    // A buff number of 12 gives the text 12=100, and 0 gives an empty text.
    attack.szBuffString = m_nBuffID != 0 ? fmt::format("{}=100", m_nBuffID) : std::string();
    attack.nDamageGain = 0;
    attack.fChargePercent = 0;
    attack.bAttackByBuff = false;
    attack.v3AttackPos = v2Own;
    attack.v3AttackDir = GetNode().Right();
    CLanFightUnit::AttackWithCollider(v2Own, m_pColliderAttack.Get(), attack, true, CLanFightUnit::kNoCap, false);
}

// The host alone moves the machine on; a client's raise would reach the host as a second one.
void CLanFSMFunction_AI_Liuhuangguai_Attack::OnAnimationEnd() {
    if (engine::NetworkManager::ServerActiveHere()) TriggerFSM(m_nFSMParam);
}

void CLanFSMFunction_AI_Liuhuangguai_Respawn::Describe(
    engine::Schema<CLanFSMFunction_AI_Liuhuangguai_Respawn>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_fTriggerTime", &CLanFSMFunction_AI_Liuhuangguai_Respawn::m_fTriggerTime);
    schema.Field("m_pSpawnRoot", &CLanFSMFunction_AI_Liuhuangguai_Respawn::m_pSpawnRoot);
    schema.Method("Spawn", &CLanFSMFunction_AI_Liuhuangguai_Respawn::Spawn);
}

void CLanFSMFunction_AI_Liuhuangguai_Respawn::OnEnabled() {
    if (engine::NetworkManager::ServerActiveHere()) m_pScheduled = StartRoutine(SpawnLater());
}

void CLanFSMFunction_AI_Liuhuangguai_Respawn::OnDisabled() {
    StopRoutine(m_pScheduled);
}

engine::Routine CLanFSMFunction_AI_Liuhuangguai_Respawn::SpawnLater() {
    co_await engine::Seconds{m_fTriggerTime};
    Spawn();
}

void CLanFSMFunction_AI_Liuhuangguai_Respawn::Spawn() {
    if (engine::Node* pRoot = m_pSpawnRoot.Get()) {
        const auto& listChild = pRoot->Children();
        // IsActiveSelf reads the child's own switch, so a child hidden only through an inactive
        // parent is passed over. The one found is turned and placed before it is shown, so it does
        // not appear at its old spot.
        const auto found =
            std::ranges::find_if(listChild, [](const engine::Node* pChild) { return !pChild->IsActiveSelf(); });
        if (found != listChild.end()) {
            (*found)->SetAngles(GetNode().Angles());
            (*found)->SetPosition(GetNode().Position());
            (*found)->SetActive(true);
        }
    }
    // Raised also when the root is gone or has no hidden child left, so the machine moves on
    // without a new creature.
    TriggerFSM(m_nFSMParam);
}

}  // namespace LAN
