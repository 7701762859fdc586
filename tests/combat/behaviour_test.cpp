/*
 * Checks how behaviours are queued, run and handed over, from the bare queue up to an animated
 * character. The first tests drive a CBehaviorQueue directly with probes that append their steps
 * to one shared log, so a single string comparison shows both which steps ran and in what order.
 * The next ones load a character from YAML and go through CBehaviorPart, which builds its
 * behaviours from configuration entries. The last ones give the character an animator and let game
 * time pass, so that marked moments, end events and missing entries act on a running behaviour.
 */
#include "combat/behaviours/behavior_part.h"
#include "combat/behaviours/close_attacks.h"
#include "combat/behaviours/move_behavior.h"
#include "combat/behaviours/play_animation_behavior.h"
#include "combat/behaviours/ranged_attacks.h"
#include "combat_test.h"
#include "engine/animation/animator.h"

using testing::ElementsAre;
using namespace std::string_literals;

namespace {

/// Notes its steps as "+A(param)", "~A", "-A", "*A(param)" and "!A"; one that shows a display object notes a stop
/// that still shows it as "~A[shown]" or "-A[shown]".
class CProbeBehavior final : public CBehavior {
public:
    explicit CProbeBehavior(std::string& szLog) : m_szLog(szLog) {}

    // Must be set before the start, as OnActive reads it. The probe writes the prefab name itself,
    // so no prefab has to exist, and Shown tells whether that name has been cleared yet.
    bool bShows = false;

private:
    // A start without a parameter carries an empty Any, which is noted as empty brackets, as in
    // "+flee()".
    static std::string ParamOf(const engine::Any& obj) { return obj.GetOr<std::string>(""); }
    void Note(std::string szStep) { m_szLog += szStep + " "; }
    std::string Shown() const { return m_szLastPrefabName.empty() ? "" : "[shown]"; }
    void OnActive(const engine::Any& obj) override {
        if (bShows) m_szLastPrefabName = "glint";
        Note("+" + behaviorName() + "(" + ParamOf(obj) + ")");
    }
    void OnRefresh(const engine::Any& obj) override { Note("*" + behaviorName() + "(" + ParamOf(obj) + ")"); }
    void OnBreakOff() override { Note("~" + behaviorName() + Shown()); }
    void OnShutDown() override {
        Note("-" + behaviorName() + Shown());
        // The member is emptied before the call, so the hook runs once even if what it starts
        // leads back to a shutdown of this probe. The note comes first, which puts "-bite" in the
        // log ahead of the steps that the hook causes.
        if (onShutDown) std::exchange(onShutDown, nullptr)();
    }
    void OnFinish() override { Note("!" + behaviorName()); }

    std::string& m_szLog;

public:
    std::function<void()> onShutDown;
};

class BehaviourQueue : public GameTest {
protected:
    // The fixture keeps ownership and hands out a raw pointer. Tests go on using it after further
    // calls, since a growing vector moves the owners and not the probes.
    CProbeBehavior* Make(const std::string& szName) {
        auto& pBehavior = behaviours.emplace_back(engine::MakeOwned<CProbeBehavior>(szLog));
        pBehavior->Create(eBehaviorEnum::PlayAnimation, std::make_shared<CBehaviorConfig>(), nullptr, szName);
        return pBehavior.Get();
    }
    // The callbacks write "active:" and "off:" so that the log tells them apart from the probe's
    // own "+" and "~" and shows which came first. They capture the fixture and no local of a test,
    // so they may run at any point of the test.
    void Start(CBehavior* pBehavior, std::string szParam, bool bCanNotBreakOff = false) {
        const std::string szName = pBehavior->behaviorName();
        queue.SetBehavior(pBehavior,
                          {.obj = engine::Any(std::move(szParam)),
                           .bCanNotBreakOff = bCanNotBreakOff,
                           .onActiveCallback = [this](const std::string& s) { szLog += "active:" + s + " "; },
                           .onBreakOffCallback = [this](const std::string& s) { szLog += "off:" + s + " "; }});
    }
    // Empties the log as it reads it, so that each expectation covers just the steps since the
    // last call.
    std::string TakeLog() { return std::exchange(szLog, ""); }

