/*
 * Brings the server, client and host roles up and down, and connections in and out, on state that
 * they share: the role flags, the connection list, the transport and the object map. A remote peer
 * is welcomed and then announced to the manager; when it is lost, its entry goes first and its
 * objects last. A host starts its server before its own client, which has a connection entry but
 * no transport peer, and stops them the other way round. Manager callbacks run inside Guarded and
 * may change this state, so several methods work on copies.
 */
#include "engine/net/network_session.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/net/register.h"
#include "engine/net/session_wire.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace engine {

// ---- Connections

void NetworkSession::AcceptConnection(const TransportEvent& event) {
    NetworkManager& manager = *manager_;
    if (static_cast<int>(connections.size()) >= manager.maxConnections) {
        LogInfo("refused {}: the game has its {} connections", event.address, manager.maxConnections);
        // LoseConnection takes the id out again when the end of this peer is reported, and then
        // does nothing more.
        refused_.insert(event.peer);
        transport_->Disconnect(event.peer);
        return;
    }
    Connection& connection = connections.emplace_back();
    connection.peer = {.id = event.peer, .address = event.address};
    connection.connectedAt = Time::Real();
    LogInfo("{} has connected", event.address);
    // Outside a networked scene the welcome carries a blank scene name, and the client becomes
    // ready at once instead of loading one.
    const bool inScene = !manager.networkSceneName.empty() && manager.networkSceneName != manager.offlineScene;
    WelcomeMessage welcome{.build = TableDigest()};
    if (inScene) welcome = {welcome.build, manager.networkSceneName, manager.sceneOperation};
    connection.out.Add(MessageKind::Welcome, Written(welcome).Data());
    // The callback runs game code that may change the list, and a reference into the vector would
    // not survive that.
    const Peer peer = connection.peer;
    Guarded(&manager, [&] { manager.OnServerConnect(peer); });
}

void NetworkSession::LoseConnection(const TransportEvent& event) {
    if (refused_.erase(event.peer) > 0) return;
    Connection* connection = FindConnection(event.peer);
    if (!connection) return;
    Peer peer = connection->peer;
    peer.timedOut = event.kind == TransportEvent::Kind::TimedOut;
    LogInfo("{} has {}", peer.address, peer.timedOut ? "timed out" : "left");
    EndConnection(peer);
}

// The entry goes before the manager is told, so its code no longer finds the connection, while the
// player's objects still exist for it to look at.
void NetworkSession::EndConnection(const Peer& peer) {
    std::erase_if(connections, [&](const Connection& c) { return c.peer.id == peer.id; });
    Guarded(manager_.Get(), [&] { manager_->OnServerDisconnect(peer); });
    // The objects of a player who has gone go with them.
    std::vector<Ref<NetIdentity>> owned;
    // Gathered first, as destroying changes the map being walked. A held reference is checked
    // again, since one destroy may take another object of the list along.
    for (const auto& [id, identity] : objects) {
        if (identity && identity->owner_ == peer.id) owned.push_back(identity);
    }
    for (const Ref<NetIdentity>& identity : owned) {
        if (identity) Destroy(identity->GetNode());
    }
    CountPlayers();
}

void NetworkSession::LoseServer(const TransportEvent& event) {
    // Read before StopClient clears the flag; it tells a lost connection from one that never came
    // about.
    const bool wasConnected = clientConnected;
    serverPeer.timedOut = event.kind == TransportEvent::Kind::TimedOut;
    if (wasConnected) {
        LogInfo("the connection to the host has {}", serverPeer.timedOut ? "timed out" : "ended");
    } else {
        LogInfo("could not connect to the host at {}", event.address);
    }
    StopClient(true);
    if (manager_) Guarded(manager_.Get(), [&] { manager_->OnClientDisconnect(); });
}

void NetworkSession::Disconnect(PeerId peer) {
    if (!server) return LogError("only a server can end a client's connection");
    Connection* connection = FindConnection(peer);
    if (!connection) return;
    // The host's own client has no peer in the transport, so it is stopped directly. A remote
    // client's entry stays until LoseConnection removes it.
    if (connection->peer.isHostClient) return StopClient(false);
    transport_->Disconnect(peer);
}

