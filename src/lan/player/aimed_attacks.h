#pragma once

#include "lan/combat/fight_data.h"
#include "lan/player/character_base.h"
#include "player/behaviors/attack/charged_attacks.h"

namespace LAN {

class CLanAttackKit;

/// The networked character's side of the charged attacks: they run on its player's machine, its hits and shots are
/// carried to the host by the character, and a single or burst shot flies along the facing while only its record
/// takes the spread.
struct sLanAttackFamily {
    using BehaviorBase = CLanCharacterBehaviorBase;
    using Kit = CLanAttackKit;
    using FightData = sLanFightData;
    // Where the two games' charged attacks differ by design (sAttackFamily in player/behaviors/attack/
    // charged_attacks.h has the single-player choices).
    /// A single or burst shot flies along the facing; only its hit record takes the spread.
    static constexpr bool kSingleShotsFlyAlongFacing = true;
    /// A melee strike without a time of its own lasts a second, in thousandths.
    static constexpr int kMeleeDoTimeDefault = 1000;
    /// A melee swing without a reach of its own reaches a unit, in thousandths.
    static constexpr int kMeleeRangeDefault = 1000;
    static Kit MakeKit(CLanEntity* pEntity, CLanCharacterBase* pCharacter);
    static void SetShootButtonEnable(bool bEnable);
};

/// A melee weapon of the two-player game: a full charge strikes heavily, and its hits take no extra projectile gain.
class CLanMainCharacterBehavior_Attack_Jinzhan final : public TBehavior_Attack_Jinzhan<sLanAttackFamily> {};
/// The bow's or gun's single shot in the two-player game; the single-player twin is
/// `CMainCharacterBehavior_Attack_Yuancheng`.
class CLanMainCharacterBehavior_Attack_Yuancheng final : public TBehavior_Attack_Yuancheng<sLanAttackFamily> {};
/// The rapid-fire gun in the two-player game.
class CLanMainCharacterBehavior_Attack_YuanchengLianFa final
    : public TBehavior_Attack_YuanchengLianFa<sLanAttackFamily> {};

/// A fan of projectiles for each unit of ammunition in the two-player game, under the behaviour id of its count.
class CLanMainCharacterBehavior_Attack_YuanchengMul : public TBehavior_Attack_YuanchengMul<sLanAttackFamily> {
protected:
    explicit CLanMainCharacterBehavior_Attack_YuanchengMul(eCharacterBehaviorEnum eBehavior);
};

/// Three projectiles to a fan.
class CLanMainCharacterBehavior_Attack_YuanchengMul3 final : public CLanMainCharacterBehavior_Attack_YuanchengMul {
public:
    CLanMainCharacterBehavior_Attack_YuanchengMul3();
    int m_nAmmoNum() const override { return 3; }
};

/// Five projectiles to a fan.
class CLanMainCharacterBehavior_Attack_YuanchengMul5 final : public CLanMainCharacterBehavior_Attack_YuanchengMul {
public:
    CLanMainCharacterBehavior_Attack_YuanchengMul5();
    int m_nAmmoNum() const override { return 5; }
};

}  // namespace LAN
