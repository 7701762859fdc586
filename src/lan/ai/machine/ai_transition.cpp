/*
 * Compiles the transition templates once for the networked side, while the matching extern
 * template lines in the header keep other units from instantiating them again. It also supplies
 * the lookup of the locally played character and the filter that keeps buff damage from firing the
 * on-hit transition.
 */
#include "lan/ai/machine/ai_transition.h"

#include "ai/fight_transitions_impl.h"
#include "ai/transition_base_impl.h"
#include "ai/transition_rules.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "lan/player/main_character.h"

// Every line here pairs with an extern template line in the header; an extern line without its
// partner fails at link time once something uses it.
template class TAITransition<LAN::sLanAISide>;
template class TAITransition_TimeCount<LAN::CLanAITransition>;
template class TAITransition_Polling<LAN::CLanAITransition>;
template class TAITransition_FightObjState<LAN::CLanAITransition>;
template class TAITransition_FightSignal<LAN::CLanAITransition, int>;
template class TAITransition_FightSignal<LAN::CLanAITransition, LAN::CLanEntity*>;
template class TAITransition_FightSignal<LAN::CLanAITransition, const LAN::sLanFightData&,
                                         const LAN::sLanFightResultData&>;
template class TAITransition_HPPercent<LAN::CLanAITransition>;
template class TAITransition_HaveSupport<LAN::CLanAITransition>;
template class TAITransition_HaveTarget<LAN::CLanAITransition>;
template class TAITransition_HitTotalValue<LAN::CLanAITransition>;
template class TAITransition_DistLOSBase<LAN::CLanAITransition>;
template class TAITransition_CharacterDist<LAN::CLanAITransition>;

namespace LAN {

// The last of the started characters that this machine plays.
CLanEntity* sLanAISide::Character() {
    CLanEntity* pFound = nullptr;
    for (const engine::Ref<CLanEntity>& pPlayer : CLanMainCharacter::listPlayers()) {
        // Null references are passed over, and with no local player the result stays null.
        if (pPlayer && pPlayer->IsLocalPlayer()) pFound = pPlayer.Get();
    }
    return pFound;
}

void CLanAITransition_OnHit::OnHeard(const sLanFightData& pFightData, const sLanFightResultData& /*pResultData*/) {
    // CheckAchieve is false for this transition, so a heard hit is its only trigger.
    if (!pFightData.bAttackByBuff) Trigger();
}

}  // namespace LAN
