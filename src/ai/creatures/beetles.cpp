#include "ai/creatures/beetles.h"

#include "ai/creatures/boar_shape.h"
#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "core/math_util.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

using eFight = IFightObj::eFightObjState;

// The plainer beetle backs off by up to this many degrees either side of straight away, in whole degrees.
constexpr int kBackOffAngleFrom = -45;
constexpr int kBackOffAngleTo = 45;
// A place nearer than this is not worth a move.
constexpr float kSmallestMove = 0.2f;
// Each plainer beetle aims its chase again at its own pace in this range, in seconds.
constexpr float kShichaoSeekGapMin = 0.9f;
constexpr float kShichaoSeekGapMax = 1.0f;

// The beetles are built in the boar's shape, after they have come out of the ground: they warn, leave a fight to
// help an ally, and charge only once the fight is on.
template <class E>
void BuildBeetle(CAIGraph<E>& graph, sBoarShape shape) {
    using G = CAIGraph<E>;
    graph.template State<CAIState_SetBehavior>(G::Root, E::Spawn, E::H_Partrol, "spawn", true).Initial();
    shape.bChargesAtFirstTarget = false;
    shape.bLeavesFightToSupport = true;
    shape.bStartsInPatrol = false;
    BuildBoarShape(graph, shape);
}

}  // namespace

void CAIData_Jiachong::Describe(engine::Schema<CAIData_Jiachong>& schema) {
    schema.Inherit<CAIData>();
}

void CAIData_Jiachong_Shichao::Describe(engine::Schema<CAIData_Jiachong_Shichao>& schema) {
    schema.Inherit<CAIData>();
}

void CAIData_Baozhajiachong::Describe(engine::Schema<CAIData_Baozhajiachong>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fDeadAttackSeekDist", &CAIData_Baozhajiachong::Custom_fDeadAttackSeekDist);
    schema.Field("Custom_fDeadAttackHPPercent", &CAIData_Baozhajiachong::Custom_fDeadAttackHPPercent);
    schema.Field("Custom_onDeadVantorEvent", &CAIData_Baozhajiachong::Custom_onDeadVantorEvent);
}

void CAIFSM_Jiachong::OnCreateState() {
    CAIGraph<eAIState> graph(*this);
    BuildBeetle(graph, {.szConfrontStand = "warning"});
}

// The hit-point test belongs to the fight alone: a beetle hurt while it patrols begins its last run the moment it
// next fights.
void CAIFSM_Baozhajiachong::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    const auto* pData = GetData<CAIData_Baozhajiachong>();
    if (!pData) return;
    G graph(*this);
    BuildBeetle(graph, {.szConfrontStand = "stand", .szAttack = "attack_near"});
    graph.Any<CAITransition_HPPercent>(G::In(eState::H_Attack), eState::H_SpecialAttack,
                                       pData->Custom_fDeadAttackHPPercent, CAITransition_HPPercent::eCompareType::Low);

    constexpr G::Scope Special = G::In(eState::H_SpecialAttack);
    graph.State<CAIHState>(G::Root, eState::H_SpecialAttack, eState::QuitFight);
    graph
        .State<CAIState_Seek>(Special, eState::SpecialAttack_Seek, eState::SpecialAttack_Attack, "run", true,
                              static_cast<int>(eState::SpecialAttack_Seek), pData->Custom_fDeadAttackSeekDist)
        .Initial();
    graph.State<CAIState_Baozhajiachong_Attack>(Special, eState::SpecialAttack_Attack, G::Exit::None(), "attack");
}

void CAIFSM_Jiachong_Shichao::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    graph
        .State<CAIState_PartrolTickFindTarget>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk", 1.0f, false,
                                               true)
        .Initial()
        .To<CAITransition_EnterFightObjState>(eState::H_Attack, eFight::Fight);
    graph.State<CAIHState>(G::Root, eState::H_Attack, G::Exit::None());
    auto seek = graph
                    .State<CAIState_Seek>(Attack, eState::Attack_Seek, eState::Attack_Attack, "run", true,
                                          static_cast<int>(eState::Attack_Confront))
                    .Initial();
    if (seek.get()) seek->SetGapTime(engine::RandomFloat(kShichaoSeekGapMin, kShichaoSeekGapMax));
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack, eState::Attack_Confront, "attack", false);
    graph.State<CAIState_Jiachong_Shichao_Confront>(Attack, eState::Attack_Confront, eState::Attack_Seek, "stand",
                                                    "move_yunjiasu");
}

// An empty event list leaves the beetle standing where it struck.
void CAIState_Baozhajiachong_Attack::OnAttackDone() {
    if (const auto* pData = GetData<CAIData_Baozhajiachong>()) pData->Custom_onDeadVantorEvent();
}

engine::Vec3 CAIState_Jiachong_Shichao_Confront::CalculateDestinationPosition(const engine::Node& target) const {
    const engine::Node* pOwn = transform();
    if (!pOwn) return {};
    const engine::Vec3 v3Own = pOwn->Position();
    const engine::Vec3 v3Away = v3Own - target.Position();
    const engine::Vec2 v2Away{v3Away.x, v3Away.y};
    const engine::Vec2 v2Dir = glm::length(v2Away) > 0 ? glm::normalize(v2Away) : engine::Vec2{};
    const float fTurn = static_cast<float>(engine::RandomInt(kBackOffAngleFrom, kBackOffAngleTo));
    const engine::Vec2 v2Turned = CVectorUtil::RotationMatrix(v2Dir, fTurn);
    const engine::Vec3 v3Point{v3Own.x + v2Turned.x * KeepDist(), v3Own.y + v2Turned.y * KeepDist(), 0};
    return engine::PlanarDistance(v3Point, v3Own) > kSmallestMove ? v3Point : v3Own;
}
