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

// The state of this process's networked game, behind NetworkManager, NetIdentity and spawning. Internal to the network
// layer. Its members are defined by topic: network_session.cpp the frame and sending, session_connections.cpp,
// session_scenes.cpp, session_objects.cpp and session_dispatch.cpp what arrives.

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
        std::vector<Upcast> upcasts;
    };
    struct Field {
        const NetSync* sync;
        std::vector<Upcast> upcasts;
    };
    std::vector<Call> calls;
    std::vector<Field> fields;
};

/// Keeps a peer that sends rubbish from filling the log: a few lines a second, and then a count of the rest.
class LineBudget {
public:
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

class NetworkSession {
public:
    static NetworkSession& Shared();
    static NetworkSession* Find();

    struct Connection {
        Peer peer;
        bool ready = false;
        /// Ready, waiting for the server's own load to end.
        bool readyPending = false;
        /// Scene messages sent to it; a ready message that counts fewer is about an earlier scene.
        std::uint32_t scenesSent = 0;
        /// Real time when it came; a connection that is not ready within the transport's time-out is let go.
        double connectedAt = 0;
        /// It has been ready once, and so is a player of this game rather than a stranger holding a place.
        bool everReady = false;
        PacketWriter out;
        LineBudget budget;
        Inbox inbox;
    };

    // The steps of a frame.
    void Pump();
    void SendFrame();
    void OnSceneLoaded(const std::string& sceneName);

    // What the manager's operations do.
    void StartHost(NetworkManager& manager);
    bool StartServer(NetworkManager& manager);
    void StartClient(NetworkManager& manager);
    void StopHost(bool loadScene);
    void StopServer(bool loadScene);
    void StopClient(bool loadScene);
    void ServerChangeScene(const std::string& sceneName, SceneOperation operation);
    void Disconnect(PeerId peer);
    void Adopt(NetworkManager& manager);
    void Release(NetworkManager& manager);

    // What spawning and the networked components do.
    Node* Spawn(std::string_view templateKey, Vec3 position, Vec3 angles, PeerId owner, bool asPlayer);
    void Destroy(Node& node);
    void Forget(NetIdentity& identity);
    void Created(NetIdentity& identity);
    void SendCall(NetComponent& component, MethodId method, WireWriter arguments);
    const NetTable& TableOf(const ClassInfo& info);

    Connection* FindConnection(PeerId peer);
    NetworkManager* Manager() const { return manager_.Get(); }

    bool server = false;
    bool client = false;
    bool clientConnected = false;
    bool clientReady = false;
    bool hostClient = false;
    Peer serverPeer;
    std::vector<Connection> connections;
    std::map<std::uint32_t, Ref<NetIdentity>> objects;
    std::set<std::string, std::less<>> spawnables;

private:
    void HandleEvent(TransportEvent& event);
    void HandleInboxes();
    /// Handles the messages of one peer that wait, oldest first, as many as its share of this frame allows, and at
    /// most for `most` when that is given.
    void TakeTurn(const std::function<Inbox*()>& find, const std::function<void(const Message&)>& handle,
                  const std::function<void(const std::string&)>& drop,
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
    /// The object of `netId` here, or null.
    NetIdentity* ObjectOf(std::uint32_t netId) const;
    /// What a command, remote call or field change names, found: its object, its component and the call or field.
    struct Addressee {
        NetIdentity* identity;
        NetComponent* component;
        const NetTable::Call* call;
        const NetTable::Field* field;
    };
    /// Reads `body`, a message of `kind` from `from`, into `message`, finds what it names and checks that `from` may
    /// name it: a known object on this side, a component and a call or field of the kind that exist, and, for a
    /// command, the object's owner unless the call is open to any client. Otherwise drops it with one line through the
    /// sender's budget, and gives nothing.
    std::optional<Addressee> Resolve(MessageKind kind, std::span<const std::uint8_t> body, PeerId from,
                                     CallMessage& message);
    void HandleCommand(PeerId from, std::span<const std::uint8_t> body);
    void HandleSpawn(std::span<const std::uint8_t> body);
    void HandleSceneState(std::span<const std::uint8_t> body);
    void HandleDestroy(std::span<const std::uint8_t> body);
    void HandleRpc(std::span<const std::uint8_t> body);
    void HandleSync(std::span<const std::uint8_t> body);
    void DropFromServer(const std::string& why);
    /// The handshake names another build: this client goes at once.
    void LeaveOtherBuild();
    void DropFrom(PeerId from, const std::string& why);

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
