/*
 * Plays pointer and key input to joysticks and checks what they report. The fixture spawns one
 * from the HUD's prefab, subscribes to its events and lets it become ready; each event is then
 * logged as a short string in one list. Most tests call the pointer handlers directly and step the
 * game by hand, so the exact order and number of entries can be compared. The key tests hold keys
 * instead and let the components beside the joystick press it. Sticks in one test share the list,
 * so it is cleared between phases.
 */
#include "hud/input/joystick.h"

#include "core/events.h"
#include "engine/scene/time.h"
#include "support/game/game_test.h"

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The stick sits with its rest point at (400, 400) on a canvas of scale 1; its base is 240 across.
constexpr Vec2 kRest{400, 400};

class Joystick : public GameTest {
protected:
    // szFields fills the braces of the CUIJoystick entry and szParts becomes a further line of the
    // same node, so "m_bCanDrag: false" yields "CUIJoystick: {m_bCanDrag: false}". Doubled braces
    // in the text are fmt's escape for single ones.
    CUIJoystick& Stick(std::string_view szFields = "", std::string_view szParts = "") {
        engine::Node& window = Spawn(fmt::format(R"(
from: ui/window
children:
  Stick:
    from: windows/hud/hud_stick
    anchors: [0, 0]
    at: [{}, {}]
    CUIJoystick: {{{}}}
    {}
  Cancel: {{anchors: [0, 0], at: [400, 700], size: [100, 100], Image: {{}}}}
)",
                                                 kRest.x, kRest.y, szFields, szParts));
        auto& stick = *window.Find<CUIJoystick>("Stick");
        Listen(stick);
        // A press made before the rest point is taken reports nothing, so the stick gets time to
        // become ready before a test touches it.
        game.Pass(0.2f);
        return stick;
    }

    /// Notes each call in words, with the drag rounded to whole pixels.
    void Listen(CUIJoystick& stick) {
        // The game outlives the fixture's members, and its joysticks report a cancel as they go.
        const auto note = [pHeard = pHeard](std::string_view szWhat, Vec2 v2Dir) {
            // Rounding hides fractions: a drag of 4.9 would read as 5, and a unit direction to the
            // right reads "1,0".
            pHeard->push_back(fmt::format("{} {},{}", szWhat, std::lround(v2Dir.x), std::lround(v2Dir.y)));
        };
        stick.onJoystickDown.Add([note](Vec2 v2Dir, Vec2) { note("down", v2Dir); });
        stick.onJoystickUpdate.Add([note](Vec2 v2Dir, Vec2) { note("update", v2Dir); });
        stick.onJoystickStartLongPress.Add([note](Vec2 v2Dir, Vec2) { note("long", v2Dir); });
        stick.onJoystickUp.Add([note](Vec2 v2Dir, Vec2, bool bLong) { note(bLong ? "up long" : "up", v2Dir); });
        stick.onJoystickCancel.Add([pHeard = pHeard] { pHeard->push_back("cancel"); });
    }

    static engine::PointerEvent At(Vec2 v2Pos, int nPointer = engine::kLeftMouse) {
        return {.pointer = nPointer, .position = v2Pos};
    }

    // Must stay declared before heard, which binds to the vector it owns. Clearing heard empties
    // that vector in place, so the listeners go on writing to the list the test reads.
    std::shared_ptr<std::vector<std::string>> pHeard = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& heard = *pHeard;
};

TEST_F(Joystick, ReportsATapAsADownAndAnUpOrNothingWhileItsDelayRuns) {
    auto& quick = Stick();
    quick.OnPointerDown(At(kRest));
    game.Pass(0.1f);
    quick.OnPointerUp(At(kRest));
    EXPECT_THAT(heard, ElementsAre("down 0,0", "up 0,0")) << "a still press reports no update";

    heard.clear();
    auto& delayed = Stick("m_bPointerDownDelay: true");
    delayed.OnPointerDown(At(kRest));
    // Let go after 0.1 s, the delayed press is dropped for good: the further 0.3 s bring no late
    // down. Held for 0.15 s it reports both, so the delay ends between the two.
    game.Pass(0.1f);
    delayed.OnPointerUp(At(kRest));
    game.Pass(0.3f);
    EXPECT_THAT(heard, IsEmpty());

    delayed.OnPointerDown(At(kRest));
    game.Pass(0.15f);
    delayed.OnPointerUp(At(kRest));
    EXPECT_THAT(heard, ElementsAre("down 0,0", "up 0,0"));
}

