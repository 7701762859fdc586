#include "lan/lobby/register.h"

#include "engine/scene/registry.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"

void RegisterLanLobby(engine::Registry& registry) {
    using namespace LAN;
    registry.Add<CNetworkLobbyManager, CNetworkDiscovery, CLobbyScene>();
}
