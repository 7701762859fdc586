/*
 * Runs the HUD's operate button against points and a hand spawned into a scene, and checks what
 * the player sees and what the character is told. The fixture listens on the HUD's operate
 * callback: each input is appended to a list of described events, and the request that came with
 * it replaces the last one. Tests spawn the point first and then the hand, whose helper steps the
 * game until the button can be used. Work on a timed point is never played out here; the tests
 * call the request's finish callback themselves.
 */
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/asset_mgr.h"
#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "engine/render/sprite.h"
#include "hud_test.h"
#include "ui/common_dialog.h"
#include "ui/ui_mgr.h"
#include "world/points/operate_point.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Goes into a point as its StringTipsID and is expected back as the text that Tr gives for it.
constexpr int kTextMine = 101002;

// Shared state of the tests. The click counter and the last request are held by shared pointers
// that the callbacks copy, so a callback that outlives the fixture still writes to live memory.
class OperateButton : public HeroHudTest {
protected:
    OperateButton() {
        // The member initialisers below have run before this body, so the captured pAsked already
        // points to a request.
        Hud().onOperatePointCallback.Add(
            [pHeard = pHeard, pAsked = pAsked](const sUIInputData& input, const sUIInputOperateData& request) {
                pHeard->push_back(Describe(input));
                *pAsked = request;
            });
    }

    /// A point at a place, with a trigger of 0.5, that counts its clicks.
    COperatePoint& Point(engine::Vec2 v2At, std::string_view szFields = "") {
        // The fields land inside the braces of COperatePoint: "OperateTime: 1" gives
        // COperatePoint: {OperateTime: 1}, and the empty default gives {}.
        engine::Node& node =
            Spawn(fmt::format("at: [{}, {}]\nCircleCollider: {{radius: 0.5, trigger: true}}\nCOperatePoint: {{{}}}",
                              v2At.x, v2At.y, szFields));
        auto& point = *node.Get<COperatePoint>();
        point.onClickVantorEvent.Add([pClicks = pClicks] { ++*pClicks; });
        return point;
    }
    /// The character's hand, which finds the nearest point within 3.
    engine::Node& Hand(engine::Vec2 v2At) {
        engine::Node& hand =
            Spawn(fmt::format("at: [{}, {}]\nBody: {{kinematic: true}}\nCircleCollider: {{radius: 3, trigger: true}}\n"
                              "COperatePointManager: {{}}",
                              v2At.x, v2At.y));
        // Contacts come with the next physics step, the scan every eleventh frame, and the button takes its rest
        // point a little after it shows.
        game.Pass(0.4f);
        return hand;
    }
    engine::Node& Button() const { return *Hud().GetRootNode()->Find("Joystick_Operate"); }

    std::shared_ptr<int> pClicks = std::make_shared<int>(0);
    // Holds only the newest request. A release overwrites what the press asked, so a test that
    // needs the press's request copies it before releasing.
    std::shared_ptr<sUIInputOperateData> pAsked = std::make_shared<sUIInputOperateData>();
};

TEST_F(OperateButton, ClicksAPointWithoutWorkAtOnceAndTheCharacterHearsOnlyTheRelease) {
    Point({20, 11});
    Hand({20, 11});
    game.Click("Joystick_Operate");
    EXPECT_EQ(*pClicks, 1);
    EXPECT_THAT(heard, ElementsAre("Operate PointerUp 0,0"));
    // With no work to do, the request carries neither a target nor a finish callback, so the one
    // click counted above did not come through the request.
    EXPECT_EQ(pAsked->eOperate, eOperatePointEnum::Normal);
    EXPECT_EQ(pAsked->szTips, "");
    EXPECT_FALSE(pAsked->pTargetOperatePoint);
    EXPECT_FALSE(pAsked->onFinishCallback);
}

TEST_F(OperateButton, KeyFPressesTheButtonOnADesktop) {
    Point({20, 11}, "OperateTime: 1");
    Hand({20, 11});
    game.Press(engine::Key::F);
    EXPECT_THAT(heard, ElementsAre("Operate PointerDown 0,0", "Operate PointerUp 0,0"));
    EXPECT_TRUE(game.Sees("F")) << "the button shows its key";

    // Forgets the first press, so that an empty list below speaks for the refused press alone.
    heard.clear();
    Refuse(eMSG::Vote_NotBlockInput);
    game.Press(engine::Key::F);
    EXPECT_THAT(heard, IsEmpty());
}

