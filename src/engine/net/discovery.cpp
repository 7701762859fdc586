/*
 * Sends and receives short IPv4 datagrams on one non-blocking ENet socket, for finding games on
 * the local network. Listen and Open both end in OpenOn, which replaces the socket only with one
 * that is fully set up. Broadcast and SendTo both go through Send and then hand the outcome to
 * NoteReach, which logs only when the network goes or comes back. Poll reads into one reused
 * buffer and copies out what is long enough, while a budget over windows of a second limits the
 * lines about what it drops.
 */
#include "engine/net/discovery.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/base/preferences.h"

namespace engine {
namespace {

constexpr const char* kLimitedBroadcast = "255.255.255.255";

std::string HostText(const ENetAddress& address) {
    char text[INET_ADDRSTRLEN] = {};
    if (enet_address_get_host_ip(&address, text, sizeof text) != 0) return {};
    return text;
}

/// The system's answers to a datagram for a network that is down, unplugged or has no address yet.
bool NetworkIsDown(int error) {
    return error == ENETUNREACH || error == ENETDOWN || error == EHOSTUNREACH || error == EADDRNOTAVAIL;
}

// The number is in network byte order, as ENet keeps it, so it can go straight back into an
// ENetAddress.
std::optional<std::uint32_t> ParseHost(const std::string& text) {
    ENetAddress address{};
    if (text.empty() || enet_address_set_host_ip(&address, text.c_str()) != 0) return std::nullopt;
    return address.host;
}

}  // namespace

// Must run before any count is read. A window does not follow a fixed beat: it starts with the
// first call that comes a second or more after the last one began.
void DatagramBudget::Roll() {
    const auto now = std::chrono::steady_clock::now();
    if (now - windowStart_ < std::chrono::seconds(1)) return;
    if (heldBack_ > 0) LogWarning("... and {} more lines about discovery datagrams", heldBack_);
    windowStart_ = now;
    // Dropping the entries, rather than zeroing them, keeps the map from growing with every sender
    // ever seen.
    senders_.clear();
    all_ = {};
    heldBack_ = 0;
}

bool DatagramBudget::AllowLine(const std::string& sender) {
    Roll();
    Count& count = senders_[sender];
    // Counts the refused line and returns false. A sender's sixth line in a window is refused, and
    // once four senders have used their five each, the total of 20 is reached and a fifth sender
    // gets none.
    if (count.lines >= kLinesPerSender || all_.lines >= kLinesInAll) return ++heldBack_, false;
    ++count.lines;
    ++all_.lines;
    return true;
}

bool DatagramBudget::AllowAnswer(const std::string& sender) {
    Roll();
    Count& count = senders_[sender];
    // Refusals are not tallied here, unlike those of lines. Eight senders with four answers each
    // use up the 32 for the window.
    if (count.answers >= kAnswersPerSender || all_.answers >= kAnswersInAll) return false;
    ++count.answers;
    ++all_.answers;
    return true;
}

DiscoverySocket::DiscoverySocket() : buffer_(kMostDatagramBytes) {
    // Nothing to set up on this platform, and it may be called any number of times.
    enet_initialize();
}

DiscoverySocket::~DiscoverySocket() {
    Close();
}

bool DiscoverySocket::Listen(std::uint16_t port) {
    // Port 0 would make the system pick a free port, which clients could not know. The refusal
    // also closes a socket that was open.
    if (port == 0) {
        LogError("The discovery port is not set");
        Close();
        return false;
    }
    return OpenOn(port);
}

bool DiscoverySocket::Open() {
    return OpenOn(0);
}

bool DiscoverySocket::OpenOn(std::uint16_t port) {
    // Closing first frees the port for a second Listen on it, and means that any failure below
    // leaves the object closed.
    Close();
    const ENetSocket made = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (made == ENET_SOCKET_NULL) {
        LogError("Cannot make a discovery socket");
        return false;
    }
    ENetAddress address{.host = ENET_HOST_ANY, .port = port};
    ENetAddress bound{};
    // Poll relies on the non-blocking option, and the system refuses to send to a broadcast
    // address without the other. The bound address is read back because a request for port 0
    // learns its real port only there. Until all four calls succeed, the socket is held by `made`
    // alone.
    if (enet_socket_set_option(made, ENET_SOCKOPT_NONBLOCK, 1) != 0 ||
        enet_socket_set_option(made, ENET_SOCKOPT_BROADCAST, 1) != 0 || enet_socket_bind(made, &address) != 0 ||
        enet_socket_get_address(made, &bound) != 0) {
        LogError("Cannot open a discovery socket on UDP port {}", port);
        enet_socket_destroy(made);
        return false;
    }
    socket_ = made;
    port_ = bound.port;
    return true;
}

// Does nothing on a closed socket, so the destructor and OpenOn can call it freely. unreachable_
// is kept, so a reopened socket can still tell that the network is back.
void DiscoverySocket::Close() {
    if (socket_ == -1) return;
    enet_socket_destroy(socket_);
    socket_ = -1;
    port_ = 0;
}

bool DiscoverySocket::IsOpen() const {
    return socket_ != -1;
}

std::uint16_t DiscoverySocket::Port() const {
    return port_;
}

std::vector<std::string> DiscoverySocket::BroadcastAddresses() {
    std::string chosen = Settings::Shared().Get(kBroadcastAddressSetting);
    // Returned as it was typed; Broadcast is what finds out whether it is an address.
    if (!chosen.empty()) return {chosen};

    std::vector<std::string> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) == 0) {
        for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
            const unsigned flags = entry->ifa_flags;
            // An interface without an address has a null ifa_addr, so that is tested before the
            // family is read.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_broadaddr) continue;
            if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK)) continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* broadcast = reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr);
            if (!inet_ntop(AF_INET, &broadcast->sin_addr, text, sizeof text)) continue;
            // Two interfaces on the same network, such as cable and wireless, share a broadcast
            // address, and each request should go there once.
            if (std::find(addresses.begin(), addresses.end(), text) == addresses.end()) addresses.emplace_back(text);
        }
        freeifaddrs(interfaces);
    }
    // Also covers a failed getifaddrs, so the list is never empty.
    if (addresses.empty()) addresses.emplace_back(kLimitedBroadcast);
    return addresses;
}

