#include <gmock/gmock.h>

#include "combat/entity.h"

#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

/// The rings that show on the small map now.
int RingsOnTheSmallMap() {
    int nRings = 0;
    for (const auto* pImage : engine::Scenes::FindNode("Panel_SmallMap")->GetAllInChildren<engine::Image>()) {
        const auto& sprite = pImage->GetSprite();
        if (sprite && sprite->key == "smallmap_noise_ring.png" && !pImage->GetNode().IsDoomed()) ++nRings;
    }
    return nRings;
}

using HiveHumJourney = SettingOutJourney;

// The clearing's name comes up on a band that fits it; up in the clearing, the hive in the pines to the north hums on
// the small map every few seconds, and stops once it has been brought down.
TEST_F(HiveHumJourney, TheHiveHumsOnTheSmallMapWhileItHangsInThePines) {
    game.ResizeScreen(1280, 720);
    SetOutFor(kForest, "松风林");
    WalkWithKeys(game, hero->GetNode(), {24, 12.8f}, {.bAcrossFirst = false, .fReach = 0.2f});

    // At the west side of the clearing its name comes up, on a band as wide as the name.
    WalkWithKeys(game, hero->GetNode(), {17.1f, 12.8f}, {.fReach = 0.2f});
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Territory); }, 3);
    game.Pass(0.6f);
    engine::Node& name = game.Shown("UI_Game_Territory/Panel_Banner/Lb_Text");
    engine::Node& band = game.Shown("UI_Game_Territory/Panel_Banner/BG");
    const float fText = name.Get<engine::Text>()->PreferredSize(engine::kAcross);
    EXPECT_FLOAT_EQ(name.GetRect().Size().x, fText);
    EXPECT_FLOAT_EQ(band.GetRect().Size().x, fText + 96);
    EXPECT_LT(band.GetRect().Size().x, 700) << "a short name on a short band";
    game.Screenshot("journeys/hive_hum_0_the_clearing");
    WalkWithKeys(game, hero->GetNode(), {24, 12.8f}, {.fReach = 0.2f});
    WalkWithKeys(game, hero->GetNode(), {23.6f, 21.4f}, {.bAcrossFirst = false, .fReach = 0.2f});
    // Standing still, she makes no noise of her own: what rings is the hive.
    game.Pass(2.5f);
    game.StepUntil([] { return RingsOnTheSmallMap() > 0; }, 6);
    game.Step(20);
    game.Screenshot("journeys/hive_hum_1_on_the_small_map");
    game.Pass(2.5f);
    EXPECT_EQ(RingsOnTheSmallMap(), 0) << "each ring shows for a moment";
    game.StepUntil([] { return RingsOnTheSmallMap() > 0; }, 6);
}

}  // namespace
