/*
 * Sets up four creatures that bring others into the fight, and decides where the newcomers appear:
 * beside the fighting members of the target's group, at a drawn point, at one fixed point, or at a
 * list of points after a strike. Each machine looks for its tuning record before it builds its
 * graph, and without one it adds no states. The call timers are read from that record while the
 * graph is built; the templates and places are read when the call or strike happens.
 */
#include "ai/creatures/callers.h"

#include "ai/creatures/calling_fighter.h"
#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/noise.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "ui/tips_system.h"

namespace {

using eFight = IFightObj::eFightObjState;

/// The position of one of the set points, drawn uniformly; `v3Fallback` when none is set.
engine::Vec3 RandomPointOr(const std::vector<engine::Ref<engine::Node>>& listPoint, engine::Vec3 v3Fallback) {
    // Unset entries are dropped before the draw, so they take no share of the chance: with four
    // entries and one unset, the index is drawn from 0 to 2.
    std::vector<const engine::Node*> listSet;
    for (const auto& pPoint : listPoint)
        if (const engine::Node* pNode = pPoint.Get()) listSet.push_back(pNode);
    if (listSet.empty()) return v3Fallback;
    return listSet[engine::RandomInt(0, static_cast<int>(listSet.size()))]->Position();
}

}  // namespace

void CAIData_BianYiHuangChongLaoDa::Describe(engine::Schema<CAIData_BianYiHuangChongLaoDa>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fTimeToJumpAttack", &CAIData_BianYiHuangChongLaoDa::Custom_fTimeToJumpAttack);
    schema.Field("Custom_fTimeToCall", &CAIData_BianYiHuangChongLaoDa::Custom_fTimeToCall);
    schema.Field("Custom_szSpawnPrefebName", &CAIData_BianYiHuangChongLaoDa::Custom_szSpawnPrefebName);
    schema.Field("Custom_fTimeConfront2Threat", &CAIData_BianYiHuangChongLaoDa::Custom_fTimeConfront2Threat);
}

// The call and jump timers are one object each, held by the chase, the stand-off and the threat together.
void CAIFSM_BianYiHuangChongLaoDa::OnCreateState() {
    const auto* pData = GetData<CAIData_BianYiHuangChongLaoDa>();
    // The timers below are read through this pointer, so the graph cannot be built without the
    // record.
    if (!pData) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::HAttack);

    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .To<CAITransition_HaveTarget>(eState::HAttack);
    graph.State<CAIState_QuitFight>(G::Root, eState::QuitFight, eState::Partrol, "run")
        .To<CAITransition_HaveTarget>(eState::HAttack);
    // The fight group has no exit of its own and is left when the fight object turns idle. The
    // walk home then ends in the patrol, unless a target turns up on the way and brings the
    // creature straight back here.
    graph.State<CAIHState>(G::Root, eState::HAttack, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::QuitFight, eFight::Idle);

    // The timers are made before the rows because three rows take the same objects. With a timer
    // per row, going from chase to stand-off would switch to a different count. The call and the
    // strikes do not hold them, so neither timer cuts short a call or a strike in progress.
    const CAISharedTransitionRef callTimer =
        graph.Shared<CAITransition_TimeCount>(G::At(Attack, eState::Attack_Call), pData->Custom_fTimeToCall, false);
    const CAISharedTransitionRef jumpTimer = graph.Shared<CAITransition_TimeCount>(
        G::At(Attack, eState::Attack_Jump), pData->Custom_fTimeToJumpAttack, false);
    // The chase is given two strikes to lead to: the running one as its exit and, by state number,
    // the near one that also follows a jump.
    graph
        .State<CAIState_Seek>(Attack, eState::Attack_Seek, eState::Attack_Run, "run", false,
                              static_cast<int>(eState::Attack_JumpNear))
        .Initial()
        .With(callTimer)
        .With(jumpTimer);
    // The threat timer belongs to this row alone, unlike the other two. The stand-off can thus end
    // in four ways: by its exit to the chase, or by one of three timers to the threat, the call or
    // the jump.
    graph
        .State<CAIState_Confront>(Attack, eState::Attack_Confront, eState::Attack_Seek, "stand", "move_yunjiasu",
                                  "move_pingyi")
        .To<CAITransition_TimeCount>(G::At(Attack, eState::Attack_Threat), pData->Custom_fTimeConfront2Threat, false)
        .With(callTimer)
        .With(jumpTimer);
    graph.State<CAIState_Threat>(Attack, eState::Attack_Threat, eState::Attack_Seek, "threat")
        .With(callTimer)
        .With(jumpTimer);
    graph.State<CAIState_BianYiHuangChongLaoDa_Call>(Attack, eState::Attack_Call, eState::Attack_Confront, "call");
    // The strikes form two chains through their exits: jump, then near strike, then stand-off; and
    // run, then its own near strike, then stand-off. The stand-off's exit leads to the chase,
    // which closes the loop.
    graph.State<CAIState_Attack>(Attack, eState::Attack_Jump, eState::Attack_JumpNear, "attack_jump", false);
    graph.State<CAIState_Attack>(Attack, eState::Attack_JumpNear, eState::Attack_Confront, "attack_near1", false);
    graph.State<CAIState_Attack>(Attack, eState::Attack_Run, eState::Attack_RunNear, "attack_run", false);
    graph.State<CAIState_Attack>(Attack, eState::Attack_RunNear, eState::Attack_Confront, "attack_near2", false);
}

