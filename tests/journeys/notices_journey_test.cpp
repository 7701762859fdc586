#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/properties/life_part.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/tips/notify_system.h"
#include "ui/tips_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

/// Whether two boxes of the screen lie on each other: two that only touch, or meet by the pixel that an edge's
/// rounding may give, are clear of each other.
bool LieOnEachOther(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 1.5f &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 1.5f;
}

/// Ahe at home once Grandmother's letter is read, with the tasks of the story in hand, in English.
class NoticesJourney : public SettingOutJourney {
protected:
    NoticesJourney() : SettingOutJourney(sKept{"after_the_workbench"}) {
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
        game.Step(3);
    }

    /// The buff's notice, while it shows.
    bool NoticeShows() const { return game.IsShown("Panel_BuffTips/Notice"); }
    engine::Rect RectOf(engine::Node& node) const { return node.FindRect()->WorldRect(); }

    /// Closes the bag once the few seconds that the bleeding's notice would show for have passed, and sees the notice
    /// come and stay for them.
    void CloseTheBagAfterTheNoticesSeconds(const std::string& szShot) {
        game.Pass(3.5f);
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
        game.StepUntil([&] { return NoticeShows(); }, 2);
        game.Pass(0.5f);
        EXPECT_TRUE(game.Sees("Bleeding"));
        game.Screenshot(szShot);
        game.Pass(2);
        EXPECT_TRUE(NoticeShows()) << "it shows for its few seconds once the bag is closed";
    }

    /// The rows of the tasks in hand, as the task panel shows them.
    std::vector<engine::Rect> TaskRows() const {
        std::vector<engine::Rect> listRow;
        for (engine::Node* pRow : game.Shown("Panel_Task").Children())
            if (pRow->IsActiveInHierarchy() && !pRow->IsDoomed()) listRow.push_back(pRow->FindRect()->WorldRect());
        return listRow;
    }
};

// Waking cheerful after a night's sleep, a newcomer found the mood's notice on the title of her task. It comes beside
// the tasks, as does every other notice that comes with it: a card of home's notices, an important tip's card and a
// line told at the foot of the screen; and none lies on another.
TEST_F(NoticesJourney, WakingCheerfulTheNoticesComeBesideTheTasks) {
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + 16 * kSecondsPerHour);
    hero->lifePart->AddCurMind(hero->lifePart->GetMaxMind());
    WalkWithKeys(game, hero->GetNode(), {20, 17.2f}, {.fReach = 0.3f});
    game.Pass(0.3f);
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Sleep); }, 2);
    game.Click("UI_Game_Sleep/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Sleep); }, 4);
    game.StepUntil([&] { return NoticeShows() && game.Sees("Cheerful"); }, 12);
    game.Pass(0.5f);
    ASSERT_FALSE(TaskRows().empty());
    game.Screenshot("journeys/notices_cheerful_at_dawn");
    for (const engine::Rect& row : TaskRows())
        EXPECT_FALSE(LieOnEachOther(RectOf(game.Shown("Panel_BuffTips/Notice")), row)) << "the mood's notice";

    // The workers' payday, as the morning brings it.
    Systems().notifySystem->AddNotifyByID(4363, "ui_tongzhi_fagongzi.png", 4364, 4365);
    Systems().tipsSystem->ShowImportantTips("ui_icon_sword.png", "Signed up", "Step into the ring");
    Systems().tipsSystem->ShowFlowTips(eTipsUrgentType::Normal, "Too far away");
    game.Pass(0.8f);
    game.Screenshot("journeys/notices_all_at_once");
    std::vector<std::pair<std::string, engine::Rect>> listNotice{
        {"the mood's notice", RectOf(game.Shown("Panel_BuffTips/Notice"))},
        {"the card of home's notices", RectOf(*game.Shown("Panel_Notify/Content").Children().front())},
        {"the important tip", RectOf(game.Shown("Panel_Common/Card"))},
        {"the line told", RectOf(*game.Shown("UI_Game_Tips/TipsGroup").Children().front())}};
    for (std::size_t i = 0; i < listNotice.size(); ++i) {
        const auto& [szName, notice] = listNotice[i];
        for (const engine::Rect& row : TaskRows()) EXPECT_FALSE(LieOnEachOther(notice, row)) << szName << " on a task";
        for (std::size_t j = i + 1; j < listNotice.size(); ++j)
            EXPECT_FALSE(LieOnEachOther(notice, listNotice[j].second)) << szName << " on " << listNotice[j].first;
    }
}

