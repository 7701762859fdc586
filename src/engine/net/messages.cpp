/*
 * Frames network messages into packets and takes them apart again. PacketWriter queues bodies, and
 * Take lays each one behind a kind byte and a four-byte length, opening a new packet when a limit
 * is reached. DecodePacket walks the same layout and hands back views into the packet. The
 * WriteBody and ReadBody pairs fill and parse the bodies; nothing in a body names its fields, so
 * both halves of a pair must keep the same order and widths. Parse errors gather in the
 * WireReader, which the caller has to check before using a message.
 */
#include "engine/net/messages.h"

#include <fmt/core.h>

#include "engine/base/log.h"

namespace engine {
namespace {

/// Every packet begins with these, the last being the version of the messages.
constexpr std::uint8_t kPacketHeader[] = {'S', 'H', 'N', 1};
/// A message's kind and the length of its body.
constexpr std::size_t kMessageHeaderBytes = 1 + 4;

// An empty name passes here although IsPlainName refuses it. The name is assigned before the
// check, so after a failure it may hold refused text.
void ReadName(WireReader& reader, std::string& name, const char* what) {
    name = reader.Text();
    if (!reader.Failed() && (name.size() > kMostNameBytes || (!name.empty() && !IsPlainName(name)))) {
        reader.Fail(fmt::format("a {} that is not a plain name", what));
    }
}

SceneOperation ReadOperation(WireReader& reader) {
    const std::int32_t operation = reader.Int32();
    // The range is checked before the cast, so UnloadAdditive has to stay the last operation: one
    // added after it would be refused here.
    if (operation < 0 || operation > static_cast<int>(SceneOperation::UnloadAdditive)) {
        reader.Fail(fmt::format("a scene operation of {}", operation));
        return SceneOperation::Normal;
    }
    return static_cast<SceneOperation>(operation);
}

// Takes all that remains, so it can only serve the last field of a body, which then needs no
// length of its own.
std::span<const std::uint8_t> Rest(WireReader& reader) {
    return reader.Bytes(reader.Remaining());
}

}  // namespace

const char* MessageKindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Welcome: return "welcome";
        case MessageKind::Scene: return "scene";
        case MessageKind::Ready: return "ready";
        case MessageKind::Spawn: return "spawn";
        case MessageKind::SceneState: return "scene state";
        case MessageKind::Destroy: return "destroy";
        case MessageKind::Command: return "command";
        case MessageKind::Rpc: return "remote call";
        case MessageKind::Sync: return "sync";
    }
    return "unknown";
}

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMostNameBytes || name.front() == '/' || name.back() == '/') return false;
    // Two dots are refused anywhere, not just as a path step: "maps/arena" passes, while
    // "../maps", "a..b" and "maps//arena" do not.
    if (name.find("..") != std::string_view::npos || name.find("//") != std::string_view::npos) return false;
    for (const char c : name) {
        // Spelled out rather than left to the locale; backslashes, colons and bytes outside ASCII
        // all fall through to a refusal.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '/' || c == ' ';
        if (!plain) return false;
    }
    return true;
}

bool FitsAMessage(MessageKind kind, std::size_t bytes) {
    if (bytes <= kMostMessageBytes) return true;
    LogError("a {} message of {} bytes stays behind: a message carries at most {}", MessageKindName(kind), bytes,
             kMostMessageBytes);
    return false;
}

void PacketWriter::Add(MessageKind kind, std::span<const std::uint8_t> body) {
    if (!FitsAMessage(kind, body.size())) return;
    messages_.push_back({kind, std::vector(body.begin(), body.end()), nullptr});
}

// Whatever the function captures must live until Take runs it. The size is checked there too, as
// it isn't known yet.
void PacketWriter::AddLater(MessageKind kind, std::function<std::vector<std::uint8_t>()> body) {
    messages_.push_back({kind, {}, std::move(body)});
}

std::vector<std::vector<std::uint8_t>> PacketWriter::Take() {
    std::vector<std::vector<std::uint8_t>> packets;
    // The messages of the last packet, which holds as many as a reader takes.
    int inPacket = 0;
    // The queue is emptied before the walk, so a body function that adds messages puts them in the
    // next Take instead of changing the list under this loop.
    for (Entry& message : std::exchange(messages_, {})) {
        if (message.later) {
            message.body = message.later();
            // Skipping comes before a packet is opened, so a message left out never leaves a bare
            // header behind. An empty body given to Add still travels.
            if (message.body.empty() || !FitsAMessage(message.kind, message.body.size())) continue;
        }
        const std::size_t size = kMessageHeaderBytes + message.body.size();
        // A body of 10 bytes counts as 15 with its message header. A packet just opened takes its
        // message without another check, so kMostPacketBytes must have room for the largest: 4 + 5
        // + 65536 = 65545 bytes.
        if (packets.empty() || packets.back().size() + size > kMostPacketBytes || inPacket == kMostMessagesPerPacket) {
            packets.emplace_back(std::begin(kPacketHeader), std::end(kPacketHeader));
            inPacket = 0;
        }
        ++inPacket;
        std::vector<std::uint8_t>& packet = packets.back();
        packet.push_back(static_cast<std::uint8_t>(message.kind));
        const auto length = static_cast<std::uint32_t>(message.body.size());
        // The length goes out in this machine's byte order, which the UInt32 read in DecodePacket
        // has to share.
        const auto* lengthBytes = reinterpret_cast<const std::uint8_t*>(&length);
        packet.insert(packet.end(), lengthBytes, lengthBytes + sizeof length);
        packet.insert(packet.end(), message.body.begin(), message.body.end());
    }
    return packets;
}

