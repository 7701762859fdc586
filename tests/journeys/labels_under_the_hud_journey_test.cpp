#include <gmock/gmock.h>

#include <algorithm>

#include "combat/entity.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/world/hud_cover.h"
#include "journeys/setting_out.h"
#include "world/game_scene_mgr.h"

namespace {

/// Ahe in Lantern Town on a desktop's screen, walking with the arrow keys.
class LabelsUnderTheHud : public SettingOutJourney {
protected:
    LabelsUnderTheHud() {
        game.ResizeScreen(1280, 720);
        GoToTown();
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        // Into the square, which makes her known there: the board by the well carries the news from then on.
        WalkTo({16, 12});
        game.Step(10);
    }
    static const engine::Camera& Camera() { return *engine::Camera::Main(); }
};

// The playtest saw the notice board's "!" over the small map: the map fades while what lies beneath it is of note,
// and showed the mark through it. The mark goes under the map, as a name does, and is back once it is clear of it.
TEST_F(LabelsUnderTheHud, TheNoticeOnTheBoardGoesUnderTheSmallMap) {
    const engine::Node& mark = *engine::Scenes::FindNode("NewsMark");
    ASSERT_TRUE(mark.IsActiveInHierarchy()) << "the board carries the news";
    const auto* pSprite = mark.Get<engine::SpriteRenderer>();
    const auto MarkOnTheScreen = [&] { return ScreenRectOf(Camera(), pSprite->WorldBounds()); };
    const auto Map = [&] { return *DrawnOfHudPart(game.Shown("Panel_SmallMap"), eHudPartDrawn::Shown); };
    EXPECT_GT(pSprite->GetColor().a, 0);
    // Down and to the west of the board, until the board stands under the small map at the top right.
    const engine::Vec2 v2Shift =
        Camera().ScreenToWorld(Map().Center()) - Camera().ScreenToWorld(MarkOnTheScreen().Center());
    const engine::Vec2 v2There = engine::Vec2(hero->GetNode().Position()) - v2Shift;
    // Round the north side of Aunt Gui's stall, which stands where the board would be right under the map's middle.
    WalkTo({13.6f, 12});
    WalkTo({13.6f, v2There.y + 1});
    WalkTo({v2There.x, v2There.y + 1});
    game.Step(5);
    ASSERT_TRUE(Map().Overlaps(MarkOnTheScreen())) << "the mark lies under the map";
    EXPECT_EQ(pSprite->GetColor().a, 0) << "seen through the small map";
    game.Screenshot("journeys/labels_notice_under_the_small_map");

    WalkTo({13.6f, v2There.y + 1});
    WalkTo({13.6f, 12});
    WalkTo({16.8f, 12.4f});
    game.Pass(1);
    const std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
    ASSERT_TRUE(std::ranges::none_of(listControl, [&](const engine::Rect& control) {
        return control.Overlaps(MarkOnTheScreen());
    })) << "clear of every control";
    EXPECT_GT(pSprite->GetColor().a, 0) << "back once clear of the map";
    game.Screenshot("journeys/labels_notice_clear_of_the_small_map");
}

}  // namespace
