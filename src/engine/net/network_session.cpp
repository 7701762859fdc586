#include "engine/net/network_session.h"

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/net/register.h"
#include "engine/scene/document.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// Lines about one peer's faults in a second, before they are only counted.
constexpr int kMostLinesPerSecond = 20;
/// The most messages of one peer handled in a frame, and the bytes of their bodies after which its turn ends: a peer
/// that sends more cannot hold up the frame, and what it sent waits for the next frame, in order.
constexpr int kMostMessagesPerFrame = 1024;
constexpr std::size_t kMostBytesPerFrame = 256 * 1024;
/// The host's time for one client's messages in a frame, as their commands run game code of any cost.
constexpr auto kMostClientTimePerFrame = std::chrono::milliseconds(1);

/// A scene's net ids lie in a block of their own, named by its name, so that both machines number its objects alike
/// whatever else either has loaded.
std::uint32_t SceneBlock(std::string_view sceneName) {
    std::uint32_t hash = 2166136261u;
    for (const char c : sceneName) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return 1 + hash % 0x7FFF;
}

template <class Member>
void* SelfOf(Component& component, const Member& member) {
    void* self = dynamic_cast<void*>(&component);
    for (const NetTable::Upcast upcast : member.upcasts) self = upcast(self);
    return self;
}

void Flatten(const ClassInfo& info, std::vector<NetTable::Upcast>& upcasts, NetTable& table) {
    for (const ClassInfo::Base& base : info.bases) {
        upcasts.push_back(base.upcast);
        Flatten(*base.info, upcasts, table);
        upcasts.pop_back();
    }
    if (!info.net) return;
    for (const NetCall& call : info.net->calls) table.calls.push_back({&call, upcasts});
    for (const NetSync& sync : info.net->syncs) table.fields.push_back({&sync, upcasts});
}

template <class Body>
bool Read(std::span<const std::uint8_t> bytes, Body& body, std::string& error) {
    WireReader reader(bytes);
    ReadBody(reader, body);
    error = reader.Error();
    return !reader.Failed();
}

template <class Body>
WireWriter Written(const Body& body) {
    WireWriter writer;
    WriteBody(writer, body);
    return writer;
}

/// Runs a command or remote call with the arguments that came for it, and says why they did not fit if they did not.
std::string Invoke(Component& component, const NetTable::Call& entry, std::span<const std::uint8_t> payload,
                   const Peer& caller) {
    WireReader arguments(payload);
    bool sound = true;
    Guarded(&component, [&] { sound = entry.call->invoke(SelfOf(component, entry), arguments, caller); });
    if (sound) return {};
    return fmt::format("{} with arguments that do not fit: {}", entry.call->name, arguments.Error());
}

/// Keeps the last of each state call of an object, in the order in which those were sent, so that told again they
/// leave what they left the first time.
void KeepState(std::vector<NetStateCall>& states, const CallMessage& message) {
    std::erase_if(states, [&](const NetStateCall& state) {
        return state.component == message.component && state.member == message.member;
    });
    states.push_back({message.component, message.member, {message.payload.begin(), message.payload.end()}});
}

}  // namespace

bool LineBudget::Allow() {
    const auto now = std::chrono::steady_clock::now();
    if (now - windowStart_ > std::chrono::seconds(1)) {
        if (suppressed_ > 0) LogWarning("... and {} more such messages", suppressed_);
        windowStart_ = now;
        lines_ = 0;
        suppressed_ = 0;
    }
    if (lines_ < kMostLinesPerSecond) return ++lines_, true;
    ++suppressed_;
    return false;
}

NetworkSession& NetworkSession::Shared() {
    return Global<NetworkSession>();
}

NetworkSession* NetworkSession::Find() {
    return FindGlobal<NetworkSession>();
}

NetworkSession::Connection* NetworkSession::FindConnection(PeerId peer) {
    const auto found = std::ranges::find(connections, peer, [](const Connection& c) { return c.peer.id; });
    return found == connections.end() ? nullptr : &*found;
}

const NetTable& NetworkSession::TableOf(const ClassInfo& info) {
    const auto found = tables_.find(&info);
    if (found != tables_.end()) return found->second;
    NetTable& table = tables_[&info];
    std::vector<NetTable::Upcast> upcasts;
    Flatten(info, upcasts, table);
    return table;
}

void NetworkSession::Adopt(NetworkManager& manager) {
    if (manager_ && manager_.Get() != &manager) {
        LogError("a second network manager, on {}, does nothing", manager.GetNode().Path());
        return;
    }
    manager_ = &manager;
    for (const std::string& key : manager.spawnableTemplates) spawnables.insert(key);
}

void NetworkSession::Release(NetworkManager& manager) {
    if (manager_.Get() != &manager) return;
    if (client) StopClient(false);
    if (server) StopServer(false);
    manager_ = nullptr;
}

// ---- The frame

void NetworkSession::Pump() {
    if (!manager_) return;
    Transport* transport = transport_.Get();
    events_.clear();
    if (transport && transport->IsRunning()) {
        // A peer whose messages still wait from earlier frames is sent nothing more until they are handled.
        for (const Connection& connection : connections) {
            if (!connection.peer.isHostClient) transport->Hold(connection.peer.id, !connection.inbox.IsEmpty());
        }
        if (client && !hostClient) transport->Hold(serverPeer.id, !fromServer_.IsEmpty());
        transport->Poll(events_);
    }
    for (TransportEvent& event : events_) HandleEvent(event);
    HandleInboxes();
    if (server) LetGoOfStrangers();

    for (const auto& packet : std::exchange(loopToServer_, {})) {
        if (server) ReceiveOnServer(kHostClientPeer, packet);
    }
    for (const auto& packet : std::exchange(loopToClient_, {})) {
        if (client && hostClient) ReceiveOnClient(packet);
    }
    for (const Ref<NetIdentity>& identity : std::exchange(heldToRun_, {})) {
        if (identity && client) RunHeldStates(*identity);
    }
}

