/*
 * Posts raw input events and checks the state that polling reports a frame later: key edges, eased
 * axes and the release that comes with lost focus. Send queues its events and then steps once, so
 * events given together fall into the same frame, and a bare Step is a frame without input.
 */
#include "engine/input/input.h"

#include "support/engine_test.h"

using namespace engine;

namespace {

class Keyboard : public EngineTest {
protected:
    void Send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) Input::Post(event);
        Step();
    }
    // The flags stand in the order down, held, up, which the expected triples rely on.
    static std::array<bool, 3> StateOf(Key key) {
        return {Input::WentDown(key), Input::IsHeld(key), Input::WentUp(key)};
    }
};

TEST_F(Keyboard, AKeyGoesDownAndUpForOneFrameEachAndAQuickTapIsNotLost) {
    Send({KeyChange{Key::E}});
    EXPECT_THAT(StateOf(Key::E), testing::ElementsAre(true, true, false));
    Send({KeyChange{Key::E}});
    EXPECT_THAT(StateOf(Key::E), testing::ElementsAre(false, true, false)) << "a repeat is no new press";
    Send({KeyChange{Key::E, false}});
    EXPECT_THAT(StateOf(Key::E), testing::ElementsAre(false, false, true));
    // Press and release share a frame: both edges show, yet the key is not held.
    Send({KeyChange{Key::E}, KeyChange{Key::E, false}});
    EXPECT_THAT(StateOf(Key::E), testing::ElementsAre(true, false, true));
    Step();
    EXPECT_THAT(StateOf(Key::E), testing::Each(false));
}

TEST_F(Keyboard, AxesEaseInEvenWhilePausedAndTurnRoundAtOnce) {
    Time::SetScale(0);
    // At time scale 0 the axis must still move, so easing cannot run on scaled time.
    Send({KeyChange{Key::D}, KeyChange{Key::Down}, WheelTurn{2}});
    EXPECT_EQ(Input::RawAxis("Horizontal"), 1);
    EXPECT_EQ(Input::RawAxis("Vertical"), -1);
    EXPECT_THAT(Input::Axis("Horizontal"), testing::AllOf(testing::Gt(0), testing::Lt(0.5f)));
    EXPECT_FLOAT_EQ(Input::Axis("Mouse ScrollWheel"), 0.2f);

    Pass(0.2f);
    EXPECT_EQ(Input::Axis("Horizontal"), 1);
    EXPECT_EQ(Input::Axis("Mouse ScrollWheel"), 0);

    // Down is still held, so W cancels it to 0.
    Send({KeyChange{Key::D, false}, KeyChange{Key::Left}, KeyChange{Key::W}});
    EXPECT_LT(Input::Axis("Horizontal"), 0);
    EXPECT_EQ(Input::RawAxis("Vertical"), 0);
}

TEST_F(Keyboard, LosingTheFocusLetsGoOfEverything) {
    std::vector<bool> notices;
    Input::OnFocusChanged().Add([&](bool focused) { notices.push_back(focused); });
    Send({KeyChange{Key::W}, PointerChange{kLeftMouse, {5, 5}}, PointerChange{0, {9, 9}}, PointerMove{0, {7, 8}}});
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(7, 8));
    EXPECT_EQ(Input::MousePosition(), Vec2(5, 5));

    // The second loss changes nothing and must bring no second notice.
    Send({FocusChange{false}, FocusChange{false}});

    EXPECT_TRUE(Input::WentUp(Key::W));
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_THAT(Input::Touches(), testing::IsEmpty());
    EXPECT_THAT(notices, testing::ElementsAre(false));
}

}  // namespace
