/*
 * Shows lines in a talk bubble and measures its size, its typing speed and when it goes away. The
 * bubble is spawned once per test inside a bare window, and the tests pass game time to follow the
 * typing.
 */
#include "windows/buildings/panel_talk.h"

#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/game_test.h"

namespace {

/// The bubble as the merchants' windows carry it: a line at most 420 wide.
class MerchantTalk : public GameTest {
protected:
    MerchantTalk() {
        pTalk = Spawn("from: ui/window\nchildren:\n  Talk: {from: ui/widgets/panel_talk, at: [0, -200]}\n")
                    .Find<CUIPanelTalk>("Talk");
        game.Step();
    }

    engine::Node& Bubble() const { return pTalk->GetNode(); }
    std::string Shown() const { return Bubble().Find<engine::Text>("Lb_Text")->GetText(); }

    CUIPanelTalk* pTalk = nullptr;
};

TEST_F(MerchantTalk, GrowsToAShortLineAndWrapsALongOneAtTheWidthOfItsLabel) {
    EXPECT_FALSE(Bubble().FindChild("Lb_Text")->IsActiveSelf());
    pTalk->Show("好", false, 0);
    // Read right after Show with no step between, so the bubble has to be laid out within the
    // call.
    const float fShort = Bubble().GetRect().Size().x;
    EXPECT_GT(fShort, 0);
    EXPECT_LT(fShort, 100);

    pTalk->Show(std::string(60, 'w'), false, 0);
    EXPECT_FLOAT_EQ(Bubble().GetRect().Size().x, 420);
    EXPECT_GT(Bubble().GetRect().Size().y, 60);
}

TEST_F(MerchantTalk, TypesFiftyCharactersASecondWhileTheGameStandsStillAndStaysUntilHidden) {
    // Holds the game's time still, so the typing below can advance only on a clock that ignores
    // the pause.
    CPauseRequest pause;
    pause.Take(eTimeScaleReasonEnum::OpenUI);
    const std::string szLine(100, 'a');
    pTalk->Show(szLine, false, 0);
    game.Pass(1);
    // One second at fifty a second is about 50 characters; the bounds leave room for frame timing.
    EXPECT_GT(Shown().size(), 30u);
    EXPECT_LT(Shown().size(), 70u);
    // After 2.1 seconds 105 characters would be due, more than the 100 of the line.
    game.Pass(1.1f);
    EXPECT_EQ(Shown(), szLine);
    game.Screenshot("windows/merchant_talk");

    game.Pass(3);
    EXPECT_TRUE(Bubble().FindChild("Lb_Text")->IsActiveSelf());
    pTalk->Hide();
    // Hiding switches off the child, while the widget's own node stays active.
    EXPECT_FALSE(Bubble().FindChild("Bubble")->IsActiveSelf());
    EXPECT_TRUE(Bubble().IsActiveSelf());
}

TEST_F(MerchantTalk, WithItsHideFlagItGoesAfterItsTimeOnceTyped) {
    pTalk->Show("再来啊", true, 1);
    // Three characters are typed in about 0.06 seconds and stay for 1 second, so they still show
    // at 0.5 and are gone at 1.5.
    game.Pass(0.5f);
    EXPECT_TRUE(Bubble().FindChild("Lb_Text")->IsActiveSelf());
    game.Pass(1);
    EXPECT_FALSE(Bubble().FindChild("Lb_Text")->IsActiveSelf());
}

}  // namespace
