#include <gmock/gmock.h>

#include "core/game_system.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

/// The materials that a well-stocked yard keeps, more kinds than the bag shows at once.
constexpr int kGoods[] = {5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010, 5011, 5012,
                          5013, 5014, 5101, 5102, 5103, 5104, 5105, 5106, 5107, 5108, 5109, 5201};

class BagScrollJourney : public GameTest {
protected:
    BagScrollJourney() {
        game.ArriveHome();
        game.ResizeScreen(1280, 720);
        for (const int nItem : kGoods)
            Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, nItem, 3, true);
    }
};

// A bag of goods runs past the foot of its panel: an arrow says that more lies below, until the list is turned down
// to its end.
TEST_F(BagScrollJourney, AnArrowShowsThatMoreOfTheBagLiesBelowUntilItIsScrolledToTheEnd) {
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
    game.Click("Tab_Goods");
    game.Step(5);
    EXPECT_TRUE(game.IsShown("Panel_Bag/MoreBelow"));
    game.Screenshot("journeys/bag_scroll_1_more_below");

    game.TurnWheel("ScrollList_Warehouse", -30);
    game.Step(10);
    EXPECT_FALSE(game.IsShown("Panel_Bag/MoreBelow")) << "at the end of the list there is nothing more below";
    game.Screenshot("journeys/bag_scroll_2_at_the_end");

    game.TurnWheel("ScrollList_Warehouse", 30);
    game.Step(10);
    EXPECT_TRUE(game.IsShown("Panel_Bag/MoreBelow"));
}

}  // namespace
