#pragma once

#include "combat/behaviours/attack_flight.h"
#include "combat/behaviours/behavior.h"
#include "combat/behaviours/move_behavior.h"
#include "combat/behaviours/shot_flight.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/indicators.h"
#include "engine/base/math.h"

/// The single-player side of the flight that every attack starts from: display objects and sounds of its own.
extern template class TBehavior_AttackBase<sSoloBehaviorFamily>;

class CBehavior_AttackBase : public TBehavior_AttackBase<sSoloBehaviorFamily> {
public:
    /// A copy of that template at the owner's place; null when it does not load.
    engine::Node* CreateTemplate(const std::string& szTemplateName) const;
    engine::Node* CreateTemplate(const std::string& szTemplateName, Vec3 v3Pos, Vec3 v3Angles) const;
};

extern template class TBehavior_ShotFlight<sSoloBehaviorFamily>;
extern template class TBehavior_Attack_Ammo<sSoloBehaviorFamily>;

using CBehavior_ShotFlight = TBehavior_ShotFlight<sSoloBehaviorFamily>;

/// The flight of a projectile of the single-player game: the hit lands at once.
class CBehavior_Attack_Ammo final : public TBehavior_Attack_Ammo<sSoloBehaviorFamily> {
    bool StrikeOnPath(engine::Vec2 v2Origin, engine::Vec2 v2Dir, float fLength) override;
};

/// The flight of a shell, started with its attack record: it bursts where it lands, or over the first unit it passes,
/// striking everyone around it. The landing point is marked on the ground for the time of the flight.
class CBehavior_Attack_TurretShell final : public CBehavior_ShotFlight {
private:
    void OnActive(const engine::Any& obj) override;
    void OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) override;
    void ExecuteAttackDo() override;
    void Stop() override;

    CIndicatorHandle m_pIndicator;
};
