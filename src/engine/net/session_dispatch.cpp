#include "engine/net/network_session.h"

#include "engine/base/log.h"
#include "engine/net/register.h"
#include "engine/net/session_wire.h"
#include "engine/scene/document.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// Lines about one peer's faults in a second, before they are only counted.
constexpr int kMostLinesPerSecond = 20;
/// The most messages of one peer handled in a frame, and the bytes of their bodies after which its turn ends: a peer
/// that sends more cannot hold up the frame, and what it sent waits for the next frame, in order.
constexpr int kMostMessagesPerFrame = 1024;
/// The most of a client's messages that the host handles in a frame. A player's game sends a few commands a frame;
/// the host's own game, which a flooding client would slow, comes first.
constexpr int kMostClientMessagesPerFrame = 256;
constexpr std::size_t kMostBytesPerFrame = 256 * 1024;
/// The host's time for one client's messages in a frame, as their commands run game code of any cost.
constexpr auto kMostClientTimePerFrame = std::chrono::milliseconds(1);
/// Messages between two looks at the clock within a turn: a look costs about what a small command does.
constexpr int kMessagesBetweenClockLooks = 8;

}  // namespace

std::string Invoke(Component& component, const NetTable::Call& entry, std::span<const std::uint8_t> payload,
                   const Peer& caller) {
    WireReader arguments(payload);
    bool sound = true;
    const auto call = [&] { sound = entry.call->invoke(SelfOf(component, entry), arguments, caller); };
    // Passed on by one reference, which the guard holds without taking memory for it: a flood runs this for each of
    // its commands.
    Guarded(&component, [&call] { call(); });
    if (sound) return {};
    return fmt::format("{} with arguments that do not fit: {}", entry.call->name, arguments.Error());
}

void KeepState(std::vector<NetStateCall>& states, const CallMessage& message) {
    std::erase_if(states, [&](const NetStateCall& state) {
        return state.component == message.component && state.member == message.member;
    });
    states.push_back({message.component, message.member, {message.payload.begin(), message.payload.end()}});
}

// ---- What a peer may cost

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

void NetworkSession::DropFrom(PeerId from, const std::string& why) {
    Connection* connection = FindConnection(from);
    if (!connection) return;
    if (connection->budget.Allow()) LogWarning("dropped a message from {}: {}", connection->peer.address, why);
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
                [this, from](const std::string& why) { DropFrom(from, why); }, kMostClientMessagesPerFrame,
                kMostClientTimePerFrame);
        }
    } else if (client && !hostClient) {
        TakeTurn([this]() { return client && !hostClient ? &fromServer_ : nullptr; },
                 [this](const Message& message) { HandleOnClient(message); },
                 [this](const std::string& why) { DropFromServer(why); }, kMostMessagesPerFrame, std::nullopt);
    }
}

void NetworkSession::TakeTurn(const std::function<Inbox*()>& find, const std::function<void(const Message&)>& handle,
                              const std::function<void(const std::string&)>& drop, int mostMessages,
                              std::optional<std::chrono::steady_clock::duration> most) {
    const auto start = std::chrono::steady_clock::now();
    int messages = 0;
    std::size_t bytes = 0;
    // At least one message each frame, so that a slow one, or a slow machine, still makes progress.
    const auto more = [&] {
        if (messages == 0) return true;
        if (messages >= mostMessages || bytes >= kMostBytesPerFrame) return false;
        return !most || messages % kMessagesBetweenClockLooks != 0 || std::chrono::steady_clock::now() - start < *most;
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

// ---- Receiving

NetIdentity* NetworkSession::ObjectOf(std::uint32_t netId) const {
    const auto found = objects.find(netId);
    return found == objects.end() ? nullptr : found->second.Get();
}

void NetworkSession::LeaveOtherBuild() {
    LogInfo("left the host at {}: it plays another build of the game", serverPeer.address);
    serverPeer.otherBuild = true;
    StopClient(false);
    if (manager_) Guarded(manager_.Get(), [&] { manager_->OnClientDisconnect(); });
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

std::optional<NetworkSession::Addressee> NetworkSession::Resolve(MessageKind kind, std::span<const std::uint8_t> body,
                                                                 PeerId from, CallMessage& message) {
    const bool command = kind == MessageKind::Command;
    const bool field = kind == MessageKind::Sync;
    const std::string_view what = command ? "a command" : field ? "a field change" : "a remote call";
    const auto drop = [&](const std::string& why) {
        command ? DropFrom(from, why) : DropFromServer(why);
        return std::optional<Addressee>();
    };
    std::string error;
    if (!Read(body, message, error)) return drop(fmt::format("{}: {}", what, error));
    NetIdentity* identity = ObjectOf(message.netId);
    if (!identity || !(command ? identity->onServer_ : identity->onClient_)) {
        // The host's own client shares the server's objects, which may have gone since the message was queued.
        if (from == kHostClientPeer) return std::nullopt;
        return drop(fmt::format("{} for unknown object {}", what, message.netId));
    }
    if (message.component >= identity->components_.size()) {
        return drop(fmt::format("{} for component {} of object {}", what, message.component, message.netId));
    }
    NetComponent& component = *identity->components_[message.component];
    // The object's tables, found once when it was taken up, beside its components.
    const NetTable& table = *identity->tables_[message.component];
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
        return drop(
            fmt::format("{} on {}, an object that it does not own", entry.call->name, identity->GetNode().Path()));
    }
    return Addressee{identity, &component, &entry, nullptr};
}

void NetworkSession::HandleCommand(PeerId from, std::span<const std::uint8_t> body) {
    CallMessage message;
    const std::optional<Addressee> to = Resolve(MessageKind::Command, body, from, message);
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
    NetIdentity* held = ObjectOf(message.netId);
    if (held && !held->sceneObject_ && held->templateKey_ == message.templateKey) {
        NetIdentity& identity = *held;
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
    NetIdentity* identity = ObjectOf(message.netId);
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
    NetIdentity* identity = ObjectOf(message.netId);
    if (!identity) return DropFromServer(fmt::format("a destroy of unknown object {}", message.netId));
    objects.erase(message.netId);
    identity->onClient_ = false;
    identity->GetNode().Destroy();
}

void NetworkSession::HandleRpc(std::span<const std::uint8_t> body) {
    CallMessage message;
    const std::optional<Addressee> to = Resolve(MessageKind::Rpc, body, serverPeer.id, message);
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
    const std::optional<Addressee> to = Resolve(MessageKind::Sync, body, serverPeer.id, message);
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
