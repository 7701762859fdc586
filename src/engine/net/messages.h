#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/net/network_manager.h"
#include "engine/net/wire.h"

// The manager's messages and the packets that carry them. Internal to the network layer.

namespace engine {

/// What a message asks for. The server sends all but Ready and Command.
enum class MessageKind : std::uint8_t {
    Welcome = 1,  ///< the connection is accepted; the server's scene follows
    Scene,        ///< change scene
    Ready,        ///< the client has loaded the scene and takes objects
    Spawn,        ///< a spawned object, whole
    SceneState,   ///< the synchronised fields of a scene object, whole
    Destroy,      ///< a spawned object has gone
    Command,      ///< a client asks the server's copy of an object to run a call
    Rpc,          ///< the server runs a call on every client's copy
    Sync,         ///< one synchronised field has changed
};
inline constexpr int kMessageKinds = 9;

/// The largest body of a message, which its writer and its reader both hold to, and the most messages in one packet.
inline constexpr int kMostMessageBytes = 64 * 1024;
inline constexpr int kMostMessagesPerPacket = 4096;
/// The longest template key or scene name that travels.
inline constexpr int kMostNameBytes = 256;

/// The kind as log lines name it; "unknown" for a number that is no kind.
const char* MessageKindName(MessageKind kind);

/// One message of a packet; its body is a view into the packet.
struct Message {
    MessageKind kind;
    std::span<const std::uint8_t> body;
};

/// Whether a body of this many bytes may travel; when not, an error line names the kind of message.
bool FitsAMessage(MessageKind kind, std::size_t bytes);

/// Gathers a frame's messages for one peer into packets of at most kMostPacketBytes and kMostMessagesPerPacket. A body
/// over kMostMessageBytes, which no reader would take, stays behind with an error line.
class PacketWriter {
public:
    /// Copies the body, which may go once this returns.
    void Add(MessageKind kind, std::span<const std::uint8_t> body);
    /// A message in its place among the others, whose body is written when the packets are made. An empty body
    /// leaves the message out.
    void AddLater(MessageKind kind, std::function<std::vector<std::uint8_t>()> body);
    bool IsEmpty() const { return messages_.empty(); }
    /// The packets so far, oldest first; the writer starts afresh.
    std::vector<std::vector<std::uint8_t>> Take();

private:
    struct Entry {
        MessageKind kind;
        std::vector<std::uint8_t> body;
        std::function<std::vector<std::uint8_t>()> later;
    };
    std::vector<Entry> messages_;
};

/// Splits a packet into its messages. A packet whose header or framing is wrong gives none, with the reason.
struct DecodedPacket {
    std::vector<Message> messages;
    std::string error;
};
DecodedPacket DecodePacket(std::span<const std::uint8_t> packet);

/// The handshake: which build the server is, and its scene.
struct WelcomeMessage {
    /// The server's `TableDigest`; a client of another build leaves at once.
    std::uint64_t build = 0;
    std::string sceneName;
    SceneOperation operation = SceneOperation::Normal;
};
struct SceneMessage {
    std::string sceneName;
    SceneOperation operation = SceneOperation::Normal;
};
/// The client has loaded the scene of the server's last scene message, which it counts.
struct ReadyMessage {
    std::uint32_t scenes = 0;
    /// The client's `TableDigest`, which the server holds against its own.
    std::uint64_t build = 0;
};
struct SpawnMessage {
    std::uint32_t netId = 0;
    std::string templateKey;
    Vec3 position;
    Vec3 angles;
    bool ownedHere = false;
    bool player = false;
    /// The synchronised fields of every networked component, in order.
    std::span<const std::uint8_t> state;
};
struct SceneStateMessage {
    std::uint32_t netId = 0;
    std::span<const std::uint8_t> state;
};
struct DestroyMessage {
    std::uint32_t netId = 0;
};
/// A command, a remote call, or a change of one synchronised field.
struct CallMessage {
    std::uint32_t netId = 0;
    std::uint8_t component = 0;
    std::uint16_t member = 0;
    /// The arguments, or the field's value.
    std::span<const std::uint8_t> payload;
};

// Each writes a body, or reads one and fails the reader when it is not whole and sound.
void WriteBody(WireWriter& writer, const WelcomeMessage& message);
void WriteBody(WireWriter& writer, const SceneMessage& message);
void WriteBody(WireWriter& writer, const ReadyMessage& message);
void WriteBody(WireWriter& writer, const SpawnMessage& message);
void WriteBody(WireWriter& writer, const SceneStateMessage& message);
void WriteBody(WireWriter& writer, const DestroyMessage& message);
void WriteBody(WireWriter& writer, const CallMessage& message);
void ReadBody(WireReader& reader, WelcomeMessage& message);
void ReadBody(WireReader& reader, SceneMessage& message);
void ReadBody(WireReader& reader, ReadyMessage& message);
void ReadBody(WireReader& reader, SpawnMessage& message);
void ReadBody(WireReader& reader, SceneStateMessage& message);
void ReadBody(WireReader& reader, DestroyMessage& message);
void ReadBody(WireReader& reader, CallMessage& message);

/// A name is a template key or a scene name: short, plain characters, and never a way out of the content.
bool IsPlainName(std::string_view name);

}  // namespace engine
