/*
 * Drives the boxing sign-up window and the opponents' board through a running game, with the clock
 * and the tournament results set by hand. The fixture arrives home first; a test then writes
 * results into the boxing system, moves the clock, opens a window and reads the texts on screen.
 * Clock and results carry over within one test, so the order of its cases matters.
 */
#include "windows/world/boxing_windows.h"
#include "buildings/staff/boxing_system.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"
#include "windows/world/boxing_record.h"
#include "world/clock/clock_system.h"

namespace {

class BoxingSignUp : public GameTest {
protected:
    void SetUp() override { game.ArriveHome(); }

    /// Moves the shown clock on to that day and hour.
    static void SetClock(int nDay, int nHour) {
        IClockSystem& clock = *Systems().clockSystem;
        // Adds the gap between the wanted moment and the shown one, so the target has to lie
        // ahead: from day 2, 5:00 to 6:00 it adds an hour less what has run since.
        clock.AddGameTime(nDay * kSecondsPerDay + nHour * kSecondsPerHour - clock.GetGameTimeDisplay().seconds());
    }
    static void HoldTournament(int nDay, int nWonLevel) {
        IBoxingSystem& boxing = *Systems().boxingSystem;
        // The result takes the next count after those held and is dated nine in the morning of
        // that day.
        boxing.SetBoxingResult(boxing.GetOrganiseCount() + 1, nWonLevel, nDay * kSecondsPerDay + 9 * kSecondsPerHour);
    }
    void SignUp() {
        ShowWnd(eUIWnd::UI_Game_BoxingSign, sUI_Game_BoxingSign{.onConfirmCallback = [this] { ++nSigned; }});
        game.Pass(0.5f);
        game.Click("Bt_Confirm");
        game.Pass(0.3f);
    }

    int nSigned = 0;
};

/// Each opponent on the board as "name hp attack", top to bottom.
std::vector<std::string> BoardRows(Game& game) {
    std::vector<std::string> listRow;
    for (engine::Node* pRow : game.Shown("ScrollList_Opponent").Find("Items")->Children()) {
        if (!pRow->IsActiveInHierarchy()) continue;
        const auto text = [&](const char* szName) { return pRow->Find<engine::Text>(szName)->GetText(); };
        listRow.push_back(text("Lb_Name") + " " + text("Lb_HP") + " " + text("Lb_Attack"));
    }
    return listRow;
}

// Closed, it says when it opens by the clock: after midnight a tournament of yesterday leaves it to open this morning.
TEST_F(BoxingSignUp, OpensFromTheSecondMorningAndOncePerDay) {
    using Sign = CUI_Game_BoxingSign;
    struct Case {
        int nLastDay;  // 0: no tournament yet
        int nDay;
        int nHour;
        int nSays;  // 0: it signs up
    };
    // The cases share one game and run in rising time. With no tournament held, day 2 is closed at
    // 5 and open at 6; one held on day 2 keeps it shut at 20 that day.
    for (const Case tried :
         {Case{0, 1, 14, Sign::kTextNoneToday}, Case{0, 2, 5, Sign::kTextThisMorning}, Case{0, 2, 6, 0},
          Case{2, 2, 20, Sign::kTextNotYet}, Case{2, 3, 3, Sign::kTextThisMorning}, Case{2, 3, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << "last " << tried.nLastDay << ", now day " << tried.nDay << " "
                                        << tried.nHour);
        // Whole days are compared, so the last two cases find the tournament of day 2 already held
        // and add no other.
        if (tried.nLastDay != 0 && Systems().boxingSystem->GetLastOrganiseGameTime() / kSecondsPerDay != tried.nLastDay)
            HoldTournament(tried.nLastDay, 1);
        SetClock(tried.nDay, tried.nHour);
        nSigned = 0;

        SignUp();

        const bool bSigns = tried.nSays == 0;
        EXPECT_EQ(nSigned, bSigns ? 1 : 0);
        EXPECT_EQ(IsWndVisible(eUIWnd::UI_Game_BoxingSign), !bSigns);
        if (!bSigns) EXPECT_TRUE(game.Sees(Tr(tried.nSays)));
        // When it signs up, nSays is 0 and none of the three texts may be seen.
        for (const int nOther : {Sign::kTextNotYet, Sign::kTextThisMorning, Sign::kTextNoneToday}) {
            if (nOther != tried.nSays) EXPECT_FALSE(game.Sees(Tr(nOther))) << nOther;
        }
        HideWnd(eUIWnd::UI_Game_BoxingSign);
        // A text still on screen would fail the next case's check for absence.
        game.Pass(4);
    }
}

TEST_F(BoxingSignUp, TheBoardShowsTheOpponentsOfTheNextLevel) {
    ShowWnd(eUIWnd::UI_Game_BoxingBoard);
    game.Pass(0.5f);
    game.Screenshot("windows/boxing_board_first");
    // The space before the hit points makes the whole number count: 1100 would not match " 100 7".
    EXPECT_THAT(BoardRows(game),
                testing::ElementsAre("快腿小六 70 5", testing::EndsWith(" 100 7"), testing::EndsWith(" 130 9")));
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingBoard); }, 2);

    // The last level is fought again once it is won.
    HoldTournament(1, 1);
    HoldTournament(2, 2);
    HoldTournament(3, 3);
    ShowWnd(eUIWnd::UI_Game_BoxingBoard);
    game.Pass(0.5f);
    game.Screenshot("windows/boxing_board_last");
    EXPECT_THAT(BoardRows(game),
                testing::ElementsAre("快腿小六 170 11", testing::EndsWith(" 210 13"), testing::EndsWith(" 260 15")));
}

}  // namespace
