/*
 * Plays small animation controllers, written as YAML, on a spawned body and checks the resulting
 * pose, colours, sprites, events and state. A test that needs the body calls Animate first, which
 * provides the controller, spawns the nodes and fills the pointers used afterwards; time then
 * moves through Step, Pass or Advance. Helper components record the delivered events and hold a
 * colour and sprite, and a state behaviour reports its stays to the recorder. A state without a
 * length lasts one second, or 60 frames, and many expected numbers rest on that.
 */
#include "engine/animation/animator.h"

#include "engine/animation/controller.h"
#include "engine/canvas/graphic.h"
#include "engine/render/appearance.h"
#include "engine/render/sprite.h"
#include "engine/scene/document.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Records what controllers raise. An event such as "Note start" names a method registered in
// Describe and passes the rest as its argument.
struct Listener : Component {
    static void Describe(Schema<Listener>& schema) {
        schema.Method("Note", &Listener::Note);
        schema.Method("Count", &Listener::Count);
        schema.Method("React", &Listener::React);
        schema.Field("level", &Listener::level);
    }
    void Note(const std::string& text) { heard.push_back(text); }
    void Count(int amount) { total += amount; }
    void React() { reaction(); }

    std::vector<std::string> heard;
    int total = 0;
    float level = 3;
    // Must be set before a React event is raised, since calling an empty std::function throws.
    std::function<void()> reaction;
};

struct Paint : Component, Tintable, SpriteHolder {
    static void Describe(Schema<Paint>& schema) { schema.Field("color", &Paint::color); }
    Color GetColor() const override { return color; }
    void SetColor(Color newColor) override { color = newColor; }
    const std::shared_ptr<Sprite>& GetSprite() const override { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> newSprite) override { sprite = newSprite; }

    Color color;
    std::shared_ptr<Sprite> sprite;
};

// Needs a Listener on the animator's own node. The count is never reset, so equal counts from two
// stays show that each stay gets a fresh object.
struct Diary : StateBehaviour {
    static void Describe(Schema<Diary>& schema) { schema.Field("name", &Diary::name); }
    void OnEnter(Animator& animator) override { animator.GetNode().Get<Listener>()->Note("enter " + name); }
    void OnUpdate(Animator&) override { ++updates; }
    void OnExit(Animator& animator) override {
        animator.GetNode().Get<Listener>()->Note("exit after " + std::to_string(updates));
    }

    std::string name;
    int updates = 0;
};

class Animators : public EngineTest {
protected:
    Animators() { Registry::Shared().Add<Listener, Paint, Diary>(); }

    /// A body at rest in an odd pose, so that relative values show.
    void Animate(std::string_view controller) {
        // Comes before the spawn, because the body refers to the controller by this key.
        ProvideYaml("body.controller", controller);
        body = &Spawn(R"(
            Animator: {controller: body.controller}
            Listener: {}
            children:
              Torso:
                scale: 2
                children:
                  Arm: {at: [1, 2], angle: 90, Paint: {color: [0.5, 1, 1, 0.8]}}
                  Leg: {Paint: {}}
              Spark: {active: false, Paint: {color: [1, 1, 1, 0]}})");
        animator = body->Get<Animator>();
        listener = body->Get<Listener>();
    }
    Node& Part(std::string_view name) { return *body->Find(name); }
    Color ColorOf(std::string_view name) { return body->Find<Paint>(name)->color; }

    Node* body = nullptr;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
};

