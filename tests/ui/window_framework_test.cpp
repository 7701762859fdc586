#include "core/client_global.h"
#include "engine/canvas/pointer.h"
#include "engine/input/input.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "ui/layouts.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"

namespace {

/// Stands in for a window that pauses the game and closes on Escape.
template <eUIWnd eWnd>
class PlainWindow : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eWnd;
    PlainWindow() : CUIBase_SecondWnd(kID) { m_szWndPrefabName = "plain.prefab"; }

private:
    bool OnLoadWidget() override {
        BindClose();
        return true;
    }
};

/// Pauses on its own account while shown, and only with a record.
class OwnPauseWindow : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Setting;
    OwnPauseWindow() : CUIBase(kID) { m_szWndPrefabName = "plain.prefab"; }

private:
    // Show() carries no int and is refused, while Show(1) passes.
    bool CanShow(const engine::Any& pData) const override { return pData.Get<int>() != nullptr; }
    // No override here gives the pause back. That is left to the base class, on hiding as well as
    // on release.
    void OnShowPre(const engine::Any&) override { TakePause(); }
};

/// The character window covers the game.
class CoveringWindow : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Character;
    CoveringWindow() : CUIBase(kID) { m_szWndPrefabName = "plain.prefab"; }
};

constexpr eUIWnd kLetter = eUIWnd::UI_Game_Letter;
/// A window of the Common layout below, and one of the Game layout above the masks.
constexpr eUIWnd kDialog = eUIWnd::UI_Common_Dialog;
constexpr eUIWnd kPhonograph = eUIWnd::UI_Game_Phonograph;
constexpr eUIWnd kTentWindow = eUIWnd::UI_Game_Tent;

class WindowFramework : public GameTest {
protected:
    WindowFramework() {
        ProvideYaml("plain.prefab",
                    "children: {Widget_OpenEffect: {size: [200, 200], Image: {}, children: {Bt_Close: {size: [80, 80], "
                    "Image: {}, "
                    "Button: {}}}}}");
        RegisterWindows<PlainWindow<kLetter>, PlainWindow<kTentWindow>, PlainWindow<kDialog>, PlainWindow<kPhonograph>,
                        OwnPauseWindow, CoveringWindow>();
        CClientGlobal::Instance().EnterGameWorld();
        game.Step();
    }

    // Steps a frame first so that the time scale is up to date, which means that each call also
    // moves the game on.
    bool IsPaused() {
        game.Step();
        return engine::Time::Scale() == 0;
    }
    static bool IsInputFree() { return Events::Vote(eMSG::Vote_NotBlockInput); }
};

TEST_F(WindowFramework, EscapeClosesTheNewestWindowAndTheGameRunsWhenBothAreGone) {
    int nHidden = 0;
    ShowWnd(kTentWindow, {}, [&] { ++nHidden; });
    ShowWnd(kLetter);
    // Showing a visible window again adds a second hide action and does not put it ahead of
    // kLetter for Escape. This action hides the window while it is already being hidden, and still
    // both must run exactly once.
    ShowWnd(kTentWindow, {}, [&] { ++nHidden, HideWnd(kTentWindow); });

    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(kLetter));
    EXPECT_TRUE(IsPaused());

    game.Press(engine::Key::Escape);
    EXPECT_EQ(nHidden, 2);
    EXPECT_FALSE(IsPaused());
}

TEST_F(WindowFramework, AWindowThatComesUpBehindAnotherWaitsForEscapeUntilThatOneCloses) {
    ShowWnd(kLetter);
    // Opened last, yet Escape takes kLetter first, since the order follows which window is in
    // front and not which was opened last.
    ShowWnd(kTentWindow);

    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(kLetter));
    EXPECT_TRUE(IsWndVisible(kTentWindow));

    ShowWnd(kLetter);
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(kLetter));
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(kTentWindow));
    EXPECT_FALSE(IsPaused());
}

