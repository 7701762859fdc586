/*
 * Checks the event, timer and frame engines by the order in which they call back. One listener
 * type appends its letter to a shared string, so "ba" means that b was called and then a. Each
 * fixture owns a fresh engine, and its helper drives the engine and then empties the string.
 */
#include <gmock/gmock.h>

#include "core/framework/event_engine.h"
#include "core/framework/frame_engine.h"
#include "core/framework/timer_axis.h"
#include "support/log_watch.h"

using namespace BaseCore;

namespace {

/// Writes its letter whenever it is called, and then does whatever the test has given it to do.
struct CListener : engine::Object,
                   IEventExecuteSink,
                   IEventVoteSink,
                   IEventInterceptSink,
                   ITimerHandler,
                   IFrameHandler {
    CListener(char cLetter, std::string& szLog) : cName(cLetter), szCalls(szLog) {}

    // The letter is written before the action runs, so a call that throws still leaves its trace.
    bool Called() {
        szCalls += cName;
        if (action) action();
        return bAnswer;
    }
    void OnExecute(eMSG::EVENT, int, const engine::Any&) override { Called(); }
    bool OnVote(eMSG::EVENT, int, const engine::Any&) override { return Called(); }
    bool OnIntercept(eMSG::EVENT, int, const engine::Any&) override { return Called(); }
    void OnTimer(int) override { Called(); }
    void OnFrameCallback(float) override { Called(); }

    char cName;
    std::string& szCalls;
    std::function<void()> action;
    bool bAnswer = true;
};

class Listeners : public testing::Test {
protected:
    std::string TakeCalls() { return std::exchange(szCalls, ""); }
    static void Throw() { throw std::runtime_error("oops"); }

    // Declared before the listeners, which keep a reference to it, so that it is destroyed after
    // them.
    std::string szCalls;
    CListener a{'a', szCalls}, b{'b', szCalls}, c{'c', szCalls};
};

class EventEngine : public Listeners {
protected:
    bool Sub(CListener& sink, int nSource = 0) { return events.SubExecoute(&sink, eMSG::Make, nSource); }
    bool UnSub(CListener& sink) { return events.UnSubExecoute(&sink, eMSG::Make, 0); }
    // When a sink throws, TakeCalls is not reached and the letters stay for the next firing to
    // return.
    std::string Fire(int nSource = 0) {
        events.FireExecoute(eMSG::Make, nSource, {});
        return TakeCalls();
    }

