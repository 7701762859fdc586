/*
 * Checks which component hooks run, in what order, and what happens when a hook changes the tree
 * it is called from. The probes write a note for each hook, and a test compares the notes with an
 * expected line. Noted() hands over what has gathered and starts afresh, so a call whose result is
 * dropped clears away the set-up. When() ties an action to a note, which is how a test hides,
 * destroys or throws in the middle of a hook. Step() runs frames, and work put off until later
 * shows up there.
 */
#include "engine/animation/animator.h"
#include "engine/base/preferences.h"
#include "engine/tween/tween.h"
#include "probe.h"

namespace engine {
namespace {

class Ticker : public Probe {
    void OnFirstFrame() override { Note("first"); }
    void OnPhysicsStep() override {
        // A physics step must see its fixed length as the delta. Any other value changes the note,
        // and the expected lines no longer match.
        Note(Time::Delta() == kPhysicsStepSeconds ? "physics" : "physics with frame time");
    }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    // Preferences outlast the game, so the last test can read this after a restart and know that
    // the hook ran.
    void OnQuit() override { Preferences::Shared().SetText("last words", GetNode().Name()); }
};

/// A ticker that can let its frame hooks rest.
class Sleeper : public Ticker {
public:
    void Rest(Hook hook, bool resting) { SetHookResting(hook, resting); }
};

/// Notes each part of a frame that reaches it.
class Clockwork : public Ticker {
public:
    // The animation event finds Say by this name.
    static void Describe(Schema<Clockwork>& schema) { schema.Method("Say", &Clockwork::Say); }

    void Say(const std::string& what) { Note(what); }
    // Each wait hands control back to the frame, so the two notes show at which point of it a
    // routine is resumed.
    Routine Wait() {
        co_await NextFrame{};
        Note("routine");
        co_await EndOfFrame{};
        Note("end of frame");
    }
};

template <StartOrder kOrder>
struct Ordered : Probe {
    // The order belongs to the class and comes from the template argument. Early and Late inherit
    // this description and add nothing.
    static void Describe(Schema<Ordered>& schema) { schema.Order(kOrder); }
};
struct Early : Ordered<StartOrder::First> {};
struct Late : Ordered<StartOrder::Last> {};

class Hooks : public ProbeTest {
protected:
    Hooks() { Registry::Shared().Add<Ticker, Sleeper, Clockwork, Early, Late>(); }

