/*
 * Builds the state graphs of a tentacle that stands its ground and of three tentacle monsters that
 * walk about and fight. The monsters share `BuildTentacleMonster`: each `OnCreateState` reads its
 * tuning, hands over the differences as an `sMonsterKind`, then adds the heavy blow's own rows. In
 * the fight, stand-off, normal approach and normal blow form a loop, which a shared clock leaves
 * for the heavy approach. The `Describe` functions register the tuning that these graphs read.
 */
#include "ai/creatures/tentacles.h"

#include <optional>

#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/noise.h"
#include "ai/states/confront_state.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

using eFight = IFightObj::eFightObjState;

/// Where the three tentacle monsters' graphs part.
struct sMonsterKind {
    float fHeavyGap;
    /// The heavy clock also counts while it chases normally (one count for both states).
    bool bHeavyClockWhileSeeking;
    /// The heavy approach's own stopping distance; none: the tuning's.
    std::optional<float> fHeavySeekDist;
    /// The patrol is where it starts: there is no rising out of the ground.
    bool bPatrolFirst;
};

/// Builds the patrol, support and fight of a tentacle monster; `Spawn` rows, where a kind has one, come before.
template <class E>
void BuildTentacleMonster(CAIGraph<E>& graph, CNoiseListener* pListener, const sMonsterKind& kind) {
    using G = CAIGraph<E>;
    // The fight's rows all go inside `H_Attack`, so leaving that state leaves whichever of them is
    // running.
    constexpr typename G::Scope Attack = G::In(E::H_Attack);

    BuildPatrolAndHelp(graph, kind.bPatrolFirst, pListener);

    // One clock object rather than one for each state, so the time of every state it is attached
    // to adds up. With a gap of 10, 6 seconds of chasing and 4 of standing off make the heavy
    // approach due in a kind that counts both.
    const CAISharedTransitionRef heavyClock =
        graph.template Shared<CAITransition_TimeCount>(G::At(Attack, E::Attack_Seek_Heavy), kind.fHeavyGap, false);
    auto seekNormal = graph
                          .template State<CAIState_Seek>(Attack, E::Attack_Seek_Normal, E::Attack_Attack_Normal, "run",
                                                         true, static_cast<int>(E::Attack_Confront))
                          .Initial();
    // Attached here, the clock can also turn a normal chase into the heavy approach midway.
    if (kind.bHeavyClockWhileSeeking) seekNormal.With(heavyClock);
    // The distance is passed only when the kind has one, since leaving the argument out is what
    // selects the tuning's distance.
    if (kind.fHeavySeekDist) {
        graph.template State<CAIState_Seek>(Attack, E::Attack_Seek_Heavy, E::Attack_Attack_Heavy, "run", true,
                                            static_cast<int>(E::Attack_Confront), *kind.fHeavySeekDist);
    } else {
        graph.template State<CAIState_Seek>(Attack, E::Attack_Seek_Heavy, E::Attack_Attack_Heavy, "run", true,
                                            static_cast<int>(E::Attack_Confront));
    }
    // The stand-off leads on to the normal approach by itself, or to the heavy one once the clock
    // is due.
    graph
        .template State<CAIState_Confront>(Attack, E::Attack_Confront, E::Attack_Seek_Normal, "warning",
                                           "move_yunjiasu", "move_pingyi")
        .With(heavyClock);
    // The heavy blow has no row here because the kinds differ in what follows it. Each caller must
    // add `Attack_Attack_Heavy` afterwards, as the heavy approach already leads there.
    graph.template State<CAIState_Attack>(Attack, E::Attack_Attack_Normal, E::Attack_Confront, "attack_normal", false);
}

}  // namespace

void CAIData_Chushou::Describe(engine::Schema<CAIData_Chushou>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Fight_AttackDist", &CAIData_Chushou::Custom_Fight_AttackDist);
}

void CAIData_ChushouguaiBase::Describe(engine::Schema<CAIData_ChushouguaiBase>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Attack_Heavy_Gap", &CAIData_ChushouguaiBase::Custom_Attack_Heavy_Gap);
}

// Inherits from the monsters' shared tuning and not straight from `CAIData`, which is what brings
// in the heavy blow's gap.
void CAIData_Chushouguai::Describe(engine::Schema<CAIData_Chushouguai>& schema) {
    schema.Inherit<CAIData_ChushouguaiBase>();
    schema.Field("Custom_bPlaySpawnAnim", &CAIData_Chushouguai::Custom_bPlaySpawnAnim);
}

