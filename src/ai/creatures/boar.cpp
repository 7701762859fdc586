/*
 * Builds the boar's state graph, plays its roaming and death sounds, and runs the state in which
 * it walks after a player wearing the chosen head item. Following begins from the warning, through
 * a transition that wants an exact match of the item, and ends back in the warning when a looser
 * periodic test fails. Both sides read the same tuning record and the same head-item lookup. While
 * it follows, control circles from a pace step to a walk, to an arrival, to a settling routine and
 * back to standing; leaving the state stops that routine and removes both behaviours.
 */
#include "ai/creatures/boar.h"

#include "ai/creatures/boar_shape.h"
#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "engine/audio/audio_source.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/render/particles.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "world/game_scene_mgr.h"
#include "world/territory.h"

namespace {

using eState = CAIFSM_YeZhu::eAIState;
using eFight = IFightObj::eFightObjState;

using state_ids::Id;

constexpr std::string_view kSoundIdle = "sound_monster_yezhu.mp3";
constexpr std::string_view kSoundDead = "sound_monster_yezhu_dead.mp3";
// The grunt while it roams: first within this many seconds of waking, then every period drawn from the range.
constexpr float kIdleSoundFirstMax = 20;
constexpr float kIdleSoundPeriodMin = 20;
constexpr float kIdleSoundPeriodMax = 40;
// The follow transition is checked this often, in seconds.
constexpr float kFollowCheckSeconds = 1;

/// The material of what the current player wears on the head; 0 when nothing is worn there.
int PlayerHeadItem() {
    // A missing equipment system also gives 0, so callers must read 0 as "no known item" and keep
    // it from matching a tuning value of 0.
    IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get();
    const int nCustomID = CGameSceneMgr::GetCurrentChararcterCustomID();
    const CEquipment* pHead =
        pEquipment ? pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Head, nCustomID) : nullptr;
    return pHead ? pHead->nConfigID() : 0;
}

}  // namespace

void CAIData_YeZhu::Describe(engine::Schema<CAIData_YeZhu>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Follow_nEquimentMaterialId", &CAIData_YeZhu::Custom_Follow_nEquimentMaterialId, "material");
    schema.Field("Custom_Follow_KeepDist", &CAIData_YeZhu::Custom_Follow_KeepDist);
    schema.Field("Custom_Follow_TriggerRadius", &CAIData_YeZhu::Custom_Follow_TriggerRadius);
    schema.Field("Custom_Follow_EffectObj", &CAIData_YeZhu::Custom_Follow_EffectObj);
    schema.Field("Custom_Follow_EffectActiveTimeGap", &CAIData_YeZhu::Custom_Follow_EffectActiveTimeGap);
}

void CAIData_BianYiFeng::Describe(engine::Schema<CAIData_BianYiFeng>& schema) {
    schema.Inherit<CAIData_YeZhu>();
}

void CAIFSM_YeZhu::OnCreateState() {
    using G = CAIGraph<eState>;
    G graph(*this);
    // The empty shape keeps the defaults: it warns, charges at a first target and stays in a fight
    // rather than helping an ally. The callback runs once the warning row has its own transitions,
    // so the follow transition is added after those to the walk home, the support and the fight.
    BuildBoarShape(graph, {}, [&graph](auto& warning) {
        warning.template To<CAITransition_YeZhu_2Follow>(eState::FollowCharacter);
        // The exit is the warning, not the patrol. A player who swaps the item is therefore warned
        // again, and the follow transition refuses because the new item no longer matches.
        graph
            .State<CAIState_YeZhu_FollowCharacter>(G::Root, eState::FollowCharacter, eState::Warning, "stand", "follow")
            .To<CAITransition_HaveSupport>(eState::Support)
            .To<CAITransition_EnterFightObjState>(eState::H_Attack, eFight::Fight);
    });
}

void CAIFSM_YeZhu::OnActive() {
    m_pIdleClip = CAssetMgr::Instance().Get<engine::AudioClip>(kSoundIdle);
    m_pDeadClip = CAssetMgr::Instance().Get<engine::AudioClip>(kSoundDead);
    // Both numbers are drawn once per waking, not per grunt: a boar that draws 7 and 27 grunts
    // after 7 seconds and then at a steady 27. The random start spreads out boars that wake
    // together.
    CallRepeating(engine::RandomFloat(0, kIdleSoundFirstMax),
                  engine::RandomFloat(kIdleSoundPeriodMin, kIdleSoundPeriodMax), &CAIFSM_YeZhu::PlaySound_Idle);
    // Without a fight object there is nothing to listen to, and the boar dies without this sound.
    if (CEntity* pEntity = entity(); pEntity && pEntity->fightObj)
        m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onDead, this, &CAIFSM_YeZhu::OnDeadCallback);
}

