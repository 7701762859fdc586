/*
 * Builds small windows from YAML, drives them with a simulated pointer and clock, and checks what
 * the widgets report or how large they become. The PressButtons tests count or list callbacks, so
 * both the number and the order of calls matter. The AutoSize tests step the game before
 * measuring, since sizes follow content only once a layout has run.
 */
#include "ui/widgets/press_buttons.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/game_test.h"
#include "ui/widgets/auto_size.h"
#include "ui/widgets/custom_image.h"

namespace {

class PressButtons : public GameTest {
protected:
    engine::Node& Button(std::string_view szComponent) {
        // Doubled braces are literal ones for fmt, and the lone pair takes the component:
        // "CUIPointerTrigger" gives {Bt: {from: ui/button, CUIPointerTrigger: {}}}.
        return Spawn(fmt::format("from: ui/window\nchildren: {{Bt: {{from: ui/button, {}: {{}}}}}}", szComponent))
            .Find("Bt")
            ->Root();
    }

    CUIPointerTrigger& Trigger(bool bWithLongPress = true) {
        auto& trigger = *Button("CUIPointerTrigger").Find<CUIPointerTrigger>("Bt");
        trigger.SetPointerDownCallback([this] { listHeard.push_back("down"); });
        trigger.SetPointerUpCallback([this] { listHeard.push_back("up"); });
        trigger.SetLongPressUpCallback([this] { listHeard.push_back("long up"); });
        // Leaving this callback out is what the trigger goes by: without it, a long hold also
        // reports no "long up", though that callback is set.
        if (bWithLongPress) trigger.SetLongPressCallback([this] { listHeard.push_back("long"); });
        game.Step();
        return trigger;
    }

    std::vector<std::string> listHeard;
};

TEST_F(PressButtons, APointerTriggerTellsAShortPressFromALongOne) {
    Trigger();
    game.PressPointer("Bt");
    // With 0.15 s counted as short and the 0.5 s below as long, the threshold lies between the
    // two.
    game.Pass(0.15f);
    game.ReleasePointer();
    EXPECT_THAT(listHeard, testing::ElementsAre("down", "up"));

    listHeard.clear();
    // Stops game time, so the hold below can only become long if the trigger counts real time.
    CTimeScaleMgr::Instance().AddTimeScaleNode(eTimeScaleReasonEnum::OpenUI);
    game.PressPointer("Bt");
    game.Pass(0.5f);
    game.ReleasePointer();
    EXPECT_THAT(listHeard, testing::ElementsAre("down", "long", "long up", "up")) << "also while the game stands still";
}

TEST_F(PressButtons, APointerTriggerWithoutALongPressActionReportsNone) {
    Trigger(false);
    game.PressPointer("Bt");
    game.Pass(1);
    game.ReleasePointer();
    EXPECT_THAT(listHeard, testing::ElementsAre("down", "up"));
}

TEST_F(PressButtons, APointerTriggerDisabledInAPressReportsTheRelease) {
    CUIPointerTrigger& trigger = Trigger();
    game.PressPointer("Bt");
    game.Pass(0.5f);
    // Disabling the trigger has to end the press itself, as the pointer is never released here.
    // The later half second shows that enabling it again does not resume the press, which would
    // add a second "long".
    trigger.SetEnabled(false);
    trigger.SetEnabled(true);
    game.Pass(0.5f);
    EXPECT_THAT(listHeard, testing::ElementsAre("down", "long", "long up", "up"));
    EXPECT_FALSE(trigger.IsPressed());
}

TEST_F(PressButtons, ANumberButtonRepeatsFasterTheLongerItIsHeld) {
    auto& button =
        *Spawn("from: ui/window\nchildren: {Bt: {from: ui/widgets/number_button}}").Find<CUINumberButton>("Bt");
    int nSteps = 0;
    button.onExecuteCallback.Add([&] { ++nSteps; });
    game.Step();
    game.PressPointer("Bt");
    game.Pass(0.25f);
    EXPECT_EQ(nSteps, 0);
    // The hold is now 1 s long and has made 6 to 8 steps. The next second must bring the total
    // above 25, so the interval shrinks during one hold.
    game.Pass(0.75f);
    EXPECT_NEAR(nSteps, 7, 1);
    game.Pass(1);
    EXPECT_GT(nSteps, 25) << "past one and a half seconds it steps about every frame";

    game.ReleasePointer();
    nSteps = 0;
    game.PressPointer("Bt");
    game.Pass(0.25f);
    EXPECT_EQ(nSteps, 0) << "a new press starts slow again";
    game.ReleasePointer();
}

constexpr std::string_view kSliderButton = R"(
from: ui/window
children:
  Confirm: {from: ui/widgets/slider_button, children: {Bt_ButtonConfirm/Label: {Text: {text: 建造}}}}
)";

