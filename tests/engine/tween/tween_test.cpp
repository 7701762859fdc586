/*
 * Starts tweens on nodes, widgets and texts, lets a known time pass and compares the value reached
 * with the one the easing should give. Most movement goes through MoveTo, which shifts the card
 * along x and counts completions, so a test can tell a tween that finished from one that was
 * killed. The later tests cover widgets, text shown letter by letter, and a tween set up in data.
 */
#include "engine/tween/tween.h"

#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/tween/tween_player.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using namespace testing;

constexpr float kClose = 1e-4f;

class Tweens : public EngineTest {
protected:
    // Returns the tween for further chaining. A Then added by a test joins the counting one here
    // and does not replace it.
    Tween& MoveTo(float to, float seconds) {
        return tween::Move(node, {to, 0, 0}, seconds).Then([this] { ++completions; });
    }
    float X() const { return node.Position().x; }

    Node& node = Node::Create("Card");
    int completions = 0;
};

TEST_F(Tweens, EasesOutFromTheValueFoundAfterTheDelay) {
    const engine::Ref<Tween> move = &MoveTo(10, 1).After(0.5f);
    Pass(0.25f);
    node.SetPosition({2, 0, 0});

    Pass(0.75f);
    // The start is read when the delay ends, so it is 2, not 0. Halfway through, the default ease
    // has covered 1 - 0.5 * 0.5 = 0.75 of the way: 2 + 8 * 0.75 = 8.
    EXPECT_NEAR(X(), 8, kClose);
    Pass(0.5f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move);
}

TEST(Eases, HaveTheirShapes) {
    EXPECT_NEAR(Eased(Ease::InQuart, 0.5f), 0.0625f, kClose);
    EXPECT_NEAR(Eased(Ease::InOutQuart, 0.75f), 0.96875f, kClose);
    EXPECT_NEAR(Eased(Ease::OutSine, 0.5f), 0.7071f, kClose);
    // This ease overshoots its target by about a tenth near this point before it settles back to
    // 1.
    EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1f, 1e-3f);
}