// Undoes both halves of `OnActive`; a repeat or subscription left behind would be doubled by the
// next waking.
void CAIFSM_YeZhu::OnShutDown() {
    CancelCall(&CAIFSM_YeZhu::PlaySound_Idle);
    m_subscriptions.Clear();
}

void CAIFSM_YeZhu::OnRelease() {
    CancelCall(&CAIFSM_YeZhu::PlaySound_Idle);
}

// Only while it roams: a boar that warns, follows or fights makes its noise through its behaviours.
void CAIFSM_YeZhu::PlaySound_Idle() {
    // The repeat keeps running in the other states and the state is tested when a grunt falls due,
    // so one that falls in a fight is dropped, not postponed.
    const IAIState* pCur = GetCurState();
    if (pCur && pCur->GetStateID() == Id(eState::H_Partrol)) PlayOnEntity(m_pIdleClip);
}

void CAIFSM_YeZhu::OnDeadCallback(const sFightData& /*pFightData*/, const sFightResultData& /*pResultData*/) {
    PlayOnEntity(m_pDeadClip);
}

void CAIFSM_YeZhu::PlayOnEntity(const std::shared_ptr<engine::AudioClip>& pClip) const {
    CEntity* pEntity = entity();
    if (pClip && pEntity && pEntity->audioSource) pEntity->audioSource->PlayOneShot(pClip);
}

// The tuning's 0 is ruled out first, as a bare head reads as 0 too. The watched entity must be the
// character now played, compared by UID, so an ally or another creature does not start the
// following. With the tuning at 12, head item 12 passes, while 15 or a bare head fails.
bool CAITransition_YeZhu_2Follow::CheckAchieve() {
    const auto* pData = targetFSM() ? targetFSM()->GetData<CAIData_YeZhu>() : nullptr;
    if (!pData || pData->Custom_Follow_nEquimentMaterialId == 0) return false;
    const IFightObj* pFight = fightObj();
    const CEntity* pWatched = pFight ? pFight->GetCurWatching() : nullptr;
    if (!pWatched || pWatched->UID != CGameSceneMgr::GetCurrentCharacterUID()) return false;
    const int nHead = PlayerHeadItem();
    return nHead != 0 && nHead == pData->Custom_Follow_nEquimentMaterialId;
}

void CAITransition_YeZhu_2Follow::OnUpdate() {
    // The lookups wait for the poll, so an item put on just after a check can go unnoticed for
    // about a second.
    if (engine::PollDue(m_fTimeCount, kFollowCheckSeconds)) Tick();
}

