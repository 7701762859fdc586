#include <gmock/gmock.h>

#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "world/clock/clock_system.h"

namespace {

/// Ahe at home with the map of the quarry and a stone pick in her bag.
class QuarryJourney : public SettingOutJourney {
protected:
    QuarryJourney() : SettingOutJourney(kQuarryMap) { Give(kStonePick); }
};

TEST_F(QuarryJourney, SetsOutByTheMapMinesIronUnderTheWallWhileTheBeetlesCrawlAndComesHome) {
    SetOutFor(kQuarry, "老采石场");
    game.Pass(2);
    game.Screenshot("journeys/quarry_1_arrival");

    // The beetles crawl the floor, the spider keeps its corner and the nest waits at the back.
    std::vector<engine::Node*> listBeetle = Living("FloorBeetles");
    ASSERT_EQ(listBeetle.size(), 2U);
    const engine::Vec3 v3Beetle = listBeetle.front()->Position();
    for (const char* szWhere : {"FloorBeetles", "EastBeetle", "SpiderCorner", "Nest"}) {
        for (const engine::Node* pCreature : Living(szWhere))
            EXPECT_TRUE(Asleep(*pCreature) || Minds(*pCreature)) << pCreature->Path();
    }
    EXPECT_EQ(Living("Nest").size(), 2U) << "the nest and the loose rocks";
    LookAt(*engine::Scenes::FindNode("Mound"), "journeys/quarry_1_nest");
    LookAt(*listBeetle.front(), "journeys/quarry_1_beetles");

    // Up the track and over to the first iron in the west wall, clear of the beetles.
    WalkTo({18, 13.6f});
    // Past the derrick: its head, which stands high, leans away from the view as it moves, and its hook swings.
    engine::Node& derrick = *engine::Scenes::FindNode("Derrick");
    const engine::Vec3 v3HeadEast = derrick.Find("Head")->LocalPosition();
    const float fHookEast = derrick.Find("Hook")->LocalAngles().z;
    WalkTo({12.6f, 13.7f});
    game.Pass(0.8f);
    game.Screenshot("journeys/quarry_2_by_the_derrick");
    const engine::Vec3 v3HeadWest = derrick.Find("Head")->LocalPosition();
    EXPECT_LT(v3HeadEast.x, -0.05f) << "seen from the east of it, the head leans away, to the west";
    EXPECT_GT(v3HeadWest.x, v3HeadEast.x + 0.1f);
    EXPECT_NE(derrick.Find("Hook")->LocalAngles().z, fHookEast);
    WalkTo({5.2f, 13.8f});
    WalkTo({5.2f, 18.8f});
    game.Pass(3);
    EXPECT_NE(listBeetle.front()->Position(), v3Beetle) << "the beetle crawls its ground";
    game.Click("Joystick_Operate");
    game.StepUntil(
        [] { return !engine::Scenes::FindNode("Veins")->Children().front()->FindChild("Rock")->IsActiveSelf(); }, 15);
    EXPECT_GE(InBag(kIronOre), 3);
    game.Screenshot("journeys/quarry_2_mined");

    // Back down to the hut, out of reach of whatever the pick brought over, and home with the ore.
    WalkTo({5.2f, 13.6f});
    WalkTo({21.4f, 9.4f});
    ComeHome();
    EXPECT_TRUE(IsIn(kHome));
    EXPECT_GE(InBag(kIronOre), 3);

    // She naps in the hay until dark and goes back: by night the hut's lamps are lit.
    NapInTheHayUntil([] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Night; });
    SetOutFor(kQuarry, "老采石场");
    WalkTo({21.4f, 9.4f});
    game.Pass(2);
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    game.Screenshot("journeys/quarry_3_night");
}

}  // namespace