    // Members are destroyed in reverse order: the queue, then the behaviours it was given, then
    // the log that the probes hold by reference. Declared below the behaviours, the log would be
    // gone while probes still refer to it.
    std::string szLog;
    std::vector<engine::Owned<CProbeBehavior>> behaviours;
    CBehaviorQueue queue;
};

// A stop step may still use the display object, which goes after it; a released behaviour keeps no callback into the
// state that started it, which may be gone.
TEST_F(BehaviourQueue, AStopClearsTheDisplayObjectAfterItsOwnStepAndAReleaseDropsTheCallbacks) {
    CProbeBehavior* pWalk = Make("walk");
    pWalk->bShows = true;
    Start(pWalk, "");
    Start(Make("bite"), "");
    // Walk resumes through a full OnActive, which sets the display name again. That is why the
    // later "-walk" can carry "[shown]" although the break-off had cleared the name.
    queue.RemoveBehavior("bite");
    queue.RemoveBehavior("walk");
    EXPECT_EQ(TakeLog(),
              "+walk() active:walk ~walk[shown] off:walk +bite() active:bite -bite +walk() active:walk -walk[shown] ");

    queue.SetBehavior(pWalk, {.onFinishCallback = [this](const std::string& s) { szLog += "done:" + s + " "; }});
    TakeLog();
    pWalk->Release();
    // The finish step itself still runs after the release and gives "!walk"; the absent
    // "done:walk" is the proof that the callback was dropped.
    pWalk->Finish();
    EXPECT_EQ(TakeLog(), "!walk ");
}

// A new start goes to the front and leaves the broken-off behaviour in the queue with its own
// start data. Walk therefore comes back with "home" and not with bite's "rat", and nobody has to
// start it again.
TEST_F(BehaviourQueue, ANewStartBreaksOffTheHeadWhichResumesWithItsFirstParameterAndCallbacks) {
    CBehavior* pWalk = Make("walk");
    CBehavior* pBite = Make("bite");
    Start(pWalk, "home");
    Start(pBite, "rat");
    EXPECT_EQ(TakeLog(), "+walk(home) active:walk ~walk off:walk +bite(rat) active:bite ");
    EXPECT_THAT(queue.GetBehaviorStackList(), ElementsAre("bite", "walk"));

    queue.RemoveBehavior("bite");
    EXPECT_EQ(TakeLog(), "-bite +walk(home) active:walk ");
    EXPECT_EQ(queue.GetCurrentBehaviorName(), "walk");
}

// With a head that can be broken off, the latest start runs first. Here the order turns round:
// bite and howl line up behind stun, and bite, started first, runs first.
TEST_F(BehaviourQueue, StartsWaitBehindAHeadThatMayNotBeBrokenOffAndRunInTheirOrder) {
    CBehavior* pStun = Make("stun");
    Start(pStun, "", true);
    Start(Make("bite"), "a");
    Start(Make("howl"), "b");
    EXPECT_EQ(TakeLog(), "+stun() active:stun ");

    queue.RemoveBehavior("stun");
    EXPECT_EQ(TakeLog(), "-stun +bite(a) active:bite ");
    queue.RemoveBehavior("bite");
    EXPECT_EQ(TakeLog(), "-bite +howl(b) active:howl ");
}

TEST_F(BehaviourQueue, AStartOfAQueuedBehaviourOnlyTakesTheParameterAndRefreshesTheHead) {
    CBehavior* pWalk = Make("walk");
    CBehavior* pStun = Make("stun");
    Start(pWalk, "home");
    Start(pStun, "", true);
    TakeLog();

    // The head receives its new parameter through OnRefresh, with no second "active:" call. The
    // false given here does not lift the protection from the first start, as bite still has to
    // wait further down.
    Start(pStun, "again", false);
    // Walk is waiting, so nothing is logged now. Its new parameter shows when it resumes with
    // "well" in place of "home".
    Start(pWalk, "well");
    EXPECT_EQ(TakeLog(), "*stun(again) ");

    Start(Make("bite"), "");
    EXPECT_THAT(queue.GetBehaviorStackList(), ElementsAre("stun", "walk", "bite"));
    queue.RemoveBehavior("stun");
    EXPECT_EQ(TakeLog(), "-stun +walk(well) active:walk ");
}

TEST_F(BehaviourQueue, RemovingOneThatDoesNotRunOrClearingCallsNothing) {
    CBehavior* pWalk = Make("walk");
    Start(pWalk, "home");
    Start(Make("bite"), "");
    TakeLog();

    // Walk had its break-off step when bite started, so taking it out of the queue must not give
    // it a second stop. An unknown name is accepted in the same silent way.
    queue.RemoveBehavior("walk");
    queue.RemoveBehavior("nothing");
    EXPECT_EQ(TakeLog(), "");
    // Bite is the running head and gets its shutdown step. Afterwards the current name is empty,
    // and clearing an empty queue is harmless.
    queue.ClearBehavior();
    EXPECT_EQ(TakeLog(), "-bite ");
    EXPECT_EQ(queue.GetCurrentBehaviorName(), "");
    queue.ClearBehavior();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(BehaviourQueue, ABreakOffCallbackMayStartAnotherBehaviourAtOnce) {
    CBehavior* pWalk = Make("walk");
    CBehavior* pBite = Make("bite");
    CBehavior* pFlee = Make("flee");
    queue.SetBehavior(pWalk, {.onBreakOffCallback = [&](const std::string&) { queue.SetBehavior(pFlee, {}); }});
    Start(pBite, "rat");
    // Bite is already the head when walk's callback starts flee, so flee breaks it off before its
    // OnActive: the log has "~bite" but no "+bite". Once the callback returns, the outer start
    // must see that bite is no longer the head, or bite and flee would both run.
    EXPECT_EQ(TakeLog(), "+walk() ~walk ~bite +flee() ");
    EXPECT_THAT(queue.GetBehaviorStackList(), ElementsAre("flee", "bite", "walk"));
}

TEST_F(BehaviourQueue, AShutDownThatStartsAnotherBehaviourLeavesItRunningOnce) {
    CBehavior* pWalk = Make("walk");
    CProbeBehavior* pBite = Make("bite");
    CBehavior* pHowl = Make("howl");
    Start(pWalk, "home");
    Start(pBite, "rat");
    pBite->onShutDown = [&] { Start(pHowl, "loud"); };
    TakeLog();

    queue.RemoveBehavior("bite");
    // Bite has left the queue by the time its shutdown step runs, so howl finds walk at the head
    // and breaks it off although walk had not resumed. The removal still under way must then
    // neither resume walk nor start howl again, hence one "+howl" and no "+walk".
    EXPECT_EQ(TakeLog(), "-bite ~walk +howl(loud) active:howl ");
    EXPECT_THAT(queue.GetBehaviorStackList(), ElementsAre("howl", "walk"));
}

// A kind's steps are its own unless it plainly keeps the empty ones; one that it overrides out of sight counts as its
// own, so that its part never leaves a step at rest that the kind needs.
static_assert(OwnStepsOf<CBehavior_Move>() == CBehavior::sOwnSteps{false, false, false});
static_assert(OwnStepsOf<CBehavior_PlayAnimation>() == CBehavior::sOwnSteps{false, false, false});
static_assert(OwnStepsOf<CBehavior_Attack_Far>() == CBehavior::sOwnSteps{true, false, true});
// Looks at this one flag alone and leaves the other steps of the kind open.
static_assert(OwnStepsOf<CBehavior_Attack_Flash>().bFixedUpdate);

class Behaviours : public CombatTest {
protected:
    // Idle has no time limit and serves as the behaviour to fall back to, while howl ends after 1
    // second. The last two entries are kinds for which the part builds no behaviour. Hand and Head
    // are the nodes a display object can be attached to.
    void LoadHero() {
        LoadArena(R"(Hero:
  CEntity: {}
  CBehaviorPart:
    m_listConfigBehavior:
      - {szBehaviorName: idle, eBehavior: PlayAnimation}
      - {szBehaviorName: howl, eBehavior: PlayAnimation, PlayAnimation_bLimitTime: true, PlayAnimation_fKeepTime: 1}
      - {szBehaviorName: dazui, eBehavior: Special_Attack_Dazui}
      - {szBehaviorName: nothing, eBehavior: 0}
  children:
    Hand: {at: [0.4, 0]}
    Head: {at: [0, 0.5]})");
    }
    CBehaviorPart& Part() { return PartOf<CBehaviorPart>("Hero"); }
};

TEST_F(Behaviours, ThePartBuildsTheKindsThisGameKnowsAndSkipsTheRest) {
    LoadHero();
    EXPECT_NE(dynamic_cast<CBehavior_PlayAnimation*>(Part().GetBehavior("idle")), nullptr);
    EXPECT_EQ(Part().GetBehavior("dazui"), nullptr);
    EXPECT_EQ(Part().GetBehavior("nothing"), nullptr);
    // A skipped kind keeps its configuration, so finding a configuration does not mean that
    // GetBehavior returns something.
    EXPECT_NE(Part().GetBehaviorConfig("dazui"), nullptr);
    EXPECT_EQ(Part().GetBehavior("idle")->pConfig(), Part().GetBehaviorConfig("idle"));
}

TEST_F(Behaviours, FinishingStartsTheNextBeforeTheFinishCallbackRuns) {
    LoadHero();
    std::string szSeen;
    Part().SetBehavior("idle", false);
    Part().SetBehavior(
        "howl", nullptr, nullptr, nullptr,
        [&](const std::string& szName) { szSeen = szName + " then " + Part().GetCurrentBehaviorName(); }, false);
    EXPECT_EQ(Part().GetCurrentBehaviorName(), "howl");

    // Passes howl's limit of 1 second by a little. Idle, broken off by howl, is current again by
    // the time the callback asks, so a finish callback must not expect its own behaviour to be the
    // current one.
    game.Pass(1.1f);
    EXPECT_EQ(szSeen, "howl then idle");
    EXPECT_THAT(Part().GetBehaviorStackList(), ElementsAre("idle"));
}

TEST_F(Behaviours, AConfigurationIsSharedInOneCopyAndClonedForTheNext) {
    LoadHero();
    engine::Node& twin = Named("Hero").Clone();
    CGameSceneMgr::ForceInitializeLaunchNode(twin);
    // Howl in the hero reads 5 through the pointer it shares with the part, while the twin's own
    // copy stays at 1. Sharing between clones would let a change to one character alter the other.
    Part().GetBehaviorConfig("howl")->PlayAnimation_fKeepTime = 5;
    EXPECT_EQ(twin.Get<CBehaviorPart>()->GetBehaviorConfig("howl")->PlayAnimation_fKeepTime, 1);
    EXPECT_EQ(Part().GetBehavior("howl")->pConfig()->PlayAnimation_fKeepTime, 5);
}

TEST_F(Behaviours, ADisplayObjectIsAttachedOnceAndOnlyMovedToAnotherNode) {
    ProvideYaml("glint.prefab", "{}");
    LoadHero();
    CBehavior& idle = *Part().GetBehavior("idle");
    idle.UpdatePrefab("glint.prefab", "Hand");
    idle.UpdatePrefab("glint.prefab", "Hand");
    ASSERT_EQ(Named("Hand").Children().size(), 1u);
    engine::Ref<engine::Node> pGlint = Named("Hand").Children().front();

    // The same node turns up under Head, which shows a move and not a new instance.
    idle.UpdatePrefab("glint.prefab", "Head");
    EXPECT_TRUE(Named("Hand").Children().empty());
    ASSERT_EQ(Named("Head").Children().size(), 1u);
    EXPECT_EQ(Named("Head").Children().front(), pGlint.Get());

    // The hero has no node named Tail, and the next call names no prefab. Neither call destroys
    // the object on show; that takes ClearPrefab.
    idle.UpdatePrefab("glint.prefab", "Tail");
    idle.UpdatePrefab("", "Hand");
    EXPECT_TRUE(pGlint);
    idle.ClearPrefab();
    // The check waits for a step, so it does not demand that the node be gone as soon as
    // ClearPrefab returns.
    game.Step();
    EXPECT_FALSE(pGlint);
}

}  // namespace

namespace {

/// A howler whose body plays the weapon's swing as its howl, with marked moments.
class PlayingAnimations : public CombatTest {
protected:
    // Doubled braces come out of fmt::format as single ones. The entry in szHowl is an argument
    // and not part of the format, so its braces are written once.
    void LoadHowler(std::string_view szHowl) {
        LoadArena(fmt::format(R"(Howler:
  CEntity: {{}}
  CBehaviorPart:
    m_listConfigBehavior:
      - {}
  children:
    Body: {{Animator: {{controller: weapon.controller}}, CAnimationEventTrigger: {{}}, CAnimationPart: {{}}}})",
                              szHowl));
    }
    static CBehaviorPart& Part() { return PartOf<CBehaviorPart>("Howler"); }
    static std::string_view State() { return PartOf<engine::Animator>("Howler").StateName(); }
};

TEST_F(PlayingAnimations, TheEntryOfTheParameterPlaysAndEachMarkedMomentTicks) {
    LoadHowler(R"({szBehaviorName: howl, eBehavior: PlayAnimation, PlayAnimation_szTickParam: roar,
           PlayAnimation_listAnimationConfig: [{szAnimationName: idle}, {szParam: angry, szAnimationName: attack_do}],
           PlayAnimation_listExitAnimationConfig: [{szAnimationName: attack_pre}]})");
    std::vector<std::string> listTick;
    // Has to come before the start, where the entry is chosen: "angry" matches the second entry
    // and gives attack_do, not the idle of the entry without a parameter.
    Part().SetBehaviorParam("angry");
    Part().SetBehavior(
        "howl", nullptr, nullptr, nullptr, nullptr,
        {&Named("Howler"),
         [&](const std::string& szName, const std::string& szParam) { listTick.push_back(szName + ":" + szParam); }},
        false);
    EXPECT_EQ(State(), "attack_do");
    game.Pass(0.7f);
    EXPECT_THAT(listTick, ElementsAre("howl:roar"));
    EXPECT_EQ(Part().GetCurrentBehaviorName(), "howl");

