#pragma once

#include <map>

#include "combat/entity.h"
#include "combat/fight/fight_data.h"

/// The chances with which an entity's hits put buffs on their targets. Equipment fills it.
class CATKBuffPart final : public CEntityPartBase {
public:
    /// A chance that comes back to 0 is dropped.
    void ChangeBuffPro(int nBuffID, int nProp);
    /// The live map: a hit that shares it sees the chances as they are when it lands.
    const std::shared_ptr<BuffChances>& GetAllBuffPro() const { return m_dicBuffPro; }

private:
    std::shared_ptr<BuffChances> m_dicBuffPro = std::make_shared<BuffChances>();
};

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

class CATKGainPart final : public CEntityPartBase, public CWeaponGains {
public:
    int GetValueByShortcut() const { return entity() ? GetValueInHandOf(entity()->nCustomID) : 0; }
};
