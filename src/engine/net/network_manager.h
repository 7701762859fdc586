#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/peer.h"
#include "engine/net/transport.h"
#include "engine/scene/component.h"

namespace engine {

/// How a scene change treats the scenes that are loaded; its number travels with every scene message.
enum class SceneOperation { Normal = 0, LoadAdditive = 1, UnloadAdditive = 2 };

/// Runs this machine's side of a networked game: a server, a client, or both in one process (the host, whose own
/// client works on the server's very objects). There is one per process; the network is pumped at the start of every
/// frame and sent at its end, also while the game is paused. Derive from it for a game's own rules; every hook is empty
/// here and, but for the stops, runs once the manager has done its own work; a stop hook runs first, while the
/// connections and objects are still there. A second manager in the same process does nothing, with an error line.
class NetworkManager : public Component {
public:
    NetworkManager();
    ~NetworkManager() override;
    static void Describe(Schema<NetworkManager>& schema);

    /// The manager of this process, or null.
    static NetworkManager* Singleton();
    /// Whether this process runs a server: false while it has no manager.
    static bool ServerActiveHere();

    /// Starts a server and this process's own client on it. Warns and does nothing while either runs.
    void StartHost();
    /// Starts a server alone, without a client of this process. False, with a line, when it could not or either runs.
    bool StartServer();
    /// Connects to `networkAddress` at the transport's port. A blank address logs an error.
    void StartClient();
    /// Ends the host's own client, then the server.
    void StopHost(bool loadScene);
    /// Ends the server and every connection; with `loadScene`, the server goes to the back scene.
    void StopServer(bool loadScene);
    /// Ends this process's client; with `loadScene`, and where the offline scene is not loaded, it loads the back
    /// scene.
    void StopClient(bool loadScene);
    /// The server changes scene and tells every client to do the same, carrying the operation.
    virtual void ServerChangeScene(const std::string& sceneName, SceneOperation operation = SceneOperation::Normal);
    /// The server ends one client's connection; for the host's own client it stops that client. An error line where
    /// no server runs.
    void Disconnect(PeerId peer);

    /// Whether this process runs a server, or a client, now: both on the host, false for each before it starts and
    /// after it stops. They read the process's one game, whichever manager asks.
    bool IsServerActive() const;
    bool IsClientActive() const;
    /// A client that has a connection to a server: the host's own client counts once the host has started it.
    bool IsClientConnected() const;
    /// This process's client has loaded the server's scene and receives its objects.
    bool IsClientReady() const;
    /// Server and client in this process.
    bool IsHost() const { return IsServerActive() && IsClientActive(); }
    /// On a server, its connections in the order they came, the host's own client first.
    std::vector<Peer> Connections() const;
    /// On a server, the connection of this peer, or null; the pointer lasts until connections next change.
    const Peer* FindConnection(PeerId peer) const;
    /// On a client, its connection to the server; on the host, the host's own client.
    const Peer& ServerConnection() const;
    /// The transport in use: `transport`, else the first one on the manager's node.
    Transport* ActiveTransport() const;
    /// Real seconds since this machine last heard from the other machines: on a client from its server, on a server
    /// from the quietest of its remote clients; 0 while none is connected.
    float SecondsSinceHeard() const;
    /// Whether a scene of this name, or whose path ends in it, is loaded; every loaded scene counts.
    static bool IsSceneLoaded(std::string_view sceneName);
    /// Whether a client takes up the server's change to this scene; one that it refuses is dropped with a log line.
    virtual bool AcceptsClientScene(const std::string& /*sceneName*/) const { return true; }

    /// The transport that StartHost, StartServer and StartClient use; none takes the first one on the node.
    Ref<Transport> transport;
    /// Where StartClient connects: a host name, an address, or a Steam id.
    std::string networkAddress = "localhost";
    /// The most clients, the host's own included, that the server takes at once.
    int maxConnections = 4;
    /// The scene that is loaded while no game runs.
    std::string offlineScene;
    /// The scene that the host loads additively when it starts; none stays where it is.
    std::string onlineScene;
    /// The scene that a stop with scene loading goes to.
    std::string backScene;
    /// Template keys that spawning may name, besides those that RegisterSpawnable gave.
    std::vector<std::string> spawnableTemplates;
    /// The manager's node outlives single scene loads.
    bool keepAcrossLoads = true;

    /// The scene that the server has last chosen, and how.
    std::string networkSceneName;
    SceneOperation sceneOperation = SceneOperation::Normal;
    /// On the server, the connections that have a player object. Read only: the manager keeps it.
    int numPlayers = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    /// The host's server has started; its own client follows now, or once the online scene has loaded.
    virtual void OnStartHost() {}
    /// The host is about to stop its client and then its server.
    virtual void OnStopHost() {}
    /// The server takes connections; the loaded scenes' objects start on it right after.
    virtual void OnStartServer() {}
    /// The server is about to stop; where the game ended away from the offline scene, the manager is already in the
    /// active scene.
    virtual void OnStopServer() {}
    /// A client has started: a remote one before it has connected, the host's own before its objects start.
    virtual void OnStartClient() {}
    /// This process's client is about to stop; as for the server, the manager is already in the active scene.
    virtual void OnStopClient() {}
    /// A client has connected and been accepted; the host's own client too.
    virtual void OnServerConnect(const Peer& /*peer*/) {}
    /// A client has gone, by goodbye or by time-out (`peer.timedOut`). Its objects are still there.
    virtual void OnServerDisconnect(const Peer& /*peer*/) {}
    /// A client has loaded the server's scene and now receives its objects.
    virtual void OnServerReady(const Peer& /*peer*/) {}
    /// The server has started a scene change, before the load.
    virtual void OnServerChangeScene(const std::string& /*sceneName*/) {}
    /// The server's scene load has finished and its networked objects have started.
    virtual void OnServerSceneChanged(const std::string& /*sceneName*/) {}
    /// The server has begun to change to a scene that is neither the offline, the online nor the back scene.
    virtual void OnServerReadyChangeToGameScene(const std::string& /*newSceneName*/) {}
    /// A client has been told to change to a scene that is neither the back, the offline nor the online scene.
    virtual void OnClientReadyChangeToGameScene(const std::string& /*newSceneName*/) {}
    /// This process's client has connected to the server.
    virtual void OnClientConnect() {}
    /// This process's client has lost its server, by goodbye, by time-out (`ServerConnection().timedOut`) or because
    /// the server plays another build (`ServerConnection().otherBuild`). The client has stopped by then.
    virtual void OnClientDisconnect() {}
    /// A scene message has arrived, before the client's load.
    virtual void OnClientChangeScene(const std::string& /*sceneName*/, SceneOperation /*operation*/) {}
    /// The client's scene load has finished and the client is ready.
    virtual void OnClientSceneChanged() {}

private:
    friend class NetworkSession;
};

/// For a command that refuses what a client asked of it: one warning line naming the client, within the budget of lines
/// that the network keeps for each connection, so that a client that keeps asking cannot fill the log.
void RefuseFrom(const Peer& from, std::string_view what);

}  // namespace engine
