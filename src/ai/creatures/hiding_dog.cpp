/*
 * Runs a dog that hides, eats, calls or follows according to two things: the current state of a
 * story machine and how far the player is from that machine's node. Hiding, eating and calling
 * share one pattern: walk to a place, play a standing behaviour, then run the subclass's arrival
 * hook. The transitions share one check that gathers both inputs and hands them to each subclass's
 * Holds; it is repeated on story changes and every few frames. Control also flows back, since a
 * finished meal triggers the story machine, whose next state may then move the dog on.
 */
#include "ai/creatures/hiding_dog.h"

#include <algorithm>

#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/follow_state.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/parts/rotation_part.h"
#include "engine/base/plane.h"
#include "engine/base/ranges.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "story/fsm/fsm_part.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"

namespace {

using eState = CAIFSM_Dog_Hide::eAIState;

// What the story hears once the dog has eaten.
constexpr int kParamEaten = 99;
// How near the feeding place or the hiding place counts as there.
constexpr float kArriveDist = 0.3f;
// The distance transitions test every this many frames.
constexpr int kFrameGap = 5;
constexpr int kFollowTimerID = 0;
constexpr float kFollowTestSeconds = 1;
// The interaction point is brought in line with the story this long after the dog wakes, in seconds.
constexpr float kOperatePointCheckSeconds = 1;

// Null without a tuning record or when no story machine is set; each caller tests for that.
CFSMPart* TargetFSMOf(const CAIState& state) {
    const auto* pData = state.GetData<CAIData_Dog_Hide>();
    return pData ? pData->Custom_pTargetFSM.Get() : nullptr;
}

void SetShown(const engine::Ref<engine::Node>& pNode, bool bShown) {
    if (engine::Node* pShown = pNode.Get()) pShown->SetActive(bShown);
}

}  // namespace

void CAIData_Dog_Hide::Describe(engine::Schema<CAIData_Dog_Hide>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_pFleePoint", &CAIData_Dog_Hide::Custom_pFleePoint);
    schema.Field("Custom_pTargetFSM", &CAIData_Dog_Hide::Custom_pTargetFSM);
    schema.Field("Custom_listHideStateID", &CAIData_Dog_Hide::Custom_listHideStateID);
    schema.Field("Custom_listEatStateID", &CAIData_Dog_Hide::Custom_listEatStateID);
    schema.Field("Custom_nEatHappyStateID", &CAIData_Dog_Hide::Custom_nEatHappyStateID);
    schema.Field("Custom_nFollowStateID", &CAIData_Dog_Hide::Custom_nFollowStateID);
    schema.Field("Custom_pOperatePoint", &CAIData_Dog_Hide::Custom_pOperatePoint);
    schema.Field("Custom_fDistPlayerFar", &CAIData_Dog_Hide::Custom_fDistPlayerFar);
    schema.Field("Custom_pProgressBar", &CAIData_Dog_Hide::Custom_pProgressBar);
    schema.Field("Custom_fEatTime", &CAIData_Dog_Hide::Custom_fEatTime);
}

// The bar and the interaction point start hidden. The subscription lasts from here to OnRelease,
// not from enable to disable, so a story change is also heard while the dog is disabled.
void CAIFSM_Dog_Hide::OnCreate() {
    auto* pData = GetData<CAIData_Dog_Hide>();
    if (!pData) return;
    if (engine::Slider* pBar = pData->Custom_pProgressBar.Get()) pBar->GetNode().SetActive(false);
    SetShown(pData->Custom_pOperatePoint, false);
    if (CFSMPart* pFSM = pData->Custom_pTargetFSM.Get())
        m_subscriptions.Add(*pFSM, &CFSMPart::onChangeState, this, &CAIFSM_Dog_Hide::OnTargetFSMChangeState);
}

