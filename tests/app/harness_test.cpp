/*
 * Tests the test harness itself: that its clicks obey what a player could see and reach, that
 * waiting ends at a limit, and that a restart keeps saved preferences while the random numbers
 * begin again. The interface is spawned from text, and a small listener counts the clicks that get
 * through to a button.
 */
#include "engine/base/preferences.h"
#include "engine/base/random.h"
#include "engine/canvas/pointer.h"
#include "support/game/game_test.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class PressCounter : public engine::Component, public engine::PressListener {
public:
    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent&) override {}
    void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }

    int clicks = 0;
};

using Harness = GameTest;

TEST_F(Harness, ClicksOnlyWhatAPlayerCouldReach) {
    Spawn(R"(
Canvas: {}
children:
  Shop:
    size: [600, 400]
    Image: {}
    children:
      Buy: {size: [200, 80], Image: {}, children: {Label: {size: [200, 80], Text: {text: "<color=#FF0000>Buy</color> it"}}}}
      Far: {at: [3000, 0], size: [200, 80], Image: {}, children: {Label: {size: [200, 80], Text: {text: Unseen}}}}
  Veil: {size: [900, 900], Image: {}})");
    const auto& counter = game.Shown("Shop/Buy").Add<PressCounter>();
    game.Step();

    // The veil comes after the shop and covers its middle, so it takes the press. It has to be
    // hidden before the later clicks on the button can succeed.
    EXPECT_THAT([&] { game.Click("Buy"); }, ThrowsMessage<std::runtime_error>(HasSubstr("lands on \"Spawned/Veil\"")));
    game.Shown("Veil").SetActive(false);
    EXPECT_THAT([&] { game.Click("Veil"); }, ThrowsMessage<std::runtime_error>(HasSubstr("not shown")));
    EXPECT_THAT([&] { game.Click("Far"); }, ThrowsMessage<std::runtime_error>(HasSubstr("off the screen")));
    EXPECT_EQ(counter.clicks, 0);

    game.Click("Shop/Buy");
    game.Click(game.Labelled("Buy it"));
    game.Drag("Buy", engine::Vec2(5, 5));
    // The two clicks count, one by path and one by label; the drag by (5, 5) adds no third.
    EXPECT_EQ(counter.clicks, 2);
    // The colour tags are left out of the text, and the label beyond the screen's edge is not
    // listed.
    EXPECT_THAT(game.Texts(), testing::ElementsAre("Buy it"));
}

TEST_F(Harness, GivesUpWaitingAtItsLimit) {
    // Thirty frames in half a second means that the harness steps at 60 frames a second.
    EXPECT_NEAR(game.StepUntil([] { return engine::Time::Frame() >= 30; }), 0.5f, 0.02f);
    // The error names the file of the waiting test, so a timeout can be traced to its caller.
    EXPECT_THAT([&] { game.StepUntil([] { return false; }, 1); },
                ThrowsMessage<std::runtime_error>(HasSubstr("harness_test.cpp")));
}

TEST_F(Harness, ARestartKeepsTheDataFolderAndReplaysTheSeed) {
    const auto draw = engine::Random::Shared().Bits();
    engine::Preferences::Shared().SetInt("visits", 3);

    game.Restart();

    EXPECT_EQ(engine::Preferences::Shared().GetInt("visits"), 3);
    // The first draw after the restart equals the one taken before it, so nothing may draw from
    // the shared generator between Restart and this line.
    EXPECT_EQ(engine::Random::Shared().Bits(), draw);
}

}  // namespace
