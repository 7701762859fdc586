#pragma once

#include <map>

#include "combat/entity.h"
#include "combat/fight/fight_data.h"

/// The chances, in percent, with which an entity's hits put buffs on their targets. Equipment fills it.
class CBuffChanceTable {
public:
    /// A chance that comes back to 0 is dropped; a new one is kept even at 0.
    void ChangeBuffPro(int nBuffID, int nProp);
    /// The live map: a hit that shares it sees the chances as they are when it lands.
    const std::shared_ptr<BuffChances>& GetAllBuffPro() const { return m_dicBuffPro; }

private:
    std::shared_ptr<BuffChances> m_dicBuffPro = std::make_shared<BuffChances>();
};

/// The single-player entity's part that holds its chances of buffs on hit, which a hit reads as it lands. The
/// networked twin is `LAN::CLanATKBuffPart`, on the same table.
class CATKBuffPart final : public CEntityPartBase, public CBuffChanceTable {};

/// Extra damage for each kind of weapon, in percent. Talents fill it.
class CWeaponGains {
public:
    /// The key is the weapon's item id.
    void ChangeValue(int nKey, int nValue) { m_dicGain[nKey] += nValue; }
    /// The gain of what that character holds in the hand.
    int GetValueInHandOf(int nCustomID) const;

private:
    std::map<int, int> m_dicGain;
};

/// The single-player entity's part that holds its weapon gains; the networked twin is `LAN::CLanATKGainPart`.
class CATKGainPart final : public CEntityPartBase, public CWeaponGains {
public:
    /// The gain of the weapon in the entity's hand; 0 without an entity.
    int GetValueByShortcut() const { return entity() ? GetValueInHandOf(entity()->nCustomID) : 0; }
};
