#include "engine/input/input.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"

namespace {

class WorldMap : public GameTest {
protected:
    WorldMap() {
        game.ArriveHome();
        ShowWnd(eUIWnd::UI_Game_GoOutMap);
        game.Step(3);
    }
    static engine::Node& Pin(int nSceneID) {
        for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
            if (pPin->nSceneID == nSceneID) return pPin->GetNode();
        throw std::runtime_error("no pin for that place");
    }
    /// A mouse button that goes down and up between two frames, as a quick click does.
    void QuickClick(engine::Vec2 v2At) {
        engine::Input::Post(engine::PointerMove{engine::kLeftMouse, v2At});
        engine::Input::Post(engine::PointerChange{engine::kLeftMouse, v2At, true});
        engine::Input::Post(engine::PointerChange{engine::kLeftMouse, v2At, false});
        game.Step(2);
    }
};

TEST_F(WorldMap, AQuickClickOnAPinOpensItsPlace) {
    QuickClick(game.PositionOf(Pin(kTown)));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc));
}

TEST_F(WorldMap, AQuickClickAwayFromThePinsOpensNothing) {
    QuickClick({60, 60});
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
}

}  // namespace
