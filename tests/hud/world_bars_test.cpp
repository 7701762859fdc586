/*
 * Loads a small scene with a boar and a survivor and checks the bars over them: where they stand,
 * when they show and how wide their strips are drawn. The fixture builds the scene anew for each
 * test, so no test sees another's hits or spent energy. Tests change a creature through its fight,
 * property or life part, or set a bar directly, and read the result from the drawn sprites by node
 * name. The last two tests spawn nodes of their own instead.
 */
#include "hud/fight/world_bars.h"

#include <tuple>

#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "combat/properties/property_part.h"
#include "core/client_global.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "hud/slider_follow.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

/// A boar in a meadow before the camera, with every bar over it, and a survivor with energy.
class WorldBars : public GameTest {
protected:
    WorldBars() {
        CClientGlobal::Instance().EnterGameWorld();
        // Registered before the load below, which asks for it by name. The paths wire the bars up
        // relative to themselves: HPBar writes to its sibling HPNumber, and EnergyBar reads the
        // life part of its parent. Property 1 is the boar's maximum of 50 hit points, on which the
        // widths in the tests rest.
        ProvideYaml("bars.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Presentation: {from: scene/presentation, children: {Camera: {at: [5, 5, -10], Camera: {size: 2}}}}
  Meadow: {from: ground/meadow, at: [5, 5], SpriteRenderer: {size: [12, 12]}, ScatterRenderer: {size: [12, 12]}}
  Boar:
    from: combat/fighter
    at: [4.2, 4.6]
    CFightObj: {campID: 4, watcing_showSlider: true}
    CPropertyPart: {values: {1: 50}}
    children:
      Body: {SpriteRenderer: {sprite: ui_disc.png, size: [0.8, 0.6], color: "#6d4c34"}}
      HPBar: {from: ui/fight/world_hp_bar, at: [0, 0.7], CUICharacterHP: {m_pLb_HP: ../HPNumber}}
      HPNumber: {at: [0.5, 0.7], WorldText: {text: ""}}
      QuitBar: {from: ui/fight/world_quit_fight_bar, at: [0, 0.9]}
      WarnBar: {from: ui/fight/world_warning_bar, at: [0, 1.05]}
  Survivor:
    from: combat/fighter
    at: [5.8, 4.6]
    CLifePart: {}
    CPropertyPart: {values: {402: 100000, 403: 100000, 411: 100000, 412: 200000, 421: 100000, 422: 200000}}
    children:
      EnergyBar: {from: ui/fight/world_energy_bar, at: [0, 0.7], CUICharacterEnergy: {m_pLifePart: ..}})");
        EXPECT_TRUE(engine::Scenes::Load("bars"));
        // Only the boar is brought to life here; a test that needs the survivor in a fight does
        // the same for it.
        Boar().Create();
        Boar().Active();
        game.Step(2);
    }
    static CFightObj& Boar() { return *engine::Scenes::FindNode("Boar")->Get<CFightObj>(); }
    static CUISliderFollow& Bar(std::string_view szName) {
        return *engine::Scenes::FindNode(szName)->Get<CUISliderFollow>();
    }
    // Searches below the named bar, since several bars have a part called FG. Neither name is
    // checked, so both must exist in the scene.
    static engine::SpriteRenderer& Part(std::string_view szBar, std::string_view szPart) {
        return *engine::Scenes::FindNode(szBar)->Find<engine::SpriteRenderer>(szPart);
    }
    // This is a size, not a share. The two agree for HPBar, whose full width is 1, but QuitBar is
    // 0.8 wide when full, so half of it measures 0.4.
    static float Width(std::string_view szBar, std::string_view szPart) { return Part(szBar, szPart).Size().x; }
};

TEST_F(WorldBars, ABarStaysLevelAboveItsCreatureHoweverLongItStoodBeforeItTurnsAndMoves) {
    engine::Node& boar = Boar().GetNode();
    const engine::Node& bar = *engine::Scenes::FindNode("HPBar");
    // The bar is a child of the boar, so a turn of 90 degrees would swing it round to the boar's
    // side if nothing righted it. The 120 still frames catch a bar that stops following while its
    // creature rests.
    for (const auto& [v3At, fTurn, nStillFrames] :
         {std::tuple{engine::Vec3{4.5f, 4, 0}, 90.0f, 1}, {engine::Vec3{3, 5, 0}, 200.0f, 120}}) {
        game.Step(nStillFrames);
        boar.SetPosition(v3At);
        boar.SetAngles({0, 0, fTurn});
        game.Step();
        EXPECT_NEAR(bar.Position().x, v3At.x, 1e-4f);
        EXPECT_NEAR(bar.Position().y, v3At.y + 0.7f, 1e-4f);
        EXPECT_NEAR(engine::WrapDegrees(bar.Angles().z), 0, 1e-3f);
    }
}

