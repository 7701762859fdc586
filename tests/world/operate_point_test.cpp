/*
 * Checks the points that a character can act on, the hand that picks one of them, and the displays
 * that follow the choice. The hand collects points whose triggers touch its own, makes the nearest
 * one current at a periodic scan and calls its enter and exit events, which markers and bars
 * answer to. Picking therefore needs frames to pass, while clicks and blows are called straight on
 * a point and take effect at once.
 */
#include "world/points/operate_point.h"

#include "engine/animation/animator.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/points/point_displays.h"

using engine::Node;
using testing::ElementsAre;

namespace {

constexpr char kHand[] =
    "Body: {kinematic: true}\nCircleCollider: {radius: 3, trigger: true}\nCOperatePointManager: {}";

class OperatePoints : public GameTest {
protected:
    OperatePoints() {
        game.ArriveHome();
        ProvideYaml("marker.controller", "states: {idle: {}, enter_in: {}, enter_out: {}, exit_in: {}, exit_out: {}}");
    }

    /// A point at a place, with a bar, a marker and a trigger of 0.5.
    static COperatePoint& Point(engine::Vec2 v2At, std::string_view szFields = "") {
        // Only the point and its trigger are made here; tests that need a marker or a bar spawn
        // one under the point's node.
        Node& node =
            Spawn(fmt::format("at: [{}, {}]\nCircleCollider: {{radius: 0.5, trigger: true}}\nCOperatePoint: {{{}}}",
                              v2At.x, v2At.y, szFields));
        return *node.Get<COperatePoint>();
    }
    COperatePointManager& Hand(engine::Vec2 v2At) {
        Node& node = Spawn(fmt::format("at: [{}, {}]\n{}", v2At.x, v2At.y, kHand));
        game.Step(2);
        return *node.Get<COperatePointManager>();
    }
    /// Notes "+name" at each enter-in and "-name" at each exit-in.
    void Watch(COperatePoint& point, std::string szName) {
        // The handler keeps its own copy of the name but writes into the fixture's list through
        // this.
        point.onEnterIn.Add([this, szName] { listHeard.push_back("+" + szName); });
        point.onExitIn.Add([this, szName] { listHeard.push_back("-" + szName); });
    }

