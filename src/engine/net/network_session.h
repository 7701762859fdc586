#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/net/identity.h"
#include "engine/net/messages.h"
#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"

namespace engine {

/// The id of the host's own client among the server's connections; transports never hand it out.
inline constexpr PeerId kHostClientPeer{0xFFFF'FFFF};
/// Net ids of scene objects have this bit; the server's own count stays below it.
inline constexpr std::uint32_t kSceneObjectBit = 0x8000'0000;

/// The commands, remote calls and synchronised fields of one class, its bases' first, as the wire numbers them.
struct NetTable {
    using Upcast = void* (*)(void*);
    struct Call {
        const NetCall* call;
        /// The steps from the component's own class to the base that states the call.
        std::vector<Upcast> upcasts;
    };
    struct Field {
        const NetSync* sync;
        /// The steps from the component's own class to the base that states the field.
        std::vector<Upcast> upcasts;
    };
    std::vector<Call> calls;
    std::vector<Field> fields;
};

/// Keeps a peer that sends rubbish from filling the log: a few lines a second, and then a count of the rest.
class LineBudget {
public:
    /// Whether one more line may be logged now. The first call of a new second first logs how many were held back.
    bool Allow();

private:
    std::chrono::steady_clock::time_point windowStart_;
    int lines_ = 0;
    int suppressed_ = 0;
};

/// What a peer has sent that waits for its turn, in order: the packet under way, read into its messages, of which
/// `handled` are done, and the whole packets after it.
struct Inbox {
    std::shared_ptr<const std::vector<std::uint8_t>> current;
    std::vector<Message> messages;
    std::size_t handled = 0;
    std::deque<std::vector<std::uint8_t>> packets;
    bool IsEmpty() const { return handled == messages.size() && packets.empty(); }
};

/// The state of this process's networked game: the server's connections and the client's link to its server, scene
/// changes, the registry of networked objects, and what is sent and received. Internal to the network layer, whose
/// NetworkManager, NetIdentity, NetComponent, spawning and frame steps call it; tests may look into it. It holds one
/// game at a time and knows nothing of the game: the manager's hooks and the components' start hooks and calls are its
/// way out, each guarded, so that one that throws is logged and the session goes on. What arrives is checked here,
/// once its framing and argument forms have passed messages.cpp and wire.cpp, before any game code sees it: a peer's
/// share of each frame and of the log, the build's digest, a stranger's time to be ready, and, in `Resolve`, what each
/// command, remote call and field change names. Its members are defined by topic: network_session.cpp the frame and
/// what is sent, session_connections.cpp connections, starting and stopping, session_scenes.cpp scene changes and
/// readiness, session_objects.cpp the objects and the state that travels, session_dispatch.cpp what arrives and what
/// a peer may cost.
class NetworkSession {
public:
    /// The session of this process, made on first use.
    static NetworkSession& Shared();
    /// The session of this process, or null while none has been made: for tear-down, which must not make one.
    static NetworkSession* Find();

    /// One connection of the server, the host's own client among them.
    struct Connection {
        Peer peer;
        /// It has loaded the server's scene: it has been sent the objects, and takes every message sent to the ready.
        bool ready = false;
        /// Ready, waiting for the server's own load to end.
        bool readyPending = false;
        /// Scene messages sent to it; a ready message that counts fewer is about an earlier scene.
        std::uint32_t scenesSent = 0;
        /// Real time when it came; a connection that is not ready within the transport's time-out is let go.
        double connectedAt = 0;
        /// It has been ready once, and so is a player of this game rather than a stranger holding a place.
        bool everReady = false;
        /// What the frame sends it, written into packets at the frame's end.
        PacketWriter out;
        /// Its share of the log.
        LineBudget budget;
        /// What it sent that this machine has not handled yet.
        Inbox inbox;
    };

    // The steps of a frame.
    /// In the input phase: takes what the transport has, handles each peer's messages within its share of the frame,
    /// lets go of connections that were not ready in time, then handles what the host and its own client sent each
    /// other, and the state calls held for objects created since. Does nothing while no manager is adopted.
    void Pump();
    /// Once drawing is done: queues the synchronised fields that changed, then sends the frame's messages, one packet
    /// per peer. Does nothing while no manager is adopted.
    void SendFrame();
    /// After a scene has loaded: numbers its networked objects by their place in it and takes them up where the
    /// server runs, or the client is ready.
    void OnSceneLoaded(const std::string& sceneName);

    // What the manager's operations do, as NetworkManager says of them.
    void StartHost(NetworkManager& manager);
    bool StartServer(NetworkManager& manager);
    void StartClient(NetworkManager& manager);
    void StopHost(bool loadScene);
    void StopServer(bool loadScene);
    void StopClient(bool loadScene);
    void ServerChangeScene(const std::string& sceneName, SceneOperation operation);
    void Disconnect(PeerId peer);
    /// Takes this manager as the process's one, and its spawnable templates. A second manager is refused with an error
    /// line and does nothing.
    void Adopt(NetworkManager& manager);
    /// Stops whatever runs and lets go of the manager, if it is the adopted one.
    void Release(NetworkManager& manager);

    // What spawning and the networked components do.
    /// As NetSpawn: null, with an error line, where no server runs or the template cannot be spawned; null too when
    /// its own start hooks destroy it.
    Node* Spawn(std::string_view templateKey, Vec3 position, Vec3 angles, PeerId owner, bool asPlayer);
    /// As NetDestroy: a client's copy of a networked object is refused with an error line.
    void Destroy(Node& node);
    /// Takes an object that is being destroyed out of the registry, unless another holds its id; on the server, every
    /// ready remote client is told.
    void Forget(NetIdentity& identity);
    /// The object has been created: its start hooks run, and the state calls that came before it run at the next pump.
    void Created(NetIdentity& identity);
    /// Sends a command to the server or a remote call to every client, as NetComponent::Send and SendToAll say.
    void SendCall(NetComponent& component, MethodId method, WireWriter arguments);
    /// The class's calls and fields as the wire numbers them, made once and kept for the life of the session; empty
    /// for a class that states none.
    const NetTable& TableOf(const ClassInfo& info);

    /// On the server, the connection of this peer, or null; the pointer lasts until connections next change.
    Connection* FindConnection(PeerId peer);
    /// The networked object of this id on this machine, or null, also for an object that has gone.
    NetIdentity* ObjectOf(std::uint32_t netId) const;
    /// The adopted manager, or null.
    NetworkManager* Manager() const { return manager_.Get(); }

    bool server = false;
    bool client = false;
    /// The client has a connection to its server; the host's own client has one from its start.
    bool clientConnected = false;
    /// A remote client has loaded the server's scene and told it so; false for the host's own client, whose readiness
    /// is its connection's.
    bool clientReady = false;
    /// The client runs in the host's own process, over the server's objects.
    bool hostClient = false;
    /// On a client, its connection to the server; on the host, the host's own client.
    Peer serverPeer;
    /// On the server, in the order they came, the host's own client first.
    std::vector<Connection> connections;
    /// Every networked object this machine has taken up, by net id. An entry may outlive its object until it is
    /// forgotten, so it is checked before use.
    std::map<std::uint32_t, Ref<NetIdentity>> objects;
    /// The template keys that a spawn may name.
    std::set<std::string, std::less<>> spawnables;

private:
    void HandleEvent(TransportEvent& event);
    void HandleInboxes();
    /// Handles the messages of one peer that wait, oldest first, as many as its share of this frame allows (at most
    /// `mostMessages`), and at most for `most` when that is given.
    void TakeTurn(const std::function<Inbox*()>& find, const std::function<void(const Message&)>& handle,
                  const std::function<void(const std::string&)>& drop, int mostMessages,
                  std::optional<std::chrono::steady_clock::duration> most);
    void AcceptConnection(const TransportEvent& event);
    void LoseConnection(const TransportEvent& event);
    void LoseServer(const TransportEvent& event);
    void EndConnection(const Peer& peer);
    void LetGoOfStrangers();
    void ReceiveOnServer(PeerId from, std::span<const std::uint8_t> packet);
    void ReceiveOnClient(std::span<const std::uint8_t> packet);
    void HandleOnServer(PeerId from, const Message& message);
    void HandleOnClient(const Message& message);
    /// What a command, remote call or field change names, found: its object, its component and the call or field.
    struct Addressee {
        NetIdentity* identity;
        NetComponent* component;
        const NetTable::Call* call;
        const NetTable::Field* field;
    };
    /// Reads `body`, a command, remote call or field change from `from`, into `message`, finds what it names and checks
    /// that `from` may name it: a known object on this side, a component and a call or field of that kind that exist,
    /// and, for a command, the object's owner unless the call is open to any client. Otherwise none, after one line
    /// within the sender's budget; the host's own messages about an object that has gone since are let go silently.
    std::optional<Addressee> Resolve(MessageKind kind, std::span<const std::uint8_t> body, PeerId from,
                                     CallMessage& message);
    void HandleCommand(PeerId from, std::span<const std::uint8_t> body);
    void HandleSpawn(std::span<const std::uint8_t> body);
    void HandleSceneState(std::span<const std::uint8_t> body);
    void HandleDestroy(std::span<const std::uint8_t> body);
    void HandleRpc(std::span<const std::uint8_t> body);
    void HandleSync(std::span<const std::uint8_t> body);
    /// Drop what the server or a client sent, with one warning within that peer's budget; the connection goes on.
    void DropFromServer(const std::string& why);
    void DropFrom(PeerId from, const std::string& why);
    /// The handshake names another build: this client goes at once.
    void LeaveOtherBuild();

    void StartHostClient();
    void MarkReady(Connection& connection);
    void SendWorld(Connection& connection);
    void SendObject(Connection& connection, const NetIdentity& identity);
    void SendStates(Connection& connection, const NetIdentity& identity);
    void RunHeldStates(NetIdentity& identity);
    void ClientChangeScene(const std::string& sceneName, SceneOperation operation);
    void LoadScene(const std::string& sceneName, SceneOperation operation, std::function<void()> onDone);
    void FinishServerLoad(const std::string& sceneName);
    void FinishClientLoad();
    void BecomeReady();
    void TakeUpSceneObjects();
    void TakeUpOnServer(NetIdentity& identity);
    void TakeUpOnClient(NetIdentity& identity);
    void CollectComponents(NetIdentity& identity);
    void RunStarts(NetIdentity& identity);
    void RunServerStops();
    void LetGoOfObjects(bool onServer);
    /// The one way a manager goes into the active scene: where a game ends away from the offline scene, the manager
    /// goes with the scene it ends in, so that the next lobby brings a new one. Before any manager hears of the stop.
    void LeaveWithTheScene();
    void PollSyncs();
    void CountPlayers();

    void WriteState(const NetIdentity& identity, WireWriter& writer);
    bool ReadState(const std::vector<NetComponent*>& components, std::span<const std::uint8_t> state, bool apply,
                   std::string& error);
    void ToReady(MessageKind kind, const WireWriter& body, bool hostClientToo);
    void ToServer(MessageKind kind, const WireWriter& body);

    Ref<NetworkManager> manager_;
    Ref<Transport> transport_;
    std::vector<TransportEvent> events_;
    PacketWriter toServer_;
    LineBudget serverBudget_;
    Inbox fromServer_;
    std::vector<std::vector<std::uint8_t>> loopToServer_;
    std::vector<std::vector<std::uint8_t>> loopToClient_;
    std::map<const ClassInfo*, NetTable> tables_;
    std::uint32_t nextNetId_ = 1;
    bool serverLoading_ = false;
    bool clientLoading_ = false;
    bool hostClientPending_ = false;
    /// Scene messages that this client has taken.
    std::uint32_t scenesTaken_ = 0;
    /// Objects created since the last pump that hold state calls which came before they were.
    std::vector<Ref<NetIdentity>> heldToRun_;
    /// Connections refused or let go, whose end is not worth a callback.
    std::set<PeerId> refused_;
};

}  // namespace engine
