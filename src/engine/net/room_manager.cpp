#include "engine/net/room_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

namespace engine {

void NetRoomPlayer::Describe(Schema<NetRoomPlayer>& schema) {
    schema.Inherit<NetComponent>();
    schema.Sync("readyToBegin", &NetRoomPlayer::readyToBegin);
    schema.Sync("index", &NetRoomPlayer::index);
    schema.Command("CmdChangeReadyState", &NetRoomPlayer::CmdChangeReadyState);
}

void NetRoomPlayer::OnStartServer() {
    JoinRoster();
}

void NetRoomPlayer::OnStartClient() {
    JoinRoster();
}

void NetRoomPlayer::JoinRoster() {
    if (std::exchange(listed_, true)) return;
    // The room outlives the room scene: the roster is still read once the game scene has replaced it.
    if (!GetNode().Parent()) Scenes::KeepAcrossLoads(GetNode());
    if (NetRoomManager* manager = NetRoomManager::Singleton()) {
        if (IsServer()) {
            peer_ = GetNetIdentity()->Owner();
            index = static_cast<int>(manager->roster_.size());
        }
        manager->roster_.push_back(this);
    }
}

void NetRoomPlayer::OnDestroyed() {
    if (NetRoomManager* manager = NetRoomManager::Singleton()) {
        std::erase_if(manager->roster_, [this](const Ref<NetRoomPlayer>& held) { return !held || held == this; });
    }
}

void NetRoomPlayer::CmdChangeReadyState(bool ready) {
    readyToBegin = ready;
    if (NetRoomManager* manager = NetRoomManager::Singleton()) manager->ReadyStatusChanged();
}

void NetStartPosition::Describe(Schema<NetStartPosition>&) {}

void NetStartPosition::OnEnabled() {
    if (NetRoomManager* manager = NetRoomManager::Singleton()) manager->startPositions_.emplace_back(&GetNode());
}

void NetStartPosition::OnDisabled() {
    if (NetRoomManager* manager = NetRoomManager::Singleton()) {
        std::erase_if(manager->startPositions_, [this](const Ref<Node>& held) { return !held || held == &GetNode(); });
    }
}

void NetRoomManager::Describe(Schema<NetRoomManager>& schema) {
    schema.Inherit<NetworkManager>();
    schema.Field("roomScene", &NetRoomManager::roomScene);
    schema.Field("roomPlayerTemplate", &NetRoomManager::roomPlayerTemplate);
    schema.Field("playerTemplate", &NetRoomManager::playerTemplate);
}

NetRoomManager* NetRoomManager::Singleton() {
    return dynamic_cast<NetRoomManager*>(NetworkManager::Singleton());
}

void NetRoomManager::OnCreated() {
    NetworkManager::OnCreated();
    if (!roomPlayerTemplate.empty()) RegisterSpawnable(roomPlayerTemplate);
    if (!playerTemplate.empty()) RegisterSpawnable(playerTemplate);
}

std::vector<NetRoomPlayer*> NetRoomManager::RoomPlayers() const {
    std::vector<NetRoomPlayer*> players;
    for (const Ref<NetRoomPlayer>& player : roster_) {
        if (player) players.push_back(player.Get());
    }
    // A client learns the slots from the server, later than it learns the players.
    std::ranges::stable_sort(players, {}, &NetRoomPlayer::index);
    return players;
}

NetRoomPlayer* NetRoomManager::RoomPlayerOf(PeerId peer) const {
    for (const Ref<NetRoomPlayer>& player : roster_) {
        if (player && player->peer_ == peer) return player.Get();
    }
    return nullptr;
}

Node* NetRoomManager::NextStartPosition() {
    std::erase_if(startPositions_, [](const Ref<Node>& held) { return !held; });
    if (startPositions_.empty()) return nullptr;
    Node* position = startPositions_[nextStartPosition_ % startPositions_.size()].Get();
    nextStartPosition_ = (nextStartPosition_ + 1) % startPositions_.size();
    return position;
}

void NetRoomManager::ServerChangeScene(const std::string& sceneName, SceneOperation operation) {
    NetworkManager::ServerChangeScene(sceneName, operation);
    if (sceneName.empty()) return;
    // The places of the scene that goes; those of the new one come with it.
    nextStartPosition_ = 0;
    startPositions_.clear();
}

void NetRoomManager::OnServerConnect(const Peer& peer) {
    NetworkManager::OnServerConnect(peer);
    if (numPlayers >= maxConnections) {
        LogInfo("The room is full: {} is turned away", peer.address);
        Disconnect(peer.id);
    } else if (!roomScene.empty() && !IsSceneLoaded(roomScene)) {
        LogInfo("The game has begun: {} is turned away", peer.address);
        Disconnect(peer.id);
    }
}

void NetRoomManager::OnServerReady(const Peer& peer) {
    NetworkManager::OnServerReady(peer);
    if (IsSceneLoaded(roomScene)) {
        AddRoomPlayer(peer);
    } else {
        SpawnPlayer(peer);
    }
}

void NetRoomManager::AddRoomPlayer(const Peer& peer) {
    if (RoomPlayerOf(peer.id)) return;
    if (static_cast<int>(roster_.size()) >= maxConnections) return;
    allPlayersReady_ = false;
    NetSpawn(roomPlayerTemplate, {}, {}, peer.id, true);
}

void NetRoomManager::SpawnPlayer(const Peer& peer) {
    std::erase_if(playing_, [](const Playing& playing) { return !playing.object; });
    if (std::ranges::any_of(playing_, [&](const Playing& playing) { return playing.peer == peer.id; })) return;
    // Only those who came through the room take part.
    if (!roomScene.empty() && !RoomPlayerOf(peer.id)) return;
    const Node* start = NextStartPosition();
    const Vec3 position = start ? start->Position() : Vec3{};
    const Vec3 angles = start ? start->Angles() : Vec3{};
    if (Node* object = NetSpawn(playerTemplate, position, angles, peer.id, true)) playing_.push_back({peer.id, object});
}

void NetRoomManager::ReadyStatusChanged() {
    const std::vector<NetRoomPlayer*> players = RoomPlayers();
    const bool allReady =
        !players.empty() && std::ranges::all_of(players, [](const NetRoomPlayer* player) { return player->IsReady(); });
    if (allReady == allPlayersReady_) return;
    allPlayersReady_ = allReady;
    if (allReady) OnRoomServerPlayersReady();
}

void NetRoomManager::OnServerDisconnect(const Peer& peer) {
    NetworkManager::OnServerDisconnect(peer);
    std::erase_if(playing_, [&](const Playing& playing) { return playing.peer == peer.id; });
    // A connection that never had a place in the room, turned away or let go before it was ready, changes nothing.
    NetRoomPlayer* gone = RoomPlayerOf(peer.id);
    if (!gone) return;
    // The network takes a lost client's objects away, but the server keeps those of the host's own client.
    std::erase_if(roster_, [gone](const Ref<NetRoomPlayer>& held) { return held == gone; });
    NetDestroy(gone->GetNode());
    // Those who stay must say again that they are ready.
    for (NetRoomPlayer* player : RoomPlayers()) player->readyToBegin = false;
    allPlayersReady_ = false;
    if (IsSceneLoaded(roomScene)) Renumber();
}

void NetRoomManager::Renumber() {
    int slot = 0;
    for (NetRoomPlayer* player : RoomPlayers()) player->index = slot++;
}

// The network has taken the manager into the scene that the game ends in before it stops, if the game left the lobby.
void NetRoomManager::OnStopServer() {
    NetworkManager::OnStopServer();
    nextStartPosition_ = 0;
    ForgetRoom();
}

void NetRoomManager::OnStopClient() {
    NetworkManager::OnStopClient();
    // The host's server goes on with the room when only its own client stops.
    if (!IsServerActive()) ForgetRoom();
}

// The network destroys what it spawned once nothing runs on it.
void NetRoomManager::ForgetRoom() {
    roster_.clear();
    playing_.clear();
    allPlayersReady_ = false;
}

}  // namespace engine