    // Removing the behaviour plays the entry from the exit list, so the animator ends in
    // attack_pre.
    Part().RemoveBehavior("howl");
    EXPECT_EQ(State(), "attack_pre");
}

TEST_F(PlayingAnimations, AnAnimationThatEndsTheBehaviourFinishesAtItsEndEvent) {
    LoadHowler(R"({szBehaviorName: howl, eBehavior: PlayAnimation, PlayAnimation_bAnimEndEventInterrupt: true,
           PlayAnimation_bLimitTime: true, PlayAnimation_fKeepTime: 2,
           PlayAnimation_listAnimationConfig: [{szAnimationName: attack_do}]})");
    int nFinished = 0;
    Part().SetBehavior("howl", nullptr, nullptr, nullptr, {&Named("Howler"), [&](const std::string&) { ++nFinished; }},
                       false);
    // The end event comes within 0.5 seconds, well before the limit of 2. The further 2 seconds go
    // past that limit and show that it does not finish the behaviour a second time.
    game.Pass(0.5f);
    EXPECT_EQ(nFinished, 1);
    game.Pass(2);
    EXPECT_EQ(nFinished, 1);
}

TEST_F(PlayingAnimations, WithoutAnEntryTheBehaviourFinishesAtOnce) {
    LoadHowler("{szBehaviorName: howl, eBehavior: PlayAnimation}");
    int nFinished = 0;
    Part().SetBehavior("howl", nullptr, nullptr, nullptr, {&Named("Howler"), [&](const std::string&) { ++nFinished; }},
                       false);
    // No time has passed, so the finish happened inside SetBehavior. The callback must therefore
    // be in place before the behaviour becomes active, or this finish would go unheard.
    EXPECT_EQ(nFinished, 1);
    EXPECT_EQ(Part().GetCurrentBehaviorName(), "");
}

}  // namespace
