#include <string>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

class NamePlates : public testing::Test {
protected:

    static engine::Node& Ahe() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    /// The words on Ahe's own plate under her feet.
    static std::string OwnName() {
        engine::Node* pPlate = Ahe().Find("NamePlate");
        const engine::Node* pLabel = pPlate ? pPlate->FindChild("Lb_Name") : nullptr;
        return pLabel ? pLabel->Get<engine::WorldText>()->GetText() : std::string();
    }

    Game game;
};

// A newcomer who starts in Chinese and picks English in the settings sees her own name, and the names over the
// heads of the people about her, change with the rest.
TEST_F(NamePlates, AhesOwnPlateNamesHerInTheLanguageChosenInTheSettings) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    EXPECT_EQ(OwnName(), "阿禾");
    game.Click("Bt_SteamSetting");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
    game.Click("Dp_SetLanguage");
    game.Step(2);
    game.Click(game.Labelled("English"));
    game.Step(2);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
    game.Pass(0.5f);
    game.Screenshot("names/own_name_after_the_settings");
    EXPECT_EQ(OwnName(), "Ahe");
    EXPECT_TRUE(game.Sees("Sentry (120)")) << "and the sentry by the gate his";
}

}  // namespace