// ---- Starting and stopping

bool NetworkSession::StartServer(NetworkManager& manager) {
    Transport* transport = manager.ActiveTransport();
    if (!transport) return LogError("the network manager on {} has no transport", manager.GetNode().Path()), false;
    if (!transport->StartServer(manager.maxConnections)) return false;
    // Set only once the transport has started, so a failed start leaves the session's roles as
    // they were.
    transport_ = transport;
    server = true;
    // Ids begin at 1 because a client refuses a spawn with id 0.
    nextNetId_ = 1;
    LogInfo("the server has started on port {}", transport->port);
    Guarded(&manager, [&] { manager.OnStartServer(); });
    for (NetIdentity* identity : Scenes::FindAll<NetIdentity>(Inactive::Include)) {
        // The manager's callback has already run and may have caused objects to be taken up; the
        // flag keeps them from being taken up twice.
        if (identity->sceneObject_ && !identity->onServer_) TakeUpOnServer(*identity);
    }
    return true;
}

void NetworkSession::StartHost(NetworkManager& manager) {
    if (server || client) return LogWarning("Server or Client already started.");
    if (!StartServer(manager)) return;
    Guarded(&manager, [&] { manager.OnStartHost(); });
    const std::string& online = manager.onlineScene;
    if (!online.empty() && online != manager.offlineScene && !NetworkManager::IsSceneLoaded(online)) {
        // Raised before the scene change begins, so that it is in place however soon the load
        // ends.
        hostClientPending_ = true;
        ServerChangeScene(online, SceneOperation::LoadAdditive);
    } else {
        StartHostClient();
    }
}

void NetworkSession::StartHostClient() {
    NetworkManager& manager = *manager_;
    client = hostClient = clientConnected = true;
    serverPeer = {.id = kHostClientPeer, .address = "this machine", .isHostClient = true};
    Connection host;
    host.peer = serverPeer;
    connections.insert(connections.begin(), std::move(host));
    Guarded(&manager, [&] { manager.OnStartClient(); });
    // Marks the whole map before the first start callback runs, so that a callback which looks at
    // another object finds its client side and ownership already set.
    for (const auto& [id, identity] : objects) {
        if (!identity || !identity->onServer_) continue;
        identity->onClient_ = true;
        identity->ownedHere_ = identity->owner_ == kHostClientPeer;
    }
    // Walks a copy, as start callbacks may spawn or destroy objects and so change the map.
    for (const auto& [id, identity] : std::map(objects)) {
        if (identity) RunStarts(*identity);
    }
    const Peer peer = serverPeer;
    Guarded(&manager, [&] { manager.OnServerConnect(peer); });
    Guarded(&manager, [&] { manager.OnClientConnect(); });
    if (!serverLoading_) MarkReady(connections.front());
}

void NetworkSession::StartClient(NetworkManager& manager) {
    if (client) return LogWarning("Client already started.");
    if (server) return LogWarning("Server or Client already started.");
    if (manager.networkAddress.empty()) return LogError("Must set the Network Address field in the manager");
    Transport* transport = manager.ActiveTransport();
    if (!transport) return LogError("the network manager on {} has no transport", manager.GetNode().Path());
    if (!transport->StartClient(manager.networkAddress)) return;
    transport_ = transport;
    client = true;
    // The client role is on but not yet connected; LoseServer relies on this to report a failed
    // attempt rather than an ended connection.
    hostClient = clientConnected = clientReady = false;
    // Counts the scene messages taken from one server, so each new connection starts from zero.
    scenesTaken_ = 0;
    serverPeer = {};
    Guarded(&manager, [&] { manager.OnStartClient(); });
}

void NetworkSession::StopHost(bool loadScene) {
    if (!server) return;
    if (manager_) Guarded(manager_.Get(), [&] { manager_->OnStopHost(); });
    // The server flag is still up here, so the manager hears its host client leave, and StopClient
    // loads no scene; that is left to StopServer.
    StopClient(loadScene);
    StopServer(loadScene);
}

