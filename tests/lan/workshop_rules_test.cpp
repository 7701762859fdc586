#include <fmt/format.h>

#include <string>
#include <vector>

#include "combat/behaviours/speed_step.h"
#include "combat/displays/lightning.h"
#include "core/client_global.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/fa_dian_ji.h"
#include "lan/ai/creatures/gu_yong_dog.h"
#include "lan/ai/creatures/shan_dian_quan.h"
#include "lan/ai/dog/gu_yong_dog_out.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "lan/scene/operate_point.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_players.h"

namespace {

using LAN::CLanAIFSM_FaDianJi;
using LAN::CLanAIState_FaDianJi_OnHit;

TEST(LanDynamoRules, EachTenthOfTheChargeHasItsStepAndNBlowsOfOneInNFillIt) {
    const std::vector<std::pair<float, int>> listStep = {{0, 0},    {0.05f, 1}, {0.1f, 2},   {0.19f, 2},
                                                         {0.2f, 3}, {0.55f, 6}, {0.95f, 10}, {1, 10}};
    for (const auto& [fEnergy, nStep] : listStep)
        EXPECT_EQ(CLanAIState_FaDianJi_OnHit::AnimStateFor(fEnergy), nStep) << "charge " << fEnergy;
    // A count of blows that does not divide evenly still fills, and a count below one fills at the first blow
    // instead of dividing by nothing.
    for (const int nCount : {3, 6, 7, 10, 49}) {
        float fEnergy = 0;
        for (int i = 0; i < nCount; ++i) {
            EXPECT_LT(fEnergy, 1) << nCount << " blows fill it only at the last";
            fEnergy = CLanAIState_FaDianJi_OnHit::AddHit(fEnergy, nCount);
        }
        EXPECT_EQ(fEnergy, 1) << nCount << " blows";
    }
    EXPECT_EQ(CLanAIState_FaDianJi_OnHit::AddHit(0, 0), 1);
    EXPECT_EQ(CLanAIState_FaDianJi_OnHit::AddHit(0, -4), 1);
}

// A mover that speeds up and brakes, as the plain dog and the move behaviour are: without a positive acceleration it
// goes at top speed, and braking never takes it below standing.
TEST(LanDogRules, WithoutAPositiveAccelerationTheDogRunsAtTopSpeedAndBrakingStopsAtStanding) {
    struct sCase {
        float fSpeed, fA, fDistLeft, fWanted;
        bool bBraking;
    };
    const std::vector<sCase> listCase = {
        {0, 0, 5, 4, false},       // no acceleration: top speed at once
        {1, -3, 0.1f, 4, false},   // nor with a negative one, however near the end
        {0, 2, 5, 0.2f, false},    // from standing it speeds up by a * dt
        {4, 2, 10, 4, false},      // never past the top speed
        {1, 2, 0.1f, 0.8f, true},  // within the braking distance it brakes
        {0.1f, 2, 0, 0, true},     // and never below standing
    };
    for (const sCase& c : listCase) {
        const sSpeedStep step = AcceleratedSpeed(c.fSpeed, 4, c.fA, c.fDistLeft, 0.1f);
        EXPECT_FLOAT_EQ(step.fSpeed, c.fWanted) << "from " << c.fSpeed << " with a = " << c.fA;
        EXPECT_EQ(step.bBraking, c.bBraking) << "from " << c.fSpeed << " with a = " << c.fA;
    }
}

/// A host playing alone in a small yard with its own player's character.
class LanWorkshopRules : public GameTest {
protected:
    LanWorkshopRules() {
        CClientGlobal::Instance().EnterGameWorld();
        engine::RegisterSpawnable("lan_player.prefab");
        manager = &LanPlayers::StartHostAlone();
    }
    void Yard(const std::string& szThings) {
        ProvideYaml("yard.scene", R"(
children:
  Keeper: {CGameSceneMgr: {nSceneID: 194}}
  Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
)" + szThings);
        manager->ServerChangeScene("yard");
        game.StepUntil([] { return engine::Scenes::FindNode("Keeper") != nullptr; });
        engine::NetSpawn("lan_player.prefab", {4, 4, 0}, {}, manager->Connections().at(0).id, true);
        game.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; });
        game.Step(2);
    }
    template <class T>
    static T& Only() {
        return *engine::Scenes::FindAll<T>().front();
    }
    /// A blow of this kind from the host's player on whatever stands at the point.
    static void Strike(engine::Vec3 v3At, int nAttackEnum, int nATK = 1) {
        LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
        LAN::sLanFightData blow{.nAttackEnum = nAttackEnum, .UID = me.UID(), .nCampID = 1, .nATK = nATK};
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(v3At);
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(v3At), 0.4f, blow, false, 1);
    }
    engine::NetworkManager* manager = nullptr;
};

