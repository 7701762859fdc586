#pragma once

#include <string>

#include "combat/fight/fight_data.h"
#include "combat/projectiles/flying_shot.h"
#include "engine/scene/component.h"

class CBehaviorPart;

/// A shot of the single-player game.
class CFlyingShot : public TFlyingShot<engine::Component, CBehaviorPart, sFightData> {
public:
    static void Describe(engine::Schema<CFlyingShot>& schema);
};

/// An arrow, bullet or stone in flight: it strikes the first unit in its way.
class CAmmo final : public CFlyingShot {
public:
    static void Describe(engine::Schema<CAmmo>& schema);

    /// False without a behaviour part or a flight of that name; the shooter then releases the shot.
    bool Create(const sFightData& pFightData, float fFlySpeed, float fFlyDist);
    /// Adds the strength of the ammunition item itself.
    void InitializeWithAmmoConfig(int nMaterialID);
};

/// A shell: it bursts over a circle where it comes down.
class CShell final : public CFlyingShot {
public:
    static void Describe(engine::Schema<CShell>& schema);

    /// As `CAmmo::Create`, bursting over `fRadius` where it lands.
    bool Create(const sFightData& pFightData, float fFlySpeed, float fFlyDist, float fRadius);
};