TEST_F(Tweens, ASpeedSetsTheLength) {
    // With BySpeed the 3 means units per second, so a distance of 6 takes 2 s.
    MoveTo(6, 3).BySpeed().Linear();
    Pass(1);
    EXPECT_NEAR(X(), 3, kClose);
    Pass(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, OnlyUnscaledOnesRunWhileThePauseLasts) {
    Time::SetScale(0);
    MoveTo(5, 0.1f);
    tween::Scale(node, 2, 0.1f).Unscaled();
    Pass(1);

    EXPECT_EQ(X(), 0);
    EXPECT_EQ(node.LocalScale(), Vec3(2));
}

TEST_F(Tweens, KillingDoesNotCompleteButCompletingDoesEvenDuringTheDelay) {
    MoveTo(10, 1).Linear();
    Pass(0.5f);
    tween::Kill(node);
    Pass(1);
    EXPECT_NEAR(X(), 5, kClose);
    EXPECT_EQ(completions, 0);

    MoveTo(20, 1).After(3);
    tween::Complete(node);
    EXPECT_EQ(X(), 20);
    // Longer than the delay and the length together, to show that the completed tween does not run
    // again.
    Pass(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, CallbacksMayKillAndComplete) {
    // The first tween writes 1 and then kills both, so the second gets no turn to write 2.
    MoveTo(1, 0).OnUpdate([&] { tween::Kill(node); });
    MoveTo(2, 0);
    Step(2);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(completions, 0);

    // Completing from inside the completion must not complete again, or the count would pass 1.
    MoveTo(7, 9).OnUpdate([&] { tween::Complete(node); }).Then([&] { tween::Complete(node); });
    Step(2);
    EXPECT_EQ(X(), 7);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, RunOnAHiddenNodeAndDieWithTheirTarget) {
    node.SetActive(false);
    const engine::Ref<Tween> move = &MoveTo(10, 1).Linear();
    Pass(0.5f);
    EXPECT_NEAR(X(), 5, kClose);

    node.DestroyNow();
    Pass(1);
    EXPECT_FALSE(move);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, OneOfNoLengthCompletesOnALaterTick) {
    MoveTo(1, 0).Then([&] { MoveTo(2, 0); });
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    Step();
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, WidgetsFadeFillAndSlide) {
    Node& bar = Spawn("{size: [100, 10], Image: {}, CanvasGroup: {}, Slider: {}}");
    Image& image = *bar.Get<Image>();
    tween::Fade(image, 0, 1).Linear();
    tween::Fill(image, 0, 2).Linear();
    tween::Fade(*bar.Get<CanvasGroup>(), 0, 1).Linear();
    tween::Slide(*bar.Get<Slider>(), 1, 1).Linear();
    tween::MoveAnchored(bar, {0, -50}, 1).Linear();
    Pass(0.5f);
    // Ends only the two tweens aimed at the image, at half of its fade and a quarter of its fill;
    // those on the same node's other parts run on.
    tween::Kill(image);
    Pass(0.5f);

    EXPECT_NEAR(image.GetColor().a, 0.5f, kClose);
    EXPECT_NEAR(image.FillAmount(), 0.75f, kClose);
    EXPECT_EQ(bar.Get<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(bar.Get<Slider>()->GetValue(), 1);
    EXPECT_EQ(bar.GetRect().AnchoredPosition(), Vec2(0, -50));
}

TEST_F(Tweens, RevealingSetsTheWholeTextAndShowsMoreOfItsLettersWithoutCountingTags) {
    Text& label = *Spawn("{size: [300, 40], Text: {}}").Get<Text>();
    tween::Reveal(label, "1<2 <color=#FF0000>木头</color>!", 10).BySpeed().Linear();

    EXPECT_EQ(label.GetText(), "1<2 <color=#FF0000>木头</color>!");
    EXPECT_EQ(label.ShownLetters(), 0u);
    Pass(0.5f);
    // The lone "<" and the space count as letters but the tags do not, which makes seven in all;
    // at 10 a second, 0.5 s shows five.
    EXPECT_EQ(label.ShownLetters(), 5u);
    Pass(0.2f);
    EXPECT_EQ(label.ShownLetters(), 7u);
    label.SetText("next");
    EXPECT_EQ(label.ShownLetters(), std::nullopt) << "a new text shows whole";
}

TEST_F(Tweens, TypingCountsCharactersAndKeepsMarkupWhole) {
    Text& label = *Spawn("{size: [300, 40], Text: {}}").Get<Text>();
    tween::Type(label, "1<2 <color=#FF0000>木头</color>!", 10).BySpeed().Linear();

    Pass(0.5f);
    // Here the text itself grows, and the open colour tag is closed at every stage.
    EXPECT_EQ(label.GetText(), "1<2 <color=#FF0000>木</color>");
    Pass(0.2f);
    EXPECT_EQ(label.GetText(), "1<2 <color=#FF0000>木头</color>!");
    EXPECT_FALSE(tween::IsRunning(label));
}

TEST_F(Tweens, OneSetInDataCanBeRewrittenAndReplayed) {
    Node& line = Spawn(R"(
angle: 10
TweenPlayer: {property: Rotation, value: -30, ease: Linear, start: Enabled, onComplete: [{hide: .}]}
)");
    TweenPlayer& player = *line.Get<TweenPlayer>();
    Pass(0.5f);
    // Halfway from 10 to -30 is -10, which reads back as 350.
    EXPECT_NEAR(line.LocalAngles().z, 350, 1e-3f);

    player.value = 45;
    player.seconds = 2;
    // Replaces the run still under way; had that one finished, its onComplete would have hidden
    // the line before the next check.
    player.Play().Then([&] { ++completions; });
    Pass(1);
    EXPECT_TRUE(line.IsActiveSelf());
    Pass(1);
    EXPECT_NEAR(line.LocalAngles().z, 45, 1e-3f);
    EXPECT_FALSE(line.IsActiveSelf());
    EXPECT_EQ(completions, 1);
}

}  // namespace
