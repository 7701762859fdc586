/*
 * Answers that no two-player game is active or ready, and keeps the open lobby in one global
 * record.
 */
#include "lan/network_lobby_manager.h"

namespace LAN {

bool IsClientActive() {
    return false;
}

bool IsClientReady() {
    return false;
}

namespace {

struct sOpenLobby {
    engine::Ref<CNetworkLobbyManager> pLobby;
};

}  // namespace

CNetworkLobbyManager* CNetworkLobbyManager::Instance() {
    // FindGlobal may yield null, which gives the same answer as an empty record.
    const auto* pOpen = engine::FindGlobal<sOpenLobby>();
    return pOpen ? pOpen->pLobby.Get() : nullptr;
}

void CNetworkLobbyManager::SetInstance(CNetworkLobbyManager* pLobby) {
    engine::Global<sOpenLobby>().pLobby = pLobby;
}

}  // namespace LAN
