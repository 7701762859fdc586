/*
 * Joins an attack's configured buff chances with the owner's own.
 */
#include "lan/ai/behaviours/attack_buffs.h"

#include "core/string_format.h"
#include "lan/combat/attack_parts.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

std::string MergedAttackBuffs(std::string_view szConfigBuffs, const CLanEntity* pOwner) {
    auto dicBuff = CStringFormat::ConvertDoudleKeyPair2IntDic(szConfigBuffs);
    if (const CLanATKBuffPart* pChances = pOwner ? pOwner->atkBuffPart.Get() : nullptr) {
        // An id the configuration lacks starts at zero: 1=20+2=5 with own chances 2=10 and 3=7
        // gives 1=20, 2=15 and 3=7.
        for (const auto& [nBuffID, nChance] : *pChances->GetAllBuffPro()) dicBuff[nBuffID] += nChance;
    }
    return CStringFormat::ConvertIntDic2DoudleKeyPair(dicBuff);
}

}  // namespace LAN