    CEventEngine events;
};

TEST_F(EventEngine, CallsTheSourcesSinksFirstAndTheNewestFirst) {
    EXPECT_TRUE(Sub(a, 7));
    EXPECT_TRUE(Sub(a));
    EXPECT_TRUE(Sub(b));
    EXPECT_FALSE(Sub(a));
    EXPECT_FALSE(UnSub(c));

    EXPECT_EQ(Fire(), "ba");
    // The first a comes from its subscription to source 7, then b and a follow from source 0.
    // Source -7 has no sinks of its own and reaches just those of source 0.
    EXPECT_EQ(Fire(7), "aba");
    EXPECT_EQ(Fire(-7), "ba");
}

TEST_F(EventEngine, SinksComeAndGoDuringAFiring) {
    Sub(a);
    Sub(b);
    b.action = [&] {
        EXPECT_TRUE(UnSub(a));
        EXPECT_TRUE(UnSub(b));
        // Having been taken off during this firing, b cannot come back until it is over. c is
        // accepted, but its first call comes with the next firing.
        EXPECT_FALSE(Sub(b));
        EXPECT_TRUE(Sub(c));
    };

    EXPECT_EQ(Fire(), "b");
    EXPECT_EQ(Fire(), "c");
}

TEST_F(EventEngine, SurvivesDeadSinksAndItsOwnReleaseInsideANestedFiring) {
    Sub(a);
    // The listener dies at the end of this statement while it is still subscribed.
    Sub(*std::make_unique<CListener>('x', szCalls));
    EXPECT_EQ(Fire(), "a");

    Sub(b);
    // The first call of b fires again; the nested call finds "bb" and releases the engine. Neither
    // firing goes on to a.
    b.action = [&] { szCalls == "b" ? events.FireExecoute(eMSG::Make, 0, {}) : events.Release(); };
    EXPECT_EQ(Fire(), "bb");
    EXPECT_EQ(Fire(), "");
}

TEST_F(EventEngine, AThrowingSinkIsNamedAndStaysSubscribed) {
    Sub(a);
    Sub(b);
    b.action = Throw;
    EXPECT_THROW(Fire(), std::runtime_error);
    EXPECT_EQ(CountLogLines("事件回调出现报错：Make,CListener"), 1);

    b.action = nullptr;
    // The first b was left by the firing that threw; "ba" comes from this one.
    EXPECT_EQ(Fire(), "bba");
    UnSub(b);
    EXPECT_TRUE(Sub(b));
}

TEST_F(EventEngine, TheFirstNoEndsAVoteButOnlyOneListOfAnIntercept) {
    EXPECT_TRUE(events.FireVote(eMSG::Vote_ClickOperate, 7, {}));
    b.bAnswer = false;
    events.SubVote(&a, eMSG::Vote_ClickOperate, 0);
    events.SubVote(&b, eMSG::Vote_ClickOperate, 7);
    EXPECT_FALSE(events.FireVote(eMSG::Vote_ClickOperate, 7, {}));
    EXPECT_EQ(TakeCalls(), "b");

    events.SubIntercept(2, &b, eMSG::Make, 7);
    events.SubIntercept(2, &c, eMSG::Make, 7);
    events.SubIntercept(1, &a, eMSG::Make, 7);
    events.SubIntercept(0, &a, eMSG::Make, 0);
    events.FireIntercept(eMSG::Make, 7, {});
    // The lists of source 7 run by rising first argument: a, then b, whose no keeps c from being
    // called. Source 0 is still asked and gives the last a.
    EXPECT_EQ(TakeCalls(), "aba");
}

class TimerAxis : public Listeners {
protected:
    TimerAxis() { axis.Create(); }

    /// The times in milliseconds, from now, at which a timer is called.
    std::vector<int> CallTimes(int nForMs, int nFrameMs = 16) {
        std::vector<int> listTime;
        for (int nNow = nFrameMs; nNow <= nForMs; nNow += nFrameMs) {
            axis.CheckTimer(static_cast<float>(nFrameMs) / 1000);
            // The new entries are filled with the current time, one for each letter written in
            // this frame.
            listTime.resize(listTime.size() + TakeCalls().size(), nNow);
        }
        return listTime;
    }

    CTimerAxis axis;
};

TEST_F(TimerAxis, FiresOnceTheDueSlotHasPassedAndDoesNotMakeUpLateness) {
    // Repeats count from the last call: after 512 the next comes at 1024, not at 1008. A count of
    // 0 repeats without end, and a 400 ms frame brings one call, not four. A delay of 1000 s is
    // called after 720 s.
    const struct {
        float fSeconds;
        int nCalls, nFrameMs, nForMs;
        std::vector<int> listTime;
    } kCases[] = {
        {1, 1, 16, 4000, {1008}},
        {0.5f, 3, 16, 4000, {512, 1024, 1536}},
        {0, 1, 5, 100, {40}},
        {0.1f, 0, 400, 1200, {400, 800, 1200}},
        {1000, 1, 16, 730'000, {720'000}},
    };
    for (const auto& each : kCases) {
        axis = {};
        axis.Create();
        axis.SubTimer(1, each.fSeconds, &a, each.nCalls);
        EXPECT_EQ(CallTimes(each.nForMs, each.nFrameMs), each.listTime) << each.fSeconds;
        // An endless timer keeps its handler known, so even the unused id 2 gives true. After its
        // last call a handler is forgotten.
        EXPECT_EQ(axis.UnSubTimer(2, &a), each.nCalls == 0) << "only a handler with timers is known";
    }
}

