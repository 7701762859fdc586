/*
 * Works three dialogs by key and click: a maintenance notice, an offer to save before quitting and
 * a request for a rating. The notice and rating tests check that the pause ends once the window is
 * gone. The save tests step the game until the engine is asked to quit, and read a log of save
 * events to learn in which order things happened. Two tests first replace something the whole
 * program shares, the save server's disk or the platform host, so what they put there can outlive
 * their own locals.
 */
#include "dialog_test.h"
#include "engine/scene/engine.h"
#include "online/platform_util.h"
#include "save/db_server.h"
#include "save/save_disk.h"
#include "support/game/event_log.h"
#include "ui/masks.h"

namespace {

using testing::ElementsAre;

constexpr eUIWnd kMaintenance = eUIWnd::UI_Game_TipsIsMaintain;
constexpr eUIWnd kSaveClose = eUIWnd::UI_Game_TipsSaveClose;

class ServiceNotices : public DialogTest {};

TEST_F(ServiceNotices, TheMaintenanceNoticeShowsTheServersWordsAndEscapeLetsTheGameRunOn) {
    ShowWnd(kMaintenance, std::string("停服维护至 18:00"));
    game.Step(2);
    EXPECT_TRUE(game.Sees("停服维护至 18:00"));
    EXPECT_TRUE(IsPaused());
    EXPECT_FALSE(game.IsShown("Panel_JoinGroup")) << "this host offers neither support nor a group";

    game.Press(engine::Key::Escape);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(kMaintenance));
    EXPECT_FALSE(IsPaused());

    // This time the record is an int, not a string. The words expected next are those of the first
    // showing, so the label has to keep its text while the window is hidden.
    ShowWnd(kMaintenance, 1004);
    game.Step(2);
    EXPECT_TRUE(game.Sees("停服维护至 18:00")) << "a message that is no text leaves the words as they were";
    game.Click("Bt_Ensure");
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

class SaveAndQuit : public DialogTest {
protected:
    void Open() {
        ShowWnd(kSaveClose);
        game.Pass(0.5f);
    }
    // Static and without arguments, so that it can be handed straight to StepUntil as the
    // condition to wait for.
    static bool HasQuit() { return engine::Engine::IsQuitRequested(); }
};

TEST_F(SaveAndQuit, EscapeNeverClosesItAndQuittingSavesNothing) {
    Open();
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(kSaveClose));
    game.Click("Bt_Yes");
    EXPECT_TRUE(HasQuit());
    EXPECT_FALSE(CDBServer::IsDBExist());
}

TEST_F(SaveAndQuit, ASaveThatIsStillBeingWrittenEndsFirstAndThenTheGameIsSavedAgain) {
    // The log listens before either save begins. The expected list still opens with a Finish that
    // has no Start, because the save called directly below announces only its end; the Start and
    // Finish after it belong to the dialog's own save.
    CEventLog log({eMSG::GameWorldSave_Start, eMSG::GameWorldSave_Finish, eMSG::GameWorldSave_Error});
    Open();
    CGameSystem::Instance().SaveToDB(nullptr, false);
    // Without the lock held here, the click on Bt_Save would meet an idle server and the test
    // would prove nothing about waiting.
    ASSERT_TRUE(CDBServer::Instance().IsDBLocked());

    game.Click("Bt_Save");
    EXPECT_FALSE(HasQuit()) << "the busy save server's refusal is no reason to go";
    EXPECT_FALSE(IsInputFree());
    game.StepUntil(HasQuit);

    EXPECT_THAT(log.listEvent,
                ElementsAre(eMSG::GameWorldSave_Finish, eMSG::GameWorldSave_Start, eMSG::GameWorldSave_Finish));
    EXPECT_TRUE(IsInputFree());
}

/// A disk that takes no writing.
class CFullDisk final : public CSaveDisk {
    // Throws on every write. The test below expects this to surface as a GameWorldSave_Error event
    // and not as an exception that leaves the save code.
    void Write(const Path&, std::string_view) override { throw std::runtime_error("the disk is full"); }
};

TEST_F(SaveAndQuit, AFailedSaveStillEndsTheGame) {
    CDBServer::Instance().SetDisk(std::make_shared<CFullDisk>());
    CEventLog log({eMSG::GameWorldSave_Error});
    Open();
    game.Click("Bt_Save");
    game.StepUntil(HasQuit);
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::GameWorldSave_Error));
    EXPECT_TRUE(IsInputFree());
}

// The desktop has no store page to rate the game on and no support page: the book offers neither, and only thanks.
TEST_F(ServiceNotices, WhereTheHostOpensNothingTheRatingRequestOnlyThanksAndItsCrossClosesIt) {
    ShowWnd(eUIWnd::UI_Game_Tipscomment);
    game.Pass(0.5f);
    EXPECT_FALSE(game.IsShown("Bt_Yes"));
    EXPECT_FALSE(game.IsShown("Bt_No"));
    EXPECT_TRUE(game.Sees("谢谢你一路陪阿禾走到这里。"));
    EXPECT_FALSE(game.Sees("请给我们一个好评")) << "no rating is asked for that cannot be given";
    game.Click("Bt_Close");
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Tipscomment));
    EXPECT_FALSE(IsPaused());
}

/// A host with a store page and a support page, which counts what it is asked to open.
class CStoreHost final : public CPlatformHost {
public:
    explicit CStoreHost(int& nOpened) : m_nOpened(nOpened) {}
    bool CanShowContact_Service() override { return true; }
    bool CanRequestComment() override { return true; }
    void ShowContact_Service() override { ++m_nOpened; }
    void RequestComment() override { ++m_nOpened; }

private:
    // Refers to a local of the test, so this host has to be replaced before that local goes out of
    // scope.
    int& m_nOpened;
};

TEST_F(ServiceNotices, WhereTheHostHasAStoreEachAnswerOpensItsPageAndCloses) {
    int nOpened = 0;
    CPlatformUtil::SetHost(std::make_unique<CStoreHost>(nOpened));
    for (const char* szButton : {"Bt_Yes", "Bt_No"}) {
        ShowWnd(eUIWnd::UI_Game_Tipscomment);
        game.Pass(0.5f);
        EXPECT_TRUE(game.Sees("如果玩得开心，请给我们一个好评；如果遇到了问题，也请告诉我们。")) << szButton;
        game.Click(szButton);
        game.Step(2);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Tipscomment)) << szButton;
        EXPECT_FALSE(IsPaused()) << szButton;
    }
    // Both openings raise the same counter: two answers with one opening each give 2.
    EXPECT_EQ(nOpened, 2);
    // Takes the counting host away while nOpened is still alive. The checks above are EXPECTs,
    // which do not leave the test, so a failed one still gets here.
    CPlatformUtil::SetHost(std::make_unique<CPlatformHost>());
}

}  // namespace
