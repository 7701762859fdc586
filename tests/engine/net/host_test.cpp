/*
 * Runs a host whose own client is the only peer, and checks how calls, start callbacks and object
 * numbers behave there. The lantern writes down what reaches it in `heard`, so a test can compare
 * both content and order. Calls are not run where they are sent: they arrive on later frames,
 * which is why the tests step between sending and checking. Tests that look only at calls clear
 * the start notes first.
 */
#include "engine/net/messages.h"
#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/document.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;

/// A small networked object that notes what reaches it.
class Lantern : public NetComponent {
public:
    static void Describe(Schema<Lantern>& schema) {
        schema.Inherit<NetComponent>();
        schema.Field("m_nOil", &Lantern::m_nOil);
        schema.Sync("m_nOil", &Lantern::m_nOil);
        schema.Command("CmdLight", &Lantern::CmdLight);
        schema.Command("CmdKnock", &Lantern::CmdKnock, AnyClient);
        schema.Command("CmdCarry", &Lantern::CmdCarry);
        schema.Rpc("RpcShine", &Lantern::RpcShine);
    }

    // The sender passes only the brightness and the name; `from` is filled in on the server. The
    // answer doubles the brightness and carries one ray, so a command with 4 comes back as "shine
    // 8 1".
    void CmdLight(const Peer& from, int nBrightness, std::string szWho) {
        heard.push_back(fmt::format("light {} {} host-client={}", nBrightness, szWho, from.isHostClient));
        SendToAll(&Lantern::RpcShine, nBrightness * 2, std::vector<Vec2>{{1, 2}});
    }
    void CmdKnock(int nTimes) { heard.push_back(fmt::format("knock {}", nTimes)); }
    // Notes only the sum of the text sizes, so a load near the message limit can be checked by one
    // number.
    void CmdCarry(std::vector<std::string> listLoad) {
        std::size_t nBytes = 0;
        for (const std::string& szLoad : listLoad) nBytes += szLoad.size();
        heard.push_back(fmt::format("carry {}", nBytes));
    }
    void RpcShine(int nBrightness, std::vector<Vec2> listRays) {
        heard.push_back(fmt::format("shine {} {}", nBrightness, listRays.size()));
    }

    int m_nOil = 3;
    std::vector<std::string> heard;

protected:
    // These four notes give the order of an object's start. A lantern that was never spawned on
    // the network gets only the last one.
    void OnStartServer() override { heard.push_back("start server"); }
    void OnStartClient() override { heard.push_back("start client"); }
    void OnStartLocalPlayer() override { heard.push_back("start local player"); }
    void OnFirstFrame() override { heard.push_back("first frame"); }
};

class Host : public EngineTest {
protected:
    Host() {
        Registry::Shared().Add<Lantern>();
        ProvideYaml("lantern.prefab", "NetIdentity: {}\nLantern: {}\n");
        RegisterSpawnable("lantern.prefab");
        Node& node = Node::Create("Network");
        // Port 0 leaves the choice of a free port to the system, so the test does not depend on a
        // fixed one being unused.
        node.Add<EnetTransport>([](EnetTransport& transport) { transport.port = 0; });
        manager = &node.Add<NetworkManager>([](NetworkManager& m) { m.maxConnections = 2; });
    }

    NetworkManager* manager;
};

TEST_F(Host, RunsCommandsAndRemoteCallsOfItsOwnClientOnLaterFrames) {
    manager->StartHost();
    ASSERT_TRUE(manager->IsHost());
    // The owner is the host's own client and the object is its player, so the lantern counts as
    // local player and has authority below.
    Node* node = NetSpawn("lantern.prefab", {1, 2, 0}, {}, manager->ServerConnection().id, true);
    ASSERT_NE(node, nullptr);
    auto& lantern = *node->Get<Lantern>();
    Step();
    EXPECT_THAT(lantern.heard, ElementsAre("start server", "start client", "start local player", "first frame"));
    EXPECT_NE(lantern.NetId(), 0u);
    EXPECT_TRUE(lantern.IsLocalPlayer());
    EXPECT_TRUE(lantern.HasAuthority());
    EXPECT_EQ(NetIdentity::Find(lantern.NetId()), node->Get<NetIdentity>());

    lantern.heard.clear();
    lantern.Send(&Lantern::CmdLight, 4, "me");
    // `Send` only queues, even though server and client share this process.
    EXPECT_TRUE(lantern.heard.empty());
    Step(2);
    // The command has run by now, but the remote call that it sent from inside is itself still on
    // its way and needs further frames.
    EXPECT_THAT(lantern.heard, ElementsAre("light 4 me host-client=true"));
    Step(2);
    EXPECT_THAT(lantern.heard, ElementsAre("light 4 me host-client=true", "shine 8 1"));
}

