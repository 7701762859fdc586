#include "ai/creatures/wild_fighters.h"

#include "ai/creatures/boar_shape.h"
#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

// Watching an intruder keeps the king on its rounds: only the fight itself sets it charging. What its strike does is
// the content's, in its "attack" behaviour.
void CAIFSM_YeZhuWang::OnCreateState() {
    CAIGraph<eAIState> graph(*this);
    BuildBoarShape(graph, {.bWarns = false, .bChargesAtFirstTarget = false});
}

// It growls through the stand-off too, and even in a fight it runs to help a packmate first.
void CAIFSM_LieGou::OnCreateState() {
    CAIGraph<eAIState> graph(*this);
    BuildBoarShape(graph,
                   {.bChargesAtFirstTarget = false, .bLeavesFightToSupport = true, .szConfrontStand = "warning"});
}

void CAIData_PangXie::Describe(engine::Schema<CAIData_PangXie>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fTimeGapAttack", &CAIData_PangXie::Custom_fTimeGapAttack);
    schema.Field("Custom_fDistAttackSeek", &CAIData_PangXie::Custom_fDistAttackSeek);
}

// The heavy claw's clock runs only while the crab stands off, and carries over from one stand-off to the next.
void CAIFSM_PangXie::OnCreateState() {
    const auto* pData = GetNode().Get<CAIData_PangXie>();
    if (!pData) return;
    using eState = eAIState;
    CAIGraph<eState> graph(*this);
    BuildPatrolAndHelp(graph);
    HeavyBlowFightRows(graph,
                       {.eSeek = eState::Attack_Seek,
                        .eStrike = eState::Attack_Attack,
                        .eSeekHeavy = eState::Attack_Seek_Heavy,
                        .eStrikeHeavy = eState::Attack_Attack_Heavy,
                        .szAttack = "attack",
                        .szHeavyAttack = "attack2"},
                       pData->Custom_fTimeGapAttack);
}
