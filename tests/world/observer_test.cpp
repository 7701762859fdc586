/*
 * Checks how observers meet through a coarse grid, and how activators switch their nodes on and
 * off by those meetings and by the hour of the game clock. A test loads a small scene around a
 * scene manager, moves a node and pushes the move into the grid with UpdatePos, then reads the
 * watcher's list, its enter and exit callbacks or the node's active flag. The clock is the only
 * game system listed, and it is moved only forwards.
 */
#include "world/observer/observer.h"

#include "core/client_global.h"
#include "core/clock_listeners.h"
#include "support/game/game_test.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/observer/activators.h"

using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A player, and things that watch for the player.
constexpr char kPlayer[] = "CObserver: {m_eBelongEnum: 2}";
// A watcher's target 2 matches the player's belonging 2. The player names no target, so its own
// list stays empty even beside a watcher.
constexpr char kWatcher[] = "CObserver: {m_eBelongEnum: 4, m_eTargetEnum: 2}";

class Observers : public GameTest {
protected:
    Observers() {
        CGameSystem::SetSystemList({{.construct = &ConstructSystem<CClockSystem, &sGameSystems::clockSystem>}});
        CClientGlobal::Instance().EnterGameWorld();
    }

    void Load(std::string_view szChildren) {
        const std::string szName = fmt::format("observed{}", ++nScenes);
        ProvideYaml(szName + ".scene",
                    fmt::format("children: {{Manager: {{CGameSceneMgr: {{nSceneID: 7}}}}, {}}}", szChildren));
        // A failed assertion returns from this helper only; the calling test runs on.
        ASSERT_TRUE(engine::Scenes::Load(szName));
    }
    static Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CObserver& ObserverOf(std::string_view szName) { return *Named(szName).Get<CObserver>(); }
    static std::vector<std::string> Around(std::string_view szName) {
        std::vector<std::string> listName;
        for (const CObserver* pObserver : ObserverOf(szName).GetObserverList()) {
            listName.push_back(pObserver->GetNode().Name());
        }
        return listName;
    }
    static void MoveTo(std::string_view szName, float fX) {
        Named(szName).SetPosition({fX, 0, 0});
        // Without this call the grid would learn of the move only at its next periodic read.
        ObserverOf(szName).UpdatePos();
    }
    static IClockSystem& Time() { return *Systems().clockSystem; }
    static void SetHour(int nHour) {
        // The clock is only ever advanced, to the next time the hour comes round. From 20:00 to
        // 7:00 that is (25200 - 72000 + 86400) % 86400 = 39600 seconds, or 11 hours. The added day
        // keeps the left side of the remainder from being negative, and the outer remainder turns
        // a full day into no move at all.
        const int nNow = Time().GetGameTimeDisplay().seconds();
        Time().AddGameTime((nHour * kSecondsPerHour - nNow % (24 * kSecondsPerHour) + 24 * kSecondsPerHour) %
                           (24 * kSecondsPerHour));
    }

    int nScenes = 0;
};

TEST_F(Observers, CellsAreTruncatedTowardZero) {
    // A cell is 15 wide and the quotient loses its fraction: 44 / 15 = 2.93 gives 2, and -20 / 15
    // = -1.33 gives -1. Cell 0 therefore reaches from just above -15 to just below 15, twice the
    // width of the others.
    for (const auto [fAt, fCell] : {std::pair{-14.9f, 0.0f},
                                    {14.9f, 0.0f},
                                    {-15.0f, -1.0f},
                                    {15.0f, 1.0f},
                                    {-20.0f, -1.0f},
                                    {20.0f, 1.0f},
                                    {44.0f, 2.0f}}) {
        EXPECT_EQ(CObserver::WorldPosToGrid({fAt, fAt}), engine::Vec2(fCell, fCell)) << fAt;
    }
}

TEST_F(Observers, NeighbouringCellsAreAroundAndTheWatcherListsOnlyWhatItWatches) {
    // The player is in cell 1, near in cell 2 and far in cell -1, two cells off. The one at -14
    // tells truncation from rounding down: it falls in cell 0, a neighbour of the player, where
    // rounding down would give -1. The last one watches its own kind and must still not list
    // itself.
    Load(fmt::format(
        "p: {{at: [20, 0], {0}}}, near: {{at: [40, 0], {1}}}, far: {{at: [-20, 0], {1}}}, "
        "zero: {{at: [-14, 0], {1}}}, self: {{at: [200, 0], CObserver: {{m_eBelongEnum: 2, m_eTargetEnum: 2}}}}",
        kPlayer, kWatcher));
    EXPECT_THAT(Around("near"), ElementsAre("p"));
    EXPECT_THAT(Around("zero"), ElementsAre("p"));
    EXPECT_THAT(Around("far"), IsEmpty());
    EXPECT_THAT(Around("self"), IsEmpty());
    EXPECT_THAT(Around("p"), IsEmpty());
}

