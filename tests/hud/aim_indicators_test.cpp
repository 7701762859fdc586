/*
 * Checks the two attack fans and the placing marker that a character carries for aiming. The
 * fixture loads a small arena, and most tests take the indicators from one hero, spawned when
 * first asked for. A test shows an indicator, lets game time run or moves the knob, and then reads
 * back angles, charge, colours or the marker's place. The hero's place at (2, 1) is built into the
 * expected positions, so moving him changes those numbers. The last test only takes a screenshot.
 */
#include "hud/aim/aim_indicators.h"
#include "core/client_global.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"

namespace {

class AimIndicators : public GameTest {
protected:
    // The scene is provided under its file name before it is loaded by its bare name. A failed
    // load is reported here, but the test body still runs.
    AimIndicators() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("aim_arena.scene", "children:\n  Manager: {CGameSceneMgr: {nSceneID: 7}}\n");
        EXPECT_TRUE(engine::Scenes::Load("aim_arena"));
    }

    /// A character standing at (2, 1), turned a quarter to the left, carrying the three indicators.
    engine::Node& Hero() {
        // Spawned at the first call and kept, so that every indicator fetched in one test hangs on
        // the same character. A test that spawns a hero of its own never makes this one.
        if (!m_pHero) {
            m_pHero = &Spawn(R"(
at: [2, 1]
angle: 90
Body: {}
children:
  Near: {from: combat/aim/aim_near}
  Far: {from: combat/aim/aim_far}
  Place: {from: combat/aim/aim_place})");
        }
        return *m_pHero;
    }
    template <class T>
    T& Indicator(std::string_view szName) {
        // Neither lookup is checked, so szName must name a child of the hero that carries a T.
        return *Hero().FindChild(szName)->Get<T>();
    }

    engine::Node* m_pHero = nullptr;
};

TEST_F(AimIndicators, AFanSwingsFromItsStartAngleToItsEndAngleWhileTheChargeFills) {
    for (const std::string_view szKind : {"Near", "Far"}) {
        auto& indicator = Indicator<CUIOperationAttack>(szKind);
        EXPECT_FALSE(indicator.GetNode().IsActiveSelf()) << szKind;

        // The arguments are the reach, the start angle, the end angle and the seconds that the
        // charge takes. The left edge line comes out as long as the reach.
        indicator.Show(2.5f, 120, 40, 1);
        EXPECT_TRUE(indicator.GetNode().IsActiveSelf()) << szKind;
        EXPECT_NEAR(indicator.GetCurAngle(), 120, 1e-3f) << szKind;
        EXPECT_NEAR(indicator.GetNode().FindChild("Line_Left")->GetRect().Size().x, 2.5f, 1e-4f) << szKind;
        EXPECT_EQ(indicator.GetCurPercent(), 0) << szKind;

        // Halfway through the one second. The charge may be off by a frame or so, and the angle is
        // only held between its two ends, so the test does not fix the curve of the swing.
        game.Pass(0.5f);
        EXPECT_LT(indicator.GetCurAngle(), 120) << szKind;
        EXPECT_GT(indicator.GetCurAngle(), 40) << szKind;
        EXPECT_NEAR(indicator.GetCurPercent(), 0.5f, 0.02f) << szKind;

        // Now 1.5 seconds in all, past the end of the charge: angle and charge must stop at their
        // last values.
        game.Pass(1);
        EXPECT_NEAR(indicator.GetCurAngle(), 40, 1e-3f) << szKind;
        EXPECT_EQ(indicator.GetCurPercent(), 1) << szKind;
        // The filled sector spans the angle between the edges, whatever way the character faces.
        const auto& fill = *indicator.GetNode().Find<engine::Image>("Img_Fill");
        // The fan has closed to 40 degrees, and the fill is half of that as a share of a quarter
        // turn: 20 / 90, about 0.222.
        EXPECT_NEAR(fill.FillAmount(), 20 / 90.f, 1e-4f) << szKind;
        EXPECT_NEAR(indicator.GetNode().Find("FillRoot")->LocalScale().x, 1, 1e-6f) << szKind;
    }
    // The background is as high as the whole circle across, twice the reach of 2.5.
    EXPECT_NEAR(Indicator<CUIOperationAttack>("Near").GetNode().Find("Img_BG")->GetRect().Size().y, 5, 1e-4f);
}