TEST_F(Animators, MoveABodyRelativeToItsRestPoseAndLetGoOfWhatTheNextStateLeavesAlone) {
    Animate(R"(
        states:
          wave:
            Arm, Tail: {x: [0, 2], angle: [0, 40], tint: "#ff0000", alpha: 0.5}
            Torso: {scale: [1, 2]}
            Spark: {active: true, alpha: 0.25}
            .: {Listener.level: [0, 10]}
          shrug: {Torso/Arm: {y: 1}})");

    Pass(0.5f);
    // Halfway through, half of each change is added to the rest pose: x is 1 + 1, the angle 90 +
    // 20. Scale multiplies instead: 2 × 1.5.
    EXPECT_NEAR(Part("Arm").LocalPosition().x, 2, 1e-3);
    EXPECT_NEAR(Part("Arm").LocalAngles().z, 110, 1e-2);
    EXPECT_NEAR(Part("Torso").LocalScale().y, 3, 1e-3);
    EXPECT_EQ(ColorOf("Arm"), (Color{0.5f, 0, 0, 0.4f}));
    // Spark rests at alpha 0, where multiplying would leave 0, so the track's value is used as it
    // is.
    EXPECT_EQ(ColorOf("Spark").a, 0.25f);
    EXPECT_TRUE(Part("Spark").IsActiveSelf());
    // A field track is absolute: halfway from 0 to 10 is 5, and the resting 3 is not added.
    EXPECT_NEAR(listener->level, 5, 1e-2);

    animator->Play("shrug");
    Step();
    EXPECT_EQ(Part("Arm").LocalPosition(), Vec3(1, 3, 0));
    EXPECT_EQ(Part("Arm").LocalAngles().z, 90);
    EXPECT_EQ(Part("Torso").LocalScale(), Vec3(2, 2, Part("Torso").LocalScale().z));
    EXPECT_EQ(ColorOf("Arm"), (Color{0.5f, 1, 1, 0.8f}));
    EXPECT_EQ(ColorOf("Spark").a, 0);
    EXPECT_FALSE(Part("Spark").IsActiveSelf());
    EXPECT_EQ(listener->level, 3);
}

TEST_F(Animators, FadeEverythingBelowANodeWithoutAColourAndMoveRectanglesByTheirAnchoredPosition) {
    Animate("states: {ghost: {'Torso, Spark': {alpha: 0.5}, Leg: {y: 30}}}");
    // The group and the position are set before the first Step, so the tracks build on them: 10 +
    // 30 gives 40.
    const auto& group = Part("Spark").Add<CanvasGroup>();
    Part("Leg").GetRect().SetAnchoredPosition({5, 10});
    Step();

    // Torso has no Paint, so its alpha reaches the children: 0.8 × 0.5 for Arm, 1 × 0.5 for Leg.
    EXPECT_EQ(ColorOf("Arm").a, 0.4f);
    EXPECT_EQ(ColorOf("Leg").a, 0.5f);
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(Part("Leg").GetRect().AnchoredPosition(), Vec2(5, 40));
}

TEST_F(Animators, GiveEachSpriteOfAListAnEqualShareAndPutTheOldOneBack) {
    for (const char* key : {"rest.png", "a.png", "b.png"}) {
        ProvideYaml(key, "{size: [1, 1], pivot: [0, 0], ppu: 1}");
    }
    Animate("states: {blink: {Leg: {sprite: [a.png, b.png]}}, still: {}}");
    // This refers to the component's own pointer, so later reads see what the animator puts there.
    // The sprite is set before the first frame so that it counts as the one to put back.
    auto& sprite = body->Find<Paint>("Leg")->sprite = LoadAsset<Sprite>("rest.png");

    Pass(0.45f);
    EXPECT_EQ(sprite->key, "a.png");
    Pass(0.1f);
    EXPECT_EQ(sprite->key, "b.png");
    animator->Play("still");
    Step();
    EXPECT_EQ(sprite->key, "rest.png");
}

TEST_F(Animators, BlendFromTheLastPoseButNotIntoTheFirst) {
    Animate("{blend: 0.2, states: {up: {Leg: {y: 4}}, rest: {}}}");
    Step();
    EXPECT_EQ(Part("Leg").LocalPosition().y, 4);

    animator->Play("rest");
    // Half the blend time leaves half of the old 4. The next 0.2 seconds run past the end of the
    // blend, where the value must be exactly 0.
    Pass(0.1f);
    EXPECT_NEAR(Part("Leg").LocalPosition().y, 2, 1e-2);
    Pass(0.2f);
    EXPECT_EQ(Part("Leg").LocalPosition().y, 0);
}