// None of these states ends by itself; only the listed transitions move the dog. Calling does not
// lead straight to eating: the dog has to go back to hiding first.
void CAIFSM_Dog_Hide::OnCreateState() {
    using G = CAIGraph<eState>;
    G graph(*this);
    graph.State<CAIState_Dog_Hide_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "run")
        .Initial()
        .To<CAITransition_Dog_Hide_2Call>(eState::Call)
        .To<CAITransition_Dog_Hide_Partrol2Eat>(eState::Eat)
        .To<CAITransition_Dog_Hide_FollowCharacter>(eState::FollowCharacter);
    graph.State<CAIState_Dog_Hide_Eat>(G::Root, eState::Eat, G::Exit::None(), "eat", "run")
        .To<CAITransition_Dog_Hide_2Call>(eState::Call)
        .To<CAITransition_Dog_Hide_Eat2Partrol>(eState::Partrol)
        .To<CAITransition_Dog_Hide_FollowCharacter>(eState::FollowCharacter);
    graph.State<CAIState_Dog_Hide_Call>(G::Root, eState::Call, G::Exit::None(), "call", "run")
        .To<CAITransition_Dog_Hide_Call2Partrol>(eState::Partrol)
        .To<CAITransition_Dog_Hide_FollowCharacter>(eState::FollowCharacter);
    // No transition is declared out of following, so within this graph it is final.
    graph.State<CAIState_FollowCharacter>(G::Root, eState::FollowCharacter, G::Exit::None(), "yaoweiba", "run", false);
}

void CAIFSM_Dog_Hide::OnRelease() {
    m_subscriptions.Clear();
}

void CAIFSM_Dog_Hide::OnEnabled() {
    CAIFSM::OnEnabled();
    // The signal reports changes only. A story already in the follow state when the dog wakes
    // would send none, and the point would stay hidden without this later look.
    CallLater(kOperatePointCheckSeconds, &CAIFSM_Dog_Hide::CheckOperatePoint);
}

void CAIFSM_Dog_Hide::OnDisabled() {
    // A disable within that second must drop the pending check; the next enable schedules a new
    // one.
    CancelCall(&CAIFSM_Dog_Hide::CheckOperatePoint);
    CAIFSM::OnDisabled();
}

void CAIFSM_Dog_Hide::CheckOperatePoint() {
    const auto* pData = GetData<CAIData_Dog_Hide>();
    if (!pData) return;
    const CFSMPart* pFSM = pData->Custom_pTargetFSM.Get();
    // Works both ways, showing or hiding the point, and hides it when there is no story machine.
    // The signal handler below only ever shows it.
    SetShown(pData->Custom_pOperatePoint, pFSM && pFSM->GetCurrentStateID() == pData->Custom_nFollowStateID);
}

void CAIFSM_Dog_Hide::OnTargetFSMChangeState(CFSMPart* /*pFSM*/, int /*nOldStateID*/, int nNewStateID) {
    const auto* pData = GetData<CAIData_Dog_Hide>();
    if (pData && nNewStateID == pData->Custom_nFollowStateID) SetShown(pData->Custom_pOperatePoint, true);
}

