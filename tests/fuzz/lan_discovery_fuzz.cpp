// Reads the bytes as a room's reply to a discovery request, as a client hears it from anyone on the local network,
// and holds that a reply that reads soundly writes back and reads again to the same room, and that the address put
// in place of its host is the one the room list then connects to.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "lan/lobby/network_discovery.h"

namespace {

using namespace LAN;

bool SameRoom(const sDiscoveryResponse& a, const sDiscoveryResponse& b) {
    return a.uri == b.uri && a.serverId == b.serverId && a.roomName == b.roomName && a.sceneID == b.sceneID &&
           a.lobbyID == b.lobbyID && a.version == b.version;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The handshake is taken from the datagram itself so that the fuzzer reaches past it.
    std::int64_t nHandshake = 0;
    for (std::size_t i = 0; i < DiscoveryWire::kHandshakeBytes && i < size; ++i)
        nHandshake |= static_cast<std::int64_t>(std::uint64_t{data[i]} << (8 * i));
    DiscoveryWire::HasHandshake(bytes, nHandshake ^ 1);

    const auto reply = DiscoveryWire::ReadReply(bytes, nHandshake);
    if (!reply) return 0;
    if (const auto written = DiscoveryWire::Reply(nHandshake, *reply)) {
        const auto again = DiscoveryWire::ReadReply(*written, nHandshake);
        if (!again || !SameRoom(*reply, *again)) std::abort();
    }
    const std::string szHost = DiscoveryWire::HostOf(reply->uri);
    const auto uri = DiscoveryWire::WithHost(reply->uri, "192.168.7.21");
    if (uri.has_value() == szHost.empty()) std::abort();
    if (uri && DiscoveryWire::HostOf(*uri) != "192.168.7.21") std::abort();
    return 0;
}
