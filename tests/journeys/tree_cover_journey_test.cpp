#include <gmock/gmock.h>

#include <cmath>

#include "combat/entity.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"

namespace {

using engine::Vec2;

/// Ahe walks with the arrow keys behind one of the big trees, where its crown stands over her whole, and out again.
class TreeCover : public SettingOutJourney {
protected:
    TreeCover() {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
    /// The picture of the scenery that stands on that spot.
    static engine::SpriteRenderer& TreeAt(Vec2 v2At) {
        for (auto* pRenderer : engine::Scenes::FindAll<engine::SpriteRenderer>()) {
            if (glm::distance(Vec2(pRenderer->GetNode().Position()), v2At) < 0.05f) return *pRenderer;
        }
        throw std::runtime_error(fmt::format("no tree at {}, {}", v2At.x, v2At.y));
    }
    /// Her body, as it is drawn.
    engine::Renderer& Body() const { return *hero->GetNode().FindChild("Body/head")->Get<engine::SpriteRenderer>(); }
    /// Round the tree's east side from in front of it to behind its trunk, where the crown is drawn over her, and
    /// back out the same way; in behind, it fades, so that she is still seen, and comes back once she is out.
    void WalkBehindAndOut(engine::SpriteRenderer& tree, const std::string& szShot) {
        const Vec2 v2Foot(tree.GetNode().Position());
        const Vec2 v2Front = v2Foot + Vec2{1.6f, -1.4f};
        const Vec2 v2Aside = v2Foot + Vec2{1.6f, 1.2f};
        const Vec2 v2Behind = v2Foot + Vec2{0.1f, 1.2f};
        WalkRoundWithKeys(game, hero->GetNode(), v2Front, {.fReach = 0.3f});
        game.Pass(0.5f);
        EXPECT_EQ(tree.GetColor().a, 1) << "the tree as it stands, with nobody behind it";
        WalkRoundWithKeys(game, hero->GetNode(), v2Aside, {.fReach = 0.3f});
        WalkRoundWithKeys(game, hero->GetNode(), v2Behind, {.fReach = 0.3f});
        game.Pass(0.5f);
        ASSERT_TRUE(tree.WorldBounds().Contains(Vec2(hero->GetNode().Position()) + Vec2{0, 0.4f}))
            << "her head is within the crown's picture";
        EXPECT_TRUE(engine::DrawnOver(tree, Body())) << "the tree is drawn over her, by its foot";
        EXPECT_LT(tree.GetColor().a, 0.5f) << "and fades while she is behind it";
        game.Screenshot(szShot);
        WalkRoundWithKeys(game, hero->GetNode(), v2Aside, {.fReach = 0.3f});
        WalkRoundWithKeys(game, hero->GetNode(), v2Front, {.fReach = 0.3f});
        game.Pass(0.5f);
        EXPECT_EQ(tree.GetColor().a, 1) << "it comes back once she has stepped out";
    }
};

// The oak by the pond, south-east of the gate.
TEST_F(TreeCover, BehindTheBigOakOutsideTheYardSheIsStillSeen) {
    WalkBehindAndOut(TreeAt({29, 5}), "journeys/tree_cover_yard_oak");
}

// An oak of the forest's south-east, among the pines.
TEST_F(TreeCover, BehindAnOakOfTheForestSheIsStillSeen) {
    SetOutFor(kForest, "松风林");
    game.Pass(1);
    WalkBehindAndOut(TreeAt({30.6f, 20.8f}), "journeys/tree_cover_forest_oak");
}

}  // namespace