// Only the kinds of blow that the dynamo answers to charge it; its hums stay silent below a fifth, then climb from
// 0.8; its bar is 4.015 wide when full.
TEST_F(LanWorkshopRules, TheDynamoCountsOnlyItsKindsOfBlowAndShowsItsChargeByBarAndHum) {
    Yard(R"(
  Dynamo:
    from: lan/creatures/lan_fadianji
    at: [10, 10]
    CLanFightObj: {m_arrayAttackValidEnum: [3]}
    CLanAIData_FaDianJi: {Custom_fEnergyReduce: 0, Custom_nHitCountSpawn: 4}
)");
    auto& dynamo = Only<CLanAIFSM_FaDianJi>();
    if (!dynamo.IsActive()) dynamo.Active();
    game.Step();
    Strike({10, 10, 0}, 0);
    game.Step(3);
    EXPECT_EQ(dynamo.GetEnergyPercent(), 0) << "a kind it does not answer to";
    Strike({10, 10, 0}, 3);
    game.Step(3);
    EXPECT_FLOAT_EQ(dynamo.GetEnergyPercent(), 0.25f);

    const engine::AudioSource& hum = *dynamo.m_pAudioSourceRotate;
    const engine::AudioSource& crackle = *dynamo.m_pAudioSourceLightning;
    const engine::SpriteRenderer& bar = *dynamo.GetNode().Find<engine::SpriteRenderer>("Fill");
    for (const auto& [fEnergy, fPitch] :
         std::vector<std::pair<float, float>>{{0.1f, 0}, {0.2f, 0.8f}, {0.5f, 1}, {0.9f, 1.8f}}) {
        dynamo.SetEnergyPercent(fEnergy);
        game.Step();
        EXPECT_FLOAT_EQ(hum.pitch, fPitch) << "charge " << fEnergy;
        EXPECT_FLOAT_EQ(crackle.pitch, fPitch) << "charge " << fEnergy;
        EXPECT_NEAR(bar.Size().x, fEnergy * 4.015f, 1e-4f);
    }
    // A charge that came from elsewhere out of bounds reads within them.
    dynamo.m_fEnergyPercentSync = 7;
    EXPECT_EQ(dynamo.GetEnergyPercent(), 1);
    dynamo.m_fEnergyPercentSync = -2;
    EXPECT_EQ(dynamo.GetEnergyPercent(), 0);
    // Full, it empties on the next frame and calls; blows during the call add nothing.
    dynamo.SetEnergyPercent(1);
    game.Step(2);
    EXPECT_EQ(dynamo.GetCurState()->GetStateID(), static_cast<int>(CLanAIFSM_FaDianJi::eAIState::Call));
    EXPECT_EQ(bar.Size().x, 0);
    Strike({10, 10, 0}, 3);
    game.Step(3);
    EXPECT_EQ(dynamo.GetEnergyPercent(), 0);
}

// The dynamo drains by its rate times a fixed fiftieth of a second, once a frame at most and only when more than that
// fiftieth has passed: at sixty frames a second that is every other frame, and it loses six tenths of its rate.
TEST_F(LanWorkshopRules, TheDynamoDrainsByTheHostsFramesRatherThanByTime) {
    Yard(R"(
  Dynamo:
    from: lan/creatures/lan_fadianji
    at: [10, 10]
    CLanAIData_FaDianJi: {Custom_fEnergyReduce: 1}
)");
    auto& dynamo = Only<CLanAIFSM_FaDianJi>();
    if (!dynamo.IsActive()) dynamo.Active();
    game.Step();
    dynamo.SetEnergyPercent(0.9f);
    game.Pass(0.5f);
    EXPECT_NEAR(dynamo.GetEnergyPercent(), 0.9f - 0.5f * 0.6f, 0.03f);
}

// With no gap the hound strikes every frame; each one struck gets its own bolt, in the order struck; a fallen hound
// strikes no more.
TEST_F(LanWorkshopRules, TheLightningHoundBoltsEachOneStruckAndStrikesNoMoreOnceFallen) {
    Yard(R"(
  Hound:
    from: lan/creatures/lan_shandianquan
    at: [12, 10]
    CLanAIData_ShanDianQuan: {Custom_fTimeGapAttack: 0, Partrol_eType: Point}
)");
    for (const engine::Vec3& v3At : {engine::Vec3{12, 11.2f, 0}, engine::Vec3{13.2f, 10, 0}})
        engine::NetSpawn("lan_player.prefab", v3At, {}, manager->Connections().at(0).id, true);
    LAN::CLanMainCharacter::localPlayer()->GetNode().SetPosition({11, 10, 0});
    auto& hound = Only<LAN::CLanAIFSM_ShanDianQuan>();
    if (!hound.IsActive()) hound.Active();
    game.Step(3);
    EXPECT_GE(engine::Scenes::FindAll<CUVChainLightning>().size(), 3U) << "one bolt to each of the three about it";
    // A blow that fells it: from then on no bolt is made, and those made go after half a second.
    Strike(hound.GetNode().Position(), 0, 9999);
    game.StepUntil([&] { return hound.entity()->fightObj->IsDead(); }, 2);
    const LAN::CLanFightObj& me = *LAN::CLanMainCharacter::localPlayer()->fightObj;
    const int nMyHP = me.GetCurHP();
    ASSERT_GT(nMyHP, 0);
    game.Pass(0.6f);
    EXPECT_EQ(me.GetCurHP(), nMyHP) << "no more lightning";
    EXPECT_TRUE(engine::Scenes::FindAll<CUVChainLightning>().empty());
    EXPECT_FALSE(hound.GetNode().FindChild("Body")->IsActiveSelf()) << "a fallen hound is gone";
}

