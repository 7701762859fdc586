/*
 * Runs a creature that chases, slashes, stands off and leaps, and from time to time breaks away to
 * hide and guard. The fight states are nested in one parent, whose own clock sends the creature
 * out to hide; a second clock, shared by three of the nested states, sets off the leap. Hiding,
 * guarding and lowering the guard form a chain at the root that leads back into the fight. The
 * hide and guard states move on by behaviour callbacks: the end of one behaviour moves the
 * creature, starts the next or adds the buff, and the removal of a buff or a hit ends the guard.
 */
#include "ai/creatures/mantis.h"

#include <limits>

#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/movement_part.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

using eFight = IFightObj::eFightObjState;

}  // namespace

void CAIData_TangLang::Describe(engine::Schema<CAIData_TangLang>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_AddDefenseBuff_ID", &CAIData_TangLang::Custom_AddDefenseBuff_ID, "buff");
    schema.Field("Custom_Attrack_Fly_Gap", &CAIData_TangLang::Custom_Attrack_Fly_Gap);
    schema.Field("Custom_Hide_Gap", &CAIData_TangLang::Custom_Hide_Gap);
    schema.Field("Custom_Hide_PositionList", &CAIData_TangLang::Custom_Hide_PositionList);
}

// One leap clock for the chase, the stand-off and the leap itself; the slash does not count. Both clocks carry over
// from one fight to the next. Back from the fight, the mantis patrols on from where it stands.
void CAIFSM_TangLang::OnCreateState() {
    const auto* pData = GetNode().Get<CAIData_TangLang>();
    if (!pData) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::HAttack);

    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "idle", "move_walk")
        .Initial()
        .To<CAITransition_HaveTarget>(eState::HAttack);
    // Three ways out: the run ends, the fight object leaves Fight, or a target turns up and the
    // fight resumes.
    graph.State<CAIState_QuitFight>(G::Root, eState::QuitFight, eState::Partrol, "move_run")
        .To<CAITransition_ExitFightObjState>(eState::Partrol, eFight::Fight)
        .To<CAITransition_HaveTarget>(eState::HAttack);
    // Both transitions hang on the parent, so they can interrupt any nested state, a slash or a
    // leap included. Hide, Defense and ExitDefense lie outside it, so time spent there is not time
    // in this state.
    graph.State<CAIHState>(G::Root, eState::HAttack, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::QuitFight, eFight::Idle)
        .To<CAITransition_TimeCount>(eState::Hide, pData->Custom_Hide_Gap, false);
    // Built once and attached to three rows below; a separate transition on each row would give
    // each its own clock. With a gap of 10, a chase of 4 seconds and a stand-off of 6 together
    // bring on the leap.
    CAISharedTransitionRef leap = graph.Shared<CAITransition_TimeCount>(G::At(Attack, eState::Attarck_Jump),
                                                                        pData->Custom_Attrack_Fly_Gap, false);
    // A chase that is broken off stands off, as every other chase of the game does.
    graph
        .State<CAIState_Seek>(Attack, eState::Attrack_Seek, eState::Attrack_Near, "move_run", true,
                              static_cast<int>(eState::Attrack_Confront))
        .Initial()
        .With(leap);
    graph
        .State<CAIState_Confront>(Attack, eState::Attrack_Confront, eState::Attrack_Seek, "idle", "move_yunjiasu",
                                  "move_pinyi")
        .With(leap);
    // Without the shared clock attached, a slash is not cut short by a leap that falls due.
    graph.State<CAIState_Attack>(Attack, eState::Attrack_Near, eState::Attrack_Confront, "attack_near", false);
    graph.State<CAIState_Attack>(Attack, eState::Attarck_Jump, eState::Attrack_Confront, "attrack_jump", true)
        .With(leap);
    // From here three states run in a chain back to HAttack. None of their rows looks at the
    // target or at the fight object's state, so the end of a fight does not cut the chain short.
    graph.State<CAIState_TangLang_Hide>(G::Root, eState::Hide, eState::Defense, "hide_start", "hide_end");
    // The guard ends in ExitDefense by either road, but the roads differ in cleaning up: see
    // `OnBreakOff` and `OnShutDown` of the state.
    graph.State<CAIState_TangLang_Defense>(G::Root, eState::Defense, eState::ExitDefense, "defense_pre", "defense_keep")
        .To<CAITransition_OnHit>(eState::ExitDefense);
    graph.State<CAIState_SetBehavior>(G::Root, eState::ExitDefense, eState::HAttack, "defense_end", true);
}

CAIState_TangLang_Hide::CAIState_TangLang_Hide(std::string szHide_StartBehaviorName, std::string szHide_EndBehaviorName)
    : m_szHide_StartBehaviorName(std::move(szHide_StartBehaviorName)),
      m_szHide_EndBehaviorName(std::move(szHide_EndBehaviorName)) {}

void CAIState_TangLang_Hide::OnActive() {
    CBehaviorPart* pBehaviors = BehaviorsOf(*this);
    // With nowhere to hide, or no behaviour part to play the wind-up, the state ends at once and
    // the mantis goes on guard where it stands. The place found here is not kept; it just shows
    // that the wind-up is worth starting.
    if (!FarthestHidingPlace() || !pBehaviors) {
        GoToExitState();
        return;
    }
    pBehaviors->SetBehavior(m_szHide_StartBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CAIState_TangLang_Hide::OnHideStartFinishCallback}, false);
}

