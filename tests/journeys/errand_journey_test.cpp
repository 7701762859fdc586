#include <gmock/gmock.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "combat/entity.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/track_position.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "story/tasks/task_system.h"
#include "story_journey.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using engine::Key;

constexpr engine::Vec2 kUncleTie{21, 10.4f};

/// Ahe in Lantern Town with the HUD up, the square before her, before the story has sent her there: Aunt Gui trades at
/// both sides of her stall while she talks of the errand.
class ErrandJourney : public StoryJourney {
protected:
    ErrandJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        Systems().sceneSystem->LoadScene(kTown, 0, true, false, eLoadingColor::Black);
        game.StepUntil([] {
            return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == kTown &&
                   !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
        });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    /// Taps through the lines until the answers or the close button show.
    void ReadOn() {
        for (int i = 0; i < 20 && !game.IsShown("UI_Common_Dialog/Bt_Close") && !game.IsShown("Choose_Left/*"); ++i) {
            game.Click("BG_Back");
            game.Pass(0.5f);
        }
    }
    static int Story() { return engine::Scenes::FindNode("Errand")->Get<CFSMPart>()->GetCurrentStateID(); }
    int Coins() const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, kCoin);
    }
    /// A talk of Aunt Gui's while she trades, come up to from the square before her stall and from behind it.
    void ComeUpToTheTalkBesideHerTrade(std::string_view szTalk) {
        ComeUpFrom({kSouth, kNorth}, szTalk, "GuiMark", eUIWnd::UI_Common_Dialog);
    }
    /// Up to a half of a stall from behind or before its counter, a step in from the middle: straight at the counter,
    /// which stops her there.
    static constexpr sSide kBehindItsWestHalf{"north-behind-the-west-half", {-0.4f, 2.3f}, Key::S};
    static constexpr sSide kBehindItsEastHalf{"north-behind-the-east-half", {0.4f, 2.3f}, Key::S};
    static constexpr sSide kBeforeItsWestHalf{"south-before-the-west-half", {-0.4f, -2.5f}, Key::W};
    static constexpr sSide kBeforeItsEastHalf{"south-before-the-east-half", {0.4f, -2.5f}, Key::W};
    /// The same behind Uncle Tie's stall, whose sign stands a little lower before his counter.
    static constexpr sSide kBehindHisWestHalf{"north-behind-his-west-half", {-0.4f, 3.3f}, Key::S};
    static constexpr sSide kBehindHisEastHalf{"north-behind-his-east-half", {0.4f, 3.3f}, Key::S};
    /// Up to a point of trade from those sides, F there, a look at the window that it opens, and Escape to close it.
    void TradeFrom(std::initializer_list<sSide> listSide, std::string_view szPoint, std::string_view szMark,
                   eUIWnd eWnd, const std::string& szShot) {
        ComeUpFrom(listSide, szPoint, szMark, eWnd);
        EXPECT_TRUE(IsWndVisible(eWnd)) << szPoint;
        game.Screenshot(szShot);
        game.Press(Key::Escape);
        game.StepUntil([eWnd] { return !IsWndVisible(eWnd); }, 2);
    }
    static CUITrackPosition* MarkerOverTie() {
        auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        auto* pTie = engine::Scenes::FindNode("TieWaits")->Get<CTrackPosition_Base>();
        return pTrack ? pTrack->MarkerOf(pTie) : nullptr;
    }
};

// Each of what Aunt Gui's stall offers answers from a side of its own: walked up to from the west, the button opens
// her goods; from the east, her buying of what Ahe brings.
TEST_F(ErrandJourney, HerGoodsAnswerFromTheWestOfHerStallAndHerBuyingFromTheEast) {
    TradeFrom({kWest}, "GrocerShop", "GuiMark", eUIWnd::UI_Game_Exchange, "journeys/errand_her_goods_from_the_west");
    TradeFrom({kEast}, "GrocerBuys", "GuiMark", eUIWnd::UI_Game_Recovery, "journeys/errand_her_buying_from_the_east");
}