TEST_F(PressButtons, ASliderButtonFillsInRealTimeAndCallsBackOnce) {
    auto& button = *Spawn(kSliderButton).Find<CUISliderButton>("Confirm");
    int nClicks = 0;
    button.Init([&] { ++nClicks; });
    game.Step();
    // Without a running Play, a click calls the Init action directly.
    game.Click("Bt_ButtonConfirm");
    EXPECT_EQ(nClicks, 1);

    int nOld = 0, nNew = 0;
    button.Play(3, [&] { ++nOld; });
    game.Pass(1);
    // Breaking off after 1 of 3 seconds must also drop the callback. nOld is checked only at the
    // end, well after those 3 seconds would have run out.
    button.BreakOff();
    EXPECT_FALSE(game.IsShown("Slider_ButtonProgress"));
    CTimeScaleMgr::Instance().AddTimeScaleNode(eTimeScaleReasonEnum::OpenUI);
    button.SetState(CUISliderButton::eButtonState::Block);
    button.Play(3, [&] { ++nNew; });
    EXPECT_TRUE(game.IsShown("Slider_ButtonProgress"));
    game.Pass(1.5f);
    game.Screenshot("widgets/slider_button");
    // 1.5 + 1.4 = 2.9 s is just short of the 3 s asked for, and the next 0.2 s passes it. The
    // further second would show up a repeated call.
    game.Pass(1.4f);
    EXPECT_EQ(nNew, 0);
    game.Pass(0.2f);
    game.Pass(1);
    EXPECT_EQ(nOld, 0);
    EXPECT_EQ(nNew, 1);
    EXPECT_TRUE(game.IsShown("Bt_ButtonBlock"));
    EXPECT_FALSE(game.IsShown("Slider_ButtonProgress"));
}

TEST_F(PressButtons, ASliderButtonWithoutItsBarFinishesAtOnce) {
    auto& button =
        *Spawn("from: ui/window\nchildren: {Confirm: {CUISliderButton: {}}}").Find<CUISliderButton>("Confirm");
    bool bDone = false;
    // This window has no progress bar to fill. The callback has to run inside Play, as no frame is
    // stepped before the check.
    button.Play(3, [&] { bDone = true; });
    EXPECT_TRUE(bDone);
}

class AutoSize : public GameTest {};

TEST_F(AutoSize, FramesAndBackgroundsFollowTheirContent) {
    engine::Node& window = Spawn(R"(
from: ui/window
children:
  Lb_Text: {from: ui/body_text, size: [300, 48], SizeFitter: {width: true}, Text: {text: 木头}}
  Frame: {CAutoSizeWithContentSizeFitter: {targetFitter: ../Lb_Text, x: 40, y: 20, max_x: 200}}
  Back: {CUITextBGAutoSize: {m_pText: ../Lb_Text}}
  Lb_Narrow: {from: ui/body_text, size: [300, 48], CTextAdjustWidth: {}, Text: {text: 石}}
)");
    game.Step(2);
    const auto size = [&](std::string_view szName) { return window.Find(szName)->GetRect().Size(); };
    const engine::Vec2 vText = size("Lb_Text");
    // Only the width has a cap: a text 180 wide would give min(220, 200) = 200, while the height
    // is the text's plus 20.
    EXPECT_EQ(size("Frame"), engine::Vec2(std::min(vText.x + 40, 200.0f), vText.y + 20));
    EXPECT_EQ(size("Back"), vText + engine::Vec2(25, 10));
    EXPECT_LT(size("Lb_Narrow").x, 100);

    window.Find<engine::Text>("Lb_Narrow")->SetText("一段很长很长很长很长很长很长很长的文字");
    window.Find<engine::Text>("Lb_Text")->SetText("");
    game.Step(2);
    EXPECT_EQ(size("Lb_Narrow").x, 300) << "no wider than it was designed";
    // An empty text collapses the background to nothing, rather than leaving its 25 by 10 margin
    // on show.
    EXPECT_EQ(size("Back"), engine::Vec2());
}

TEST_F(AutoSize, ACustomImageDrawsItsPolygonAndNothingWithFewerThanThreePoints) {
    engine::Node& window = Spawn(R"(
from: ui/window
children:
  Area: {size: [400, 400], CUICustomImage: {color: "#ff0000", m_arrayPoints: [[-200, -200], [200, -200], [0, 200]]}}
)");
    auto& image = *window.Find<CUICustomImage>("Area");
    const auto red = [&] { return game.Look()->GetPixel(960, 500).r > 0.9f; };
    // The pixel has to be red first, or the two checks for its absence below would prove nothing.
    EXPECT_TRUE(red());
    const std::vector<engine::Vec2> listTwo{{-200, -200}, {200, 200}};
    // Two points span no area, so the old polygon must vanish instead of staying on screen. A null
    // list has the same effect.
    image.RefreshMesh(&listTwo);
    EXPECT_FALSE(red());
    image.RefreshMesh(nullptr);
    EXPECT_FALSE(red());
}

}  // namespace
