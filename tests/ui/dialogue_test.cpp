/*
 * Runs the dialogue window as a player meets it, by tapping the background, choosing answers and
 * closing it, on the game's own talk and on small reply rows that a test adds to the table. A row
 * does its own work and may lead to a next row; the tests follow such chains through lines,
 * pictures, items and answers, and through rows that run other rows one after another or side by
 * side. The callback given at opening gathers the receipt number of each dialogue that closes. The
 * rest feeds the window broken, empty or circular rows and checks that it can still be closed.
 */
#include "data/language_mgr.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/time.h"
#include "story/dialogue/dialog_actions.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/table_rows.h"
#include "ui/dialogue/dialog_window.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"

namespace {

constexpr int kOldPineTalk = 4001;
constexpr eUIWnd kDialog = eUIWnd::UI_Common_Dialog;

class Dialogue : public GameTest {
protected:
    Dialogue() { game.ArriveHome(); }

    // Each opening hands over the word "opener" and expects the same word back when the window
    // hides. The number 77 is the talk that has to be reported as finished when bSaveTalk is true.
    void Open(int nReplyID, bool bSaveTalk = false) {
        ShowWnd(kDialog, sUI_Common_Dialog{.nReplyID = nReplyID,
                                           .pReceiptData = std::string("opener"),
                                           .onHideCallback =
                                               [this](const engine::Any& pData, int nReceipt) {
                                                   listReceipt.push_back(nReceipt);
                                                   EXPECT_EQ(*pData.Get<std::string>(), "opener");
                                               },
                                           .bSaveTalkID = bSaveTalk,
                                           .nSaveTalkID = 77});
        game.Step();
    }
    /// Taps the background, above the conversation.
    void Tap() { game.Click(engine::Vec2{960, 900}); }
    // The cross comes up only when the chain of rows has run out, so its presence stands for the
    // end of the dialogue.
    bool Ended() const { return game.IsShown("UI_Common_Dialog/Bt_Close"); }
    CUI_Common_Dialog& Window() const { return *FindWnd<CUI_Common_Dialog>(); }
    // Gives the words that have come up so far, not the label's full text, which is already whole
    // while the line is typed. The result is empty both before the first letter and when there is
    // no bubble.
    std::string Line() const {
        engine::Node* pLabel = game.Shown("UI_Common_Dialog").Find("Lb_Content");
        return pLabel ? ShownWords(*pLabel->Get<engine::Text>()) : "";
    }
    // The columns follow the header below, and those at the end may be left out. In
    // "9001,2,0,,10,,9002,,5" row 9001 has slot 2 and type 10, leads to 9002 and gives receipt 5.
    // The types used here include 0 for a line, 1 for a picture, 2 for items, 3 for answers, 10
    // for a row that does nothing, 11 for rows side by side, 12 for rows in turn and 99 for
    // closing the window.
    static void AddReplies(std::string_view szRows) {
        AddTableRows(eGameConfigType::Reply,
                     fmt::format("Id,Slot,AvatarEnum,AvatarParam,Type,Param,Next,Importent,Receipt\n{}", szRows));
    }

