#include "engine/net/transport.h"

#include <enet/enet.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

#include "engine/base/log.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

/// The data of a polite disconnect; a time-out comes with 0.
constexpr enet_uint32 kGoodbye = 1;
/// ENet's events handled in one poll at most, so that a flood cannot hold up the frame.
constexpr int kMostEventsPerPoll = 20000;
/// Packets of one peer handed on in one poll at most; the rest wait in its queue.
constexpr int kMostPacketsPerPoll = 64;
/// Bytes that ENet may hold for one peer before it drops what arrives.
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
        std::deque<std::vector<std::uint8_t>> queue;
        /// Dropped from a full queue since the last log line about it.
        int dropped = 0;
        std::chrono::steady_clock::time_point lastDropLine;
        bool connected = false;
        /// ENet's time when it connected.
        enet_uint32 connectedAt = 0;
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
    };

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
    if (enet_address_set_host(&address, std::string(hostName).c_str()) != 0) {
        return LogError("cannot find the host \"{}\"", hostName), false;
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
    if (found == state_->connections.end() || !found->second.connected) return;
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
    enet_peer_disconnect(found->second.peer, kGoodbye);
}

void EnetTransport::Poll(std::vector<TransportEvent>& events) {
    if (!state_->host) return;
    ENetEvent event;
    for (int handled = 0; handled < kMostEventsPerPoll && enet_host_service(state_->host, &event, 0) > 0; ++handled) {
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
                    if (static_cast<int>(connection.queue.size()) < kMostQueuedPackets) {
                        connection.queue.emplace_back(event.packet->data,
                                                      event.packet->data + event.packet->dataLength);
                    } else {
                        ++connection.dropped;
                    }
                }
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    // Everything that waited has been read, so a peer not heard from for so long has gone silent, not this machine.
    const enet_uint32 silence = static_cast<enet_uint32>(timeoutSeconds * 1000);
    const enet_uint32 enetNow = enet_time_get();
    const auto now = std::chrono::steady_clock::now();
    for (auto it = state_->connections.begin(); it != state_->connections.end();) {
        State::Connection& connection = it->second;
        if (connection.peer && connection.connected && connection.IsSilent(enetNow, silence)) {
            enet_peer_reset(connection.peer);
            connection.peer = nullptr;
            connection.ending = TransportEvent::Kind::TimedOut;
        }
        if (connection.dropped > 0 && now - connection.lastDropLine > std::chrono::seconds(1)) {
            LogWarning("{} sends more than it may: dropped {} packets", connection.address, connection.dropped);
            connection.dropped = 0;
            connection.lastDropLine = now;
        }
        for (int i = 0; i < kMostPacketsPerPoll && !connection.queue.empty(); ++i) {
            events.push_back(
                {TransportEvent::Kind::Received, it->first, connection.address, std::move(connection.queue.front())});
            connection.queue.pop_front();
        }
        if (connection.ending && (connection.queue.empty() || !connection.connected)) {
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