void NetworkSession::SendFrame() {
    if (!manager_) return;
    Transport* transport = transport_.Get();
    if (server) PollSyncs();
    for (Connection& connection : connections) {
        for (auto& packet : connection.out.Take()) {
            if (connection.peer.isHostClient) {
                loopToClient_.push_back(std::move(packet));
            } else if (transport) {
                transport->Send(connection.peer.id, packet);
            }
        }
    }
    for (auto& packet : toServer_.Take()) {
        if (hostClient) {
            loopToServer_.push_back(std::move(packet));
        } else if (transport && clientConnected) {
            transport->Send(serverPeer.id, packet);
        }
    }
    if (transport && transport->IsRunning()) transport->Flush();
}

void NetworkSession::HandleEvent(TransportEvent& event) {
    using Kind = TransportEvent::Kind;
    if (server) {
        switch (event.kind) {
            case Kind::Connected: return AcceptConnection(event);
            case Kind::Disconnected:
            case Kind::TimedOut: return LoseConnection(event);
            case Kind::Received:
                if (Connection* connection = FindConnection(event.peer))
                    connection->inbox.packets.push_back(std::move(event.packet));
                return;
        }
    } else if (client && !hostClient) {
        switch (event.kind) {
            case Kind::Connected:
                clientConnected = true;
                serverPeer = {.id = event.peer, .address = event.address};
                LogInfo("connected to the host at {}", event.address);
                Guarded(manager_.Get(), [&] { manager_->OnClientConnect(); });
                return;
            case Kind::Disconnected:
            case Kind::TimedOut: return LoseServer(event);
            case Kind::Received: fromServer_.packets.push_back(std::move(event.packet)); return;
        }
    }
}

// ---- Connections

