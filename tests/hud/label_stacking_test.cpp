#include "hud/world/label_stacking.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"

namespace {

class LabelStacking : public GameTest {
protected:
    LabelStacking() { game.ArriveHome(); }

    /// A creature's name on its plate over its head, as the places for two carry it, that far to the camera's side.
    static CStackedWorldLabel& Creature(float fX) {
        const engine::Vec3 vCamera = engine::Camera::Main()->GetNode().Position();
        engine::Node& creature = Spawn(fmt::format(R"yaml(
at: [{}, {}]
children:
  Info:
    at: [0, 0.8]
    children:
      Lb_Name:
        at: [0, 0.36]
        CStackedWorldLabel: {{}}
        WorldText: {{text: "小花 (40)", size: 0.22, sortingLayer: UI, order: 21}}
        children:
          Plate: {{SpriteRenderer: {{sprite: hud_name_plate.png, size: [1.2, 0.3], sortingLayer: UI, order: 20}}}}
)yaml",
                                                   vCamera.x + fX, vCamera.y));
        return *creature.Find("Lb_Name")->Get<CStackedWorldLabel>();
    }
};

// Three small flowers stand together: each later name climbs over the ones in its way and all three can be read;
// once the first has gone, the others settle back down as far as they may.
TEST_F(LabelStacking, TheNamesOfCreaturesWhoStandTogetherClimbOverOneAnotherAndSettleBackOnceTheyAreGone) {
    CStackedWorldLabel& first = Creature(0);
    CStackedWorldLabel& second = Creature(0.3f);
    CStackedWorldLabel& third = Creature(-0.3f);
    CStackedWorldLabel& far = Creature(4);
    game.Step(2);
    game.Screenshot("hud/stacked_labels");
    EXPECT_EQ(first.lift(), 0);
    EXPECT_FALSE(second.Box().Overlaps(first.Box()));
    EXPECT_FALSE(third.Box().Overlaps(first.Box()));
    EXPECT_FALSE(third.Box().Overlaps(second.Box()));
    EXPECT_GT(third.lift(), second.lift()) << "the third climbs over both";
    EXPECT_EQ(far.lift(), 0) << "a name with nothing in its way keeps its place";

    engine::Ref<engine::Node> pSecond(&second.GetNode());
    first.GetNode().Parent()->Parent()->Destroy();
    game.Step(2);
    EXPECT_EQ(pSecond->Get<CStackedWorldLabel>()->lift(), 0);
    EXPECT_GT(third.lift(), 0);
    EXPECT_FALSE(third.Box().Overlaps(second.Box()));
}

TEST(LiftClearOfEarlier, ClimbsOverEveryLabelInItsWayWithTheGapBetween) {
    const engine::Rect box{{0, 0}, {1, 0.3f}};
    EXPECT_EQ(LiftClearOfEarlier(box, {}, 0.1f), 0);
    const engine::Rect beside[] = {{{2, 0}, {3, 0.3f}}};
    EXPECT_EQ(LiftClearOfEarlier(box, beside, 0.1f), 0);
    // The second is in the way only once the label has climbed over the first.
    const engine::Rect stacked[] = {{{0.5f, 0.1f}, {1.5f, 0.4f}}, {{-0.5f, 0.45f}, {0.5f, 0.75f}}};
    EXPECT_NEAR(LiftClearOfEarlier(box, stacked, 0.1f), 0.85f, 1e-5f);
}

}  // namespace
