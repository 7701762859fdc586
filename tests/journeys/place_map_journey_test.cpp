#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "hud/panels/smallmap_camera.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"

namespace {

using engine::Key;
using engine::Vec2;

/// Ahe at home on her first day, on a screen of 1280 by 720.
class PlaceMapJourney : public SettingOutJourney {
protected:
    PlaceMapJourney() { game.ResizeScreen(1280, 720); }

    static CUISmallmapCamera& Map() {
        return *FindWnd<CUI_Game_SceneEvent>()->GetRootNode()->Find<CUISmallmapCamera>("Map");
    }
    /// How large the map is drawn now, and the rectangle of the view on the screen.
    static float Shown() { return Map().content->LocalScale().x; }
    static engine::Rect View() { return Map().GetNode().GetRect().WorldRect(); }
    Vec2 Mark() const { return game.PositionOf("UI_Game_SceneEvent/Img_Here"); }
    /// The mark's size on the screen.
    static Vec2 MarkSize() { return engine::Scenes::FindNode("Img_Here")->GetRect().WorldRect().Size(); }
};

TEST_F(PlaceMapJourney, OpensTheForestsEventsFromTheSmallMapZoomsIntoWhereAheStandsAndDragsTheMap) {
    SetOutFor(kForest, "松风林");
    game.Pass(1);

    // A press on the small map in the corner opens the forest's events, with the forest's map beside them. The game
    // stands still meanwhile.
    game.Click("Bt_SmallMap");
    game.Pass(0.5f);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SceneEvent));
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_TRUE(game.Sees("林中之王"));
    ASSERT_TRUE(game.IsShown("UI_Game_SceneEvent/Img_Map"));
    ASSERT_TRUE(game.IsShown("UI_Game_SceneEvent/Img_Here")) << "she is in the forest, so her mark is on its map";
    const float fLeast = Map().GetScale();
    EXPECT_EQ(fLeast, Map().ScaleMin()) << "the map opens as small as fills the view";
    EXPECT_TRUE(View().Contains(Mark())) << "and with her in view";
    const Vec2 v2MarkSize = MarkSize();
    game.Screenshot("journeys/place_map_1_forest_events");

    // The wheel over her mark zooms the map in about it, while her mark keeps its size.
    const Vec2 v2Mark = Mark();
    for (int i = 0; i < 4; ++i) game.TurnWheel(v2Mark, 2);
    const float fZoom = Map().GetScale();
    EXPECT_GT(fZoom, fLeast * 2);
    game.Pass(1);
    EXPECT_NEAR(Shown(), fZoom, 0.01f) << "the map grows to the zoom while the game stands still";
    EXPECT_NEAR(glm::distance(Mark(), v2Mark), 0, 3) << "the point under the pointer stays under it";
    EXPECT_NEAR(MarkSize().x, v2MarkSize.x, 1);
    game.Screenshot("journeys/place_map_2_zoomed_in");

    // A drag towards the wider side of the forest pans the map, and her mark with it, under the finger.
    const float fToward = Map().HorizontalPosition() > 0.5f ? 1 : -1;
    const Vec2 v2By{fToward * 160, 0};
    const Vec2 v2From = View().Center();
    game.PressPointer(v2From);
    for (int i = 1; i <= 6; ++i) game.MovePointer(v2From + v2By * (static_cast<float>(i) / 6));
    game.ReleasePointer();
    game.Pass(0.5f);
    EXPECT_NEAR(Mark().x, v2Mark.x + v2By.x, 4);
    EXPECT_NEAR(Shown(), fZoom, 0.01f) << "a drag does not zoom";

    // Turned back, the wheel comes no further out than the size that fills the view.
    for (int i = 0; i < 12; ++i) game.TurnWheel(View().Center(), -3);
    EXPECT_EQ(Map().GetScale(), fLeast);
    game.Pass(1);
    EXPECT_NEAR(Shown(), fLeast, 0.01f);

    game.Press(Key::Escape);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_SceneEvent));
    EXPECT_EQ(engine::Time::Scale(), 1);
}

}  // namespace
