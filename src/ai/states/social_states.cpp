#include "ai/states/social_states.h"

#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kTimerTalkEnd = 0;

}  // namespace

CAIState_Talk::CAIState_Talk(std::string szBehaviorName, float fExitTime)
    : m_szBehaviorName(std::move(szBehaviorName)), m_fExitTime(fExitTime) {}

// Without a behaviour part it still turns, and leaves on time.
void CAIState_Talk::OnActive() {
    PlayBehavior(*this, m_szBehaviorName);
    if (CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity())
        Rotate2Transform(&pCharacter->GetNode(), true);
    Timers::Once(this, kTimerTalkEnd, m_fExitTime);
}

void CAIState_Talk::OnTimer(int /*nTimerID*/) {
    GoToExitState();
}

void CAIState_Talk::OnBreakOff() {
    Leave();
}

void CAIState_Talk::OnShutDown() {
    Leave();
}

void CAIState_Talk::Leave() {
    RemoveBehaviors(*this, {m_szBehaviorName});
    Timers::Cancel(this, kTimerTalkEnd);
}

CAIState_SetBehavior::CAIState_SetBehavior(std::string szBehaviorName, bool bExitStateWhenFinish)
    : m_szBehaviorName(std::move(szBehaviorName)), m_bExitStateWhenFinish(bExitStateWhenFinish) {}

void CAIState_SetBehavior::OnActive() {
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CAIState_SetBehavior::OnBehaviorFinishCallback}, false);
}

void CAIState_SetBehavior::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    if (m_bExitStateWhenFinish) GoToExitState();
}

void CAIState_SetBehavior::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CAIState_SetBehavior::OnShutDown() {
    OnBreakOff();
}
