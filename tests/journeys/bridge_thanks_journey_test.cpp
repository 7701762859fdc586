#include "story_journey.h"

namespace {

constexpr int kBridge = 170;
constexpr int kThanksStory = 17020;
constexpr int kRoast = 4021;

/// The bridge held, as the story leaves it: Ahe comes back to the bridge post.
class BridgeThanksJourney : public StoryChapter {};

TEST_F(BridgeThanksJourney, TheSergeantsGuardsmanSharesHisRationsOnceIfHeCameThrough) {
    ComeBackFrom("after_the_bridge");
    WalkTo({17.2f, 10.6f});
    SetOutFor(kBridge, "断桥哨卡", 450);
    WaitForTheHud();
    game.StepUntil([] { return StoryState(kThanksStory) == 20; }, 2);

    // The Sergeant by the west sandbags has a word about his guardsman, who came through the waves.
    const int nBandages = Bag(kBandage);
    const int nRoasts = Bag(kRoast);
    WalkTo({11.6f, 5.7f});
    Operate();
    game.Pass(1);
    game.Screenshot("journeys/bridge_thanks_1_rations");
    EXPECT_EQ(Bag(kBandage), nBandages + 2);
    EXPECT_EQ(Bag(kRoast), nRoasts + 2);
    EXPECT_EQ(StoryState(kThanksStory), 30);
    game.Pass(2);
    EXPECT_FALSE(game.IsShown("Joystick_Operate")) << "once";
}

}  // namespace