// The button's joystick takes presses only a little after it first comes up: F at a button that had just shown did
// nothing. It shows only once F and a click work it, and the first press as it shows works it.
class OperateButtonFirstShown : public OperateButton, public testing::WithParamInterface<bool> {};

TEST_P(OperateButtonFirstShown, ShowsOnlyOnceItTakesAPress) {
    const bool bByKey = GetParam();
    COperatePoint& point = Point({20, 11});
    // Spawned here and not through Hand(), which passes 0.4 seconds and would skip the very frames
    // that this test watches.
    Spawn(
        "at: [20, 11]\nBody: {kinematic: true}\nCircleCollider: {radius: 3, trigger: true}\nCOperatePointManager: {}");
    // Stops at the first frame in which the point is the HUD's current one, or gives up after 60;
    // the assertion after the loop tells the two apart.
    for (int nFrame = 0; nFrame < 60 && Hud().GetCurOperatePoint() != &point; ++nFrame) {
        game.Step();
        const auto* pGroup = Button().Get<engine::CanvasGroup>();
        // Before that frame the button may be active only if it is fully transparent and lets the
        // pointer through.
        if (Hud().GetCurOperatePoint() != &point && Button().IsActiveInHierarchy())
            EXPECT_TRUE(pGroup && pGroup->alpha == 0 && !pGroup->catchesPointer) << "seen before it works";
    }
    ASSERT_EQ(Hud().GetCurOperatePoint(), &point);
    if (bByKey)
        game.Press(engine::Key::F);
    else
        game.Click("Joystick_Operate");
    EXPECT_EQ(*pClicks, 1);
}

INSTANTIATE_TEST_SUITE_P(ByKeyAndPointer, OperateButtonFirstShown, testing::Bool());

TEST_F(OperateButton, AsksTheCharacterToWorkAPointAndClicksItWhenTheWorkIsDone) {
    COperatePoint& rock = Point(
        {20, 11}, fmt::format("OperateTime: 2, AnimationID: 1, StringTipsID: {}, OperatePointEnum: Tool", kTextMine));
    Hand({20, 11});
    game.Click("Joystick_Operate");
    EXPECT_THAT(heard, ElementsAre("Operate PointerDown 0,0", "Operate PointerUp 0,0"));
    heard.clear();

    game.PressPointer("Joystick_Operate");
    // Copied while the button is still held, because the release reports a request of its own into
    // the same place.
    const sUIInputOperateData request = *pAsked;
    game.ReleasePointer();
    EXPECT_EQ(request.eOperate, eOperatePointEnum::Tool);
    EXPECT_EQ(request.fOperateTime, 2);
    EXPECT_EQ(request.nAnimateID, 1);
    EXPECT_EQ(request.szTips, Tr(kTextMine));
    EXPECT_EQ(request.pTargetOperatePoint.Get(), &rock);
    EXPECT_EQ(request.inputData.GetOr(engine::Ref<COperatePoint>()).Get(), &rock);

    // Stands in for the character finishing its work. The count of 1 also shows that the earlier
    // click and press did not click the point by themselves.
    request.onFinishCallback(&rock, request.inputData);
    EXPECT_EQ(*pClicks, 1);
}

TEST_F(OperateButton, PressesALoopingPointAgainUntilTheInputIsBlocked) {
    COperatePoint& well = Point({20, 11}, "OperateTime: 1, bLoopInvoke: true");
    Hand({20, 11});
    game.PressPointer("Joystick_Operate");
    const sUIInputOperateData request = *pAsked;
    game.ReleasePointer();
    heard.clear();

    // Finishing clicks the point and, as it loops, presses the button again, with no pointer down.
    request.onFinishCallback(&well, request.inputData);
    game.Step();
    EXPECT_THAT(heard, ElementsAre("Operate PointerDown 0,0"));

    Refuse(eMSG::Vote_NotBlockInput);
    request.onFinishCallback(&well, request.inputData);
    game.Step(3);
    // Still the one press from before, as the list was not cleared. The work that was finished
    // counts all the same, which makes two clicks.
    EXPECT_THAT(heard, ElementsAre("Operate PointerDown 0,0"));
    EXPECT_EQ(*pClicks, 2);
}

