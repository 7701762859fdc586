/*
 * Hashes the network tables of the registered classes into one number and ties the session to the
 * engine's phases. The digest visits classes in registry order and feeds names, kinds and shapes
 * to a local hasher, so order counts as much as content. The session puts the result in its
 * welcome and compares it with what a peer sends. The registered steps look the session up each
 * time they run and keep no pointer to it.
 */
#include "engine/net/register.h"

#include <span>
#include <string_view>

#include "engine/net/network_session.h"
#include "engine/net/room_manager.h"
#include "engine/net/synchronisers.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

/// FNV-1a over what is added; each piece is counted first, so that "ab" "c" and "a" "bc" differ.
class Digest {
public:
    void Add(std::uint64_t number) {
        // Shifting takes the lowest byte first on any machine, so byte order cannot change the
        // digest: 0x0102 goes in as 02, 01 and six zeros.
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(number >> (8 * i)));
    }
    void Add(std::span<const std::uint8_t> bytes) {
        Add(bytes.size());
        for (const std::uint8_t byte : bytes) Byte(byte);
    }
    void Add(std::string_view text) { Add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())); }
    std::uint64_t Value() const { return value_; }

private:
    void Byte(std::uint8_t byte) { value_ = (value_ ^ byte) * 1099511628211ull; }

    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t TableDigest() {
    Digest digest;
    NetworkSession& session = NetworkSession::Shared();
    for (const ClassInfo* info : Registry::Shared().Classes()) {
        const NetTable& table = session.TableOf(*info);
        // A class with neither calls nor fields adds nothing, so builds that differ only in such
        // classes still agree.
        if (table.calls.empty() && table.fields.empty()) continue;
        digest.Add(info->name);
        digest.Add(table.calls.size());
        for (const NetTable::Call& entry : table.calls) {
            digest.Add(entry.call->name);
            // The kind sits above the low eight bits: kind 1 with access 2 gives 0x102.
            digest.Add(static_cast<std::uint64_t>(entry.call->kind) << 8 |
                       static_cast<std::uint64_t>(entry.call->access));
            digest.Add(entry.call->shape);
        }
        digest.Add(table.fields.size());
        for (const NetTable::Field& entry : table.fields) {
            digest.Add(entry.sync->name);
            digest.Add(entry.sync->shape);
        }
    }
    return digest.Value();
}

void RegisterNetwork(Registry& registry) {
    registry.Add<NetIdentity, NetworkManager, EnetTransport, SteamTransport>();
    registry.Add<NetTransformSync, NetAnimatorSync, NetRoomManager, NetRoomPlayer, NetStartPosition>();
    registry.AddStep(Phase::Start, [] {
        Scenes::OnLoaded().Add([](const std::string& sceneName) { NetworkSession::Shared().OnSceneLoaded(sceneName); });
    });
    registry.AddStep(Phase::Input, [] {
        if (NetworkSession* session = NetworkSession::Find()) session->Pump();
    });
    registry.AddStep(Phase::Draw, [] {
        if (NetworkSession* session = NetworkSession::Find()) session->SendFrame();
    });
}

}  // namespace engine
