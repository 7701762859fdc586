/*
 * Buys an iron pit through the build window, using materials the fixture put in the bag, then
 * checks the building system for what stands on the plot and the bag for the stone spent.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"

namespace {

constexpr int kIronPit = 8;

/// Ahe at the foot of the quarry with what an iron pit costs.
class QuarryPitJourney : public SettingOutJourney {
protected:
    QuarryPitJourney() : SettingOutJourney(kQuarryMap) {
        Give(kPlank, 6);
        Give(kStone, 10);
        // Done last, with the bag already filled, so a test body begins at the quarry.
        SetOutFor(kQuarry, "老采石场");
    }
};

TEST_F(QuarryPitJourney, SinksAnIronPitOnTheMinersPlotByTheTrack) {
    WalkTo({9.4f, 8.8f}, 0.3f);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build));
    game.Screenshot("journeys/quarry_pit_1_build_window");
    game.Click("UI_Game_Build/Bt_ButtonConfirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
    game.Step(3);

    const int nPit = Systems().buildingSystem->GetBuildingID(kQuarry, kIronPitPlot);
    // Zero means no building on the plot, so stop before looking up its kind by that ID.
    ASSERT_NE(nPit, 0);
    EXPECT_EQ(Systems().buildingSystem->GetBuildingConfigID(nPit), kIronPit);
    // The fixture gave ten stones; none left means the pit took them all.
    EXPECT_EQ(InBag(kStone), 0);
    game.Pass(1);
    game.Screenshot("journeys/quarry_pit_2_sunk");
}

}  // namespace
