#pragma once

#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/call_states.h"

namespace LAN {

/// The machine of a kind that calls out the members of the call group in its record `TData`
/// (`Custom_Call_Parent`): each time it wakes, after its mind's own waking, it sends all of them back, so that none is
/// out before it calls. Without its record it sends nothing back.
template <class States, class TData, class Base = CLanAIFSM>
class TLanAIFSM_Caller : public TLanAIFSM_Creature<States, Base> {
protected:
    void OnActive() override {
        Base::OnActive();
        if (const auto* pData = this->template GetData<TData>()) ResetCallGroup(pData->Custom_Call_Parent.Get());
    }
};

}  // namespace LAN