TEST_F(OperateButton, APointThatWaitsOutFightsSaysSoAndStillClicks) {
    Point({20, 11}, "blockOperateInFight: true, OperateTime: 1");
    Hand({20, 11});
    engine::Node& enemy = Spawn("from: combat/fighter\nCFightObj: {campID: 3}");
    // Being observed by an entity of another camp is what puts the hero in a fight for this point.
    pHero->fightObj->AddObserver(enemy.Get<CEntity>());
    game.PressPointer("Joystick_Operate");
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(4103)}));
    // The click meant here is the button's sound, checked while the button is still held.
    EXPECT_THAT(PlayingSounds(), testing::Contains(std::string(kSoundClick)));
    game.ReleasePointer();
}

TEST_F(OperateButton, PopsUpForEachNewPointAndHidesWithoutOne) {
    EXPECT_FALSE(Button().IsActiveSelf());
    COperatePoint& near = Point({20, 11});
    engine::Node& hand = Hand({20.5f, 11});
    EXPECT_TRUE(Button().IsActiveSelf());
    EXPECT_EQ(Hud().GetCurOperatePoint(), &near);
    game.Pass(0.3f);
    EXPECT_FLOAT_EQ(Button().LocalScale().x, 1);

    COperatePoint& far = Point({22, 11}, "UIIcon: icon_stone_axe.png");
    // The first point is now 2 away and still within the hand's radius of 3, so the new one wins
    // by being nearer, at distance 0.
    hand.SetPosition({22, 11, 0});
    game.StepUntil([&] { return Hud().GetCurOperatePoint() == &far; });
    EXPECT_LT(Button().LocalScale().x, 1) << "the button pops up again for the other point";
    game.Pass(0.3f);
    // Twelve frames are one more than the scan's interval of eleven, so the hand scans again and
    // finds the same point.
    game.Step(12);
    EXPECT_FLOAT_EQ(Button().LocalScale().x, 1) << "staying at one point pops nothing";

    hand.SetActive(false);
    game.Step();
    EXPECT_FALSE(Button().IsActiveSelf());
    hand.SetActive(true);
    // The same point counts as new once the button has been hidden, so it pops up from a smaller
    // scale again.
    game.StepUntil([&] { return Button().IsActiveSelf(); });
    EXPECT_LT(Button().LocalScale().x, 1);
    EXPECT_TRUE(Hud().GetRootNode()->Find("Line_Operate")->IsActiveSelf());
    game.Pass(0.3f);
    game.Screenshot("hud/operate_button");
}

TEST_F(OperateButton, ItsLineGoesWithTheButtonWhileAConversationHidesIt) {
    Point({20, 11});
    Hand({20, 11});
    // The line is a node of its own, so hiding the button has to be matched by hiding the line.
    const engine::Node& line = *Hud().GetRootNode()->Find("Line_Operate");
    ASSERT_TRUE(line.IsActiveInHierarchy());

    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = 101});
    game.Step(2);
    EXPECT_FALSE(game.IsShown("Joystick_Operate"));
    EXPECT_FALSE(line.IsActiveInHierarchy()) << "no line leads from where the button was to the point";

    HideWnd(eUIWnd::UI_Common_Dialog);
    game.Step(2);
    EXPECT_TRUE(game.IsShown("Joystick_Operate"));
    EXPECT_TRUE(line.IsActiveInHierarchy());
}

TEST_F(OperateButton, TheCampfireShowsAFlameAndStillOpensItsBuilding) {
    engine::Node& campfire = Spawn("from: buildings/building_campfire");
    const auto* pPoint = campfire.Find<COperatePoint>("Operate");
    ASSERT_NE(pPoint, nullptr);
    EXPECT_EQ(pPoint->UIIcon, CAssetMgr::Instance().Get<engine::Sprite>("ui_icon_flame.png"));
    EXPECT_EQ(pPoint->StringTipsID, 175604) << "the rest of the building's point stays";
    // Checks only that something listens for the click; the building's window is not opened here.
    EXPECT_FALSE(pPoint->onClickVantorEvent.IsEmpty());
}

}  // namespace
