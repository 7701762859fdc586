// Hands the bytes to a running game as a packet from the other machine: the first byte says whether this machine
// is the server, taking the packet from a client, or a client, taking it from the server. Whatever arrives must be
// dropped or handled without harm, and the game must go on.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/assets/asset.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/document.h"
#include "engine/scene/engine.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "support/hand_transport.h"

namespace {

using namespace engine;

constexpr PeerId kOther{1};

/// A networked object with calls and fields of every kind.
class Crate : public NetComponent {
public:
    static void Describe(Schema<Crate>& schema) {
        schema.Inherit<NetComponent>();
        schema.Sync("m_nCount", &Crate::m_nCount);
        schema.Sync("m_listNames", &Crate::m_listNames);
        schema.Command("CmdOpen", &Crate::CmdOpen);
        schema.Command("CmdShake", &Crate::CmdShake, AnyClient);
        schema.Rpc("RpcSpill", &Crate::RpcSpill);
        schema.Rpc("RpcLabel", &Crate::RpcLabel);
    }

    void CmdOpen(const Peer&, std::int64_t nKey, std::string szWho) {
        m_nCount += static_cast<int>(nKey % 3) + !szWho.empty();
    }
    void CmdShake(float fForce, Vec3 v3Dir, std::optional<std::vector<bool>> listHits) {
        m_nCount += fForce > 0 && v3Dir.x > 0 && listHits ? 1 : 0;
    }
    void RpcSpill(std::vector<Vec2> listAt, std::uint64_t uSeed) {
        m_nCount += static_cast<int>(listAt.size() + uSeed % 2);
    }
    void RpcLabel(std::vector<std::string> listNames) { m_listNames = std::move(listNames); }

    int m_nCount = 0;
    std::vector<std::string> m_listNames;
};

Value Component(const char* name) {
    Value document(Value::Kind::Map);
    document.Set("NetIdentity", Value(Value::Kind::Map));
    document.Set(name, Value(Value::Kind::Map));
    return document;
}

struct Game {
    Game() {
        running.emplace(EngineOptions{}, [](Registry& registry) { registry.Add<Crate, HandTransport>(); });
        auto crate = std::make_shared<Template>(Component("Crate"));
        crate->key = "crate.prefab";
        ProvideAsset(crate);
        RegisterSpawnable("crate.prefab");
        Node& node = Node::Create("Network");
        transport = &node.Add<HandTransport>();
        manager = &node.Add<NetworkManager>();
        RedirectLog([](LogLevel, std::string_view) {});
    }

    void BeServer() {
        if (manager->IsServerActive()) return;
        manager->StopClient(false);
        manager->StartServer();
        transport->pending.push_back({TransportEvent::Kind::Connected, kOther, "fuzz", {}});
        running->Step();
        for (int i = 0; i < 3; ++i) NetSpawn("crate.prefab", {}, {}, i == 0 ? kOther : PeerId::None, i == 0);
    }

    void BeClient() {
        if (manager->IsClientActive()) return;
        manager->StopServer(false);
        manager->StartClient();
        transport->pending.push_back({TransportEvent::Kind::Connected, kOther, "fuzz", {}});
        running->Step();
    }

    std::optional<Engine> running;
    HandTransport* transport;
    NetworkManager* manager;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game& game = *new Game();  // never ended, like the engine of the other fuzzers
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        game.BeServer();
    } else {
        game.BeClient();
    }
    game.transport->pending.push_back(
        {TransportEvent::Kind::Received, kOther, "fuzz", std::vector<std::uint8_t>(data + 1, data + size)});
    game.running->Step();
    return 0;
}
