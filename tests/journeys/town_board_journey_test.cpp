// A newcomer at the notice board of Lantern Town on her first day there: the notice first, then the day's news, which
// says truly when there is none yet and lists it once the morning has put it up.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "data/tables/dialogue_config.h"
#include "engine/base/plane.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "story/information_system.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kTheNotice = 1;
constexpr int kSecondsPerHour = 3600;

class TownBoard : public SettingOutJourney {
protected:
    TownBoard() : SettingOutJourney(sKept{"after_the_roast"}) {
        game.ResizeScreen(1280, 720);
        TravelTo(game, kTown);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    engine::Vec2 Board() const { return engine::Flat(engine::Scenes::FindNode("Board")->Position()); }

    /// Round the board with the arrow keys by these steps, to stand that far off it.
    void StandBy(const std::vector<engine::Vec2>& listOff) {
        for (const engine::Vec2& v2Off : listOff)
            WalkRoundWithKeys(game, hero->GetNode(), Board() + v2Off, {.fReach = 0.2f});
        game.Pass(0.5f);
    }

    static std::string IconOnTheUseButton() {
        engine::Node* pButton = engine::Scenes::FindNode("Joystick_Operate");
        const engine::Node* pIcon = pButton ? pButton->Find("Img_Icon") : nullptr;
        const auto* pImage = pIcon ? pIcon->Get<engine::Image>() : nullptr;
        return pImage && pImage->GetSprite() ? pImage->GetSprite()->key : "";
    }

    /// F at the board, and what its window of news shows: "" for the empty panel, else the names in its list.
    std::vector<std::string> ReadTheNews(const std::string& szShot, const std::function<void()>& whileOpen = {}) {
        EXPECT_EQ(OnTheUseButton(game), "NewsBoard/ReadNews");
        game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Information); }, 3);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog)) << "the notice is not given twice";
        if (!IsWndVisible(eUIWnd::UI_Game_Information)) return {"(no window)"};
        game.Pass(0.5f);
        game.Screenshot(szShot);
        std::vector<std::string> listShown;
        if (game.IsShown("UI_Game_Information/Panel_Empty")) listShown.emplace_back();
        for (const int nID : Systems().informationSystem->GetInformation()) {
            const auto pRow = FindConfig<sInformationConfig>(nID);
            const std::string szName = pRow ? TableText(pRow->nStringName, pRow->szStringName) : "";
            if (!szName.empty() && game.Sees(szName)) listShown.push_back(szName);
        }
        if (whileOpen) whileOpen();
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Information); }, 3);
        return listShown;
    }
};

// The playtest read the notice from the south, then at the board from the north-east and the west was told "You have
// not heard anything yet" under "What you have heard", by a button with a talk bubble. The window holds the day's news,
// which the morning puts up: on her first day it says that, and the button shows a board to be read.
TEST_F(TownBoard, AfterTheNoticeTheBoardsNewsSaysNoneIsOutTillMorningFromEachSideAndListsItThen) {
    // Into the square, which makes the town know her and puts the notice on the board.
    WalkRoundWithKeys(game, hero->GetNode(), {16.5f, 11.5f}, {.fReach = 0.3f});
    engine::Node& mark = *engine::Scenes::FindNode("NewsMark");
    game.StepUntil([&] { return mark.IsActiveInHierarchy(); }, 3);
    ASSERT_TRUE(Systems().informationSystem->GetInformation().empty()) << "her first day in town has no news yet";

    StandBy({{-1.5f, -2.2f}, {0, -1.3f}});
    ASSERT_EQ(OnTheUseButton(game), "NewsBoard/ReadNews") << "from the south";
    EXPECT_EQ(IconOnTheUseButton(), "ui_icon_info.png");
    game.Screenshot("journeys/town_board_from_the_south");
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 5);
    game.Pass(1);
    game.Screenshot("journeys/town_board_the_notice");
    ListenToTheEnd();
    EXPECT_TRUE(Systems().informationSystem->IsFinishTalk(kTheNotice));
    EXPECT_FALSE(mark.IsActiveInHierarchy());

    StandBy({{1.7f, 0}, {1.1f, 1.1f}});
    EXPECT_EQ(IconOnTheUseButton(), "ui_icon_info.png") << "from the north-east";
    EXPECT_THAT(ReadTheNews("journeys/town_board_news_from_the_north_east_cn",
                            [&] {
                                EXPECT_TRUE(game.Sees("今日情报"));
                                EXPECT_TRUE(game.Sees("每天早上，告示板上会贴出新的消息"));
                            }),
                testing::ElementsAre(""));

    PickTheLanguageInTheSettings(game, "English");
    StandBy({{0.3f, 1.6f}, {-1.5f, 1.6f}, {-1.5f, 0}});
    EXPECT_THAT(ReadTheNews("journeys/town_board_news_from_the_west_en",
                            [&] {
                                EXPECT_TRUE(game.Sees("Today's news"));
                                EXPECT_TRUE(game.Sees("No news today. Fresh news goes up on the board each morning."));
                            }),
                testing::ElementsAre(""));

    // The night goes by; in the morning the news is up, and the board lists it.
    for (int nHour = 0; nHour < 24 && Systems().informationSystem->GetInformation().empty(); ++nHour) {
        Systems().clockSystem->AddGameTime(kSecondsPerHour);
        game.Step();
    }
    game.Pass(1);
    const std::vector<int> listNews = Systems().informationSystem->GetInformation();
    ASSERT_FALSE(listNews.empty());
    const std::vector<std::string> listShown = ReadTheNews("journeys/town_board_morning_news_en");
    EXPECT_EQ(listShown.size(), listNews.size()) << "each piece of the day's news, and no empty panel";
    EXPECT_THAT(listShown, testing::Not(testing::Contains("")));
}

// The playtest stood east of the board, the use button offering the news, and saw its line end at her feet over Uncle
// Tie's forge below her, for it stopped short of her name there: the line goes on beyond her name and ends at the
// board, whose news F opens.
TEST_F(TownBoard, FromTheEastTheUseButtonsLineEndsAtTheBoardWhoseNewsItOpens) {
    WalkRoundWithKeys(game, hero->GetNode(), {16.5f, 11.5f}, {.fReach = 0.3f});
    StandBy({{-1.5f, -2.2f}, {0, -1.3f}, {1.7f, 0}, {1.4f, 0}});
    ASSERT_EQ(OnTheUseButton(game), "NewsBoard/ReadNews");
    game.Pass(0.5f);
    game.Screenshot("journeys/town_board_line_from_the_east");
    engine::Node& line = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Line_Operate");
    ASSERT_TRUE(line.IsActiveInHierarchy());
    engine::Node* pFar = line.FindChild("Far");
    engine::Node& last = pFar && pFar->IsActiveInHierarchy() ? *pFar : line;
    const engine::Rect local = last.GetRect().LocalRect();
    const engine::Vec2 v2End(last.ToWorld({local.max.x, local.Center().y, 0}));
    const engine::Vec3 v3Point = engine::Scenes::FindNode("ReadNews")->Position();
    const engine::Vec2 v2Point = engine::Camera::Main()->WorldToScreen({v3Point.x, v3Point.y});
    EXPECT_LT(glm::distance(v2End, v2Point), 3.0f) << "the line ends at the board";
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog) || IsWndVisible(eUIWnd::UI_Game_Information); },
                   5);
}

}  // namespace
