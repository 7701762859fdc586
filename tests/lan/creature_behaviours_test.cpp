#include <limits>
#include <string_view>

#include "combat/fight/indicators.h"
#include "core/client_global.h"
#include "engine/animation/animator.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/player/animation_part.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/log_watch.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanBehaviorPart;

constexpr engine::Vec3 kCreatureAt{3, 1, 0};
/// What the other machine tells the host that it has seen.
constexpr std::string_view kSawTheCircle = "saw the circle";
constexpr std::string_view kSawItInTheMouth = "saw it in the mouth";
constexpr std::string_view kSawItOnTheTail = "saw it on the tail";
constexpr std::string_view kSawTheSpit = "saw the spit";
constexpr std::string_view kSawItHowl = "saw it howl";
constexpr std::string_view kSawItsExit = "saw its exit";
constexpr std::string_view kSawItRun = "saw it run";
constexpr std::string_view kSawItArrive = "saw it arrive";

/// A creature's behaviours on the host and what the other machine sees of them.
class LanCreatureBehaviours : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("lan_test_biter.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            Animator: {controller: weapon.controller}
            CAnimationEventTrigger: {}
            NetAnimatorSync: {}
            CLanEntity: {}
            CLanAnimationPart: {}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 101, nEditorValue: 3000}]}
            CLanMovementPart: {}
            CLanRotationPart: {}
            CLanBehaviorPart:
              m_listConfigBehavior:
                - {szBehaviorName: nothing, eBehavior: 0}
                - {szBehaviorName: shell, eBehavior: Attack_TurretShell}
                - {szBehaviorName: howl, eBehavior: PlayAnimation, PlayAnimation_szTickParam: roar,
                   PlayAnimation_bLimitTime: true, PlayAnimation_fKeepTime: 1.5,
                   PlayAnimation_listAnimationConfig: [{szAnimationName: idle}, {szParam: angry, szAnimationName: attack_do}],
                   PlayAnimation_listExitAnimationConfig: [{szAnimationName: attack_pre}]}
                - {szBehaviorName: walk, eBehavior: Move, Move_nMaxSpeed: 101, Move_bUseA: true, Move_fA: 0,
                   Move_fAnimaRunScale: 0.5, Move_listAnimationConfig_RunFront: [{szAnimationName: attack_pre}]}
            children:
              Mouth: {at: [0.5, 0]}
              Tail: {at: [-0.5, 0]})");
        ProvideYaml("lan_test_spit.prefab", "{}");
        engine::RegisterSpawnable("lan_test_biter.prefab");
        return OpenNetwork();
    }

    static CLanBehaviorPart* Part() {
        const auto listPart = engine::Scenes::FindAll<CLanBehaviorPart>();
        return listPart.empty() ? nullptr : listPart.front();
    }
    static engine::Node* Attached(const char* szParent) {
        engine::Node* pNode = Part()->GetNode().Find(szParent);
        return pNode && !pNode->Children().empty() ? pNode->Children().front() : nullptr;
    }
    static std::vector<CIndicatorCircle*> Circles() { return engine::Scenes::FindAll<CIndicatorCircle>(); }
    static int Spits() {
        int nCount = 0;
        for (engine::Node* pNode : engine::Scenes::Roots()) nCount += pNode->Name() == "lan_test_spit" ? 1 : 0;
        return nCount;
    }
    static void Ground() { Spawn("{NavigationArea: {bounds: [0, 0, 20, 10]}}"); }
    static engine::Animator& Animator() { return *Part()->GetNode().Get<engine::Animator>(); }
    static std::string_view State() { return Part()->GetNode().Get<engine::Animator>()->StateName(); }
    /// A second for the other machine to take in what it was sent.
    static void Pause(Player& host) { host.Pass(1); }
    /// Until the other machine says that it has seen what it was sent.
    static void WaitToHear(Player& host, std::string_view szWord) {
        host.StepUntil([&] { return HostHeard(szWord); }, 30 * Slowness());
    }
};

