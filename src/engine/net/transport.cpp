#include "engine/net/transport.h"

#include <enet/enet.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>

#include "engine/base/log.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

/// The data of a polite disconnect; a time-out comes with 0.
constexpr enet_uint32 kGoodbye = 1;
/// ENet's events handled in one poll at most, so that a flood cannot hold up the frame.
constexpr int kMostEventsPerPoll = 20000;
/// Bytes that ENet may hold for one peer before it stops taking what arrives, which the peer then sends again.
constexpr std::size_t kMostWaitingBytes = 4 * 1024 * 1024;
/// How often a quiet connection is asked whether it is still there, in milliseconds; far below any time-out.
constexpr enet_uint32 kPingMilliseconds = 500;

/// Pings often, and leaves the time-out to Poll, which counts from the last thing heard; ENet's own, which counts from
/// an unanswered ping, only stands behind it.
void WatchPeer(ENetPeer* peer, float timeoutSeconds) {
    enet_peer_ping_interval(peer, kPingMilliseconds);
    const auto backstop = static_cast<enet_uint32>(timeoutSeconds * 2000);
    enet_peer_timeout(peer, 0, backstop, backstop);
}

bool InitialiseEnet() {
    static const bool initialised = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return initialised;
}

std::string AddressText(const ENetAddress& address) {
    char host[64] = "?";
    enet_address_get_host_ip(&address, host, sizeof host);
    return fmt::format("{}:{}", host, address.port);
}

}  // namespace

void Transport::Describe(Schema<Transport>& schema) {
    schema.Field("port", &Transport::port);
    schema.Field("timeoutSeconds", &Transport::timeoutSeconds);
}

struct EnetTransport::State {
    struct Connection {
        ENetPeer* peer = nullptr;
        std::string address;
        /// What has arrived and waits for the game, oldest first, and its bytes.
        std::deque<std::vector<std::uint8_t>> queue;
        std::size_t queuedBytes = 0;
        /// Since when the queue has been full, so that nothing more is read.
        std::optional<std::chrono::steady_clock::time_point> fullSince;
        /// Set by the game while it is still busy with what it took before: Poll hands on nothing of it, nor its end.
        bool held = false;
        bool connected = false;
        /// ENet's time when it connected.
        enet_uint32 connectedAt = 0;
        /// ENet's time when this end last asked a quiet peer afresh whether it is still there.
        std::optional<enet_uint32> askedAt;
        /// This end has asked to close it.
        bool closing = false;
        /// Milliseconds since anything was heard from the peer; below 0 when ENet's clock has just moved past it.
        std::int32_t SilentFor(enet_uint32 now) const {
            // ENet notes the time of the last acknowledgement, which a connection that has just come up lacks.
            const enet_uint32 last = peer->lastReceiveTime ? peer->lastReceiveTime : connectedAt;
            return static_cast<std::int32_t>(now - last);
        }
        /// Whether nothing has been heard from the peer for longer than `silence` milliseconds.
        bool IsSilent(enet_uint32 now, enet_uint32 silence) const {
            return SilentFor(now) > static_cast<std::int32_t>(silence);
        }
        /// Lost, with the event still to come once the queue is empty.
        std::optional<TransportEvent::Kind> ending;
        /// Lost because the game took nothing of a full queue for too long: what waits goes with it.
        bool overrun = false;

        bool IsFull() const { return queuedBytes >= kMostQueuedBytes; }
    };

    // ENet pings only a peer that owes it no answer. A peer gone quiet owes one, and ENet waits twice as long before
    // each resend of what went unanswered, so that a link back after a few seconds out would be heard only seconds
    // later still. A ping of its own, every so often while the peer is quiet, is answered as soon as the link is back.
    static void AskAQuietPeer(Connection& connection, enet_uint32 now) {
        if (!connection.IsSilent(now, kPingMilliseconds)) return;
        if (connection.askedAt && now - *connection.askedAt < kPingMilliseconds) return;
        enet_peer_ping(connection.peer);
        connection.askedAt = now;
    }

    ENetHost* host = nullptr;
    bool isServer = false;
    /// What ENet's own counter, which is 32 bits wide, has held since the start; it is emptied into this each frame.
    std::uint64_t sentBytes = 0;
    std::uint32_t nextPeer = 1;
    std::map<PeerId, Connection> connections;

    ~State() { Close(); }

    void CountSent() {
        if (!host) return;
        sentBytes += host->totalSentData;
        host->totalSentData = 0;
    }

