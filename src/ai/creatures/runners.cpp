/*
 * Runs two creatures on graphs of states: an alarm raiser that flees to a point and works there
 * until a bar is full, and a cart monster that follows a list of points and then disappears. Each
 * machine builds its graph in OnCreateState; the states then start behaviours whose finish
 * callbacks lead to the next step. Tuning is read from the creature's data at each step, and a
 * missing piece of it ends that step early. The cart monster's two states share the path index
 * kept in that data, so the flight goes on from where the patrol stopped.
 */
#include "ai/creatures/runners.h"

#include <limits>

#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/parts/rotation_part.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/random.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "ui/tips_system.h"

namespace {

using eFight = IFightObj::eFightObjState;

}  // namespace

void CAIData_JingBaoRen::Describe(engine::Schema<CAIData_JingBaoRen>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_pFleePoint", &CAIData_JingBaoRen::Custom_pFleePoint);
    schema.Field("Custom_Flee_pTalkID", &CAIData_JingBaoRen::Custom_Flee_pTalkID);
    schema.Field("Custom_fRandomTalkTimeGap", &CAIData_JingBaoRen::Custom_fRandomTalkTimeGap);
    schema.Field("Custom_pProgressBar", &CAIData_JingBaoRen::Custom_pProgressBar);
    schema.Field("Custom_fEatTime", &CAIData_JingBaoRen::Custom_fEatTime);
    schema.Field("Custom_onEventCallback", &CAIData_JingBaoRen::Custom_onEventCallback);
}

void CAIFSM_JingBaoRen::OnCreateState() {
    // Without the raiser's own data the graph stays empty, so the machine has no state to start
    // in.
    if (!GetData<CAIData_JingBaoRen>()) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .To<CAITransition_HaveTarget>(eState::Flee)
        .To<CAITransition_HaveSupport>(eState::Support);
    // Support and Flee both lead here, and from here the raiser goes back to Partrol unless one of
    // the two transitions fires first.
    graph.State<CAIState_QuitFight>(G::Root, eState::QuitFight, eState::Partrol, "walk")
        .To<CAITransition_HaveTarget>(eState::Flee)
        .To<CAITransition_HaveSupport>(eState::Support);
    graph.State<CAIState_Support>(G::Root, eState::Support, eState::QuitFight, "stand", "run")
        .To<CAITransition_HaveTarget>(eState::Flee);
    // Flee has no exit state, so a full bar does not end it: the raiser stays at its point until
    // the fight object goes Idle.
    graph.State<CAIState_JingBaoRen_Flee>(G::Root, eState::Flee, G::Exit::None(), "stand", "run", "operate")
        .To<CAITransition_EnterFightObjState>(eState::QuitFight, eFight::Idle);
}

CAIState_JingBaoRen_Flee::CAIState_JingBaoRen_Flee(std::string szStandBehaviorName, std::string szMoveBehaviorName,
                                                   std::string szOperateBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)),
      m_szMoveBehaviorName(std::move(szMoveBehaviorName)),
      m_szOperateBehaviorName(std::move(szOperateBehaviorName)) {}

// The count starts past any gap, so the first shout comes on the first frame.
void CAIState_JingBaoRen_Flee::OnActive() {
    const auto* pData = GetData<CAIData_JingBaoRen>();
    if (engine::Slider* pBar = pData ? pData->Custom_pProgressBar.Get() : nullptr) pBar->GetNode().SetActive(false);
    PlayBehavior(*this, m_szStandBehaviorName);
    m_bTalk = true;
    m_fRandomTalkTimeCount = std::numeric_limits<float>::max();
    Move();
}

// Aims the move behaviour at the flee point, then starts it with the callback that opens the
// working phase. Without a point, or when the aim fails, nothing is started: the raiser keeps the
// stand behaviour OnActive has just played and the bar does not begin to fill.
void CAIState_JingBaoRen_Flee::Move() {
    const auto* pData = GetData<CAIData_JingBaoRen>();
    const engine::Node* pPoint = pData ? pData->Custom_pFleePoint.Get() : nullptr;
    if (!pPoint || !AimMove(*this, m_szMoveBehaviorName, pPoint->Position(), nullptr, 0)) return;
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_JingBaoRen_Flee::OnMoveBehaviorFinish}, false);
}