TEST_F(LanCreatureBehaviours, TheHostRelaysIndicatorsAndEffectsAndNamesThatAreNoTemplatesCreateNothing) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil([] { return Part() != nullptr; });

        // Kinds that have no networked behaviour build nothing, and starting them does nothing.
        EXPECT_EQ(Part()->GetBehavior("nothing"), nullptr);
        EXPECT_EQ(Part()->GetBehavior("shell"), nullptr);
        EXPECT_NE(Part()->GetBehaviorConfig("shell"), nullptr);

        // Only the host relays.
        Part()->CreatePrefab("lan_test_spit.prefab", "Mouth");
        client.Step();
        EXPECT_EQ(Attached("Mouth"), nullptr);

        // Each sight is told to the host, which holds it until then or shows it again.
        client.StepUntil([] { return !Circles().empty(); }, 30);
        ASSERT_EQ(Circles().size(), 1u);
        client.Pass(0.2f);
        EXPECT_NEAR(Circles().front()->GetNode().Position().x, kCreatureAt.x, 1e-3f) << "it follows the creature";
        TellTheHost(kSawTheCircle);
        client.StepUntil([] { return Circles().empty(); }, 30);

        client.StepUntil([] { return Attached("Mouth") != nullptr; }, 30);
        TellTheHost(kSawItInTheMouth);
        client.StepUntil([] { return Attached("Tail") != nullptr; }, 30);
        EXPECT_EQ(Attached("Mouth"), nullptr) << "the first effect went when the second came";
        EXPECT_EQ(Attached("Tail")->LocalPosition(), engine::Vec3{});
        TellTheHost(kSawItOnTheTail);
        client.StepUntil([] { return Attached("Tail") == nullptr; }, 30);

        client.StepUntil([] { return Spits() == 1; }, 30);
        TellTheHost(kSawTheSpit);
        client.StepUntil([] { return Spits() == 0; }, 30);
        client.StepUntil([&] { return !manager.IsClientConnected(); });
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::NetSpawn("lan_test_biter.prefab", kCreatureAt);
    host.Step();
    CLanBehaviorPart& part = *Part();
    Pause(host);

    part.PlayIndicator_Circle(part.NetId(), {}, 1, 0, 1000);
    host.StepUntil([] { return !Circles().empty(); });
    WaitToHear(host, kSawTheCircle);
    part.ShutDownIndicator();
    host.StepUntil([] { return Circles().empty(); });
    Pause(host);

    // A name that the manifest does not hold is not looked up; the object stays as it was.
    part.CreatePrefab("lan_test_spit.prefab", "Mouth");
    host.StepUntil([] { return Attached("Mouth") != nullptr; });
    // A second effect takes the place of the first.
    const engine::Ref<engine::Node> pFirst(part.GetPrefab());
    part.CreatePrefab("lan_test_spit.prefab", "Mouth");
    host.StepUntil([&] { return !pFirst && part.GetPrefab(); });
    EXPECT_EQ(part.GetNode().Find("Mouth")->Children().size(), 1u);
    part.CreatePrefab("../../../etc/passwd", "Mouth");
    part.CreatePrefab("lan_test_nothing.prefab", "Mouth");
    WaitToHear(host, kSawItInTheMouth);
    part.UpdatePrefabParent("Tail");
    host.StepUntil([] { return Attached("Tail") != nullptr; });
    EXPECT_EQ(part.GetPrefab()->Parent()->Name(), "Tail");
    EXPECT_FALSE(LAN::IsKnownTemplate("lan_test_nothing.prefab"));
    EXPECT_EQ(CountLogLines("no template named '../../../etc/passwd'"), 1) << "refused before it is looked up";
    WaitToHear(host, kSawItOnTheTail);
    part.ClearPrefab();
    host.StepUntil([] { return Attached("Tail") == nullptr; });
    Pause(host);

    // A behaviour that asks at every step for a template that is missing asks once.
    const int nMissingBefore = CountLogLines("no template named 'lan_test_nothing.prefab'");
    for (int nStep = 0; nStep < 10; ++nStep) {
        part.GetBehavior("howl")->UpdatePrefab("lan_test_nothing.prefab", "Mouth");
        host.Step();
    }
    EXPECT_EQ(CountLogLines("no template named 'lan_test_nothing.prefab'") - nMissingBefore, 1);

    // A time that cannot be waited out ends the effect at once rather than keeping it for good.
    part.SendToAll(&CLanBehaviorPart::RpcAttackCreatePrefab, std::string("lan_test_spit.prefab"), engine::Vec3{1, 2, 0},
                   engine::Vec3{}, 0.5f);
    part.SendToAll(&CLanBehaviorPart::RpcAttackCreatePrefab, std::string("lan_test_nothing.prefab"),
                   engine::Vec3{1, 2, 0}, engine::Vec3{}, 5.f);
    host.StepUntil([] { return Spits() == 1; });
    host.StepUntil([] { return Spits() == 0; });
    // Half a second is less than a machine that has fallen behind may be away: it is spat again until it is seen.
    for (int nAgain = 0; nAgain < 6 && !HostHeard(kSawTheSpit); ++nAgain) {
        part.SendToAll(&CLanBehaviorPart::RpcAttackCreatePrefab, std::string("lan_test_spit.prefab"),
                       engine::Vec3{1, 2, 0}, engine::Vec3{}, 0.5f);
        host.Pass(2);
    }
    EXPECT_TRUE(HostHeard(kSawTheSpit));
    part.SendToAll(&CLanBehaviorPart::RpcAttackCreatePrefab, std::string("lan_test_spit.prefab"), engine::Vec3{1, 2, 0},
                   engine::Vec3{}, -3.f);
    host.Pass(0.2f);
    EXPECT_EQ(Spits(), 0);
    // Past the transport, which drops a call with a float that is not finite, the part holds to the same: such a
    // time ends the effect at once, and such a spot or turn makes none.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    part.RpcAttackCreatePrefab("lan_test_spit.prefab", engine::Vec3{1, 2, 0}, engine::Vec3{}, kNaN);
    part.RpcAttackCreatePrefab("lan_test_spit.prefab", engine::Vec3{kNaN, 2, 0}, engine::Vec3{}, 5.f);
    part.RpcAttackCreatePrefab("lan_test_spit.prefab", engine::Vec3{1, 2, 0}, engine::Vec3{0, 0, kNaN}, 5.f);
    host.Pass(0.2f);
    EXPECT_EQ(Spits(), 0);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