    // Gets one entry for each closing and is not emptied between two openings in the same test, so
    // later checks list the earlier receipts too.
    std::vector<int> listReceipt;
};

TEST_F(Dialogue, ALineTakesTwoTapsWhileTypingAndTheAnswerChosenLeadsOn) {
    Open(kOldPineTalk);
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Pass(0.5f);
    EXPECT_FALSE(Line().empty());
    EXPECT_NE(Line(), "你也跟我一样住在这片林子里？这年头，我可难得见到活人。");
    // The first tap only completes the line that is being typed; the second one, further down,
    // leads on to the answers.
    Tap();
    EXPECT_EQ(Line(), "你也跟我一样住在这片林子里？这年头，我可难得见到活人。");
    game.Screenshot("dialogue/line");
    Tap();
    game.Step();
    ASSERT_TRUE(game.Sees("林子里有什么危险？"));
    game.Screenshot("dialogue/answers");

    // While answers are up, a tap beside them chooses nothing and takes none of them away.
    Tap();
    EXPECT_TRUE(game.Sees("我该去哪里找吃的？"));
    game.Click(game.Labelled("林子里有什么危险？"));
    EXPECT_FALSE(game.Sees("我该去哪里找吃的？"));
    // Typing goes on although the game's time stands still. At 15 characters a second after a
    // start of 0.2 seconds, four seconds are enough for (4 - 0.2) * 15 = 57 characters, so a line
    // up to that length is complete and the next tap leads on.
    game.Pass(4);
    EXPECT_EQ(Line(), "林子里有什么危险？");
    Tap();
    game.Pass(4);
    EXPECT_TRUE(game.Sees("离那头老獠牙远点"));
    Tap();
    game.Pass(4);
    EXPECT_TRUE(game.Sees("打它的屁股"));
    Tap();
    game.Pass(4);
    EXPECT_TRUE(game.Sees("木头、石头、草茎"));
    EXPECT_FALSE(Ended()) << "the last line shown in full waits for its own tap";
    Tap();
    EXPECT_TRUE(Ended());
    game.Screenshot("dialogue/ended");

    // Escape works now because the chain has ended; before that it does nothing.
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(kDialog));
    EXPECT_THAT(listReceipt, testing::ElementsAre(1));
    game.Step(2);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// Asked about food, Old Pine says where it is before he shows it: a newcomer once met two cards without a word.
TEST_F(Dialogue, TheFoodAnswerSaysWhereFoodIsAndShowsItToHold) {
    Open(kOldPineTalk);
    Tap();
    Tap();
    game.Step();
    game.Click(game.Labelled("我该去哪里找吃的？"));
    // Two seconds complete the chosen question, which is said as a line of its own. The next tap
    // leads on to the answer, and the one after it completes that answer.
    game.Pass(2);
    Tap();
    game.Step();
    Tap();
    EXPECT_EQ(Line(), "灌木丛上结野莓，松树底下长蘑菇。野猪身上有肉，不过得先在火上烤熟了再吃。");
    game.Screenshot("dialogue/food_answer");
    Tap();
    game.Step();
    const auto* pList = game.Shown("Container_Item").Get<CScrollList>();
    ASSERT_EQ(pList->ItemCount(), 3);
    // Three slots of 120, two gaps of 16 between them and 20 more make 360 + 32 + 20 = 412.
    EXPECT_FLOAT_EQ(game.Shown("Container_Item").GetRect().Size().x, 3 * 120 + 2 * 16 + 20);
    game.Screenshot("dialogue/things");

    engine::Node& slot = *pList->content->Children()[0];
    // The pointer is pressed and held, not clicked: the details stay up as long as it is down and
    // go away when it is let go.
    game.PressPointer(slot);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    EXPECT_TRUE(game.Sees("酸酸甜甜"));
    game.Pass(0.5f);
    game.ReleasePointer();
    game.Step();
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
}

TEST_F(Dialogue, APictureTakesOneTap) {
    AddReplies("9031,1,0,,1,picture_forest.png,9032\n9032,1,0,,0,110101");
    Open(9031);
    game.Pass(0.5f);
    EXPECT_TRUE(game.IsShown("Img_Pic"));
    game.Screenshot("dialogue/picture");
    // A picture has nothing to type, so there is nothing to complete and the first tap already
    // leads on to row 9032.
    Tap();
    game.Pass(0.5f);
    EXPECT_FALSE(game.IsShown("Img_Pic"));
    EXPECT_FALSE(Line().empty());
}

TEST_F(Dialogue, EscapeWaitsForTheEndAndTheLastRowBegunGivesTheReceipt) {
    // Row 9001 does nothing and leads on at once to the line in 9002. The receipt expected at the
    // end is therefore the 6 of the second row and not the 5 of the first.
    AddReplies("9001,2,0,,10,,9002,,5\n9002,1,0,,0,110101,,,6");
    Open(9001);
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(kDialog));
    game.Pass(4);
    EXPECT_FALSE(Ended()) << "the last line shown in full still waits for its tap";
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(kDialog));
    Tap();
    EXPECT_TRUE(Ended());
    game.Click("UI_Common_Dialog/Bt_Close");
    EXPECT_THAT(listReceipt, testing::ElementsAre(6));
}

