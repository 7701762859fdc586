/*
 * Lights small scenes and reads back the darkness, both as numbers from single lights and as
 * pixels of the overlay's texture. Load puts a display of darkness over a known rectangle and
 * steps once, so the mask is ready to be read. SetHour moves the clock, which brings on night and
 * day and switches the node "Working". The last tests put their own texture into the overlay, so
 * that the fading of a head lamp's mask can be worked out by hand.
 */
#include "world/lights/scene_light.h"

#include "core/client_global.h"
#include "core/clock_listeners.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/game/game_test.h"
#include "world/clock/clock_system.h"
#include "world/lights/day_night_display.h"
#include "world/scene_system.h"

using engine::Node;

namespace {

class Lights : public GameTest {
protected:
    Lights() {
        CGameSystem::SetSystemList({{.construct = &ConstructSystem<CClockSystem, &sGameSystems::clockSystem>},
                                    {.construct = &ConstructSystem<CSceneSystem, &sGameSystems::sceneSystem>}});
        CClientGlobal::Instance().EnterGameWorld();
    }

    /// A scene of that row, with a display of darkness over 0..40 by 0..30, or over the given rectangle, and these
    /// other children.
    void Load(int nSceneID, std::string_view szChildren = "",
              std::string_view szNightRect = "at: [0, 0], size: [40, 30]") {
        const std::string szName = fmt::format("lit{}", ++nScenes);
        // The text is YAML, so lines of szChildren after the first must bring their own two
        // spaces. Doubled braces come out of the format as single ones.
        ProvideYaml(szName + ".scene", fmt::format(R"(children:
  Manager: {{CGameSceneMgr: {{nSceneID: {}}}}}
  Night: {{from: world/night_display, pivot: [0, 0], {}}}
  {})",
                                                   nSceneID, szNightRect, szChildren));
        ASSERT_TRUE(engine::Scenes::Load(szName));
        game.Step();
    }
    static Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CDayAndNightSceneDisplay& Display() { return *CDayAndNightSceneDisplay::Instance(); }
    static engine::Image& Overlay() { return *Named("Overlay").Get<engine::Image>(); }
    /// The darkness that the overlay's texture holds at a world position of the display.
    static float MaskAt(engine::Vec2 v2At) { return Overlay().GetSprite()->PixelAt(v2At / engine::Vec2(40, 30)).a; }
    static void SetHour(int nHour) {
        auto& clock = *Systems().clockSystem;
        const int nNow = clock.GetGameTimeDisplay().seconds() % (24 * kSecondsPerHour);
        // Moves only forward, to the next time that hour is shown: from 22:00 to 6 adds 8 hours,
        // and the hour that is already shown adds 0.
        clock.AddGameTime((nHour * kSecondsPerHour - nNow + 24 * kSecondsPerHour) % (24 * kSecondsPerHour));
    }

    int nScenes = 0;
};

TEST_F(Lights, APointLightFadesBetweenItsRadii) {
    Load(101,
         "Lamp: {at: [0, 0], CSceneLight_Point: {}}\n  Hard: {at: [0, 0], CSceneLight_Point: {m_fMinDistance: 4, "
         "m_fMaxDistance: 4}}");
    const auto& lamp = *Named("Lamp").Get<CSceneLight_Point>();
    // The light is full at 2.9 and gone at 5.1, with half the darkness midway at 4.
    for (const auto [fAt, fDark] : {std::pair{2.9f, 0.0f}, {4.0f, 0.5f}, {5.1f, 1.0f}}) {
        EXPECT_FLOAT_EQ(lamp.GetAlpha({fAt, 0, 0}), fDark) << fAt;
    }
    // Both distances are 4, which leaves no span to fade over: the value jumps from 0 to 1 there
    // and must not come from a division by zero.
    const auto& hard = *Named("Hard").Get<CSceneLight_Point>();
    EXPECT_FLOAT_EQ(hard.GetAlpha({3.99f, 0, 0}), 0);
    EXPECT_FLOAT_EQ(hard.GetAlpha({4.01f, 0, 0}), 1);
}

