#include <gmock/gmock.h>

#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "support/game/cut_at_windows.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_teamate_record.h"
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

// The playtest saw the names of the places stand bright under a place's window. The window's shade lies on the names
// as on the valley beneath them, by the same share: a light plate under a dark veil still reads as lighter than the
// grass, and is not drawn over the veil.
TEST_F(WorldMap, APlacesWindowShadesTheNamesOfTheMapAsTheValley) {
    game.ResizeScreen(1280, 720);
    game.Step(3);
    // The right end of the river's name, which reaches out of the window's right side, and the grass at the lower left.
    const engine::Vec2 v2Plate = game.PositionOf(*Pin(kRiver).Find("Plate")) + engine::Vec2{35, 0};
    const engine::Vec2 v2Grass{100, 100};
    const auto Lightness = [](const engine::Texture& frame, engine::Vec2 v2At) {
        const engine::Color color = frame.GetPixel(static_cast<int>(v2At.x), static_cast<int>(v2At.y));
        return color.r + color.g + color.b;
    };
    const auto lit = game.Look();
    ASSERT_GT(Lightness(*lit, v2Plate), 2.4f) << "the river's name plate is light";

    QuickClick(game.PositionOf(Pin(kTown)));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc));
    game.Pass(1);
    const auto shaded = game.Screenshot("windows/world_map_names_under_a_place");
    const float fGrass = Lightness(*shaded, v2Grass) / Lightness(*lit, v2Grass);
    ASSERT_LT(fGrass, 0.7f) << "the valley is shaded";
    EXPECT_NEAR(Lightness(*shaded, v2Plate) / Lightness(*lit, v2Plate), fGrass, 0.05f)
        << "the river's name is shaded as the valley is";
}

// Who comes along was seen with the map's banner standing behind its own: a window opened over the map takes the
// banner and the close button of the map away where it stands over them, as the play screen's controls go under a
// window, and they are back once it has gone.
TEST_F(WorldMap, AWindowOverTheMapTakesAwayTheBannerThatItStandsOver) {
    game.ResizeScreen(1280, 720);
    Systems().workerSystem->AddWorker(kShopkeeper);
    ShowWnd(eUIWnd::UI_Game_GoOutTeamate, sUI_Game_GoOutTeamate{.nSceneID = kTown});
    game.Pass(0.5f);
    game.Screenshot("windows/world_map_under_who_comes_along");
    const engine::Node& map = *FindWnd(eUIWnd::UI_Game_GoOutMap)->GetRootNode();
    EXPECT_THAT(CutAtWindowsAbove(map, map.Get<engine::Canvas>()->order.value_or(0)), testing::IsEmpty());

    HideWnd(eUIWnd::UI_Game_GoOutTeamate);
    game.Pass(0.5f);
    EXPECT_TRUE(game.IsShown("UI_Game_GoOutMap/Banner")) << "the banner is back";
}

TEST_F(WorldMap, AQuickClickAwayFromThePinsOpensNothing) {
    QuickClick({60, 60});
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
}

}  // namespace