    void Close() {
        if (!host) return;
        for (auto& [id, connection] : connections) {
            if (connection.peer) enet_peer_disconnect_now(connection.peer, kGoodbye);
        }
        enet_host_flush(host);
        enet_host_destroy(host);
        host = nullptr;
        connections.clear();
    }

    PeerId Adopt(ENetPeer* peer) {
        const PeerId id{nextPeer++};
        peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        connections[id] = {.peer = peer, .address = AddressText(peer->address)};
        return id;
    }

    /// Whether a connection's queue is full, so that reading more would leave the game further behind.
    bool AnyFull() const {
        return std::ranges::any_of(connections, [](const auto& entry) { return entry.second.IsFull(); });
    }

    static PeerId IdOf(const ENetPeer* peer) {
        return PeerId{static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->data))};
    }
};

EnetTransport::EnetTransport() : state_(std::make_unique<State>()) {}
EnetTransport::~EnetTransport() = default;

void EnetTransport::Describe(Schema<EnetTransport>& schema) {
    schema.Inherit<Transport>();
}

bool EnetTransport::StartServer(int maxConnections) {
    if (!InitialiseEnet()) return LogError("the network cannot start"), false;
    Shutdown();
    ENetAddress address{.host = ENET_HOST_ANY, .port = static_cast<enet_uint16>(port)};
    state_->sentBytes = 0;
    // One slot more than the game takes, so that a connection beyond the limit is told so rather than left waiting.
    state_->host = enet_host_create(&address, static_cast<std::size_t>(std::max(maxConnections, 0)) + 1, 1, 0, 0);
    if (!state_->host) return LogError("cannot take connections on port {}", port), false;
    state_->host->maximumPacketSize = kMostPacketBytes;
    state_->host->maximumWaitingData = kMostWaitingBytes;
    state_->isServer = true;
    return true;
}

bool EnetTransport::StartClient(std::string_view hostName) {
    if (!InitialiseEnet()) return LogError("the network cannot start"), false;
    Shutdown();
    ENetAddress address{.port = static_cast<enet_uint16>(port)};
    // A name that no machine answers to is most often mistyped, and the caller tells whoever typed it: no fault here.
    if (enet_address_set_host(&address, std::string(hostName).c_str()) != 0) {
        return LogInfo("cannot find the host \"{}\"", hostName), false;
    }
    state_->sentBytes = 0;
    state_->host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!state_->host) return LogError("cannot open a connection"), false;
    state_->host->maximumPacketSize = kMostPacketBytes;
    state_->host->maximumWaitingData = kMostWaitingBytes;
    state_->isServer = false;
    ENetPeer* peer = enet_host_connect(state_->host, &address, 1, 0);
    if (!peer) {
        Shutdown();
        return LogError("cannot connect to {}:{}", hostName, port), false;
    }
    WatchPeer(peer, timeoutSeconds);
    state_->Adopt(peer);
    return true;
}

void EnetTransport::Send(PeerId id, std::span<const std::uint8_t> packet) {
    const auto found = state_->connections.find(id);
    // A connection whose end has come in stays until the game has taken what came before it, with no peer to send to.
    if (found == state_->connections.end() || !found->second.connected || !found->second.peer) return;
    if (packet.size() > kMostPacketBytes) {
        return LogError("a packet of {} bytes for {} is too large to send", packet.size(), found->second.address);
    }
    ENetPacket* data = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(found->second.peer, 0, data) != 0) enet_packet_destroy(data);
}

void EnetTransport::Flush() {
    if (state_->host) enet_host_flush(state_->host);
    state_->CountSent();
}

void EnetTransport::Disconnect(PeerId id) {
    const auto found = state_->connections.find(id);
    if (found == state_->connections.end() || !found->second.peer) return;
    found->second.closing = true;
    // Once all that was sent before has arrived: ENet's own disconnect throws away what still waits to leave.
    enet_peer_disconnect_later(found->second.peer, kGoodbye);
}

void EnetTransport::Hold(PeerId id, bool held) {
    const auto found = state_->connections.find(id);
    if (found != state_->connections.end()) found->second.held = held;
}