TEST_F(TimerAxis, ATimerMayEndItselfAndOthersButNotRenewItself) {
    axis.SubTimer(1, 0.1f, &b, 0);
    axis.SubTimer(1, 0.1f, &a, 0);
    axis.SubTimer(1, 0.1f, std::make_unique<CListener>('x', szCalls).get(), 0);
    a.action = [&] {
        EXPECT_TRUE(axis.UnSubTimer(1, &a));
        EXPECT_TRUE(axis.UnSubTimer(1, &b));
        EXPECT_FALSE(axis.SubTimer(1, 0.1f, &a, 1));
    };

    EXPECT_THAT(CallTimes(1000), testing::ElementsAre(112));
    EXPECT_TRUE(axis.SubTimer(1, 0.1f, &a, 1));
}

TEST_F(TimerAxis, AThrowingTimerIsLoggedWithItsClassCountsAsCalledAndHoldsUpNoOther) {
    axis.SubTimer(1, 0.1f, &a, 1);
    axis.SubTimer(1, 0.2f, &b, 0);
    axis.SubTimer(2, 0.1f, &c, 1);
    a.action = Throw;
    c.action = Throw;
    ExpectErrorLine("CListener: oops");

    axis.CheckTimer(0.3f);
    axis.CheckTimer(0.3f);
    // The first step calls c and a, due at 0.1 with the newest first, and then b. The second calls
    // b alone, as the throwing calls used up their counts.
    EXPECT_EQ(TakeCalls(), "cabb");
    EXPECT_EQ(CountLogLines("CListener: oops"), 2);
}

TEST_F(TimerAxis, KeepsTimeAfterAMonthAndCanBeReleasedByATimer) {
    // Thirty days are 2,592,000 s, where neighbouring floats lie 0.25 s apart: a float sum would
    // no longer move by 16 ms.
    for (int nDay = 0; nDay < 30; ++nDay) axis.CheckTimer(86'400);
    axis.SubTimer(1, 1, &b, 0);
    axis.SubTimer(1, 1, &a, 0);
    a.action = [&] { axis.Release(); };

    EXPECT_THAT(CallTimes(3000), testing::ElementsAre(1008));
}

class FrameEngine : public Listeners {
protected:
    std::string Frame() {
        frames.OnFrame(0);
        return TakeCalls();
    }

    CFrameEngine frames;
};

TEST_F(FrameEngine, CallsTheNewestFirstForItsCountOfFrames) {
    frames.SubEngineCallback(&a, 0);
    frames.SubEngineCallback(std::make_unique<CListener>('x', szCalls).get(), 0);
    frames.SubEngineCallback(&b, 2);
    // Neither call changes the count of b from inside its own callback: it runs for two frames,
    // not one or nine.
    b.action = [&] {
        frames.UnSubEngineCallback(&b);
        frames.SubEngineCallback(&b, 9);
    };

    EXPECT_EQ(Frame(), "ba");
    EXPECT_EQ(Frame(), "ba");
    EXPECT_EQ(Frame(), "a");
}

TEST_F(FrameEngine, RemovingTheNextHandlerEndsTheFramesWalk) {
    for (CListener* pHandler : {&c, &b, &a}) frames.SubEngineCallback(pHandler, 0);
    a.action = [&] { frames.UnSubEngineCallback(&b); };

    // The walk is a, b, c. With b gone, c is missed in this frame and called again in the next.
    EXPECT_EQ(Frame(), "a");
    EXPECT_EQ(Frame(), "ac");
}

TEST_F(FrameEngine, AHandlerThatThrewCanStillBeUnlinked) {
    frames.SubEngineCallback(&a, 0);
    a.action = Throw;
    EXPECT_THROW(frames.OnFrame(0), std::runtime_error);

    a.action = nullptr;
    frames.UnSubEngineCallback(&a);
    frames.SubEngineCallback(&a, 1);
    // One a is left from the frame that threw; the other uses up the new count of 1.
    EXPECT_EQ(Frame(), "aa");
    EXPECT_EQ(Frame(), "");
}

}  // namespace
