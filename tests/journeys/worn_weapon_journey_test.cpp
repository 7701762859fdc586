#include <gmock/gmock.h>

#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "setting_out.h"
#include "support/game/bag.h"
#include "support/game/ids.h"
#include "support/game/walking.h"

namespace {

/// Ahe at home with a club in her hand.
class WornWeaponJourney : public SettingOutJourney {
protected:
    WornWeaponJourney() {
        game.ResizeScreen(1280, 720);
        Give(kClub);
        TakeInHandFromTheBag(game, hero->nCustomID, kClub);
        if (game.IsShown("UI_Game_NewGuide_FirstEquipNear")) game.Click("UI_Game_NewGuide_FirstEquipNear/Bt_Close");
    }

    float Value(std::string_view szPath) const { return game.Shown(szPath).Get<engine::Slider>()->GetValue(); }
};

// Each blow at the yard's straw dummy wears the club down: the durability bar of the weapon disc drops at once, and
// what was worn away stays a moment as a pale strip before it runs down after it.
TEST_F(WornWeaponJourney, TheWornAwayDurabilityOfTheClubLingersAMomentOnItsBar) {
    engine::Node& dummy = *engine::Scenes::FindNode("Dummy");
    WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(dummy.Position()) + engine::Vec2{-1, 0}, {.fReach = 0.3f});
    game.Pass(2);
    const float fBefore = Value("Panel_Weapon/Slider_Endurance");
    ASSERT_GT(fBefore, 0);
    EXPECT_FLOAT_EQ(Value("Panel_Weapon/Slider_Endurance/Worn"), fBefore) << "nothing worn away lingers yet";

    game.StepUntil(
        [&] {
            StrikeWithStick(game, hero->GetNode(), dummy, 0.2f);
            return Value("Panel_Weapon/Slider_Endurance") < fBefore;
        },
        10);
    const float fLeft = Value("Panel_Weapon/Slider_Endurance");
    EXPECT_GT(Value("Panel_Weapon/Slider_Endurance/Worn"), fLeft) << "the worn strip lags behind";
    game.Screenshot("journeys/worn_weapon_1_the_blow");
    game.Pass(2);
    EXPECT_FLOAT_EQ(Value("Panel_Weapon/Slider_Endurance/Worn"), Value("Panel_Weapon/Slider_Endurance"));
}

}  // namespace