TEST_F(Observers, AMoveAcrossABorderSettlesBothSidesOfEachPair) {
    Load(fmt::format("p: {{at: [20, 0], {0}}}, a: {{at: [40, 0], {1}}}, b: {{at: [80, 0], {1}}}", kPlayer, kWatcher));
    std::vector<std::string> listHeard;
    // The callbacks are added after the load, so the meeting of p and a at the start is not among
    // the things heard.
    for (const char* szName : {"a", "b"}) {
        ObserverOf(szName).onEnter.Add(
            [&listHeard, szName](CObserver*) { listHeard.push_back(std::string("+") + szName); });
        ObserverOf(szName).onExit.Add(
            [&listHeard, szName](CObserver*) { listHeard.push_back(std::string("-") + szName); });
    }
    // 29 is still in cell 1, so the move crosses no border and nobody is told.
    MoveTo("p", 29);
    EXPECT_THAT(listHeard, IsEmpty());

    // The position is read every 30 frames.
    Named("p").SetPosition({70, 0, 0});
    game.Step(31);
    // 70 is cell 4: a in cell 2 drops out of reach while b in cell 5 comes into it. The exit is
    // told before the enter.
    EXPECT_THAT(listHeard, ElementsAre("-a", "+b"));
    EXPECT_THAT(Around("a"), IsEmpty());
    // 55 is cell 3, which has a in reach again and b two cells away.
    MoveTo("p", 55);
    EXPECT_THAT(listHeard, ElementsAre("-a", "+b", "-b", "+a"));
    MoveTo("p", -100);
    EXPECT_THAT(listHeard, ElementsAre("-a", "+b", "-b", "+a", "-a"));
    EXPECT_THAT(Around("a"), IsEmpty());
    EXPECT_THAT(Around("b"), IsEmpty());
}

TEST_F(Observers, ALatecomerThatMovedBeforeItsLaunchIsListedOnce) {
    Load(fmt::format("w: {{at: [35, 0], {0}}}", kWatcher));
    int nEntered = 0;
    ObserverOf("w").onEnter.Add([&nEntered](CObserver*) { ++nEntered; });
    Node& late = Spawn(fmt::format("at: [50, 0]\n{}", kPlayer));
    late.SetName("late");
    // The position is pushed before the first frame has launched the newcomer, so the pair is met
    // twice. onEnter fires both times, but the list must hold the newcomer once.
    ObserverOf("late").UpdatePos();
    game.Step();
    EXPECT_THAT(Around("w"), ElementsAre("late"));
    EXPECT_EQ(nEntered, 2);

    MoveTo("late", -100);
    // A single move away has to empty the list; a second entry would be left behind here.
    EXPECT_THAT(Around("w"), IsEmpty());
}

TEST_F(Observers, AStartWithNothingWatchedAroundIsAnnouncedOnce) {
    Load(
        fmt::format("lonely: {{at: [100, 0], {1}, CActivator_SceneGrid: {{}}}}, "
                    "seen: {{at: [20, 0], {1}, CActivator_SceneGrid: {{}}}}, p: {{at: [20, 0], {0}}}",
                    kPlayer, kWatcher));
    // The player is in cell 1 and lonely in cell 6, so it is switched off at the start.
    EXPECT_FALSE(Named("lonely").IsActiveSelf());
    EXPECT_TRUE(Named("seen").IsActiveSelf());

    MoveTo("p", 100);
    // An enter reaches lonely although its node is inactive, so an observer has to keep its place
    // in the grid while it is switched off.
    EXPECT_TRUE(Named("lonely").IsActiveSelf());
    EXPECT_FALSE(Named("seen").IsActiveSelf());
}

TEST_F(Observers, AnyLeavingWatcherSwitchesAGridObjectOff) {
    Load(
        fmt::format("box: {{at: [100, 0], {1}, CActivator_SceneGrid: {{}}}}, p: {{at: [100, 0], {0}}}, "
                    "q: {{at: [100, 0], {0}}}",
                    kPlayer, kWatcher));
    MoveTo("q", -100);
    // The switch follows the exit event and not the list: q's leaving turns the box off while p is
    // still listed.
    EXPECT_FALSE(Named("box").IsActiveSelf());
    EXPECT_THAT(Around("box"), ElementsAre("p"));
}

TEST_F(Observers, ADayObjectWaitsForItsWatchersToLeaveBeforeItGoesAtNight) {
    SetHour(12);
    Load(fmt::format(
        "p: {{at: [20, 0], {0}}}, "
        "day: {{at: [20, 0], {1}, CActivator_DayOrNight: {{m_eTargetClock: Day}}}}, "
        "strict: {{at: [20, 0], {1}, CActivator_DayOrNight: {{m_eTargetClock: Day, m_bHideInGrid: true}}}}, "
        "lamp: {{at: [20, 0], CActivator_DayOrNight: {{m_bHideInGrid: true}}}}, "
        "stuck: {{at: [20, 0], CActivator_DayOrNight: {{}}}}",
        kPlayer, kWatcher));
    EXPECT_TRUE(Named("day").IsActiveSelf());
    EXPECT_FALSE(Named("lamp").IsActiveSelf());

    // At 20 the player is still beside both day objects. That keeps day on, while m_bHideInGrid
    // lets strict go at once.
    SetHour(20);
    EXPECT_TRUE(Named("day").IsActiveSelf());
    EXPECT_FALSE(Named("strict").IsActiveSelf());
    EXPECT_TRUE(Named("lamp").IsActiveSelf());
    MoveTo("p", -100);
    // The clock has not moved since; the player's exit alone completes the change that was held
    // back.
    EXPECT_FALSE(Named("day").IsActiveSelf());

    MoveTo("p", 20);
    // This moves on to the next morning, with the player already back in reach.
    SetHour(7);
    EXPECT_TRUE(Named("day").IsActiveSelf());
    EXPECT_TRUE(Named("strict").IsActiveSelf());
    EXPECT_FALSE(Named("lamp").IsActiveSelf());
    // Without an observer, only the flag of the direction lets it switch.
    EXPECT_TRUE(Named("stuck").IsActiveSelf());
}

TEST_F(Observers, AFighterWithoutItsFightObjectStaysOff) {
    Load(fmt::format("p: {{at: [20, 0], {0}}}, wolf: {{at: [20, 0], {1}, CActivator_SceneGridAndFightState: {{}}}}",
                     kPlayer, kWatcher));
    // The player shares its cell, which is enough for a plain CActivator_SceneGrid, but not for
    // this activator with its fields left empty.
    EXPECT_FALSE(Named("wolf").IsActiveSelf());
}

}  // namespace