TEST_F(Lights, TheMaskIsBakedFromTheNearestLightAndOnlyWhenALightComesOrGoes) {
    Load(101,
         "A: {at: [10, 10], CSceneLight_Point: {m_fMinDistance: 1, m_fMaxDistance: 5}}\n"
         "  B: {at: [14, 10], CSceneLight_Point: {m_fMinDistance: 1, m_fMaxDistance: 5}}");
    EXPECT_LT(MaskAt({10, 10}), 0.05f);
    // Midway, each light is 2 away and gives (2 - 1) / (5 - 1) = 0.25. The mask keeps the smaller
    // value; multiplying the two would give about 0.06.
    EXPECT_NEAR(MaskAt({12, 10}), 0.25f, 0.05f);
    EXPECT_FLOAT_EQ(MaskAt({30, 25}), 1);

    const auto pBaked = Overlay().GetSprite();
    // This light is already listed, so adding it again must not bake a new sprite.
    CSceneLightDisplay::AddLight(Named("A").Get<CSceneLight_Point>());
    game.Step();
    EXPECT_EQ(Overlay().GetSprite(), pBaked);

    // With both lights gone the mask is baked again, now fully dark where A stood.
    Named("A").SetActive(false);
    Named("B").SetActive(false);
    game.Step();
    EXPECT_FLOAT_EQ(MaskAt({10, 10}), 1);
}

TEST_F(Lights, ALitOnlyObjectShowsItsPartsWhileAnyAreaOfLightOverlapsIt) {
    // The torch and the fire wait 10 units away on either side, so Shy starts in the dark and its
    // face is hidden.
    Load(101, R"(Shy: {at: [0, 0], Body: {kinematic: true}, CircleCollider: {radius: 0.5, trigger: true},
      CSceneLightSetObjectEnable: {m_listControlObject: [Face]}, children: {Face: {}}}
  Torch: {at: [10, 0], Body: {kinematic: true}, CircleCollider: {radius: 1, trigger: true}, CSceneLightColliderTrigger: {}}
  Fire: {at: [-10, 0], Body: {kinematic: true}, CircleCollider: {radius: 1, trigger: true}, CSceneLightColliderTrigger: {}})");
    auto& shy = *Named("Shy").Get<CSceneLightSetObjectEnable>();
    EXPECT_FALSE(Named("Face").IsActiveSelf());
    EXPECT_TRUE(shy.IsHiding());

    Named("Torch").SetPosition({0.5f, 0, 0});
    Named("Fire").SetPosition({-0.5f, 0, 0});
    game.Step(3);
    EXPECT_TRUE(Named("Face").IsActiveSelf());
    // The fire still overlaps, so the face may not be hidden when the first of two areas leaves.
    Named("Torch").SetPosition({10, 0, 0});
    game.Step(3);
    EXPECT_TRUE(Named("Face").IsActiveSelf());
    EXPECT_FALSE(shy.IsHiding());
    Named("Fire").SetPosition({-10, 0, 0});
    game.Step(3);
    EXPECT_FALSE(Named("Face").IsActiveSelf());

    // Switched off while hiding, the component shows its parts again and does not leave them
    // hidden for good.
    shy.SetEnabled(false);
    EXPECT_TRUE(Named("Face").IsActiveSelf());
}

TEST_F(Lights, TheNightFallsAtOnceOnArrivalAndFadesAwayAtDaybreak) {
    // The hour is set before the scene is loaded, so the display finds night on arrival and takes
    // its full 0.85 without a fade.
    SetHour(22);
    Load(101);
    EXPECT_FLOAT_EQ(Overlay().GetColor().a, 0.85f);
    EXPECT_TRUE(Named("Working").IsActiveSelf());

    SetHour(6);
    game.Pass(1);
    // The fade takes two seconds: half of 0.85 is left after one, and "Working" goes off when it
    // has ended.
    EXPECT_NEAR(Overlay().GetColor().a, 0.85f / 2, 0.05f);
    game.Pass(1.1f);
    EXPECT_FLOAT_EQ(Overlay().GetColor().a, 0);
    EXPECT_FALSE(Named("Working").IsActiveSelf());

    SetHour(19);
    // Checked without a step: nightfall switches the node on inside the clock's own call.
    EXPECT_TRUE(Named("Working").IsActiveSelf());
}

