/*
 * Drives the game clock through AddGameTime and checks which listeners are told, in what order and
 * with which numbers. Listeners write their calls into one list owned by the fixture, and
 * TakeHeard empties it, so an expectation covers what was heard since the last take. The displayed
 * time is the counter less an offset, and day, night and the next morning follow the displayed
 * time. Many expected numbers build on the counter's start at 136800.
 */
#include "world/clock/clock_system.h"

#include "core/client_global.h"
#include "core/clock_listeners.h"
#include "data/language_mgr.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/log_watch.h"

using testing::ElementsAre;

namespace {

/// Notes every call it hears as "name:what", and runs a step of the test's own inside its calls.
class CListener final : public engine::Object,
                        public IClockGapHandler,
                        public IClockChangeHandler,
                        public IClockEndHandler {
public:
    CListener(std::string szName, std::vector<std::string>& listHeard)
        : m_szName(std::move(szName)), m_listHeard(listHeard) {}

    void OnClockGap(int, int, int nGameTimeSecond) override { Note("gap" + std::to_string(nGameTimeSecond)); }
    void OnClockChange(int, int nOld, int nNew) override { Note(fmt::format("change{}-{}", nOld, nNew)); }
    void OnClockEnd(int nClockID) override { Note("end" + std::to_string(nClockID)); }

    std::function<void()> onCall;

private:
    // The call is written down before onCall runs, so a call that then throws still appears in the
    // list.
    void Note(const std::string& szWhat) {
        m_listHeard.push_back(m_szName + ":" + szWhat);
        if (onCall) onCall();
    }

    std::string m_szName;
    std::vector<std::string>& m_listHeard;
};

class Clock : public GameTest {
protected:
    // The clock is the only system listed, and the list is in place before the game world is
    // entered.
    Clock() {
        CGameSystem::SetSystemList({{.construct = &ConstructSystem<CClockSystem, &sGameSystems::clockSystem>}});
        CClientGlobal::Instance().EnterGameWorld();
    }

    static IClockSystem& Time() { return *Systems().clockSystem; }
    /// Sets the counter by moving it on from where it stands.
    static void SetTo(int nSeconds) { Time().AddGameTime(nSeconds - Time().GetGameTimeReal().seconds()); }
    CListener& Listener(const std::string& szName) {
        return *listListener.emplace_back(engine::MakeOwned<CListener>(szName, listHeard));
    }
    std::vector<std::string> TakeHeard() { return std::exchange(listHeard, {}); }

