#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "engine/base/enum_names.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"

namespace {

/// Every window of the play that can be opened in a test.
std::vector<eUIWnd> WindowsOfThePlay() {
    Game game;
    std::vector<eUIWnd> listWnd;
    for (const auto& descriptor : CUIDefine::WindowsOf(eUILayout::GameLayout)) {
        if (ConstructWindow(descriptor.eWnd)) listWnd.push_back(descriptor.eWnd);
    }
    return listWnd;
}

/// The interface is fitted to the screen that the game starts on; a desktop's window made wider and higher later keeps
/// that fit, and leaves the interface as wide as on a 16:9 screen and less high.
class WindowOnAWidenedScreen : public GameTest, public testing::WithParamInterface<eUIWnd> {
protected:
    WindowOnAWidenedScreen() {
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ArriveHome();
        game.ResizeScreen(3440, 1440);
    }
};

// On a screen widened to 3440x1440 the titles of the character window and the slot pickers were cut at the top of the
// screen, and the buttons of the big windows at the bottom: each window's words, its title's among them, lie within
// the screen.
TEST_P(WindowOnAWidenedScreen, ShowsEveryWordWithinTheScreen) {
    const eUIWnd eWnd = GetParam();
    WindowSample::Open(game, eWnd);
    game.Pass(0.5f);
    const CUIBase* pWnd = FindWnd(eWnd);
    ASSERT_TRUE(pWnd && pWnd->IsVisable());
    const engine::Vec2 v2Screen = engine::Screen::Size();
    int nWords = 0;
    for (const engine::ShownGraphic& shown : engine::ShownGraphics()) {
        const auto* pText = dynamic_cast<const engine::Text*>(shown.graphic);
        if (!pText || pText->GetText().empty() || !pText->GetNode().IsWithin(*pWnd->GetRootNode())) continue;
        ++nWords;
        // Within a pixel of the edge, as rounding may place it.
        const engine::Rect rect = pText->GetNode().GetRect().WorldRect();
        EXPECT_TRUE(rect.min.x >= -1 && rect.min.y >= -1 && rect.max.x <= v2Screen.x + 1 &&
                    rect.max.y <= v2Screen.y + 1)
            << pText->GetNode().Path() << " \"" << pText->GetText() << "\" runs off the screen";
    }
    if (nWords > 0) game.Screenshot("windows_widened/" + std::string(engine::EnumName(eWnd)));
}

INSTANTIATE_TEST_SUITE_P(, WindowOnAWidenedScreen, testing::ValuesIn(WindowsOfThePlay()),
                         [](const auto& each) { return std::string(engine::EnumName(each.param)); });

}  // namespace