TEST_F(Joystick, UpdatesFromFivePixelsAndReachesTheLongPressOnceBeforeThatPassUpdates) {
    auto& stick = Stick();
    stick.OnPointerDown(At(kRest));
    // Just short of the threshold: ten steps pass without an update. A drag of exactly 5 counts.
    stick.OnDrag(At(kRest + Vec2{4.9f, 0}));
    game.Step(10);
    EXPECT_THAT(heard, ElementsAre("down 0,0"));

    stick.OnDrag(At(kRest + Vec2{0, 5}));
    game.Step(3);
    EXPECT_THAT(heard, ElementsAre("down 0,0", "update 0,5", "update 0,5", "update 0,5"));
    game.Pass(0.1f);
    const auto long_press = std::ranges::find(heard, "long 0,5");
    ASSERT_NE(long_press, heard.end());
    EXPECT_EQ(std::ranges::count(heard, "long 0,5"), 1);
    EXPECT_EQ(*std::next(long_press), "update 0,5");
    // Index 6 means the down and five updates come first, so the sixth dragging step brings the
    // long press. The ten steps spent below the threshold added nothing, or it would have come
    // sooner.
    EXPECT_EQ(long_press - heard.begin(), 6) << "the count towards the long press only grows while dragging";

    stick.OnPointerUp(At(kRest + Vec2{0, 5}));
    EXPECT_EQ(heard.back(), "up long 0,5");

    heard.clear();
    stick.OnPointerDown(At(kRest));
    stick.OnDrag(At(kRest + Vec2{20, 0}));
    game.Step(2);
    stick.OnPointerUp(At(kRest + Vec2{20, 0}));
    EXPECT_THAT(heard, ElementsAre("down 0,0", "update 20,0", "update 20,0", "up 20,0")) << "a new press counts anew";
}

TEST_F(Joystick, KeepsTheKnobWithinTheRimAndNormalisesByHalfTheBase) {
    auto& stick = Stick();
    const Vec2 v2Press = kRest + Vec2{50, 0};
    stick.OnPointerDown(At(v2Press));
    // The drag of (300, 400) is 500 long and is cut to the rim at 120, half of the base's 240,
    // giving (72, 96), or (0.6, 0.8) once divided by 120. Measured from the rest point instead of
    // the press, x would be about 79.
    stick.OnDrag(At(v2Press + Vec2{300, 400}));
    EXPECT_NEAR(glm::length(stick.GetDirVector()), 120, 1e-3f);
    EXPECT_NEAR(stick.GetDirVector().x, 72, 1e-3f);
    game.Step();
    EXPECT_NEAR(stick.GetNormalizedVector().x, 0.6f, 1e-4f);
    EXPECT_NEAR(stick.GetNormalizedVector().y, 0.8f, 1e-4f);
    EXPECT_EQ(heard.front(), "down 0,0") << "the base jumped to the press";
}

TEST_F(Joystick, AButtonThatCannotDragUpdatesWithZeroInEveryPassAndNeverPressesLong) {
    auto& button = Stick("m_bCanDrag: false");
    button.OnPointerDown(At(kRest + Vec2{30, 30}));
    button.OnDrag(At(kRest + Vec2{90, 0}));
    game.Pass(0.2f);
    button.OnPointerUp(At(kRest));
    EXPECT_EQ(heard.front(), "down 0,0");
    // The last drag, (490, 400), less the press at (430, 430) gives (60, -30). The place of the
    // release itself, which would give (-30, -30), does not count.
    EXPECT_EQ(heard.back(), "up 60,-30") << "the up still tells how far the pointer went";
    EXPECT_EQ(std::ranges::count(heard, "update 0,0"), 12);
    // One down, twelve updates for 0.2 s at 60 steps a second, and one up, which leaves no room
    // for a long press.
    EXPECT_EQ(heard.size(), 14u);
}

