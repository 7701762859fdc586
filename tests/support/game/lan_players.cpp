#include "support/game/lan_players.h"

#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"

namespace LanPlayers {

LAN::CLanEntity& Own() {
    LAN::CLanEntity* pOwn = LAN::CLanMainCharacter::localPlayer();
    if (!pOwn) throw std::runtime_error("no player of this machine");
    return *pOwn;
}

LAN::CLanEntity& Other() {
    for (const auto& pPlayer : LAN::CLanMainCharacter::listPlayers()) {
        if (pPlayer && pPlayer.Get() != LAN::CLanMainCharacter::localPlayer()) return *pPlayer;
    }
    throw std::runtime_error("no other player");
}

LAN::CLanEntity* FirstCreature() {
    for (LAN::CLanEntity* pEntity : engine::Scenes::FindAll<LAN::CLanEntity>()) {
        if (!pEntity->GetNode().Get<LAN::CLanMainCharacter>()) return pEntity;
    }
    return nullptr;
}

}  // namespace LanPlayers
