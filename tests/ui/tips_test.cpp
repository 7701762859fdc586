#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "data/tables/drop_config.h"
#include "data/tables/material_config.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "items/containers/container_system.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/cut_at_windows.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/palette.h"
#include "ui/tips/drop_tips.h"
#include "ui/tips/floating_tips.h"
#include "ui/tips/flow_information.h"
#include "ui/tips/important_tips.h"
#include "ui/tips/notify_system.h"
#include "ui/tips/tips_wnd.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "windows/world/letter_record.h"
#include "world/game_scene_mgr.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pointwise;
using Colors = CUIDefine::sTextProp;

/// Screen pixels that a card keeps from the window under it, at 1280 by 720.
constexpr float kCardMargin = 8;
/// The wild boar, whose unit id is also that of its loot.
constexpr int kBoarUnitID = 106;

class Tips : public GameTest {
protected:
    Tips() { game.ArriveHome(); }

    static ITipsSystem& TipsSystem() { return *Systems().tipsSystem; }
    static bool IsPaused() { return engine::Time::Scale() == 0; }

    std::vector<CUITipsItem*> FloatingTips() {
        std::vector<CUITipsItem*> listTip;
        for (const auto& pTip : game.Shown("TipsGroup").Get<CUITipsGroup>()->Items()) listTip.push_back(pTip.Get());
        return listTip;
    }
    static std::string TextOf(const engine::Component& part) {
        return part.GetNode().GetInChildren<engine::Text>()->GetText();
    }
};

TEST_F(Tips, FloatingTipsStackNewestLowestAndRiseAwayWhileTheGameStandsStill) {
    TipsSystem().ShowFlowTips(eTipsUrgentType::Normal, "一");
    TipsSystem().ShowFlowTips(eTipsUrgentType::Warning, "二");
    TipsSystem().ShowFlowTips(eTipsUrgentType::Error, "三");

    const auto listTip = FloatingTips();
    ASSERT_EQ(listTip.size(), 3u);
    EXPECT_EQ(TextOf(*listTip[0]), "三");
    EXPECT_FLOAT_EQ(listTip[0]->GetY(), 0);
    EXPECT_FLOAT_EQ(listTip[1]->GetY(), listTip[0]->GetHeight());
    EXPECT_FLOAT_EQ(listTip[2]->GetY(), listTip[1]->GetY() + listTip[1]->GetHeight());
    EXPECT_EQ(listTip[0]->GetNode().GetInChildren<engine::Text>()->GetColor(), Colors::tipsErrorColor);
    EXPECT_EQ(listTip[1]->GetNode().GetInChildren<engine::Text>()->GetColor(), Colors::tipsWarningColor);
    game.Screenshot("tips/floating");

    CTimeScaleMgr::Instance().Pause();
    game.StepUntil([&] { return FloatingTips().empty(); }, 10);
    EXPECT_TRUE(IsPaused());
}

TEST_F(Tips, ANewTipLeavesTipsThatHaveRisenClearOfItWhereTheyAre) {
    TipsSystem().ShowFlowTips(eTipsUrgentType::Normal, "早");
    game.Pass(5);
    const float fRisen = FloatingTips()[0]->GetY();
    ASSERT_GT(fRisen, FloatingTips()[0]->GetHeight());

    TipsSystem().ShowFlowTips(static_cast<eTipsUrgentType>(7), "晚");
    EXPECT_FLOAT_EQ(FloatingTips()[1]->GetY(), fRisen);
    const engine::Color templateColor = FloatingTips()[0]->GetNode().GetInChildren<engine::Text>()->GetColor();
    EXPECT_EQ(templateColor, CUIDefine::Rgb(0x43301c));
}

TEST_F(Tips, ALastingLineStaysWholeAtTheFootUnderTheRisingOnesUntilItIsTakenAway) {
    const auto LineOf = [&](std::string_view szText) { return game.Labelled(szText).GetInParents<CUITipsItem>(); };
    TipsSystem().ShowLastingTips(1, eTipsUrgentType::Warning, "甲");
    TipsSystem().ShowLastingTips(2, eTipsUrgentType::Warning, "乙");
    TipsSystem().ShowFlowTips(eTipsUrgentType::Normal, "一");
    game.Pass(12);
    EXPECT_FALSE(game.Sees("一")) << "the rising tip has gone as ever";
    ASSERT_TRUE(game.Sees("甲") && game.Sees("乙"));
    const float fHeight = LineOf("甲")->GetHeight();
    EXPECT_FLOAT_EQ(LineOf("甲")->GetY(), 0) << "the older lasting line lowest";
    EXPECT_FLOAT_EQ(LineOf("乙")->GetY(), fHeight);
    EXPECT_EQ(game.Labelled("甲").Get<engine::Text>()->GetColor(), Colors::tipsWarningColor);
    game.Screenshot("tips/lasting");

    // A rising tip starts above the lasting lines; the same key says a new text in place of the old.
    TipsSystem().ShowFlowTips(eTipsUrgentType::Normal, "二");
    EXPECT_FLOAT_EQ(FloatingTips().front()->GetY(), 2 * fHeight);
    TipsSystem().ShowLastingTips(1, eTipsUrgentType::Error, "丙");
    EXPECT_FALSE(game.Sees("甲"));
    EXPECT_FLOAT_EQ(LineOf("丙")->GetY(), 0);
    EXPECT_EQ(game.Labelled("丙").Get<engine::Text>()->GetColor(), Colors::tipsErrorColor);

    TipsSystem().HideLastingTips(1);
    TipsSystem().HideLastingTips(3);
    game.Pass(0.5f);
    EXPECT_FALSE(game.Sees("丙"));
    EXPECT_FLOAT_EQ(LineOf("乙")->GetY(), 0) << "the one left drops to the foot";
}