TEST_F(WindowFramework, LeavingTheWorldWithAWindowOpenLeavesNoPauseAndNoEscapeEntry) {
    ShowWnd(kLetter, {}, [] { ADD_FAILURE() << "a release runs no hide action"; });
    CClientGlobal::Instance().ExitGameWorld();
    EXPECT_FALSE(FindWnd(kLetter));
    CClientGlobal::Instance().EnterGameWorld();

    EXPECT_FALSE(CUIMgr::Instance().HaveEscapeAction());
    EXPECT_FALSE(IsPaused());
    std::vector<std::string> listName;
    // The exact list shows that entering the world a second time leaves no second copy of a layout
    // behind.
    for (const auto* pNode : CLayoutMgr::Instance()->GetCanvasRoot().Children()) listName.push_back(pNode->Name());
    EXPECT_THAT(listName, testing::ElementsAre("GameLayout", "LanLayout", "CommonLayout", "LoadingLayout"));
}

TEST_F(WindowFramework, HidingTheGameLayoutKeepsItsWindowsAsTheyAreButTheAlwaysOnOnes) {
    CLayoutMgr& layouts = *CLayoutMgr::Instance();
    ILayoutBase& gameLayout = *layouts.GetLayout(eUILayout::GameLayout);
    ShowWnd(kLetter);
    // Starts listening after kLetter is shown, so it holds only the hide events from here on.
    const auto pLog = engine::MakeOwned<CEventLog>(std::initializer_list{eMSG::UI_Wnd_Hide});
    gameLayout.Hide();
    EXPECT_TRUE(IsWndVisible(kLetter));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Block));
    gameLayout.Show();
    std::vector<eUIWnd> listHidden;
    for (const auto& data : pLog->listPayload) listHidden.push_back(data.Get<eMSG::sUI_Wnd>()->eWnd);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Block));
    EXPECT_THAT(listHidden, testing::Contains(eUIWnd::UI_Game_Block));
    EXPECT_THAT(listHidden, testing::Not(testing::Contains(kLetter)));

    layouts.GetLayout(eUILayout::LanLayout)->Show();
    EXPECT_TRUE(gameLayout.IsVisable()) << "the LAN layout excludes only other exclusive layouts";
    // Closing goes further than Hide: the layout can't be looked up any more, and GetLayout gives
    // null.
    layouts.CloseLayout(eUILayout::LanLayout);
    EXPECT_EQ(layouts.GetLayout(eUILayout::LanLayout), nullptr);
    EXPECT_EQ(layouts.GetMutexCurShow(), nullptr);
}

TEST_F(WindowFramework, AWindowGivesItsOwnPauseBackWhenHiddenOrReleased) {
    auto& window = *FindWnd<OwnPauseWindow>();
    EXPECT_FALSE(window.Show()) << "it needs a record";
    EXPECT_FALSE(window.IsVisable());
    window.Show(1);
    EXPECT_TRUE(IsPaused());
    window.Hide();
    EXPECT_FALSE(IsPaused());

    window.Show(1);
    // Here the world goes away without a Hide, so the release itself has to give the pause back.
    CClientGlobal::Instance().ExitGameWorld();
    EXPECT_FALSE(window.HoldsPause());
    EXPECT_FALSE(IsPaused());
}

TEST_F(WindowFramework, WindowsThatCoverTheGameAreCountedWhileShown) {
    ShowWnd(CoveringWindow::kID);
    // A second Show of a visible window must not count again, or the single HideWnd below would
    // leave the count at 1.
    ShowWnd(CoveringWindow::kID);
    EXPECT_EQ(CUIBase::HideCameraLock(), 1);
    HideWnd(CoveringWindow::kID);
    EXPECT_EQ(CUIBase::HideCameraLock(), 0);
    ShowWnd(CoveringWindow::kID);
    CClientGlobal::Instance().ExitGameWorld();
    EXPECT_EQ(CUIBase::HideCameraLock(), 0);
}

TEST_F(WindowFramework, AWindowWithAHigherIdDrawsAboveWhateverItsLayout) {
    ShowWnd(kPhonograph);
    ShowWnd(kDialog);
    game.Step();
    // Both close buttons lie under this point, so the node that is hit tells which window is in
    // front. The dialog was opened later and belongs to another layout, and neither puts it on
    // top.
    const engine::Node* pFront = engine::Pointer::NodeAt(game.PositionOf(*FindWnd(kDialog)->GetNode("Bt_Close")));
    ASSERT_NE(pFront, nullptr);
    EXPECT_TRUE(pFront->IsWithin(*FindWnd(kPhonograph)->GetRootNode()));
}

