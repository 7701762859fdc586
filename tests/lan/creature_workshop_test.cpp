#include <string>

#include "combat/displays/lightning.h"
#include "combat/fight/hit_rules.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/slider_follow.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/fa_dian_ji.h"
#include "lan/ai/creatures/gu_yong_dog.h"
#include "lan/ai/creatures/shan_dian_quan.h"
#include "lan/ai/creatures/ye_dan.h"
#include "lan/ai/dog/gu_yong_dog_out.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/game/lan_players.h"
#include "support/game/tutorials.h"
#include "support/two_machines.h"
#include "world/scenes/scene_marks.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanMainCharacter;
using LanPlayers::First;
using LanPlayers::State;

constexpr engine::Vec3 kHostAt{22, 5, 0};
constexpr engine::Vec3 kClientAt{25, 9, 0};

/// A sleeping pair beside the dynamo, switched on by the host and followed by the other machine.
constexpr const char* kSleepers = "lan_test_sleepers.prefab";
/// A heap that the dog may work: its search point is tagged for the dog and empties the heap.
constexpr const char* kHeap = "lan_test_dog_heap.prefab";

/// The workshop's creatures on two machines, in the game's world at home, with both players' characters there.
class LanWorkshopOnTwoMachines : public LanAtHomeTest {
protected:
    engine::NetworkManager& Open(Game& game) const {
        return OpenAtHome(
            game, {"lan_fadianji.prefab", "lan_shandianquan.prefab", "lan_yedan.prefab", "lan_guyong_dog.prefab"}, [] {
                ProvideLanCallGroup(kSleepers, {"One", "Two"}, 0);
                ProvideYaml(kHeap, R"(
                NetIdentity: {}
                CLanEntity: {nCustomID: 19999}
                CLanFSMPart:
                  m_listState:
                    - {nStateID: 0, listEnableGameobj: [Full, Search], listNextState: [{nNextStateID: 10, nParam: 1}]}
                    - {nStateID: 10, listEnableGameobj: [Empty]}
                children:
                  Full: {}
                  Empty: {}
                  Search:
                    from: lan/points/lan_operate_point
                    CLanFSMFunction_Base: {m_pFSMPart: .., m_nFSMParam: 1}
                    CLanOperatePoint: {pTargetFSMFunction: ., Tag_eSceneObj: 1, Tag_fTriggerKeepDist: 0.6})");
                engine::RegisterSpawnable(kHeap);
            });
    }
    static engine::Node* Root(std::string_view szName) {
        for (engine::Node* pNode : engine::Scenes::Roots()) {
            if (pNode->Name() == szName) return pNode;
        }
        return nullptr;
    }
    static int Awake(const engine::Node* pGroup) {
        int nAwake = 0;
        for (const engine::Node* pChild : pGroup ? pGroup->Children() : std::vector<engine::Node*>{})
            nAwake += pChild->IsActiveSelf() ? 1 : 0;
        return nAwake;
    }
    /// A blow of the host's own player on whatever stands at the point.
    static void Strike(engine::Vec3 v3At, int nATK) {
        CLanEntity& me = *CLanMainCharacter::localPlayer();
        LAN::sLanFightData blow{.UID = me.UID(), .nCampID = me.fightObj->campID, .nATK = nATK};
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(v3At);
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(v3At), 0.5f, blow, false, 1);
    }
    /// The share of the character's bar of hit points, as this machine draws it.
    static float BarOf(const CLanEntity& character) {
        return character.GetNode().Find("Slider_HP")->Get<CUISliderFollow>()->value();
    }
    static int SubState(const LAN::CLanAIFSM& mind) {
        const auto* pGroup = dynamic_cast<const LAN::CLanAIHState*>(mind.GetCurState());
        const LAN::ILanAIState* pSub = pGroup ? pGroup->GetCurState() : nullptr;
        return pSub ? pSub->GetStateID() : -1;
    }
};