// Shouts from activation until the flee point is reached, when m_bTalk is cleared. With a gap of 3
// the first update shouts and sets the count to 0, and the next shout comes once the added frame
// times exceed 3. Without a flee point there is no shout.
void CAIState_JingBaoRen_Flee::OnUpdate() {
    const auto* pData = GetData<CAIData_JingBaoRen>();
    if (!m_bTalk || !pData || !pData->Custom_pFleePoint) return;
    m_fRandomTalkTimeCount += engine::Time::Delta();
    if (!(m_fRandomTalkTimeCount > pData->Custom_fRandomTalkTimeGap)) return;
    m_fRandomTalkTimeCount = 0;
    ShowHeadTalkFromRange(transform(), pData->Custom_Flee_pTalkID);
}

// Turns the flight from running to working. The fill is given OnBarFull as its callback, so the
// rest of the state waits on the fill and not on the operate behaviour.
void CAIState_JingBaoRen_Flee::OnMoveBehaviorFinish(const std::string& /*szName*/) {
    m_bTalk = false;
    PlayBehavior(*this, m_szOperateBehaviorName);
    const auto* pData = GetData<CAIData_JingBaoRen>();
    if (!pData) return;
    CEntity* pEntity = EntityOf(*this);
    if (const engine::Node* pPoint = pData->Custom_pFleePoint.Get(); pPoint && pEntity && pEntity->rotationPart)
        pEntity->rotationPart->Rotate2Dir(pPoint->Right(), false);
    m_fill.Start(pData->Custom_pProgressBar.Get(), pData->Custom_fEatTime,
                 {this, &CAIState_JingBaoRen_Flee::OnBarFull});
}

// Going back to the stand behaviour does not depend on the bar, but the alarm does: without a bar
// the method returns before the callbacks are raised.
void CAIState_JingBaoRen_Flee::OnBarFull() {
    RemoveBehaviors(*this, {m_szOperateBehaviorName});
    PlayBehavior(*this, m_szStandBehaviorName);
    const auto* pData = GetData<CAIData_JingBaoRen>();
    engine::Slider* pBar = pData ? pData->Custom_pProgressBar.Get() : nullptr;
    if (!pBar) return;
    pBar->GetNode().SetActive(false);
    pData->Custom_onEventCallback();
}

void CAIState_JingBaoRen_Flee::OnBreakOff() {
    Leave();
}

void CAIState_JingBaoRen_Flee::OnShutDown() {
    Leave();
}

// A flight cut short raises nothing.
void CAIState_JingBaoRen_Flee::Leave() {
    const auto* pData = GetData<CAIData_JingBaoRen>();
    // The fill is stopped first, so that it does not go on to call OnBarFull for a state that has
    // been left. All three behaviours are then removed, because the flight can be cut short while
    // standing, running or operating.
    m_fill.Stop(pData ? pData->Custom_pProgressBar.Get() : nullptr);
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName, m_szOperateBehaviorName});
}

void CAIData_TuiCheGuai::Describe(engine::Schema<CAIData_TuiCheGuai>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fStandWaitTime", &CAIData_TuiCheGuai::Custom_fStandWaitTime);
    schema.Field("Custom_listPath", &CAIData_TuiCheGuai::Custom_listPath);
    schema.Field("Custom_nPathIndex", &CAIData_TuiCheGuai::Custom_nPathIndex);
    schema.Field("Custom_onPartrolArrivedEvent", &CAIData_TuiCheGuai::Custom_onPartrolArrivedEvent);
}

void CAIFSM_TuiCheGuai::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    graph.State<CAIState_TuiCheGuai_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .To<CAITransition_EnterFightObjState>(eState::Flee, eFight::Fight);
    // Nothing leads back from the flight: it has neither an exit state nor a transition, so a cart
    // that has once met a fight does not patrol again.
    graph.State<CAIState_TuiCheGuai_Flee>(G::Root, eState::Flee, G::Exit::None(), "run");
}

// Starts one leg of the path. The index stays on the point being approached, and the callers raise
// it on arrival. If a fight breaks out on the way to point 1 of 0, 1 and 2, the flight therefore
// runs to 1, then to 2, and the raise to 3 gives Done. An empty list or an index outside it gives
// Done as well.
CTuiCheGuaiPath::eStep CTuiCheGuaiPath::ExecuteMove(const CAIState& state,
                                                    engine::Callback<const std::string&> onReach) {
    auto* pData = state.GetData<CAIData_TuiCheGuai>();
    CBehaviorPart* pBehaviors = BehaviorsOf(state);
    // Tested before the path, so that a missing behaviour is not taken for the path's end: the
    // callers act on Done alone, and Stuck leaves the cart in place.
    if (!pData || !pBehaviors || !pBehaviors->GetBehaviorConfig(m_szMoveBehaviorName)) return eStep::Stuck;
    const auto& listPath = pData->Custom_listPath;
    while (pData->Custom_nPathIndex >= 0 && pData->Custom_nPathIndex < static_cast<int>(listPath.size())) {
        const engine::Node* pPoint = listPath[pData->Custom_nPathIndex].Get();
        if (!pPoint) {
            // The stored index is raised, not a copy, so a skipped entry stays skipped for both
            // states. With two empty entries before a set one, index 0 becomes 2 and the move goes
            // there.
            ++pData->Custom_nPathIndex;
            continue;
        }
        AimMove(state, m_szMoveBehaviorName, pPoint->Position(), nullptr, 0);
        // The callback can be moved from inside the loop because the return below lets this line
        // run at most once a call.
        pBehaviors->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr, std::move(onReach), false);
        return eStep::Moving;
    }
    return eStep::Done;
}

