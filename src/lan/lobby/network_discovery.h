#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/scene/component.h"

namespace LAN {

/// A host's answer to a discovery request: where to connect and which room it holds.
struct sDiscoveryResponse {
    std::string uri;
    std::int64_t serverId = 0;
    std::string roomName;
    std::int32_t sceneID = 0;
    std::uint64_t lobbyID = 0;
    std::string version;
    /// Who sent it; it does not travel.
    engine::DatagramAddress EndPoint;
};

/// The datagrams of discovery. Each begins with the handshake; integers are little-endian; a text is a 16-bit length
/// one more than its bytes (0 for none).
namespace DiscoveryWire {

/// The size of the handshake that opens every datagram.
inline constexpr std::size_t kHandshakeBytes = 8;
/// The longest text that can be written.
inline constexpr std::size_t kMostTextBytes = 32767;

std::vector<std::uint8_t> Request(std::int64_t nHandshake);
/// Whether the datagram opens with this handshake.
bool HasHandshake(std::span<const std::uint8_t> bytes, std::int64_t nHandshake);
/// None, with an error line, when a text is too long to be written.
std::optional<std::vector<std::uint8_t>> Reply(std::int64_t nHandshake, const sDiscoveryResponse& response);
/// None when the handshake differs, the datagram is cut short or a text runs past its end.
std::optional<sDiscoveryResponse> ReadReply(std::span<const std::uint8_t> bytes, std::int64_t nHandshake);
/// The URI with its host replaced by this address; none when the URI is not "scheme://host:port..." .
std::optional<std::string> WithHost(const std::string& szUri, const std::string& szHost);
/// The host part of a URI; empty when it has none.
std::string HostOf(const std::string& szUri);

}  // namespace DiscoveryWire

/// Finds rooms on the local network. A host advertises: it answers every request on the discovery port with its
/// room. A client discovers: it broadcasts requests and raises `OnServerFound` for every reply.
class CNetworkDiscovery : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkDiscovery>& schema);

    /// What the next replies carry.
    void SetBoardcastData(std::string szRoomName, int nSceneID, std::uint64_t uLobbyID, std::string szVersion);
    void AdvertiseServer();
    void StartDiscovery();
    /// Asks the host at this address alone, as a client does that was given it: the requests go to it and not to the
    /// whole network, go on while the client is connected, and `OnServerFound` is raised only for its replies.
    void AskTheRoomAt(const std::string& szHost);
    /// Stops advertising or discovering, whichever runs.
    void StopDiscovery();
    bool IsAdvertising() const { return m_eRole == eRole::Advertising; }
    bool IsDiscovering() const { return m_eRole == eRole::Discovering; }
    std::int64_t ServerId() const { return m_nServerId; }

    engine::Signal<const sDiscoveryResponse&> OnServerFound;

    /// The transport whose address is announced; the manager gives it.
    engine::Ref<engine::Transport> transport;
    /// Host and clients must carry the same.
    int secretHandshake = 0;
    int serverBroadcastListenPort = 47777;
    /// Seconds between two requests.
    float ActiveDiscoveryInterval = 3;
    /// Off, a client only listens.
    bool enableActiveDiscovery = true;

    std::string m_szRoomName;
    int m_nSceneID = 0;
    std::uint64_t m_uLobbyID = 0;
    std::string m_szVersion;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    enum class eRole { None, Advertising, Discovering, Asking };

    void Answer(const engine::Datagram& request);
    void Hear(const engine::Datagram& reply);

    std::unique_ptr<engine::DiscoverySocket> m_pSocket;
    eRole m_eRole = eRole::None;
    std::int64_t m_nServerId = 0;
    double m_dNextRequest = 0;
    /// The host that is asked, while asking.
    std::string m_szAsked;
};

}  // namespace LAN
