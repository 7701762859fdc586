/*
 * Runs the one-off scenes of two scripted people and the single delayed line of a third. A machine
 * builds its graph once from shared wander states and one scene state of its own. Inside a scene
 * state the steps form a chain: each behaviour is started with a callback, and that callback
 * starts the next one, raises the bound event or begins a timed stay. The tuning is fetched again
 * at each step and may be absent, so a step tests for it before using it. Leaving a scene state
 * takes off the behaviours it may have set.
 */
#include "ai/creatures/scripted_people.h"

#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "ui/tips_system.h"
#include "world/triggers/collider_trigger.h"

namespace {

// Seconds the old hunter waits before he sets off, once in the life of his state.
constexpr float kHunterSetOffSeconds = 3;

// Says nothing when there is no tips system or no node, so callers need not test for either.
void ShowHeadTalkByID(engine::Node* pTransform, int nTalkID) {
    if (ITipsSystem* pTips = Systems().tipsSystem.Get(); pTips && pTransform) pTips->ShowHeadTalk(pTransform, nTalkID);
}

}  // namespace

void CAIData_LaoLieHu::Describe(engine::Schema<CAIData_LaoLieHu>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("FangDiePian_VantorEvent", &CAIData_LaoLieHu::FangDiePian_VantorEvent);
    schema.Field("FangDiePian_nHeadTalk", &CAIData_LaoLieHu::FangDiePian_nHeadTalk, "text");
    schema.Field("FangDiePian_fStayTime", &CAIData_LaoLieHu::FangDiePian_fStayTime);
    schema.Field("FangDiePian_pStayTransform", &CAIData_LaoLieHu::FangDiePian_pStayTransform);
    schema.Field("FangDiePian_pLookTransform", &CAIData_LaoLieHu::FangDiePian_pLookTransform);
}

// Built with or without tuning: without it, the record scene only waits.
void CAIFSM_LaoLiehu::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    // The record scene and H_Normal are both root states, and the scene is the initial one. It
    // therefore plays first and leaves by its exit to H_Normal, which starts in Partrol. From
    // there Partrol and Attract hand over to each other, and nothing in this graph leads back to
    // the scene.
    G graph(*this);
    constexpr G::Scope Normal = G::In(eState::H_Normal);
    graph.State<CAIHState>(G::Root, eState::H_Normal, G::Exit::None());
    graph.State<CAIState_Partrol>(Normal, eState::Partrol, eState::Attract, "stand", "walk").Initial();
    graph.State<CAIState_Attract>(Normal, eState::Attract, eState::Partrol, "stand");
    graph
        .State<CAIState_LaoLieHu_FangDiePian>(G::Root, eState::FangDiePian, eState::H_Normal, "stand", "walk",
                                              "fangdiepian")
        .Initial();
}

CAIState_LaoLieHu_FangDiePian::CAIState_LaoLieHu_FangDiePian(std::string szStandBehavior, std::string szMoveBehavior,
                                                             std::string szActionBehavior)
    : m_szStandBehavior(std::move(szStandBehavior)),
      m_szMoveBehavior(std::move(szMoveBehavior)),
      m_szActionBehavior(std::move(szActionBehavior)) {}

// Clears the progress of the scene but keeps m_fMoveTimeCount on purpose: the wait belongs to the
// life of the state. If the state is entered again with the count at 3.02, the first update is
// already past 3 and he sets off at once.
void CAIState_LaoLieHu_FangDiePian::OnActive() {
    m_bMoved = false;
    m_bStay = false;
}

// Two clocks run here, one before the walk and one after the action. Everything between them is
// driven by the behaviour callbacks, so in that stretch this method only holds the stay count at
// zero.
void CAIState_LaoLieHu_FangDiePian::OnUpdate() {
    if (!m_bMoved) {
        m_fMoveTimeCount += engine::Time::Delta();
        if (m_fMoveTimeCount > kHunterSetOffSeconds) {
            Move();
            // Set whether or not Move found a spot to go to, so the walk is tried once for each
            // time the state is entered and not on every frame.
            m_bMoved = true;
        }
    }
    const auto* pData = GetData<CAIData_LaoLieHu>();
    // The stay is counted only from the moment OnActionCallback sets m_bStay. Until then the count
    // is put back to zero each frame, so a stay begins from nothing. With a stay time of 2 and
    // frames of 0.5 seconds, he leaves on the fourth frame.
    if (!m_bStay || !pData) {
        m_fStayTimeCount = 0;
        return;
    }
    m_fStayTimeCount += engine::Time::Delta();
    if (m_fStayTimeCount < pData->FangDiePian_fStayTime) return;
    // Cleared before leaving, so that a further update cannot ask for the exit a second time.
    m_bStay = false;
    GoToExitState();
}

void CAIState_LaoLieHu_FangDiePian::Move() {
    const auto* pData = GetData<CAIData_LaoLieHu>();
    const engine::Node* pSpot = pData ? pData->FangDiePian_pStayTransform.Get() : nullptr;
    // The target has to be accepted by AimMove before the walk behaviour is set. If there is no
    // spot or the aim fails, neither the walk nor the line happens.
    if (!pSpot || !AimMove(*this, m_szMoveBehavior, pSpot->Position(), nullptr, 0)) return;
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehavior, nullptr, nullptr, nullptr,
                                    {this, &CAIState_LaoLieHu_FangDiePian::OnMoveCallback}, false);
    // pData needs no test here: a spot was found above, and it can only have come from the tuning.
    ShowHeadTalkByID(transform(), pData->FangDiePian_nHeadTalk);
}

