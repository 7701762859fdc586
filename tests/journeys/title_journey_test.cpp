#include <gmock/gmock.h>

#include "engine/canvas/dropdown.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"

namespace {

using TitleJourney = GameTest;

/// On a desktop, the player picks a window or the full screen, and its size, on the title before the game begins.
TEST_F(TitleJourney, TheScreenIsSetOnTheTitleBeforeTheGameBegins) {
    engine::Screen::SetResolution(1920, 1080, true);
    game.Launch();
    game.Step(3);
    EXPECT_TRUE(game.Sees("全屏"));
    game.Screenshot("journeys/title_1_screen_panel");

    game.Click("Bt_FullScreen");
    game.Step(2);
    EXPECT_FALSE(engine::Screen::IsFullScreen());
    EXPECT_TRUE(game.Sees("窗口"));

    game.Click("Bt_Window");
    game.Step(2);
    EXPECT_TRUE(engine::Screen::IsFullScreen());
    game.Click("Dp_Resolution");
    game.Step(2);
    game.Screenshot("journeys/title_2_sizes");
    game.Click(game.Labelled("1280 * 720"));
    game.Step(2);
    EXPECT_EQ(engine::Screen::CurrentMode().width, 1280);
}

}  // namespace