CAIState_YeZhu_FollowCharacter::CAIState_YeZhu_FollowCharacter(std::string szStandBehaviorName,
                                                               std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_move(std::move(szMoveBehaviorName)) {}

void CAIState_YeZhu_FollowCharacter::OnActive() {
    m_bMoving2PlayerPos = false;
    // The character is taken once, on entry, and this stay keeps to it even if the player changes
    // character. When there is none, the first update leaves by the exit.
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    m_pCharacterTransform = pCharacter ? &pCharacter->GetNode() : nullptr;
    const auto* pData = GetData<CAIData_YeZhu>();
    if (pData) {
        DrawDistances(pData->Custom_Follow_KeepDist, pData->Custom_Follow_TriggerRadius);
        m_fEffectActiveTimeGap = pData->Custom_Follow_EffectActiveTimeGap.Draw();
    }
    Rotate2Character();
    // The count restarts here because the particles have just been played; the node is switched on
    // before its emitter is started.
    if (engine::Node* pEffect = pData ? pData->Custom_Follow_EffectObj.Get() : nullptr) {
        m_fEffectActiveTimeCount = 0;
        pEffect->SetActive(true);
        if (auto* pParticles = pEffect->GetInChildren<engine::ParticleEmitter>()) pParticles->Play();
    }
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_YeZhu_FollowCharacter::OnUpdate() {
    const auto* pData = GetData<CAIData_YeZhu>();
    const engine::Node* pCharacter = m_pCharacterTransform.Get();
    // The player's node can vanish while the boar follows, so it is fetched and tested on each
    // update before its position is used.
    if (!pData || !pCharacter || !transform()) {
        GoToExitState();
        return;
    }
    // The count carries over from one stay to the next.
    m_fCheckTimeCount += engine::Time::Delta();
    // A count left at 0.6 by the last stay brings the first check of this one after a little over
    // 0.4 seconds instead of a full second. The return after a failed check keeps the rest of the
    // update from ordering a walk for a state that is being left.
    if (m_fCheckTimeCount > m_fCheckTimeGap) {
        m_fCheckTimeCount = 0;
        if (!KeepsFollowing(*pData)) {
            GoToExitState();
            return;
        }
    }
    // The time is added after the test: with a gap of 3 the particles play on entry and again on
    // the first update that finds the count at 3 or more. A gap of 0 restarts them on every
    // update.
    if (engine::Node* pEffect = pData->Custom_Follow_EffectObj.Get();
        pEffect && m_fEffectActiveTimeCount >= m_fEffectActiveTimeGap) {
        if (auto* pParticles = pEffect->GetInChildren<engine::ParticleEmitter>()) pParticles->Play();
        m_fEffectActiveTimeCount = 0;
    }
    m_fEffectActiveTimeCount += engine::Time::Delta();

    const engine::Vec3 v3Own = transform()->Position();
    const engine::Vec3 v3Character = pCharacter->Position();
    // This distance includes height, unlike the territory test, which is measured on the plane. It
    // is taken once, before the step, and serves the turning and the early stop alike.
    const float fCurDist = glm::length(v3Own - v3Character);
    if (!IsAway(fCurDist)) Rotate2Character();
    // No goal means that no new walk is ordered on this update; one already under way goes on.
    if (const auto v3Goal = Step(v3Own, v3Character, pData->Custom_Follow_KeepDist, pData->Custom_Follow_TriggerRadius,
                                 engine::Time::Delta()))
        SetDestination_Move(*v3Goal, {this, &CAIState_YeZhu_FollowCharacter::OnArriveCallback});
    // Heading for the player itself, it stops short once it is near enough.
    if (ReachedCharacter(fCurDist)) OnArriveCallback();
}

// Taking the head item off keeps the boar following; putting another one on does not.
bool CAIState_YeZhu_FollowCharacter::KeepsFollowing(const CAIData_YeZhu& data) const {
    const int nHead = PlayerHeadItem();
    if (nHead != 0 && nHead != data.Custom_Follow_nEquimentMaterialId) return false;
    const IFightObj* pFight = FightOf(*this);
    if (!pFight || !transform()) return false;
    const CTerritory* pTerritory = pFight->territory();
    // A boar without a territory may follow anywhere. With a radius of 10 it still follows at
    // exactly 10 and stops at 10.1.
    if (!pTerritory) return true;
    return engine::PlanarDistance(transform()->Position(), pTerritory->GetNode().Position()) <= pTerritory->fRadius;
}

void CAIState_YeZhu_FollowCharacter::Rotate2Character() {
    Rotate2Transform(m_pCharacterTransform.Get(), false);
}

void CAIState_YeZhu_FollowCharacter::SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive) {
    m_move.Go(*this, v3Destination, std::move(onArrive));
}

void CAIState_YeZhu_FollowCharacter::OnArriveCallback() {
    m_bMoving2PlayerPos = false;
    // The routine is held in `m_fixPos` so that `Leave` can stop it; otherwise it could still move
    // or stand the boar after the state has ended.
    m_fixPos = StartRoutine(FixPos());
}

// A frame after arriving: alone, it stands; on another's footprint it moves to a free place near the player.
engine::Routine CAIState_YeZhu_FollowCharacter::FixPos() {
    return SettleNear(*this, m_pCharacterTransform, m_fKeepDist, MoveRadiusOf(GetData()),
                      {this, &CAIState_YeZhu_FollowCharacter::OnArriveEnd},
                      {this, &CAIState_YeZhu_FollowCharacter::SetDestination_Move});
}

void CAIState_YeZhu_FollowCharacter::OnArriveEnd() {
    Rotate2Character();
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_YeZhu_FollowCharacter::OnBreakOff() {
    Leave();
}

void CAIState_YeZhu_FollowCharacter::OnShutDown() {
    Leave();
}

void CAIState_YeZhu_FollowCharacter::Leave() {
    const CAIData_YeZhu* pData = GetData<CAIData_YeZhu>();
    if (engine::Node* pEffect = pData ? pData->Custom_Follow_EffectObj.Get() : nullptr) pEffect->SetActive(false);
    // If the state stays current after a break-off, the cleared node makes the next `OnUpdate` go
    // to the exit, so the boar does not linger here with nothing playing.
    m_pCharacterTransform = nullptr;
    StopRoutine(m_fixPos);
    // Either behaviour may be the one in play at this point, so both are taken off.
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_move.BehaviorName()});
}