std::vector<std::string> DiscoverySocket::LocalAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return addresses;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        // IFF_BROADCAST is not asked for here, so a point-to-point link counts although
        // BroadcastAddresses passes it over.
        if (!(flags & IFF_UP) || (flags & IFF_LOOPBACK)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* own = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (!inet_ntop(AF_INET, &own->sin_addr, text, sizeof text)) continue;
        if (std::find(addresses.begin(), addresses.end(), text) == addresses.end()) addresses.emplace_back(text);
    }
    freeifaddrs(interfaces);
    return addresses;
}

bool DiscoverySocket::Broadcast(std::span<const std::uint8_t> bytes, std::uint16_t port) {
    if (!IsOpen()) {
        LogError("A discovery request was broadcast on a closed socket");
        return false;
    }
    int reached = 0;
    bool unreachable = false;
    // Looked up anew for each broadcast, so a network joined since the last one is included.
    const std::vector<std::string> addresses = BroadcastAddresses();
    for (const std::string& address : addresses) {
        const auto host = ParseHost(address);
        if (!host) {
            LogError("The broadcast address \"{}\" is not an IPv4 address", address);
            continue;
        }
        const Sent sent = Send(*host, port, bytes, address);
        if (sent == Sent::Yes) ++reached;
        if (sent == Sent::Unreachable) unreachable = true;
    }
    // Judged over all addresses together: with one network down and another reached, the broadcast
    // counts as reached and no warning is logged.
    NoteReach(reached > 0, unreachable);
    return reached > 0;
}

