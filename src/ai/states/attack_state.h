#pragma once

#include <string>

struct CBehaviorConfig;

/// Strikes once with an attack behaviour at the fight target, or at a random entry of the target table, and leaves by
/// its exit when the strike ends. Without a new target it strikes the one of its last attack, while that one still
/// exists. The target search stays locked for as long as the state lasts. Both games' creatures attack alike: `TState`
/// is the state base of either, reaching its creature through that game's helpers (`EntityByUID` among them).
template <class TState>
class TAIState_Attack : public TState {
public:
    TAIState_Attack(std::string szAttackBehaviorName, bool bRandomTarget)
        : m_szAttackBehaviorName(std::move(szAttackBehaviorName)), m_bRandomTarget(bRandomTarget) {}

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    /// Creature kinds with attacks of their own override these.
    virtual void OnBehaviorBreakOffCallback(const std::string& szName);
    virtual void OnBehaviorFinishCallback(const std::string& szName);

    const std::string& AttackBehaviorName() const { return m_szAttackBehaviorName; }

private:
    void Leave();
    bool AimAtRandomTarget(CBehaviorConfig& config) const;

    std::string m_szAttackBehaviorName;
    bool m_bRandomTarget = false;
};