void CAIState_BianYiHuangChongLaoDa_Call::OnCallTick() {
    const auto* pData = GetData<CAIData_BianYiHuangChongLaoDa>();
    const IFightObj* pFight = FightOf(*this);
    const CEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    // Losing the target in the middle of a call ends the call at once and leads to the stand-off;
    // the return is needed because the target is dereferenced below.
    if (!pData || !pTarget) {
        GoToExitState();
        return;
    }
    // This happens on each tick, so a call with three ticks against two fighting members makes up
    // to six creatures. The offset of 0 puts them exactly on the members' positions.
    SpawnBesideFightingGroup(*pTarget, pData->Custom_szSpawnPrefebName, 0);
}

void CAIData_BossHuangSiHai::Describe(engine::Schema<CAIData_BossHuangSiHai>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_AttackCall_szTemplate", &CAIData_BossHuangSiHai::Custom_AttackCall_szTemplate);
    schema.Field("Custom_AttackCall_listHeadTalk", &CAIData_BossHuangSiHai::Custom_AttackCall_listHeadTalk, "text");
    schema.Field("Custom_AttackCall_listSpawnPoint", &CAIData_BossHuangSiHai::Custom_AttackCall_listSpawnPoint);
    schema.Field("Custom_AttackCall_fTimeCount", &CAIData_BossHuangSiHai::Custom_AttackCall_fTimeCount);
}

// His call timer is read from the tuning as the graph is built, so without one he has no graph.
void CAIFSM_BossHuangSiHai::OnCreateState() {
    const auto* pData = GetData<CAIData_BossHuangSiHai>();
    if (!pData) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    NoisyPatrolRows(graph, GetNode().Get<CNoiseListener>());
    SupportRow(graph);
    FightGroupRow(graph, eState::QuitFight);
    // The timer hangs on the one row that `StandOffFightRows` hands back, not on several rows as
    // with the shared timers above. The call's exit returns to the stand-off.
    StandOffFightRows(graph).To<CAITransition_TimeCount>(G::At(Attack, eState::Attack_Call),
                                                         pData->Custom_AttackCall_fTimeCount, false);
    graph.State<CAIState_BossHuangSiHai_Call>(Attack, eState::Attack_Call, eState::Attack_Confront);
    QuitFightRow(graph, eState::Partrol, "run");
}