// Second link of the chain: the turn is asked for before the action is set, and a missing look
// target skips the turn alone. Without the tuning the chain stops here.
void CAIState_LaoLieHu_FangDiePian::OnMoveCallback(const std::string& /*szName*/) {
    const auto* pData = GetData<CAIData_LaoLieHu>();
    if (!pData) return;
    if (const engine::Node* pLook = pData->FangDiePian_pLookTransform.Get()) Rotate2Transform(pLook, false);
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szActionBehavior, nullptr, nullptr, nullptr,
                                {this, &CAIState_LaoLieHu_FangDiePian::OnActionCallback}, false);
}

// Last link: raises the scene's event, puts him back to standing and lets OnUpdate start counting
// the stay. The exit is not taken here, because the stay time has to pass first.
void CAIState_LaoLieHu_FangDiePian::OnActionCallback(const std::string& /*szName*/) {
    if (const auto* pData = GetData<CAIData_LaoLieHu>()) pData->FangDiePian_VantorEvent();
    PlayBehavior(*this, m_szStandBehavior);
    m_bStay = true;
}

void CAIState_LaoLieHu_FangDiePian::OnBreakOff() {
    Leave();
}

void CAIState_LaoLieHu_FangDiePian::OnShutDown() {
    Leave();
}

// A break can come at any link of the chain, so all three behaviours are named, whichever of them
// is on.
void CAIState_LaoLieHu_FangDiePian::Leave() {
    RemoveBehaviors(*this, {m_szStandBehavior, m_szMoveBehavior, m_szActionBehavior});
}

void CAIData_Wuqizhuanjia_Zhatang::Describe(engine::Schema<CAIData_Wuqizhuanjia_Zhatang>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_pColliderTrigger", &CAIData_Wuqizhuanjia_Zhatang::Custom_pColliderTrigger);
    schema.Field("Custom_pVantorEvent_BehaviorFinish",
                 &CAIData_Wuqizhuanjia_Zhatang::Custom_pVantorEvent_BehaviorFinish);
}

void CAIFSM_Wuqizhuanjia_Zhatang::OnCreateState() {
    const auto* pData = GetData<CAIData_Wuqizhuanjia_Zhatang>();
    // Without tuning there is no trigger to watch, so no graph is built at all and the machine has
    // no states.
    if (!pData) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    using eOperate = CAITransition_CharacterOperateColliderTrigger::eOperateType;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eState::H_Normal);
    // The trigger transition hangs on the parent state, so it can fire whether he is patrolling or
    // at an attraction. The trigger is read from the tuning once, while the graph is being built.
    graph.State<CAIHState>(G::Root, eState::H_Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_CharacterOperateColliderTrigger>(eState::PlayAnimation, pData->Custom_pColliderTrigger.Get(),
                                                           eOperate::Enter);
    graph.State<CAIState_Partrol>(Normal, eState::Normal_Partrol, eState::Normal_Attract, "stand", "walk").Initial();
    graph.State<CAIState_Attract>(Normal, eState::Normal_Attract, eState::Normal_Partrol, "stand");
    // With no exit and no transition of its own, this state is the end of the graph: he does not
    // return to his patrol from it.
    graph.State<CAIState_WuqizhuanjiaZhatang_Kaiqiang>(G::Root, eState::PlayAnimation, G::Exit::None(), "kaiqiang",
                                                       "stand");
}

CAIState_WuqizhuanjiaZhatang_Kaiqiang::CAIState_WuqizhuanjiaZhatang_Kaiqiang(std::string szBehaviorName,
                                                                             std::string szStandName)
    : m_szBehaviorName(std::move(szBehaviorName)), m_szStandName(std::move(szStandName)) {}

void CAIState_WuqizhuanjiaZhatang_Kaiqiang::OnActive() {
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CAIState_WuqizhuanjiaZhatang_Kaiqiang::OnBehaviorFinishCallback}, false);
}

// He is set to stand before the event is raised, so whatever is bound to it finds the shot already
// replaced by the stand behaviour.
void CAIState_WuqizhuanjiaZhatang_Kaiqiang::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    PlayBehavior(*this, m_szStandName);
    if (const auto* pData = GetData<CAIData_Wuqizhuanjia_Zhatang>()) pData->Custom_pVantorEvent_BehaviorFinish();
}

void CAIState_WuqizhuanjiaZhatang_Kaiqiang::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName, m_szStandName});
}

void CAIState_WuqizhuanjiaZhatang_Kaiqiang::OnShutDown() {
    RemoveBehaviors(*this, {m_szBehaviorName, m_szStandName});
}

void CAIFSM_LaoJunRen::Describe(engine::Schema<CAIFSM_LaoJunRen>& schema) {
    schema.Field("m_fHeadTalkTime", &CAIFSM_LaoJunRen::m_fHeadTalkTime);
    schema.Field("m_nHeadTalkID", &CAIFSM_LaoJunRen::m_nHeadTalkID, "text");
}

// The wait starts afresh on each enabling. With a time of 5, being disabled after 3 seconds drops
// the line, and the next enabling waits the full 5 again.
void CAIFSM_LaoJunRen::OnEnabled() {
    CallLater(m_fHeadTalkTime, &CAIFSM_LaoJunRen::ShowHeadTalk);
}

// Drops a call still pending, so no line appears over a disabled figure.
void CAIFSM_LaoJunRen::OnDisabled() {
    CancelCall(&CAIFSM_LaoJunRen::ShowHeadTalk);
}

void CAIFSM_LaoJunRen::ShowHeadTalk() {
    ShowHeadTalkByID(&GetNode(), m_nHeadTalkID);
}