// The players' blows charge the dynamo on the host; the other machine reads the charge for its bar. Full, it empties
// and its call wakes its sleepers one at each crackle, which the other machine is shown.
TEST_F(LanWorkshopOnTwoMachines, TheDynamoFillsAsItIsStruckEmptiesAndWakesItsSleepersOnBothMachines) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        client.StepUntil([] { return First<LAN::CLanAIFSM_FaDianJi>() && Root("lan_test_sleepers"); });
        LAN::CLanAIFSM_FaDianJi& dynamo = *First<LAN::CLanAIFSM_FaDianJi>();
        EXPECT_EQ(dynamo.GetCurState(), nullptr) << "its mind runs on the host alone";
        const engine::SpriteRenderer* pFill = dynamo.GetNode().Find<engine::SpriteRenderer>("Fill");
        client.StepUntil([&] { return dynamo.GetEnergyPercent() > 0.3f && pFill->Size().x > 1; }, 20);
        client.Screenshot("lan_dynamo_charging");
        client.StepUntil([] { return Awake(Root("lan_test_sleepers")) == 2; }, 20);
        EXPECT_LT(dynamo.GetEnergyPercent(), 0.2f) << "it emptied as it called";
        client.Screenshot("lan_dynamo_called");
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    engine::Node& sleepers = *engine::NetSpawn(kSleepers, {18, 8, 0});
    engine::Node& wakePoint = engine::Node::Create("WakePoint");
    wakePoint.SetPosition({20, 8, 0});
    const engine::Vec3 v3Dynamo{20, 6, 0};
    engine::NetSpawn("lan_fadianji.prefab", v3Dynamo);
    host.StepUntil(LanPlayers::BothHere);
    LAN::CLanAIFSM_FaDianJi& dynamo = *First<LAN::CLanAIFSM_FaDianJi>();
    auto& data = *dynamo.GetNode().Get<LAN::CLanAIData_FaDianJi>();
    data.Custom_Call_Parent = &sleepers;
    data.Custom_SpawnPoint = &wakePoint;
    host.Step(2);
    if (!dynamo.IsActive()) dynamo.Active();
    ASSERT_TRUE(dynamo.IsActive());
    EXPECT_EQ(Awake(&sleepers), 0) << "waking the dynamo sends its sleepers to sleep";

    // Six blows fill it from empty; a few of them drain away between the blows, so it takes a seventh or so.
    for (int i = 0; i < 12 && State(dynamo) == 0; ++i) {
        Strike(v3Dynamo, 1);
        host.Step(3);
        if (i == 3) host.Screenshot("lan_dynamo_charging");
    }
    host.StepUntil([&] { return State(dynamo) == static_cast<int>(LAN::CLanAIFSM_FaDianJi::eAIState::Call); }, 2);
    EXPECT_EQ(dynamo.GetEnergyPercent(), 0) << "full, it empties at once";
    host.StepUntil([&] { return Awake(&sleepers) == 2; }, 5);
    EXPECT_NEAR(glm::distance(engine::Vec2(sleepers.Children()[0]->Position()), engine::Vec2(20, 8)), 0, 1e-3f);
    host.StepUntil([&] { return State(dynamo) == static_cast<int>(LAN::CLanAIFSM_FaDianJi::eAIState::OnHit); }, 5);
    host.Screenshot("lan_dynamo_called");
    StepUntilTheClientEnds(host);
}

// The lightning hound strikes everything about it on the host at its interval; both machines draw the bolt.
TEST_F(LanWorkshopOnTwoMachines, TheLightningHoundStrikesAroundItselfAndBothMachinesDrawTheBolt) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        client.StepUntil([] { return First<CUVChainLightning>() != nullptr; }, 30);
        const CUVChainLightning& bolt = *First<CUVChainLightning>();
        EXPECT_TRUE(bolt.start && bolt.target) << "from the hound to the one struck";
        client.Screenshot("lan_lightning_client");
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    engine::NetSpawn("lan_shandianquan.prefab", kHostAt + engine::Vec3{1.2f, 0, 0});
    host.StepUntil(LanPlayers::BothHere);
    host.StepUntil([] { return First<LAN::CLanAIFSM_ShanDianQuan>() != nullptr; });
    LAN::CLanAIFSM_ShanDianQuan& hound = *First<LAN::CLanAIFSM_ShanDianQuan>();
    host.Step(2);
    if (!hound.IsActive()) hound.Active();
    CLanEntity& me = *CLanMainCharacter::localPlayer();
    const int nMyHP = me.fightObj->GetCurHP();
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 10);
    host.StepUntil([] { return First<CUVChainLightning>() != nullptr; }, 2);
    host.Screenshot("lan_lightning_host");
    // The bolt goes after half a second, whatever its ends do meanwhile.
    host.StepUntil([] { return First<CUVChainLightning>() == nullptr; }, 1);
    StepUntilTheClientEnds(host);
}