TEST_F(Tips, WordsToBeReadStandWholeForAWhileAndThenRiseAndFadeAsTheOthersDo) {
    const auto LineOf = [&](std::string_view szText) { return game.Labelled(szText).GetInParents<CUITipsItem>(); };
    const auto AlphaOf = [&](std::string_view szText) {
        return game.Labelled(szText).Get<engine::Text>()->GetColor().a;
    };
    TipsSystem().ShowReadingTips(eTipsUrgentType::Warning, "辰");
    TipsSystem().ShowFlowTips(eTipsUrgentType::Normal, "巳");
    const float fStart = LineOf("辰")->GetY();
    const float fWhole = AlphaOf("辰");
    EXPECT_EQ(game.Labelled("辰").Get<engine::Text>()->GetColor(), Colors::tipsWarningColor);

    game.Pass(CUITipsItem::kReadingHoldSeconds - 0.2f);
    EXPECT_FLOAT_EQ(LineOf("辰")->GetY(), fStart) << "it stands where it came";
    EXPECT_FLOAT_EQ(AlphaOf("辰"), fWhole) << "and whole";
    EXPECT_LT(AlphaOf("巳"), fWhole / 2) << "while a passing tip is already fading";
    game.Screenshot("tips/reading");

    game.Pass(1.5f);
    EXPECT_GT(LineOf("辰")->GetY(), fStart) << "then it rises";
    EXPECT_LT(AlphaOf("辰"), fWhole) << "and fades";
    game.StepUntil([&] { return !game.Sees("辰"); }, 5);
}

// Words that must not be missed, such as how a trip ended: a player who has looked away finds them on coming back.
TEST_F(Tips, WordsNotToBeMissedStandWholeUntilThePlayerPressesAKeyOrTheScreen) {
    const auto AlphaOf = [&](std::string_view szText) {
        return game.Labelled(szText).Get<engine::Text>()->GetColor().a;
    };
    const auto PressKey = [&] { game.Press(engine::Key::LeftShift); };
    const auto PressScreen = [&] {
        engine::Input::Post(engine::PointerChange{.position = {640, 600}, .down = true});
        engine::Input::Post(engine::PointerChange{.position = {640, 600}, .down = false});
        game.Step();
    };
    using Press = std::function<void()>;
    for (const auto& [szWords, press] : {std::pair<std::string, Press>{"午", PressKey}, {"未", PressScreen}}) {
        SCOPED_TRACE(szWords);
        EXPECT_TRUE(TipsSystem().ShowTipsUntilSeen(eTipsUrgentType::Normal, szWords));
        const float fWhole = AlphaOf(szWords);
        // A press while the words are still fresh is no sign that they were read.
        PressKey();
        game.Pass(20);
        ASSERT_TRUE(game.Sees(szWords)) << "still there for the player who looks back";
        EXPECT_FLOAT_EQ(AlphaOf(szWords), fWhole) << "and whole";
        const float fY = game.Labelled(szWords).GetInParents<CUITipsItem>()->GetY();
        game.Screenshot("tips/until_seen");

        press();
        game.Pass(1);
        EXPECT_GT(game.Labelled(szWords).GetInParents<CUITipsItem>()->GetY(), fY) << "then they rise";
        EXPECT_LT(AlphaOf(szWords), fWhole) << "and fade";
        game.StepUntil([&] { return !game.Sees(szWords); }, 5);
    }
}

// Words that must not be missed stood where the tips after them had pushed them, past the top of the screen, and
// waited there for the player who could not see them. They stop at the top, the older above the newer.
TEST_F(Tips, WordsNotToBeMissedStayOnTheScreenHoweverManyTipsComeAfterThem) {
    const auto RectOf = [&](std::string_view szText) {
        return game.Labelled(szText).GetInParents<CUITipsItem>()->GetNode().GetRect().WorldRect();
    };
    const auto OnTheScreen = [](const engine::Rect& rect) {
        return rect.min.y >= 0 && rect.max.y <= engine::Screen::Size().y + 0.5f;
    };
    game.ResizeScreen(1280, 720);
    game.Pass(0.5f);
    ASSERT_TRUE(TipsSystem().ShowTipsUntilSeen(eTipsUrgentType::Warning, "申"));
    ASSERT_TRUE(TipsSystem().ShowTipsUntilSeen(eTipsUrgentType::Normal, "酉"));
    for (int i = 0; i < 24; ++i) TipsSystem().ShowFlowTips(eTipsUrgentType::Normal, std::to_string(i));
    game.Step();
    EXPECT_TRUE(OnTheScreen(RectOf("申"))) << "at once";
    EXPECT_TRUE(OnTheScreen(RectOf("酉")));

    game.Pass(20);
    ASSERT_TRUE(game.Sees("申") && game.Sees("酉")) << "still there for the player who looks back";
    EXPECT_TRUE(OnTheScreen(RectOf("申"))) << "once the others have gone";
    EXPECT_TRUE(OnTheScreen(RectOf("酉")));
    EXPECT_LE(RectOf("酉").max.y, RectOf("申").min.y + 0.5f) << "the newer under the older, clear of it";
    game.Screenshot("tips/until_seen_at_the_top");

    game.Press(engine::Key::LeftShift);
    game.StepUntil([&] { return !game.Sees("申") && !game.Sees("酉"); }, 5);
}

