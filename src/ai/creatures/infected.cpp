/*
 * Builds the state graphs of two infected creatures and picks the beetle's fallback place to walk
 * to in a stand-off. In both graphs the chase and the blows are nested inside one fight state,
 * whose transitions hold for whichever nested state is running, while noise checks, support and
 * leaving the fight stand beside it at the root. A timed transition brings in the special move:
 * the threat display for the beetle, a second kind of approach and attack for the person. Both
 * graphs share helper rows, so a change to those helpers reaches both creatures.
 */
#include "ai/creatures/infected.h"

#include <vector>

#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/noise.h"
#include "ai/places/navmesh_point_finder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

using eFight = IFightObj::eFightObjState;

}  // namespace

void CAIData_Ganran_Jiachong::Describe(engine::Schema<CAIData_Ganran_Jiachong>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fTimeConfront2Threat", &CAIData_Ganran_Jiachong::Custom_fTimeConfront2Threat);
}

void CAIData_Ganranzhe::Describe(engine::Schema<CAIData_Ganranzhe>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fTimeGapAttack2", &CAIData_Ganranzhe::Custom_fTimeGapAttack2);
    schema.Field("Custom_fDistSeekAttack2", &CAIData_Ganranzhe::Custom_fDistSeekAttack2);
}

// Only the patrol listens: a noise heard while it looks, helps or fights changes nothing.
void CAIFSM_Ganran_Jiachong::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    // The tuning is needed for the timed transition below; without it the machine gets no states
    // at all.
    const auto* pData = GetData<CAIData_Ganran_Jiachong>();
    if (!pData) return;
    G graph(*this);
    constexpr G::Scope Patrol = G::In(eState::H_Partrol);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    // The creature starts here, outside patrol and fight, and goes on to the patrol when the spawn
    // behaviour is done.
    graph.State<CAIState_SetBehavior>(G::Root, eState::Spawn, eState::H_Partrol, "spawn", true).Initial();
    graph.State<CAIHState>(G::Root, eState::H_Partrol, G::Exit::None())
        .To<CAITransition_HaveSupport>(eState::Support)
        .To<CAITransition_EnterFightObjState>(eState::H_Attack, eFight::Fight)
        .To<CAITransition_ReceiveNoise>(eState::CheckNoise, GetNode().Get<CNoiseListener>());
    // This state and the next name each other as exit, so the patrol alternates between them until
    // a transition of H_Partrol ends it.
    graph
        .State<CAIState_PartrolTickFindTarget>(Patrol, eState::Partrol_Partrol, eState::Partrol_Attract, "stand",
                                               "walk", 0.2f, true, false)
        .Initial();
    graph.State<CAIState_Attract>(Patrol, eState::Partrol_Attract, eState::Partrol_Partrol, "stand");
    // This state stands at the root, outside H_Partrol, so the patrol's transitions do not reach
    // it and it needs its own ways to the fight and to support.
    graph.State<CAIState_CheckNoise>(G::Root, eState::CheckNoise, eState::H_Partrol, "stand", "walk")
        .To<CAITransition_HaveTarget>(eState::H_Attack)
        .To<CAITransition_HaveSupport>(eState::Support);
    SupportRow(graph);
    QuitFightRow(graph, eState::H_Partrol, "run");
    graph.State<CAIHState>(G::Root, eState::H_Attack, eState::QuitFight)
        .To<CAITransition_EnterFightObjState>(eState::QuitFight, eFight::Idle)
        .To<CAITransition_HaveSupport>(eState::Support);
    // Naming the beetle's own stand-off class here is what brings `GetWalkPosition` below into
    // use. The threat display is nested in the fight, so the target is given with its scope.
    ChaseFightRows<CAIState_Attack, CAIState_Ganran_Jiachong_Confront>(graph, "warning")
        .To<CAITransition_TimeCount>(G::At(Attack, eState::Attack_Threat), pData->Custom_fTimeConfront2Threat, false);
    graph.State<CAIState_Threat>(Attack, eState::Attack_Threat, eState::Attack_Seek, "threat");
}