void EnetTransport::Poll(std::vector<TransportEvent>& events) {
    if (!state_->host) return;
    // While the game is behind with one connection, nothing more is read: what comes stays with the machine that
    // sends it, unacknowledged, and arrives again once there is room, so that reliable stays whole and in order.
    bool readAll = false;
    ENetEvent event;
    for (int handled = 0; handled < kMostEventsPerPoll && !state_->AnyFull(); ++handled) {
        const int got = enet_host_service(state_->host, &event, 0);
        if (got <= 0) {
            readAll = got == 0;
            break;
        }
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                PeerId id = State::IdOf(event.peer);
                if (state_->isServer) id = state_->Adopt(event.peer);
                WatchPeer(event.peer, timeoutSeconds);
                State::Connection& connection = state_->connections[id];
                connection.connected = true;
                connection.connectedAt = enet_time_get();
                events.push_back({TransportEvent::Kind::Connected, id, connection.address, {}});
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const PeerId id = State::IdOf(event.peer);
                const auto found = state_->connections.find(id);
                if (found == state_->connections.end()) break;
                found->second.peer = nullptr;
                found->second.ending = event.data == kGoodbye || found->second.closing
                                           ? TransportEvent::Kind::Disconnected
                                           : TransportEvent::Kind::TimedOut;
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const PeerId id = State::IdOf(event.peer);
                const auto found = state_->connections.find(id);
                if (found != state_->connections.end()) {
                    State::Connection& connection = found->second;
                    connection.queue.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                    connection.queuedBytes += event.packet->dataLength;
                }
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    const enet_uint32 silence = static_cast<enet_uint32>(timeoutSeconds * 1000);
    const enet_uint32 enetNow = enet_time_get();
    const auto now = std::chrono::steady_clock::now();
    const auto patience = std::chrono::duration<float>(timeoutSeconds);
    for (auto it = state_->connections.begin(); it != state_->connections.end();) {
        State::Connection& connection = it->second;
        // Only once everything that waited has been read has a peer not heard from for so long gone silent; until
        // then it may be this machine that has not listened.
        if (readAll && connection.peer && connection.connected && connection.IsSilent(enetNow, silence)) {
            enet_peer_reset(connection.peer);
            connection.peer = nullptr;
            connection.ending = TransportEvent::Kind::TimedOut;
        }
        if (connection.peer && connection.connected) State::AskAQuietPeer(connection, enetNow);
        const bool waiting = !connection.queue.empty();
        bool taken = false;
        if (!connection.held) {
            for (int i = 0; i < kMostPacketsPerPoll && !connection.queue.empty(); ++i) {
                connection.queuedBytes -= connection.queue.front().size();
                events.push_back({TransportEvent::Kind::Received, it->first, connection.address,
                                  std::move(connection.queue.front())});
                connection.queue.pop_front();
                taken = true;
            }
        }
        // A full queue that the game keeps taking from only slows the other machine down; one that the game has
        // taken nothing of for so long has left it behind for good.
        if (!connection.IsFull() || taken) {
            connection.fullSince.reset();
        } else if (!connection.fullSince) {
            connection.fullSince = now;
        } else if (connection.peer && now - *connection.fullSince > patience) {
            LogWarning("{} sends more than this machine takes: the connection is lost", connection.address);
            // Without the goodbye, so that the other machine counts it as lost too.
            enet_peer_disconnect_now(connection.peer, 0);
            connection.peer = nullptr;
            connection.ending = TransportEvent::Kind::TimedOut;
            connection.overrun = true;
        }
        // The end comes in a poll of its own, once the game has taken all that came before it.
        const bool takenAll = !waiting && !connection.held;
        if (connection.ending && (takenAll || connection.overrun || !connection.connected)) {
            // A connection that never came up ends quietly for a server, and as a failure for a client.
            if (connection.connected || !state_->isServer) {
                events.push_back({*connection.ending, it->first, connection.address, {}});
            }
            it = state_->connections.erase(it);
            continue;
        }
        ++it;
    }
}

void EnetTransport::Shutdown() {
    state_->Close();
}

bool EnetTransport::IsRunning() const {
    return state_->host != nullptr;
}

std::uint64_t EnetTransport::SentBytes() const {
    state_->CountSent();
    return state_->sentBytes;
}

float EnetTransport::SecondsSilent(PeerId peer) const {
    const auto found = state_->connections.find(peer);
    if (found == state_->connections.end() || !found->second.peer || !found->second.connected) return 0;
    return static_cast<float>(std::max(found->second.SilentFor(enet_time_get()), 0)) / 1000.0f;
}

std::string EnetTransport::ServerUri() const {
    if (!state_->host || !state_->isServer) return {};
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return fmt::format("kcp://{}:{}", name, port);
}

void SteamTransport::Describe(Schema<SteamTransport>& schema) {
    schema.Inherit<Transport>();
}

bool SteamTransport::StartServer(int /*maxConnections*/) {
    LogError("Steam is not running: the Steam transport cannot take connections");
    return false;
}

bool SteamTransport::StartClient(std::string_view /*address*/) {
    LogError("Steam is not running: the Steam transport cannot connect");
    return false;
}

}  // namespace engine
