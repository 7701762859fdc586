/*
 * Feeds the character window from two sources: the ids come straight from CLanMainCharacter, the
 * gauges and the hit-point maximum from parts of the player's entity.
 */
#include "lan/ui/lan_character.h"

#include "core/game_config.h"
#include "engine/net/identity.h"
#include "lan/combat/life_part.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"

namespace LAN {

namespace {

/// This machine's player's networked character, found on this client by its net id.
const CLanEntity* OwnEntity() {
    // Looked up anew on each call, so no pointer outlives the character. The result is null when
    // the net id is not found or its node has no CLanEntity.
    const engine::NetIdentity* pIdentity = engine::NetIdentity::Find(CLanMainCharacter::nNetId());
    return pIdentity ? pIdentity->GetNode().Get<CLanEntity>() : nullptr;
}

}  // namespace

int CUI_Lan_Character::OwnerCustomID() const {
    return CLanMainCharacter::nCustomID();
}

int CUI_Lan_Character::OwnerConfigID() const {
    return CLanMainCharacter::nConfigID();
}

engine::Uid CUI_Lan_Character::OwnerUID() const {
    return CLanMainCharacter::UID();
}

const CLifeGauges* CUI_Lan_Character::OwnerGauges() const {
    const CLanEntity* pEntity = OwnEntity();
    return pEntity ? pEntity->lifePart.Get() : nullptr;
}

std::optional<int> CUI_Lan_Character::OwnerHPMax() const {
    const CLanEntity* pPlayer = CLanMainCharacter::localPlayer();
    // No character gives no value at all, while a character without a property part gives 0.
    if (!pPlayer) return std::nullopt;
    return pPlayer->propertyPart
               ? pPlayer->propertyPart->GetValue(ePropValueType::AfterCul, DPropertyKey::hp_shangxian, 0)
               : 0;
}

}  // namespace LAN