    // The tree is spawned inactive, so with `active` false none of its hooks has run yet and the
    // first showing still brings the created notes. With true, those notes are dropped here. The
    // top node has no probe and never appears in the notes.
    static Node& Family(bool active) {
        Node& top = Spawn("{active: false, children: {A: {Probe: {}, children: {B: {Probe: {}}}}, C: {Probe: {}}}}");
        top.SetActive(active);
        Noted();
        return top;
    }
};

TEST_F(Hooks, ASingleLoadEndsTheOldSceneThenBuildsEverythingThenCreatesInOrder) {
    ProvideYaml("old.scene", "children: {Old: {Probe: {}}, Keeper: {Probe: {}}}");
    ProvideYaml("new.scene", R"(
children:
  Manager: {Late: {}}
  A: {Probe: {}, children: {B: {Probe: {enabled: false}}, Hidden: {active: false, Probe: {}}}}
  Launcher: {Early: {}})");
    Scenes::Load("old");
    Scenes::KeepAcrossLoads(*Scenes::FindNode("Keeper"));
    // Drops the notes of the first load, so the comparison below begins with the second.
    Noted();
    // Hidden comes before Launcher in the document but gets no hook of its own. Finding it here
    // shows that the nodes exist before the first hook runs.
    When("Launcher created", [] { EXPECT_TRUE(Scenes::FindNode("Hidden")); });
    std::string announced;
    Scenes::OnActiveChanged().Add([&](const std::string& name) { announced = name; });

    Scenes::Load("new");

    // Launcher is last in the document and Manager first, yet their start order reverses them. B
    // is disabled, so it is created but not switched on. Hidden is inactive and gets neither note,
    // and Keeper is left alone.
    EXPECT_EQ(Noted(),
              "Old off, Old destroyed, Launcher created, Launcher on, A created, A on, B created, "
              "Manager created, Manager on");
    EXPECT_EQ(announced, "new");
    EXPECT_FALSE(Scenes::IsLoaded("old"));
    EXPECT_TRUE(Scenes::FindNode("Keeper"));
}

TEST_F(Hooks, ABackgroundLoadComesNextFrameAndAnUnknownSceneChangesNothing) {
    ProvideYaml("extra.scene", "children: {A: {Probe: {}}}");
    Node& stays = Node::Create("Stays");
    bool done = false;
    Scenes::LoadInBackground("extra", LoadMode::Additive, [&] { done = true; });
    // Nothing is loaded within the call itself; the scene and the callback both come with the next
    // step.
    EXPECT_FALSE(Scenes::IsLoaded("extra"));
    Step();
    EXPECT_TRUE(done);

    ExpectErrorLine("no scene \"nowhere\"");
    EXPECT_FALSE(Scenes::Load("nowhere"));
    EXPECT_TRUE(Scenes::Unload("extra"));
    // The failed load adds no note between the showing of A and its unloading.
    EXPECT_EQ(Noted(), "A created, A on, A off, A destroyed");
    EXPECT_EQ(Scenes::Roots(), std::vector{&stays});
}

TEST_F(Hooks, TheNewSceneIsAnnouncedBeforeItsFirstFrameAndCountsItsOwnTime) {
    ProvideYaml("camp.scene", "children: {A: {Ticker: {}}}");
    // Writes into the same diary as the probes, so that the announcement takes its place among
    // their notes.
    Scenes::OnActiveChanged().Add(
        [](const std::string& name) { Global<Probe::Diary>().lines.push_back("now " + name); });
    // Lets a second go by before the load, so that the time since the load differs from the time
    // of the game.
    Pass(1);
    Scenes::Load("camp");
    Step(3);
    EXPECT_THAT(Noted(), testing::StartsWith("A created, A on, now camp, A first"));
    EXPECT_GT(Time::Now(), 1);
    EXPECT_NEAR(Time::SinceSceneLoad(), 3 * kFrameSeconds, 1e-4f);

    Scenes::CreateEmpty("cellar");
    EXPECT_TRUE(Scenes::IsLoaded("cellar"));
    EXPECT_TRUE(Scenes::SetActive("cellar"));
    // A new node goes into the active scene, which is now the cellar, so unloading that scene
    // clears the reference.
    const Ref<Node> barrel = &Node::Create("Barrel");
    EXPECT_EQ(Scenes::NameOf(*barrel), "cellar");
    EXPECT_TRUE(Scenes::Unload("cellar"));
    EXPECT_FALSE(barrel);
    // With the active scene gone, the one that remains becomes active again.
    EXPECT_EQ(Scenes::ActiveName(), "camp");
}

TEST_F(Hooks, FrameHooksRunInTheOrderOfEnablingAndPhysicsFollowsScaledTime) {
    Node& top = Spawn("children: {A: {Ticker: {}}, B: {Ticker: {}}}");
    Noted();
    Step();
    EXPECT_EQ(Noted(), "A first, B first, A physics, B physics, A frame, B frame, A late, B late");

    top.Find("A")->SetActive(false);
    // Hiding and showing puts A behind B in the frame hooks. The first-frame hook does not run
    // again.
    top.Find("A")->SetActive(true);
    Noted();
    Time::SetScale(0);
    Step();
    // At scale 0 no physics time passes, but the frame and late hooks still run.
    EXPECT_EQ(Noted(), "B frame, A frame, B late, A late");

    top.Find("B")->SetActive(false);
    Noted();
    Time::SetScale(2);
    Step();
    // One frame at scale 2 covers twice the time, so physics runs twice where it ran once at scale
    // 1.
    EXPECT_EQ(Noted(), "A physics, A physics, A frame, A late");
}

TEST_F(Hooks, ARestingHookIsPassedOverAndWakesInItsOwnPlace) {
    Node& top = Spawn("children: {A: {Sleeper: {}}, B: {Ticker: {}}}");
    Sleeper& sleeper = *top.Find("A")->Get<Sleeper>();
    Step();
    sleeper.Rest(Component::Hook::Frame, true);
    sleeper.Rest(Component::Hook::PhysicsStep, true);
    Noted();
    Step();
    // A rests in two hooks only and still comes before B in the late one.
    EXPECT_EQ(Noted(), "B physics, B frame, A late, B late");

    // It rests through a hiding and a showing, which would otherwise put it after B.
    top.Find("A")->SetActive(false);
    top.Find("A")->SetActive(true);
    Noted();
    Step();
    EXPECT_EQ(Noted(), "B physics, B frame, B late, A late");

    sleeper.Rest(Component::Hook::Frame, false);
    sleeper.Rest(Component::Hook::PhysicsStep, false);
    sleeper.Rest(Component::Hook::LateFrame, true);
    Noted();
    Step();
    // Awake again, A runs after B in physics and in the frame, the place that its last showing
    // gave it.
    EXPECT_EQ(Noted(), "B physics, A physics, B frame, A frame, B late");
}

TEST_F(Hooks, AFrameGoesThroughItsPartsInOrder) {
    // At time 0 of its state the animator calls Say with the text "animator".
    ProvideYaml("clockwork.controller", "states: {tick: {events: {0: Say animator}}}");
    Node& top = Spawn("{Clockwork: {}, Animator: {controller: clockwork.controller}, children: {Spent: {Probe: {}}}}");
    Clockwork& clockwork = *top.Get<Clockwork>();
    clockwork.StartRoutine(clockwork.Wait());
    clockwork.CallLater(0, [&] { clockwork.Say("delayed call"); });
    tween::Move(top, {1, 0, 0}, 0).Then([&] { clockwork.Say("tween"); });
    top.Find("Spent")->Destroy();
    // A note made during the set-up would be lost here, so the full line below also shows that the
    // routine, the delayed call and the tween of no length all wait for the step.
    Noted();

    Step();

    // Spent was given up before the step, yet it is switched off and destroyed only after the
    // end-of-frame routines.
    EXPECT_EQ(Noted(),
              "Spawned first, Spawned physics, Spawned frame, Spawned delayed call, Spawned routine, Spawned tween, "
              "Spawned animator, Spawned late, Spawned end of frame, Spent off, Spent destroyed");
}

TEST_F(Hooks, AHookMayHideTheNodeThatIsBeingShown) {
    Node& top = Family(false);
    When("B on", [&] { top.SetActive(false); });
    top.SetActive(true);
    // Hiding the top stops the showing under way. A and B, already on, are switched off, and C is
    // never reached.
    EXPECT_EQ(Noted(), "A created, A on, B created, B on, A off, B off");

    When("C created", [&] { top.Find("C")->SetActive(false); });
    top.SetActive(true);
    // The action tied to "B on" ran once and does not hide the top again. C hides itself while
    // being created, so its switching on is left out.
    EXPECT_EQ(Noted(), "A on, B on, C created");
}

TEST_F(Hooks, AnAsleepNodeStaysOutOfItsParentsShowingAndHidingUntilItWakes) {
    Node& top = Family(false);
    Node& a = *top.Find("A");
    a.SetAsleep(true);
    top.SetActive(true);
    EXPECT_EQ(Noted(), "C created, C on");
    // Sleep leaves the node's own switch alone but counts as inactive for the node and what lies
    // below it.
    EXPECT_TRUE(a.IsActiveSelf());
    EXPECT_FALSE(a.IsActiveInHierarchy());
    EXPECT_FALSE(top.Find("B")->IsActiveInHierarchy());

    a.SetAsleep(false);
    EXPECT_EQ(Noted(), "A created, A on, B created, B on");
    a.SetAsleep(true);
    EXPECT_EQ(Noted(), "A off, B off");
    top.SetActive(false);
    top.SetActive(true);
    // A and B are missing because the sleeping node takes no part in either change.
    EXPECT_EQ(Noted(), "C off, C on");

    Node& copy = a.Clone(&top);
    EXPECT_FALSE(copy.IsAsleep());
    EXPECT_EQ(Noted(), "A created, A on, B created, B on") << "a copy is awake";
}

TEST_F(Hooks, DestructionDisablesFirstAndPartsCanStillReachEachOther) {
    Node& top = Family(true);
    const Ref<Probe> first = top.Find<Probe>("A");
    // A's destroyed hook has already run at this point, yet references to it must still hold until
    // the whole tree is done.
    When("C destroyed", [&] { EXPECT_TRUE(first); });

    top.Destroy();
    EXPECT_TRUE(top.IsDoomed());
    // Destroy() only marks the tree; its hooks wait for the step.
    EXPECT_EQ(Noted(), "");
    Step();

    // The whole tree is switched off before the first part of it is destroyed.
    EXPECT_EQ(Noted(), "A off, B off, C off, A destroyed, B destroyed, C destroyed");
    EXPECT_FALSE(first);
}

TEST_F(Hooks, AHookMayDestroyItsAncestorsAtOnce) {
    // The comma makes the node first and counts afterwards, so the node is part of the count.
    const int before = (Node::Create("Opens the scene"), LiveObjectCount());
    Node& top = Family(true);
    When("B off", [&] { top.DestroyNow(); });
    top.Find("B")->DestroyNow();
    // B is already being switched off when its hook destroys the top, so it is not switched off a
    // second time.
    EXPECT_EQ(Noted(), "B off, A off, C off, A destroyed, B destroyed, C destroyed");

    Node& shown = Family(false);
    When("A created", [&] { shown.DestroyNow(); });
    shown.SetActive(true);
    // A never got as far as being switched on, so there is no "A off". B and C were not yet
    // created and get no notes.
    EXPECT_EQ(Noted(), "A created, A destroyed");
    Step();
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST_F(Hooks, AFailingHookIsLoggedWithItsPlaceAndTheFrameGoesOn) {
    Spawn("children: {A: {Ticker: {}}, B: {Ticker: {}}}");
    When("A frame", [] { throw std::runtime_error("stubbed toe"); });
    ExpectErrorLine("Spawned/A (Ticker): stubbed toe");
    Step();
    // The error costs neither B its frame hook nor A its later hooks.
    EXPECT_THAT(Noted(), testing::EndsWith("B frame, A late, B late"));
}

TEST_F(Hooks, ASecondGameStartsAfreshButForItsPreferences) {
    // Starts from a fresh game, so that the count taken next can be compared with the one after
    // the second restart.
    Restart();
    const int atStart = LiveObjectCount();
    // Even a node kept across loads must go when the game ends.
    Scenes::KeepAcrossLoads(Node::Create("Survivor").Add<Ticker>().GetNode());
    Time::SetScale(0);
    Step(3);

    Restart();

    EXPECT_EQ(LiveObjectCount(), atStart);
    EXPECT_EQ(Time::Frame(), 0);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Noted(), "");
    EXPECT_EQ(Preferences::Shared().GetText("last words"), "Survivor");
}

}  // namespace
}  // namespace engine
