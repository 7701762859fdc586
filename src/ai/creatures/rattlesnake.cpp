/*
 * Runs a creature that is hidden by default and comes into sight to chase, to strike and after a
 * hit. OnCreateState builds a patrol, a fight loop and a way out of the fight, and hands two of
 * the fight states callbacks into the machine. Those callbacks, the hit signal and OnUpdate share
 * three fields: the wanted look, a lock that keeps it shown, and the time of the last hit. SetHide
 * changes the wanted look at once, while OnLateUpdate moves the alpha towards it frame by frame.
 */
#include "ai/creatures/rattlesnake.h"

#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/patrol_states.h"
#include "ai/transitions.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

using eFight = IFightObj::eFightObjState;

}  // namespace

void CAIData_XiangWeiShe::Describe(engine::Schema<CAIData_XiangWeiShe>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fSeekShowDelayTime", &CAIData_XiangWeiShe::Custom_fSeekShowDelayTime);
    schema.Field("Custom_fOnHitShowTime", &CAIData_XiangWeiShe::Custom_fOnHitShowTime);
    schema.Field("Custom_pHideUIRoot", &CAIData_XiangWeiShe::Custom_pHideUIRoot);
}

void CAIFSM_XiangWeiShe::OnCreateState() {
    // Without its tuning record the machine gets no states at all.
    if (!GetData<CAIData_XiangWeiShe>()) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .To<CAITransition_EnterFightObjState>(eState::H_Attack, eFight::Fight);
    graph.State<CAIState_QuitFight>(G::Root, eState::QuitFight, eState::Partrol, "run")
        .To<CAITransition_EnterFightObjState>(eState::H_Attack, eFight::Fight);
    // The group has no exit of its own: it is left when the fight state turns Idle, whichever
    // inner state is active.
    graph.State<CAIHState>(G::Root, eState::H_Attack, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::QuitFight, eFight::Idle);
    // The inner exits form a ring: seek leads to attack, attack to confront, confront back to
    // seek. Seek is also given Attack_Confront, the state it breaks off to.
    graph
        .State<CAIState_XiangWeiShe_Seek>(Attack, eState::Attack_Seek, eState::Attack_Attack, "run", true,
                                          static_cast<int>(eState::Attack_Confront),
                                          engine::Callback<>{this, &CAIFSM_XiangWeiShe::OnSeekActive})
        .Initial();
    graph.State<CAIState_Confront>(Attack, eState::Attack_Confront, eState::Attack_Seek, "stand", "move_yunjiasu",
                                   "move_pingyi");
    graph.State<CAIState_XiangWeiShe_Attack>(Attack, eState::Attack_Attack, eState::Attack_Confront,
                                             engine::Callback<>{this, &CAIFSM_XiangWeiShe::OnAttackEnd}, "attack",
                                             false);
}

void CAIFSM_XiangWeiShe::OnActive() {
    // Cleared first so that SetHide(true) sees a change; with the flag already true it would
    // return early and leave the UI node as it was.
    m_bHide = false;
    SetHide(true);
    m_fLastHitTime = kNoHit;
    if (CEntity* pEntity = entity(); pEntity && pEntity->fightObj)
        m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onHit, this, &CAIFSM_XiangWeiShe::OnHitCallBack);
}

void CAIFSM_XiangWeiShe::OnShutDown() {
    m_subscriptions.Clear();
    m_fLastHitTime = kNoHit;
    SetHide(false);
}

void CAIFSM_XiangWeiShe::OnRelease() {
    m_subscriptions.Clear();
}

void CAIFSM_XiangWeiShe::SetHide(bool bHide) {
    const auto* pData = GetData<CAIData_XiangWeiShe>();
    if (bHide == m_bHide || !pData) return;
    m_bHide = bHide;
    if (engine::Node* pUI = pData->Custom_pHideUIRoot.Get()) pUI->SetActive(!m_bHide);
}

// Every hit as it comes, before it is resolved: a blocked one shows the snake too.
void CAIFSM_XiangWeiShe::OnHitCallBack(const sFightData& /*pFightData*/) {
    // A new hit restarts the wait. With a show time of 3, hits at 10 and 12 keep it in sight until
    // 15, not 13.
    m_fLastHitTime = engine::Time::SinceSceneLoad();
    SetHide(false);
}

bool CAIFSM_XiangWeiShe::IsDead() const {
    const CEntity* pEntity = entity();
    return pEntity && pEntity->fightObj && pEntity->fightObj->IsDead();
}

void CAIFSM_XiangWeiShe::OnUpdate() {
    const auto* pData = GetData<CAIData_XiangWeiShe>();
    // While the lock is on, the hit time is kept rather than dropped, so a wait that ran out
    // during a chase ends in hiding on the first update after the strike.
    if (IsDead() || m_bHide || m_bHideLock || !pData || m_fLastHitTime == kNoHit) return;
    if (engine::Time::SinceSceneLoad() - m_fLastHitTime < pData->Custom_fOnHitShowTime) return;
    m_fLastHitTime = kNoHit;
    SetHide(true);
}

// After every update, so that the look of the frame is the one its states left.
void CAIFSM_XiangWeiShe::OnLateUpdate() {
    if (IsDead()) return;
    m_fCurAlpha = StepHidingFade(GetNode(), m_bHide, m_fCurAlpha);
}

void CAIFSM_XiangWeiShe::OnSeekActive() {
    // Keeps OnUpdate from hiding the snake in mid-chase; OnAttackEnd takes the lock off.
    m_bHideLock = true;
    SetHide(false);
}

// A hit being shown keeps the snake in sight until its time is up.
void CAIFSM_XiangWeiShe::OnAttackEnd() {
    m_bHideLock = false;
    if (!GetData<CAIData_XiangWeiShe>()) return;
    // OnUpdate does the hiding in this case. With a show time of 3, a hit at 20 and a strike
    // ending at 21, the snake hides at 23.
    if (m_fLastHitTime != kNoHit && m_fLastHitTime <= engine::Time::SinceSceneLoad()) return;
    SetHide(true);
}