const engine::Node* CAIState_TangLang_Hide::FarthestHidingPlace() const {
    const auto* pData = GetData<CAIData_TangLang>();
    if (!pData || !transform()) return nullptr;
    const engine::Vec3 v3Own = transform()->Position();
    const engine::Node* pFarthest = nullptr;
    // Starting below any distance lets a place at distance 0 be chosen too, so null means that no
    // listed place exists.
    float fFarthest = -std::numeric_limits<float>::max();
    for (const auto& pTransform : pData->Custom_Hide_PositionList) {
        const engine::Node* pCandidate = pTransform.Get();
        // List entries that point to no node are passed over.
        if (!pCandidate) continue;
        const float fDistance = engine::PlanarDistance(v3Own, pCandidate->Position());
        // Strictly greater keeps the earlier of equals: for distances 5, 9 and 9 the second entry
        // wins.
        if (fDistance > fFarthest) {
            fFarthest = fDistance;
            pFarthest = pCandidate;
        }
    }
    return pFarthest;
}

void CAIState_TangLang_Hide::OnHideStartFinishCallback(const std::string& /*szName*/) {
    // The choice is made anew, since during the wind-up the mantis may have been moved or a place
    // may have gone; if nothing is left, it goes on guard without moving.
    const engine::Node* pPlace = FarthestHidingPlace();
    CEntity* pEntity = EntityOf(*this);
    CBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pPlace || !pEntity || !pBehaviors) {
        GoToExitState();
        return;
    }
    // The jump goes through the movement part where there is one; the node is set directly just
    // for an entity without it.
    if (pEntity->movementPart)
        pEntity->movementPart->SetPositionForce(pPlace->Position());
    else
        pEntity->GetNode().SetPosition(pPlace->Position());
    pBehaviors->SetBehavior(m_szHide_EndBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CAIState_TangLang_Hide::OnHideEndFinishCallback}, false);
}

void CAIState_TangLang_Hide::OnHideEndFinishCallback(const std::string& /*szName*/) {
    GoToExitState();
}

void CAIState_TangLang_Hide::OnBreakOff() {
    RemoveBehaviors(*this, {m_szHide_StartBehaviorName});
}

void CAIState_TangLang_Hide::OnShutDown() {
    OnBreakOff();
}

CAIState_TangLang_Defense::CAIState_TangLang_Defense(std::string szDefense_PreBehaviorName,
                                                     std::string szDefense_KeepBehaviorName)
    : m_szDefense_PreBehaviorName(std::move(szDefense_PreBehaviorName)),
      m_szDefense_KeepBehaviorName(std::move(szDefense_KeepBehaviorName)) {}

void CAIState_TangLang_Defense::OnActive() {
    const auto* pData = GetData<CAIData_TangLang>();
    CEntity* pEntity = EntityOf(*this);
    if (!pData) return;
    // The subscription comes before the buff, which is added when the guard is up, so a buff lost
    // while the guard is still rising ends the state too. With id 0 nothing is subscribed, and a
    // hit is what ends the guard.
    if (pData->Custom_AddDefenseBuff_ID != 0 && pEntity && pEntity->buffPart)
        m_subscriptions.Add(*pEntity->buffPart, &CBuffPart::onBuffRemove, this,
                            &CAIState_TangLang_Defense::OnRemoveDefenseBuff);
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szDefense_PreBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CAIState_TangLang_Defense::OnDefensePreFinishCallback}, false);
}

void CAIState_TangLang_Defense::OnDefensePreFinishCallback(const std::string& /*szName*/) {
    const auto* pData = GetData<CAIData_TangLang>();
    CEntity* pEntity = EntityOf(*this);
    if (pData && pData->Custom_AddDefenseBuff_ID != 0 && pEntity && pEntity->buffPart)
        pEntity->buffPart->AddBuff(pData->Custom_AddDefenseBuff_ID, pEntity);
    // The guard stance is played whether or not a buff was added.
    PlayBehavior(*this, m_szDefense_KeepBehaviorName);
}

// Whichever buff it was.
void CAIState_TangLang_Defense::OnRemoveDefenseBuff(int /*nBuffID*/) {
    GoToExitState();
}

// Struck out of its guard, it loses the buff too.
void CAIState_TangLang_Defense::OnBreakOff() {
    // Unsubscribing has to come first: removing the buff below would otherwise reach
    // `OnRemoveDefenseBuff` and ask for the exit state while this state is already being left.
    Unsubscribe();
    const auto* pData = GetData<CAIData_TangLang>();
    CEntity* pEntity = EntityOf(*this);
    if (pData && pData->Custom_AddDefenseBuff_ID != 0 && pEntity && pEntity->buffPart)
        pEntity->buffPart->RemoveBuff(pData->Custom_AddDefenseBuff_ID);
    RemoveBehaviors(*this, {m_szDefense_KeepBehaviorName});
}

// Unlike the break-off, this leaves the defence buff alone and clears just the subscription and
// the stance.
void CAIState_TangLang_Defense::OnShutDown() {
    Unsubscribe();
    RemoveBehaviors(*this, {m_szDefense_KeepBehaviorName});
}

void CAIState_TangLang_Defense::Unsubscribe() {
    m_subscriptions.Clear();
}
