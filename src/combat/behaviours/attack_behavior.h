#pragma once

#include <limits>

#include "combat/behaviours/attack_behaviors.h"
#include "combat/behaviours/behavior_timers.h"
#include "combat/fight/fight_unit.h"

/// The area that one strike covers, and the warning shape that foretells it: a sector about a direction, a box that
/// starts at its origin and reaches along the direction, or a circle.
struct sAttackShape {
    enum class eKind { Sector, Box, Circle };

    eKind eShape = eKind::Circle;
    engine::Vec3 v3Origin{};
    engine::Vec3 v3Dir{1, 0, 0};
    /// The radius of a sector or a circle; the length of a box.
    float fReach = 0;
    /// The full opening of a sector, in degrees; the width of a box.
    float fSpread = 0;
};

/// The standard attack of creatures, in phases: a wind-up, the strike, which its animation times, maybe a combo back
/// to the wind-up, and a wait before it finishes. Each kind says what its wind-up foretells and what its strike hits.
class CBehavior_Attack : public CBehavior_AttackBase, public CBehaviorTimers {
public:
    static constexpr int ATTACK_TIMER_PRE = 10000;
    static constexpr int ATTACK_TIMER_DO = 10001;
    static constexpr int ATTACK_TIMER_DOFINISH = 10002;
    /// A keep time that lasts until the warning is shut down.
    static constexpr float kKeepUntilShutDown = std::numeric_limits<float>::max();

    void ExecuteAttackPre();
    void ExecuteAttackDo();
    void AttackPreEvent() { OnAttackPreEvent(); }
    void AttackDoEvent() { OnAttackDoEvent(); }
    /// Once per strike: then a combo or the wait.
    void AttackDoEnd();
    void WaitForFinishAttack();
    void Rotate2Target();
    void Rotate2Pos(Vec3 v3Pos);

protected:
    void OnActive(const engine::Any& obj) override;
    void OnBreakOff() override { Stop(); }
    void OnShutDown() override { Stop(); }
    void OnRelease() override;

    virtual void OnStartAttackPrepare() = 0;
    virtual void OnAttackPreEvent() {}
    virtual void OnAttackPrepareEnd() = 0;
    virtual void OnAttackDoEvent() = 0;
    virtual void OnAttackDoEnd() = 0;

    /// The owner's attack as it stands now, struck from that point.
    void BuildFightData(engine::Vec2 v2AttackPos);
    /// Builds the record from that point and resolves a hit on every foe in the shape, up to the cap.
    CFightUnit::Results Strike(const sAttackShape& shape, engine::Vec2 v2AttackPos, bool bCheckLOS,
                               int nAttackNum = CFightUnit::kNoCap);
    /// Shows the warning of that shape, replacing any that the attack holds.
    void ShowIndicator(const sAttackShape& shape, engine::Node* pFollow, float fFadeIn, float fKeep);
    void ShutDownIndicator() { m_pIndicator.ShutDown(); }

    engine::Node* Target() const;
    Vec3 TargetPosition() const;

    sFightData m_pFightData;
    CIndicatorHandle m_pIndicator;
    int m_nComboCount = 0;
    bool m_bAttackDoEnd = false;

private:
    void Stop();
    bool ComboFollows() const;
    void OnBehaviorTimer(int dwEventID) override;

    /// Changes when the attack stops, so that a step can tell that its callbacks ended it.
    int m_nActivation = 0;
};
