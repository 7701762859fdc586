#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kBenchPoint = 10101;
constexpr int kWorkbench = 1;
/// Below the bench's plot, by the path up from the gate.
constexpr engine::Vec2 kBenchPlot{17.8f, 11.9f};
/// What the bench stands on: its legs and its top, as its colliders have them.
constexpr engine::Rect kUnderTheBench{{16.58f, 12.6f}, {19.02f, 13.8f}};
constexpr engine::Vec2 kBelowTheBench{19.6f, 11.4f};
/// Between the bench's west end and the well, below and above.
constexpr engine::Vec2 kWestOfTheBench{15.8f, 12}, kNorthWestOfTheBench{15.8f, 14.5f};
constexpr engine::Vec2 kBehindTheBench{17.8f, 14.5f}, kBehindItsEastEnd{20.4f, 14.5f};

/// Ahe at home on the day that she made the anvil, with Dashu idle about the yard and the shy dog still among the trees
/// up from the east track.
class WalkRoundJourney : public SettingOutJourney {
protected:
    WalkRoundJourney() : SettingOutJourney(sKept{"after_the_anvil"}) {}

    static IBuildingSystem& Buildings() { return *Systems().buildingSystem; }
    static int BenchOnItsPlot() { return Buildings().GetBuildingID(kHome, kBenchPoint); }
    static engine::Vec2 Where(const engine::Node& node) { return engine::Vec2(node.Position()); }
    /// Works what the use button offers, once its next look round has found it.
    void Operate() {
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    /// Up to the bench's plot and the use button, until the window opens: Dashu strolling past may stand nearer and be
    /// the one spoken to, and then she lets him go on and tries again.
    void OperateAtTheBench(eUIWnd eWnd) {
        for (int nTry = 0; nTry < 6 && !IsWndVisible(eWnd); ++nTry) {
            if (IsWndVisible(eUIWnd::UI_Common_Dialog)) game.Press(engine::Key::Escape);
            if (nTry > 0) game.Pass(2);
            WalkTo(kBenchPlot, 0.3f);
            Operate();
        }
        ASSERT_TRUE(IsWndVisible(eWnd));
    }
    /// Ahuang fed among the trees up from the east track and called, following her home into the yard by the gate.
    void FollowedByAhuang() {
        constexpr int kDogStory = 10102;
        Give(kRawMeat);
        for (const engine::Vec2& v2To :
             {engine::Vec2{20, 7.2f}, {31, 7.2f}, {31, 11.6f}, {37.4f, 11.6f}, {37.4f, 14.4f}})
            WalkTo(v2To);
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.StepUntil([&] { return StoryState(kDogStory) == 20; }, 3);
        for (const engine::Vec2& v2To : {engine::Vec2{37.4f, 11.6f}, {31, 11.6f}}) WalkTo(v2To);
        game.StepUntil([&] { return StoryState(kDogStory) == 30; }, 20);
        for (const engine::Vec2& v2To : {engine::Vec2{37.4f, 11.6f}, {37.4f, 13.2f}}) WalkTo(v2To);
        game.StepUntil([&] { return StoryState(kDogStory) == 40; }, 3);
        for (const engine::Vec2& v2To : {engine::Vec2{37.4f, 11.6f}, {31, 11.6f}, {31, 7.2f}, {20, 7.2f}}) WalkTo(v2To);
    }
    engine::Node& Cell(std::string_view szList, int nIdentity) const {
        for (auto* pRow : game.Shown(szList).GetAllInChildren<CScrollListItem>())
            if (pRow->GetNode().IsActiveInHierarchy() && pRow->indentity() == static_cast<std::uint64_t>(nIdentity))
                return pRow->GetNode();
        throw std::runtime_error("no such cell");
    }
};

TEST_F(WalkRoundJourney, TheDogThatFollowsHerGoesRoundTheWorkbenchPutUpAgain) {
    const int nBench = BenchOnItsPlot();
    ASSERT_NE(nBench, 0);
    // She takes the bench down from its own window, and the plot is bare.
    OperateAtTheBench(eUIWnd::UI_Game_Make);
    game.Click("UI_Game_Make/Bt_UnBind");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(3);
    ASSERT_EQ(BenchOnItsPlot(), 0);

    // The plot's build window puts it back up, as the story has her build it.
    OperateAtTheBench(eUIWnd::UI_Game_Build);
    game.Click(Cell("ScrollList_Building", kWorkbench));
    game.Step(2);
    game.Click("UI_Game_Build/Bt_ButtonConfirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
    game.Step(3);
    ASSERT_EQ(BenchOnItsPlot(), nBench);

    // Ahuang, fed and called among the trees, follows her back into the yard, to the foot of the bench.
    FollowedByAhuang();
    WalkTo(kBelowTheBench, 0.3f);
    game.Pass(2);
    const engine::Node& dog = *engine::Scenes::FindNode("Ahuang");
    ASSERT_LT(Where(dog).y, kUnderTheBench.min.y);

    // She goes round the bench's west end to stand behind it, and the dog comes after her round it, never over it.
    bool bOnTheBench = false, bSeen = false;
    const auto watch = [&]() {
        const engine::Vec2 v2At = Where(dog);
        bOnTheBench = bOnTheBench || kUnderTheBench.Contains(v2At);
        if (!bSeen && v2At.x < kUnderTheBench.min.x && v2At.y > kUnderTheBench.min.y) {
            bSeen = true;
            game.Screenshot("journeys/walk_round_1_round_the_bench");
        }
    };
    for (const engine::Vec2& v2To : {kWestOfTheBench, kNorthWestOfTheBench, kBehindTheBench, kBehindItsEastEnd}) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.3f, .stop = [&] {
                                                       watch();
                                                       return false;
                                                   }});
    }
    const auto behindIt = [&] {
        return Where(dog).y > kUnderTheBench.max.y && Where(dog).x > kUnderTheBench.Center().x;
    };
    for (int nFrame = 0; nFrame < 10 * engine::kFramesPerSecond && !behindIt(); ++nFrame) {
        game.Step();
        watch();
    }
    EXPECT_TRUE(behindIt()) << "the dog is at " << Where(dog).x << ", " << Where(dog).y;
    game.Pass(1);
    game.Screenshot("journeys/walk_round_2_behind_the_bench");
    EXPECT_TRUE(bSeen);
    EXPECT_FALSE(bOnTheBench);
}

}  // namespace