// The bodies are not copied: the packet's bytes must outlive the decoded messages.
DecodedPacket DecodePacket(std::span<const std::uint8_t> packet) {
    DecodedPacket decoded;
    // Messages already decoded are dropped as well, so a caller never acts on the first half of a
    // broken packet.
    const auto fail = [&](std::string why) {
        decoded.messages.clear();
        decoded.error = std::move(why);
        return decoded;
    };
    if (packet.size() > kMostPacketBytes) return fail(fmt::format("a packet of {} bytes", packet.size()));
    WireReader reader(packet);
    const auto header = reader.Bytes(sizeof kPacketHeader);
    if (reader.Failed() || !std::equal(header.begin(), header.end(), std::begin(kPacketHeader))) {
        return fail("a packet that is not one of ours");
    }
    while (!reader.AtEnd()) {
        // Tested before the next message is read: 4096 messages pass and a 4097th fails the
        // packet, the same limit that Take keeps.
        if (decoded.messages.size() >= kMostMessagesPerPacket) return fail("a packet of too many messages");
        const auto kind = reader.Bytes(1);
        const std::uint32_t length = reader.UInt32();
        // Must come before kind[0] is touched, since a failed read need not have given a byte.
        if (reader.Failed()) return fail("a packet cut short in a message header");
        // Kinds run from 1 to kMessageKinds without gaps, so 0 and 10 are refused and the cast
        // below always gives a named kind.
        if (kind[0] < 1 || kind[0] > kMessageKinds) return fail(fmt::format("a message of unknown kind {}", kind[0]));
        if (length > kMostMessageBytes) return fail(fmt::format("a message of {} bytes", length));
        const auto body = reader.Bytes(length);
        if (reader.Failed()) return fail("a packet cut short in a message");
        decoded.messages.push_back({static_cast<MessageKind>(kind[0]), body});
    }
    return decoded;
}

void WriteBody(WireWriter& writer, const WelcomeMessage& message) {
    writer.UInt64(message.build);
    writer.Text(message.sceneName);
    writer.Int32(static_cast<std::int32_t>(message.operation));
}

void WriteBody(WireWriter& writer, const SceneMessage& message) {
    writer.Text(message.sceneName);
    writer.Int32(static_cast<std::int32_t>(message.operation));
}

void WriteBody(WireWriter& writer, const ReadyMessage& message) {
    writer.UInt32(message.scenes);
    writer.UInt64(message.build);
}

void WriteBody(WireWriter& writer, const SpawnMessage& message) {
    writer.UInt32(message.netId);
    writer.Text(message.templateKey);
    writer.Vector3(message.position);
    writer.Vector3(message.angles);
    writer.Bool(message.ownedHere);
    writer.Bool(message.player);
    // Written without a length, so it has to stay last; ReadBody takes the rest of the body as the
    // state.
    writer.Bytes(message.state);
}

void WriteBody(WireWriter& writer, const SceneStateMessage& message) {
    writer.UInt32(message.netId);
    writer.Bytes(message.state);
}

void WriteBody(WireWriter& writer, const DestroyMessage& message) {
    writer.UInt32(message.netId);
}

// Seven bytes come before the payload: four of netId, one of component and two of member.
void WriteBody(WireWriter& writer, const CallMessage& message) {
    writer.UInt32(message.netId);
    writer.Bytes(std::span(&message.component, 1));
    writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(&message.member), sizeof message.member));
    writer.Bytes(message.payload);
}

void ReadBody(WireReader& reader, WelcomeMessage& message) {
    message.build = reader.UInt64();
    ReadName(reader, message.sceneName, "scene name");
    message.operation = ReadOperation(reader);
    // Bytes beyond the last field mean that the sender laid out the body differently, so the whole
    // message is refused.
    if (!reader.AtEnd()) reader.Fail("bytes left over");
}

void ReadBody(WireReader& reader, SceneMessage& message) {
    ReadName(reader, message.sceneName, "scene name");
    message.operation = ReadOperation(reader);
    if (!reader.AtEnd()) reader.Fail("bytes left over");
}

void ReadBody(WireReader& reader, ReadyMessage& message) {
    message.scenes = reader.UInt32();
    message.build = reader.UInt64();
    if (!reader.AtEnd()) reader.Fail("bytes left over");
}

void ReadBody(WireReader& reader, SpawnMessage& message) {
    message.netId = reader.UInt32();
    ReadName(reader, message.templateKey, "template key");
    message.position = reader.Vector3();
    message.angles = reader.Vector3();
    message.ownedHere = reader.Bool();
    message.player = reader.Bool();
    // No check for leftovers is needed after this, and the state's contents are not looked at
    // here. It stays a view into the body.
    message.state = Rest(reader);
}

void ReadBody(WireReader& reader, SceneStateMessage& message) {
    message.netId = reader.UInt32();
    message.state = Rest(reader);
}

void ReadBody(WireReader& reader, DestroyMessage& message) {
    message.netId = reader.UInt32();
    if (!reader.AtEnd()) reader.Fail("bytes left over");
}

void ReadBody(WireReader& reader, CallMessage& message) {
    message.netId = reader.UInt32();
    const auto component = reader.Bytes(1);
    const auto member = reader.Bytes(sizeof message.member);
    // The spans may be short after a failed read, so nothing is taken from them before this check.
    if (reader.Failed()) return;
    message.component = component[0];
    // Copied because the member starts at byte 5 of the body, where a two-byte number need not be
    // aligned.
    std::memcpy(&message.member, member.data(), sizeof message.member);
    message.payload = Rest(reader);
}

}  // namespace engine