TEST_F(Lights, ARoomThatWantsNoNightStaysLit) {
    SetHour(22);
    Load(102);
    EXPECT_FALSE(Display().IsWorking());
    EXPECT_FALSE(Named("Working").IsActiveSelf());
    // Leads through a daybreak and a nightfall, neither of which may wake the display in this
    // room.
    SetHour(6);
    SetHour(20);
    EXPECT_FALSE(Named("Working").IsActiveSelf());
}

TEST_F(Lights, AHeadLampKeepsOneMaskThatFadesWithTheDarknessAroundIt) {
    SetHour(22);
    Load(101, R"(Hero: {at: [5, 5]}
  Spot: {size: [7, 4], Image: {sprite: soft_spot.png}}
  Round: {size: [5, 5], Image: {sprite: ui_glow.png}})");
    // An even texture with an alpha of 128, about 0.5, gives the same darkness wherever the hero
    // stands.
    auto pTexture = std::make_shared<engine::Texture>(4, 4, engine::Pixel{255, 255, 255, 128});
    Overlay().SetSprite(std::make_shared<engine::Sprite>(pTexture, engine::Vec2(0, 0)));
    Overlay().SetColor(Overlay().GetColor().WithAlpha(0.8f));

    Display().AddOrUpdateMask(&Named("Hero"), Named("Spot").Get<engine::Image>());
    // The second call for the same hero changes the sprite of the mask it has. Two images are then
    // found under "Working", the mask first.
    Display().AddOrUpdateMask(&Named("Hero"), Named("Round").Get<engine::Image>());
    const auto listMask = Named("Working").GetAllInChildren<engine::Image>();
    ASSERT_EQ(listMask.size(), 2U);
    auto& mask = *listMask[0];
    EXPECT_EQ(mask.GetSprite(), Named("Round").Get<engine::Image>()->GetSprite());

    Named("Hero").SetPosition({12, 9, 0});
    game.Pass(1);
    EXPECT_EQ(engine::Vec2(mask.GetNode().Position()), engine::Vec2(12, 9));
    // The darkness at the hero counts twice and the overlay's alpha once: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_NEAR(mask.GetColor().a, 0.5f * 0.5f * 0.8f, 0.01f);
}

// The darkness reaches beyond the walkable ground, so its rectangle starts below and left of the world origin.
TEST_F(Lights, AHeadLampReadsTheDarknessOfADisplayThatStartsBeforeTheOrigin) {
    SetHour(22);
    Load(101, R"(Hero: {at: [5, 5]}
  Round: {size: [5, 5], Image: {sprite: ui_glow.png}})",
         "at: [-20, -10], size: [80, 50]");
    // The western half of the display is lit, the eastern half dark.
    auto pTexture = std::make_shared<engine::Texture>(2, 1, engine::Pixel{255, 255, 255, 0});
    // Gives the right one of the two pixels full alpha; the left one keeps 0.
    pTexture->SetPixels({1, 0, 1, 1}, std::vector{engine::Pixel{255, 255, 255, 255}});
    Overlay().SetSprite(std::make_shared<engine::Sprite>(pTexture, engine::Vec2(0, 0)));
    Overlay().SetColor(Overlay().GetColor().WithAlpha(0.8f));
    Display().AddOrUpdateMask(&Named("Hero"), Named("Round").Get<engine::Image>());
    auto& mask = *Named("Working").GetAllInChildren<engine::Image>().front();

    // The display spans x -20 to 60, so 25 lies at 45 / 80 = 0.56, in the dark half. Without
    // taking off the start it would be 25 / 80 = 0.31, in the lit half.
    Named("Hero").SetPosition({25, 5, 0});
    game.Pass(1);
    EXPECT_NEAR(mask.GetColor().a, 0.8f, 0.01f) << "east of the display's middle, at x 20";

    // Now 35 / 80 = 0.44, in the lit half, so the mask fades out.
    Named("Hero").SetPosition({15, 5, 0});
    game.Pass(1);
    EXPECT_NEAR(mask.GetColor().a, 0, 0.01f);
}

}  // namespace
