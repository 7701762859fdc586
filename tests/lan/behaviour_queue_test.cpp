#include "lan/ai/behavior_part.h"
#include "support/game/game_test.h"

using testing::ElementsAre;

namespace {

using LAN::CLanBehavior;

/// Notes its steps as "+A", "-A", "~A" and "!A"; one that shows an effect object notes a stop that still shows it as
/// "~A[shown]" or "-A[shown]".
class CProbe final : public CLanBehavior {
public:
    explicit CProbe(std::string& szLog) : m_szLog(szLog) {}

    bool bShows = false;

private:
    void Note(const std::string& szStep) { m_szLog += szStep + " "; }
    std::string Shown() const { return m_szLastPrefabName.empty() ? "" : "[shown]"; }
    void OnActive(const engine::Any& obj) override {
        if (bShows) m_szLastPrefabName = "glint";
        Note("+" + behaviorName() + obj.GetOr<std::string>(""));
    }
    void OnRefresh(const engine::Any& obj) override { Note("*" + behaviorName() + obj.GetOr<std::string>("")); }
    void OnBreakOff() override { Note("~" + behaviorName() + Shown()); }
    void OnShutDown() override { Note("-" + behaviorName() + Shown()); }
    void OnFinish() override { Note("!" + behaviorName()); }

    std::string& m_szLog;
};

/// The creatures' queue: what a new start breaks off is gone for good.
class LanBehaviourQueue : public GameTest {
protected:
    CProbe* Make(const std::string& szName) {
        auto& pBehavior = behaviours.emplace_back(engine::MakeOwned<CProbe>(szLog));
        pBehavior->Create(eBehaviorEnum::PlayAnimation, std::make_shared<CBehaviorConfig>(), nullptr, szName);
        return pBehavior.Get();
    }
    void Start(CLanBehavior* pBehavior, bool bCanNotBreakOff = false, std::function<void()> onBreakOff = {},
               std::string szParam = "") {
        queue.SetBehavior(pBehavior,
                          {.obj = engine::Any(std::move(szParam)),
                           .bCanNotBreakOff = bCanNotBreakOff,
                           .onActiveCallback = [this](const std::string& s) { szLog += "active:" + s + " "; },
                           .onBreakOffCallback =
                               [this, onBreakOff](const std::string& s) {
                                   szLog += "off:" + s + "[" + queue.GetCurrentBehaviorName() + "] ";
                                   if (onBreakOff) onBreakOff();
                               },
                           .onFinishCallback = [this](const std::string& s) { szLog += "done:" + s + " "; }});
    }
    std::string TakeLog() { return std::exchange(szLog, ""); }

    std::string szLog;
    std::vector<engine::Owned<CProbe>> behaviours;
    LAN::CLanBehaviorPart::Queue queue;
};

TEST_F(LanBehaviourQueue, ABrokenOffHeadLeavesBeforeItsCallbackAndNeverResumes) {
    CLanBehavior* pWalk = Make("walk");
    Start(pWalk);
    Start(Make("bite"));
    EXPECT_EQ(TakeLog(), "+walk active:walk ~walk off:walk[] +bite active:bite ");
    EXPECT_THAT(queue.GetBehaviorStackList(), ElementsAre("bite"));

    queue.RemoveBehavior("bite");
    EXPECT_EQ(TakeLog(), "-bite ");
    EXPECT_EQ(queue.GetCurrentBehaviorName(), "");

    // A second run gets the callbacks of its own start only.
    Start(pWalk, false, {}, "home");
    queue.RemoveBehavior("walk");
    EXPECT_EQ(TakeLog(), "+walkhome active:walk -walk ");
}

// The effect object goes first, on every machine, so that a stop step starts from a creature that shows none; a
// released behaviour keeps no callback into the state that started it, which may be gone.
TEST_F(LanBehaviourQueue, AStopClearsTheEffectObjectFirstAndAReleaseDropsTheCallbacks) {
    CProbe* pWalk = Make("walk");
    pWalk->bShows = true;
    Start(pWalk);
    Start(Make("bite"));
    EXPECT_EQ(TakeLog(), "+walk active:walk ~walk off:walk[] +bite active:bite ");
    Start(pWalk);
    queue.RemoveBehavior("walk");
    EXPECT_EQ(TakeLog(), "~bite off:bite[] +walk active:walk -walk ");

    Start(pWalk);
    TakeLog();
    pWalk->Release();
    pWalk->Finish();
    EXPECT_EQ(TakeLog(), "!walk ");
}

// What a break-off callback starts would otherwise run beneath the new head (a creature moving on under a stun).
TEST_F(LanBehaviourQueue, WhatABreakOffCallbackStartsIsStoppedAndWaitsBehindTheNewHead) {
    CLanBehavior* pFlee = Make("flee");
    Start(Make("walk"), false, [&] { Start(pFlee); });
    TakeLog();
    Start(Make("stun"), true);
    EXPECT_EQ(TakeLog(), "~walk off:walk[] +flee active:flee -flee +stun active:stun ");
    EXPECT_THAT(queue.GetBehaviorStackList(), ElementsAre("stun", "flee"));

    queue.RemoveBehavior("stun");
    EXPECT_EQ(TakeLog(), "-stun +flee active:flee ");
}

TEST_F(LanBehaviourQueue, StartsQueueBehindAnUnbreakableHeadAndAQueuedOneOnlyTakesItsArgument) {
    CLanBehavior* pStun = Make("stun");
    CLanBehavior* pBite = Make("bite");
    Start(pStun, true);
    Start(pBite, false, {}, "first");
    Start(Make("howl"));
    Start(pBite, true, {}, "second");
    Start(pStun, false, {}, "again");
    EXPECT_EQ(TakeLog(), "+stun active:stun *stunagain ");
    EXPECT_THAT(queue.GetBehaviorStackList(), ElementsAre("stun", "bite", "howl"));

    // The waiting one is dropped silently; the head's end starts the next with the argument it last took.
    queue.RemoveBehavior("bite");
    EXPECT_EQ(TakeLog(), "");
    queue.RemoveBehavior("stun");
    EXPECT_EQ(TakeLog(), "-stun +howl active:howl ");

    queue.ClearBehavior();
    EXPECT_EQ(TakeLog(), "-howl ") << "no callback at all";
}

// A start of a behaviour that waits in the queue takes no new callbacks: those of its first start are the ones told.
TEST_F(LanBehaviourQueue, AQueuedBehaviourStartedAgainKeepsTheCallbacksOfItsFirstStart) {
    CLanBehavior* pBite = Make("bite");
    Start(Make("stun"), true);
    Start(pBite, false, [this] { szLog += "first "; });
    Start(pBite, false, [this] { szLog += "second "; });
    queue.RemoveBehavior("stun");
    ASSERT_EQ(queue.GetCurrentBehaviorName(), "bite");
    TakeLog();
    Start(Make("howl"));
    EXPECT_EQ(TakeLog(), "~bite off:bite[] first +howl active:howl ");
}

}  // namespace
