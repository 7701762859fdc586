/*
 * Each late frame, shows or hides the listed bars by whether the parent fight object is dead,
 * touching only bars whose state differs.
 */
#include "lan/player/fallen_bars.h"

#include "engine/scene/node.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

void CLanBarsWhileStanding::OnLateFrame() {
    const auto* pFight = GetNode().GetInParents<CLanFightObj>();
    if (!pFight) return;
    const bool bStanding = !pFight->IsDead();
    for (const engine::Ref<engine::Node>& pBar : m_listBar) {
        if (engine::Node* pNode = pBar.Get(); pNode && pNode->IsActiveSelf() != bStanding) pNode->SetActive(bStanding);
    }
}

}  // namespace LAN