/// Texts for CmdCarry whose message, with the object's id, component and call, is `nBytes` long.
std::vector<std::string> LoadOfAMessage(std::size_t nBytes) {
    // 7 bytes name the call, 4 count the texts and 4 give each text's length.
    std::size_t nLeft = nBytes - 7 - 4 - 4 * 4;
    std::vector<std::string> listLoad;
    // Fills the texts in turn up to the limit of one text, and always makes four, as their lengths
    // are already counted. With 2 * kMostTextBytes + 5 left, the sizes are full, full, 5 and 0.
    // `nBytes` must be at least 27, or the unsigned subtraction above wraps, and what does not fit
    // into four texts is left out.
    for (int i = 0; i < 4; ++i) {
        const std::size_t nText = std::min<std::size_t>(nLeft, kMostTextBytes);
        listLoad.emplace_back(nText, 'o');
        nLeft -= nText;
    }
    return listLoad;
}

TEST_F(Host, SendsACallAsLargeAsAMessageAndRefusesOneByteMoreWhereItIsSent) {
    manager->StartHost();
    auto& lantern = *NetSpawn("lantern.prefab", {}, {}, manager->ServerConnection().id, true)->Get<Lantern>();
    Step();
    lantern.heard.clear();
    lantern.Send(&Lantern::CmdCarry, LoadOfAMessage(kMostMessageBytes));
    Step(2);
    // The 27 bytes taken off are the call's name, the count and the four lengths, so every byte of
    // text arrived.
    EXPECT_THAT(lantern.heard, ElementsAre(fmt::format("carry {}", kMostMessageBytes - 7 - 4 - 16)));

    lantern.heard.clear();
    // The error is announced before the call that causes it. One byte too many is refused on
    // sending, so the command never reaches the lantern.
    ExpectErrorLine("CmdCarry on");
    lantern.Send(&Lantern::CmdCarry, LoadOfAMessage(kMostMessageBytes + 1));
    lantern.Send(&Lantern::CmdKnock, 7);
    Step(2);
    EXPECT_THAT(lantern.heard, ElementsAre("knock 7")) << "the frame's other calls go on without it";
}

TEST_F(Host, DropsRemoteCallsWithoutAServerAndCommandsWithoutAClient) {
    ProvideYaml("loose.prefab", "NetIdentity: {}\nLantern: {}\n");
    // Cloned from the template without `NetSpawn`, and with no host started, so the lantern has no
    // number and is on neither side.
    auto& lantern = *LoadTemplate("loose.prefab")->Clone().Get<Lantern>();
    EXPECT_EQ(lantern.NetId(), 0u);
    EXPECT_FALSE(lantern.IsServer());
    EXPECT_FALSE(lantern.IsClient());
    // One line for each direction: the remote call has no server to send it, the command no
    // client.
    ExpectErrorLine("Remote call RpcShine");
    ExpectErrorLine("Command CmdKnock");
    lantern.SendToAll(&Lantern::RpcShine, 1, std::vector<Vec2>{});
    lantern.Send(&Lantern::CmdKnock, 1);
    Step(2);
    EXPECT_THAT(lantern.heard, ElementsAre("first frame")) << "it plays on alone, with no start callback";
}

}  // namespace

// An object that a scene places switched off is numbered, yet never created, so it says nothing when it goes with its
// scene: the scene's next visit must number it again, as the first did.
TEST_F(Host, NumbersASceneObjectPlacedSwitchedOffAgainWhenItsSceneComesBack) {
    // The lamp is placed switched on beside the cub, so both kinds of scene object are compared
    // across the visits.
    ProvideYaml("Den.scene", "children: {Cub: {active: false, NetIdentity: {}}, Lamp: {NetIdentity: {}}}");
    ProvideYaml("Yard.scene", "children: {Post: {}}");
    manager->StartHost();
    // Looks through the loaded roots by name, switched off ones included. It gives null when the
    // scene is not loaded, so `numbers` may be called only while Den is there.
    const auto identity = [](std::string_view szName) -> NetIdentity* {
        for (Node* pRoot : Scenes::Roots()) {
            if (pRoot->Name() == szName) return pRoot->Get<NetIdentity>();
        }
        return nullptr;
    };
    const auto numbers = [&] { return std::vector{identity("Cub")->NetId(), identity("Lamp")->NetId()}; };
    manager->ServerChangeScene("Den");
    // The change of scene takes some frames, so each one is stepped through before the next
    // begins.
    Step(3);
    const std::vector<std::uint32_t> listFirst = numbers();
    EXPECT_NE(listFirst[0], 0u);
    manager->ServerChangeScene("Yard");
    Step(3);
    manager->ServerChangeScene("Den");
    Step(3);
    // The second visit gives both objects the same numbers as the first.
    EXPECT_EQ(numbers(), listFirst);
    // The number must lead to the cub loaded now, not to the one that went with the first visit.
    EXPECT_EQ(NetIdentity::Find(listFirst[0]), identity("Cub"));
}