// Taps hurry and finish the lines but never close the dialogue: once the chain has ended only the cross, Escape or a
// row that asks for it put it away, however often the background is tapped.
TEST_F(Dialogue, NoTapOnTheBackgroundPutsTheDialogueAway) {
    AddReplies("9021,1,0,,0,110101,,,4");
    Open(9021);
    game.Pass(4);
    ASSERT_FALSE(Ended()) << "the line is up in full, and its tap finishes it";
    Tap();
    ASSERT_TRUE(Ended());
    for (int i = 0; i < 3; ++i) {
        // The pauses keep the taps apart, so that each one meets a dialogue that has long ended.
        game.Pass(0.5f);
        Tap();
    }
    EXPECT_TRUE(IsWndVisible(kDialog));
    EXPECT_TRUE(listReceipt.empty());
    game.Click("UI_Common_Dialog/Bt_Close");
    EXPECT_FALSE(IsWndVisible(kDialog));
    EXPECT_THAT(listReceipt, testing::ElementsAre(4));
}

TEST_F(Dialogue, AnEmptyFirstRowEndsAtOnceWithTheLeftSpeaking) {
    // Slot 1 is the left side, and the row has neither words nor a next row. The heads still have
    // to take their places: the left one comes in and the right one goes out.
    AddReplies("9011,1,0,,10,,,,3");
    Open(9011);
    EXPECT_TRUE(Ended());
    game.Pass(0.5f);
    EXPECT_EQ(game.Shown("Panel_Head_Left").GetRect().AnchoredPosition(), CUI_Common_Dialog::m_v2EnterPos_Left);
    EXPECT_EQ(game.Shown("Panel_Head_Right").GetRect().AnchoredPosition(), CUI_Common_Dialog::m_v2ExitPos_Right);
}

TEST_F(Dialogue, AChainThatLeadsNowhereEnds) {
    // Three chains that break off: 9021 leads to a row that does not exist, 9022 has a word where
    // a row number belongs, and 9024 leads to 9023, which has nothing after it. Only the missing
    // row is expected in the error log.
    AddReplies(
        "9021,2,0,,10,,9999\n"
        "9022,2,0,,10,,nine\n"
        "9023,2,0,,5,,\n"
        "9024,2,0,,10,,9023");
    ExpectErrorLine("id=9999");
    for (const int nFirst : {9021, 9022, 9024}) {
        Open(nFirst);
        EXPECT_TRUE(Ended()) << nFirst;
        game.Click("UI_Common_Dialog/Bt_Close");
        EXPECT_FALSE(IsWndVisible(kDialog));
    }
    game.Step(2);
    // Three openings and three closings have to cancel out. A pause left over from one of them
    // would keep the scale at 0.
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(Dialogue, AHideRowClosesAtOnceAndMarksTheTalk) {
    CEventLog log{eMSG::Talk_Finish};
    AddReplies("9031,1,0,,99,,,,7");
    // The row closes the window while it is still being opened, so by the time Open returns the
    // receipt and the finished talk have already been reported.
    Open(9031, true);
    EXPECT_FALSE(IsWndVisible(kDialog));
    EXPECT_THAT(listReceipt, testing::ElementsAre(7));
    ASSERT_EQ(log.listPayload.size(), 1u);
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sTalk_Finish>()->nTalkID, 77);
    EXPECT_TRUE(Window().ActionGroup().GetCurAction() == nullptr);
}

