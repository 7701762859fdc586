/*
 * Runs a host and a client as two machines and checks that NetTransformSync and NetAnimatorSync
 * carry movement and animator states between them. In each test the block given to Client() is the
 * client's side, and the code after it is the host's; both call Open() so that templates, scenes
 * and port agree. The machine with authority moves a lamp through Walk(), while the other observes
 * its copy through Follow(). The host keeps stepping until the client ends, because the client
 * still needs its updates.
 */
#include "engine/animation/animator.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/synchronisers.h"
#include "engine/net/transport.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "support/two_machines.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Both targets differ from the origin in x, the one coordinate that Follow() records.
constexpr Vec3 kHostsLampGoesTo{5, 2, 0};
constexpr Vec3 kClientsLampGoesTo{-3, 1, 0};

class SynchronisersOnTwoMachines : public TwoMachines {
protected:
    /// The same lamps on either machine: each swings once and settles, or spins while it is told to.
    NetworkManager& Open() {
        ProvideYaml("lamp.controller", R"(
            states:
              still: {loop: true}
              swing: {length: 0.5, then: still}
              spin: {loop: true, when: Spinning})");
        ProvideYaml("lamp.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            Animator: {controller: lamp.controller}
            NetAnimatorSync: {})");
        // Needed on both machines, as the host spawns the lamp by this key and the client builds
        // its own copy.
        RegisterSpawnable("lamp.prefab");
        ProvideYaml("Yard.scene", "children: {YardLamp: {from: lamp, at: [-1, -1]}}");
        Node& node = Node::Create("Network");
        node.Add<EnetTransport>([&](EnetTransport& transport) { transport.port = Port(); });
        return node.Add<NetworkManager>([&](NetworkManager& manager) { manager.networkAddress = HostAddress(); });
    }

    static std::vector<Node*> Lamps() {
        std::vector<Node*> lamps;
        for (NetTransformSync* sync : Scenes::FindAll<NetTransformSync>()) lamps.push_back(&sync->GetNode());
        return lamps;
    }
    // Gives the first lamp whose authority matches, or null when there is none, so callers wait
    // until both lamps exist before they dereference it.
    static Node* Lamp(bool drivenHere) {
        for (Node* lamp : Lamps()) {
            if (lamp->Get<NetIdentity>()->HasAuthority() == drivenHere) return lamp;
        }
        return nullptr;
    }

    /// Walks the lamp to a place over a second, turning as it goes.
    static void Walk(Player& player, Node& lamp, Vec3 to, float facing) {
        const Vec3 from = lamp.Position();
        for (int frame = 1; frame <= kFramesPerSecond; ++frame) {
            // Runs from one frame's share up to exactly 1, so the last step lands on the target
            // itself. The angle is scaled from zero, which expects a lamp that starts unturned.
            const float t = static_cast<float>(frame) / kFramesPerSecond;
            lamp.SetPosition(Lerp(from, to, t));
            lamp.SetAngles({0, 0, facing * t});
            player.Step();
        }
    }

    struct Seen {
        std::vector<float> places;
        std::vector<std::string> states;
    };

    /// Watches a lamp that the other machine drives from the moment it sets off until it stands at its place and
    /// has settled, noting each new place and animator state.
    static Seen Follow(Player& player, const Node& lamp, Vec3 to, float facing) {
        // Spawned lamps start at the origin, so leaving it marks the start of the walk. A lamp
        // placed elsewhere would pass this wait at once.
        player.StepUntil([&] { return lamp.Position() != Vec3(); });
        Seen seen;
        const Animator& animator = *lamp.Get<Animator>();
        player.StepUntil([&] {
            const float x = lamp.Position().x;
            // Only changes are noted, so frames in which the copy stands still add nothing, and
            // the number of entries tells how finely it glided.
            if (seen.places.empty() || seen.places.back() != x) seen.places.push_back(x);
            if (seen.states.empty() || seen.states.back() != animator.StateName()) {
                seen.states.emplace_back(animator.StateName());
            }
            return glm::length(lamp.Position() - to) < 1e-4f &&
                   std::abs(DeltaDegrees(lamp.Angles().z, facing)) < 1e-2f && animator.StateName() != "swing";
        });
        return seen;
    }
};

