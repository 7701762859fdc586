#pragma once

#include <string>

#include "ai/states/attack_state.h"
#include "ai/states/confront_state.h"
#include "ai/states/seek_state.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/ai/states/creature_reach.h"

// The states of a networked creature in a fight. Seek, attack and stand-off follow the same rules as the
// single-player creatures' and are those states, on the networked state base.
namespace LAN {

/// Closes in on the current target; leaves by its exit when it arrives, and to its break-off state when another
/// behaviour breaks its move off.
class CLanAIState_Seek final : public TAIState_Seek<CLanAIState> {
public:
    using TAIState_Seek::TAIState_Seek;
};

/// Strikes once at the current target, or at a random one of its targets; the target search is locked meanwhile.
class CLanAIState_Attack : public TAIState_Attack<CLanAIState> {
public:
    using TAIState_Attack::TAIState_Attack;
};

/// Stands off around the target at a random distance, side-stepping and turning to face it, for a random time.
class CLanAIState_Confront final : public TAIState_Confront<CLanAIState> {
public:
    using TAIState_Confront::TAIState_Confront;
};

/// Plays one behaviour. With `bExitStateWhenFinish` it leaves by its exit once the behaviour ends, whether it
/// finishes or something else (a stun) breaks it off; otherwise it waits for its transitions.
class CLanAIState_SetBehavior final : public CLanAIState {
public:
    CLanAIState_SetBehavior(std::string szBehaviorName, bool bExitStateWhenFinish)
        : m_szBehaviorName(std::move(szBehaviorName)), m_bExitStateWhenFinish(bExitStateWhenFinish) {}

    /// The behaviour has ended: leaves by the exit with `bExitStateWhenFinish`, else stays.
    void OnBehaviorFinishCallback(const std::string& szName);

protected:
    void OnActive() override;
    void OnBreakOff() override { RemoveBehaviors(*this, {m_szBehaviorName}); }
    void OnShutDown() override { RemoveBehaviors(*this, {m_szBehaviorName}); }

private:
    std::string m_szBehaviorName;
    bool m_bExitStateWhenFinish = false;
};

/// Plays a calling or idle behaviour for a fixed time, then leaves by its exit.
class CLanAIState_IdleConfront final : public CLanAIState {
public:
    CLanAIState_IdleConfront(std::string szCallBehaviorName, float fTargetTime)
        : m_szCallBehaviorName(std::move(szCallBehaviorName)), m_fTargetTime(fTargetTime) {}

protected:
    void OnActive() override { PlayBehavior(*this, m_szCallBehaviorName); }
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void OnUpdate() override;

private:
    void Leave();

    std::string m_szCallBehaviorName;
    float m_fTargetTime = 0;
    float m_fTimeCount = 0;
};

}  // namespace LAN

extern template class TAIState_Seek<LAN::CLanAIState>;
extern template class TAIState_Attack<LAN::CLanAIState>;
extern template class TAIState_Confront<LAN::CLanAIState>;