TEST_F(Animators, DoNotRestartThePlayingStateUnlessGivenAStartTime) {
    Animate("states: {strike: {events: {0: Note start, 1: Note end}}}");
    // Frame 59 is the sixtieth step and completes the second. If every Play restarted the state,
    // "end" would never be heard.
    for (int frame = 0; frame < 90; ++frame) {
        animator->Play("strike");
        Step();
        EXPECT_EQ(listener->heard.size(), frame < 59 ? 1 : 2) << frame;
    }

    // Starting at 0.5 skips the event at 0, so only "end" is added.
    animator->PlayFrom("strike", 0.5f);
    Pass(0.5f);
    EXPECT_THAT(listener->heard, ElementsAre("start", "end", "end"));
}

TEST_F(Animators, RaiseEventsUnseenInOrderOnEveryLoopHoweverLongTheStep) {
    Animate("states: {run: {length: 0.5, loop: true, events: {1: Note end, 0: Note start, 0.5: [Note mid, Count 2]}}}");

    // 1.1 seconds are 2.2 loops of 0.5: two full rounds and the opening event of a third.
    animator->Advance(1.1f);
    EXPECT_THAT(listener->heard, ElementsAre("start", "mid", "end", "start", "mid", "end", "start"));
    // 6.1 seconds in all are 12.2 loops, so the middle is passed 12 times, adding 2 each time.
    Pass(5);
    EXPECT_EQ(listener->total, 2 * 12);

    // An infinite speed must neither loop forever nor turn the progress into NaN, which would fail
    // this comparison too.
    animator->speed = std::numeric_limits<float>::infinity();
    Step();
    EXPECT_LT(animator->Progress(), 1);
}

TEST_F(Animators, KeepToTheirSpeedAndTheirClock) {
    Animate("states: {grow: {length: 10}}");
    const auto progressInASecond = [&] {
        animator->PlayFrom("grow");
        Pass(1);
        return animator->Progress();
    };

    animator->speed = 0;
    EXPECT_EQ(progressInASecond(), 0);
    animator->speed = 2;
    EXPECT_NEAR(progressInASecond(), 0.2f, 1e-4);
    Time::SetScale(0);
    EXPECT_EQ(progressInASecond(), 0);
    // The time scale is still 0, so this progress can come only from the unscaled clock.
    animator->unscaled = true;
    EXPECT_NEAR(progressInASecond(), 0.2f, 1e-4);
}

TEST_F(Animators, HoldWhileDisabledAndStartOverAfterBeingHidden) {
    Animate("states: {idle: {}, grow: {Leg: {y: [0, 1], ease: linear}}}");
    animator->Play("grow");
    animator->SetInt("Mood", 2);
    Pass(0.25f);
    animator->SetEnabled(false);
    Pass(1);
    animator->SetEnabled(true);
    Pass(0.25f);
    EXPECT_NEAR(Part("Leg").LocalPosition().y, 0.5f, 1e-3);

    // Unlike disabling, hiding drops both the state and the parameters, and play begins again at
    // the first state.
    body->SetActive(false);
    body->SetActive(true);
    Step();
    EXPECT_EQ(animator->StateName(), "idle");
    EXPECT_EQ(animator->GetInt("Mood"), 0);
    EXPECT_EQ(Part("Leg").LocalPosition().y, 0);
}

TEST_F(Animators, PoseWhatIsPlayedLateInTheFrameBeforeItIsDrawn) {
    Animate("states: {idle: {}, open: {Torso: {scale: [0, 1]}}}");
    // This runs in the middle of a Step. The new state's first value, 2 × 0, must show in that
    // same frame; a pose left for the next one would still read 2.
    Registry::Shared().AddStep(Phase::Timelines, [&] { animator->Play("open"); });
    Step();
    EXPECT_EQ(Part("Torso").LocalScale().x, 0);
}