    std::vector<std::string> listHeard;
};

TEST_F(OperatePoints, TheNearestPointIsCurrentAndHearsSoAtEveryScan) {
    // Both points are 2 away from the hand, so this is a tie, and the one spawned first is
    // expected to win it.
    auto& first = Point({22, 26});
    auto& second = Point({18, 26});
    Watch(first, "first");
    Watch(second, "second");
    auto& hand = Hand({20, 26});
    game.Step(11);
    EXPECT_EQ(hand.GetCurrentPoint(), &first);
    EXPECT_TRUE(first.isCurrent);
    const auto nEnters = std::ranges::count(listHeard, "+first");
    game.Step(22);
    // Scans are 11 frames apart, so 22 frames bring two more enters for a point that was current
    // all along. Handlers of onEnterIn must cope with being called repeatedly.
    EXPECT_EQ(std::ranges::count(listHeard, "+first"), nEnters + 2);
    EXPECT_EQ(std::ranges::count(listHeard, "-first"), 0);

    // At a distance of 0.5 this one beats the 2 of the current point at the next scan.
    auto& close = Point({20.5f, 26});
    Watch(close, "close");
    game.Step(12);
    EXPECT_EQ(hand.GetCurrentPoint(), &close);
    EXPECT_FALSE(first.isCurrent);
    EXPECT_EQ(std::ranges::count(listHeard, "-first"), 1);

    listHeard.clear();
    close.GetNode().SetPosition({40, 26, 0});
    game.Step(2);
    // Losing a point does not wait for a scan: the exit comes within two frames, and there is no
    // current point until the next scan chooses among those left.
    EXPECT_THAT(listHeard, ElementsAre("-close"));
    EXPECT_EQ(hand.GetCurrentPoint(), nullptr);
    game.Step(11);
    EXPECT_EQ(hand.GetCurrentPoint(), &first);
}

TEST_F(OperatePoints, AToolPointIsClickedOnlyOnceItIsWornDown) {
    auto& tree = Point({5, 5}, "OperatePointEnum: Tool, nToolHPMax: 10");
    int nClicks = 0;
    int nBlows = 0;
    tree.onClickVantorEvent.Add([&] { ++nClicks; });
    tree.onReduceHPEvent.Add([&] { ++nBlows; });
    // 5 of 10 are left, so the click is ignored.
    tree.ReduceHP(5);
    tree.ReqOnClickOperatePoint();
    EXPECT_EQ(nClicks, 0);

    tree.ReduceHP(7);
    // 5 less 7 stops at 0 instead of going to -2, and a blow at 0 still fires the event, which
    // makes three in all.
    EXPECT_EQ(tree.GetHP(), 0);
    tree.ReduceHP(1);
    EXPECT_EQ(nBlows, 3);
    tree.ReqOnClickOperatePoint();
    EXPECT_EQ(nClicks, 1);
    // The accepted click also restores the full 10, so the point has to be worn down again before
    // the next one.
    EXPECT_EQ(tree.GetHP(), 10);

    // With no nToolHPMax given there is nothing to wear down, and the first click counts.
    auto& stump = Point({6, 5}, "OperatePointEnum: Tool");
    stump.onClickVantorEvent.Add([&] { ++nClicks; });
    stump.ReqOnClickOperatePoint();
    EXPECT_EQ(nClicks, 2);
}

TEST_F(OperatePoints, NothingIsClickedBehindTheLoadingScreenOrOnAHiddenPoint) {
    auto& well = Point({5, 5});
    int nCalls = 0;
    // Both outcomes share one counter, so a single leak of either kind breaks the zero below.
    well.onClickVantorEvent.Add([&] { ++nCalls; });
    well.onClickFailVantorEvent.Add([&] { ++nCalls; });
    FindWnd<CUI_Common_Loading>()->Show(sUI_Common_Loading{.bFadeIn = false});
    well.ReqOnClickOperatePoint();
    well.ReqOnClickOperatePointFail();
    // The window goes before the node is hidden, so that from here only the hidden node can stop
    // the click.
    HideWnd(eUIWnd::UI_Common_Loading);
    well.GetNode().SetActive(false);
    well.ReqOnClickOperatePoint();
    well.ReqOnClickOperatePointFail();
    EXPECT_EQ(nCalls, 0);

    // The same calls now get through, which shows that the zero was not due to handlers that never
    // fire.
    well.GetNode().SetActive(true);
    well.ReqOnClickOperatePoint();
    well.ReqOnClickOperatePointFail();
    EXPECT_EQ(nCalls, 2);
}

TEST_F(OperatePoints, APointIsListedInTheSceneWhileItIsShownAfterItsLaunch) {
    CEventLog log({eMSG::OperatePoint_Show});
    auto& point = Point({5, 5});
    const auto listed = [&] {
        const auto listPoint = CGameSceneMgr::Instance()->GetAllOperatePoint();
        return std::ranges::find(listPoint, engine::Ref(&point)) != listPoint.end();
    };
    // Spawning alone does not list a point; its launch in the next frame does.
    EXPECT_FALSE(listed());
    game.Step();
    EXPECT_TRUE(listed());
    point.GetNode().SetActive(false);
    EXPECT_FALSE(listed());
    point.GetNode().SetActive(true);
    EXPECT_TRUE(listed());
    // One show comes from the launch and one from the return; hiding adds none.
    EXPECT_EQ(log.listEvent.size(), 2U);
}

TEST_F(OperatePoints, AMarkerComesOnNearThePlayerAndHoldsWhileItsPointIsCurrent) {
    auto& well = Point({30, 26});
    Node& marker = Spawn("Animator: {controller: marker.controller}\nCOperatePointDisplay: {}", &well.GetNode());
    const auto state = [&] { return std::string(marker.Get<engine::Animator>()->StateName()); };
    auto& hand = Hand({20, 26});
    game.Step(11);
    EXPECT_EQ(state(), "exit_out");

    // From 10 away the hand comes to 2 away, inside its reach, and the next scan makes the point
    // current.
    hand.GetNode().SetPosition({28, 26, 0});
    game.Step(12);
    EXPECT_EQ(state(), "enter_in");
    hand.GetNode().SetPosition({20, 26, 0});
    // 24 frames leave room for two scans after the hand has gone back out of reach.
    game.Step(24);
    EXPECT_EQ(state(), "exit_out");
}

TEST_F(OperatePoints, ABarShowsWhatIsLeftOfTheCurrentToolPoint) {
    auto& rock = Point({21, 26}, "OperatePointEnum: Tool, nToolHPMax: 10");
    Node& bar = Spawn("COperatePointHP: {}", &rock.GetNode());
    EXPECT_FALSE(bar.IsActiveSelf());
    rock.ReduceHP(3);
    Hand({20, 26});
    // The bar starts hidden and comes on when a scan makes the rock current.
    game.Step(12);
    EXPECT_TRUE(bar.IsActiveSelf());

    auto& well = Point({5, 5});
    Node& none = Spawn("COperatePointHP: {}", &well.GetNode());
    // The enter is called directly, with no hand near. The point is not a tool, so its bar has
    // nothing to show and stays hidden.
    well.OnCharacterEnterIn();
    EXPECT_FALSE(none.IsActiveSelf());
}

}  // namespace
