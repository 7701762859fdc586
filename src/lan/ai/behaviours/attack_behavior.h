#pragma once

#include "combat/behaviours/attack_flight.h"
#include "combat/behaviours/attack_shape.h"
#include "combat/behaviours/timed_attack.h"
#include "lan/ai/behaviours/move_behavior.h"
#include "lan/combat/fight_data.h"

namespace LAN {

class CLanAutoLookAt;

/// The hit record of every networked creature attack, filled afresh from the creature as it stands: the buffs of the
/// configuration and of the creature's attack buffs, its strength, power, camp and id, the gain handed in plus its own,
/// the attack kind, the facing as the direction and the point struck from.
void FillLanFightData(sLanFightData& data, const CBehaviorConfig& config, const CLanEntity* pOwner,
                      int nHandedDamageGain, engine::Vec3 v3Facing, engine::Vec2 v2AttackPos);

/// The flight that every networked creature attack starts from: the creature itself moved in a straight line, one
/// step in each physics step, until it has covered the distance or is blocked. It runs on the host.
using CLanBehavior_AttackBase = TBehavior_AttackBase<sLanBehaviorFamily>;

/// The timed attack of the networked creatures: turn to the target, a wind-up with its animation and warning, a
/// strike whose hits fall on the strike animation's trigger events, maybe a combo, and a random closing wait. The
/// warnings show on every machine through the behaviour part; the hits are resolved on the host. The sequence is the
/// shared `TBehavior_Attack` (combat/behaviours/timed_attack.h), whose single-player side is `CBehavior_Attack`.
class CLanBehavior_Attack : public TBehavior_Attack<sLanBehaviorFamily> {
public:
    /// The record as the next hit would carry it.
    const sLanFightData& FightData() const { return m_pFightData; }

protected:
    /// Keeps the gain of a record handed in, to which the creature's own gain is added afresh at each fill.
    void OnActive(const engine::Any& obj) override;
    /// On every machine, through the behaviour part.
    void ShutDownIndicator() override;

    /// Fills the hit record from the creature as it stands, struck from that point: the buffs of the configuration
    /// and of the creature's attack buffs, its strength, power, camp, gain, id and facing.
    void FillFightData(engine::Vec2 v2AttackPos);

    // What the strikes shared by both games ask of their attack, in this game's terms. The two flags are where the
    // games' creatures differ by design, not for the network; CBehavior_Attack (combat/behaviours/attack_behavior.h)
    // holds the other choice.
    using HeadLook_t = CLanAutoLookAt;
    /// A flash-and-sector strike with nobody to flash to winds down instead of striking.
    static constexpr bool kStrikeWithoutFlashTarget = false;
    /// The thrust's warning stays where it was shown.
    static constexpr bool kBoxWarningFollows = false;
    /// Fills the record and resolves a hit on every foe in the shape, on the host.
    CLanFightUnit::Results Strike(const sAttackShape& shape, engine::Vec2 v2AttackPos, bool bCheckLOS);
    void ShowWarning(const sAttackShape& shape, bool bFollowOwner, float fFadeIn, float fKeep);
    void MoveOwnerTo(engine::Vec3 v3Pos);
    CLanAutoLookAt* HeadLook() const;
    /// The creature gives itself the configured buff.
    void AfterBoxHit();
    /// The configured effect at the centre of a slam, on every machine, for ten seconds.
    void ShowStrikeDisplay(engine::Vec3 v3Centre);

private:
    int m_nHandedDamageGain = 0;
};

}  // namespace LAN

extern template class TBehavior_AttackBase<LAN::sLanBehaviorFamily>;
extern template class TBehavior_Attack<LAN::sLanBehaviorFamily>;
