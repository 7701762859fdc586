/*
 * Tests the resolution panel and the scale of the canvas. The ScreenResolution fixture spawns a
 * panel with its buttons, label and dropdown, and its tests drive these controls and compare them
 * with the state of engine::Screen. CanvasScale needs no panel: it resizes the screen and checks
 * the scale that the layout manager reports.
 */
#include "data/language_mgr.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "support/game/game_test.h"
#include "ui/layouts.h"
#include "ui/screen/set_resolution.h"

namespace {

class ScreenResolution : public GameTest {
protected:
    ScreenResolution() {
        // The size is set before the panel is spawned and differs from the last entry, 1920 *
        // 1080, so a test can tell whether showing the panel changes the mode.
        engine::Screen::SetResolution(1600, 900, true);
        engine::Node& panel = Spawn(R"(
from: ui/window
children:
  Bt_Window: {from: ui/button, at: [-300, 0]}
  Bt_FullScreen: {from: ui/button, at: [0, 0]}
  Lb_Mode: {from: ui/body_text, at: [0, 200]}
  Dp_Resolution: {from: ui/dropdown, at: [300, 0]}
  Panel:
    CSetResolution:
      pBt_WindowMode: ../Bt_Window
      pBt_FullScreenMode: ../Bt_FullScreen
      text_ScreenMode: ../Lb_Mode
      pDp_ScreenResolution: ../Dp_Resolution
)");
        // One frame runs before the controls are looked up and used.
        game.Step();
        pPanel = panel.Find<CSetResolution>("Panel");
        pDropdown = panel.Find<engine::Dropdown>("Dp_Resolution");
    }

    std::string ModeText() const { return pPanel->text_ScreenMode->GetText(); }

    CSetResolution* pPanel = nullptr;
    engine::Dropdown* pDropdown = nullptr;
};

TEST_F(ScreenResolution, OffersTheSixtyHertzModesAndChoosesOnlyInFullScreen) {
    EXPECT_THAT(pDropdown->Options(), testing::ElementsAre("1024 * 768", "1280 * 720", "1600 * 900", "1920 * 1080"));
    // The dropdown stands at the last entry, index 3, although the screen is still 1600 wide.
    // Selection and actual mode may differ until something is chosen.
    EXPECT_EQ(pDropdown->GetValue(), 3);
    EXPECT_EQ(engine::Screen::CurrentMode().width, 1600) << "showing the panel applies nothing";
    EXPECT_EQ(ModeText(), "全屏");

    // Index 1 is 1280 * 720, and choosing it in full screen applies it at once.
    pDropdown->SetValue(1);
    EXPECT_EQ(engine::Screen::CurrentMode().width, 1280);

    // This button is the one that leaves full screen; pBt_WindowMode below goes back. Leaving also
    // locks the dropdown and moves it from index 1 to index 3.
    pPanel->pBt_FullScreenMode->onClick();
    EXPECT_FALSE(engine::Screen::IsFullScreen());
    EXPECT_EQ(ModeText(), "窗口");
    EXPECT_FALSE(pDropdown->IsInteractable());
    EXPECT_EQ(pDropdown->GetValue(), 3);

    pPanel->pBt_WindowMode->onClick();
    EXPECT_TRUE(engine::Screen::IsFullScreen());
    EXPECT_TRUE(pDropdown->IsInteractable());
    // The width is that of index 3, 1920, and not the 1280 chosen before the window mode.
    EXPECT_EQ(engine::Screen::CurrentMode().width, 1920) << "full screen keeps the window's resolution";
}

TEST_F(ScreenResolution, WithoutASixtyHertzModeAWindowKeepsTheSize) {
    const engine::Vec2 vSize = engine::Screen::Size();
    // With the list empty, index 3 has no entry. The mode must still change to a window, while the
    // size stays at the value read above.
    pPanel->list_resolutions.clear();
    pPanel->OnClickWindowMode();
    pPanel->SetScreenResolution(3);
    EXPECT_FALSE(engine::Screen::IsFullScreen());
    EXPECT_EQ(ModeText(), "窗口");
    EXPECT_EQ(engine::Screen::Size(), vSize);
}

}  // namespace

namespace {

// One screen size and the canvas scale expected for it.
struct ScreenShape {
    int nWidth;
    int nHeight;
    float fScale;
};

class CanvasScale : public GameTest, public testing::WithParamInterface<ScreenShape> {};

// The width alone sets the scale up to 16:9: 1024x768 gives 1024 / 1920 = 0.533, not 768 / 1080 =
// 0.711. From 19.5:9 the height does, so 2340x1080 gives 1. In between the two blend: 2160x1080
// has factors 1.125 and 1 and lies 4/7 of the way, and 1.125 to the power 3/7 is 1.05177.
TEST_P(CanvasScale, FitsTheWidthUpToSixteenByNineAndTheHeightFromNineteenAndAHalf) {
    game.ResizeScreen(GetParam().nWidth, GetParam().nHeight);
    CLayoutMgr* pLayouts = CLayoutMgr::Instance();
    // A frame must pass after the resize before the scale is read.
    game.Step();
    EXPECT_NEAR(pLayouts->GetCanvasFactoryScale(), GetParam().fScale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(, CanvasScale,
                         testing::Values(ScreenShape{1920, 1080, 1}, ScreenShape{1280, 720, 2 / 3.0f},
                                         ScreenShape{2340, 1080, 1}, ScreenShape{2400, 1080, 1},
                                         ScreenShape{1024, 768, 1024 / 1920.0f}, ScreenShape{2160, 1080, 1.05177f}),
                         [](const auto& shape) {
                             // Gives names such as 1920x1080. GoogleTest needs unique names of
                             // letters, digits and underscores, so no size may be listed twice.
                             return fmt::format("{}x{}", shape.param.nWidth, shape.param.nHeight);
                         });

TEST_F(ScreenResolution, NamesTheModeInTheChosenLanguage) {
    // The language changes after the panel was built, so the label must look up its text again on
    // each click.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    pPanel->pBt_FullScreenMode->onClick();
    EXPECT_EQ(ModeText(), "Window");
    pPanel->pBt_WindowMode->onClick();
    EXPECT_EQ(ModeText(), "Full screen");
}

}  // namespace
