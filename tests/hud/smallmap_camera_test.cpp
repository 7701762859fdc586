/*
 * Checks how the large map's view zooms, by wheel and by two fingers, and which scales it allows.
 * The fixture lays a small map in a larger view, and the tests send it pointer and wheel input and
 * compare the zoom asked for, from GetScale, with the scale the content is drawn at, from Shown.
 */
#include "hud/panels/smallmap_camera.h"

#include "engine/render/texture.h"
#include "support/game/game_test.h"

namespace {

/// A view of 600 by 400 over a map of 150 by 100: the smallest zoom that fills the view is 4.
class MapView : public GameTest {
protected:
    MapView() {
        game.ArriveHome();
        engine::Node& screen = Spawn(R"(from: ui/window
children:
  View:
    size: [600, 400]
    Image: {color: "#23301f"}
    Mask: {}
    CUISmallmapCamera: {viewport: ., content: Content, horizontal: true, vertical: true, wheelStep: 0}
    children:
      Content:
        size: [150, 100]
        children:
          Img_Map: {from: ui/fill, Image: {catches: false}})");
        view = screen.Find<CUISmallmapCamera>("View");
        // Registered before the texture is set, because setting it makes the first scale change,
        // which the first test counts.
        view->SetOnScaleChangeCallback({view.Get(), [this] { ++nScaleChanges; }});
        view->SetTexture(std::make_shared<engine::Texture>(150, 100, engine::Pixel{152, 146, 167, 255}), 150, 100);
    }
    float Shown() const { return view->content->LocalScale().x; }

    engine::Ref<CUISmallmapCamera> view;
    int nScaleChanges = 0;
};

TEST_F(MapView, AMapSmallerThanTheViewStartsAtTheZoomThatFillsIt) {
    EXPECT_FLOAT_EQ(view->ScaleMin(), 4);
    EXPECT_FLOAT_EQ(view->GetScale(), 4);
    EXPECT_FLOAT_EQ(Shown(), 4);
    EXPECT_EQ(nScaleChanges, 1);
    EXPECT_FLOAT_EQ(view->GetContentWidth(), 150);
}

TEST_F(MapView, TheWheelZoomsBetweenTheSmallestZoomAndTen) {
    // Twenty turns are more than enough to pass the limit, so the zoom must stop there. GetScale
    // holds the new value at once, while the drawn scale is given a second to catch up.
    for (int i = 0; i < 20; ++i) game.TurnWheel(view->GetNode(), 3);
    EXPECT_FLOAT_EQ(view->GetScale(), CUISmallmapCamera::maxZoom);
    game.Pass(1);
    EXPECT_NEAR(Shown(), 10, 0.01f);
    for (int i = 0; i < 20; ++i) game.TurnWheel(view->GetNode(), -3);
    EXPECT_FLOAT_EQ(view->GetScale(), 4);
    EXPECT_GT(nScaleChanges, 2);
}

TEST_F(MapView, TwoFingersZoomAndHoldTheMapStillUntilBothAreLifted) {
    const engine::Vec2 v2Middle = game.PositionOf(view->GetNode());
    game.PressPointer(v2Middle - engine::Vec2(40, 0), 0);
    game.PressPointer(v2Middle + engine::Vec2(40, 0), 1);
    // The fingers go from 80 apart to 160, which doubles the zoom from 4 to about 8.
    game.MovePointer(v2Middle - engine::Vec2(80, 0), 0);
    game.MovePointer(v2Middle + engine::Vec2(80, 0), 1);
    game.Step(2);
    EXPECT_NEAR(view->GetScale(), 8, 0.2f);
    const engine::Vec3 v3Held = view->content->LocalPosition();
    game.ReleasePointer(1);
    // The finger left down moves 180 to the right, which would drag the map if one finger were
    // enough to take over from the pinch.
    game.MovePointer(v2Middle + engine::Vec2(100, 0), 0);
    game.Step(2);
    EXPECT_EQ(view->content->LocalPosition().x, v3Held.x);
    game.ReleasePointer(0);
}

}  // namespace
