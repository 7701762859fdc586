#include <algorithm>
#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "engine/base/enum_names.h"
#include "engine/scene/node.h"
#include "support/game/cut_at_windows.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"

namespace {

using enum eUIWnd;

constexpr int kHudOrder = static_cast<int>(UI_Game_Input_MainCharacter);

/// Drawn across the play screen by design: the markers, the tool beside a point, the icons flying to the bag, the
/// flush of a hurt, the saving note and the floating tips; and the other play screens, which stand in for it.
constexpr eUIWnd kDrawnAcross[] = {UI_Game_TrackPosition, UI_Game_ToolInformation, UI_Game_FlyMaterialToBag,
                                   UI_Game_ScreenEffect,  UI_Common_SaveTips,      UI_Game_Tips,
                                   UI_Game_Input_Turret,  UI_Game_Input_DaBa};

/// Every window that can stand over the play screen: those drawn after it, of every layout.
std::vector<eUIWnd> WindowsOverThePlayScreen() {
    Game game;
    std::vector<eUIWnd> listWnd;
    for (const eUILayout eLayout :
         {eUILayout::GameLayout, eUILayout::LanLayout, eUILayout::CommonLayout, eUILayout::LoadingLayout}) {
        for (const auto& descriptor : CUIDefine::WindowsOf(eLayout)) {
            if (static_cast<int>(descriptor.eWnd) <= kHudOrder || std::ranges::count(kDrawnAcross, descriptor.eWnd))
                continue;
            if (ConstructWindow(descriptor.eWnd)) listWnd.push_back(descriptor.eWnd);
        }
    }
    return listWnd;
}

/// Whether anything of the play screen's part of that name can be seen.
bool SeenOfPart(engine::Node& hud, const char* szPart) {
    const engine::Node* pPart = hud.Find(szPart);
    return pPart && !SeenGraphics([&](const engine::Node& node) { return Below(node, *pPart); }).empty();
}

class WindowOverThePlayScreen : public GameTest, public testing::WithParamInterface<eUIWnd> {};

// A newcomer saw the use button and the weapon disc cut at a small card built on no common frame: whatever a window is
// built on, each part of the play screen that it stands over is away while it is open, at the size the playtest used.
TEST_P(WindowOverThePlayScreen, CutsNoPartOfIt) {
    const eUIWnd eWnd = GetParam();
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.ArriveHome();
    game.ResizeScreen(1280, 720);
    ShowWnd(UI_Game_Input_MainCharacter);
    game.Pass(0.3f);

    WindowSample::Open(game, eWnd);
    game.Pass(0.5f);
    ASSERT_TRUE(IsWndVisible(eWnd));
    game.Screenshot("windows_over_the_hud/" + std::string(engine::EnumName(eWnd)));
    const CUIBase* pHud = FindWnd(UI_Game_Input_MainCharacter);
    if (!pHud || !pHud->IsVisable()) return;
    EXPECT_THAT(CutAtWindowsAbove(*pHud->GetRootNode(), kHudOrder), testing::IsEmpty());
    // The playtest met the Build window's close button over the save button alone: the menu's row went with a gap in
    // it, the diamond and the settings left standing. The row is seen whole or not at all.
    const bool bSaveSeen = SeenOfPart(*pHud->GetRootNode(), "Bt_Save");
    EXPECT_EQ(SeenOfPart(*pHud->GetRootNode(), "Bt_Shop"), bSaveSeen) << "the diamond, beside the save button";
    EXPECT_EQ(SeenOfPart(*pHud->GetRootNode(), "Bt_SteamSetting"), bSaveSeen) << "the settings, beside the save button";
}

INSTANTIATE_TEST_SUITE_P(, WindowOverThePlayScreen, testing::ValuesIn(WindowsOverThePlayScreen()),
                         [](const auto& each) { return std::string(engine::EnumName(each.param)); });

}  // namespace
