#include <gmock/gmock.h>

#include "combat/fight/fight_obj.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "world/lights/scene_light.h"

namespace {

/// Ahe at home with the map of the quarry.
class DriftJourney : public SettingOutJourney {
protected:
    DriftJourney() : SettingOutJourney(kQuarryMap) { game.ResizeScreen(1280, 720); }
};

// The rock spider keeps to the shade under the overhang by the old drift, where it cannot be seen nor found; it shows
// itself only once it comes out under the open sky to meet her.
TEST_F(DriftJourney, TheRockSpiderIsUnseenInTheShadeOfTheOverhangUntilItComesOutIntoTheLight) {
    SetOutFor(kQuarry, "老采石场");
    game.Pass(1);
    engine::Node& spider = *engine::Scenes::FindNode("SpiderCorner")->FindChild("Spider");
    engine::Node& shade = *engine::Scenes::FindNode("Overhang")->FindChild("Shade");
    EXPECT_FALSE(shade.Get<engine::PolygonCollider>()->IsEnabled()) << "the shade is painted, not a wall";
    EXPECT_FALSE(shade.Get<engine::MeshFilter>()->GetMesh().triangles.empty());

    WalkTo({18, 13.6f});
    WalkTo({12.6f, 13.7f});
    WalkTo({7.4f, 13.8f});
    WalkTo({7.4f, 22.4f});
    WalkTo({7.6f, 24.8f});

    // It walks its ground in the shade, where nothing shows of it, and where it cannot be found.
    const auto Seen = [&] { return spider.FindChild("Body")->FindChild("Torso")->IsActiveSelf(); };
    game.StepUntil([&] { return !Seen(); }, 40);
    game.Screenshot("journeys/drift_1_the_shade");
    EXPECT_FALSE(spider.FindChild("Info")->IsActiveSelf());
    EXPECT_TRUE(spider.Get<CFightObj>()->IsHiding());

    // Once it comes out of the shade, under the open sky or into the pool of the drift's lamp, it shows itself.
    game.StepUntil(Seen, 40);
    EXPECT_TRUE(spider.FindChild("Info")->IsActiveSelf());
    EXPECT_FALSE(spider.Get<CFightObj>()->IsHiding());
    game.Screenshot("journeys/drift_2_in_the_lamplight");
}

}  // namespace
