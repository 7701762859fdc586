#include "lan/lan_entity.h"
#include "lan/network_lobby_manager.h"

namespace LAN {

bool IsClientActive() {
    return false;
}

bool IsClientReady() {
    return false;
}

CNetworkLobbyManager* CNetworkLobbyManager::Instance() {
    return nullptr;
}

CLanEntity* CLanEntity::Find(engine::Uid) {
    return nullptr;
}

int CLanMainCharacter::nCustomID() {
    return 0;
}

engine::Uid CLanMainCharacter::UID() {
    return engine::Uid::None;
}

std::vector<CLanEntity*> CLanMainCharacter::listPlayers() {
    return {};
}

void CLanFightObjGroup::Reset() {}

}  // namespace LAN