// The hound's strike starts no fight, yet it makes the one struck wait again before healing, the client's character as
// much as the host's: the host, which paces the healing, restarts that wait for a blow that it only passes on.
TEST_F(LanWorkshopOnTwoMachines, TheHoundsStrikeMakesTheClientsCharacterWaitBeforeItHeals) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        const CLanEntity& me = LanPlayers::Own();
        const LAN::CLanFightObj& fight = *me.fightObj;
        const int nMax = fight.GetMaxHP();
        client.StepUntil([&] { return fight.GetCurHP() == nMax; });
        client.StepUntil([&] { return fight.GetCurHP() < nMax; }, 30);
        const int nStruck = fight.GetCurHP();
        client.Pass(1.5f);
        EXPECT_EQ(fight.GetCurHP(), nStruck) << "of " << nMax << ", healed within a second and a half of the strike";
        EXPECT_FLOAT_EQ(BarOf(me), static_cast<float>(nStruck) / static_cast<float>(nMax));
        client.Screenshot("lan_hound_struck_client_waits");
        const float fWaited = 1.5f + client.StepUntil([&] { return fight.GetCurHP() > nStruck; }, 3);
        // The strike and the healing each cross the network, and on a busy machine one may come a few frames later
        // than the other; without the wait the healing comes within half a second.
        constexpr float kLateByTheNetwork = 0.25f;
        EXPECT_GE(fWaited, CRegeneration::TIME_START_ADD - kLateByTheNetwork)
            << "the first share of healing came too soon";
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    host.StepUntil(LanPlayers::BothHere);
    // Long enough in peace that the wait before healing has run out on the host for both characters.
    host.Pass(3);
    engine::NetSpawn("lan_shandianquan.prefab", kClientAt + engine::Vec3{1.2f, 0, 0});
    host.StepUntil([] { return First<LAN::CLanAIFSM_ShanDianQuan>() != nullptr; });
    LAN::CLanAIFSM_ShanDianQuan& hound = *First<LAN::CLanAIFSM_ShanDianQuan>();
    if (!hound.IsActive()) hound.Active();
    const CLanEntity& other = LanPlayers::Other();
    host.StepUntil([&] { return BarOf(other) < 1; }, 30);
    const float fStruck = BarOf(other);
    host.Pass(1.5f);
    EXPECT_FLOAT_EQ(BarOf(other), fStruck) << "the client's character healed on the host's bar";
    EXPECT_FLOAT_EQ(BarOf(LanPlayers::Own()), 1) << "out of the hound's reach";
    host.Screenshot("lan_hound_struck_client_waits");
    StepUntilTheClientEnds(host);
}

// Struck, the egg bird fights: it chases and pecks, and its throw comes on the timer that its chase and stand-off
// share.
TEST_F(LanWorkshopOnTwoMachines, TheEggBirdFightsAndThrowsOnItsTimer) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        client.StepUntil([] { return First<LAN::CLanAIFSM_YeDan>() != nullptr; });
        EXPECT_EQ(First<LAN::CLanAIFSM_YeDan>()->GetCurState(), nullptr);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    const engine::Vec3 v3Bird = kHostAt + engine::Vec3{-2, 0, 0};
    engine::NetSpawn("lan_yedan.prefab", v3Bird);
    host.StepUntil(LanPlayers::BothHere);
    host.StepUntil([] { return First<LAN::CLanAIFSM_YeDan>() != nullptr; });
    LAN::CLanAIFSM_YeDan& bird = *First<LAN::CLanAIFSM_YeDan>();
    host.Step(2);
    if (!bird.IsActive()) bird.Active();
    ASSERT_EQ(State(bird), static_cast<int>(LAN::CLanAIFSM_YeDan::eAIState::H_Partrol));
    CLanEntity& me = *CLanMainCharacter::localPlayer();
    const int nMyHP = me.fightObj->GetCurHP();
    Strike(bird.GetNode().Position(), 2);
    host.StepUntil([&] { return State(bird) == static_cast<int>(LAN::CLanAIFSM_YeDan::eAIState::H_Attack); }, 5);
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 20);
    host.Screenshot("lan_egg_bird_pecks");
    host.StepUntil([&] { return SubState(bird) == static_cast<int>(LAN::CLanAIFSM_YeDan::eAIState::Attack_Throw); },
                   20);
    host.StepUntil([&] { return SubState(bird) == static_cast<int>(LAN::CLanAIFSM_YeDan::eAIState::Attack_Confront); },
                   10);
    StepUntilTheClientEnds(host);
}