TEST_F(WorldBars, AHitShowsTheBarAtOnceAndTheStripCatchesUpAfterHalfASecond) {
    EXPECT_FALSE(Bar("HPBar").IsVisible());
    // IsVisible turns false at once while the parts are still fading, so the opacity is read only
    // after the fade has had time to end.
    game.Pass(0.6f);
    EXPECT_EQ(Part("HPBar", "FG").GetColor().a, 0);

    Boar().ChangeHP(-10);
    game.Step();
    EXPECT_TRUE(Bar("HPBar").IsVisible());
    EXPECT_EQ(Part("HPBar", "FG").GetColor().a, 1);
    EXPECT_FLOAT_EQ(Width("HPBar", "FG"), 0.8f);
    // On a bar that was hidden, the strip starts level with the fill: 40 of 50 gives 0.8 for both,
    // with nothing to catch up.
    EXPECT_FLOAT_EQ(Width("HPBar", "Follow"), 0.8f);

    Boar().ChangeHP(-20);
    game.Step();
    EXPECT_FLOAT_EQ(Width("HPBar", "FG"), 0.4f);
    game.Screenshot("hud/world_bars_hit");
    // Together with the frame stepped above, this stays just short of the half second for which
    // the strip waits.
    game.Pass(0.45f);
    EXPECT_FLOAT_EQ(Width("HPBar", "Follow"), 0.8f);
    // Stopping at the first frame that moves the strip shows the size of one step, 0.1, whichever
    // frame that is.
    game.StepUntil([&] { return Width("HPBar", "Follow") < 0.8f; }, 0.2f);
    EXPECT_NEAR(Width("HPBar", "Follow"), 0.7f, 1e-4f);
    game.Step();
    EXPECT_NEAR(Width("HPBar", "Follow"), 0.6f, 1e-4f);
    // Three more steps of 0.1 would take the strip from 0.6 to 0.3; it must stop at the fill, 20
    // of 50.
    game.Step(3);
    EXPECT_FLOAT_EQ(Width("HPBar", "Follow"), 0.4f);
}

TEST_F(WorldBars, TheNumberBesideTheBarSaysTheHitPointsLeftWhileTheBarShows) {
    const auto Number = [] { return engine::Scenes::FindNode("HPNumber")->Get<engine::WorldText>()->GetText(); };
    EXPECT_EQ(Number(), "");
    Boar().ChangeHP(-10);
    game.Step();
    EXPECT_EQ(Number(), "40/50");
    Boar().ChangeHP(10);
    game.Pass(6);
    EXPECT_FALSE(Bar("HPBar").IsVisible());
    EXPECT_EQ(Number(), "") << "no number without the bar";
}

TEST_F(WorldBars, ALoweredMaximumIsCoveredByTheBlock) {
    auto& properties = *engine::Scenes::FindNode("Boar")->Get<CPropertyPart>();
    properties.SetValue(ePropValueType::Percent, 1, -25);
    Boar().ChangeHP(-30);
    game.Step();
    // The fill is the share of the lowered maximum, scaled to the 0.75 of the bar that is left;
    // the block takes the other 0.25.
    EXPECT_FLOAT_EQ(Width("HPBar", "FG"), 0.75f * Boar().GetCurHPPercent());
    EXPECT_FLOAT_EQ(Width("HPBar", "Block"), 0.25f);
}

// Whatever worked the shares out, this game or the other machine, the bar holds them to its ends.
TEST_F(WorldBars, SharesBeyondTheBarsEndsAreHeldToThem) {
    CUISliderFollow& bar = Bar("HPBar");
    const float fFull = Width("HPBar", "BG");
    for (const auto& [fValue, fShare, fFill, fBlock] :
         {std::tuple{0.5f, 3.0f, 0.5f, 0.0f}, std::tuple{1.4f, 0.5f, 0.5f, 0.5f}, std::tuple{0.5f, -1.0f, 0.0f, 1.0f},
          std::tuple{-0.2f, 1.0f, 0.0f, 0.0f}}) {
        // Each argument is held to 0 to 1 first; the fill is then their product and the block is
        // what the second leaves. So 1.4 and 0.5 become 1 and 0.5, which fills half and blocks
        // half.
        bar.SetShares(fValue, fShare);
        EXPECT_FLOAT_EQ(Width("HPBar", "FG"), fFill * fFull) << fValue << " of " << fShare;
        EXPECT_FLOAT_EQ(Width("HPBar", "Block"), fBlock * fFull) << fValue << " of " << fShare;
    }
}

