/*
 * Encodes and decodes the discovery datagrams and runs the socket that carries them, in one role
 * at a time: advertising, discovering or asking. Each start first calls StopDiscovery, and a role
 * is set only once the socket is open, so a null socket goes with no role. From then on OnFrame
 * drives the work: it sends requests when they are due and hands polled datagrams to Answer or
 * Hear. Answer builds its reply from the transport's URI and the stored room data; Hear decodes a
 * reply, puts the sender's address in as host and raises OnServerFound.
 */
#include "lan/lobby/network_discovery.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/net/network_manager.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace LAN {

namespace DiscoveryWire {

namespace {

// Lowest byte first: 0x0102 in 2 bytes goes out as 02 01. Bits beyond nBytes are dropped.
void PutLE(std::vector<std::uint8_t>& bytes, std::uint64_t value, int nBytes) {
    for (int i = 0; i < nBytes; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Refuses before writing, so a failed call leaves the buffer as it was. The text "abc" becomes 04
// 00 and its three bytes; an empty text becomes 01 00.
bool PutText(std::vector<std::uint8_t>& bytes, const std::string& szText) {
    if (szText.size() > kMostTextBytes) return false;
    PutLE(bytes, szText.size() + 1, 2);
    bytes.insert(bytes.end(), szText.begin(), szText.end());
    return true;
}

/// Reads forward and gives up for good at the first thing that does not fit.
class CReader {
public:
    explicit CReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint64_t LE(int nBytes) {
        // A read that does not fit leaves the position alone and sets the flag, so later reads
        // yield 0 too, even if they would have fitted.
        if (m_bFailed || m_nAt + nBytes > m_bytes.size()) return m_bFailed = true, 0;
        std::uint64_t value = 0;
        for (int i = 0; i < nBytes; ++i) value |= std::uint64_t{m_bytes[m_nAt + i]} << (8 * i);
        m_nAt += nBytes;
        return value;
    }
    std::string Text() {
        const auto nLength = static_cast<std::size_t>(LE(2));
        // A length of 0 means no text, but LE also gives 0 on failure; Failed() tells the two
        // apart. It has to be ruled out here, since nLength - 1 below would wrap around.
        if (nLength == 0) return {};
        if (m_bFailed || m_nAt + nLength - 1 > m_bytes.size()) return m_bFailed = true, std::string();
        std::string szText(reinterpret_cast<const char*>(m_bytes.data() + m_nAt), nLength - 1);
        m_nAt += nLength - 1;
        return szText;
    }
    bool Failed() const { return m_bFailed; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_nAt = 0;
    bool m_bFailed = false;
};

}  // namespace

std::vector<std::uint8_t> Request(std::int64_t nHandshake) {
    std::vector<std::uint8_t> bytes;
    PutLE(bytes, static_cast<std::uint64_t>(nHandshake), 8);
    return bytes;
}

// Compares only the first 8 bytes and ignores what follows, so it serves for replies as well as
// for requests.
bool HasHandshake(std::span<const std::uint8_t> bytes, std::int64_t nHandshake) {
    CReader reader(bytes);
    const auto nRead = static_cast<std::int64_t>(reader.LE(8));
    return !reader.Failed() && nRead == nHandshake;
}

// The order of the fields must match ReadReply, as nothing in the datagram names them. Once a text
// is refused, the later texts are skipped and the half-built buffer is dropped.
std::optional<std::vector<std::uint8_t>> Reply(std::int64_t nHandshake, const sDiscoveryResponse& response) {
    std::vector<std::uint8_t> bytes = Request(nHandshake);
    bool bOk = PutText(bytes, response.uri);
    PutLE(bytes, static_cast<std::uint64_t>(response.serverId), 8);
    bOk = bOk && PutText(bytes, response.roomName);
    PutLE(bytes, static_cast<std::uint32_t>(response.sceneID), 4);
    PutLE(bytes, response.lobbyID, 8);
    bOk = bOk && PutText(bytes, response.version);
    if (!bOk) {
        engine::LogError("A room's reply holds a text of more than {} bytes and is not sent", kMostTextBytes);
        return std::nullopt;
    }
    return bytes;
}

std::optional<sDiscoveryResponse> ReadReply(std::span<const std::uint8_t> bytes, std::int64_t nHandshake) {
    if (!HasHandshake(bytes, nHandshake)) return std::nullopt;
    // The check above has shown that at least 8 bytes are there, which subspan requires.
    CReader reader(bytes.subspan(kHandshakeBytes));
    sDiscoveryResponse response;
    response.uri = reader.Text();
    response.serverId = static_cast<std::int64_t>(reader.LE(8));
    response.roomName = reader.Text();
    // Goes back through 32 unsigned bits so that a negative id survives: -1 travels as FF FF FF
    // FF.
    response.sceneID = static_cast<std::int32_t>(static_cast<std::uint32_t>(reader.LE(4)));
    response.lobbyID = reader.LE(8);
    response.version = reader.Text();
    // One check at the end is enough because a failure sticks in the reader. Bytes left over after
    // the version are ignored.
    if (reader.Failed()) return std::nullopt;
    return response;
}

namespace {

struct sUriParts {
    std::string szScheme;
    std::string szHost;
    // Begins with the colon before the port, so WithHost can append it unchanged. With scheme
    // "kcp", host "pc" and port 7777 followed by "/a", this is ":7777/a".
    std::string szRest;
};

std::optional<sUriParts> SplitUri(const std::string& szUri) {
    const std::size_t nSchemeEnd = szUri.find("://");
    if (nSchemeEnd == std::string::npos || nSchemeEnd == 0) return std::nullopt;
    const std::size_t nHostStart = nSchemeEnd + 3;
    const std::size_t nHostEnd = szUri.find(':', nHostStart);
    if (nHostEnd == std::string::npos || nHostEnd == nHostStart) return std::nullopt;
    // The port is digits, perhaps followed by a path.
    std::size_t nPortEnd = nHostEnd + 1;
    while (nPortEnd < szUri.size() && szUri[nPortEnd] >= '0' && szUri[nPortEnd] <= '9') ++nPortEnd;
    // At least one digit must follow the colon, and after the digits only the end or a slash may
    // come: ":7777" and ":7777/a" pass, ":" and ":77x" do not.
    if (nPortEnd == nHostEnd + 1 || (nPortEnd < szUri.size() && szUri[nPortEnd] != '/')) return std::nullopt;
    const std::string szHost = szUri.substr(nHostStart, nHostEnd - nHostStart);
    // The first colon may lie beyond the host, as in "pc/a:77", where the piece before it is
    // "pc/a"; the slash gives that away.
    if (szHost.find_first_of("/@?# ") != std::string::npos) return std::nullopt;
    return sUriParts{szUri.substr(0, nSchemeEnd), szHost, szUri.substr(nHostEnd)};
}

}  // namespace

std::optional<std::string> WithHost(const std::string& szUri, const std::string& szHost) {
    const auto parts = SplitUri(szUri);
    if (!parts) return std::nullopt;
    return parts->szScheme + "://" + szHost + parts->szRest;
}

std::string HostOf(const std::string& szUri) {
    const auto parts = SplitUri(szUri);
    return parts ? parts->szHost : std::string();
}

}  // namespace DiscoveryWire

void CNetworkDiscovery::Describe(engine::Schema<CNetworkDiscovery>& schema) {
    schema.Field("transport", &CNetworkDiscovery::transport);
    schema.Field("secretHandshake", &CNetworkDiscovery::secretHandshake);
    schema.Field("serverBroadcastListenPort", &CNetworkDiscovery::serverBroadcastListenPort);
    schema.Field("ActiveDiscoveryInterval", &CNetworkDiscovery::ActiveDiscoveryInterval);
    schema.Field("enableActiveDiscovery", &CNetworkDiscovery::enableActiveDiscovery);
}

void CNetworkDiscovery::OnCreated() {
    // Drawn once per component, so the id stays the same when advertising is stopped and started
    // again.
    m_nServerId = static_cast<std::int64_t>(engine::Random::Shared().Bits());
}

void CNetworkDiscovery::OnDestroyed() {
    StopDiscovery();
}

// Only stores the values. Answer reads them for each reply, so a change while advertising needs no
// restart, and StopDiscovery leaves them in place.
void CNetworkDiscovery::SetBoardcastData(std::string szRoomName, int nSceneID, std::uint64_t uLobbyID,
                                         std::string szVersion) {
    m_szRoomName = std::move(szRoomName);
    m_nSceneID = nSceneID;
    m_uLobbyID = uLobbyID;
    m_szVersion = std::move(szVersion);
}

void CNetworkDiscovery::AdvertiseServer() {
    StopDiscovery();
    auto pSocket = std::make_unique<engine::DiscoverySocket>();
    // A request is the handshake alone; anything shorter is no request.
    pSocket->shortestDatagram = DiscoveryWire::kHandshakeBytes;
    // On failure the new socket is dropped here, and the component stays stopped, as StopDiscovery
    // left it.
    if (!pSocket->Listen(static_cast<std::uint16_t>(serverBroadcastListenPort))) return;
    m_pSocket = std::move(pSocket);
    m_eRole = eRole::Advertising;
}

void CNetworkDiscovery::StartDiscovery() {
    StopDiscovery();
    auto pSocket = std::make_unique<engine::DiscoverySocket>();
    pSocket->shortestDatagram = DiscoveryWire::kHandshakeBytes;
    if (!pSocket->Open()) return;
    m_pSocket = std::move(pSocket);
    m_eRole = eRole::Discovering;
    // Due at once, so the first request goes out on the next frame and not after a whole interval.
    m_dNextRequest = engine::Time::Real();
}

void CNetworkDiscovery::AskTheRoomAt(const std::string& szHost) {
    StartDiscovery();
    // The role is still None if the socket did not open; setting Asking then would leave a role
    // without a socket.
    if (m_eRole != eRole::Discovering) return;
    m_eRole = eRole::Asking;
    m_szAsked = szHost;
}

void CNetworkDiscovery::StopDiscovery() {
    m_pSocket.reset();
    m_eRole = eRole::None;
}

void CNetworkDiscovery::OnFrame() {
    if (!m_pSocket) return;
    if (m_eRole == eRole::Discovering || m_eRole == eRole::Asking) {
        const engine::NetworkManager* pManager = engine::NetworkManager::Singleton();
        // Only the search ends once the client is connected; asking one host goes on.
        if (m_eRole == eRole::Discovering && pManager && pManager->IsClientConnected()) return StopDiscovery();
        if (enableActiveDiscovery && engine::Time::Real() >= m_dNextRequest) {
            const auto port = static_cast<std::uint16_t>(serverBroadcastListenPort);
            if (m_eRole == eRole::Asking)
                m_pSocket->SendTo({m_szAsked, port}, DiscoveryWire::Request(secretHandshake));
            else
                m_pSocket->Broadcast(DiscoveryWire::Request(secretHandshake), port);
            // The interval is held to at least 0.1 seconds, so a setting of 0 gives ten requests a
            // second at most, not one each frame.
            m_dNextRequest = engine::Time::Real() + std::max(0.1f, ActiveDiscoveryInterval);
        }
    }
    for (const engine::Datagram& datagram : m_pSocket->Poll()) {
        // A listener of OnServerFound may have stopped discovery during the previous datagram,
        // which frees the socket; the rest of the batch is then left unread.
        if (!m_pSocket) return;
        if (m_eRole == eRole::Advertising)
            Answer(datagram);
        else
            Hear(datagram);
    }
}

void CNetworkDiscovery::Answer(const engine::Datagram& request) {
    engine::DatagramBudget& budget = m_pSocket->budget;
    if (!DiscoveryWire::HasHandshake(request.bytes, secretHandshake)) {
        // The warning is rationed by sender, so that a stream of wrong datagrams does not fill the
        // log.
        if (!budget.AllowLine(request.from.host)) return;
        return engine::LogWarning("Invalid handshake from {}:{}", request.from.host, request.from.port);
    }
    // The sender's address may be made up: a few answers a second is all that it gets.
    if (!budget.AllowAnswer(request.from.host)) return;
    const engine::NetworkManager* pManager = engine::NetworkManager::Singleton();
    // The component's own transport goes first, then the manager's active one. With neither, the
    // URI stays empty and the request ends in the error line below.
    const engine::Transport* pTransport = transport  ? transport.Get()
                                          : pManager ? pManager->ActiveTransport()
                                                     : nullptr;
    const std::string szUri = pTransport ? pTransport->ServerUri() : std::string();
    if (szUri.empty()) {
        return engine::LogError("Transport {} does not support network discovery",
                                pTransport ? pTransport->GetNode().Name() : std::string("(none)"));
    }
    const sDiscoveryResponse response{.uri = szUri,
                                      .serverId = m_nServerId,
                                      .roomName = m_szRoomName,
                                      .sceneID = m_nSceneID,
                                      .lobbyID = m_uLobbyID,
                                      .version = m_szVersion};
    if (const auto bytes = DiscoveryWire::Reply(secretHandshake, response)) m_pSocket->SendTo(request.from, *bytes);
}

void CNetworkDiscovery::Hear(const engine::Datagram& reply) {
    // Compares the host as text and leaves the port out, so szHost must be written just as the
    // socket reports the sender.
    if (m_eRole == eRole::Asking && reply.from.host != m_szAsked) return;
    auto response = DiscoveryWire::ReadReply(reply.bytes, secretHandshake);
    if (!response) return;
    // The host named in the reply gives way to the address the datagram came from; scheme, port
    // and path are kept from the reply.
    auto szUri = DiscoveryWire::WithHost(response->uri, reply.from.host);
    if (!szUri) {
        if (!m_pSocket->budget.AllowLine(reply.from.host)) return;
        return engine::LogWarning("A room at {} gave an address that is none: dropped", reply.from.host);
    }
    response->uri = std::move(*szUri);
    response->EndPoint = reply.from;
    // Must stay the last step: a listener may call StopDiscovery, after which m_pSocket is null.
    OnServerFound(*response);
}

}  // namespace LAN
