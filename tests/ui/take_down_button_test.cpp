#include <string>

#include <fmt/format.h>

#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/enum_names.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "world/scene_system.h"

namespace {

using enum eUIWnd;

/// The windows of the buildings and benches that can be taken down, once Ahe has been to town.
constexpr eUIWnd kWithTakeDown[] = {UI_Game_Furnace, UI_Game_Make,     UI_Game_Refit,
                                    UI_Game_Tent,    UI_Game_Farmland, UI_Game_Breed};
constexpr int kTownSceneID = 150;

class TakeDownButton : public GameTest, public testing::WithParamInterface<eUIWnd> {};

// The playtest read "Take / down building" wrapped cramped in its button: in every language the button holds its
// words on one line, at the size the playtest used.
TEST_P(TakeDownButton, HoldsItsWordsOnOneLine) {
    const eUIWnd eWnd = GetParam();
    game.ArriveHome();
    game.ResizeScreen(1280, 720);
    Systems().sceneSystem->GetScene(kTownSceneID)->RecordArrived();
    for (const LanguageEnum eLanguage : {LanguageEnum::English, LanguageEnum::ChineseSimplified}) {
        SCOPED_TRACE(engine::EnumName(eLanguage));
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        WindowSample::Find(eWnd)(game);
        game.Pass(0.5f);
        const engine::Node& button = game.Shown(fmt::format("{}/Bt_UnBind", engine::EnumName(eWnd)));
        const engine::Text& label = *button.GetInChildren<engine::Text>();
        EXPECT_EQ(label.LineCount(), 1) << label.GetText();
        ExpectTextsFit(button);
        if (eLanguage == LanguageEnum::English) game.Screenshot(fmt::format("take_down/{}", engine::EnumName(eWnd)));
        HideWnd(eWnd);
        game.Step(2);
    }
}

INSTANTIATE_TEST_SUITE_P(, TakeDownButton, testing::ValuesIn(kWithTakeDown),
                         [](const auto& each) { return std::string(engine::EnumName(each.param)); });

}  // namespace
