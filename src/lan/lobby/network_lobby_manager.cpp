#include "lan/network_lobby_manager.h"

#include <algorithm>
#include <utility>

#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/base/strings.h"
#include "engine/net/identity.h"
#include "engine/net/transport.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "lan/lobby/network_discovery.h"
#include "lan/ui/lan_endings.h"
#include "save/db_server.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace LAN {

std::string SceneNameOf(const std::string& szVantorScene) {
    return szVantorScene.substr(0, szVantorScene.find('.'));
}

bool IsClientActive() {
    const CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    return pLobby && pLobby->IsClientActive();
}

bool IsClientReady() {
    const CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    return pLobby && pLobby->IsClientReady();
}

void CNetworkLobbyManager::Describe(engine::Schema<CNetworkLobbyManager>& schema) {
    schema.Inherit<engine::NetRoomManager>();
    schema.Field("m_pTransportSteam", &CNetworkLobbyManager::m_pTransportSteam);
    schema.Field("m_pTransportKCP", &CNetworkLobbyManager::m_pTransportKCP);
}

CNetworkLobbyManager* CNetworkLobbyManager::Instance() {
    return dynamic_cast<CNetworkLobbyManager*>(engine::NetworkManager::Singleton());
}

void CNetworkLobbyManager::OnCreated() {
    if (State().NetworkMode != eNetworkMode::Steam && m_pTransportKCP) {
        transport = m_pTransportKCP;
        if (CNetworkDiscovery* pDiscovery = Discovery()) pDiscovery->transport = m_pTransportKCP;
    } else if (CNetworkDiscovery* pDiscovery = Discovery()) {
        pDiscovery->transport = transport;
    }
    // A network that keeps these ports for something else names others in the settings.
    if (const auto nPort = engine::ParseInt(engine::Settings::Shared().Get(kPortSetting)); nPort && m_pTransportKCP)
        m_pTransportKCP->port = *nPort;
    if (const auto nPort = engine::ParseInt(engine::Settings::Shared().Get(kDiscoveryPortSetting)); nPort) {
        if (CNetworkDiscovery* pDiscovery = Discovery()) pDiscovery->serverBroadcastListenPort = *nPort;
    }
    Events::SubVote(this, eMSG::Vote_NotBlockInput);
    NetRoomManager::OnCreated();
}

void CNetworkLobbyManager::OnDestroyed() {
    Events::UnSubVote(this, eMSG::Vote_NotBlockInput);
    if (std::exchange(m_bToldSilent, false)) TellTheOtherMachineAnswers();
    NetRoomManager::OnDestroyed();
}

void CNetworkLobbyManager::OnFrame() {
    WatchTheOtherMachine();
}

CNetworkDiscovery* CNetworkLobbyManager::Discovery() const {
    return GetNode().Get<CNetworkDiscovery>();
}

int CNetworkLobbyManager::RoomPlayersPresent() const {
    const auto listPlayer = RoomPlayers();
    return static_cast<int>(std::ranges::count_if(listPlayer, [](const engine::NetRoomPlayer* p) { return p; }));
}

bool CNetworkLobbyManager::OnVote(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent != eMSG::Vote_NotBlockInput) return true;
    return offlineScene.empty() || !IsSceneLoaded(offlineScene);
}

bool CNetworkLobbyManager::InTheLobby() const {
    return !offlineScene.empty() && IsSceneLoaded(offlineScene);
}