CAIState_Dog_Hide_GoTo::CAIState_Dog_Hide_GoTo(std::string szStandBehaviorName, std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

// The standing behaviour comes first, so a dog without a destination still has something to play.
// The position is read once on entry: if the place moves afterwards, the dog still heads for the
// old spot.
void CAIState_Dog_Hide_GoTo::OnActive() {
    PlayBehavior(*this, m_szStandBehaviorName);
    if (const engine::Node* pPlace = Destination())
        MoveTo(*this, m_szMoveBehaviorName, pPlace->Position(), kArriveDist, {this, &CAIState_Dog_Hide_GoTo::OnArrive});
}

// The standing behaviour is started again before the hook, so OnArrived can already count on the
// dog having stopped walking.
void CAIState_Dog_Hide_GoTo::OnArrive(const std::string& /*szName*/) {
    PlayBehavior(*this, m_szStandBehaviorName);
    OnArrived();
}

// The subclass cleans up first. Both behaviours are then removed, because the state may be left
// during the walk or after it.
void CAIState_Dog_Hide_GoTo::Leave() {
    OnLeave();
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
}

void CAIState_Dog_Hide_Partrol::OnActive() {
    m_bSubLookAt = false;
    CAIState_Dog_Hide_GoTo::OnActive();
}

const engine::Node* CAIState_Dog_Hide_Partrol::Destination() const {
    const auto* pData = GetData<CAIData_Dog_Hide>();
    return pData ? pData->Custom_pFleePoint.Get() : nullptr;
}

// The dog ends up facing along the hiding node's right axis, so whoever places that node decides
// by its rotation which way the dog looks.
void CAIState_Dog_Hide_Partrol::OnArrived() {
    const engine::Node* pHide = Destination();
    CEntity* pEntity = EntityOf(*this);
    if (pHide && pEntity && pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(pHide->Right(), false);
}

// From its first frame in hiding the dog keeps its eyes on the player.
void CAIState_Dog_Hide_Partrol::OnUpdate() {
    if (m_bSubLookAt) return;
    m_bSubLookAt = true;
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    AutoLookAt* pLook = transform() ? transform()->GetInChildren<AutoLookAt>() : nullptr;
    if (!pCharacter || !pLook) return;
    pLook->SubLookAt();
    pLook->LookObj = &pCharacter->GetNode();
}

void CAIState_Dog_Hide_Partrol::OnLeave() {
    if (!m_bSubLookAt) return;
    m_bSubLookAt = false;
    if (AutoLookAt* pLook = transform() ? transform()->GetInChildren<AutoLookAt>() : nullptr) pLook->UnSubLookAt();
}

// Clears any earlier fill before the walk; a new one starts only on arrival, so the walk does not
// count as eating time.
void CAIState_Dog_Hide_Eat::OnActive() {
    m_fill.Stop(ProgressBar());
    CAIState_Dog_Hide_GoTo::OnActive();
}

// The feeding place is the node that carries the story machine, the same node from which the
// transitions measure the player's distance.
const engine::Node* CAIState_Dog_Hide_ToFeeding::Destination() const {
    const CFSMPart* pFSM = TargetFSMOf(*this);
    return pFSM ? &pFSM->GetNode() : nullptr;
}

void CAIState_Dog_Hide_Eat::OnArrived() {
    const auto* pData = GetData<CAIData_Dog_Hide>();
    if (pData) m_fill.Start(ProgressBar(), pData->Custom_fEatTime, {this, &CAIState_Dog_Hide_Eat::OnEaten});
}

// It goes on eating until the story or the player moves it.
void CAIState_Dog_Hide_Eat::OnEaten() {
    // Stopped before the trigger, because the story may change state in answer, and the
    // transitions listening to it may then take the dog out of this state.
    m_fill.Stop(ProgressBar());
    if (CFSMPart* pFSM = TargetFSMOf(*this)) pFSM->Trigger(kParamEaten);
}

engine::Slider* CAIState_Dog_Hide_Eat::ProgressBar() const {
    const auto* pData = GetData<CAIData_Dog_Hide>();
    return pData ? pData->Custom_pProgressBar.Get() : nullptr;
}

// Leaving early drops the meal: the fill is stopped without OnEaten, so the story hears nothing,
// and the next meal starts from the beginning.
void CAIState_Dog_Hide_Eat::OnLeave() {
    m_fill.Stop(ProgressBar());
}

void CAIState_Dog_Hide_Call::OnActive() {
    // Turning stays off until arrival, so that facing the player does not interfere with the walk.
    m_bNeedRotate = false;
    CAIState_Dog_Hide_GoTo::OnActive();
}

void CAIState_Dog_Hide_Call::OnArrived() {
    m_bNeedRotate = true;
    // One turn towards the feeding place. From the next update the dog turns to the player every
    // frame, and without a player character it keeps this direction.
    if (const CFSMPart* pFSM = TargetFSMOf(*this)) Rotate2Transform(&pFSM->GetNode(), false);
}

void CAIState_Dog_Hide_Call::OnUpdate() {
    if (!m_bNeedRotate) return;
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity())
        Rotate2Transform(&pCharacter->GetNode(), false);
}

// The distance runs from the feeding place to the player, not from the dog, and ignores height: 3
// and 4 apart on the ground gives 5, however far above the player stands. Without a story machine
// or a player character no transition holds, not even the follow one, which does not use the
// distance.
bool CAITransition_Dog_Hide_Base::CheckAchieve() {
    const auto* pData = targetFSM() ? targetFSM()->GetData<CAIData_Dog_Hide>() : nullptr;
    const CFSMPart* pFSM = pData ? pData->Custom_pTargetFSM.Get() : nullptr;
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pFSM || !pCharacter) return false;
    const float fDist = engine::PlanarDistance(pFSM->GetNode().Position(), pCharacter->GetNode().Position());
    return Holds(*pData, pFSM->GetCurrentStateID(), fDist);
}