void CAIData_Chushouguai_def::Describe(engine::Schema<CAIData_Chushouguai_def>& schema) {
    schema.Inherit<CAIData_ChushouguaiBase>();
    schema.Field("Custom_fDistAttack_Seek", &CAIData_Chushouguai_def::Custom_fDistAttack_Seek);
}

// Built with or without its tuning: without it the tentacle still flinches but never strikes.
void CAIFSM_Chushou::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    // No other row leads back to `Spawn`, so the tentacle rises only at the start of its graph.
    graph.State<CAIState_SetBehavior>(G::Root, eState::Spawn, eState::Partrol, "spawn", true).Initial();
    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "")
        .To<CAITransition_HaveTarget>(eState::Fight);
    // Only the fight object's return to idle ends this state; the row names no exit of its own.
    graph.State<CAIState_Chushou_Fight>(G::Root, eState::Fight, G::Exit::None(), "stand", "hit")
        .To<CAITransition_EnterFightObjState>(eState::Partrol, eFight::Idle);
    // The rows above never mention "attack", so the graph is told of this behaviour separately.
    graph.NoteBehaviourName("attack");
}

void CAIFSM_Chushouguai::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    const auto* pData = GetData<CAIData_Chushouguai>();
    // Without tuning no state at all is made, unlike the tentacle above.
    if (!pData) return;
    G graph(*this);
    // The same flag decides both starts, so there is exactly one: when true, `Spawn` starts and
    // the patrol does not; when false, there is no `Spawn` row and the patrol starts.
    if (pData->Custom_bPlaySpawnAnim)
        graph.State<CAIState_SetBehavior>(G::Root, eState::Spawn, eState::H_Partrol, "spawn", true).Initial();
    BuildTentacleMonster(graph, GetNode().Get<CNoiseListener>(),
                         {.fHeavyGap = pData->Custom_Attack_Heavy_Gap,
                          .bHeavyClockWhileSeeking = false,
                          .fHeavySeekDist = std::nullopt,
                          .bPatrolFirst = !pData->Custom_bPlaySpawnAnim});
    constexpr G::Scope Attack = G::In(eState::H_Attack);
    // This kind alone plays a closing behaviour after the heavy blow, so the way back to the
    // stand-off goes through `Attack_Heavy_End`.
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack_Heavy, eState::Attack_Heavy_End, "attack_heavy", false);
    graph.State<CAIState_SetBehavior>(Attack, eState::Attack_Heavy_End, eState::Attack_Confront, "attack_end", true);
}

void CAIFSM_Chushouguai_atk::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    const auto* pData = GetData<CAIData_Chushouguai_atk>();
    if (!pData) return;
    G graph(*this);
    BuildTentacleMonster(graph, GetNode().Get<CNoiseListener>(),
                         {.fHeavyGap = pData->Custom_Attack_Heavy_Gap,
                          .bHeavyClockWhileSeeking = true,
                          .fHeavySeekDist = std::nullopt,
                          .bPatrolFirst = true});
    // The states of this kind have no `Attack_Heavy_End`; the heavy blow returns straight to the
    // stand-off.
    graph.State<CAIState_Attack>(G::In(eState::H_Attack), eState::Attack_Attack_Heavy, eState::Attack_Confront,
                                 "attack_heavy", false);
}

void CAIFSM_Chushouguai_def::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    const auto* pData = GetData<CAIData_Chushouguai_def>();
    if (!pData) return;
    G graph(*this);
    // Differs from the attacking kind only in the heavy approach's distance, taken from the tuning
    // when the graph is built.
    BuildTentacleMonster(graph, GetNode().Get<CNoiseListener>(),
                         {.fHeavyGap = pData->Custom_Attack_Heavy_Gap,
                          .bHeavyClockWhileSeeking = true,
                          .fHeavySeekDist = pData->Custom_fDistAttack_Seek,
                          .bPatrolFirst = true});
    graph.State<CAIState_Attack>(G::In(eState::H_Attack), eState::Attack_Attack_Heavy, eState::Attack_Confront,
                                 "attack_heavy", false);
}

// The reach is read from the tuning at each call. No value means there is no tuning, which stays
// distinct from a reach of 0.
std::optional<float> CAIState_Chushou_Fight::AttackDist() const {
    const auto* pData = GetData<CAIData_Chushou>();
    if (!pData) return std::nullopt;
    return pData->Custom_Fight_AttackDist;
}
