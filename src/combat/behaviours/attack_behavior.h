#pragma once

#include <limits>

#include "combat/behaviours/attack_behaviors.h"
#include "combat/behaviours/behavior_timers.h"
#include "combat/behaviours/timed_attack.h"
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

extern template class TBehavior_Attack<sSoloBehaviorFamily>;

/// The standard attack of creatures: the shared timed attack, with the single-player game's hit records, warnings and
/// weapons.
class CBehavior_Attack : public TBehavior_Attack<sSoloBehaviorFamily> {
protected:
    /// A character's weapon in the shortcut slot decides the kind of attack.
    void OnActive(const engine::Any& obj) override;

    /// The owner's attack as it stands now, struck from that point.
    void BuildFightData(engine::Vec2 v2AttackPos);
    /// Builds the record from that point and resolves a hit on every foe in the shape, up to the cap.
    CFightUnit::Results Strike(const sAttackShape& shape, engine::Vec2 v2AttackPos, bool bCheckLOS,
                               int nAttackNum = CFightUnit::kNoCap);
    /// Shows the warning of that shape, replacing any that the attack holds.
    void ShowIndicator(const sAttackShape& shape, engine::Node* pFollow, float fFadeIn, float fKeep);
    void ShutDownIndicator() override { m_pIndicator.ShutDown(); }

    CIndicatorHandle m_pIndicator;
};