TEST_F(SynchronisersOnTwoMachines, EachMachineDrivesItsOwnAndTheOtherGlidesAfterItAndPlaysItsStates) {
    Client([&] {
        Machine client(Seed());
        NetworkManager& manager = Open();
        manager.StartClient();
        // The host's lamp and this client's own player.
        client.StepUntil([] { return Lamps().size() == 2; });
        Node& own = *Lamp(true);
        Node& hosts = *Lamp(false);
        ASSERT_TRUE(own.Get<NetIdentity>()->IsLocalPlayer());
        // Started before the walk, because the host begins noting states as soon as the lamp moves
        // and expects to see nothing but "spin".
        own.Get<Animator>()->Play("spin");
        Walk(client, own, kClientsLampGoesTo, 180);

        // The host's lamp glides in many small steps, swings once and settles as the host's does, and this copy
        // takes no transition of its own.
        hosts.Get<Animator>()->SetBool("Spinning", true);
        const Seen seen = Follow(client, hosts, kHostsLampGoesTo, 90);
        // Far more places than the ten reports of that second.
        EXPECT_GT(seen.places.size(), 40u);
        EXPECT_THAT(seen.states, ElementsAre("swing", "still"));
        // Half a second more would reveal a late transition on the copy, or a correction from the
        // host to the lamp that this client drives.
        client.Pass(0.5f);
        EXPECT_EQ(hosts.Get<Animator>()->StateName(), "still");
        EXPECT_EQ(own.Position(), kClientsLampGoesTo);
        manager.StopClient(false);
    });

    Machine host(Seed());
    NetworkManager& manager = Open();
    manager.StartHost();
    // Spawned without a connection, so the host keeps authority over this one.
    Node& own = *NetSpawn("lamp.prefab", {}, {});
    // The host's own client counts as a connection, so two means that the remote one is in, at
    // index 1.
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    Node& clients = *NetSpawn("lamp.prefab", {}, {}, manager.Connections().at(1).id, true);
    EXPECT_FALSE(clients.Get<NetIdentity>()->HasAuthority());

    // The host waits for the client's walk to finish before it starts its own, so the client is
    // free to follow the second lamp from its start.
    const Seen seen = Follow(host, clients, kClientsLampGoesTo, 180);
    EXPECT_GT(seen.places.size(), 40u);
    EXPECT_THAT(seen.states, ElementsAre("spin"));

    // The swing lasts 0.5 seconds and the walk a full second, so the lamp is back in "still"
    // before it arrives, and the client sees both states on the way.
    own.Get<Animator>()->Play("swing");
    Walk(host, own, kHostsLampGoesTo, 90);
    StepUntilTheClientEnds(host);
}

TEST_F(SynchronisersOnTwoMachines, AClientThatComesLaterFindsAPlacedObjectWhereTheHostLeftItAndInItsState) {
    Client([&] {
        Machine client(Seed());
        NetworkManager& manager = Open();
        Scenes::Load("Yard");
        // Taken before connecting and used afterwards: the host's state has to reach this very
        // node, not a replacement for it.
        Node& lamp = *Scenes::FindNode("YardLamp");
        EXPECT_EQ(lamp.Position(), Vec3(-1, -1, 0));
        manager.StartClient();
        client.StepUntil(
            [&] { return lamp.Position() == Vec3(1, 1, 0) && lamp.Get<Animator>()->StateName() == "spin"; });
        // The position has to match exactly, while the angle is allowed a small rounding error.
        EXPECT_NEAR(lamp.Angles().z, 45, 1e-3);
        manager.StopClient(false);
    });

    Machine host(Seed());
    NetworkManager& manager = Open();
    Scenes::Load("Yard");
    manager.StartHost();
    Node& lamp = *Scenes::FindNode("YardLamp");
    lamp.SetPosition({1, 1, 0});
    lamp.SetAngles({0, 0, 45});
    lamp.Get<Animator>()->Play("spin");
    host.Pass(0.5f);
    // Only the host's own client is connected so far, so the remote one has missed the changes and
    // must learn the result on joining.
    EXPECT_EQ(manager.Connections().size(), 1u);
    StepUntilTheClientEnds(host);
}

}  // namespace
}  // namespace engine