void CNetworkLobbyManager::OnServerDisconnect(const engine::Peer& peer) {
    const auto listPlayer = RoomPlayers();
    const bool bWasAPlayer = std::ranges::any_of(listPlayer, [&](const engine::NetRoomPlayer* pPlayer) {
        return pPlayer->GetNetIdentity() && pPlayer->GetNetIdentity()->Owner() == peer.id;
    });
    NetRoomManager::OnServerDisconnect(peer);
    // The host's own connection goes when the host stops; that is no lost player, and nor is a stranger turned away at
    // the door or let go before it was ready. While the lobby is open the players are still over their own places, and
    // a friend who leaves only leaves the room. Shared places have a scene manager of their own too, so the lobby
    // itself tells the two apart.
    if (peer.isHostClient || !bWasAPlayer || m_bStopping || InTheLobby()) return;
    NoteTripEnd(peer.timedOut ? eTripEnd::ConnectionLost : eTripEnd::FriendLeft);
    State().WasLanDisconnected = true;
    m_bStopping = true;
    StopHost(true);
    m_bStopping = false;
}

void CNetworkLobbyManager::OnClientDisconnect() {
    NetRoomManager::OnClientDisconnect();
    if (engine::Scenes::IsLoaded(kRoomScene)) engine::Scenes::Unload(kRoomScene);
    if (!InTheLobby()) State().WasLanDisconnected = true;
}

// The host ends a trip itself after everyone has saved, or from the window of the fallen without saving.
void CNetworkLobbyManager::OnStopHost() {
    NetRoomManager::OnStopHost();
    if (!InTheLobby()) NoteTripEnd(State().WasLANSave ? eTripEnd::Saved : eTripEnd::NotSaved);
}

// A host whose game closes mid-trip stops its server on the way out without ending the trip first.
void CNetworkLobbyManager::OnStopServer() {
    NetRoomManager::OnStopServer();
    if (State().WasActiveLAN && !InTheLobby()) NoteTripEnd(State().WasLANSave ? eTripEnd::Saved : eTripEnd::NotSaved);
}

// A client hears only that the host has gone. What it saw last tells why: its own save done, everyone down (the host
// chose not to save), or the host's player still standing (the host closed the game).
void CNetworkLobbyManager::OnStopClient() {
    const bool bEveryoneDown = EveryPlayerIsDown();
    NetRoomManager::OnStopClient();
    if (IsServerActive() || InTheLobby() || !State().WasActiveLAN) return;
    if (ServerConnection().timedOut) {
        NoteTripEnd(eTripEnd::ConnectionLost);
    } else if (State().WasLANSave) {
        NoteTripEnd(eTripEnd::Saved);
    } else {
        NoteTripEnd(bEveryoneDown ? eTripEnd::NotSaved : eTripEnd::FriendLeft);
    }
}

// A game that is closing drops its own connections on the way out: what it hears then is its own leaving.
void CNetworkLobbyManager::NoteTripEnd(eTripEnd eEnd) {
    if (State().TripEnd != eTripEnd::None) return;
    if (engine::Engine::IsEnding() && eEnd != eTripEnd::Saved) eEnd = eTripEnd::ClosedHere;
    State().TripEnd = eEnd;
    DismissTheFallenNotice();
    LogTripEnd(eEnd);
}

// The word stays for as long as the silence does, and goes as soon as the other machine answers or is given up: in a
// shared place, and in the room before setting out, where a friend who is not answering would otherwise stay listed
// until the room's time-out lets them go.
void CNetworkLobbyManager::WatchTheOtherMachine() {
    const bool bInTheLobby = InTheLobby();
    const bool bWatching = bInTheLobby ? InTheRoomWithAFriend() : IsClientReady() && CUI_Lan_Loading::LockCount() == 0;
    const float fSilence = bInTheLobby ? SecondsSinceTheFriendWasHeard() : SecondsSinceHeard();
    const bool bSilent = bWatching && fSilence >= kNotAnsweringSeconds;
    if (bSilent == m_bToldSilent) return;
    m_bToldSilent = bSilent;
    if (bSilent) {
        TellTheOtherMachineIsSilent();
    } else {
        TellTheOtherMachineAnswers();
    }
}