void CAITransition_Dog_Hide_Base::OnActive() {
    m_nFrameCount = 0;
    // Dropping the old subscription first keeps a repeated activation from hearing each change
    // twice.
    Unsubscribe();
    const auto* pData = targetFSM() ? targetFSM()->GetData<CAIData_Dog_Hide>() : nullptr;
    CFSMPart* pFSM = pData ? pData->Custom_pTargetFSM.Get() : nullptr;
    if (!pFSM) return;
    m_subscriptions.Add(*pFSM, &CFSMPart::onChangeState, this, &CAITransition_Dog_Hide_Base::OnChangeState);
}

void CAITransition_Dog_Hide_Base::Unsubscribe() {
    m_subscriptions.Clear();
}

// Tests at once instead of waiting for the frame count. The ids passed in are not needed, since
// CheckAchieve reads the current state itself.
void CAITransition_Dog_Hide_Base::OnChangeState(CFSMPart* /*pFSM*/, int /*nOldStateID*/, int /*nNewStateID*/) {
    Tick();
}

// Frames one to four only count; the fifth tests and starts over, so tests fall on frames 5, 10,
// 15. This is how the player's movement is noticed, as it sends no signal here.
void CAITransition_Dog_Hide_Base::OnLateUpdate() {
    ++m_nFrameCount;
    if (m_nFrameCount < kFrameGap) return;
    m_nFrameCount = 0;
    Tick();
}

bool CAITransition_Dog_Hide_2Call::Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const {
    return nStateID == data.Custom_nEatHappyStateID && fDist > data.Custom_fDistPlayerFar;
}

// Both parts must hold here, while either is enough for the way back. With a far distance of 6,
// the dog goes to eat at 6.5 and hides at 5.9; at exactly 6 the distance moves it neither way. An
// id in both lists would send it back and forth while the player is far.
bool CAITransition_Dog_Hide_Partrol2Eat::Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const {
    return engine::Contains(data.Custom_listEatStateID, nStateID) && fDist > data.Custom_fDistPlayerFar;
}

bool CAITransition_Dog_Hide_Eat2Partrol::Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const {
    return engine::Contains(data.Custom_listHideStateID, nStateID) || fDist < data.Custom_fDistPlayerFar;
}

// Only the player coming near ends the calling this way. A story change alone does not, unless it
// is the change to the follow state.
bool CAITransition_Dog_Hide_Call2Partrol::Holds(const CAIData_Dog_Hide& data, int /*nStateID*/, float fDist) const {
    return fDist < data.Custom_fDistPlayerFar;
}

bool CAITransition_Dog_Hide_FollowCharacter::Holds(const CAIData_Dog_Hide& data, int nStateID, float /*fDist*/) const {
    return nStateID == data.Custom_nFollowStateID;
}

// This transition is tested from three sides: story changes, every fifth frame and a timer once a
// second.
void CAITransition_Dog_Hide_FollowCharacter::OnActive() {
    CAITransition_Dog_Hide_Base::OnActive();
    Timers::Repeat(this, kFollowTimerID, kFollowTestSeconds);
}

// The repeating timer belongs to this transition, so each way of ending it must cancel the timer
// before the base class finishes; otherwise it would go on testing a transition no longer in use.
void CAITransition_Dog_Hide_FollowCharacter::OnBreakOff() {
    Timers::Cancel(this, kFollowTimerID);
    CAITransition_Dog_Hide_Base::OnBreakOff();
}

void CAITransition_Dog_Hide_FollowCharacter::OnShutDown() {
    Timers::Cancel(this, kFollowTimerID);
    CAITransition_Dog_Hide_Base::OnShutDown();
}

void CAITransition_Dog_Hide_FollowCharacter::OnRelease() {
    Timers::Cancel(this, kFollowTimerID);
    CAITransition_Dog_Hide_Base::OnRelease();
}

void CAITransition_Dog_Hide_FollowCharacter::OnTimer(int /*nTimerID*/) {
    Tick();
}
