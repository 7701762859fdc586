#include <gmock/gmock.h>

#include <vector>

#include "buildings/building_system.h"
#include "story/information_system.h"
#include "story_journey.h"
#include "support/game/ids.h"

namespace {

constexpr int kThanksStory = 17020;
constexpr int kPostsNotice = 1;
constexpr int kCampStory = 17021;
constexpr int kFirePitPlot = 17010;
constexpr int kTentPlot = 17011;

/// The bridge held, as the story leaves it: Ahe comes back to the bridge post.
class BridgeThanksJourney : public StoryChapter {};

TEST_F(BridgeThanksJourney, TheSergeantsGuardsmanSharesHisRationsOnceIfHeCameThroughAndSheStrikesHerCamp) {
    ComeBackFrom("after_the_bridge");
    // She has read the post's notice on the town's board, as the town's own journey reads it.
    Systems().informationSystem->FinishTalk(kPostsNotice);
    WalkTo({17.2f, 10.6f});
    SetOutFor(kBridge, "断桥哨卡", 450);
    WaitForTheHud();
    game.StepUntil([] { return StoryState(kThanksStory) == 20; }, 2);
    // The camp by the tent is hers now: the Sergeant hands her his men's fire pit, cold.
    EXPECT_NE(Systems().buildingSystem->GetBuildingID(kBridge, kFirePitPlot), 0);
    game.StepUntil([&] { return game.Sees("老班长说这火塘归我了"); }, 3);

    // The Sergeant by the west sandbags has a word about his guardsman, who came through the waves.
    const int nBandages = Bag(kBandage);
    const int nRoasts = Bag(kRoastMeat);
    WalkTo({11.6f, 5.7f});
    Operate();
    game.Pass(1);
    game.Screenshot("journeys/bridge_thanks_1_rations");
    EXPECT_EQ(Bag(kBandage), nBandages + 2);
    EXPECT_EQ(Bag(kRoastMeat), nRoasts + 2);
    EXPECT_EQ(StoryState(kThanksStory), 30);
    game.Pass(2);
    EXPECT_FALSE(game.IsShown("Joystick_Operate")) << "once";

    // She reports to him as the notice asks, and is issued the post's cartridges.
    const int nBullets = Bag(kBullet);
    WalkTo({12.4f, 6.8f});
    Operate();
    game.Pass(1.5f);
    EXPECT_TRUE(game.Sees("我是看了镇上的告示来报到的"));
    game.Screenshot("journeys/bridge_thanks_2_reporting");
    EXPECT_EQ(Bag(kBullet), nBullets + 15);
    EXPECT_EQ(StoryState(17022), 30);

    // The fire pit stands by the tent, and the plot beside it takes a tent of hers.
    // South of the gun's nest, so as not to step in behind the gun.
    WalkTo({12.4f, 3.6f});
    WalkTo({21.6f, 4.6f});
    game.Pass(0.5f);
    game.Screenshot("journeys/bridge_thanks_3_fire_pit");
    // The wood, the rope and what cloth she lacks for it, as she gathers, twists and weaves them elsewhere.
    Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kWood, 6, true);
    Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kRope, 1, true);
    if (Bag(kCloth) < 2)
        Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kCloth,
                                                          2 - Bag(kCloth), true);
    WalkTo({24, 1.8f});
    WalkTo({28.8f, 1.8f});
    Build(kTent);
    game.Screenshot("journeys/bridge_thanks_4_tent");
    const int nTent = Systems().buildingSystem->GetBuildingID(kBridge, kTentPlot);
    EXPECT_NE(nTent, 0);
    EXPECT_EQ(StoryState(kCampStory), 30) << "the Sergeant is glad of it";

    // With her tent up, her pack stands by the camp. She strikes the camp from it, once she has said yes: the fire pit
    // and the tent come down whole, to go up again on a free plot at no cost.
    const int nFirePit = Systems().buildingSystem->GetBuildingID(kBridge, kFirePitPlot);
    WalkTo({25, 2.6f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_TRUE(game.Sees("把火塘和帐篷拆下来带走"));
    game.Screenshot("journeys/bridge_thanks_5_strike_the_camp");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return StoryState(kCampStory) == 40; }, 3);
    EXPECT_EQ(Systems().buildingSystem->GetBuildingAllBySceneID(kBridge), std::vector<int>{});
    EXPECT_THAT(Systems().buildingSystem->GetUnBindBuildingAll(), testing::IsSupersetOf({nFirePit, nTent}));
    game.Pass(1);
    game.Screenshot("journeys/bridge_thanks_6_struck");

    // The empty pit takes her fire again, the one she carried off, and nothing is paid for it.
    const int nWood = Bag(kWood);
    WalkTo({21.6f, 1.8f});
    Build(kCampfire);
    EXPECT_EQ(Systems().buildingSystem->GetBuildingID(kBridge, kFirePitPlot), nFirePit);
    EXPECT_EQ(Bag(kWood), nWood);
    game.Screenshot("journeys/bridge_thanks_7_fire_again");
}

}  // namespace
