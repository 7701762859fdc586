/*
 * Generates the shared seek, attack and stand-off states for the networked base and implements two
 * states that play one behaviour by name. One of the two can end on the behaviour's callbacks, the
 * other ends on a clock.
 */
#include "lan/ai/states/fight_states.h"

#include "ai/states/attack_state_impl.h"
#include "ai/states/confront_state_impl.h"
#include "ai/states/seek_state_impl.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"

// The header declares these three `extern`, which keeps its includers from generating them;
// without these lines they would not link.
template class TAIState_Seek<LAN::CLanAIState>;
template class TAIState_Attack<LAN::CLanAIState>;
template class TAIState_Confront<LAN::CLanAIState>;

namespace LAN {

void CLanAIState_SetBehavior::OnActive() {
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    // A behaviour that a stun or a hit broke off is dropped for good; without this the state would wait for ever.
    BehaviorCallback onBreakOff;
    if (m_bExitStateWhenFinish) onBreakOff = {this, &CLanAIState_SetBehavior::OnBehaviorFinishCallback};
    pBehaviors->SetBehavior(m_szBehaviorName, nullptr, nullptr, std::move(onBreakOff),
                            {this, &CLanAIState_SetBehavior::OnBehaviorFinishCallback}, false);
}

void CLanAIState_SetBehavior::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    // The finish callback is hooked whatever the flag says, so the flag has to be tested here too.
    if (m_bExitStateWhenFinish) GoToExitState();
}

void CLanAIState_IdleConfront::OnUpdate() {
    if (engine::PollDue(m_fTimeCount, m_fTargetTime)) GoToExitState();
}

void CLanAIState_IdleConfront::Leave() {
    RemoveBehaviors(*this, {m_szCallBehaviorName});
    // Reset on leaving, so that the next stay lasts its full time: left after 2 of 3 seconds, it
    // would otherwise last only 1.
    m_fTimeCount = 0;
}

}  // namespace LAN
