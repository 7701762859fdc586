#include "hud/world/hunt_world_tips.h"

#include "buildings/staff/hunt_system.h"
#include "core/client_global.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/clock/clock_system.h"

namespace {

constexpr int kSpotID = 11001;

/// A hunting spot's label in a meadow before the camera.
class HuntWorldTips : public GameTest {
protected:
    HuntWorldTips() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("spots.scene", R"(children:
  Presentation: {from: scene/presentation, children: {Camera: {at: [5, 5, -10], Camera: {size: 2}}}}
  Meadow: {from: ground/meadow, at: [5, 5], SpriteRenderer: {size: [12, 12]}, ScatterRenderer: {size: [12, 12]}})");
        EXPECT_TRUE(engine::Scenes::Load("spots"));
    }
    engine::Node& SpawnLabel() {
        return Spawn(
            fmt::format("from: ui/hud/hunt_world_tips\nat: [5, 5]\nCUIHuntWorldTips: {{m_nHuntID: {}}}", kSpotID));
    }
    static int Now() { return Systems().clockSystem->GetGameTimeReal().seconds(); }
    static std::string Text(engine::Node& label) { return label.Find("Lb_Tips")->Get<engine::WorldText>()->GetText(); }
};

TEST_F(HuntWorldTips, CountsDownToTheHuntAndThenSaysItIsDue) {
    // Due 3,610 game seconds from now: 121 seconds of play, rounded up.
    const int nStart = Now() + 3610 - FindConfig<sBaitConfig>(kBerryBait)->nNeedTime * 30;
    Systems().huntSystem->AddHunt(kSpotID, kBerryBait, nStart);
    engine::Node& label = SpawnLabel();
    game.Pass(0.05f);
    ASSERT_TRUE(label.IsActiveSelf());
    const std::string szBait = FindConfig<sBaitConfig>(kBerryBait)->szStringName;
    EXPECT_EQ(Text(label), szBait + "\n00:02:01");
    game.Screenshot("hud/hunt_world_tips");

    // A second later it has moved on by itself.
    game.Pass(1);
    EXPECT_NE(Text(label), szBait + "\n00:02:01");
    EXPECT_TRUE(Text(label).starts_with(szBait + "\n00:0"));

    // A new bait on the spot is shown at once; once its time is up, the label says so.
    Systems().huntSystem->AddHunt(kSpotID, kBerryBait, Now() - 1800);
    EXPECT_EQ(Text(label), Tr(1711));

    // Without a hunt the label keeps what it said, and its next look changes nothing.
    Systems().huntSystem->RemoveHunt(kSpotID);
    game.Pass(1.1f);
    EXPECT_EQ(Text(label), Tr(1711));
}

TEST_F(HuntWorldTips, ASpotWithoutAHuntHidesItsLabel) {
    Systems().huntSystem->AddHunt(kSpotID + 1, kBerryBait, Now());
    engine::Node& label = SpawnLabel();
    game.Step();
    EXPECT_FALSE(label.IsActiveSelf());
}

}  // namespace