TEST_F(Dialogue, ARowWhoseParameterHasJunkSaysSoAndATapGoesOn) {
    // In each row one character too many spoils the parameter, such as the x in 5001+5002x. The
    // row is reported by its id and shows nothing, but still waits for a tap.
    AddReplies("9071,1,0,,2,5001+5002x,9072\n9072,1,0,,0,110101abc,\n9073,1,0,,3,110102+110103x,4003+4005");
    ExpectErrorLine("CDialogAction_ItemList error : config id = 9071");
    ExpectErrorLine("CDialogAction_Text error : config id = 9072");
    ExpectErrorLine("CDialogAction_Choose error : config id = 9073");
    for (const int nFirst : {9071, 9073}) {
        Open(nFirst);
        EXPECT_FALSE(game.IsShown("Container_Item"));
        Tap();
        // Row 9071 leads to 9072, which is spoiled as well and takes a tap of its own. Row 9073 is
        // done after one.
        if (nFirst == 9071) Tap();
        EXPECT_TRUE(Ended()) << nFirst;
        game.Click("UI_Common_Dialog/Bt_Close");
    }
}

TEST_F(Dialogue, ADialogueThatCannotStartReportsNothingAndIsGone) {
    ExpectErrorLine("id=9999");
    Open(9999);
    EXPECT_FALSE(IsWndVisible(kDialog));
    // The opener is still called back, once and with 0, so code that waits for the dialogue to end
    // is not left waiting.
    EXPECT_THAT(listReceipt, testing::ElementsAre(0));
    game.Step(2);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(Dialogue, ShowingItAgainKeepsTheRunningDialogue) {
    Open(kOldPineTalk);
    // The window is already up, so this record is dropped whole, its callback included; that
    // callback fails the test if it ever runs.
    ShowWnd(kDialog, sUI_Common_Dialog{.nReplyID = 9999, .onHideCallback = [](const engine::Any&, int) {
                                           ADD_FAILURE() << "the second record is never used";
                                       }});
    game.Pass(4);
    EXPECT_TRUE(game.Sees("你也跟我一样住在这片林子里"));
}

TEST_F(Dialogue, NobodysLineTakesTheLeftBubbleOnTheRightSide) {
    AddReplies("9041,0,0,,0,110102,");
    Open(9041);
    engine::Node& line = game.Shown("Content_Right");
    ASSERT_EQ(line.Children().size(), 1u);
    // A bubble whose pivot lies at x = 0 is the left kind, though the row sits in the container on
    // the right.
    EXPECT_EQ(line.Children()[0]->Find("Img_ContentBG")->GetRect().Pivot().x, 0);
}

TEST_F(Dialogue, TypingCountsCharactersAndTheBubbleFitsTheLine) {
    AddReplies("9051,2,0,,0,110102,");
    Open(9051);
    const float fSeconds = game.StepUntil([&] { return Line() == "我该去哪里找吃的？"; });
    // The line has nine characters: 0.2 + 9 / 15 = 0.8 seconds. Counted in bytes it would be 27
    // and take 2 seconds, far outside the tolerance.
    EXPECT_NEAR(fSeconds, 0.2f + 9 / 15.0f, 0.05f);

    const auto& label = game.Shown("Lb_Content");
    const auto vBubble = game.Shown("Img_ContentBG").GetRect().Size();
    EXPECT_FLOAT_EQ(vBubble.x, label.FindRect()->Size().x + 60);
    EXPECT_FLOAT_EQ(vBubble.y, label.FindRect()->Size().y + 47.5f);
}

// A line long enough to wrap is laid out whole before its first letter shows: as it comes up letter by letter, no word
// that is still growing jumps to the next line.
TEST_F(Dialogue, ALineThatWrapsIsLaidOutWholeAndComesUpInPlace) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    AddReplies("9052,2,0,,0,30800,");
    Open(9052);
    const std::string szWhole =
        "Grandmother sent me to Old Pine in the forest. The signpost inside the gate leads everywhere.";
    // Waits for the first letter, because before that the label may not exist yet and the line
    // below takes it without a check.
    game.StepUntil([&] { return !Line().empty(); });
    const auto& label = *game.Shown("UI_Common_Dialog").Find("Lb_Content")->Get<engine::Text>();
    const int nLines = label.LineCount();
    EXPECT_GT(nLines, 1);
    std::size_t nShown = 0;
    bool bHalfWay = false;
    // Each frame compares three things: the label's text is whole from the start, the number of
    // lines stays the same, and the words shown never get shorter. Lengths in bytes will do, since
    // this line is plain ASCII.
    while (Line() != szWhole) {
        EXPECT_EQ(label.GetText(), szWhole);
        ASSERT_EQ(label.LineCount(), nLines) << "at " << Line();
        ASSERT_GE(Line().size(), nShown);
        nShown = Line().size();
        if (!bHalfWay && nShown > szWhole.size() / 2) {
            bHalfWay = true;
            game.Screenshot("dialogue/line_comes_up_in_place");
        }
        game.Step();
    }
    // Proves that the loop saw the line more than half shown but not finished. Had it come up at
    // one stroke, the checks above would have had little to look at.
    EXPECT_TRUE(bHalfWay);
    game.Screenshot("dialogue/line_wrapped_whole");
}