bool CNetworkLobbyManager::InTheRoomWithAFriend() const {
    if (!IsSceneLoaded(roomScene)) return false;
    const auto listPlayer = RoomPlayers();
    const auto isOwn = [](const engine::NetRoomPlayer* pPlayer) { return pPlayer && pPlayer->IsLocalPlayer(); };
    const auto isFriend = [](const engine::NetRoomPlayer* pPlayer) { return pPlayer && !pPlayer->IsLocalPlayer(); };
    return std::ranges::any_of(listPlayer, isOwn) && std::ranges::any_of(listPlayer, isFriend);
}

// A client hears only the host. The host listens for the friends who have a slot in the room, and not for a stranger
// at the door, who is let go by the room's own time-out without a word to the players.
float CNetworkLobbyManager::SecondsSinceTheFriendWasHeard() const {
    const engine::Transport* pTransport = ActiveTransport();
    if (!IsServerActive() || !pTransport) return SecondsSinceHeard();
    float fQuietest = 0;
    for (const engine::NetRoomPlayer* pPlayer : RoomPlayers()) {
        const engine::NetIdentity* pIdentity = pPlayer ? pPlayer->GetNetIdentity() : nullptr;
        if (!pIdentity || pPlayer->IsLocalPlayer()) continue;
        fQuietest = std::max(fQuietest, pTransport->SecondsSilent(pIdentity->Owner()));
    }
    return fQuietest;
}

void CNetworkLobbyManager::OnServerReadyChangeToGameScene(const std::string& newSceneName) {
    EnterGameScene(newSceneName, true);
}

void CNetworkLobbyManager::OnClientReadyChangeToGameScene(const std::string& newSceneName) {
    EnterGameScene(newSceneName, false);
}

void CNetworkLobbyManager::EnterGameScene(const std::string& newSceneName, bool bFirstRowOnly) {
    State().WasActiveLAN = true;
    // A new trip: how the last one ended, lost connection and all, no longer speaks for this one.
    State().TripEnd = eTripEnd::None;
    State().WasLanDisconnected = false;
    State().EndChosenHere = false;
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get()) {
        SaveThePlaceLeft();
        pScenes->UnloadCurScene();
        for (const auto& pConfig : Table<CSceneConfigLoader>().GetAllConfig()) {
            if (SceneNameOf(pConfig->szVantorScene) != newSceneName) continue;
            pScenes->SetCurSceneID(pConfig->nID);
            if (CScene* pScene = pScenes->GetScene(pConfig->nID)) pScene->RecordArrived();
            if (bFirstRowOnly) break;
        }
    }
    CUI_Lan_Loading::SubLock();
}

// A trip that ends without a save starts this machine's game over from its last save, so setting out saves what the
// player holds and has done at home, as coming home saves it, under the same setting; the trip itself is saved only
// at its end.
// What the player is told at the end of a trip unsaved depends on whether this save went through.
void CNetworkLobbyManager::SaveThePlaceLeft() {
    State().WasHomeSaved = false;
    if (!CDBServer::IsAutoSaveInHome()) return;
    CGameSystem::Instance().SaveToDB([](bool bSucc) { State().WasHomeSaved = bSucc; }, true);
}

// The host sends only scenes of its own table, the room and the lobby's own; anything else is not followed.
bool CNetworkLobbyManager::AcceptsClientScene(const std::string& sceneName) const {
    if (sceneName == offlineScene || sceneName == onlineScene || sceneName == roomScene || sceneName == backScene) {
        return true;
    }
    const auto listScene = Table<CSceneConfigLoader>().GetAllConfig();
    return std::ranges::any_of(listScene,
                               [&](const auto& pConfig) { return SceneNameOf(pConfig->szVantorScene) == sceneName; });
}

void CLobbyScene::Describe(engine::Schema<CLobbyScene>& /*schema*/) {}

void CLobbyScene::OnDestroyed() {
    for (const eUIWnd eWnd : {eUIWnd::UI_Game_GoOutMap, eUIWnd::UI_Lan_Main}) {
        if (CUIBase* pWnd = CUIMgr::Instance().GetWnd(eWnd)) pWnd->Hide();
    }
}

}  // namespace LAN
