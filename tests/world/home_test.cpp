#include "core/client_global.h"
#include "engine/audio/audio_source.h"
#include "presentation/audio_mgr.h"
#include "support/game/game_test.h"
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
    Systems().clockSystem->AddGameTime(8 * 3600);
    game.Pass(3);
    game.Screenshot("home_by_night");
}

TEST_F(Home, GreetsTheMorningWithACockCrowingOverTheYard) {
    game.ArriveHome();
    Systems().clockSystem->AddGameTime(8 * 3600);
    game.Step();
    EXPECT_THAT(CAudioMgr::Instance()->m_asSound()->PlayingKeys(), testing::IsEmpty()) << "at nightfall";
    Systems().clockSystem->AddGameTime(8 * 3600);
    game.Step();
    EXPECT_THAT(CAudioMgr::Instance()->m_asSound()->PlayingKeys(), testing::Contains("sound_clock_day.mp3"));
}

}  // namespace