TEST_F(Joystick, LettingGoOverTheCancelAreaCancelsUnlessThePointerLeftItAgain) {
    auto& stick = Stick("m_pCancelArea: ../Cancel");
    // Shared with the listener rather than captured by reference, because the joystick outlives
    // the test's body and still reports a cancel as it goes.
    const auto pUpEvents = std::make_shared<int>(0);
    stick.JoystickUpEvent.Add([pUpEvents] { ++*pUpEvents; });
    stick.OnPointerDown(At(kRest));
    stick.OnDrag(At({420, 690}));
    stick.OnPointerUp(At({420, 690}));
    EXPECT_THAT(heard, ElementsAre("down 0,0", "cancel"));

    heard.clear();
    stick.OnPointerDown(At(kRest));
    stick.OnDrag(At({400, 700}));
    stick.OnDrag(At({400, 520}));
    stick.OnPointerUp(At({400, 520}));
    EXPECT_THAT(heard, ElementsAre("down 0,0", "up 0,120"));
    // JoystickUpEvent fires for the cancelled release as well as for the ordinary one.
    EXPECT_EQ(*pUpEvents, 2);
}

TEST_F(Joystick, ListensOnlyToTheLeftButtonAndToThePointerThatHoldsIt) {
    auto& stick = Stick();
    stick.OnPointerDown(At(kRest, engine::kRightMouse));
    stick.OnPointerDown(At(kRest, engine::kMiddleMouse));
    EXPECT_THAT(heard, IsEmpty());

    stick.OnPointerDown(At(kRest));
    // A second press by the pointer that already holds the stick gives no second down, and the
    // right button's drag and release leave the hold untouched.
    stick.OnPointerDown(At(kRest + Vec2{30, 0}));
    stick.OnDrag(At(kRest + Vec2{60, 0}, engine::kRightMouse));
    stick.OnPointerUp(At(kRest, engine::kRightMouse));
    EXPECT_THAT(heard, ElementsAre("down 0,0"));
    stick.OnPointerUp(At(kRest));
    EXPECT_THAT(heard, ElementsAre("down 0,0", "up 0,0"));
}

TEST_F(Joystick, IsCancelledWhenSwitchedOffOrTheGameLosesTheFocus) {
    auto& stick = Stick();
    stick.OnPointerDown(At(kRest));
    stick.OnDrag(At(kRest + Vec2{40, 0}));
    stick.SetEnabled(false);
    EXPECT_THAT(heard, ElementsAre("down 0,0", "cancel"));
    EXPECT_FALSE(stick.OwnsPointer());

    heard.clear();
    stick.SetEnabled(true);
    stick.SetEnabled(false);
    EXPECT_THAT(heard, ElementsAre("cancel")) << "an idle joystick reports a lone cancel";

    heard.clear();
    stick.SetEnabled(true);
    game.Pass(0.2f);
    stick.OnPointerDown(At(kRest));
    engine::Input::Post(engine::FocusChange{false});
    game.Step();
    EXPECT_THAT(heard, ElementsAre("down 0,0", "cancel"));
    // Gives the focus back, so that the loss does not outlast the test.
    engine::Input::Post(engine::FocusChange{true});
    game.Step();
}

