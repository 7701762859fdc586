/*
 * Builds the creature's state graph: roaming and a fight group first, then chase, strike and
 * stand-off inside the fight, and last a throw timed by the gap in its record.
 */
#include "lan/ai/creatures/ye_dan.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"

namespace LAN {

namespace {

using namespace creature_graph;

}  // namespace

void CLanAIFSM_YeDan::OnCreateState() {
    const auto* pData = GetData<CLanAIData_YeDan>();
    if (!pData) {
        // The flag limits the warning to one per creature.
        if (!m_bWarnedNoRecord)
            engine::LogWarning("{}: no egg-thrower record; the creature stays where it is", GetNode().Path());
        m_bWarnedNoRecord = true;
        return;
    }
    using S = eAIState;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    AddThrow<S>(*this, *pAttack, AddChaseStrikeAndStandOff<S>(*pAttack), pData->Custom_fTimeGapAttackThrow);
}

}  // namespace LAN