/// Two points tagged for the dog, both kept at no distance, "Search" and "Other"; working "Search" hides it.
std::string TwoPointsOfNoKeepDistance(engine::Vec2 v2Search, engine::Vec2 v2Other) {
    return fmt::format(R"(
  Heap:
    NetIdentity: {{}}
    CLanEntity: {{nCustomID: 19998}}
    CLanFSMPart:
      m_listState:
        - {{nStateID: 0, listEnableGameobj: [Heap/Search, Heap/Other], listNextState: [{{nNextStateID: 10, nParam: 1}}]}}
        - {{nStateID: 10, listEnableGameobj: [Heap/Other]}}
    children:
      Search:
        at: [{}, {}]
        from: lan/points/lan_operate_point
        CLanFSMFunction_Base: {{m_pFSMPart: Heap, m_nFSMParam: 1}}
        CLanOperatePoint: {{pTargetFSMFunction: Heap/Search, Tag_eSceneObj: 1, Tag_fTriggerKeepDist: 0}}
      Other:
        at: [{}, {}]
        from: lan/points/lan_operate_point
        CLanOperatePoint: {{Tag_eSceneObj: 1, Tag_fTriggerKeepDist: 0}}
)",
                       v2Search.x, v2Search.y, v2Other.x, v2Other.y);
}

// The dog goes for the nearest tagged point that its player can see, the first among equals, and works it once it
// is within the point's keep distance, which is never taken as less than a tenth of a unit.
TEST_F(LanWorkshopRules, ThePlainDogFetchesTheFirstOfTwoEqualPointsAndWorksItEvenWithNoKeepDistance) {
    Yard(TwoPointsOfNoKeepDistance({7, 4}, {1, 4}));
    EXPECT_EQ(LAN::FindDogDrop(6), engine::Scenes::FindNode("Search")->Get<LAN::CLanOperatePoint>());
    EXPECT_EQ(LAN::FindDogDrop(2.9f), nullptr) << "beyond the view range of the player";
    engine::Node& dog = engine::LoadTemplate("lan_guyong_dog_plain.prefab")->CloneAt({4, 2, 0}, {});
    game.StepUntil([] { return !engine::Scenes::FindNode("Search")->IsActiveSelf(); }, 15);
    EXPECT_LE(glm::distance(engine::Vec2(dog.Position()), engine::Vec2(7, 4)), 0.11f);
    game.Step(2);
    EXPECT_EQ(dog.Get<CLanAI_GuYong_Dog_Out>()->CurAIState(), CLanAI_GuYong_Dog_Out::eAIState::Collect)
        << "the other point is still there to fetch";
}

// A point just off the ground is run to where the ground ends nearest to it, short of the point itself: the plain dog
// works it there, its keep distance of nothing taken as a tenth of a unit.
TEST_F(LanWorkshopRules, ThePlainDogWorksAPointJustOffTheGroundWithNoKeepDistance) {
    Yard(TwoPointsOfNoKeepDistance({7, -0.06f}, {1, 19}));
    engine::Node& dog = engine::LoadTemplate("lan_guyong_dog_plain.prefab")->CloneAt({4, 2, 0}, {});
    game.StepUntil([] { return !engine::Scenes::FindNode("Search")->IsActiveSelf(); }, 15);
    EXPECT_LE(glm::distance(engine::Vec2(dog.Position()), engine::Vec2(7, -0.06f)), 0.11f);
}

// A point just off the ground is run to where the ground ends nearest to it. The networked dog used to run at it again
// and again for good when it was kept at no distance; it works it as the plain dog does.
TEST_F(LanWorkshopRules, TheNetworkedDogWorksAPointWithNoKeepDistanceAsThePlainDogDoes) {
    Yard(TwoPointsOfNoKeepDistance({7, -0.06f}, {1, 19}));
    engine::RegisterSpawnable("lan_guyong_dog.prefab");
    engine::NetSpawn("lan_guyong_dog.prefab", {4, 2, 0});
    game.StepUntil([] { return !engine::Scenes::FindAll<LAN::CLanAIFSM_GuYong_Dog_Out>().empty(); });
    auto& dog = Only<LAN::CLanAIFSM_GuYong_Dog_Out>();
    game.Step(2);
    if (!dog.IsActive()) dog.Active();
    game.StepUntil([] { return !engine::Scenes::FindNode("Search")->IsActiveSelf(); }, 15);
    EXPECT_LE(glm::distance(engine::Vec2(dog.GetNode().Position()), engine::Vec2(7, -0.06f)), 0.11f);
}

}  // namespace