// With a big window open, a burst of tips pushed the words that must not be missed up to the top of the screen, where
// they stood across the window's frame and over its rows. They keep off the window until it has gone, and no press
// meanwhile counts as their being seen: once the window has gone they stand whole until the player presses a key.
TEST_F(Tips, WordsNotToBeMissedKeepOffABigWindowAndWaitForItToGo) {
    const auto TipOf = [&](std::string_view szText) { return game.Labelled(szText).GetInParents<CUITipsItem>(); };
    // Anything of a window drawn over the play screens, its panel too: a line that waits is not read over a window.
    const auto StandsOverAWindow = [&](std::string_view szText) {
        const engine::Rect rect = TipOf(szText)->GetNode().GetRect().WorldRect();
        return std::ranges::any_of(SeenOfWindowsAbove(static_cast<int>(eUIWnd::UI_Game_Input_DaBa)),
                                   [&](const sSeen& seen) { return Cuts(seen.rect, rect); });
    };
    game.ResizeScreen(1280, 720);
    ShowWnd(eUIWnd::UI_Game_Character);
    game.Pass(0.5f);
    ASSERT_TRUE(TipsSystem().ShowTipsUntilSeen(eTipsUrgentType::Warning, "申"));
    ASSERT_TRUE(TipsSystem().ShowTipsUntilSeen(eTipsUrgentType::Normal, "酉"));
    for (int i = 0; i < 24; ++i) TipsSystem().ShowFlowTips(eTipsUrgentType::Normal, std::to_string(i));
    for (const float fSeconds : {0.0f, 1.0f, 20.0f}) {
        game.Pass(fSeconds);
        for (const char* szWords : {"申", "酉"}) {
            SCOPED_TRACE(testing::Message() << szWords << " after " << fSeconds << " s");
            EXPECT_FALSE(game.Sees(szWords) && StandsOverAWindow(szWords));
        }
    }
    game.Screenshot("tips/until_seen_off_the_bag");
    // A press while the window hid them is no sign that they were read.
    game.Press(engine::Key::LeftShift);
    game.Pass(3);

    HideWnd(eUIWnd::UI_Game_Character);
    game.Pass(5);
    EXPECT_TRUE(game.Sees("申") && game.Sees("酉")) << "whole once the window has gone";
    game.Screenshot("tips/until_seen_after_the_bag");
    game.Press(engine::Key::LeftShift);
    game.StepUntil([&] { return !game.Sees("申") && !game.Sees("酉"); }, 5);
}

class MessageBox : public Tips {
protected:
    void Ask(std::string_view szText, ITipsSystem::Action onYes, ITipsSystem::Action onNo = nullptr,
             engine::Any pData = {}) {
        TipsSystem().ShowWndTips(eTipsUrgentType::Warning, "标题", szText, std::move(onYes), std::move(onNo),
                                 std::move(pData));
        game.Step();
    }
};

