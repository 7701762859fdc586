#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Names one connection for as long as it lasts; the server and each client number their own.
enum class PeerId : std::uint32_t { None = 0 };

/// One connection of this machine: on the server, a client; on a client, the server.
struct Peer {
    /// Numbered by this machine's transport; the host's own client has one of its own.
    PeerId id = PeerId::None;
    /// The other end's address and port, as text, for log lines.
    std::string address;
    /// The client that runs in the host's own process, over the same objects.
    bool isHostClient = false;
    /// Set on a lost connection that went silent rather than saying goodbye.
    bool timedOut = false;
    /// Set on a client that left its host because the host plays another build, whose calls it would misread.
    bool otherBuild = false;
};

}  // namespace engine