TEST_F(Dialogue, ClosingWhileALineComesUpClearsEverythingBeforeTheOpenerHears) {
    bool bHeard = false;
    ShowWnd(kDialog,
            sUI_Common_Dialog{.nReplyID = kOldPineTalk, .onHideCallback = [&](const engine::Any&, int nReceipt) {
                                  // The checks stand inside the callback because its moment is
                                  // what counts: the bubbles and the current action have to be
                                  // gone before the opener is told.
                                  engine::Node* pRoot = Window().GetRootNode();
                                  EXPECT_TRUE(pRoot->Find("Content_Right")->Children().empty());
                                  EXPECT_EQ(Window().ActionGroup().GetCurAction(), nullptr);
                                  EXPECT_EQ(nReceipt, 0);
                                  bHeard = true;
                              }});
    game.Pass(0.3f);
    // Hides the window in the middle of a line. The callback runs within this call, so bHeard is
    // read straight afterwards without a step.
    Window().ReqHide();
    EXPECT_TRUE(bHeard);
}

TEST_F(Dialogue, ASerialStepsThroughItsLinesAndAParallelOfEmptiesGoesStraightOn) {
    // Row 9061 says 9062 and then 9063, and only then leads to 9064, whose two parts do nothing.
    // The four taps complete and leave the two lines; 9064 needs none, so the last tap already
    // brings the end.
    AddReplies(
        "9061,2,0,,12,9062+9063,9064\n"
        "9062,2,0,,0,110102,\n"
        "9063,1,0,,0,110103,\n"
        "9064,2,0,,11,9065+9066,\n"
        "9065,2,0,,10,,\n"
        "9066,1,0,,10,,");
    Open(9061);
    Tap();
    EXPECT_EQ(Line(), "我该去哪里找吃的？");
    Tap();
    game.Step();
    Tap();
    EXPECT_EQ(Line(), "林子里有什么危险？");
    EXPECT_FALSE(Ended());
    Tap();
    EXPECT_TRUE(Ended());
}

