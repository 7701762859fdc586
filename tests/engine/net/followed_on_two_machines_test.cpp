#include <cmath>

#include "engine/animation/animator.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/synchronisers.h"
#include "engine/net/transport.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"
#include "support/two_machines.h"

namespace engine {
namespace {

constexpr Vec3 kStart{0, 0, 0};
constexpr Vec3 kEnd{4, 2, 0};
constexpr float kWalkSeconds = 1;
constexpr float kEndFacing = 30;

/// Walks its node from kStart to kEnd, where this machine decides it, playing "walk" on the way and "wave" at the
/// end. Whoever does not decide only follows what the synchronisers bring.
class Stroller final : public NetComponent {
public:
    static void Describe(Schema<Stroller>& schema) { schema.Inherit<NetComponent>(); }

    /// Starts the walk on the next frame.
    void Go() { walking_ = true; }

private:
    void OnFrame() override {
        if (!walking_ || !HasAuthority()) return;
        Animator& animator = *GetNode().Get<Animator>();
        walked_ = std::min(kWalkSeconds, walked_ + Time::Delta());
        const float along = walked_ / kWalkSeconds;
        GetNode().SetPosition(Lerp(kStart, kEnd, along));
        GetNode().SetAngles({0, 0, kEndFacing * along});
        animator.Play(along < 1 ? "walk" : "wave");
        if (along >= 1) walking_ = false;
    }

    bool walking_ = false;
    float walked_ = 0;
};

/// Gives each client that is ready a stroller as its player, the host's own too.
class StrollerManager final : public NetworkManager {
public:
    static void Describe(Schema<StrollerManager>& schema) { schema.Inherit<NetworkManager>(); }

private:
    void OnServerReady(const Peer& peer) override {
        if (!peer.isHostClient && playersToo) NetSpawn("stroller.prefab", kStart, {}, peer.id, true);
    }

public:
    /// Whether a client that joins gets a stroller of its own.
    bool playersToo = false;
};

/// The same game on either machine: a stroller template that both registered, and a manager on the test's port.
StrollerManager& SetUpNetwork(int port, std::string_view address) {
    Registry::Shared().Add<Stroller>();
    Registry::Shared().Add<StrollerManager>();
    ProvideYaml("stride.controller", "states: {idle: {loop: true}, walk: {loop: true}, wave: {}}");
    ProvideYaml("stroller.prefab", R"(
NetIdentity: {}
NetTransformSync: {}
NetAnimatorSync: {}
Animator: {controller: stride.controller}
Stroller: {})");
    RegisterSpawnable("stroller.prefab");
    Node& node = Node::Create("Network");
    node.Add<EnetTransport>().port = port;
    auto& manager = node.Add<StrollerManager>();
    manager.networkAddress = std::string(address);
    return manager;
}

Stroller* FindStroller(bool ownedHere) {
    for (Stroller* stroller : Scenes::FindAll<Stroller>()) {
        if (stroller->NetId() != 0 && stroller->GetNetIdentity()->IsOwnedHere() == ownedHere) return stroller;
    }
    return nullptr;
}

bool IsAt(const Node& node, Vec3 place, float facing) {
    return glm::length(node.Position() - place) < 1e-3f && std::abs(DeltaDegrees(node.Angles().z, facing)) < 0.01f;
}

std::string StateOf(const Node& node) {
    return std::string(node.Get<Animator>()->StateName());
}

TEST_F(TwoMachines, TheClientFollowsWhereTheHostsObjectWalksAndWhatItPlays) {
    Client([&] {
        Machine client(Seed());
        SetUpNetwork(Port(), HostAddress()).StartClient();
        Stroller* stroller = nullptr;
        client.StepUntil([&] { return (stroller = FindStroller(false)) != nullptr; });
        const Ref<Node> node = &stroller->GetNode();
        EXPECT_EQ(StateOf(*node), "idle");

        bool sawItWalk = false;
        client.StepUntil([&] {
            sawItWalk |= StateOf(*node) == "walk" && !IsAt(*node, kStart, 0) && !IsAt(*node, kEnd, kEndFacing);
            return IsAt(*node, kEnd, kEndFacing) && StateOf(*node) == "wave";
        });
        EXPECT_TRUE(sawItWalk) << "the client saw only where the walk ended";
        client.Screenshot("two_machines/stroller");
    });

    Machine host(Seed());
    StrollerManager& manager = SetUpNetwork(Port(), HostAddress());
    manager.StartHost();
    Node& node = *NetSpawn("stroller.prefab", kStart);
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    host.Pass(0.5f);
    node.Get<Stroller>()->Go();
    StepUntilTheClientEnds(host);
    EXPECT_TRUE(IsAt(node, kEnd, kEndFacing));
}

TEST_F(TwoMachines, TheHostFollowsTheClientsOwnPlayer) {
    Client([&] {
        Machine client(Seed());
        SetUpNetwork(Port(), HostAddress()).StartClient();
        Stroller* own = nullptr;
        client.StepUntil([&] { return (own = FindStroller(true)) != nullptr; });
        EXPECT_TRUE(own->IsLocalPlayer());
        own->Go();
        client.StepUntil([&] { return IsAt(own->GetNode(), kEnd, kEndFacing); });
        // The host leaves once it has seen the walk end; the client stays until then.
        client.StepUntil([] { return !NetworkManager::Singleton()->IsClientConnected(); }, 30);
    });

    Machine host(Seed());
    StrollerManager& manager = SetUpNetwork(Port(), HostAddress());
    manager.playersToo = true;
    manager.StartHost();
    Stroller* theirs = nullptr;
    host.StepUntil([&] { return (theirs = FindStroller(false)) != nullptr; }, 30);
    const Ref<Node> node = &theirs->GetNode();
    EXPECT_FALSE(theirs->HasAuthority());
    host.StepUntil([&] { return IsAt(*node, kEnd, kEndFacing) && StateOf(*node) == "wave"; });
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
}  // namespace engine