TEST_F(Animators, FollowTransitionsAndRunTheBehavioursOfEachStay) {
    Animate(R"(
        states:
          idle: {loop: true, tag: calm, to: {yawn: Pick > 1 and not Busy}}
          yawn: {length: 0.1, then: idle, behaviours: [{class: Diary, name: yawn}]}
          walk: {like: idle, when: Walking}
          flinch: {when: Hit})");
    const auto stateAfter = [&](int frames) {
        Step(frames);
        return animator->StateName();
    };

    animator->SetInt("Pick", 2);
    animator->SetBool("Busy", true);
    EXPECT_EQ(stateAfter(1), "idle");
    animator->SetBool("Busy", false);
    EXPECT_EQ(stateAfter(1), "yawn");
    // yawn lasts 6 frames. The frame of entry is no update and the sixth after it leaves, hence
    // "exit after 5". The next seven frames are one to enter again and six to finish.
    EXPECT_EQ(stateAfter(6), "idle");
    EXPECT_EQ(stateAfter(7), "idle");
    EXPECT_THAT(listener->heard, ElementsAre("enter yawn", "exit after 5", "enter yawn", "exit after 5"));

    animator->SetBool("Walking", true);
    // Progress 0.5 below means 30 frames in walk, so it was entered on the first of the 31, ahead
    // of idle's own way to yawn, whose condition also holds.
    EXPECT_EQ(stateAfter(31), "walk");
    EXPECT_NEAR(animator->Progress(), 0.5f, 1e-3);
    EXPECT_EQ(animator->StateTag(), "calm");

    animator->SetBool("Walking", false);
    animator->SetTrigger("Hit");
    EXPECT_EQ(stateAfter(31), "flinch");
    // A trigger restarts even the state that is playing and is used up by doing so; Walking stayed
    // true without restarting walk.
    animator->SetTrigger("Hit");
    Step();
    EXPECT_EQ(animator->Progress(), 0);
    EXPECT_FALSE(animator->GetBool("Hit"));
}

TEST_F(Animators, CountEveryEntryAndLetAFollowerStayWhereItIsPut) {
    Animate(R"(
        states:
          idle: {loop: true}
          yawn: {length: 0.1, then: idle}
          walk: {loop: true, when: Walking})");
    const unsigned start = animator->StateEntries();
    animator->Play("yawn");
    animator->Play("yawn");
    EXPECT_EQ(animator->StateEntries(), start + 1);
    animator->PlayFrom("yawn", 0.5f);
    EXPECT_EQ(animator->StateEntries(), start + 2);

    // This holds back yawn's own "then" as well as walk's condition, so yawn stays at its end
    // after 0.1 seconds. Play still works.
    animator->takesTransitions = false;
    animator->SetBool("Walking", true);
    Pass(0.5f);
    EXPECT_EQ(animator->StateName(), "yawn");
    EXPECT_EQ(animator->Progress(), 1);
    animator->Play("idle");
    Pass(0.5f);
    EXPECT_EQ(animator->StateName(), "idle");

    animator->takesTransitions = true;
    Step();
    EXPECT_EQ(animator->StateName(), "walk");
}

