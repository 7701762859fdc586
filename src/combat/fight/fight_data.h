#pragma once

#include <memory>

#include "data/tables/equipment_config.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/uid.h"

/// Buff id to the chance, in percent, that a hit applies it.
using BuffChances = engine::OrderedMap<int, int>;

/// One attack, as it reaches its target.
struct sFightData {
    /// Plain copies share `dicBuff`; this one has its own.
    sFightData Copy() const;

    /// The attack type; no defence applies to 0.
    int nAttackEnum = 0;
    engine::Uid UID{};  ///< The attacker.
    eFightStrength eStrength = eFightStrength::Null;
    int nCampID = 0;
    int nATK = 0;
    std::shared_ptr<BuffChances> dicBuff{};  ///< May be null.
    int nDamageGain = 0;                     ///< Percent.
    float fChargePercent = 0;                ///< 1 is fully charged.
    bool bAttackByBuff = false;
    /// Where the blow comes from, in the plane of play: the attacker, or a shot where it last was; a hit area that the
    /// owner's armour hides from it cannot take the hit. A point in x-y despite the "v3" of its name, which the game
    /// keeps.
    engine::Vec2 v3AttackPos{};
    engine::Vec3 v3AttackDir{};
};

/// `GeDang` is blocked and `MianYi` immune.
enum class eFightResultEnum { Attack_Normal, Attack_Weakness, Attack_Buff, GeDang, MianYi };

/// What came of an attack.
struct sFightResultData {
    engine::Uid UID{};  ///< The attacker.
    int nCampID = 0;
    /// False when the hit was blocked or the target dead already.
    bool bSucc = false;
    eFightResultEnum eResult = eFightResultEnum::Attack_Normal;
    /// Not limited by the hit points that were left.
    int nDamageValue = 0;
    /// The attack's own, as in `sFightData`: a point in the plane.
    engine::Vec2 v3AttackPos{};
    engine::Vec3 v3AttackDir{};
};