// The whole call happens on entry: no behaviour is played and no tick is awaited, so the state is
// left as soon as the line is shown and the creature made.
void CAIState_BossHuangSiHai_Call::OnActive() {
    if (const auto* pData = GetData<CAIData_BossHuangSiHai>()) {
        std::vector<std::string> listLine;
        // Texts that translate to nothing are left out before the draw, so a blank line cannot be
        // picked. If none remain, or there is no tips system, he calls in silence and the spawn
        // still takes place.
        for (const int nTalk : pData->Custom_AttackCall_listHeadTalk)
            if (std::string szLine = Tr(nTalk); !szLine.empty()) listLine.push_back(std::move(szLine));
        ITipsSystem* pTips = Systems().tipsSystem.Get();
        if (!listLine.empty() && pTips)
            pTips->ShowHeadTalk(transform(), listLine[engine::RandomInt(0, static_cast<int>(listLine.size()))]);
        // His own place stands in when no spawn point is set.
        const engine::Vec3 v3Own = transform() ? transform()->Position() : engine::Vec3{};
        SpawnFromTemplate(pData->Custom_AttackCall_szTemplate,
                          RandomPointOr(pData->Custom_AttackCall_listSpawnPoint, v3Own));
    }
    // This stands outside the test for the record, so that the state is left even when there is
    // nothing to call with.
    GoToExitState();
}

void CAIData_Gugong::Describe(engine::Schema<CAIData_Gugong>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fTimeGapCall", &CAIData_Gugong::Custom_fTimeGapCall);
    schema.Field("Custom_szPrefabPoolCall", &CAIData_Gugong::Custom_szPrefabPoolCall);
    schema.Field("Custom_pSpawnPos", &CAIData_Gugong::Custom_pSpawnPos);
}

// The fight begins with a call; a broken-off chase chases again.
void CAIFSM_Gugong::OnCreateState() {
    const auto* pData = GetData<CAIData_Gugong>();
    if (!pData) return;
    BuildCallingFighterGraph<CAIState_Gugong_Call>(*this, pData->Custom_fTimeGapCall, eAIState::Attack_Call);
}

void CAIState_Gugong_Call::OnUpdate() {
    // Turning on every update keeps the caller facing a target that moves during the call.
    Rotate2Target(false);
}

void CAIState_Gugong_Call::OnCallTick() {
    const auto* pData = GetData<CAIData_Gugong>();
    const engine::Node* pSpawnPos = pData ? pData->Custom_pSpawnPos.Get() : nullptr;
    // Without a spawn point the tick makes nothing; there is no fallback to the caller's own
    // place. The point gives the position alone, and the rotation stays at its default of zero.
    if (pSpawnPos) SpawnFromTemplate(pData->Custom_szPrefabPoolCall, pSpawnPos->Position());
}

void CAIData_JianJiaoZhe::sSpawnData::Describe(engine::Schema<sSpawnData>& schema) {
    schema.Field("pSpawnPoint", &sSpawnData::pSpawnPoint);
    schema.Field("szPrefabName", &sSpawnData::szPrefabName);
}

void CAIData_JianJiaoZhe::Describe(engine::Schema<CAIData_JianJiaoZhe>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_listSpawnData", &CAIData_JianJiaoZhe::Custom_listSpawnData);
}

void CAIFSM_JianJiaoZhe::OnCreateState() {
    // The graph takes no value from the record; the test keeps a creature without one from getting
    // any states, as with the other callers.
    if (!GetData<CAIData_JianJiaoZhe>()) return;
    CAIGraph<eAIState> graph(*this);
    BuildPatrolAndHelp(graph, true, GetNode().Get<CNoiseListener>());
    // The usual chase rows are kept and only the strike's type is replaced, so the spawning rides
    // on the normal attack and needs no call state or timer.
    ChaseFightRows<CAIState_JianJiaoZhe_Attack>(graph);
}

// It leaves for the stand-off first, as every attack does, and then screams its kind into being.
void CAIState_JianJiaoZhe_Attack::OnAttackDone() {
    const auto* pData = GetData<CAIData_JianJiaoZhe>();
    if (!pData) return;
    // Each finished strike goes through the whole list: three entries, one of them without a
    // point, give up to two creatures. A point listed twice gets two.
    for (const auto& spawn : pData->Custom_listSpawnData)
        if (const engine::Node* pPoint = spawn.pSpawnPoint.Get())
            SpawnFromTemplate(spawn.szPrefabName, pPoint->Position());
}