bool DiscoverySocket::IsAddress(const std::string& text) {
    return ParseHost(text).has_value();
}

bool DiscoverySocket::SendTo(const DatagramAddress& to, std::span<const std::uint8_t> bytes) {
    if (!IsOpen()) {
        LogError("A discovery datagram was sent on a closed socket");
        return false;
    }
    const auto host = ParseHost(to.host);
    if (!host) {
        LogError("\"{}\" is not an IPv4 address to answer", to.host);
        return false;
    }
    const Sent sent = Send(*host, to.port, bytes, to.host);
    NoteReach(sent == Sent::Yes, sent == Sent::Unreachable);
    return sent == Sent::Yes;
}

DiscoverySocket::Sent DiscoverySocket::Send(std::uint32_t host, std::uint16_t port, std::span<const std::uint8_t> bytes,
                                            const std::string& to) {
    if (bytes.size() > kMostDatagramBytes) {
        LogError("A discovery datagram of {} bytes is longer than {}", bytes.size(), kMostDatagramBytes);
        return Sent::Failed;
    }
    const ENetAddress address{.host = host, .port = port};
    // ENet's buffer takes a pointer to mutable data for both directions; sending only reads from
    // it, so the cast changes nothing.
    ENetBuffer buffer{.data = const_cast<std::uint8_t*>(bytes.data()), .dataLength = bytes.size()};
    // Cleared so that an error left by an earlier call is not taken for the cause of this one, and
    // saved right after the send, before logging can overwrite it.
    errno = 0;
    if (enet_socket_send(socket_, &address, &buffer, 1) == static_cast<int>(bytes.size())) return Sent::Yes;
    const int error = errno;
    if (NetworkIsDown(error)) return Sent::Unreachable;
    LogError("Cannot send a discovery datagram to {}:{} ({})", to, port, std::strerror(error));
    return Sent::Failed;
}

// A send that failed for another reason comes with both flags false and changes nothing, so it
// neither raises the warning nor ends the outage.
void DiscoverySocket::NoteReach(bool reached, bool unreachable) {
    if (reached && unreachable_) {
        unreachable_ = false;
        LogInfo("The local network can be reached again: discovery datagrams go out");
    } else if (!reached && unreachable && !unreachable_) {
        unreachable_ = true;
        LogWarning("The local network cannot be reached: discovery keeps trying until it can");
    }
}

std::vector<Datagram> DiscoverySocket::Poll() {
    std::vector<Datagram> arrived;
    if (!IsOpen()) return arrived;
    // Counts reads, not results: dropped datagrams use up the limit too, so a poll may return
    // fewer than the limit while more are waiting.
    for (int read = 0; read < kMostDatagramsPerPoll; ++read) {
        ENetAddress sender{};
        ENetBuffer buffer{.data = buffer_.data(), .dataLength = buffer_.size()};
        const int length = enet_socket_receive(socket_, &sender, &buffer, 1);
        // 0 is nothing waiting, or an empty datagram, which is too short anyway.
        if (length == 0) break;
        if (length < 0) {
            // The system cuts a longer datagram to the buffer and says so; ENet gives that as -1.
            if (budget.AllowLine(HostText(sender)))
                LogWarning("Dropped a discovery datagram longer than {} bytes", kMostDatagramBytes);
            continue;
        }
        const DatagramAddress from{HostText(sender), sender.port};
        // The cast is sound only because negative lengths were dealt with above; -1 would turn
        // into a huge size and pass.
        if (static_cast<std::size_t>(length) < shortestDatagram) {
            if (budget.AllowLine(from.host))
                LogWarning("Dropped a discovery datagram of {} bytes from {}:{}", length, from.host, from.port);
            continue;
        }
        // Copied out, since the next read overwrites the buffer.
        arrived.push_back({{buffer_.begin(), buffer_.begin() + length}, from});
    }
    return arrived;
}

}  // namespace engine
