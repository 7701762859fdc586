#pragma once

#include <string>

#include "combat/projectiles/flying_shot.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "lan/combat/fight_data.h"
#include "lan/entities/lan_entity.h"

namespace engine {
class Animator;
}

namespace LAN {

class CLanBehaviorPart;

/// A real shot of the two-player game: an arrow, bullet or stone that flies on the machine that fired it and finds
/// its hit there. A player's shot lives on its player's machine alone; a creature's is spawned by the host and flies
/// on the host.
class CLanAmmo final : public TFlyingShot<CLanEntityPartNetBase, CLanBehaviorPart, sLanFightData> {
public:
    static void Describe(engine::Schema<CLanAmmo>& schema);

    /// False without a behaviour part or a flight of that name; the shooter then releases the shot. The radius is
    /// the width of the path in which it finds its target.
    bool Create(const sLanFightData& pFightData, float fFlySpeed, float fFlyDist, float fColliderRadius);
    /// Adds the strength of the ammunition item itself.
    void InitializeWithAmmoConfig(int nMaterialID);
    /// Destroys the shot on this machine.
    void DestroyDelay();

    /// The hit that the shot carries, as created, with the ammunition's strength once added.
    const sLanFightData& FightData() const { return m_pFightData; }
};

/// What the other machine sees of a player's shot: it flies the same path, stops at the first fighter or wall in its
/// way and plays its "fly", "hit", "hit_collider" or "miss" state, and never does damage. Added at run time.
class CLanDisplayAmmo final : public engine::Component {
public:
    static void Describe(engine::Schema<CLanDisplayAmmo>& schema);

    /// Puts the shot at its start, turned by the angles, and flies it along its facing for the distance at the speed
    /// in units a second. A speed of 0 or less would never arrive: the flight ends at once.
    void Init(const sLanFightData& pFightData, engine::Vec3 v3EulerAngle, engine::Vec2 v2StartPos, float fFlyDist,
              float fSpeed);

    /// Whether the shot still flies.
    bool IsFlying() const { return m_bFlying; }

private:
    void OnFlyUpdate();
    void OnFlyEnd();
    void Land(const char* szState);
    engine::Animator* FirstAnimator() const;

    engine::Vec2 m_v2LastPos{};
    sLanFightData m_pFightData;
    bool m_bFlying = false;
};

}  // namespace LAN