TEST_F(Dialogue, AParallelEndsOnceEachPartHasEndedFinishedOrLostItsItem) {
    AddReplies(
        "9081,2,0,,11,9083+9082,\n"
        "9082,2,0,,12,9084+9085,\n"
        "9083,1,0,,0,110101,\n"
        "9084,2,0,,0,110102,\n"
        "9085,1,0,,0,110103,\n"
        "9086,2,0,,11,9084+9085,,,4");
    // The serial's first line takes the place of the line beside it, which no longer holds the parallel up; the
    // serial's lines are said in turn, and its end is the parallel's.
    Open(9081);
    game.Pass(2);
    EXPECT_EQ(Line(), "我该去哪里找吃的？");
    Tap();
    game.Pass(2);
    EXPECT_EQ(Line(), "林子里有什么危险？");
    Tap();
    EXPECT_FALSE(Ended()) << "the line beside the serial waits for its tap";
    Tap();
    EXPECT_TRUE(Ended());

    // Two lines at once: the second takes the first one's place, and its end is the parallel's.
    game.Click("UI_Common_Dialog/Bt_Close");
    Open(9086);
    game.Pass(2);
    EXPECT_EQ(Line(), "林子里有什么危险？");
    Tap();
    EXPECT_TRUE(Ended());
    game.Click("UI_Common_Dialog/Bt_Close");
    // Row 9081 names no receipt and gives 0. The parts of 9086 name none either, and leave the 4
    // of their parallel standing.
    EXPECT_THAT(listReceipt, testing::ElementsAre(0, 4));
}

TEST_F(Dialogue, RowsThatLeadOrReachBackIntoThemselvesWithoutAPauseEndTheDialogue) {
    // Four rings that never wait for a tap: 9091 and 9092 lead to each other, the serial 9093 and
    // the parallel 9095 each hold themselves, and 9096 and 9097 hold one another. Followed
    // blindly, they would go round for ever within one frame.
    AddReplies(
        "9091,2,0,,10,,9092,,1\n"
        "9092,2,0,,10,,9091,,2\n"
        "9093,2,0,,12,9094+9093,,,3\n"
        "9094,2,0,,10,,\n"
        "9095,2,0,,11,9094+9095,,,5\n"
        "9096,2,0,,11,9097,,,6\n"
        "9097,2,0,,12,9096,\n"
        "9098,2,0,,0,110101,9098,,8");
    ExpectErrorLine("The dialogue stops at reply row 9091");
    ExpectErrorLine("The dialogue stops at reply row 9093");
    ExpectErrorLine("The dialogue stops at reply row 9095");
    ExpectErrorLine("The dialogue stops at reply row 9096");
    for (const int nFirst : {9091, 9093, 9095, 9096}) {
        Open(nFirst);
        EXPECT_TRUE(Ended()) << nFirst;
        game.Click("UI_Common_Dialog/Bt_Close");
        EXPECT_FALSE(IsWndVisible(kDialog)) << nFirst;
    }
    // The ring of 9091 gives 2, so 9092 was begun, but the return to 9091 was stopped before that
    // row could set its 1 again.
    EXPECT_THAT(listReceipt, testing::ElementsAre(2, 3, 5, 6));

    // A line that leads back to itself waits for a tap each time round: that is a conversation, not a ring.
    Open(9098);
    for (int i = 0; i < 3; ++i) {
        game.Pass(4);
        EXPECT_FALSE(Ended());
        Tap();
    }
    EXPECT_FALSE(Ended());
}

TEST_F(Dialogue, AnswersThatCannotBeShownStillLeaveAWayOn) {
    AddReplies("9101,1,0,,3,110102+110103,4003+4005,,9");
    ExpectErrorLine("CDialogAction_Choose error : config id = 9101");
    // Row 9101 is sound in itself. An ordinary talk is opened first so that the window and its
    // nodes exist; then the node that would hold the answers is destroyed, and the row has no
    // place to show them.
    Open(kOldPineTalk);
    engine::Node* pAnswers = Window().GetRootNode()->Find("Choose_Right");
    ASSERT_NE(pAnswers, nullptr);
    pAnswers->DestroyNow();
    Window().ReqHide();
    Open(9101);
    EXPECT_FALSE(game.Sees("我该去哪里找吃的？"));
    Tap();
    EXPECT_TRUE(Ended());
}

}  // namespace
