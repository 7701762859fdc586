#pragma once

#include "lan/ai/creatures/creature_machine.h"

namespace LAN {

enum class eLanAIState_YeDan {
    H_Partrol = 0,
    Partrol_Partrol = 1,
    QuitFight = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Seek = 5,
    Attack_Attack = 6,
    Attack_Confront = 7,
    Attack_Throw = 8,
};

/// The wild egg-thrower of the shared places: it patrols within its round while it looks for intruders, helps its
/// allies, fights in a group of chase, strike and stand-off, and now and then, on a timer that runs only while it
/// chases or stands off, throws instead of striking. Without its record it has no mind at all.
class CLanAIFSM_YeDan final : public TLanAIFSM_Creature<eLanAIState_YeDan> {
protected:
    void OnCreateState() override;

private:
    bool m_bWarnedNoRecord = false;
};

}  // namespace LAN
