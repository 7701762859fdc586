/*
 * Visits the home scene with the game's systems running and checks its look, its morning sound and
 * the customers that a stall brings. Time is moved by whole blocks of eight hours, and the steps
 * after it let the scene react. Several checks are screenshots, so the screen size is fixed before
 * arrival in those tests.
 */
#include "ai/ai_fsm.h"
#include "ai/creatures/customers.h"
#include "buildings/building_system.h"
#include "core/client_global.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "presentation/audio_mgr.h"
#include "support/game/camera_views.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using Home = GameTest;

TEST_F(Home, LooksLikeAYardByDayAndByNight) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    ASSERT_EQ(Systems().sceneSystem->GetCurSceneID(), 101);
    game.Screenshot("home_by_day");
    // The clock starts at 14:00, so this makes it 22:00; the three seconds that follow leave time
    // for the darkness to fade in.
    Systems().clockSystem->AddGameTime(8 * 3600);
    game.Pass(3);
    game.Screenshot("home_by_night");
}

TEST_F(Home, GreetsTheMorningWithACockCrowingOverTheYard) {
    game.ArriveHome();
    Systems().clockSystem->AddGameTime(8 * 3600);
    game.Step();
    EXPECT_THAT(CAudioMgr::Instance()->m_asSound()->PlayingKeys(), testing::IsEmpty()) << "at nightfall";
    // On from 22:00 to 6:00, when day begins. The check before showed that nightfall plays
    // nothing, so the sound belongs to the morning.
    Systems().clockSystem->AddGameTime(8 * 3600);
    game.Step();
    EXPECT_THAT(CAudioMgr::Instance()->m_asSound()->PlayingKeys(), testing::Contains("sound_clock_day.mp3"));
}

TEST_F(Home, HasPlotsOutsideTheFencesADummyByTheEastTrackAndCustomersOnceAStallStands) {
    constexpr int kStallPlot = 10115;
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    engine::Node& dummy = *engine::Scenes::FindNode("Dummy");
    EXPECT_TRUE(dummy.Get<CAIFSM>()->IsActive());
    LookAt(game, dummy, "world/home_dummy_and_east_plot");
    LookAt(game, *engine::Scenes::FindNode("Building_7"), "world/home_west_plot");
    // No customer may be there before the stall, or the wait below would end at once and prove
    // nothing.
    EXPECT_TRUE(engine::Scenes::FindAll<CAIFSM_BusinessBuyer>().empty());

    IBuildingSystem& buildings = *Systems().buildingSystem;
    buildings.BindBuilding(buildings.CreateBuilding(kStall), 101, kStallPlot);
    game.StepUntil([] { return !engine::Scenes::FindAll<CAIFSM_BusinessBuyer>().empty(); }, 100);
    const auto listCustomer = engine::Scenes::FindAll<CAIFSM_BusinessBuyer>();
    // The wait can also end at its limit, so this check comes before the screenshot.
    ASSERT_FALSE(listCustomer.empty()) << "a customer comes up the lane";
    game.Pass(6);
    LookAt(game, *engine::Scenes::FindNode("Building_6"), "world/home_stall_and_customer");
}

}  // namespace