CAIState_TuiCheGuai_Partrol::CAIState_TuiCheGuai_Partrol(std::string szStandBehaviorName,
                                                         std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_path(std::move(szMoveBehaviorName)) {}

void CAIState_TuiCheGuai_Partrol::OnActive() {
    Stand();
}

void CAIState_TuiCheGuai_Partrol::Stand() {
    m_bStanding = true;
    m_fTimeCount = 0;
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_TuiCheGuai_Partrol::OnLateUpdate() {
    const auto* pData = GetData<CAIData_TuiCheGuai>();
    if (!m_bStanding || !pData) return;
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount < pData->Custom_fStandWaitTime) return;
    // Cleared before the path starts, so the wait runs out once per activation; from then on
    // OnReachCallback drives the patrol. A wait of 0 sets off on the first late update.
    m_bStanding = false;
    ExecuteMove();
}

void CAIState_TuiCheGuai_Partrol::ExecuteMove() {
    if (m_path.ExecuteMove(*this, {this, &CAIState_TuiCheGuai_Partrol::OnReachCallback}) ==
        CTuiCheGuaiPath::eStep::Done)
        ArriveEnd();
}

void CAIState_TuiCheGuai_Partrol::OnReachCallback(const std::string& /*szName*/) {
    auto* pData = GetData<CAIData_TuiCheGuai>();
    if (!pData) return;
    // Raised before the next leg is asked for; otherwise the cart would be sent to the point it
    // has just reached.
    ++pData->Custom_nPathIndex;
    ExecuteMove();
}

void CAIState_TuiCheGuai_Partrol::ArriveEnd() {
    const auto* pData = GetData<CAIData_TuiCheGuai>();
    if (!pData) return;
    // The action is raised while the cart's node is still active; switching the node off comes
    // last.
    pData->Custom_onPartrolArrivedEvent();
    if (CEntity* pEntity = EntityOf(*this)) pEntity->GetNode().SetActive(false);
}

void CAIState_TuiCheGuai_Partrol::OnBreakOff() {
    Leave();
}

void CAIState_TuiCheGuai_Partrol::OnShutDown() {
    Leave();
}

void CAIState_TuiCheGuai_Partrol::Leave() {
    m_bStanding = false;
    m_fTimeCount = 0;
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_path.BehaviorName()});
}

CAIState_TuiCheGuai_Flee::CAIState_TuiCheGuai_Flee(std::string szMoveBehavior) : m_path(std::move(szMoveBehavior)) {}

// Starts without a stand or a wait. If no set point is left on the path, the first call already
// gives Done and the node is switched off at once.
void CAIState_TuiCheGuai_Flee::OnActive() {
    ExecuteMove();
}

void CAIState_TuiCheGuai_Flee::ExecuteMove() {
    if (m_path.ExecuteMove(*this, {this, &CAIState_TuiCheGuai_Flee::OnReachCallback}) == CTuiCheGuaiPath::eStep::Done)
        ArriveEnd();
}

void CAIState_TuiCheGuai_Flee::OnReachCallback(const std::string& /*szName*/) {
    auto* pData = GetData<CAIData_TuiCheGuai>();
    if (!pData) return;
    ++pData->Custom_nPathIndex;
    ExecuteMove();
}

// The flight's end raises nothing.
void CAIState_TuiCheGuai_Flee::ArriveEnd() {
    if (GetData<CAIData_TuiCheGuai>() && EntityOf(*this)) EntityOf(*this)->GetNode().SetActive(false);
}

void CAIState_TuiCheGuai_Flee::OnBreakOff() {
    RemoveBehaviors(*this, {m_path.BehaviorName()});
}

void CAIState_TuiCheGuai_Flee::OnShutDown() {
    RemoveBehaviors(*this, {m_path.BehaviorName()});
}