TEST_F(Joystick, WaitsForItsRestPointAfterEachEnablingThatFindsItUnready) {
    // Spawned without Stick(), whose wait would make the joystick ready before the press.
    engine::Node& window = Spawn("from: ui/window\nchildren: {Stick: {from: windows/hud/hud_stick, at: [0, 0]}}");
    auto& stick = *window.Find<CUIJoystick>("Stick");
    Listen(stick);
    stick.OnPointerDown(At(kRest));
    game.Pass(0.05f);
    stick.SetEnabled(false);
    EXPECT_THAT(heard, IsEmpty()) << "nothing is reported before the rest point is taken";
    // Time spent switched off does not count towards becoming ready; only the wait after the next
    // enabling does.
    game.Pass(0.2f);
    EXPECT_FALSE(stick.IsInit());

    stick.SetEnabled(true);
    game.Pass(0.2f);
    EXPECT_TRUE(stick.IsInit());
}

class MoveKeys : public Joystick {
protected:
    // The stick is made in the constructor's body, when the base's list already exists and the
    // pointer's own initialiser has run.
    MoveKeys() { stick = &Stick("", "CUIJoystick_MovePC: {}"); }

    CUIJoystick* stick = nullptr;
};

TEST_F(MoveKeys, PressSteerAndLetGoOfTheirJoystick) {
    game.Hold(engine::Key::D);
    game.Pass(0.5f);
    game.Release(engine::Key::D);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "down 0,0");
    EXPECT_EQ(heard.back(), "up 0,0");
    // 0.5 s is about 30 steps, so 25 leaves a few for the press to begin.
    EXPECT_GE(std::ranges::count(heard, "update 1,0"), 25) << "one update of the unit direction each step";
    EXPECT_EQ(std::ranges::count(heard, "down 0,0"), 1);
}

TEST_F(MoveKeys, LetGoWhileTheInputIsBlocked) {
    class Blocker final : public engine::Object, public BaseCore::IEventVoteSink {
        // A single vote of false is enough to block the input.
        bool OnVote(eMSG::EVENT, int, const engine::Any&) override { return false; }
    } blocker;
    game.Hold(engine::Key::W);
    game.Step(3);
    Events::SubVote(&blocker, eMSG::Vote_NotBlockInput);
    game.Step(2);
    EXPECT_EQ(heard.back(), "up 0,0");
    // The sink is a local object registered by address, so it is taken off before it goes out of
    // scope.
    Events::UnSubVote(&blocker, eMSG::Vote_NotBlockInput);
    game.Release(engine::Key::W);
}

TEST_F(Joystick, MoveKeysPressAgainWhenTheirFirstPressFoundTheJoystickUnready) {
    engine::Node& window =
        Spawn("from: ui/window\nchildren: {Pad: {from: windows/hud/hud_stick, at: [0, 0], CUIJoystick_MovePC: {}}}");
    auto& pad = *window.Find<CUIJoystick>("Pad");
    Listen(pad);
    game.Hold(engine::Key::A);
    game.Pass(0.3f);
    EXPECT_EQ(std::ranges::count(heard, "down 0,0"), 1) << "pressed once it is ready";

    pad.SetEnabled(false);
    // The key stays down throughout, so the second down comes from the hold and not from a new key
    // press.
    pad.SetEnabled(true);
    game.Pass(0.3f);
    EXPECT_EQ(std::ranges::count(heard, "down 0,0"), 2) << "pressed again after a forced cancel";
    game.Release(engine::Key::A);
    EXPECT_EQ(heard.back(), "up 0,0") << "the release of the keys reaches the joystick";
}

TEST_F(Joystick, KeyEHoldsTheFireButtonWithUpdatesAlone) {
    auto& fire = Stick("m_bCanDrag: false", "CUIJoystick_ShootPC: {}");
    game.Hold(engine::Key::E);
    game.Step(4);
    game.Release(engine::Key::E);
    game.Step(3);
    // Each also passes on an empty list, so the size is checked first.
    EXPECT_GE(heard.size(), 4u);
    EXPECT_THAT(heard, testing::Each("update 0,0")) << "no down, and no up unless the mouse holds it";

    heard.clear();
    fire.OnPointerDown(At(kRest));
    game.Hold(engine::Key::E);
    // No pointer release is sent here: letting go of the key is what ends the mouse's press.
    game.Release(engine::Key::E);
    EXPECT_EQ(heard.back(), "up 0,0");
}

}  // namespace
