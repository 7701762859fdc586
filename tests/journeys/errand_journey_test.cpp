#include <gmock/gmock.h>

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
    static CUITrackPosition* MarkerOverTie() {
        auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        auto* pTie = engine::Scenes::FindNode("TieWaits")->Get<CTrackPosition_Base>();
        return pTrack ? pTrack->MarkerOf(pTie) : nullptr;
    }
};

// Each of what Aunt Gui's stall offers answers from a side of its own: walked up to from the west, the button opens
// her goods; from the east, her buying of what Ahe brings.
TEST_F(ErrandJourney, HerGoodsAnswerFromTheWestOfHerStallAndHerBuyingFromTheEast) {
    ComeUpFrom({kWest}, "GrocerShop", "GuiMark", eUIWnd::UI_Game_Exchange);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    game.Screenshot("journeys/errand_her_goods_from_the_west");
    game.Press(Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Exchange); }, 2);

    ComeUpFrom({kEast}, "GrocerBuys", "GuiMark", eUIWnd::UI_Game_Recovery);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Recovery));
    game.Screenshot("journeys/errand_her_buying_from_the_east");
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

    // Back at the stall, from whichever side she comes, F has Aunt Gui hear the word.
    ComeUpToTheTalkBesideHerTrade("GuiWaits");
    game.Pass(1);
    game.Screenshot("journeys/errand_7_word_given");
    ListenToTheEnd();
    EXPECT_EQ(Story(), 40);
    EXPECT_TRUE(Tasks().IsFinishTask(kWordBackTask));
}

}  // namespace