TEST_F(ErrandJourney, TakesAuntGuisParcelToUncleTieAndIsPaidAndSentBackWithWord) {
    EXPECT_EQ(Story(), 10);
    EXPECT_FALSE(game.Sees("桂婶的包裹"));

    // Up to Aunt Gui's stall from the square and from the back: the button works her talk, and F opens it. At the
    // sides of her stall she trades.
    ComeUpToTheTalkBesideHerTrade("GuiAsks");
    game.Pass(1);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    game.Screenshot("journeys/errand_2_aunt_gui_asks");
    ReadOn();
    ASSERT_TRUE(game.Sees("好，交给我吧。"));
    game.Screenshot("journeys/errand_3_the_answers");
    game.Click(game.Labelled("好，交给我吧。"));
    game.Pass(2);
    ReadOn();
    EXPECT_TRUE(game.Sees("顺着标记走就到了"));
    game.Click("UI_Common_Dialog/Bt_Close");
    game.Step(3);

    // The errand is hers now, in the task list, and a marker shows the way to Uncle Tie.
    EXPECT_EQ(Story(), 20);
    EXPECT_TRUE(Tasks().IsAcceptTask(kParcelTask));
    EXPECT_TRUE(game.Sees("桂婶的包裹"));
    EXPECT_TRUE(game.Sees("把包裹交给铁叔"));
    ASSERT_NE(MarkerOverTie(), nullptr);
    game.Pass(1);
    game.Screenshot("journeys/errand_4_the_marker");

    const int nCoins = Coins();
    WalkTo(kUncleTie);
    game.Pass(1);
    EXPECT_EQ(Story(), 30);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_TRUE(Tasks().IsAcceptTask(kParcelTask)) << "the errand ends once Uncle Tie has had his say";
    game.Screenshot("journeys/errand_5_uncle_tie");
    ReadOn();
    game.Click("UI_Common_Dialog/Bt_Close");
    game.Pass(1);

    // Paid, and sent back to Aunt Gui with the word.
    EXPECT_TRUE(Tasks().IsFinishTask(kParcelTask));
    EXPECT_EQ(Coins(), nCoins + 20);
    EXPECT_TRUE(Tasks().IsAcceptTask(kWordBackTask));
    EXPECT_TRUE(game.Sees("捎个话"));
    EXPECT_TRUE(game.Sees("回去告诉桂婶"));
    // The banner names the errand as done; once it has gone, nothing names it any more.
    EXPECT_TRUE(game.Sees("任务完成"));
    game.StepUntil([&] { return !game.Sees("任务完成"); }, 10);
    EXPECT_FALSE(game.Sees("桂婶的包裹"));
    EXPECT_EQ(MarkerOverTie(), nullptr);
    game.Screenshot("journeys/errand_6_word_back");

    // Back at the stall, from whichever side she comes, F has Aunt Gui hear the word: she has nothing to sell until she
    // has heard it, so that no end of her counter answers in her talk's place.
    ComeUpToTheTalkFromEverySide("GuiWaits", "GuiMark");
    game.Pass(1);
    game.Screenshot("journeys/errand_7_word_given");
    ListenToTheEnd();
    EXPECT_EQ(Story(), 40);
    EXPECT_TRUE(Tasks().IsFinishTask(kWordBackTask));
}

// The playtest came up behind Aunt Gui's stall from the north after midnight, her errand done, and no button came up
// there, nor before the middle of her counter: F brought nothing. Her stall keeps no hours. With no talk of hers
// waiting, each half of her counter trades from its end, from behind it and from before it; Uncle Tie's likewise from
// behind his.
TEST_F(ErrandJourney, WithNoTalkWaitingBothStallsTradeFromBehindAndBeforeTheirCountersAfterMidnight) {
    engine::Scenes::FindNode("Errand")->Get<CFSMPart>()->GotoTargetState(60);
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 5 * 3600 - 17 * 60);
    game.Pass(1);
    ASSERT_EQ(clock.GetGameTimeDisplay().hourOfDay(), 0) << "just after midnight";

    TradeFrom({kWest, kBehindItsWestHalf, kBeforeItsWestHalf}, "GrocerShop", "GuiMark", eUIWnd::UI_Game_Exchange,
              "journeys/errand_done_her_goods_before_the_counter_at_night");
    TradeFrom({kEast, kBeforeItsEastHalf, kBehindItsEastHalf}, "GrocerBuys", "GuiMark", eUIWnd::UI_Game_Recovery,
              "journeys/errand_done_her_buying_from_behind_at_night");
    TradeFrom({kBehindHisWestHalf}, "SmithShop", "SmithSign", eUIWnd::UI_Game_Exchange,
              "journeys/errand_done_his_goods_from_behind_at_night");
    TradeFrom({kBehindHisEastHalf}, "SmithBuys", "SmithSign", eUIWnd::UI_Game_Recovery,
              "journeys/errand_done_his_buying_from_behind_at_night");
}

}  // namespace
