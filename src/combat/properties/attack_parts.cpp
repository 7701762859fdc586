#include "combat/properties/attack_parts.h"

void CATKBuffPart::ChangeBuffPro(int nBuffID, int nProp) {
    const bool bKnown = m_dicBuffPro->contains(nBuffID);
    const int nSum = (*m_dicBuffPro)[nBuffID] += nProp;
    if (bKnown && nSum == 0) m_dicBuffPro->erase(nBuffID);
}

int CWeaponGains::GetValueInHandOf(int /*nCustomID*/) const {
    return 0;  // TODO(fight): ask the equipment system.
}