TEST_F(AimIndicators, IndicatorsThatATemplateKeepsHiddenComeUpAtTheirFirstShowing) {
    engine::Node& hero = Spawn(R"(
children:
  Near: {from: combat/aim/aim_near, active: false}
  Far: {from: combat/aim/aim_far, active: false}
  Place: {from: combat/aim/aim_place, active: false})");
    for (const std::string_view szKind : {"Near", "Far"}) {
        auto& indicator = *hero.FindChild(szKind)->Get<CUIOperationAttack>();
        // No frame runs between this call and the checks, so Show itself must wake the node and
        // set the start angle.
        indicator.Show(2, 100, 20, 1);
        EXPECT_TRUE(indicator.GetNode().IsActiveInHierarchy()) << szKind;
        EXPECT_NEAR(indicator.GetCurAngle(), 100, 1e-3f) << szKind;
    }
    auto& place = *hero.FindChild("Place")->Get<CUIOperationPlace>();
    place.Show(4);
    place.UpdateView({1, 0});
    EXPECT_TRUE(place.GetNode().IsActiveInHierarchy());
    // This hero stands at the origin, and a full push of the knob moves the marker by half the
    // size given to Show: 4 / 2 = 2.
    EXPECT_NEAR(place.GetPlacePosition().x, 2, 1e-4f);
}

// With a charge time of zero the fill stands at full scale, yet the percentage stays 0 even after
// frames have run. A percentage of 1 is therefore no sign to wait for with such an attack.
TEST_F(AimIndicators, AWindUpOfNoTimeIsAtOnceWhole) {
    auto& indicator = Indicator<CUIOperationAttack>("Near");
    indicator.Show(1, 90, 30, 0);
    EXPECT_EQ(indicator.GetCurPercent(), 0);
    game.Step(2);
    EXPECT_EQ(indicator.GetCurPercent(), 0);
    EXPECT_NEAR(indicator.GetNode().Find("FillRoot")->LocalScale().x, 1, 1e-6f);
}

TEST_F(AimIndicators, HidingFadesOutFirstAndOnlyThenPutsTheFanAway) {
    auto& indicator = Indicator<CUIOperationAttack>("Far");
    indicator.Show(5, 60, 10, 0.5f);
    game.Pass(0.3f);
    // Taken 0.3 seconds into a charge of 0.5, so the fan is caught between its two ends and a jump
    // to either would show.
    const float fAngle = indicator.GetCurAngle();

    indicator.Hide();
    // Hiding resets the charge at once, while the node stays active for the fade.
    EXPECT_TRUE(indicator.GetNode().IsActiveSelf());
    EXPECT_EQ(indicator.GetCurPercent(), 0);
    game.Pass(0.5f);
    EXPECT_FALSE(indicator.GetNode().IsActiveSelf());
    // The cone keeps the angle it had when it was let go.
    EXPECT_NEAR(indicator.GetCurAngle(), fAngle, 1e-3f);
}

TEST_F(AimIndicators, AFanWithoutColourTweensStaysAfterHiding) {
    // A fan of nothing but its two edge lines. Show and Hide must manage without the fill and the
    // background, and with no colour tween to finish, the node is not switched off.
    ProvideYaml("bare_fan.prefab", R"(
CUIOperationAttack_Far: {}
children:
  Line_Left: {at: [0, 0], size: [0, 0.1], Image: {}}
  Line_Right: {at: [0, 0], size: [0, 0.1], Image: {}})");
    auto& indicator = *Spawn("from: bare_fan").Get<CUIOperationAttack>();
    indicator.Show(3, 50, 50, 1);
    indicator.Hide();
    game.Pass(1);
    EXPECT_TRUE(indicator.GetNode().IsActiveSelf());
}