// The host plays the creature's animation; the other machine sees it through the animator's synchroniser.
TEST_F(LanCreatureBehaviours, APlayedAnimationTicksOnTheHostEndsWithItsExitAndLeavesNoCallbackBehind) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil([] { return Part() != nullptr; });
        client.StepUntil([] { return State() == "attack_do"; }, 30);
        TellTheHost(kSawItHowl);
        client.StepUntil([] { return State() == "attack_pre"; }, 30);
        TellTheHost(kSawItsExit);
        EXPECT_EQ(Part()->GetCurrentBehaviorName(), "") << "nothing is queued on this machine";
        client.StepUntil([&] { return !manager.IsClientConnected(); });
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::NetSpawn("lan_test_biter.prefab", kCreatureAt);
    host.Step();
    CLanBehaviorPart& part = *Part();
    Pause(host);

    std::vector<std::string> listSeen;
    const auto note = [&](const std::string& szWhat) { listSeen.push_back(szWhat); };
    part.SetBehaviorParam("angry");
    part.SetBehavior(
        "howl", nullptr, {&part.GetNode(), [&](const std::string& s) { note("active:" + s); }}, nullptr,
        {&part.GetNode(), [&](const std::string& s) { note("done:" + s); }},
        {&part.GetNode(), [&](const std::string& s, const std::string& p) { note("tick:" + s + ":" + p); }}, false);
    EXPECT_EQ(State(), "attack_do");
    host.Pass(2);
    EXPECT_THAT(listSeen, testing::ElementsAre("active:howl", "tick:howl:roar", "done:howl"));
    EXPECT_EQ(State(), "attack_pre") << "its exit";
    EXPECT_EQ(part.GetCurrentBehaviorName(), "");
    // The howl lasts a second and a half, less than a machine that has fallen behind may be away.
    for (int nAgain = 0; nAgain < 6 && !HostHeard(kSawItHowl); ++nAgain) {
        part.SetBehavior("howl", false);
        host.Pass(2);
    }
    WaitToHear(host, kSawItsExit);

    // A later clip of the creature no longer reaches the finished behaviour.
    part.GetNode().Get<LAN::CLanAnimationPart>()->PlayAnimation("attack_do", true);
    host.Pass(1);
    EXPECT_EQ(listSeen.size(), 3u);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

