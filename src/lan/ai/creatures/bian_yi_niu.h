#pragma once

#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_state.h"

// Three blighted beasts of the shared places that warn before they fight: they roam while they look for intruders,
// take a warning pose while something watches them, run to help their friends, fight in a group of chase, strike and
// stand-off, and run back to their round when the fight is over.
namespace LAN {

enum class eLanAIState_BianYiNiu {
    H_Partrol = 0,
    Partrol_Partrol = 1,
    QuitFight = 2,
    Warning = 3,
    Support = 4,
    H_Attack = 5,
    Attack_Seek = 6,
    Attack_Attack = 7,
    Attack_Confront = 8,
};

/// The mutant bull: it roams in a group of its own, and grows wilder at every interval it keeps fighting.
class CLanAIFSM_BianYiNiu final : public TLanAIFSM_Creature<eLanAIState_BianYiNiu> {
protected:
    void OnCreateState() override;
};

/// The one-horned beast: the bull's mind, with a buff of its own at every interval of its fight.
class CLanAIFSM_DuJiaoShou final : public TLanAIFSM_Creature<eLanAIState_BianYiNiu> {
protected:
    void OnCreateState() override;
};

/// The poison wasp: it roams without a group, buzzes a warning at whoever watches it, and once in a fight stays in it,
/// helping nobody, until the fight is over; it hovers buzzing while it stands off.
class CLanAIFSM_BianYi_DuFeng final : public TLanAIFSM_Creature<eLanAIState_Warning> {
protected:
    void OnCreateState() override;
};

/// A fight that gives the creature its own buff from its record (`TData`) at every interval of it. The interval starts
/// anew with each stay in the fight; a creature whose record is of another kind fights without it.
template <class TData>
class CLanAIHState_SelfBuffAttack : public CLanAIHState {
public:
    /// Seconds since the last buff, or since the fight began.
    float TimeCount() const { return m_fTimeCount; }

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    float m_fTimeCount = 0;
};

/// The bull's fight.
class CLanAIHState_BianYiNiu_Attack final : public CLanAIHState_SelfBuffAttack<CLanAIData_BianYiNiu> {};

/// The one-horned beast's fight.
class CLanAIHState_DuJiaoShou_Attack final : public CLanAIHState_SelfBuffAttack<CLanAIData_DuJiaoShou> {};

}  // namespace LAN