TEST_F(AimIndicators, TheKnobMovesTheMarkerNorthAndEastWhicheverWayTheCharacterFaces) {
    auto& place = Indicator<CUIOperationPlace>("Place");
    place.Show(8);
    EXPECT_NEAR(place.GetPlacePosition().x, 2, 1e-4f);
    EXPECT_NEAR(place.GetPlacePosition().y, 1, 1e-4f);

    // Half of 8 is a reach of 4, so a full push east goes from x = 2 to 6.
    place.UpdateView({1, 0});
    EXPECT_NEAR(place.GetPlacePosition().x, 6, 1e-4f);
    EXPECT_NEAR(place.GetPlacePosition().y, 1, 1e-4f);

    // The character's turn must not turn the offset: half a push south is 0.5 * 4 = 2 down, from y
    // = 1 to -1.
    Hero().SetAngles({0, 0, 200});
    place.UpdateView({0, -0.5f});
    EXPECT_NEAR(place.GetPlacePosition().x, 2, 1e-4f);
    EXPECT_NEAR(place.GetPlacePosition().y, -1, 1e-4f);

    // Showing again puts the marker back at the feet and drops the last push of the knob.
    place.Show(3);
    EXPECT_NEAR(place.GetPlacePosition().x, 2, 1e-4f);
    EXPECT_NEAR(place.GetPlacePosition().y, 1, 1e-4f);
}

TEST_F(AimIndicators, ASpotIsTakenByWallsButNotByFighters) {
    Spawn(R"(
at: [4, 1]
BoxCollider: {size: [0.6, 0.6]})");
    Spawn(R"(
at: [2, -1]
layer: Unit
CEntity: {}
CFightObj: {}
CircleCollider: {radius: 0.4})");
    Spawn(R"(
at: [0.5, 1]
BoxCollider: {size: [0.2, 3]})");
    auto& place = Indicator<CUIOperationPlace>("Place");
    // A reach of 2 from (2, 1) puts the pushes below on the obstacles: {1, 0} on the box at (4,
    // 1), {0, -1} on the fighter at (2, -1), and {-0.75, 0} at (0.5, 1), on the tall box.
    place.Show(4);
    place.SetIsShowInvalidColor(true);
    const auto& marker = *Hero().Find<engine::Image>("Img_FG");

    struct Case {
        engine::Vec2 v2Knob;
        bool bValid;
        const char* szWhere;
    };
    for (const Case& spot : {Case{{0, 0}, true, "at the feet"}, Case{{1, 0}, false, "on the wall"},
                             Case{{0, -1}, true, "on a boar"}, Case{{-0.75f, 0}, false, "behind a fence"}}) {
        place.UpdateView(spot.v2Knob);
        game.Step(3);
        EXPECT_EQ(place.IsValid(), spot.bValid) << spot.szWhere;
        const engine::Color expected = spot.bValid ? engine::Color{67 / 255.f, 59 / 255.f, 103 / 255.f, 1}
                                                   : engine::Color{143 / 255.f, 56 / 255.f, 56 / 255.f, 1};
        EXPECT_EQ(marker.GetColor(), expected) << spot.szWhere;
    }

    // The switch governs only the colour: the spot on the wall is still invalid, but the marker
    // keeps its usual look.
    place.SetIsShowInvalidColor(false);
    place.UpdateView({1, 0});
    game.Step(3);
    EXPECT_FALSE(place.IsValid());
    EXPECT_EQ(marker.GetColor(), (engine::Color{67 / 255.f, 59 / 255.f, 103 / 255.f, 1}));
}

}  // namespace

namespace {

// All three indicators are shown before the one pass of time, so the picture catches both fans
// halfway through their charge. The far fan hangs on a second node, turned by -30 degrees, and the
// hero's own far fan is never shown.
TEST_F(AimIndicators, LookOfTheFansAndTheCircleOnTheGround) {
    game.ResizeScreen(960, 540);
    Spawn(R"(
Camera: {size: 4}
children:
  Meadow: {from: ground/meadow})");
    auto& near = Indicator<CUIOperationAttack>("Near");
    auto& place = Indicator<CUIOperationPlace>("Place");
    near.Show(2, 150, 60, 1);
    place.Show(3);
    place.UpdateView({0.6f, -0.5f});
    Spawn(R"(
at: [-3, 0]
angle: -30
children:
  Far: {from: combat/aim/aim_far})")
        .Find<CUIOperationAttack>("Far")
        ->Show(6, 40, 10, 1);
    game.Pass(0.5f);
    game.Screenshot("hud/aim_indicators");
}

}  // namespace