    // Declared before the listeners, which keep a reference to it, so that it is destroyed after
    // them.
    std::vector<std::string> listHeard;
    std::vector<engine::Owned<CListener>> listListener;
};

TEST_F(Clock, TicksThirtyGameSecondsARealSecondFromTwoInTheAfternoon) {
    // 136800 seconds are 38 hours, one day and 14 hours, which is displayed with "1", "14" and
    // "00".
    EXPECT_EQ(Time().GetGameTimeReal().seconds(), 136800);
    EXPECT_EQ(Time().GetGameTimeDisplay().ToString(), Tr(5001, "1", "14", "00"));
    auto& gaps = Listener("a");
    Time().SubClockGap(&gaps, 1, eClockPriority::Null);

    game.Pass(1.01f);
    EXPECT_EQ(Time().GetGameTimeReal().seconds(), 136830);
    EXPECT_TRUE(TakeHeard().empty());

    // The time handed on is the old time plus a whole gap, not the boundary.
    SetTo(138570);
    // The step from 138570 to 138600 reaches a half-hour boundary, and the listener hears 138570 +
    // 1800 = 140370.
    Time().AddGameTime(30);
    EXPECT_THAT(TakeHeard(), ElementsAre("a:gap140370"));
}

TEST_F(Clock, EveryGapListenerHearsOneStepBeforeAnyHearsTheNext) {
    // The counter goes back from 136800 before anyone subscribes. The 3600 seconds added later
    // cross 1800 and 3600, which makes two steps, told as 1790 + 1800 = 3590 and then 5390.
    SetTo(1790);
    auto& a = Listener("a");
    auto& b = Listener("b");
    Time().SubClockGap(&a, 1, eClockPriority::Null);
    Time().SubClockGap(&b, 1, eClockPriority::Null);
    Time().AddGameTime(3600);
    EXPECT_THAT(TakeHeard(), ElementsAre("a:gap3590", "b:gap3590", "a:gap5390", "b:gap5390"));
}

TEST_F(Clock, HigherPrioritiesComeFirstAndEqualOnesInTheirOrder) {
    auto& low = Listener("low");
    auto& high = Listener("high");
    auto& later = Listener("later");
    Time().SubClockChange(&low, 0, eClockPriority::Null);
    Time().SubClockChange(&high, 0, eClockPriority::BuildingUI);
    Time().SubClockChange(&later, 0, eClockPriority::BuildingUI);
    SetTo(200000);
    EXPECT_THAT(TakeHeard(),
                ElementsAre("high:change136800-200000", "later:change136800-200000", "low:change136800-200000"));

    // Subscribing again takes the new place.
    Time().SubClockChange(&high, 0, eClockPriority::Null);
    // Adding nothing still calls the change listeners, with the old and new time equal, so the
    // tests use it to read the present order.
    Time().AddGameTime(0);
    EXPECT_THAT(TakeHeard(),
                ElementsAre("later:change200000-200000", "low:change200000-200000", "high:change200000-200000"));
}

TEST_F(Clock, ACallbackMayUnsubscribeAnyoneAndTheWalkStillCallsTheRest) {
    auto& a = Listener("a");
    auto& b = Listener("b");
    auto& c = Listener("c");
    auto& d = Listener("d");
    for (CListener* pListener : {&a, &b, &c, &d}) Time().SubClockChange(pListener, 0, eClockPriority::Null);
    // Runs in the middle of the walk a, b, c, d. It removes a, which is being called, and b, which
    // is next, and moves c behind d, so the walk goes on with d and ends with c. The exception
    // from c comes last and must not leave AddGameTime.
    a.onCall = [&] {
        Time().UnSubClockChange(&a, 0);
        Time().UnSubClockChange(&b, 0);
        // A renewed subscription takes its new place, and is called there.
        Time().SubClockChange(&c, 0, eClockPriority::Null);
    };
    c.onCall = [] { throw std::runtime_error("a listener fails"); };
    ExpectErrorLine("CListener: a listener fails");
    Time().AddGameTime(0);
    EXPECT_THAT(TakeHeard(), ElementsAre("a:change136800-136800", "d:change136800-136800", "c:change136800-136800"));

    c.onCall = nullptr;
    Time().AddGameTime(0);
    EXPECT_THAT(TakeHeard(), ElementsAre("d:change136800-136800", "c:change136800-136800"));
}

TEST_F(Clock, AnEndListenerIsCalledOnceWhenTheCounterHasPassedItsEnd) {
    auto& early = Listener("early");
    auto& exact = Listener("exact");
    auto& renewing = Listener("renewing");
    Time().SubClockEnd(&early, 136829, 1);
    // The counter will stand at exactly 136830 after the first step. An end is due only once the
    // counter is greater, so this one waits for the second step, while 136829 is due at once.
    Time().SubClockEnd(&exact, 136830, 2);
    Time().SubClockEnd(&renewing, 100, 3);
    renewing.onCall = [&] { Time().SubClockEnd(&renewing, 999999, 3); };

    Time().AddGameTime(30);
    EXPECT_THAT(TakeHeard(), ElementsAre("renewing:end3", "early:end1"));
    Time().AddGameTime(30);
    EXPECT_THAT(TakeHeard(), ElementsAre("exact:end2"));
    // The counter comes to 1136860, far past the 999999 that the renewing listener asked for
    // inside its own call. Nothing is heard, because a renewal made during the call goes away
    // together with the entry that ended.
    Time().AddGameTime(1000000);
    EXPECT_TRUE(TakeHeard().empty());
}

TEST_F(Clock, AListenerThatThrowsIsLoggedWithItsClassAndTheOthersAreStillCalled) {
    auto& failing = Listener("failing");
    auto& after = Listener("after");
    failing.onCall = [] { throw std::logic_error("no such gap"); };
    for (CListener* pListener : {&failing, &after}) {
        // The listeners subscribe to both kinds, so the failing one throws twice in a single
        // AddGameTime: once in the gap walk and once in the end walk that follows it. The end walk
        // starts with the later subscriber.
        Time().SubClockGap(pListener, 0, eClockPriority::Null);
        Time().SubClockEnd(pListener, 0, 1);
    }
    ExpectErrorLine("CListener: no such gap");

    Time().AddGameTime(1800);
    EXPECT_THAT(TakeHeard(), ElementsAre("failing:gap138600", "after:gap138600", "after:end1", "failing:end1"));
    EXPECT_EQ(CountLogLines("CListener: no such gap"), 2);
    // An end listener that failed in its call is gone like the others.
    failing.onCall = nullptr;
    Time().AddGameTime(1800);
    EXPECT_THAT(TakeHeard(), ElementsAre("failing:gap140400", "after:gap140400"));
}

TEST_F(Clock, DayAndNightChangeAtSixAndNineteenOfTheDisplayedTime) {
    CEventLog log({eMSG::Clock_Day_Enter, eMSG::Clock_Day_Exit, eMSG::Clock_Night_Enter, eMSG::Clock_Night_Exit});
    // 18:59:45, so the 30 seconds that follow carry the clock over 19:00.
    SetTo(19 * kSecondsPerHour - 15);
    Time().AddGameTime(30);
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Clock_Day_Exit, eMSG::Clock_Night_Enter));
    EXPECT_EQ(Time().IsCurDayOrNight(), eClockDayAndNight::Night);

    log.listEvent.clear();
    auto& gaps = Listener("a");
    Time().SubClockGap(&gaps, 1, eClockPriority::Null);
    // This jump leads from just after 19:00 to 22:00 of the next day. It passes a morning and an
    // evening, yet the log stays empty, as only the states at both ends are compared and both are
    // night.
    SetTo(kSecondsPerDay + 22 * kSecondsPerHour);
    TakeHeard();
    // From 22:00 to 6:00 are 16 half-hour gaps, and 6:00 itself already counts as day.
    Time().AddGameTime(8 * kSecondsPerHour);
    EXPECT_EQ(TakeHeard().size(), 16U);
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Clock_Night_Exit, eMSG::Clock_Day_Enter));

    // A whole day, and a change of the offset, cross nothing.
    log.listEvent.clear();
    Time().AddGameTime(kSecondsPerDay);
    // The offset is subtracted: the counter stays at 6:00 while the display goes back to 2:00. So
    // the current state is night, but asking about the counter's own seconds gives day.
    Time().AddGameTimeOffset(4 * kSecondsPerHour);
    EXPECT_TRUE(log.listEvent.empty());
    EXPECT_EQ(Time().IsCurDayOrNight(), eClockDayAndNight::Night);
    EXPECT_EQ(Time().IsDayOrNight(Time().GetGameTimeReal().seconds()), eClockDayAndNight::Day);
}

