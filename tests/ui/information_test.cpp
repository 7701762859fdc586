/*
 * Tests the window that lists the news the player has heard, with the held IDs set directly by
 * each test. The fixture puts CHeardInformation among the game's systems before it arrives home,
 * and Open then fills its list, shows the window and lets one frame pass. The tests read the
 * result from the screen: which panel is shown, how many rows there are and which texts can be
 * seen.
 */
#include "app/game_systems.h"
#include "data/language_mgr.h"
#include "engine/scene/time.h"
#include "story/information_system.h"
#include "support/game/game_test.h"
#include "ui/dialogue/information_window.h"
#include "ui/ui_mgr.h"

namespace {

/// Holds whatever the test has the player hear.
class CHeardInformation final : public IInformationSystem {
public:
    void RemoveInformation(int) override {}
    std::vector<int> GetInformation() const override { return listID; }
    void FinishTalk(int) override {}
    bool IsFinishTalk(int) const override { return false; }

    std::vector<int> listID;
};

class InformationWindow : public GameTest {
protected:
    // The system list has to be set before ArriveHome. The added entry goes last and puts its
    // system in sGameSystems::informationSystem, where Open looks for it.
    InformationWindow() {
        auto listEntry = GameSystemList();
        listEntry.push_back({.construct = &ConstructSystem<CHeardInformation, &sGameSystems::informationSystem>});
        CGameSystem::SetSystemList(std::move(listEntry));
        game.ArriveHome();
    }

    // The list is filled before the window is shown. The cast is to a reference, so it throws if
    // another system holds the slot.
    void Open(std::vector<int> listID) {
        dynamic_cast<CHeardInformation&>(*Systems().informationSystem).listID = std::move(listID);
        ShowWnd(eUIWnd::UI_Game_Information);
        game.Step();
    }
    int Rows() { return game.Shown("ScrollList_Information").Get<CScrollList>()->ItemCount(); }
};

TEST_F(InformationWindow, SaysSoWhenNothingHasBeenHeard) {
    Open({});
    EXPECT_TRUE(game.IsShown("Panel_Empty"));
    EXPECT_FALSE(game.IsShown("ScrollList_Information"));
    EXPECT_TRUE(game.Sees("今天没有新消息"));
}

TEST_F(InformationWindow, ListsWhatIsKnownInOrderAndEscapeLetsTheGameGoOn) {
    // No row exists for 999999, so three held IDs give two rows.
    Open({2, 999999, 1});
    EXPECT_FALSE(game.IsShown("Panel_Empty"));
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(game.Sees("杂货铺的闲谈"));
    EXPECT_TRUE(game.Sees("陷阱里放上饵"));
    EXPECT_LT(game.PositionOf(game.Labelled("杂货铺的闲谈")).y, 1080);
    EXPECT_GT(game.PositionOf(game.Labelled("杂货铺的闲谈")).y, game.PositionOf(game.Labelled("猎户的话")).y);
    game.Screenshot("tips/information");
    EXPECT_EQ(engine::Time::Scale(), 0);

    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Information));
    // The window is hidden right after the key press, but the time scale is read only after two
    // more frames.
    game.Step(2);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// In English the news is told in English, its longest piece within its row.
TEST_F(InformationWindow, InEnglishTellsTheNewsInEnglish) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    Open({12, 3});
    game.Step();
    game.Screenshot("tips/information_in_english");
    EXPECT_TRUE(game.Sees("News from Crow Road"));
    EXPECT_TRUE(game.Sees("When the lookout beats the gong, every robber in the camp comes out."));
    EXPECT_TRUE(game.Sees("The smith's grumble"));
    EXPECT_FALSE(game.Sees("铁匠的牢骚"));
}

TEST_F(InformationWindow, ShowsAnEmptyListWhenNoneOfTheHeldPiecesHasARow) {
    // Panel_Empty depends on the IDs held and not on the rows found: two IDs without a row still
    // bring up the list, with 0 items.
    Open({999998, 999999});
    EXPECT_FALSE(game.IsShown("Panel_Empty"));
    EXPECT_TRUE(game.IsShown("ScrollList_Information"));
    EXPECT_EQ(Rows(), 0);
}

}  // namespace