// A notice that came while the bag was open was drawn under it, and gone by the time the bag was closed. It waits
// while the bag stands over it, and comes, whole, once the bag is closed.
TEST_F(NoticesJourney, ANoticeThatComesWhileTheBagIsOpenWaitsForItToClose) {
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
    hero->GetNode().GetOrAdd<CBuffPart>().AddBuff(kBleeding);
    game.Pass(0.5f);
    game.Screenshot("journeys/notices_under_the_bag");
    EXPECT_FALSE(NoticeShows()) << "the notice is drawn under the bag";

    CloseTheBagAfterTheNoticesSeconds("journeys/notices_after_the_bag");
}

// A notice that was up when the bag was opened ran out its seconds behind the bag, and was gone once the bag was
// closed. It goes behind the bag as the rest of the play screen does, and comes back, whole, once the bag is closed.
TEST_F(NoticesJourney, ANoticeThatIsUpWhenTheBagOpensComesBackOnceItCloses) {
    hero->GetNode().GetOrAdd<CBuffPart>().AddBuff(kBleeding);
    game.StepUntil([&] { return NoticeShows(); }, 2);
    game.Pass(1);
    ASSERT_TRUE(game.Sees("Bleeding"));
    game.Screenshot("journeys/notices_up_before_the_bag");

    game.Click("Bt_Bag");
    game.Step();
    game.Screenshot("journeys/notices_up_as_the_bag_opens");
    EXPECT_FALSE(NoticeShows()) << "behind the bag from the frame it opens";
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
    game.Pass(0.5f);
    game.Screenshot("journeys/notices_up_under_the_bag");
    EXPECT_FALSE(NoticeShows()) << "behind the bag";

    CloseTheBagAfterTheNoticesSeconds("journeys/notices_up_again_after_the_bag");
}

// Heading home from the town, the line over her head while the bar fills was dark text on nothing, lost over whoever
// stood by her: it sits on a light strip as the other lines told over her head do, drawn over every body of the place.
TEST_F(NoticesJourney, HeadingHomeTheLineOverHerHeadSitsOnItsStripOverEveryBody) {
    TravelTo(game, kTown);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(0.5f);
    game.Click("Bt_Home");
    game.Pass(1);
    game.Screenshot("journeys/notices_heading_home");
    ASSERT_TRUE(game.Sees("Heading home"));
    engine::Node& line = *hero->GetNode().Find<engine::Text>("Lb_Tips")->GetNode().Parent();
    ASSERT_EQ(line.Name(), "Tips");
    ASSERT_TRUE(line.IsActiveInHierarchy()) << "no strip under the line";
    const auto* pStrip = line.Get<engine::Image>();
    ASSERT_TRUE(pStrip && pStrip->GetSprite());
    EXPECT_EQ(pStrip->GetSprite()->key, "ui_pill.png");
    EXPECT_GE(pStrip->GetColor().a, 0.85f);
    const engine::Rect strip = RectOf(line);
    const engine::Rect words = RectOf(*line.FindChild("Lb_Tips"));
    EXPECT_TRUE(strip.Contains(words.min) && strip.Contains(words.max)) << "the words run off their strip";
    const auto* pCanvas = line.GetInParents<engine::WorldCanvas>();
    ASSERT_TRUE(pCanvas);
    EXPECT_EQ(pCanvas->GetSortingLayer(), engine::SortingLayer::UI) << "drawn among the bodies";
}

}  // namespace