TEST_F(MessageBox, EscapeAnswersNoWithTheDataAndTheGameRunsAgain) {
    std::vector<int> listAnswer;
    Ask(
        "要吗？", [&](const engine::Any&) { listAnswer.push_back(1); },
        [&](const engine::Any& pData) { listAnswer.push_back(*pData.Get<int>()); }, 42);
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(game.Sees("要吗？"));
    game.Screenshot("tips/message_box");

    game.Press(engine::Key::Escape);
    EXPECT_THAT(listAnswer, ElementsAre(42));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

TEST_F(MessageBox, ASecondRequestTakesThePlaceOfTheFirst) {
    std::vector<std::string> listAnswer;
    Ask("第一个", [&](const engine::Any&) { listAnswer.push_back("first"); });
    Ask("第二个", [&](const engine::Any&) { listAnswer.push_back("second"); });
    EXPECT_FALSE(game.Sees("第一个"));

    game.Click("Widget_OpenEffect/Bt_Yes");
    EXPECT_THAT(listAnswer, ElementsAre("second"));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
}

TEST_F(MessageBox, ABoxAskedForByAnAnswerStaysOpenForItsOwnAnswer) {
    bool bSecondAnswered = false;
    Ask("确定删除？", [&](const engine::Any&) {
        TipsSystem().ShowWndTips(eTipsUrgentType::Error, "再次确认", "真的删除？",
                                 [&](const engine::Any&) { bSecondAnswered = true; });
    });
    game.Click("Widget_OpenEffect/Bt_Yes");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    EXPECT_TRUE(game.Sees("真的删除？"));

    game.Click("Widget_OpenEffect/Bt_Yes");
    EXPECT_TRUE(bSecondAnswered);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

TEST_F(MessageBox, WithoutCallbacksEitherButtonCloses) {
    for (const char* szButton : {"Widget_OpenEffect/Bt_Yes", "Widget_OpenEffect/Bt_No"}) {
        Ask("好", nullptr);
        game.Click(szButton);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << szButton;
    }
}

TEST_F(MessageBox, KeepsTheLeftAlignmentForAnAnchorItDoesNotKnow) {
    TipsSystem().ShowWndTips(eTipsUrgentType::Normal, "", "左", nullptr, nullptr, {}, eTipsWndAnchor::MiddleLeft);
    TipsSystem().ShowWndTips(eTipsUrgentType::Normal, "", "?", nullptr, nullptr, {}, static_cast<eTipsWndAnchor>(5));
    EXPECT_EQ(game.Shown("Lb_Content").Get<engine::Text>()->align, engine::Align::Left);
}

class ImportantTips : public Tips {
protected:
    CUI_Game_TipsImportant& Window() { return *FindWnd<CUI_Game_TipsImportant>(); }
    size_t Queued() { return Window().Queue().size(); }
};

TEST_F(ImportantTips, CommonCardsComeOneAfterAnotherAsEachAnimationEnds) {
    TipsSystem().ShowImportantTips_Material("icon_wood.png", "木头");
    TipsSystem().ShowImportantTips_EventShow("狼来了");
    TipsSystem().ShowImportantTips_EventFinish("狼走了");
    game.Step(20);
    EXPECT_TRUE(game.Sees("获得重要物品"));
    EXPECT_TRUE(game.Sees("木头"));
    game.Screenshot("tips/important_common");

    game.StepUntil([&] { return Queued() == 2; });
    game.Step(20);
    EXPECT_TRUE(game.Sees("狼来了"));
    EXPECT_NEAR(game.StepUntil([&] { return Queued() == 1; }), 5.0f - 20 * engine::kFrameSeconds, 0.1f);
    game.StepUntil([&] { return Queued() == 0; });
}

// The card of an important thing comes up over the window that it came from: it leaves that window's title and tabs
// to be read, as it does the letter's.
TEST_F(ImportantTips, TheCommonCardStandsClearOfTheTitlesAndTabsOfTheWindowsUnderIt) {
    ShowWnd(eUIWnd::UI_Game_Letter, sUI_Game_Letter{.nLetterID = 1});
    TipsSystem().ShowImportantTips_Material("icon_letter.png", "外婆的信");
    game.Step(20);
    const engine::Rect card = game.Shown("Panel_Common/Card").GetRect().WorldRect();
    for (const char* szPart : {"UI_Game_Letter/Lb_Title", "UI_Game_Letter/Bt_Close"})
        EXPECT_FALSE(card.Overlaps(game.Shown(szPart).GetRect().WorldRect())) << szPart;
    game.Screenshot("tips/important_over_the_letter");
    HideWnd(eUIWnd::UI_Game_Letter);

    const engine::Rect bar = game.Shown("Panel_Common/Card").GetRect().WorldRect();
    for (const char* szPart : {"Panel_Task", "Panel_Status", "Panel_NotJoystick", "Panel_SmallMap", "Panel_Weapon"})
        EXPECT_FALSE(bar.Overlaps(game.Shown(szPart).GetRect().WorldRect())) << szPart;
}

// The playtest met the card of Grandmother's letter touching the frame of the chest's loot window, and then the
// letter's paper: over either window, in English at the size the playtest used, the card keeps a margin from
// everything that the window shows.
TEST_F(ImportantTips, TheCommonCardKeepsItsMarginFromTheLootAndLetterWindows) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.ResizeScreen(1280, 720);
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    for (const auto& [eWnd, szShot] : {std::pair{eUIWnd::UI_Game_Collect, "tips/important_over_the_loot_window"},
                                       std::pair{eUIWnd::UI_Game_Letter, "tips/important_over_the_letter_paper"}}) {
        WindowSample::Find(eWnd)(game);
        game.Pass(0.5f);
        TipsSystem().ShowImportantTips_Material("icon_letter.png", "Grandmother's letter");
        game.Step(20);
        const engine::Rect card = game.Shown("Panel_Common/Card").GetRect().WorldRect();
        const engine::Rect withMargin{card.min - engine::Vec2{kCardMargin}, card.max + engine::Vec2{kCardMargin}};
        const engine::Node& under = *FindWnd(eWnd)->GetRootNode();
        const engine::Vec2 v2Screen = engine::Screen::Size();
        for (const sSeen& seen : SeenGraphics([&](const engine::Node& node) { return Below(node, under); })) {
            // The shade over the whole screen has no edge to touch, and the frame's soft shadow fades into what lies
            // beside.
            const bool bShade = seen.rect.min.x <= 0 && seen.rect.min.y <= 0 && seen.rect.max.x >= v2Screen.x &&
                                seen.rect.max.y >= v2Screen.y;
            if (bShade || seen.pNode->Name() == "Shadow") continue;
            EXPECT_FALSE(Cuts(withMargin, seen.rect)) << engine::EnumName(eWnd) << ": " << seen.pNode->Path();
        }
        game.Screenshot(szShot);
        HideWnd(eWnd);
        game.StepUntil([&] { return Queued() == 0; }, 10);
    }
}

// The playtest saw "Catch at his door from 8", on the card of Old Pine going out to hunt, perhaps cut at the card's
// edge. On a laptop's screen and a full-sized one, in English and in Chinese, each card that the story puts up holds
// its title and its line whole, on the screen, and neither is drawn smaller than the least that the game's words are
// ever drawn, 14 pixels high at 720 lines.
TEST_F(ImportantTips, TheStorysCardsHoldTheirWordsWholeAtEverySizeAndInEveryLanguage) {
    // Each card by its title and its line: Old Pine's hunt, the boxing hall's, and the trophies'.
    constexpr std::pair<int, int> kCards[] = {{110015, 110016}, {151027, 151028}, {151025, 151026}, {151004, 151005},
                                              {151006, 151007}, {151035, 151036}, {101646, 101647}, {101648, 101649}};
    constexpr float kLeastPixelsAt720 = 14;
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    for (const LanguageEnum eLanguage : {LanguageEnum::English, LanguageEnum::ChineseSimplified}) {
        for (const auto& [nWidth, nHeight] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
            CLanguageMgr::Instance().ChangeLanguage(eLanguage);
            game.ResizeScreen(nWidth, nHeight);
            for (const auto& [nTitle, nLine] : kCards) {
                SCOPED_TRACE(fmt::format("{} in {} at {}x{}", nTitle, static_cast<int>(eLanguage), nWidth, nHeight));
                TipsSystem().ShowImportantTips("ui_icon_sun.png", Tr(nTitle), Tr(nLine));
                game.Step(20);
                ASSERT_TRUE(game.Sees(Tr(nLine)));
                engine::Node& card = game.Shown("Panel_Common/Card");
                const engine::Rect drawn = card.GetRect().WorldRect();
                const float fPixelsPerUnit = drawn.Size().y / card.GetRect().Size().y;
                const engine::Rect screen{{0, 0}, engine::Screen::Size()};
                EXPECT_TRUE(screen.Contains(drawn.min) && screen.Contains(drawn.max)) << "the card is on the screen";
                for (const char* szPart : {"Lb_Title", "Lb_Name"}) {
                    const auto& words = *card.FindChild(szPart)->Get<engine::Text>();
                    EXPECT_FALSE(words.Overflows()) << szPart << " leaves its room on the card";
                    EXPECT_GE(words.DrawnFontSize() * fPixelsPerUnit, kLeastPixelsAt720 * nHeight / 720 - 0.01f)
                        << szPart << " is drawn too small";
                    const engine::Rect room = words.GetNode().GetRect().WorldRect();
                    EXPECT_TRUE(drawn.Contains(room.min) && drawn.Contains(room.max)) << szPart << " within the card";
                }
                if (nTitle == 110015 || nTitle == 151004 || nTitle == 101646)
                    game.Screenshot(
                        fmt::format("tips/story_card_{}_{}_{}", nTitle, static_cast<int>(eLanguage), nHeight));
                game.StepUntil([&] { return Queued() == 0; }, 10);
            }
        }
    }
}

TEST_F(ImportantTips, ABlueprintPausesTheGameUntilClosedAndTheCommonCardWaits) {
    TipsSystem().ShowImportantTips_Blueprint(kWood);
    TipsSystem().ShowImportantTips("icon_stone.png", "注意", "后来的");
    game.Pass(1);
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(Queued(), 2u);

    game.Click("Panel_Blueprint/Bt_Close");
    game.Step();
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(Queued(), 1u);
    game.StepUntil([&] { return game.Sees("后来的"); }, 1);
}

using BlueprintCard = Tips;

TEST_F(BlueprintCard, ListsWhatTheRecipeNeedsInRedWhereTheBagHasTooFew) {
    auto* pPlayer = Spawn("CEntity: {}").Get<CEntity>();
    pPlayer->nCustomID = 1;
    CGameSceneMgr::SetCharacterEntity(pPlayer);
    Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, kWood, 2, false);
    Systems().tipsSystem->ShowImportantTips_Blueprint(kStoneAxe);
    game.Pass(1);
    const auto& list = *game.Shown("ScrollList_Condition").Get<CScrollList>();
    ASSERT_EQ(list.ItemCount(), 3);
    std::vector<engine::Color> listColor;
    for (engine::Node* pRow : list.content->Children()) {
        if (pRow->IsActiveSelf()) listColor.push_back(pRow->Find<engine::Text>("Lb_Text")->GetColor());
    }
    EXPECT_THAT(listColor, ElementsAre(Colors::defaultColor, Colors::redColor, Colors::redColor));
    EXPECT_TRUE(game.Sees("2/2 木头"));
    EXPECT_TRUE(game.Sees("0/2 石头"));
    game.Screenshot("tips/important_blueprint");

    game.PressPointer(*list.content->Children()[1]);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    EXPECT_TRUE(game.Sees("又硬又多。"));
    game.Pass(0.5f);
    game.ReleasePointer();
    game.Step();
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
}