void NetworkSession::LeaveWithTheScene() {
    NetworkManager* manager = manager_.Get();
    if (!manager || manager->offlineScene.empty() || NetworkManager::IsSceneLoaded(manager->offlineScene)) return;
    // A manager in no named scene is moved, from its root down, into the active one. With no
    // offline scene set, or with that scene loaded, it stays where it is.
    if (Scenes::NameOf(manager->GetNode()).empty()) Scenes::MoveToActiveScene(manager->GetNode().Root());
}

void NetworkSession::StopServer(bool loadScene) {
    if (!server) return;
    NetworkManager* manager = manager_.Get();
    LeaveWithTheScene();
    if (manager) Guarded(manager, [&] { manager->OnStopServer(); });
    RunServerStops();
    // Comes before the server flag falls, as StopClient tells the manager of the host client's
    // departure only while the server runs.
    if (hostClient) StopClient(false);
    if (transport_) transport_->Shutdown();
    server = false;
    serverLoading_ = false;
    hostClientPending_ = false;
    connections.clear();
    refused_.clear();
    LetGoOfObjects(true);
    LogInfo("the server has stopped");
    if (!manager) return;
    manager->numPlayers = 0;
    if (loadScene && !manager->backScene.empty()) LoadScene(manager->backScene, SceneOperation::Normal, nullptr);
    manager->networkSceneName.clear();
}

void NetworkSession::StopClient(bool loadScene) {
    if (!client) return;
    NetworkManager* manager = manager_.Get();
    LeaveWithTheScene();
    if (manager) Guarded(manager, [&] { manager->OnStopClient(); });
    // Kept because the flags are cleared below, while the player count still depends on it.
    const bool wasHostClient = hostClient;
    if (wasHostClient) {
        const Peer peer = serverPeer;
        // This bypasses EndConnection, so the objects that the host's client owned stay on a
        // server that goes on running.
        std::erase_if(connections, [](const Connection& c) { return c.peer.isHostClient; });
        if (server && manager) Guarded(manager, [&] { manager->OnServerDisconnect(peer); });
    } else if (transport_) {
        // Only a remote client shuts the transport down; a host's client shares the process with
        // the server, which still needs it.
        transport_->Shutdown();
    }
    client = clientConnected = clientReady = hostClient = false;
    clientLoading_ = false;
    // Drops whatever is still queued in both directions, so that a later connection does not begin
    // with messages from this one.
    toServer_.Take();
    fromServer_ = {};
    loopToClient_.clear();
    loopToServer_.clear();
    LetGoOfObjects(false);
    if (!manager) return;
    if (wasHostClient && server) CountPlayers();
    // With a blank offline scene this is false and nothing is loaded. If the offline scene is
    // "Menu" and still loaded, the player is already back and no load is needed either.
    const bool offlineGone = !manager->offlineScene.empty() && !NetworkManager::IsSceneLoaded(manager->offlineScene);
    if (loadScene && offlineGone && !server && !manager->backScene.empty()) {
        LoadScene(manager->backScene, SceneOperation::Normal, nullptr);
    }
    manager->networkSceneName.clear();
}

// Clears one side's marks and lets an object go only when neither side holds it. On a host,
// StopClient leaves the server's objects in the map, and StopServer's later call removes them; on
// a remote client the first call does.
void NetworkSession::LetGoOfObjects(bool onServer) {
    // The copy allows entries to be erased from the real map during the walk.
    for (const auto& [id, identity] : std::map(objects)) {
        if (!identity) continue;
        NetIdentity& object = *identity;
        if (onServer) {
            object.onServer_ = object.startedServer_ = false;
            object.states_.clear();
        } else {
            object.onClient_ = object.startedClient_ = object.startedLocalPlayer_ = false;
            object.heldStates_.clear();
        }
        if (object.onServer_ || object.onClient_) continue;
        objects.erase(id);
        // What was spawned belongs to the game that has ended; what the scene placed stays with the scene.
        if (!object.sceneObject_) object.GetNode().Destroy();
    }
}

}  // namespace engine
