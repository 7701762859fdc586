#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// An IPv4 address in dotted text and a UDP port.
struct DatagramAddress {
    std::string host;
    std::uint16_t port = 0;

    bool operator==(const DatagramAddress&) const = default;
};

/// One datagram that has come in, and who sent it.
struct Datagram {
    std::vector<std::uint8_t> bytes;
    DatagramAddress from;
};

/// What datagrams from anywhere may cost this machine in a second: a few log lines and a few answers for each sender,
/// and a ceiling over all of them, since a sender's address can be made up. So a flood neither fills the log nor turns
/// the host into an amplifier aimed at whoever the requests claim to come from.
class DatagramBudget {
public:
    static constexpr int kLinesPerSender = 5;
    static constexpr int kLinesInAll = 20;
    static constexpr int kAnswersPerSender = 4;
    static constexpr int kAnswersInAll = 32;

    /// Whether a line about this sender may be logged now. What is held back is counted in one line a second later.
    bool AllowLine(const std::string& sender);
    /// Whether this sender may be answered now.
    bool AllowAnswer(const std::string& sender);

private:
    struct Count {
        int lines = 0;
        int answers = 0;
    };
    void Roll();

    std::chrono::steady_clock::time_point windowStart_;
    std::map<std::string, Count, std::less<>> senders_;
    Count all_;
    int heldBack_ = 0;
};

/// The setting that names where requests are broadcast; empty or missing means the broadcast address of every local
/// network that this machine is on.
inline constexpr const char* kBroadcastAddressSetting = "lan.broadcast";

/// A UDP socket for finding rooms on the local network: a client broadcasts its requests to a port, and a host that
/// listens there answers each one to its sender. It never waits: the owner polls it on the main thread, also while the
/// game is paused. The bytes are the caller's; the socket only sees that each datagram it hands on is between
/// `shortestDatagram` and `kMostDatagramBytes` long.
class DiscoverySocket {
public:
    /// Longer datagrams are neither sent nor handed on.
    static constexpr std::size_t kMostDatagramBytes = 4096;
    /// At most this many datagrams are read by one Poll, so that a flood cannot hold up a frame; the rest wait in the
    /// system's own bounded buffer.
    static constexpr int kMostDatagramsPerPoll = 64;

    DiscoverySocket();
    DiscoverySocket(const DiscoverySocket&) = delete;
    DiscoverySocket& operator=(const DiscoverySocket&) = delete;
    ~DiscoverySocket();

    /// Opens on this port of every local address, for a host that answers requests. False, with an error line, when
    /// the port is taken or the socket cannot be made. An open socket is closed first.
    bool Listen(std::uint16_t port);
    /// Opens on a free port, for a client that broadcasts requests and hears the replies there.
    bool Open();
    void Close();
    bool IsOpen() const;
    /// The port that it is open on; 0 when closed.
    std::uint16_t Port() const;

    /// Sends one datagram to the broadcast address at this port: the setting's, else each local network's. False when
    /// it reached none of them, with an error line when the datagram is too long or the system refused it. A network
    /// that is down or unplugged is no fault of the game: one warning says so when it goes, and one line when it is
    /// reached again.
    bool Broadcast(std::span<const std::uint8_t> bytes, std::uint16_t port);
    /// Sends one datagram to one address, such as the sender of a request. False on failure, told as Broadcast tells
    /// it.
    bool SendTo(const DatagramAddress& to, std::span<const std::uint8_t> bytes);

    /// The datagrams that have come since the last poll, oldest first, without waiting. Those that are too short or
    /// too long are dropped with a warning. Empty when the socket is closed.
    std::vector<Datagram> Poll();

    /// Where Broadcast sends: the setting's address, else the broadcast address of each local network that is up, else
    /// the limited broadcast address.
    static std::vector<std::string> BroadcastAddresses();
    /// This machine's own address on each local network that is up, as a friend would type it; empty when it is on
    /// none but the loopback.
    static std::vector<std::string> LocalAddresses();
    /// Whether the text is an IPv4 address in dotted form, as SendTo takes it.
    static bool IsAddress(const std::string& text);

    /// Datagrams shorter than this are dropped on arrival, so that a reader can count on a header.
    std::size_t shortestDatagram = 1;
    /// What the senders of this socket's datagrams may cost; its lines about what it drops keep to it too.
    DatagramBudget budget;

private:
    enum class Sent { Yes, Unreachable, Failed };

    bool OpenOn(std::uint16_t port);
    /// Logs every failure but that of a network that cannot be reached, which the caller tells once.
    Sent Send(std::uint32_t host, std::uint16_t port, std::span<const std::uint8_t> bytes, const std::string& to);
    /// Tells the network going and coming back once each, from the outcome of a whole Broadcast or SendTo.
    void NoteReach(bool reached, bool unreachable);

    /// The system's socket, or -1.
    int socket_ = -1;
    std::uint16_t port_ = 0;
    std::vector<std::uint8_t> buffer_;
    /// Whether the network was down at the last send, and said so.
    bool unreachable_ = false;
};

}  // namespace engine