// A mouse button goes down and up between two frames: the detail stays until the next press, which may open another.
TEST_F(BlueprintCard, AQuickClickLeavesTheDetailUpUntilTheNextPress) {
    Systems().tipsSystem->ShowImportantTips_Blueprint(kStoneAxe);
    game.Pass(1);
    const auto& list = *game.Shown("ScrollList_Condition").Get<CScrollList>();
    const auto quickClick = [&](engine::Node& row) {
        const engine::Vec2 v2At = game.PositionOf(row);
        engine::Input::Post(engine::PointerMove{engine::kLeftMouse, v2At});
        engine::Input::Post(engine::PointerChange{engine::kLeftMouse, v2At, true});
        engine::Input::Post(engine::PointerChange{engine::kLeftMouse, v2At, false});
        game.Step(3);
    };

    quickClick(*list.content->Children()[1]);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    EXPECT_TRUE(game.Sees("又硬又多。"));
    quickClick(*list.content->Children()[0]);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    EXPECT_FALSE(game.Sees("又硬又多。"));

    game.Click(engine::Vec2{60, 60});
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
}

TEST_F(ImportantTips, HidingLetsTheGameGoOnAndShowingAgainHoldsOnePauseForTheCardInFront) {
    TipsSystem().ShowImportantTips_Map(kStone);
    game.Step();
    EXPECT_TRUE(IsPaused());
    HideWnd(eUIWnd::UI_Game_TipsImportant);
    game.Step(2);
    EXPECT_FALSE(IsPaused()) << "the card's close button went with the window";
    ShowWnd(eUIWnd::UI_Game_TipsImportant);
    game.Step(3);
    EXPECT_TRUE(IsPaused());

    game.Click("Panel_Map/Bt_Close");
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

TEST_F(ImportantTips, ACardOfAnUnknownThingIsSkipped) {
    TipsSystem().ShowImportantTips_Map(999999);
    TipsSystem().ShowImportantTips("", "标题", "下一张");
    game.Step();
    EXPECT_EQ(Queued(), 1u);
    EXPECT_FALSE(IsPaused());
}

/// The notifications and the drop stack stand on the HUD, which is not part of this piece; they are set up here.
class HudPanels : public Tips {
protected:
    /// The notifications at the top right, the drops on the left.
    engine::Node& Place(std::string_view szTemplate) {
        const bool bLeft = szTemplate.ends_with("drop_tips_panel");
        return Spawn(fmt::format("from: {}\nanchors: {}", szTemplate,
                                 bLeft ? "[0, 0.6]\nat: [60, 0]" : "[1, 1]\nat: [-220, -520]"),
                     FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode());
    }
};

TEST_F(HudPanels, NotificationsEnterHalfASecondApartAndGoOnlyWhenConfirmed) {
    engine::Node& panel = Place("ui/tips/ui_notify_panel");
    game.Step();
    for (const char* szName : {"工钱", "猎人", "房租"}) {
        Systems().notifySystem->AddNotify(szName, "icon_wood.png", szName, "详情");
    }
    game.Step();
    const auto listCard = panel.FindChild("Content")->Children();
    ASSERT_EQ(listCard.size(), 3u);
    game.Pass(0.45f);
    EXPECT_FLOAT_EQ(listCard[0]->FindChild("Content")->GetRect().AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(listCard[1]->FindChild("Content")->GetRect().AnchoredPosition().x, 500);
    game.Pass(1.1f);
    EXPECT_FLOAT_EQ(listCard[2]->FindChild("Content")->GetRect().AnchoredPosition().x, 0);
    EXPECT_EQ(panel.Get<CUIInputNotifyPanel>()->m_nTweenID, 0);
    game.Screenshot("tips/notifications");

    game.Click(*listCard[0]->FindChild("Content"));
    game.Click("Widget_OpenEffect/Bt_No");
    game.Click(*listCard[0]->FindChild("Content"));
    game.Click("Widget_OpenEffect/Bt_Yes");
    game.Step();
    EXPECT_EQ(panel.FindChild("Content")->Children().size(), 2u);
}

TEST_F(HudPanels, AnswerToACardThatIsGoneConfirmsNothing) {
    engine::Node& panel = Place("ui/tips/ui_notify_panel");
    game.Step();
    Systems().notifySystem->AddNotify("信", "", "标题", "内容");
    game.Pass(1);
    engine::Node* pCard = panel.FindChild("Content")->Children()[0];
    game.Click(*pCard->FindChild("Content"));
    pCard->Destroy();
    game.Step();
    game.Click("Widget_OpenEffect/Bt_Yes");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
}

TEST_F(HudPanels, DropsStackThreeHighAndTheOldestFliesToTheBag) {
    // The play screen's own stack would send its icons to the bag too.
    if (CUIBase* pHud = FindWnd(eUIWnd::UI_Game_Input_MainCharacter)) pHud->Hide();
    CEventLog log{eMSG::ShowTips_Drop, eMSG::UI_Input_BagJump};
    engine::Node& panel = Place("ui/tips/ui_drop_tips_panel");
    game.Step();
    TipsSystem().ShowDropTips(999999, 1);
    EXPECT_TRUE(log.listEvent.empty());
    for (int nNum : {1, 2, 3}) TipsSystem().ShowDropTips(kWood, nNum);
    EXPECT_EQ(log.listPayload.front().Get<eMSG::sShowTips_Drop>()->szText, "获得 木头 ×1");
    game.Pass(0.5f);
    game.Screenshot("tips/drops");

    TipsSystem().ShowDropTips(kStone, 4);
    game.Pass(0.3f);
    const auto& listItem = panel.Get<CUIInputDropTipsPanel>()->Items();
    ASSERT_EQ(listItem.size(), 4u);
    std::vector<float> listY;
    for (const auto& pItem : listItem) listY.push_back(pItem->GetNode().GetRect().AnchoredPosition().y);
    EXPECT_THAT(listY, ElementsAre(0, -55, -110, -165));
    EXPECT_TRUE(listItem.back()->IsHiding());
    EXPECT_FALSE(std::next(listItem.begin(), 2)->Get()->IsHiding());

    game.StepUntil([&] { return std::ranges::count(log.listEvent, eMSG::UI_Input_BagJump) == 1; }, 1);
    game.StepUntil([&] { return panel.Get<CUIInputDropTipsPanel>()->Items().size() == 3; }, 2.5f);
}

// A newcomer felled the yard's boar and read of its hide, bones and tusk, but not of the meat that her task wanted:
// of the four lines that a boar's loot can bring at once the first leaves at once, and that was the meat.
TEST_F(HudPanels, ABoarsLootNamesItsMeatAmongTheLinesThatStay) {
    if (CUIBase* pHud = FindWnd(eUIWnd::UI_Game_Input_MainCharacter)) pHud->Hide();
    engine::Node& panel = Place("ui/tips/ui_drop_tips_panel");
    game.Step();
    const auto pBoarLoot = FindConfig<sDropConfig>(kBoarUnitID);
    ASSERT_TRUE(pBoarLoot);
    engine::OrderedMap<int, int> dicLoot;
    for (int nRoll = 0; nRoll < 100 && dicLoot.size() < pBoarLoot->listDrop.size(); ++nRoll) {
        dicLoot = pBoarLoot->CalculateDrop();
    }
    ASSERT_EQ(dicLoot.size(), pBoarLoot->listDrop.size()) << "a roll in which everything falls";
    ASSERT_GT(dicLoot.size(), 3u);
    for (const auto& [nMaterialID, nNum] : dicLoot) TipsSystem().ShowDropTips(nMaterialID, nNum);
    game.Pass(0.3f);

    std::vector<std::string> listStaying;
    for (const auto& pLine : panel.Get<CUIInputDropTipsPanel>()->Items()) {
        if (!pLine->IsHiding()) listStaying.push_back(pLine->GetNode().Find<engine::Text>("Lb_Text")->GetText());
    }
    EXPECT_THAT(listStaying, Contains(HasSubstr(FindConfig<sMaterialConfig>(kRawMeat)->Name())));
    game.Screenshot("tips/boar_loot");
}

TEST_F(HudPanels, DropsThatComeWhileTheStackSlidesAreNeverSeenOverOneAnother) {
    if (CUIBase* pHud = FindWnd(eUIWnd::UI_Game_Input_MainCharacter)) pHud->Hide();
    engine::Node& panel = Place("ui/tips/ui_drop_tips_panel");
    game.Step();
    const auto& listItem = panel.Get<CUIInputDropTipsPanel>()->Items();
    // The nearest two lines of the stack that can be seen, in canvas units between their middles. A line is made in
    // the newest slot while the one before it is still leaving that slot, so it comes into sight only once that one
    // has gone on down.
    const auto closestSeen = [&] {
        float fClosest = CUIInputDropTipsPanel::kSlotHeight;
        std::optional<float> fAbove;
        for (const auto& pItem : listItem) {
            if (pItem->GetNode().Get<engine::CanvasGroup>()->alpha < 0.5f) continue;
            const float fY = pItem->GetNode().GetRect().AnchoredPosition().y;
            if (fAbove) fClosest = std::min(fClosest, *fAbove - fY);
            fAbove = fY;
        }
        return fClosest;
    };
    float fClosest = CUIInputDropTipsPanel::kSlotHeight;
    // Picking up one thing after another: each line comes while the one before is still on its way down.
    for (int nNum = 1; nNum <= 5; ++nNum) {
        TipsSystem().ShowDropTips(nNum % 2 ? kWood : kStone, nNum);
        for (int nFrame = 0; nFrame < 5; ++nFrame) {
            game.Step();
            fClosest = std::min(fClosest, closestSeen());
        }
        if (nNum == 4) game.Screenshot("tips/drops_sliding");
    }
    game.Pass(0.4f);
    game.Screenshot("tips/drops_settled");
    ASSERT_GE(listItem.size(), 3u);
    EXPECT_GE(fClosest, listItem.front()->GetNode().GetRect().Size().y) << "two lines were seen over one another";
    std::vector<float> listY;
    for (const auto& pItem : listItem) {
        listY.push_back(pItem->GetNode().GetRect().AnchoredPosition().y);
        if (!pItem->IsHiding()) EXPECT_FLOAT_EQ(pItem->GetNode().Get<engine::CanvasGroup>()->alpha, 1);
    }
    EXPECT_THAT(std::vector(listY.begin(), listY.begin() + 3), ElementsAre(0, -55, -110));
}

TEST_F(HudPanels, ADropStaysWhileTheGameIsPausedAndLeavesAfterThreeSeconds) {
    engine::Node& panel = Place("ui/tips/ui_drop_tips_panel");
    game.Step();
    TipsSystem().ShowDropTips(kWood, 1);
    CTimeScaleMgr::Instance().Pause();
    game.Pass(5);
    EXPECT_FALSE(panel.Get<CUIInputDropTipsPanel>()->Items().front()->IsHiding());
    CTimeScaleMgr::Instance().Resume();
    EXPECT_NEAR(game.StepUntil([&] { return panel.Get<CUIInputDropTipsPanel>()->Items().front()->IsHiding(); }), 3,
                0.05f);
}

// As a line left, the copy of its icon that grows before it flies to the bag stood on its first letters ("icked up
// Fibre ×4") while the line still faded: the line goes the other way, so that its words stay clear of the icon all the
// while they can be seen.
TEST_F(HudPanels, ALeavingLineKeepsItsWordsClearOfTheIconThatFliesToTheBag) {
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    game.ResizeScreen(1280, 720);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    TipsSystem().ShowDropTips(kWood, 4);
    const auto& listItem = game.Shown("Panel_DropTips").Get<CUIInputDropTipsPanel>()->Items();
    ASSERT_EQ(listItem.size(), 1u);
    engine::Ref<CUIDropTipsItem> pLine = listItem.front();
    game.StepUntil([&] { return pLine->IsHiding(); }, 3.5f);
    const auto& pool = FindWnd<CUI_Game_FlyMaterialToBag>()->Pool();
    int nFramesSeen = 0;
    for (const float fStart = engine::Time::Now(); pLine && engine::Time::Now() - fStart < 0.7f; game.Step()) {
        const float fSince = engine::Time::Now() - fStart;
        if (pLine->GetNode().Get<engine::CanvasGroup>()->alpha <= 0) break;
        const engine::Rect words = pLine->GetNode().FindChild("Lb_Text")->GetRect().WorldRect();
        for (const auto& pIcon : pool) {
            if (!pIcon || !pIcon->IsWorking()) continue;
            ++nFramesSeen;
            EXPECT_FALSE(pIcon->GetNode().FindChild("Img_Icon")->GetRect().WorldRect().Overlaps(words))
                << fSince << " s into the leaving";
        }
        if (fSince < 0.2f) game.Screenshot("tips/drop_leaving");
    }
    EXPECT_GT(nFramesSeen, 5) << "the icon flew while the line was seen";
    // It flies to the bag button, wherever the play screen puts it: also on a desktop's window widened to 3440x1440,
    // where the play screen is laid out as on a screen of 16:9 and shrunk to fit.
    const engine::Node& target = *FindWnd(eUIWnd::UI_Game_FlyMaterialToBag)->GetRootNode()->Find("Panel_Target");
    EXPECT_TRUE(game.Shown("Bt_Bag").GetRect().WorldRect().Contains(engine::Vec2(target.Position())));
    game.ResizeScreen(3440, 1440);
    game.Step(2);
    EXPECT_TRUE(game.Shown("Bt_Bag").GetRect().WorldRect().Contains(engine::Vec2(target.Position())))
        << "widened, the icons fly beside the bag";
}

TEST_F(Tips, TwoIconsFlyAtOnceAndThePoolKeepsThemForTheNext) {
    CEventLog log{eMSG::UI_Input_BagJump};
    auto& fly = *FindWnd<CUI_Game_FlyMaterialToBag>();
    fly.Play("icon_wood.png", {300, 300, 0});
    fly.Play("icon_stone.png", {400, 300, 0});
    game.Pass(0.3f);
    game.Screenshot("tips/flying_icons");
    EXPECT_EQ(log.listEvent.size(), 0u);
    EXPECT_NEAR(game.StepUntil([&] { return log.listEvent.size() == 2; }), 0.4f, 0.05f);

    fly.Play("icon_wood.png", {300, 300, 0});
    fly.Play("icon_wood.png", {300, 300, 0});
    EXPECT_EQ(fly.Pool().size(), 2u);
}

TEST_F(Tips, AFlyingIconWaitsWhileTheGameIsPaused) {
    CEventLog log{eMSG::UI_Input_BagJump};
    FindWnd<CUI_Game_FlyMaterialToBag>()->Play("icon_wood.png", {300, 300, 0});
    CTimeScaleMgr::Instance().Pause();
    game.Pass(2);
    EXPECT_TRUE(log.listEvent.empty());
    CTimeScaleMgr::Instance().Resume();
    game.StepUntil([&] { return log.listEvent.size() == 1; }, 1);
}

class FlowInformation : public Tips {
protected:
    FlowInformation() { target = &Spawn("size: [100, 100]\nImage: {}", FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode()); }

    void Open(engine::Vec2 vAt, CUI_Game_FlowInformation::sShowData::eContentAnchor eAnchor,
              std::vector<CUI_Game_FlowInformation::sImageItemData> listIcon = {}) {
        target->GetRect().SetAnchoredPosition(vAt);
        ShowWnd(eUIWnd::UI_Game_FlowInformation,
                CUI_Game_FlowInformation::sShowData{.szTitle = "木头",
                                                    .szContent = "建造离不开它。",
                                                    .listImageItem = std::move(listIcon),
                                                    .pRectTransform = target,
                                                    .eAnchor = eAnchor});
        game.Step();
    }
    engine::Rect PanelRect() { return game.Shown("Panel_Infomation").GetRect().WorldRect(); }

    engine::Ref<engine::Node> target;
};

TEST_F(FlowInformation, LeftPutsThePanelToTheRightAndKeepsItOnTheScreen) {
    Open({0, 0}, CUI_Game_FlowInformation::sShowData::eContentAnchor::Left, {{"木头", "icon_wood.png"}, {"石头", ""}});
    EXPECT_NEAR(PanelRect().min.x, target->GetRect().WorldRect().max.x, 0.5f);
    EXPECT_EQ(game.Shown("Panel_Infomation/Panel_Content").Get<CScrollList>()->ItemCount(), 2);
    EXPECT_TRUE(game.Sees("石头"));
    game.Screenshot("tips/flow_information");

    HideWnd(eUIWnd::UI_Game_FlowInformation);
    Open({900, 480}, CUI_Game_FlowInformation::sShowData::eContentAnchor::Left);
    EXPECT_NEAR(PanelRect().max.x, 1920, 0.5f);
    EXPECT_NEAR(PanelRect().max.y, 1080, 0.5f);
}

TEST_F(FlowInformation, GoesWhenItsTargetGoesButNotOnEscape) {
    ShowWnd(eUIWnd::UI_Game_FlowInformation);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));

    Open({-300, 0}, CUI_Game_FlowInformation::sShowData::eContentAnchor::Right);
    EXPECT_NEAR(PanelRect().max.x, target->GetRect().WorldRect().min.x, 0.5f);
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    HideWnd(eUIWnd::UI_Game_TipsWnd);

    target->SetActive(false);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
}

}  // namespace
