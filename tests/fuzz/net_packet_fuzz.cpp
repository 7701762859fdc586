// Splits the bytes into messages as a peer's packet, reads each body as every kind of message, and holds that a
// sound packet writes back to the same bytes.

#include <cstdint>
#include <cstdlib>

#include "engine/net/messages.h"

namespace {

using namespace engine;

template <class Body>
void ReadAs(std::span<const std::uint8_t> bytes) {
    WireReader reader(bytes);
    Body body;
    ReadBody(reader, body);
    if (reader.Failed()) return;
    WireWriter writer;
    WriteBody(writer, body);
    if (writer.Failed()) std::abort();
    WireReader again(writer.Data());
    Body reread;
    ReadBody(again, reread);
    if (again.Failed()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packet(data, size);
    const DecodedPacket decoded = DecodePacket(packet);
    if (!decoded.error.empty()) {
        if (!decoded.messages.empty()) std::abort();
        return 0;
    }
    PacketWriter writer;
    for (const Message& message : decoded.messages) {
        if (message.body.size() > kMostMessageBytes) std::abort();
        ReadAs<WelcomeMessage>(message.body);
        ReadAs<SceneMessage>(message.body);
        ReadAs<SpawnMessage>(message.body);
        ReadAs<SceneStateMessage>(message.body);
        ReadAs<DestroyMessage>(message.body);
        ReadAs<CallMessage>(message.body);
        writer.Add(message.kind, message.body);
    }
    if (decoded.messages.empty()) return 0;
    const auto packets = writer.Take();
    if (packets.size() != 1 || packets[0] != std::vector(packet.begin(), packet.end())) std::abort();
    return 0;
}