TEST_F(WindowFramework, TheBlockMaskCountsItsHoldersAndKeepsEscapeFromTheWindows) {
    ShowWnd(kLetter);
    // A release without a holder must be ignored. The count then runs 0, 1, 2, 1 and Escape stays
    // blocked; if it fell to -1, the calls below would end at 0 and Escape would close the window.
    CUIMgr::Instance().UnSubBlock();
    CUIMgr::Instance().SubBlock();
    CUIMgr::Instance().SubBlock();
    CUIMgr::Instance().UnSubBlock();
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(kLetter));

    CUIMgr::Instance().UnSubBlock();
    EXPECT_TRUE(IsInputFree());
}

TEST_F(WindowFramework, TheNetworkMaskShowsTheLatestTextUntilEveryRequestHasAnswered) {
    CUIMgr::Instance().SubNetworkBlock("正在连接");
    CUIMgr::Instance().SubNetworkBlock("正在上传存档");
    game.Step();
    game.Screenshot("windows/network_wait");
    EXPECT_TRUE(game.Sees("正在上传存档"));
    EXPECT_FALSE(game.Sees("正在连接"));
    // One of two requests has answered, so input stays blocked until the second call.
    CUIMgr::Instance().UnSubNetworkBlock();
    EXPECT_FALSE(IsInputFree());
    CUIMgr::Instance().UnSubNetworkBlock();
    EXPECT_TRUE(IsInputFree());
    game.Step();
    EXPECT_FALSE(game.Sees("正在上传存档"));
}

TEST_F(WindowFramework, TheLoadingScreenPausesUntilItCoversAndStaysWhileHeld) {
    auto& loading = *FindWnd<CUI_Common_Loading>();
    bool bStarted = false;
    // Taken before Show, so the screen stays up after its callback has run. The 3 seconds below
    // are much longer than the 1.1 it needs to go once the lock is given back.
    loading.SubLock();
    loading.Show(sUI_Common_Loading{.onExecuteCallback = [&](const engine::Any&) { bStarted = true; }});
    EXPECT_TRUE(IsPaused());

    EXPECT_NEAR(game.StepUntil([&] { return bStarted; }), 1, 0.05);
    game.Pass(3);
    EXPECT_FALSE(IsPaused());
    EXPECT_FALSE(IsInputFree());

    loading.UnsubLock();
    EXPECT_NEAR(game.StepUntil([&] { return !loading.IsVisable(); }), 1.1, 0.05);
    EXPECT_TRUE(IsInputFree());
}

TEST_F(WindowFramework, ALoadingScreenReleasedByItsOwnWorkLeavesNoPause) {
    ShowWnd(eUIWnd::UI_Common_Loading,
            sUI_Common_Loading{.bFadeIn = false, .onExecuteCallback = [](const engine::Any&) {
                                   CClientGlobal::Instance().ExitGameWorld();
                               }});
    EXPECT_FALSE(FindWnd(eUIWnd::UI_Common_Loading));
    EXPECT_FALSE(IsPaused());
}

TEST_F(WindowFramework, TheFaderCallsBackUnderCoverAndEndsInRealTime) {
    bool bCovered = false;
    ShowWnd(eUIWnd::UI_Common_ScreenFader, sUI_Common_ScreenFader{2, 2, 2, {}, [&] { bCovered = true; }});

    EXPECT_NEAR(game.StepUntil([&] { return bCovered; }), 2, 0.05);
    EXPECT_TRUE(IsPaused());
    // The cover is complete after 2 s, and the other two lengths of 2 s make up these 4. The game
    // is paused meanwhile, so the fader can't depend on game time.
    EXPECT_NEAR(game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }), 4, 0.1);
    EXPECT_FALSE(IsPaused());
}

}  // namespace
