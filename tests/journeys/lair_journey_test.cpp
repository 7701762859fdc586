#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/game_system.h"
#include "engine/audio/audio_source.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "world/clock/clock_system.h"

namespace {

/// Ahe at home with the map of the waterworks in her bag.
class LairJourney : public SettingOutJourney {
protected:
    LairJourney() : SettingOutJourney(kLairMap) {}
};

TEST_F(LairJourney, SetsOutForTheWaterworksFindsTheBlightAliveSearchesTheScrapAndComesHome) {
    SetOutFor(kLair, "灰枯巢穴", kDragToTheNorth);
    game.Pass(2);
    game.Screenshot("journeys/lair_1_arrival");

    // The blight is awake in every corner of the works, and the Rotmother waits in the settling hall.
    for (const char* szWhere : {"PumpYard", "Gateway", "EastYard", "Canker", "Walkway", "HallGate", "SettlingHall"}) {
        const std::vector<engine::Node*> listCreature = Living(szWhere);
        EXPECT_FALSE(listCreature.empty()) << szWhere;
        for (const engine::Node* pCreature : listCreature)
            EXPECT_TRUE(Asleep(*pCreature) || Minds(*pCreature)) << pCreature->Path();
    }
    engine::Node& walker = *engine::Scenes::FindNode("Walker");
    const engine::Vec3 v3Walker = walker.Position();
    LookAt(*engine::Scenes::FindNode("Rotmother"), "journeys/lair_2_rotmother");
    LookAt(*engine::Scenes::FindNode("Mound"), "journeys/lair_3_canker");
    LookAt(walker, "journeys/lair_4_yard");
    EXPECT_NE(walker.Position(), v3Walker) << "the vine walker roams the yard";

    // Outside the wall, the scrap the engineers threw out.
    const int nScrap = InBag(kScrap);
    WalkTo({23.2f, 6.2f});
    game.Click("Joystick_Operate");
    game.StepUntil([this, nScrap] { return InBag(kScrap) > nScrap; }, 10);
    EXPECT_GT(InBag(kScrap), nScrap);

    // On the pump house wall, the switch box that something still feeds: the current arcs over its insulators from
    // one to the other, and hums.
    engine::Node& box = *engine::Scenes::FindNode("SwitchBox");
    LookAt(box, "journeys/lair_4_switch_box");
    const engine::Node& arc = *box.Find("Arc");
    const engine::Vec2 v2West(box.Find("West")->Position()), v2East(box.Find("East")->Position());
    bool bArcs = false;
    for (int i = 0; i < 60 && !bArcs; ++i) {
        game.Step();
        const std::vector<engine::Vec2>& listPoint = arc.Get<engine::LineRenderer>()->Points();
        bArcs = arc.IsActiveInHierarchy() && listPoint.size() == 25 &&
                glm::distance(listPoint.front(), v2East) < 0.01f && glm::distance(listPoint.back(), v2West) < 0.01f &&
                listPoint[12].y > v2West.y + 0.2f;
    }
    EXPECT_TRUE(bArcs) << "an arc rises from the east insulator over to the west one";
    const std::vector<std::string> listHum = box.Get<engine::AudioSource>()->PlayingKeys();
    EXPECT_THAT(listHum, testing::Contains("sound_fadianji_lightning.mp3"));

    ComeHome();
    EXPECT_TRUE(IsIn(kHome));
    EXPECT_GT(InBag(kScrap), nScrap);

    // She naps in the hay until dark and goes back: by night the pods of the blight glow.
    NapInTheHayUntil([] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Night; });
    SetOutFor(kLair, "灰枯巢穴", kDragToTheNorth);
    WalkTo({23.2f, 6.2f});
    WalkTo({18, 7.6f});
    game.Pass(2);
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    game.Screenshot("journeys/lair_5_night");
}

}  // namespace