void NetworkSession::AcceptConnection(const TransportEvent& event) {
    NetworkManager& manager = *manager_;
    if (static_cast<int>(connections.size()) >= manager.maxConnections) {
        LogInfo("refused {}: the game has its {} connections", event.address, manager.maxConnections);
        refused_.insert(event.peer);
        transport_->Disconnect(event.peer);
        return;
    }
    Connection& connection = connections.emplace_back();
    connection.peer = {.id = event.peer, .address = event.address};
    connection.connectedAt = Time::Real();
    LogInfo("{} has connected", event.address);
    const bool inScene = !manager.networkSceneName.empty() && manager.networkSceneName != manager.offlineScene;
    WelcomeMessage welcome{.build = TableDigest()};
    if (inScene) welcome = {welcome.build, manager.networkSceneName, manager.sceneOperation};
    connection.out.Add(MessageKind::Welcome, Written(welcome).Data());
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

void NetworkSession::EndConnection(const Peer& peer) {
    std::erase_if(connections, [&](const Connection& c) { return c.peer.id == peer.id; });
    Guarded(manager_.Get(), [&] { manager_->OnServerDisconnect(peer); });
    // The objects of a player who has gone go with them.
    std::vector<Ref<NetIdentity>> owned;
    for (const auto& [id, identity] : objects) {
        if (identity && identity->owner_ == peer.id) owned.push_back(identity);
    }
    for (const Ref<NetIdentity>& identity : owned) {
        if (identity) Destroy(identity->GetNode());
    }
    CountPlayers();
}

// A connection that is not ready within the transport's time-out holds a place in the game without taking part in it:
// a game that hung on its way in, a port scanner, or a hostile peer. Letting it go frees the place for a friend.
void NetworkSession::LetGoOfStrangers() {
    const Transport* transport = transport_.Get();
    if (!transport) return;
    const double now = Time::Real();
    std::vector<Peer> strangers;
    for (const Connection& connection : connections) {
        if (connection.peer.isHostClient || connection.everReady) continue;
        if (now - connection.connectedAt > transport->timeoutSeconds) strangers.push_back(connection.peer);
    }
    for (Peer& peer : strangers) {
        LogInfo("{} was not ready within {} seconds: it is let go", peer.address, transport->timeoutSeconds);
        peer.timedOut = true;
        refused_.insert(peer.id);
        if (transport_) transport_->Disconnect(peer.id);
        EndConnection(peer);
    }
}

void NetworkSession::LoseServer(const TransportEvent& event) {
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
    if (connection->peer.isHostClient) return StopClient(false);
    transport_->Disconnect(peer);
}

// ---- Starting and stopping

bool NetworkSession::StartServer(NetworkManager& manager) {
    Transport* transport = manager.ActiveTransport();
    if (!transport) return LogError("the network manager on {} has no transport", manager.GetNode().Path()), false;
    if (!transport->StartServer(manager.maxConnections)) return false;
    transport_ = transport;
    server = true;
    nextNetId_ = 1;
    LogInfo("the server has started on port {}", transport->port);
    Guarded(&manager, [&] { manager.OnStartServer(); });
    for (NetIdentity* identity : Scenes::FindAll<NetIdentity>(Inactive::Include)) {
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
    for (const auto& [id, identity] : objects) {
        if (!identity || !identity->onServer_) continue;
        identity->onClient_ = true;
        identity->ownedHere_ = identity->owner_ == kHostClientPeer;
    }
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
    hostClient = clientConnected = clientReady = false;
    scenesTaken_ = 0;
    serverPeer = {};
    Guarded(&manager, [&] { manager.OnStartClient(); });
}

void NetworkSession::StopHost(bool loadScene) {
    if (!server) return;
    if (manager_) Guarded(manager_.Get(), [&] { manager_->OnStopHost(); });
    StopClient(loadScene);
    StopServer(loadScene);
}

// A game that ends away from the lobby takes the manager with its scene, so that the next lobby brings a new one. The
// one way into the active scene, for every manager, the room's too: it runs before the manager hears of the stop.
void NetworkSession::LeaveWithTheScene() {
    NetworkManager* manager = manager_.Get();
    if (!manager || manager->offlineScene.empty() || NetworkManager::IsSceneLoaded(manager->offlineScene)) return;
    if (Scenes::NameOf(manager->GetNode()).empty()) Scenes::MoveToActiveScene(manager->GetNode().Root());
}

void NetworkSession::StopServer(bool loadScene) {
    if (!server) return;
    NetworkManager* manager = manager_.Get();
    LeaveWithTheScene();
    if (manager) Guarded(manager, [&] { manager->OnStopServer(); });
    RunServerStops();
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
    const bool wasHostClient = hostClient;
    if (wasHostClient) {
        const Peer peer = serverPeer;
        std::erase_if(connections, [](const Connection& c) { return c.peer.isHostClient; });
        if (server && manager) Guarded(manager, [&] { manager->OnServerDisconnect(peer); });
    } else if (transport_) {
        transport_->Shutdown();
    }
    client = clientConnected = clientReady = hostClient = false;
    clientLoading_ = false;
    toServer_.Take();
    fromServer_ = {};
    loopToClient_.clear();
    loopToServer_.clear();
    LetGoOfObjects(false);
    if (!manager) return;
    if (wasHostClient && server) CountPlayers();
    const bool offlineGone = !manager->offlineScene.empty() && !NetworkManager::IsSceneLoaded(manager->offlineScene);
    if (loadScene && offlineGone && !server && !manager->backScene.empty()) {
        LoadScene(manager->backScene, SceneOperation::Normal, nullptr);
    }
    manager->networkSceneName.clear();
}

void NetworkSession::LetGoOfObjects(bool onServer) {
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

// ---- Scenes

void NetworkSession::ServerChangeScene(const std::string& sceneName, SceneOperation operation) {
    NetworkManager& manager = *manager_;
    if (sceneName.empty()) return LogError("ServerChangeScene empty scene name");
    if (serverLoading_ && sceneName == manager.networkSceneName) {
        return LogError("Scene change is already in progress for {}", sceneName);
    }
    manager.sceneOperation = operation;
    for (Connection& connection : connections) connection.ready = connection.readyPending = false;
    manager.networkSceneName = sceneName;
    Guarded(&manager, [&] { manager.OnServerChangeScene(sceneName); });
    if (sceneName != manager.offlineScene && sceneName != manager.onlineScene && sceneName != manager.backScene) {
        Guarded(&manager, [&] { manager.OnServerReadyChangeToGameScene(sceneName); });
    }
    serverLoading_ = true;
    if (server) {
        const WireWriter body = Written(SceneMessage{sceneName, operation});
        for (Connection& connection : connections) {
            if (connection.peer.isHostClient) continue;
            connection.out.Add(MessageKind::Scene, body.Data());
            ++connection.scenesSent;
        }
    }
    LoadScene(sceneName, operation, [this, sceneName] { FinishServerLoad(sceneName); });
}

void NetworkSession::LoadScene(const std::string& sceneName, SceneOperation operation, std::function<void()> onDone) {
    if (operation == SceneOperation::UnloadAdditive) {
        Scenes::Unload(sceneName);
        if (onDone) onDone();
        return;
    }
    const LoadMode mode = operation == SceneOperation::Normal ? LoadMode::Single : LoadMode::Additive;
    Scenes::LoadInBackground(sceneName, mode, [onDone = std::move(onDone)] {
        if (onDone && NetworkSession::Find()) onDone();
    });
}

void NetworkSession::FinishServerLoad(const std::string& sceneName) {
    if (!server || !manager_) return;
    serverLoading_ = false;
    NetworkManager& manager = *manager_;
    Guarded(&manager, [&] { manager.OnServerSceneChanged(sceneName); });
    if (std::exchange(hostClientPending_, false)) {
        StartHostClient();
    } else if (hostClient) {
        Guarded(&manager, [&] { manager.OnClientSceneChanged(); });
    }
    for (std::size_t i = 0; i < connections.size(); ++i) {
        Connection& connection = connections[i];
        if (connection.peer.isHostClient ? hostClient && !connection.ready : connection.readyPending) {
            MarkReady(connection);
        }
    }
}

void NetworkSession::ClientChangeScene(const std::string& sceneName, SceneOperation operation) {
    NetworkManager& manager = *manager_;
    if (sceneName.empty()) return LogError("ClientChangeScene empty scene name");
    if (operation != SceneOperation::UnloadAdditive && !HasAsset(sceneName + std::string(kSceneEnding))) {
        return DropFromServer(fmt::format("a change to \"{}\", which is no scene of this game", sceneName));
    }
    if (!manager.AcceptsClientScene(sceneName)) {
        return DropFromServer(fmt::format("a change to \"{}\", which is no scene that this game goes to", sceneName));
    }
    Guarded(&manager, [&] { manager.OnClientChangeScene(sceneName, operation); });
    clientLoading_ = true;
    clientReady = false;
    manager.sceneOperation = operation;
    if (sceneName != manager.backScene && sceneName != manager.offlineScene && sceneName != manager.onlineScene) {
        Guarded(&manager, [&] { manager.OnClientReadyChangeToGameScene(sceneName); });
    }
    switch (operation) {
        case SceneOperation::Normal: manager.networkSceneName = sceneName; break;
        case SceneOperation::LoadAdditive:
            if (NetworkManager::IsSceneLoaded(sceneName)) {
                LogWarning("Scene {} is already loaded", sceneName);
                clientLoading_ = false;
                return BecomeReady();
            }
            break;
        case SceneOperation::UnloadAdditive:
            if (!NetworkManager::IsSceneLoaded(sceneName)) {
                LogWarning("Cannot unload {} with UnloadAdditive operation", sceneName);
                clientLoading_ = false;
                return BecomeReady();
            }
            break;
    }
    LoadScene(sceneName, operation, [this] { FinishClientLoad(); });
}

void NetworkSession::FinishClientLoad() {
    if (!client || !manager_) return;
    clientLoading_ = false;
    Guarded(manager_.Get(), [&] { manager_->OnClientSceneChanged(); });
    BecomeReady();
}

void NetworkSession::BecomeReady() {
    if (!client || hostClient) return;
    clientReady = true;
    TakeUpSceneObjects();
    ToServer(MessageKind::Ready, Written(ReadyMessage{scenesTaken_, TableDigest()}));
}

void NetworkSession::TakeUpSceneObjects() {
    for (NetIdentity* identity : Scenes::FindAll<NetIdentity>(Inactive::Include)) {
        if (identity->sceneObject_ && !identity->onClient_) TakeUpOnClient(*identity);
    }
}

void NetworkSession::MarkReady(Connection& connection) {
    connection.everReady = true;
    if (serverLoading_) {
        connection.readyPending = true;
        return;
    }
    connection.ready = true;
    connection.readyPending = false;
    const Peer peer = connection.peer;
    if (peer.isHostClient) {
        // The host's own client shares the server's objects, but not the state calls sent while it was not ready.
        for (const auto& [netId, identity] : objects) {
            if (identity && identity->onServer_) SendStates(connection, *identity);
        }
    } else {
        SendWorld(connection);
    }
    Guarded(manager_.Get(), [&] { manager_->OnServerReady(peer); });
}

void NetworkSession::OnSceneLoaded(const std::string& sceneName) {
    const std::uint32_t block = SceneBlock(sceneName);
    std::uint32_t index = 0;
    for (Node* root : Scenes::Roots()) {
        if (Scenes::NameOf(*root) != sceneName) continue;
        for (NetIdentity* identity : root->GetAllInChildren<NetIdentity>(Inactive::Include)) {
            if (identity->netId_ != 0) continue;
            if (index > 0xFFFF)
                return LogError("the scene {} has more networked objects than can be numbered", sceneName);
            const std::uint32_t netId = kSceneObjectBit | block << 16 | index++;
            // An object that its scene placed switched off was never created, so it did not let go of its id when
            // the scene went: the id is free again once its object is gone.
            if (const auto found = objects.find(netId); found != objects.end() && !found->second) objects.erase(found);
            if (objects.contains(netId)) {
                LogError("{} in the scene {} has the net id of another scene's object", identity->GetNode().Path(),
                         sceneName);
                continue;
            }
            identity->netId_ = netId;
            identity->sceneObject_ = true;
            if (server) {
                TakeUpOnServer(*identity);
            } else if (client && clientReady) {
                TakeUpOnClient(*identity);
            }
        }
    }
}

// ---- Objects

void NetworkSession::CollectComponents(NetIdentity& identity) {
    identity.components_.clear();
    for (NetComponent* component : identity.GetNode().GetAllInChildren<NetComponent>(Inactive::Include)) {
        if (component->GetNode().GetInParents<NetIdentity>() == &identity) identity.components_.push_back(component);
    }
    if (identity.components_.size() > 0xFF) {
        LogError("{} has more networked components than can travel", identity.GetNode().Path());
        identity.components_.resize(0xFF);
    }
    identity.tables_.clear();
    for (NetComponent* component : identity.components_) identity.tables_.push_back(&TableOf(component->GetClass()));
}

void NetworkSession::TakeUpOnServer(NetIdentity& identity) {
    objects[identity.netId_] = &identity;
    identity.onServer_ = true;
    CollectComponents(identity);
    identity.lastSent_.clear();
    identity.states_.clear();
    for (std::size_t index = 0; index < identity.components_.size(); ++index) {
        NetComponent* component = identity.components_[index];
        for (const NetTable::Field& field : identity.tables_[index]->fields) {
            WireWriter writer;
            field.sync->write(SelfOf(*component, field), writer);
            identity.lastSent_.push_back(writer.Take());
        }
    }
    if (hostClient) {
        identity.onClient_ = true;
        identity.ownedHere_ = identity.owner_ == kHostClientPeer;
    }
    RunStarts(identity);
}

void NetworkSession::TakeUpOnClient(NetIdentity& identity) {
    objects[identity.netId_] = &identity;
    identity.onClient_ = true;
    CollectComponents(identity);
    RunStarts(identity);
}

void NetworkSession::Created(NetIdentity& identity) {
    identity.created_ = true;
    RunStarts(identity);
    // At the next pump, once every part of the object has been created too.
    if (!identity.heldStates_.empty()) heldToRun_.emplace_back(&identity);
}

void NetworkSession::RunHeldStates(NetIdentity& identity) {
    const Ref<NetIdentity> alive = &identity;
    for (const NetStateCall& held : std::exchange(identity.heldStates_, {})) {
        // Where they point was checked when they came.
        if (!alive || !identity.onClient_ || held.component >= identity.components_.size()) return;
        NetComponent& component = *identity.components_[held.component];
        const NetTable& table = TableOf(component.GetClass());
        if (held.member >= table.calls.size()) continue;
        const NetTable::Call& entry = table.calls[held.member];
        const std::string unsound = Invoke(component, entry, held.arguments, serverPeer);
        if (!unsound.empty()) DropFromServer(unsound);
    }
}

void NetworkSession::RunStarts(NetIdentity& identity) {
    // An object in a hidden part of the scene starts once it is first shown.
    if (!identity.created_) return;
    const Ref<NetIdentity> alive = &identity;
    const auto each = [&](void (NetComponent::*hook)()) {
        for (NetComponent* component : std::vector(identity.components_)) {
            if (!alive) return;
            Guarded(component, [&] { (component->*hook)(); });
        }
    };
    if (identity.onServer_ && server && !identity.startedServer_) {
        identity.startedServer_ = true;
        each(&NetComponent::OnStartServer);
    }
    if (alive && identity.onClient_ && client && !identity.startedClient_) {
        identity.startedClient_ = true;
        each(&NetComponent::OnStartClient);
    }
    if (alive && identity.IsLocalPlayer() && !identity.startedLocalPlayer_) {
        identity.startedLocalPlayer_ = true;
        each(&NetComponent::OnStartLocalPlayer);
    }
}

void NetworkSession::RunServerStops() {
    if (Engine::IsEnding()) return;
    for (const auto& [netId, reference] : std::map(objects)) {
        NetIdentity* identity = reference.Get();
        if (!identity || !identity->onServer_ || !identity->startedServer_ || identity->GetNode().IsDoomed()) continue;
        identity->startedServer_ = false;
        const Ref<NetIdentity> alive = identity;
        for (NetComponent* component : std::vector(identity->components_)) {
            if (!alive) break;
            Guarded(component, [&] { component->OnStopServer(); });
        }
    }
}

Node* NetworkSession::Spawn(std::string_view templateKey, Vec3 position, Vec3 angles, PeerId owner, bool asPlayer) {
    if (!server) return LogError("cannot spawn {}: no server runs", templateKey), nullptr;
    if (!spawnables.contains(templateKey)) {
        return LogError("cannot spawn {}: it is not registered as spawnable", templateKey), nullptr;
    }
    const Node* prototype = LoadTemplate(templateKey);
    if (!prototype || !prototype->Get<NetIdentity>()) {
        return LogError("cannot spawn {}: it is no template with a NetIdentity at its root", templateKey), nullptr;
    }
    if (owner != PeerId::None && !FindConnection(owner)) {
        return LogError("cannot spawn {} for a connection that has gone", templateKey), nullptr;
    }
    if (nextNetId_ >= kSceneObjectBit) return LogError("the game has run out of net ids"), nullptr;
    Node& node = prototype->CloneAt(position, angles);
    NetIdentity* identity = node.Get<NetIdentity>();
    if (!identity) return nullptr;
    const Ref<NetIdentity> alive = identity;
    identity->netId_ = nextNetId_++;
    identity->templateKey_ = std::string(templateKey);
    identity->owner_ = owner;
    identity->player_ = asPlayer;
    // The spawn goes out ahead of the calls that the object's starts send, so that the clients have it by then.
    for (Connection& connection : connections) {
        if (connection.ready && !connection.peer.isHostClient) SendObject(connection, *identity);
    }
    TakeUpOnServer(*identity);
    if (!alive || !server) return alive ? &node : nullptr;
    CountPlayers();
    return &node;
}

void NetworkSession::Destroy(Node& node) {
    NetIdentity* identity = node.Get<NetIdentity>();
    if (identity && identity->onClient_ && !identity->onServer_) {
        return LogError("only the server can destroy the networked object {}", node.Path());
    }
    node.Destroy();
    if (identity) Forget(*identity);
}

void NetworkSession::Forget(NetIdentity& identity) {
    const auto found = objects.find(identity.netId_);
    if (found == objects.end() || found->second.Get() != &identity) return;
    objects.erase(found);
    if (identity.onServer_ && server && !Engine::IsEnding()) {
        ToReady(MessageKind::Destroy, Written(DestroyMessage{identity.netId_}), false);
    }
    identity.onServer_ = identity.onClient_ = false;
    if (identity.player_) CountPlayers();
}

void NetworkSession::CountPlayers() {
    if (!manager_) return;
    int players = 0;
    for (const Connection& connection : connections) {
        const bool hasPlayer = std::ranges::any_of(objects, [&](const auto& entry) {
            const NetIdentity* identity = entry.second.Get();
            return identity && identity->player_ && identity->owner_ == connection.peer.id;
        });
        players += hasPlayer ? 1 : 0;
    }
    manager_->numPlayers = players;
}

// ---- State

void NetworkSession::WriteState(const NetIdentity& identity, WireWriter& writer) {
    for (NetComponent* component : identity.components_) {
        for (const NetTable::Field& field : TableOf(component->GetClass()).fields) {
            field.sync->write(SelfOf(*component, field), writer);
        }
    }
}

bool NetworkSession::ReadState(const std::vector<NetComponent*>& components, std::span<const std::uint8_t> state,
                               bool apply, std::string& error) {
    WireReader reader(state);
    for (NetComponent* component : components) {
        for (const NetTable::Field& field : TableOf(component->GetClass()).fields) {
            if (!field.sync->read(apply ? SelfOf(*component, field) : nullptr, reader)) {
                error = fmt::format("{} of {}: {}", field.sync->name, component->GetClass().name, reader.Error());
                return false;
            }
        }
    }
    if (!reader.AtEnd()) return error = "bytes left over after the fields", false;
    return true;
}

void NetworkSession::SendObject(Connection& connection, const NetIdentity& identity) {
    // Written when the frame's packets are made, so that what the frame did to the object since it spawned travels
    // with it, while the messages about it that the frame sent still come after it.
    const Ref<const NetIdentity> object = &identity;
    const PeerId peer = connection.peer.id;
    const MessageKind kind = identity.sceneObject_ ? MessageKind::SceneState : MessageKind::Spawn;
    connection.out.AddLater(kind, [this, object, peer]() -> std::vector<std::uint8_t> {
        if (!object) return {};
        WireWriter state;
        WriteState(*object, state);
        if (state.Failed()) {
            LogError("{} cannot travel: {}", object->GetNode().Path(), state.Error());
            return {};
        }
        if (object->sceneObject_) {
            if (state.Size() == 0) return {};
            return Written(SceneStateMessage{object->netId_, state.Data()}).Take();
        }
        const Node& node = object->GetNode();
        return Written(SpawnMessage{object->netId_, object->templateKey_, node.Position(), node.Angles(),
                                    object->owner_ == peer, object->player_, state.Data()})
            .Take();
    });
    SendStates(connection, identity);
}

void NetworkSession::SendStates(Connection& connection, const NetIdentity& identity) {
    for (const NetStateCall& state : identity.states_) {
        const CallMessage message{identity.netId_, state.component, state.member, state.arguments};
        connection.out.Add(MessageKind::Rpc, Written(message).Data());
    }
}

void NetworkSession::SendWorld(Connection& connection) {
    for (const auto& [netId, identity] : objects) {
        if (identity && identity->onServer_) SendObject(connection, *identity);
    }
}

void NetworkSession::PollSyncs() {
    const bool anyone =
        std::ranges::any_of(connections, [](const Connection& c) { return c.ready && !c.peer.isHostClient; });
    if (!anyone) return;
    // Every field is written each frame to tell whether it changed; one writer serves them all.
    WireWriter value;
    for (const auto& [netId, reference] : objects) {
        NetIdentity* identity = reference.Get();
        // An object without a synchronised field has nothing to tell.
        if (!identity || !identity->onServer_ || identity->lastSent_.empty()) continue;
        std::size_t slot = 0;
        for (std::size_t index = 0; index < identity->components_.size(); ++index) {
            NetComponent* component = identity->components_[index];
            const NetTable& table = *identity->tables_[index];
            for (std::size_t member = 0; member < table.fields.size(); ++member, ++slot) {
                value.Clear();
                table.fields[member].sync->write(SelfOf(*component, table.fields[member]), value);
                if (slot < identity->lastSent_.size() && identity->lastSent_[slot] == value.Data()) continue;
                if (slot >= identity->lastSent_.size()) identity->lastSent_.resize(slot + 1);
                identity->lastSent_[slot] = value.Data();
                const CallMessage change{netId, static_cast<std::uint8_t>(index), static_cast<std::uint16_t>(member),
                                         value.Data()};
                ToReady(MessageKind::Sync, Written(change), false);
            }
        }
    }
}

// ---- Sending

void NetworkSession::ToReady(MessageKind kind, const WireWriter& body, bool hostClientToo) {
    for (Connection& connection : connections) {
        if (!connection.ready || (connection.peer.isHostClient && !hostClientToo)) continue;
        connection.out.Add(kind, body.Data());
    }
}

void NetworkSession::ToServer(MessageKind kind, const WireWriter& body) {
    toServer_.Add(kind, body.Data());
}

void NetworkSession::SendCall(NetComponent& component, MethodId method, WireWriter arguments) {
    const NetTable& table = TableOf(component.GetClass());
    const auto found =
        std::ranges::find_if(table.calls, [&](const NetTable::Call& c) { return c.call->method == method; });
    const std::string where = component.GetNode().Path();
    if (found == table.calls.end()) {
        return LogError("{} on {} sends a call that its Describe does not state", component.GetClass().name, where);
    }
    const NetCall& call = *found->call;
    const bool command = call.kind == CallKind::Command;
    if (command && !client) return LogError("Command {} on {} dropped: no client runs", call.name, where);
    if (!command && !server) return LogError("Remote call {} on {} dropped: no server runs", call.name, where);
    if (arguments.Failed()) return LogError("{} on {} dropped: {}", call.name, where, arguments.Error());
    NetIdentity* identity = component.GetNetIdentity();
    const bool known = identity && (command ? identity->onClient_ : identity->onServer_);
    if (!known) return LogError("{} on {} dropped: the object is not on the network", call.name, where);
    const auto index = std::ranges::find(identity->components_, &component) - identity->components_.begin();
    if (index >= static_cast<std::ptrdiff_t>(identity->components_.size())) {
        return LogError("{} on {} dropped: the component is not on the network", call.name, where);
    }
    const CallMessage message{identity->netId_, static_cast<std::uint8_t>(index),
                              static_cast<std::uint16_t>(found - table.calls.begin()), arguments.Data()};
    const WireWriter body = Written(message);
    if (body.Size() > kMostMessageBytes) {
        return LogError("{} on {} dropped: its message of {} bytes is more than the {} that a message carries",
                        call.name, where, body.Size(), kMostMessageBytes);
    }
    if (command) {
        if (!clientConnected) return LogError("Command {} on {} dropped: not connected", call.name, where);
        ToServer(MessageKind::Command, body);
    } else {
        if (call.rpcKind == RpcKind::State) KeepState(identity->states_, message);
        ToReady(MessageKind::Rpc, body, true);
    }
}

// ---- Receiving

void NetworkSession::DropFrom(PeerId from, const std::string& why) {
    Connection* connection = FindConnection(from);
    if (!connection) return;
    if (connection->budget.Allow()) LogWarning("dropped a message from {}: {}", connection->peer.address, why);
}

void NetworkSession::LeaveOtherBuild() {
    LogInfo("left the host at {}: it plays another build of the game", serverPeer.address);
    serverPeer.otherBuild = true;
    StopClient(false);
    if (manager_) Guarded(manager_.Get(), [&] { manager_->OnClientDisconnect(); });
}

void NetworkSession::DropFromServer(const std::string& why) {
    if (serverBudget_.Allow()) LogWarning("dropped a message from the host at {}: {}", serverPeer.address, why);
}

void NetworkSession::HandleInboxes() {
    if (server) {
        std::vector<PeerId> waiting;
        for (const Connection& connection : connections) {
            if (!connection.inbox.IsEmpty()) waiting.push_back(connection.peer.id);
        }
        for (const PeerId from : waiting) {
            TakeTurn(
                [this, from]() -> Inbox* {
                    Connection* connection = server ? FindConnection(from) : nullptr;
                    return connection ? &connection->inbox : nullptr;
                },
                [this, from](const Message& message) { HandleOnServer(from, message); },
                [this, from](const std::string& why) { DropFrom(from, why); }, kMostClientTimePerFrame);
        }
    } else if (client && !hostClient) {
        TakeTurn([this]() { return client && !hostClient ? &fromServer_ : nullptr; },
                 [this](const Message& message) { HandleOnClient(message); },
                 [this](const std::string& why) { DropFromServer(why); }, std::nullopt);
    }
}

void NetworkSession::TakeTurn(const std::function<Inbox*()>& find, const std::function<void(const Message&)>& handle,
                              const std::function<void(const std::string&)>& drop,
                              std::optional<std::chrono::steady_clock::duration> most) {
    const auto start = std::chrono::steady_clock::now();
    int messages = 0;
    std::size_t bytes = 0;
    // At least one message each frame, so that a slow one, or a slow machine, still makes progress.
    const auto more = [&] {
        return messages == 0 || (messages < kMostMessagesPerFrame && bytes < kMostBytesPerFrame &&
                                 (!most || std::chrono::steady_clock::now() - start < *most));
    };
    while (more()) {
        Inbox* inbox = find();
        if (!inbox) return;
        if (inbox->handled == inbox->messages.size()) {
            if (inbox->packets.empty()) return;
            inbox->current = std::make_shared<const std::vector<std::uint8_t>>(std::move(inbox->packets.front()));
            inbox->packets.pop_front();
            DecodedPacket decoded = DecodePacket(*inbox->current);
            inbox->messages = std::move(decoded.messages);
            inbox->handled = 0;
            if (!decoded.error.empty()) {
                ++messages;
                drop(decoded.error);
            }
            continue;
        }
        // The bytes stay while the message runs, as it may end the connection that holds them.
        const std::shared_ptr<const std::vector<std::uint8_t>> bytesOfIt = inbox->current;
        const Message message = inbox->messages[inbox->handled++];
        ++messages;
        bytes += message.body.size();
        handle(message);
    }
}

void NetworkSession::ReceiveOnServer(PeerId from, std::span<const std::uint8_t> packet) {
    const DecodedPacket decoded = DecodePacket(packet);
    if (!decoded.error.empty()) return DropFrom(from, decoded.error);
    for (const Message& message : decoded.messages) {
        if (!server || !FindConnection(from)) return;
        HandleOnServer(from, message);
    }
}

void NetworkSession::ReceiveOnClient(std::span<const std::uint8_t> packet) {
    const DecodedPacket decoded = DecodePacket(packet);
    if (!decoded.error.empty()) return DropFromServer(decoded.error);
    for (const Message& message : decoded.messages) {
        if (!client) return;
        HandleOnClient(message);
    }
}

void NetworkSession::HandleOnServer(PeerId from, const Message& message) {
    switch (message.kind) {
        case MessageKind::Ready: {
            ReadyMessage ready;
            std::string error;
            if (!Read(message.body, ready, error)) return DropFrom(from, "a ready message: " + error);
            Connection& connection = *FindConnection(from);
            if (ready.build != TableDigest()) {
                LogInfo("refused {}: it plays another build of the game", connection.peer.address);
                return Disconnect(from);
            }
            // A client that was ready for the scene before the last one will report again.
            if (connection.ready || connection.readyPending || ready.scenes != connection.scenesSent) return;
            return MarkReady(connection);
        }
        case MessageKind::Command: return HandleCommand(from, message.body);
        default:
            return DropFrom(from, fmt::format("a client may not send a {} message", MessageKindName(message.kind)));
    }
}

std::optional<NetworkSession::Addressee> NetworkSession::Resolve(MessageKind kind, const CallMessage& message,
                                                                 PeerId from) {
    const bool command = kind == MessageKind::Command;
    const bool field = kind == MessageKind::Sync;
    const std::string_view what = command ? "a command" : field ? "a field change" : "a remote call";
    const auto drop = [&](const std::string& why) {
        command ? DropFrom(from, why) : DropFromServer(why);
        return std::optional<Addressee>();
    };
    const auto found = objects.find(message.netId);
    NetIdentity* identity = found == objects.end() ? nullptr : found->second.Get();
    if (!identity || !(command ? identity->onServer_ : identity->onClient_)) {
        // The host's own client shares the server's objects, which may have gone since the message was queued.
        if (from == kHostClientPeer) return std::nullopt;
        return drop(fmt::format("{} for unknown object {}", what, message.netId));
    }
    if (message.component >= identity->components_.size()) {
        return drop(fmt::format("{} for component {} of object {}", what, message.component, message.netId));
    }
    NetComponent& component = *identity->components_[message.component];
    const NetTable& table = TableOf(component.GetClass());
    if (field) {
        if (message.member >= table.fields.size()) {
            return drop(fmt::format("field {} of {}, which has fewer", message.member, component.GetClass().name));
        }
        return Addressee{identity, &component, nullptr, &table.fields[message.member]};
    }
    const CallKind callKind = command ? CallKind::Command : CallKind::Rpc;
    if (message.member >= table.calls.size() || table.calls[message.member].call->kind != callKind) {
        return drop(fmt::format("call {} of {}, which is no {}", message.member, component.GetClass().name,
                                command ? "command" : "remote call"));
    }
    const NetTable::Call& entry = table.calls[message.member];
    if (command && entry.call->access != CallAccess::AnyClient && identity->owner_ != from) {
        return drop(fmt::format("{} on {}, an object that it does not own", entry.call->name,
                                identity->GetNode().Path()));
    }
    return Addressee{identity, &component, &entry, nullptr};
}

void NetworkSession::HandleCommand(PeerId from, std::span<const std::uint8_t> body) {
    CallMessage message;
    std::string error;
    if (!Read(body, message, error)) return DropFrom(from, "a command: " + error);
    const std::optional<Addressee> to = Resolve(MessageKind::Command, message, from);
    if (!to) return;
    const Peer peer = FindConnection(from)->peer;
    const std::string unsound = Invoke(*to->component, *to->call, message.payload, peer);
    if (!unsound.empty()) DropFrom(from, unsound);
}

void NetworkSession::HandleOnClient(const Message& message) {
    if (hostClient && message.kind != MessageKind::Rpc) return;
    switch (message.kind) {
        case MessageKind::Welcome: {
            WelcomeMessage welcome;
            std::string error;
            // A handshake that does not read is another build's as much as one that names another.
            if (!Read(message.body, welcome, error) || welcome.build != TableDigest()) return LeaveOtherBuild();
            if (welcome.sceneName.empty() || welcome.sceneName == manager_->offlineScene) return BecomeReady();
            return ClientChangeScene(welcome.sceneName, welcome.operation);
        }
        case MessageKind::Scene: {
            SceneMessage scene;
            std::string error;
            if (!Read(message.body, scene, error)) return DropFromServer("a scene message: " + error);
            ++scenesTaken_;
            return ClientChangeScene(scene.sceneName, scene.operation);
        }
        case MessageKind::Spawn: return HandleSpawn(message.body);
        case MessageKind::SceneState: return HandleSceneState(message.body);
        case MessageKind::Destroy: return HandleDestroy(message.body);
        case MessageKind::Rpc: return HandleRpc(message.body);
        case MessageKind::Sync: return HandleSync(message.body);
        default:
            return DropFromServer(fmt::format("the host may not send a {} message", MessageKindName(message.kind)));
    }
}

void NetworkSession::HandleSpawn(std::span<const std::uint8_t> body) {
    SpawnMessage message;
    std::string error;
    if (!Read(body, message, error)) return DropFromServer("a spawn: " + error);
    // Each time this client is ready in a new scene the server sends all it holds, also what both kept across the
    // load: that copy stays, and catches up with the fields that changed meanwhile.
    const auto held = objects.find(message.netId);
    if (held != objects.end() && held->second && !held->second->sceneObject_ &&
        held->second->templateKey_ == message.templateKey) {
        NetIdentity& identity = *held->second;
        if (!ReadState(identity.components_, message.state, false, error)) {
            return DropFromServer(fmt::format("a spawn of {}: {}", message.templateKey, error));
        }
        ReadState(identity.components_, message.state, true, error);
        return;
    }
    if (message.netId == 0 || (message.netId & kSceneObjectBit) != 0 || objects.contains(message.netId)) {
        return DropFromServer(
            fmt::format("a spawn of {} with net id {}, which cannot be taken", message.templateKey, message.netId));
    }
    if (!spawnables.contains(message.templateKey)) {
        return DropFromServer(fmt::format("a spawn of {}, which is not registered as spawnable", message.templateKey));
    }
    const Node* prototype = LoadTemplate(message.templateKey);
    NetIdentity* prototypeIdentity = prototype ? prototype->Get<NetIdentity>() : nullptr;
    if (!prototypeIdentity)
        return DropFromServer(fmt::format("a spawn of {}, which has no NetIdentity", message.templateKey));
    std::vector<NetComponent*> prototypeComponents;
    for (NetComponent* component : prototype->GetAllInChildren<NetComponent>(Inactive::Include)) {
        if (component->GetNode().GetInParents<NetIdentity>() == prototypeIdentity)
            prototypeComponents.push_back(component);
    }
    if (!ReadState(prototypeComponents, message.state, false, error)) {
        return DropFromServer(fmt::format("a spawn of {}: {}", message.templateKey, error));
    }
    Node& node = prototype->CloneAt(message.position, message.angles);
    NetIdentity* identity = node.Get<NetIdentity>();
    if (!identity) return;
    const Ref<NetIdentity> alive = identity;
    identity->netId_ = message.netId;
    identity->templateKey_ = message.templateKey;
    identity->ownedHere_ = message.ownedHere;
    identity->player_ = message.player;
    CollectComponents(*identity);
    ReadState(identity->components_, message.state, true, error);
    if (alive) TakeUpOnClient(*identity);
}

void NetworkSession::HandleSceneState(std::span<const std::uint8_t> body) {
    SceneStateMessage message;
    std::string error;
    if (!Read(body, message, error)) return DropFromServer("a scene state: " + error);
    const auto found = objects.find(message.netId);
    NetIdentity* identity = found == objects.end() ? nullptr : found->second.Get();
    if (!identity || !identity->sceneObject_) {
        return DropFromServer(fmt::format("the state of unknown scene object {}", message.netId));
    }
    if (!ReadState(identity->components_, message.state, false, error)) {
        return DropFromServer(fmt::format("the state of {}: {}", identity->GetNode().Path(), error));
    }
    ReadState(identity->components_, message.state, true, error);
}

void NetworkSession::HandleDestroy(std::span<const std::uint8_t> body) {
    DestroyMessage message;
    std::string error;
    if (!Read(body, message, error)) return DropFromServer("a destroy: " + error);
    const auto found = objects.find(message.netId);
    NetIdentity* identity = found == objects.end() ? nullptr : found->second.Get();
    if (!identity) return DropFromServer(fmt::format("a destroy of unknown object {}", message.netId));
    objects.erase(found);
    identity->onClient_ = false;
    identity->GetNode().Destroy();
}

void NetworkSession::HandleRpc(std::span<const std::uint8_t> body) {
    CallMessage message;
    std::string error;
    if (!Read(body, message, error)) return DropFromServer("a remote call: " + error);
    const std::optional<Addressee> to = Resolve(MessageKind::Rpc, message, serverPeer.id);
    if (!to) return;
    // A part that has not been created here yet could not show the state; it waits for its creation.
    if (to->call->call->rpcKind == RpcKind::State && !to->identity->created_) {
        return KeepState(to->identity->heldStates_, message);
    }
    const std::string unsound = Invoke(*to->component, *to->call, message.payload, serverPeer);
    if (!unsound.empty()) DropFromServer(unsound);
}

void NetworkSession::HandleSync(std::span<const std::uint8_t> body) {
    CallMessage message;
    std::string error;
    if (!Read(body, message, error)) return DropFromServer("a field change: " + error);
    const std::optional<Addressee> to = Resolve(MessageKind::Sync, message, serverPeer.id);
    if (!to) return;
    const NetTable::Field& entry = *to->field;
    WireReader value(message.payload);
    if (!entry.sync->read(nullptr, value) || !value.AtEnd()) {
        return DropFromServer(fmt::format("{} of {} with a value that does not fit: {}", entry.sync->name,
                                          to->component->GetClass().name,
                                          value.Failed() ? value.Error() : "bytes left over"));
    }
    WireReader apply(message.payload);
    entry.sync->read(SelfOf(*to->component, entry), apply);
}

}  // namespace engine
