#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/peer.h"
#include "engine/scene/component.h"

namespace engine {

/// The largest packet that a transport sends or takes.
inline constexpr int kMostPacketBytes = 256 * 1024;
/// Bytes of one connection waiting for the manager. Past them the transport stops reading what arrives, which waits
/// in the other machine's send window; nothing that was received is ever dropped while the connection lives.
inline constexpr std::size_t kMostQueuedBytes = 4 * 1024 * 1024;
/// Packets of one connection handed on in one poll at most; the rest wait in its queue, in order.
inline constexpr int kMostPacketsPerPoll = 16;

/// Something that happened on a transport since the last poll.
struct TransportEvent {
    enum class Kind { Connected, Disconnected, TimedOut, Received };
    Kind kind = Kind::Received;
    PeerId peer = PeerId::None;
    /// The other end, as text.
    std::string address;
    /// What arrived, for Received.
    std::vector<std::uint8_t> packet;
};

/// Carries packets between machines over one reliable, ordered channel. It serves either as a server, which takes
/// connections, or as a client, which makes one. A component, so that a manager's node can carry several and choose.
class Transport : public Component {
public:
    static void Describe(Schema<Transport>& schema);

    /// Takes connections on `port`; `maxConnections` counts remote clients. False, with a log line, when it cannot.
    virtual bool StartServer(int maxConnections) = 0;
    /// Connects to a host name or address at `port`. The outcome comes as an event.
    virtual bool StartClient(std::string_view address) = 0;
    /// Queues a packet for the peer; it leaves at the next flush.
    virtual void Send(PeerId peer, std::span<const std::uint8_t> packet) = 0;
    /// Sends what is queued.
    virtual void Flush() = 0;
    /// Ends one connection politely; its Disconnected event follows.
    virtual void Disconnect(PeerId peer) = 0;
    /// Appends what happened since the last poll, at most kMostPacketsPerPoll packets per peer, in the order they were
    /// sent. A connection's end comes after the last of its packets.
    virtual void Poll(std::vector<TransportEvent>& events) = 0;
    /// Keeps a connection's packets, and its end, in the transport while `held`: Poll hands on none of them, so that
    /// the game takes them only as fast as it handles them. A connection whose queue stays full for longer than
    /// `timeoutSeconds` is lost.
    virtual void Hold(PeerId /*peer*/, bool /*held*/) {}
    /// Ends every connection and the server or client at once, without events.
    virtual void Shutdown() = 0;
    virtual bool IsRunning() const = 0;
    /// What discovery tells clients to connect to, "scheme://host:port"; empty when it cannot be advertised.
    virtual std::string ServerUri() const { return {}; }
    /// Bytes that this machine has sent since the server or client started, the transport's own headers,
    /// acknowledgements and pings included.
    virtual std::uint64_t SentBytes() const { return 0; }
    /// Real seconds since anything last came from a connected peer; 0 for one that is not connected.
    virtual float SecondsSilent(PeerId /*peer*/) const { return 0; }

    /// The port that a server listens on and a client connects to.
    int port = 7777;
    /// A silent connection counts as lost after this many real seconds.
    float timeoutSeconds = 3;
};

/// The transport of the local network, over UDP.
class EnetTransport final : public Transport {
public:
    EnetTransport();
    ~EnetTransport() override;
    static void Describe(Schema<EnetTransport>& schema);

    bool StartServer(int maxConnections) override;
    bool StartClient(std::string_view address) override;
    void Send(PeerId peer, std::span<const std::uint8_t> packet) override;
    void Flush() override;
    void Disconnect(PeerId peer) override;
    void Poll(std::vector<TransportEvent>& events) override;
    void Hold(PeerId peer, bool held) override;
    void Shutdown() override;
    bool IsRunning() const override;
    /// "kcp://<this machine's host name>:<port>" while a server runs.
    std::string ServerUri() const override;
    std::uint64_t SentBytes() const override;
    float SecondsSilent(PeerId peer) const override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// The transport addressed by Steam id. Steam cannot run here, so it refuses to start, with a log line.
class SteamTransport final : public Transport {
public:
    static void Describe(Schema<SteamTransport>& schema);

    bool StartServer(int maxConnections) override;
    bool StartClient(std::string_view address) override;
    void Send(PeerId, std::span<const std::uint8_t>) override {}
    void Flush() override {}
    void Disconnect(PeerId) override {}
    void Poll(std::vector<TransportEvent>&) override {}
    void Shutdown() override {}
    bool IsRunning() const override { return false; }
};

}  // namespace engine
