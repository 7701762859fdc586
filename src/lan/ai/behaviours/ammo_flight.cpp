/*
 * Finds what a flying shot hits on the machine that made it and, on a client, has the local
 * player's character report the hit to the host. StrikeOnPath tests one stretch of the path and
 * stores whom it hit and where; AfterHit sends those stored values, so it needs a strike that
 * succeeded before it.
 */
#include "lan/ai/behaviours/ammo_flight.h"

#include "combat/behaviours/shot_flight_impl.h"
#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "lan/ai/behavior_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/animation_part.h"
#include "lan/player/main_character.h"

template class TBehavior_ShotFlight<LAN::sLanBehaviorFamily>;
template class TBehavior_Attack_Ammo<LAN::sLanBehaviorFamily>;

namespace LAN {

// The shot is a local object of the machine that made it, so whether hits land here is a question of the process.
bool CLanBehavior_Attack_Ammo::StrikeOnPath(engine::Vec2 v2Origin, engine::Vec2 v2Dir, float fLength) {
    const bool bOnHost = engine::NetworkManager::ServerActiveHere();
    const auto results = CLanFightUnit::AttackWithBox(v2Origin, v2Dir, m_pConfig->Attack_fFlyWidth, fLength,
                                                      m_pFightData, true, 1, !bOnHost);
    if (results.empty()) return false;
    // Only the first result is kept, and a miss leaves the earlier values in place.
    m_nHitNetId = static_cast<std::uint32_t>(results.front().UID_Hit);
    m_szHitTrigger = results.front().szTrigger;
    return true;
}

void CLanBehavior_Attack_Ammo::AfterHit() {
    // On the host the strike has already landed, so a report would repeat it.
    if (engine::NetworkManager::ServerActiveHere()) return;
    for (const engine::Ref<CLanEntity>& pPlayer : CLanMainCharacter::listPlayers()) {
        if (!pPlayer || !pPlayer->IsLocalPlayer()) continue;
        if (auto* pCharacter = pPlayer->GetNode().Get<CLanMainCharacter>()) {
            pCharacter->Send(&CLanMainCharacter::CmdAttack, m_nHitNetId, m_szHitTrigger, m_pFightData);
        }
    }
}

}  // namespace LAN