// With acceleration asked for but no rate, the creature runs at its top speed rather than standing for good.
TEST_F(LanCreatureBehaviours,
       ACreatureRunsOnTheHostAndTheOtherMachineSeesItGoAndArriveAndThenItsDestructionLeavesNothing) {
    Client([&] {
        Game client(Seed());
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil([] { return Part() != nullptr; });
        client.StepUntil([] { return Animator().speed == 1.5f && State() == "attack_pre"; }, 30);
        TellTheHost(kSawItRun);
        client.StepUntil([] { return Part()->GetNode().Position().x > 7.99f && Animator().speed == 1; }, 30);
        EXPECT_NEAR(Part()->GetNode().Position().y, kCreatureAt.y, 1e-3f);
        TellTheHost(kSawItArrive);
        client.StepUntil([] { return Part() == nullptr; });
        client.StepUntil([&] { return !manager.IsClientConnected(); });
    });

    Game host(Seed());
    Ground();
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::NetSpawn("lan_test_biter.prefab", kCreatureAt);
    host.Step();
    CLanBehaviorPart& part = *Part();
    Pause(host);

    int nArrived = 0;
    part.GetBehaviorConfig("walk")->Move_R_v3TargetPos = {8, kCreatureAt.y, 0};
    part.SetBehavior("walk", nullptr, nullptr, nullptr, {&part.GetNode(), [&](const std::string&) { ++nArrived; }},
                     false);
    host.Pass(1);
    EXPECT_NEAR(part.GetNode().Position().x, kCreatureAt.x + 3, 0.1f) << "three units a second";
    host.Pass(1.5f);
    EXPECT_EQ(nArrived, 1);
    EXPECT_EQ(part.GetCurrentBehaviorName(), "");
    // The run is over within two seconds, less than a machine that has fallen behind may be away: it runs back and
    // there again until it has been seen.
    for (int nAgain = 0; nAgain < 4 && !HostHeard(kSawItRun); ++nAgain) {
        for (const float fX : {kCreatureAt.x, 8.0f}) {
            part.GetBehaviorConfig("walk")->Move_R_v3TargetPos = {fX, kCreatureAt.y, 0};
            part.SetBehavior("walk", false);
            host.Pass(2.5f);
        }
    }
    WaitToHear(host, kSawItArrive);

    // Destroyed while it runs, without a shut-down: nothing of it is left to call.
    part.GetBehaviorConfig("walk")->Move_R_v3TargetPos = {2, 8, 0};
    part.SetBehavior("walk", false);
    host.Pass(0.3f);
    engine::NetDestroy(part.GetNode());
    host.Pass(0.5f);
    EXPECT_EQ(Part(), nullptr);
    Pause(host);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
