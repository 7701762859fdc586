/*
 * Gives game code its handle on the network while the one NetworkSession holds the state. A
 * manager is adopted by the session when created and released when destroyed; between those,
 * starting, stopping and scene changes are passed on to it, and the queries read its flags and
 * connections. Code that may run without a session uses Find and copes with null, while the rest
 * goes through Shared.
 */
#include "engine/net/network_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/net/network_session.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"

namespace engine {

NetworkManager::NetworkManager() = default;
NetworkManager::~NetworkManager() = default;

void NetworkManager::Describe(Schema<NetworkManager>& schema) {
    schema.Field("transport", &NetworkManager::transport);
    schema.Field("networkAddress", &NetworkManager::networkAddress);
    schema.Field("maxConnections", &NetworkManager::maxConnections);
    schema.Field("offlineScene", &NetworkManager::offlineScene);
    schema.Field("onlineScene", &NetworkManager::onlineScene);
    schema.Field("backScene", &NetworkManager::backScene);
    schema.Field("spawnableTemplates", &NetworkManager::spawnableTemplates);
    schema.Field("keepAcrossLoads", &NetworkManager::keepAcrossLoads);
}

NetworkManager* NetworkManager::Singleton() {
    NetworkSession* session = NetworkSession::Find();
    return session ? session->Manager() : nullptr;
}

bool NetworkManager::ServerActiveHere() {
    const NetworkManager* manager = Singleton();
    return manager && manager->IsServerActive();
}

void NetworkManager::OnCreated() {
    NetworkSession::Shared().Adopt(*this);
    // Only a manager on a root node is kept; under a parent the setting has no effect.
    if (keepAcrossLoads && !GetNode().Parent()) Scenes::KeepAcrossLoads(GetNode());
}

void NetworkManager::OnDestroyed() {
    if (NetworkSession* session = NetworkSession::Find()) session->Release(*this);
}

void NetworkManager::StartHost() {
    NetworkSession::Shared().StartHost(*this);
}

bool NetworkManager::StartServer() {
    NetworkSession& session = NetworkSession::Shared();
    // A running server or client makes this return false with a warning, before the session is
    // asked to start anything.
    if (session.server || session.client) return LogWarning("Server or Client already started."), false;
    return session.StartServer(*this);
}

void NetworkManager::StartClient() {
    NetworkSession::Shared().StartClient(*this);
}
void NetworkManager::StopHost(bool loadScene) {
    NetworkSession::Shared().StopHost(loadScene);
}
void NetworkManager::StopServer(bool loadScene) {
    NetworkSession::Shared().StopServer(loadScene);
}
void NetworkManager::StopClient(bool loadScene) {
    NetworkSession::Shared().StopClient(loadScene);
}

void NetworkManager::ServerChangeScene(const std::string& sceneName, SceneOperation operation) {
    NetworkSession::Shared().ServerChangeScene(sceneName, operation);
}

void NetworkManager::Disconnect(PeerId peer) {
    NetworkSession::Shared().Disconnect(peer);
}

bool NetworkManager::IsServerActive() const {
    return NetworkSession::Shared().server;
}
bool NetworkManager::IsClientActive() const {
    return NetworkSession::Shared().client;
}
bool NetworkManager::IsClientConnected() const {
    return NetworkSession::Shared().clientConnected;
}
bool NetworkManager::IsClientReady() const {
    const NetworkSession& session = NetworkSession::Shared();
    // A host doesn't go by clientReady: its answer comes from the server's list of connections.
    if (!session.hostClient) return session.clientReady;
    // The host's own client is ready when the server has taken its connection as ready.
    return std::ranges::any_of(session.connections,
                               [](const auto& connection) { return connection.peer.isHostClient && connection.ready; });
}

// Returns copies, so a caller may disconnect peers while walking the list.
std::vector<Peer> NetworkManager::Connections() const {
    NetworkSession& session = NetworkSession::Shared();
    std::vector<Peer> peers;
    for (const auto& connection : session.connections) peers.push_back(connection.peer);
    return peers;
}

// The pointer leads into the session's own record, so look it up again rather than keep it once
// connections may have changed.
const Peer* NetworkManager::FindConnection(PeerId peer) const {
    const auto* connection = NetworkSession::Shared().FindConnection(peer);
    return connection ? &connection->peer : nullptr;
}

const Peer& NetworkManager::ServerConnection() const {
    return NetworkSession::Shared().serverPeer;
}

Transport* NetworkManager::ActiveTransport() const {
    // The transport set in the fields wins; otherwise one on the manager's own node is used, which
    // may be null.
    if (transport) return transport.Get();
    return GetNode().Get<Transport>();
}

// A plain client gets the silence of its server; a server gets that of its quietest remote peer.
// Without a session or a transport, or when the session has another manager, the answer is 0.
float NetworkManager::SecondsSinceHeard() const {
    const NetworkSession* session = NetworkSession::Find();
    const Transport* active = ActiveTransport();
    if (!session || !active || session->Manager() != this) return 0;
    if (session->client && !session->hostClient && session->clientConnected) {
        return active->SecondsSilent(session->serverPeer.id);
    }
    float quietest = 0;
    if (session->server) {
        for (const NetworkSession::Connection& connection : session->connections) {
            // The longest silence wins: peers silent for 0.2 and 3.5 seconds give 3.5. The host's
            // own client is passed over, so a host alone reads 0.
            if (!connection.peer.isHostClient) quietest = std::max(quietest, active->SecondsSilent(connection.peer.id));
        }
    }
    return quietest;
}

bool NetworkManager::IsSceneLoaded(std::string_view sceneName) {
    if (sceneName.empty()) return false;
    if (Scenes::IsLoaded(sceneName)) return true;
    // A setting may name a scene by its path; a loaded scene is named by its last part.
    const auto slash = sceneName.find_last_of('/');
    // The name is tried whole first, then by its last part: "levels/arena" also counts as loaded
    // when "arena" is. Two paths with the same last part can't be told apart here.
    return slash != std::string_view::npos && Scenes::IsLoaded(sceneName.substr(slash + 1));
}

// Only logs; dropping the refused message is up to the caller.
void RefuseFrom(const Peer& from, std::string_view what) {
    NetworkSession* session = NetworkSession::Find();
    NetworkSession::Connection* connection = session ? session->FindConnection(from.id) : nullptr;
    // Each connection has its own budget, so one noisy peer can't flood the log or use up
    // another's lines. A sender with no connection on record has no budget and is logged every
    // time.
    if (connection && !connection->budget.Allow()) return;
    LogWarning("refused from {}: {}", from.address, what);
}

}  // namespace engine