void CAIFSM_Ganranzhe::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    const auto* pData = GetData<CAIData_Ganranzhe>();
    if (!pData) return;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    NoisyPatrolRows(graph, GetNode().Get<CNoiseListener>());
    QuitFightRow(graph, eState::Partrol, "walk");
    SupportRow(graph);
    // The person leaves the fight as soon as its fight object leaves Fight, whatever comes next;
    // the beetle waits for it to enter Idle.
    graph.State<CAIHState>(G::Root, eState::H_Attack, G::Exit::None())
        .To<CAITransition_ExitFightObjState>(eState::QuitFight, eFight::Fight);
    // The usual round is Attack_Seek, Attack_Attack and back. Once the chase clock has run for
    // `Custom_fTimeGapAttack2`, 10 seconds by default, the chase gives way to Attack_Seek2.
    graph
        .State<CAIState_Seek>(Attack, eState::Attack_Seek, eState::Attack_Attack, "run", true,
                              static_cast<int>(eState::Attack_Attack))
        .Initial()
        .To<CAITransition_TimeCount>(G::At(Attack, eState::Attack_Seek2), pData->Custom_fTimeGapAttack2, false);
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack, eState::Attack_Seek, "attack", false);
    // This approach carries no clock: it leads to the second attack, which returns to the ordinary
    // chase and so to the ordinary blow.
    graph.State<CAIState_Seek>(Attack, eState::Attack_Seek2, eState::Attack_Attack2, "run", true,
                               static_cast<int>(eState::Attack_Attack2), pData->Custom_fDistSeekAttack2);
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack2, eState::Attack_Seek, "attack_fly", false);
}

// The fallback: the place it stands on (which means no walk) or the one across the target, drawn evenly, cut short
// before whatever blocks the way to it.
engine::Vec3 CAIState_Ganran_Jiachong_Confront::GetWalkPosition() const {
    const engine::Vec3 v3Own = transform() ? transform()->Position() : engine::Vec3{};
    const engine::Vec3 v3Side = CAIState_Confront::GetWalkPosition();
    // The creature's own position stands for "no walk", here as the base's answer and below as
    // this method's own, so any other result is a real side-step.
    if (v3Side != v3Own) return v3Side;
    const IFightObj* pFight = FightOf(*this);
    const CEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (!pTarget) return v3Own;
    const engine::Vec3 v3Target = pTarget->GetNode().Position();
    const float fRadius = engine::PlanarDistance(v3Own, v3Target);
    const engine::Vec3 v3Diff = v3Own - v3Target;
    // Standing exactly on the target gives a zero difference, which normalize would turn into NaN;
    // the zero vector makes the candidate the target's own place instead.
    const engine::Vec3 v3Dir = glm::length(v3Diff) > 0 ? glm::normalize(v3Diff) : engine::Vec3{};
    const float fTurn = engine::RandomInt(0, 2) == 0 ? 0.0f : 180.0f;
    // With the creature at (4, 0) and the target at (1, 0) the radius is 3 and the direction (1,
    // 0): no turn gives (4, 0) again, a half turn gives (-2, 0).
    const engine::Vec3 v3Candidate = v3Target + CVectorUtil::RotationMatrixV3(v3Dir, fTurn) * fRadius;
    engine::Vec2 v2Stop{};
    CNavmeshUtil::CheckLOS(engine::Flat(v3Candidate), engine::Flat(v3Own), v2Stop);
    const engine::Vec3 v3Stop{v2Stop.x, v2Stop.y, 0};
    // From here each test refuses by answering with the creature's own position: the stopping
    // place must lie on the navmesh, be free of the footprints gathered around the target, and be
    // valid as seen from where the creature stands.
    if (!CNavmeshUtil::PointIsOnNavmesh(v2Stop)) return v3Own;
    if (CNavmeshPointFinder::IsCoverNavmeshNode(v3Stop, FootprintOf(*this), FootprintsAround(v3Target, fRadius)))
        return v3Own;
    if (!CNavmeshUtil::PointIsValid(engine::Flat(v3Own), v2Stop)) return v3Own;
    return v3Stop;
}