TEST_F(Animators, SurviveAnEventThatSwapsTheControllerOrDestroysTheBody) {
    Animate("states: {a: {Leg: {y: 1}, events: {0.5: [React, Note stale]}}}");
    ProvideYaml("other.controller", "states: {b: {Leg: {x: 1}, events: {0.5: [React, Note stale]}}}");
    // The swap comes in the middle of the event's list, so "Note stale" belongs to a state that is
    // gone and must not be delivered.
    listener->reaction = [&] { animator->SetController(LoadAsset<AnimationController>("other.controller")); };
    // Only about 0.1 seconds are left for b, too few to reach its own event.
    Pass(0.6f);
    EXPECT_EQ(animator->StateName(), "b");
    EXPECT_EQ(Part("Leg").LocalPosition(), Vec3(1, 0, 0));
    EXPECT_THAT(listener->heard, IsEmpty());

    // A Ref turns false once its node is destroyed; body, animator and listener are plain pointers
    // and must not be used after that.
    const Ref<Node> watched = body;
    listener->reaction = [&] { body->DestroyNow(); };
    Pass(1);
    EXPECT_FALSE(watched);
}

TEST_F(Animators, WarnOnceOfAStateThatTheyLack) {
    Animate("states: {idle: {}}");
    animator->Play("fly");
    animator->Play("fly");
    EXPECT_EQ(animator->StateName(), "idle");
    EXPECT_EQ(CountLogLines("has no state \"fly\""), 1);
}

TEST_F(Animators, TellTheContentCheckOfEventsThatCannotBeDelivered) {
    Animate("states: {a: {events: {0: Note fine, 0.2: Shout, 0.4: Count many, 0.6: Note lost.mp3}}}");
    std::vector<std::string> faults;
    // The faults are found without playing anything: Shout is no method, many is no number and
    // lost.mp3 cannot be found. CheckState appends to the same list.
    animator->FindFaults(faults);
    animator->CheckState("fly", faults);
    EXPECT_THAT(faults, ElementsAre(HasSubstr("\"Shout\""), HasSubstr(":1"), HasSubstr("lost.mp3"), HasSubstr("fly")));
}

TEST_F(Animators, RejectAFaultyController) {
    const std::pair<const char*, const char*> cases[] = {
        {"{a: {then: b}}", "unknown animation state \"b\""},
        {"{a: {lenght: 2}}", "\"lenght\" is no setting"},
        {"{a: {length: 0}}", "length above 0"},
        {"{a: {like: a}}", "like itself"},
        {"{a: {when: Pick = 2}}", "is no condition"},
        {"{a: {Arm: {turn: 2}}}", "\"turn\" cannot be animated"},
        {"{a: {Arm: {Paint.color: 2}}}", "no float field"},
        {"{a: {Arm: {x: {0.5: 1, 0.2: 0}}}}", "in order of time"},
        {"{a: {events: {1.5: React}}}", "a time from 0 to 1"},
    };
    for (const auto& [states, fault] : cases) {
        ProvideYaml("faulty.data", std::string("states: ") + states);
        // The construction sits in a lambda because the matcher has to make the throwing call
        // itself.
        EXPECT_THAT([] { AnimationController(LoadAsset<DataAsset>("faulty.data")->data); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(fault)));
    }
}

TEST(Curves, FlowThroughTheirKeysWithoutOvershootingAndKeepTheirPaceInALoop) {
    // The keys are the quarter points of a sine wave; the curve must stay near it without passing
    // 1 at the peaks.
    const Curve swing({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}}, Easing::Smooth, true);
    for (float time = 0; time < 1; time += 0.01f) {
        EXPECT_NEAR(swing.At(time), std::sin(2 * kPi * time), 0.1f);
        EXPECT_LE(std::abs(swing.At(time)), 1);
    }
    // In a loop the turn keeps an even pace, 36 of 360 after a tenth, so it does not slow down at
    // the seam. Without one it starts gently and is still below 12.
    EXPECT_NEAR(Curve({{0, 0}, {1, 360}}, Easing::Smooth, true).At(0.1f), 36, 1e-3);
    EXPECT_LT(Curve({{0, 0}, {1, 360}}, Easing::Smooth, false).At(0.1f), 12);
    EXPECT_EQ(Curve({{0, 1}, {0.5f, 2}}, Easing::Step, false).At(0.49f), 1);
}

}  // namespace
}  // namespace engine