// The networked dog works for the host's player: it fetches from a heap tagged for it, emptying it on both machines,
// then points out a tagged hint near the player.
TEST_F(LanWorkshopOnTwoMachines, TheNetworkedDogFetchesATaggedDropAndPointsOutAHint) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        client.StepUntil([] { return Root("lan_test_dog_heap") != nullptr; });
        engine::Node& heap = *Root("lan_test_dog_heap");
        client.StepUntil([&] { return heap.FindChild("Empty")->IsActiveSelf(); }, 30);
        client.Screenshot("lan_dog_fetched_client");
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    engine::NetSpawn("lan_guyong_dog.prefab", kHostAt + engine::Vec3{0, -1.5f, 0});
    engine::Node& heap = *engine::NetSpawn(kHeap, kHostAt + engine::Vec3{-3, 1, 0});
    host.StepUntil(LanPlayers::BothHere);
    host.StepUntil([] { return First<LAN::CLanAIFSM_GuYong_Dog_Out>() != nullptr; });
    LAN::CLanAIFSM_GuYong_Dog_Out& dog = *First<LAN::CLanAIFSM_GuYong_Dog_Out>();
    host.Step(2);
    if (!dog.IsActive()) dog.Active();
    using eDog = LAN::CLanAIFSM_GuYong_Dog_Out::eAIState;
    host.StepUntil([&] { return State(dog) == static_cast<int>(eDog::Collect); }, 5);
    host.StepUntil([&] { return heap.FindChild("Empty")->IsActiveSelf(); }, 20);
    EXPECT_LE(glm::distance(engine::Vec2(dog.GetNode().Position()), engine::Vec2(heap.Position())), 1.2f);
    host.Screenshot("lan_dog_fetched_host");
    host.StepUntil([&] { return State(dog) == static_cast<int>(eDog::Partrol); }, 5);

    // A hint tagged for the dog within the player's sight, clear of the pine by the lane: it runs there and points.
    engine::Node& hint = engine::Node::Create("Hint");
    hint.SetPosition(kHostAt + engine::Vec3{2.5f, 1.2f, 0});
    hint.Add<CSceneTagObject>([](CSceneTagObject& tag) {
        tag.Tag_eSceneObj = 1;
        tag.Tag_fTriggerKeepDist = 0.8f;
    });
    host.StepUntil([&] { return State(dog) == static_cast<int>(eDog::Tips); }, 5);
    host.StepUntil([&] { return dog.entity()->behaviorPart->GetCurrentBehaviorName() == "tips"; }, 10);
    EXPECT_LE(glm::distance(engine::Vec2(dog.GetNode().Position()), engine::Vec2(hint.Position())), 0.9f);
    host.Screenshot("lan_dog_points");
    // The player walks off from the hint: the dog follows, and once close to the player it patrols again.
    CLanMainCharacter::localPlayer()->GetNode().SetPosition(kHostAt + engine::Vec3{-6, -1, 0});
    host.StepUntil([&] { return State(dog) == static_cast<int>(eDog::Follow); }, 3);
    host.StepUntil([&] { return State(dog) == static_cast<int>(eDog::Partrol); }, 15);
    StepUntilTheClientEnds(host);
}

// The plain dog is no networked object: each machine has its own, and each keeps about that machine's player.
TEST_F(LanWorkshopOnTwoMachines, ThePlainDogServesEachMachinesOwnPlayer) {
    const auto keepsNearOwnPlayer = [](Player& player) {
        engine::Node& dog = engine::LoadTemplate("lan_guyong_dog_plain.prefab")->CloneAt({23.5f, 7, 0}, {});
        player.StepUntil(
            [&] {
                const CLanEntity* pMe = CLanMainCharacter::localPlayer();
                return pMe && glm::distance(engine::Vec2(dog.Position()), engine::Vec2(pMe->GetNode().Position())) < 3;
            },
            20);
        EXPECT_EQ(dog.Get<CLanAI_GuYong_Dog_Out>()->CurAIState(), CLanAI_GuYong_Dog_Out::eAIState::Partrol);
    };
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        CLanMainCharacter::localPlayer()->GetNode().SetPosition({29, 12, 0});
        keepsNearOwnPlayer(client);
        client.Screenshot("lan_plain_dog_client");
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    host.StepUntil(LanPlayers::BothHere);
    CLanMainCharacter::localPlayer()->GetNode().SetPosition({18, 3, 0});
    keepsNearOwnPlayer(host);
    host.Screenshot("lan_plain_dog_host");
    host.Pass(3);
    StepUntilTheClientEnds(host);
}

}  // namespace