TEST_F(Clock, TheNextMorningIsCountedFromTheDisplayedTime) {
    SetTo(kSecondsPerDay + 6 * kSecondsPerHour);
    // At exactly 6:00 the next morning is a whole day away, not 0 seconds.
    EXPECT_EQ(Time().GetNextDayGameTimeSeconds(), kSecondsPerDay);
    SetTo(kSecondsPerDay + 6 * kSecondsPerHour - 30);
    EXPECT_EQ(Time().GetNextDayGameTimeSeconds(), 30);
    // The display falls back from 5:59:30 to 4:59:30, so the wait grows by the hour.
    Time().AddGameTimeOffset(kSecondsPerHour);
    EXPECT_EQ(Time().GetNextDayGameTimeSeconds(), kSecondsPerHour + 30);
}

TEST_F(Clock, TheCounterAndTheOffsetAreSaved) {
    SetTo(500000);
    Time().AddGameTimeOffset(-7200);
    sDBGameWorld world;
    world.pNode_DBData.emplace();
    Time().SaveToDB(world);
    EXPECT_EQ(world.pNode_DBData->nGameTimeSecond, 500000);
    EXPECT_EQ(world.pNode_DBData->nGameTimeOffset, -7200);

    // A second clock, apart from the registered one, so the values can only have come from the
    // record.
    const auto pRestored = engine::MakeOwned<CClockSystem>();
    pRestored->LoadFromDB(world);
    EXPECT_EQ(pRestored->GetGameTimeDisplay().seconds(), 507200);
    // The hours are counted through and not cut at 24: 507200 / 3600 gives 140.
    EXPECT_EQ(pRestored->GetGameTimeDisplay().hours(), 140);
}

}  // namespace
