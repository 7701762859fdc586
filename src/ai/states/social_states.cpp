/*
 * Runs three states of a creature: a stay at an attraction place, a talk turned to the player's
 * character, and a single set behaviour. Each starts its behaviour in `OnActive`, can leave by
 * itself from a timer or a finish callback, and removes its behaviour when shut down or broken
 * off. The stay takes its place from the creature's record and is driven by up to three one-shot
 * timers. When it ends of itself it enters the next place and stores it in the record before
 * leaving the present one, which links one stay to the next.
 */
#include "ai/states/social_states.h"

#include "ai/ai_data.h"
#include "ai/places/npc_attract.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/base/random.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kTimerTalkEnd = 0;
// The attraction state's timers.
constexpr int kTimerStayEnd = 0;
constexpr int kTimerTalk = 1;
constexpr int kTimerBehavior = 2;

}  // namespace

CAIState_Attract::CAIState_Attract(std::string szStandBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)) {}

// The place is the one the patrol walked to, or the one the previous stay took on leaving.
void CAIState_Attract::OnActive() {
    CAIData* pData = GetData();
    m_pAttractArea = pData ? pData->Partrol_pNPCAttractArea.Get() : nullptr;
    CNPCAttract* pArea = m_pAttractArea.Get();
    if (!pArea || !BehaviorsOf(*this)) {
        GoToExitState();
        return;
    }
    pArea->onStateStartVantorEvent();
    PlayBehavior(*this, m_szStandBehaviorName);
    Rotate2Transform(pArea->pLookAt.Get(), false);
    // Drawn anew for each stay. The talk timer below is also set only once, so a stay says one
    // line at most, and none if this timer comes first.
    Timers::Once(this, kTimerStayEnd, engine::RandomFloat(pArea->fStayRandomTime_Min, pArea->fStayRandomTime_Max),
                 "退出状态");
    if (!pArea->listTalk.empty())
        Timers::Once(this, kTimerTalk, engine::RandomFloat(pArea->fTalkRandomTime_Min, pArea->fTalkRandomTime_Max),
                     "说话");
    // A 0 in either bound means at once, not a draw: 0 and 5 start the behaviour now instead of
    // after 0 to 5 seconds.
    if (pArea->fBehaviorRandomTime_Min == 0 || pArea->fBehaviorRandomTime_Max == 0) {
        RandomBehavior();
    } else {
        Timers::Once(this, kTimerBehavior,
                     engine::RandomFloat(pArea->fBehaviorRandomTime_Min, pArea->fBehaviorRandomTime_Max), "行为");
    }
}

void CAIState_Attract::OnTimer(int nTimerID) {
    switch (nTimerID) {
        case kTimerStayEnd: ExitState(); break;
        case kTimerTalk: ShowHeadTalk(); break;
        case kTimerBehavior: RandomBehavior(); break;
        default: break;
    }
}

// One behaviour at most for each stay; one the creature cannot play is skipped.
void CAIState_Attract::RandomBehavior() {
    CNPCAttract* pArea = m_pAttractArea.Get();
    CBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pArea || pArea->listBehavior.empty() || !pBehaviors) return;
    // The upper bound is exclusive: with three names the index is 0, 1 or 2. The empty list has
    // already been turned away.
    const std::string& szName = pArea->listBehavior[engine::RandomInt(0, static_cast<int>(pArea->listBehavior.size()))];
    if (!pBehaviors->GetBehaviorConfig(szName)) return;
    pBehaviors->SetBehavior(szName, nullptr, nullptr, nullptr, {this, &CAIState_Attract::OnRandomBehaviorFinish},
                            {this, &CAIState_Attract::OnRandomBehaviorTick}, false);
    // Kept for `Leave`, which has to remove the behaviour if the stay ends before it does.
    m_szRandomBehavior = szName;
}

void CAIState_Attract::OnRandomBehaviorTick(const std::string& /*szName*/, const std::string& /*szParam*/) {
    if (CNPCAttract* pArea = m_pAttractArea.Get()) pArea->onStateTickVantorEvent();
}

