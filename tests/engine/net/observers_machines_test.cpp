#include "engine/net/identity.h"
#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "support/log_watch.h"
#include "support/two_machines.h"

namespace {

using namespace engine;
using testing::ElementsAre;

/// A lamp that the host lights: how bright and which colour it shines are its state, a flash is a moment. Like a
/// creature's label, what it shows is set afresh when it is created.
class Lamp : public NetComponent {
public:
    static void Describe(Schema<Lamp>& schema) {
        schema.Inherit<NetComponent>();
        schema.Field("nLitAtStart", &Lamp::nLitAtStart);
        schema.Rpc("RpcShine", &Lamp::RpcShine, StateRpc);
        schema.Rpc("RpcTint", &Lamp::RpcTint, StateRpc);
        schema.Rpc("RpcFlash", &Lamp::RpcFlash);
    }

    void RpcShine(int nBrightness) {
        shines.push_back(nBrightness);
        shown = fmt::format("{} {}", nBrightness, tint);
    }
    void RpcTint(std::string szTint) { tint = std::move(szTint); }
    void RpcFlash(int nFlash) { flashes.push_back(nFlash); }

    /// On the host, lit as soon as it starts there.
    int nLitAtStart = 0;
    std::string shown;
    std::string tint = "white";
    std::vector<int> shines;
    std::vector<int> flashes;

protected:
    void OnCreated() override { shown = "dark"; }
    void OnStartServer() override {
        if (nLitAtStart != 0) SendToAll(&Lamp::RpcShine, nLitAtStart);
    }
};

class ObserversOnTwoMachines : public TwoMachines {
protected:
    NetworkManager& Prepare() const {
        Registry::Shared().Add<Lamp>();
        ProvideYaml("lamp.prefab", "NetIdentity: {}\nLamp: {nLitAtStart: 9}\n");
        ProvideYaml("yard.scene", R"(
children:
  Porch: {NetIdentity: {}, Lamp: {}}
  Shed:
    active: false
    children:
      Lantern: {NetIdentity: {}, Lamp: {}}
)");
        RegisterSpawnable("lamp.prefab");
        Scenes::Load("yard");
        return OpenNetwork();
    }

    static Lamp& Find(std::string_view name) { return *Scenes::FindNode(name)->Get<Lamp>(); }
};

TEST_F(ObserversOnTwoMachines, AClientThatComesLaterIsShownTheLastStateOfEachObjectButNoPastEvent) {
    Client([&] {
        Machine client(Seed());
        NetworkManager& manager = Prepare();
        manager.StartClient();
        client.StepUntil([&] { return manager.IsClientReady(); });
        Lamp& porch = Find("Porch");
        client.StepUntil([&] { return porch.shown == "2 amber"; });
        EXPECT_THAT(porch.shines, ElementsAre(2)) << "only the last of the states sent before it came";
        EXPECT_THAT(porch.flashes, ElementsAre()) << "a flash that it did not see is over";

        // The shed is shut here: what the host told its lantern waits until it is opened and the lantern made.
        Scenes::FindNode("Shed")->SetActive(true);
        client.Step();
        client.Step();
        EXPECT_EQ(Find("Lantern").shown, "5 white");

        // A lamp that the host brings later is lit from its first frame, and no call about it comes before it does.
        client.StepUntil([&] {
            const auto lamps = Scenes::FindAll<Lamp>();
            return std::ranges::any_of(lamps, [](const Lamp* lamp) { return lamp->shown == "9 white"; });
        });
        client.StepUntil([&] { return porch.flashes == std::vector{8}; });
        EXPECT_EQ(CountLogLines("dropped a message"), 0);
    });
    Machine host(Seed());
    NetworkManager& manager = Prepare();
    manager.StartHost();
    Lamp& porch = Find("Porch");
    porch.SendToAll(&Lamp::RpcShine, 1);
    porch.SendToAll(&Lamp::RpcTint, std::string("amber"));
    porch.SendToAll(&Lamp::RpcFlash, 7);
    porch.SendToAll(&Lamp::RpcShine, 2);
    Find("Lantern").SendToAll(&Lamp::RpcShine, 5);
    host.Step();
    host.Step();
    EXPECT_EQ(porch.shown, "2 amber");
    EXPECT_THAT(porch.flashes, ElementsAre(7));

    // A client in the scene already is ready as soon as it has come.
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    host.Pass(Slowness());
    NetSpawn("lamp.prefab", Vec3{1, 1, 0});
    host.Pass(0.5f);
    porch.SendToAll(&Lamp::RpcFlash, 8);
    StepUntilTheClientEnds(host);
}

}  // namespace
