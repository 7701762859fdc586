/*
 * Keeps a creature near the player's current character, turning toward it while standing and now
 * and then saying a random line. Each update asks FollowGoal for a destination; an arrival starts
 * a routine that either stands the creature up or sends it to a free place first. The stand flag
 * links the two halves: a new move clears it, and the final stand sets it again. Breaking off
 * stops the routine, drops the player and undoes the head look.
 */
#include "ai/states/follow_state.h"

#include "ai/ai_data.h"
#include "ai/patrol/follow_pace.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"

namespace {

AutoLookAt* HeadLookOf(const CAIState& state) {
    // Inactive children are searched too, so the component is found even while its node is
    // switched off.
    CEntity* pEntity = EntityOf(state);
    return pEntity ? pEntity->GetNode().GetInChildren<AutoLookAt>(engine::Inactive::Include) : nullptr;
}

}  // namespace

CAIState_FollowCharacter::CAIState_FollowCharacter(std::string szIdleBehaviorName, std::string szMoveBehaviorName,
                                                   bool bRandomAngle)
    : m_bRandomAngle(bRandomAngle),
      m_move(std::move(szMoveBehaviorName)),
      m_szIdleBehaviorName(std::move(szIdleBehaviorName)) {}

// Without a player it never moves; its transitions decide.
void CAIState_FollowCharacter::OnActive() {
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return;
    m_pCharacterTransform = &pCharacter->GetNode();
    // Drawn once per activation, not per frame, so the creature keeps to one side of the player
    // instead of changing its goal at each update.
    if (m_bRandomAngle) m_fRandomAngle = engine::RandomFloat(-kFollowSideAngle, kFollowSideAngle);
    if (TalksAtRandom()) {
        m_fRandomTalkTimeCount = 0;
        // TalksAtRandom is true only when there is AI data, so the pointer needs no test of its
        // own here.
        m_fRandomTalk = GetData()->Follow_RandomTalkTime.Draw();
    }
    if (AutoLookAt* pHeadLook = HeadLookOf(*this)) {
        pHeadLook->SubLookAt();
        pHeadLook->LookObj = m_pCharacterTransform;
    }
}

// While the player is out of the band, the destination follows it every frame.
void CAIState_FollowCharacter::OnUpdate() {
    if (m_bIsStand) Rotate2Character();
    const engine::Node* pCharacter = m_pCharacterTransform.Get();
    const CAIData* pData = GetData();
    if (!pCharacter || !pData || !transform()) return;
    // FollowGoal gives no value when there is nowhere to go, and the creature then keeps doing
    // what it did.
    if (const auto v3Goal = FollowGoal(transform()->Position(), pCharacter->Position(), *pData, m_fRandomAngle))
        SetDestination_Move(*v3Goal, {this, &CAIState_FollowCharacter::OnArriveCallback});
    // The order matters: without a range of lines the poll is skipped and the timer does not
    // advance. After a line, a new interval is drawn, so the pauses vary.
    if (!TalksAtRandom() || !engine::PollDue(m_fRandomTalkTimeCount, m_fRandomTalk)) return;
    ShowHeadTalk();
    m_fRandomTalk = pData->Follow_RandomTalkTime.Draw();
}

bool CAIState_FollowCharacter::TalksAtRandom() const {
    const CAIData* pData = GetData();
    return pData && !pData->Follow_RandomHeadTalk.IsEmpty();
}

void CAIState_FollowCharacter::ShowHeadTalk() {
    if (const CAIData* pData = GetData()) ShowHeadTalkFromRange(transform(), pData->Follow_RandomHeadTalk);
}

void CAIState_FollowCharacter::Rotate2Character() {
    Rotate2Transform(m_pCharacterTransform.Get(), false);
}

void CAIState_FollowCharacter::SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive) {
    // Cleared before the walk, so that OnUpdate stops turning the creature to the player while it
    // faces along its way.
    m_bIsStand = false;
    m_move.Go(*this, v3Destination, std::move(onArrive));
}

void CAIState_FollowCharacter::OnArriveCallback() {
    // The handle is kept so that OnBreakOff can stop a settling that is still waiting for its
    // frame.
    m_fixPos = StartRoutine(FixPos());
}

// A frame after arriving: alone, it stands; on another's footprint it moves once more, to a free place near the player.
engine::Routine CAIState_FollowCharacter::FixPos() {
    const CAIData* pData = GetData();
    // The second walk is handed OnArriveEnd, not OnArriveCallback, so it ends in standing without
    // another footprint test; this keeps creatures in a crowd from shuffling on and on. Should the
    // player leave the band meanwhile, OnUpdate replaces that walk with an ordinary one, which
    // settles anew.
    return SettleNear(*this, m_pCharacterTransform, pData ? pData->Follow_fKeepDist : 0, 0,
                      {this, &CAIState_FollowCharacter::OnArriveEnd},
                      {this, &CAIState_FollowCharacter::SetDestination_Move});
}

void CAIState_FollowCharacter::OnArriveEnd() {
    Stand();
}

void CAIState_FollowCharacter::Stand() {
    m_bIsStand = true;
    PlayBehavior(*this, m_szIdleBehaviorName);
}

// A settling move still to come would stand the creature up in whatever state follows.
void CAIState_FollowCharacter::OnBreakOff() {
    StopRoutine(m_fixPos);
    m_pCharacterTransform = nullptr;
    RemoveBehaviors(*this, {m_szIdleBehaviorName, m_move.BehaviorName()});
    if (AutoLookAt* pHeadLook = HeadLookOf(*this)) pHeadLook->UnSubLookAt();
}

void CAIState_FollowCharacter::OnShutDown() {
    OnBreakOff();
}