TEST_F(WorldBars, EnergyFadesOutWhenFullAndComesBackWithTheFirstPointSpent) {
    auto& life = *engine::Scenes::FindNode("Survivor")->Get<CLifePart>();
    EXPECT_FALSE(Bar("EnergyBar").IsVisible());
    life.ReduceCurEnergy(1000);
    // No frame is stepped in between: the bar answers within the call that spends the energy.
    EXPECT_TRUE(Bar("EnergyBar").IsVisible());
    EXPECT_LT(life.GetEnergyProgress(), 1);
    EXPECT_FLOAT_EQ(Width("EnergyBar", "FG"), life.GetEnergyProgress() * life.GetMaxEnergyGainPercent());
    life.AddCurEnergy(life.GetMaxEnergy());
    EXPECT_FALSE(Bar("EnergyBar").IsVisible());
    game.Pass(0.25f);
    EXPECT_GT(Part("EnergyBar", "FG").GetColor().a, 0);
    EXPECT_LT(Part("EnergyBar", "FG").GetColor().a, 1);
    game.Pass(0.3f);
    EXPECT_EQ(Part("EnergyBar", "FG").GetColor().a, 0);
}

TEST_F(WorldBars, TheStateBarsShowOnlyInTheirStateAndNeverBelowEmpty) {
    auto& quitBar = *engine::Scenes::FindNode("QuitBar")->Get<CUISliderQuitFight>();
    engine::Node& quitContent = *engine::Scenes::FindNode("QuitBar")->FindChild("Content");
    engine::Node& warnContent = *engine::Scenes::FindNode("WarnBar")->FindChild("Content");
    EXPECT_FALSE(quitContent.IsActiveSelf());
    EXPECT_FALSE(warnContent.IsActiveSelf());

    quitBar.SetValue(-0.5f);
    EXPECT_EQ(quitBar.value(), 0);
    EXPECT_FLOAT_EQ(Width("QuitBar", "FG"), 0);
    quitBar.SetValue(0.5f);
    EXPECT_FLOAT_EQ(Width("QuitBar", "FG"), 0.4f);
}

// The fight ends some time after its foe has gone, which nothing announces to the bar.
TEST_F(WorldBars, TheQuitBarShowsWhileItsCreatureFightsAndGoesOnceTheFightIsGivenUp) {
    const engine::Node& quitContent = *engine::Scenes::FindNode("QuitBar")->FindChild("Content");
    engine::Node& survivor = *engine::Scenes::FindNode("Survivor");
    survivor.Get<CFightObj>()->Create();
    survivor.Get<CFightObj>()->Active();
    // The UID names the survivor as the one who struck, and its camp, 1, differs from the boar's
    // 4.
    Boar().Hit({.UID = survivor.Get<CEntity>()->UID,
                .nCampID = 1,
                .nATK = 1,
                .v3AttackPos = engine::Vec2(survivor.Position()),
                .v3AttackDir = {1, 0, 0}});
    game.Step();
    ASSERT_EQ(Boar().GetState(), IFightObj::eFightObjState::Fight);
    EXPECT_TRUE(quitContent.IsActiveSelf());
    EXPECT_FALSE(engine::Scenes::FindNode("WarnBar")->FindChild("Content")->IsActiveSelf());

    // The survivor reference is dead from here on, so what follows reads only the boar and its
    // bars.
    survivor.DestroyNow();
    game.StepUntil([] { return Boar().GetState() != IFightObj::eFightObjState::Fight; }, 30);
    game.Step();
    EXPECT_NE(Boar().GetState(), IFightObj::eFightObjState::Fight);
    EXPECT_FALSE(quitContent.IsActiveSelf());
}

TEST_F(WorldBars, ACreatureThatHidesItsWarningNeverShowsTheBar) {
    engine::Node& wary = Spawn(R"(from: combat/fighter
CFightObj: {watcing_showSlider: false}
children:
  WarnBar: {from: ui/fight/world_warning_bar})");
    // Here the bar's own node is off, not just its Content as for a creature that is merely out of
    // that state.
    EXPECT_FALSE(wary.FindChild("WarnBar")->IsActiveSelf());
}

TEST_F(WorldBars, ANamePlateFitsTheName) {
    engine::Node& plate = Spawn(R"(children:
  Lb_Name: {WorldText: {size: 0.24}, children: {Plate: {SpriteRenderer: {sprite: hud_name_plate.png}}}})");
    auto& label = *plate.Find<engine::WorldText>("Lb_Name");
    auto& sprite = *plate.Find<engine::SpriteRenderer>("Plate");
    label.SetText("阿");
    ASSERT_LT(label.DrawnSize().x, 0.5f);
    // The plate is 0.3 wider than the name, which counts as at least 0.5 wide: a single character
    // gets 0.5 + 0.3 = 0.8.
    FitNamePlate(label);
    EXPECT_FLOAT_EQ(sprite.Size().x, 0.8f);
    label.SetText("阿禾阿禾阿禾");
    ASSERT_GT(label.DrawnSize().x, 0.5f);
    FitNamePlate(label);
    EXPECT_FLOAT_EQ(sprite.Size().x, label.DrawnSize().x + 0.3f);
}

}  // namespace