void CAIState_Attract::OnRandomBehaviorFinish(const std::string& /*szName*/) {
    CNPCAttract* pArea = m_pAttractArea.Get();
    // The place can let the behaviour's end cut the stay short; otherwise the creature stands
    // again until the stay timer runs out.
    if (pArea && pArea->bExitWhenBehaviorEnd) {
        ExitState();
        return;
    }
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_Attract::ShowHeadTalk() {
    CNPCAttract* pArea = m_pAttractArea.Get();
    if (!pArea || pArea->listTalk.empty()) return;
    const int nTalkID = pArea->listTalk[engine::RandomInt(0, static_cast<int>(pArea->listTalk.size()))];
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowHeadTalk(transform(), nTalkID);
}

void CAIState_Attract::ExitState() {
    // The next place has to be in the record before the exit. `Leave` works on `m_pAttractArea`,
    // so it still exits the old place and not the one just stored.
    FindNextAttractArea();
    GoToExitState();
}

// The next place is taken now, so that the patrol walks straight there; without one the stored place stays.
void CAIState_Attract::FindNextAttractArea() {
    CAIData* pData = GetData();
    if (!pData || !pData->Partrol_methodFindNPCAttractArea) return;
    CNPCAttract* pNext = pData->Partrol_methodFindNPCAttractArea();
    if (!pNext) return;
    const CEntity* pEntity = EntityOf(*this);
    // The creature enters the next place while it still stands at this one, with a position asked
    // for this creature.
    pNext->Enter(pEntity, pNext->GetValidPosID(pEntity), pData->Partrol_listNpcAttractEnumInfo);
    pData->Partrol_pNPCAttractArea = pNext;
}

void CAIState_Attract::OnShutDown() {
    Leave(false);
}

void CAIState_Attract::OnBreakOff() {
    Leave(true);
}

void CAIState_Attract::CancelTimers() {
    for (const int nTimerID : {kTimerStayEnd, kTimerTalk, kTimerBehavior}) Timers::Cancel(this, nTimerID);
}

void CAIState_Attract::OnRelease() {
    CancelTimers();
}

void CAIState_Attract::Leave(bool bBrokenOff) {
    // The timers go first, so that none of them fires into a stay that is already being taken
    // down.
    CancelTimers();
    if (CNPCAttract* pArea = m_pAttractArea.Get()) {
        (bBrokenOff ? pArea->onStateBreakOffVantorEvent : pArea->onStateShutDownVantorEvent)();
        pArea->Exit(EntityOf(*this));
    }
    // From here on a tick of the random behaviour finds no place and raises no event.
    m_pAttractArea = nullptr;
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szRandomBehavior});
    // A break-off forgets the place, so the next stay needs one from the patrol. A shutdown leaves
    // the record alone, as it may already hold the next place.
    if (CAIData* pData = bBrokenOff ? GetData() : nullptr) pData->Partrol_pNPCAttractArea = nullptr;
}

CAIState_Talk::CAIState_Talk(std::string szBehaviorName, float fExitTime)
    : m_szBehaviorName(std::move(szBehaviorName)), m_fExitTime(fExitTime) {}

// Without a behaviour part it still turns, and leaves on time.
void CAIState_Talk::OnActive() {
    PlayBehavior(*this, m_szBehaviorName);
    // Without a current character the creature keeps its facing, and the talk still runs for its
    // time.
    if (CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity())
        Rotate2Transform(&pCharacter->GetNode(), true);
    Timers::Once(this, kTimerTalkEnd, m_fExitTime);
}

void CAIState_Talk::OnTimer(int /*nTimerID*/) {
    // The state sets a single timer, so the id needs no check.
    GoToExitState();
}

void CAIState_Talk::OnRelease() {
    // Repeats what `Leave` does, for a release that comes while the timer is still pending.
    Timers::Cancel(this, kTimerTalkEnd);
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
    // Without a behaviour part nothing is played and no finish is reported, so the state then ends
    // only from outside.
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CAIState_SetBehavior::OnBehaviorFinishCallback}, false);
}

void CAIState_SetBehavior::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    // Without the flag the state stays current after its behaviour has ended, until something else
    // moves the creature on.
    if (m_bExitStateWhenFinish) GoToExitState();
}

void CAIState_SetBehavior::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CAIState_SetBehavior::OnShutDown() {
    // Both endings need the same removal, and after a finished behaviour too.
    OnBreakOff();
}
