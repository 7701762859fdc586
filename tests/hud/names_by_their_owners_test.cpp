#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/hit_rules.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/fight/buff_world_ui.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/input/see_through_hud.h"
#include "hud/world/hud_cover.h"
#include "hud/world/label_stacking.h"
#include "hud_test.h"
#include "support/game/ids.h"
#include "support/game/marker_checks.h"
#include "support/game/resting_numbers.h"
#include "support/game/walking.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

/// World units between two stacked names, and the most that the name of a creature may stand over its own place: two
/// of its heights with that gap under each.
constexpr float kGap = 0.04f;
constexpr float kHeightsClimbed = 2;

/// The yard at the size that the game is played at on a desktop, with the real play screen over it.
class NamesByTheirOwners : public HudTest {
protected:
    NamesByTheirOwners() {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.Step(2);
    }

    static engine::Node& Ahe() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    static const engine::Camera& Camera() { return *engine::Camera::Main(); }

    /// A creature of the game from its own template, standing at that place of the world.
    static engine::Node& Creature(const char* szTemplate, engine::Vec2 v2At) {
        engine::Node& creature = Spawn(fmt::format("from: {}", szTemplate));
        creature.SetPosition({v2At.x, v2At.y, 0});
        return creature;
    }
    static CStackedWorldLabel& NameOf(engine::Node& creature) { return *creature.GetInChildren<CStackedWorldLabel>(); }

    /// Whether a name can be seen: shown, neither faded out of a crowd nor hidden under a control.
    static bool Seen(const CStackedWorldLabel& name) {
        const std::vector<engine::TintedRenderer*> listPart = name.GetNode().GetAllInChildren<engine::TintedRenderer>();
        return !listPart.empty() && std::ranges::all_of(listPart, [](const engine::TintedRenderer* pPart) {
            return pPart->IsEnabled() && pPart->GetColor().a > 0;
        });
    }

    static float MostLift(const CStackedWorldLabel& name) {
        return (name.Box().Size().y + kGap) * kHeightsClimbed + kGap;
    }

    /// Every name of a creature or a person that can be seen on the screen now stands near its owner, and none lies on
    /// another: what the player sees of the place must tell whose each name is.
    static void ExpectEveryNameByItsOwner() {
        const engine::Rect view = Camera().View();
        std::vector<const CStackedWorldLabel*> listSeen;
        for (const CStackedWorldLabel* pName : engine::EnabledOfKind<CStackedWorldLabel>()) {
            if (!pName->GetNode().IsActiveInHierarchy() || !pName->GetNode().GetInParents<CEntity>()) continue;
            if (!Seen(*pName) || !pName->Box().Overlaps(view)) continue;
            SCOPED_TRACE(pName->GetNode().Path());
            EXPECT_LE(pName->lift(), MostLift(*pName)) << "too far over its owner";
            for (const CStackedWorldLabel* pOther : listSeen)
                EXPECT_FALSE(pName->Box().Overlaps(pOther->Box())) << "on " << pOther->GetNode().Path();
            listSeen.push_back(pName);
        }
    }
};

// A newcomer saw names moved clear of the play screen's controls stand up to 140 px from their owners, the
// straw target's over a fence post: the play screen is drawn over the world, so a name that reaches under a control
// steps clear of it only as far as keeps it over its owner, and else stays there and goes under the control, as under
// a window; it shows again there once it is clear.
TEST_F(NamesByTheirOwners, ANameThatReachesUnderAControlStaysOverItsOwnerAndGoesUnderIt) {
    const engine::Camera& camera = Camera();
    engine::Node& target = *engine::Scenes::FindNode("Dummy");
    CStackedWorldLabel& name = NameOf(target);
    const engine::Vec3 v3ByTheFence = target.Position();
    const engine::Vec3 v3InTheYard = Ahe().Position() + engine::Vec3{-2.5f, 2.5f, 0};
    for (const char* szControl : {"Joystick_Attack/Back", "Joystick_Move/Back", "Bt_Bag", "Joystick_FastRun"}) {
        // How far the plate reaches under the control, in its own heights, on the side where the target stands.
        for (const float fUnder : {0.3f, 1.5f}) {
            SCOPED_TRACE(fmt::format("{}, {} heights under it", szControl, fUnder));
            target.SetPosition(v3InTheYard);
            game.Step(2);
            ASSERT_TRUE(Seen(name));
            const engine::Vec3 v3Place = name.GetNode().Position();
            const engine::Rect control = game.Shown(szControl).GetRect().WorldRect();
            const engine::Rect plate = ScreenRectOf(camera, name.Box());
            const bool bOwnerBelow = camera.WorldToScreen(engine::Vec2(target.Position())).y < plate.Center().y;
            const float fDepth = plate.Size().y * fUnder;
            const float fPlateY =
                bOwnerBelow ? control.min.y + fDepth - plate.Size().y / 2 : control.max.y - fDepth + plate.Size().y / 2;
            const engine::Vec2 v2Move =
                camera.ScreenToWorld(engine::Vec2{control.Center().x, fPlateY}) - camera.ScreenToWorld(plate.Center());
            target.SetPosition(target.Position() + engine::Vec3{v2Move, 0});
            ASSERT_FALSE(control.Contains(camera.WorldToScreen(engine::Vec2(target.Position()))));
            game.Step(3);
            const engine::Vec2 v2Stepped = camera.WorldToScreen(engine::Vec2(name.GetNode().Position())) -
                                           camera.WorldToScreen(engine::Vec2(v3Place) + v2Move);
            EXPECT_LE(std::abs(v2Stepped.y), plate.Size().y) << "sent away from its owner";
            EXPECT_LE(std::abs(v2Stepped.x), plate.Size().x / 2) << "sent away from its owner";
            const bool bUnder = control.Overlaps(ScreenRectOf(camera, name.Box()));
            EXPECT_EQ(Seen(name), !bUnder) << "seen over the control";
            EXPECT_EQ(bUnder, fUnder > 1) << "a short step clears it";
            if (fUnder > 1 && szControl == std::string_view("Joystick_Attack/Back"))
                game.Screenshot("hud/name_under_the_attack_stick");
        }
    }
    target.SetPosition(v3ByTheFence);
    game.Step(3);
}

// A newcomer lost a beetle's name behind the task panel and another's under the move stick, and Old Pine's as he walked
// under the panel: the panel and the sticks fade over a creature, a person and a foe beneath them, and the name of one
// who stands under them steps out from under the controls, near him and inside the screen, where it can be read. One
// who stands by a control's lower edge has his name just under his feet, not away over the control's top.
TEST_F(NamesByTheirOwners, TheNameOfOneUnderAPanelOrAStickIsReadClearOfItWhileHeIsSeenThroughIt) {
    const engine::Camera& camera = Camera();
    const engine::Rect view = ScreenRectOf(camera, camera.View());
    const struct {
        const char* szWho;
        const char* szTemplate;
        /// How much of a stick is seen at the most over him: almost nothing over a foe.
        float fStickSeen;
    } listWho[] = {
        {"a beetle", "combat/creatures/beetle\nCFightObj: {target_searchR: 0.5}", kControlSeeThroughAlpha},
        {"a guard", "combat/creatures/guard\nCFightObj: {target_searchR: 0.5}", kControlSeeThroughAlpha},
        {"a beetle near enough to fight her", "combat/creatures/beetle\nCFightObj: {target_searchR: 40}",
         kMustSeeThroughAlpha},
    };
    const struct {
        const char* szWhere;
        bool bByTheLowerEdge;
        /// Screen pixels from his middle to his name's, at the most.
        float fNameOff;
    } listWhere[] = {{"middle", false, 100}, {"lower_edge", true, 70}};
    for (const char* szPart : {"Panel_Task", "Joystick_Move/Back", "Joystick_Attack/Back"}) {
        for (const auto& who : listWho) {
            for (const auto& where : listWhere) {
                SCOPED_TRACE(fmt::format("{} under {}, {}", who.szWho, szPart, where.szWhere));
                engine::Node& creature = Creature(who.szTemplate, Ahe().Position() + engine::Vec3{-2.5f, 2.5f, 0});
                game.Step(2);
                const engine::Rect part = game.Shown(szPart).GetRect().WorldRect();
                const std::optional<engine::Rect> body = BodyBox(creature);
                ASSERT_TRUE(body);
                const engine::Rect bodyOnTheScreen = ScreenRectOf(camera, *body);
                const engine::Vec2 v2Spot =
                    where.bByTheLowerEdge ? engine::Vec2{part.Center().x, part.min.y + bodyOnTheScreen.Size().y / 2 + 2}
                                          : part.Center();
                const engine::Vec2 v2Move = camera.ScreenToWorld(v2Spot) - body->Center();
                creature.SetPosition(creature.Position() + engine::Vec3{v2Move, 0});
                game.Step(3);
                const engine::Vec2 v2Body = camera.WorldToScreen(BodyBox(creature)->Center());
                ASSERT_TRUE(part.Contains(v2Body)) << "he stands under it";
                // A stick fades as one; the task panel fades its backings, down to what its words need to read by.
                engine::Node& shown = game.Shown(szPart);
                const engine::Node* pBacking = nullptr;
                for (engine::Node* pRow : shown.Children()) {
                    if (!pBacking && pRow->IsActiveInHierarchy()) pBacking = pRow->FindChild("BG");
                }
                EXPECT_LE(pBacking ? FadeOf(*pBacking) : FadeOf(shown), pBacking ? 0.8f : who.fStickSeen + 0.01f)
                    << "he is seen through it";
                const CStackedWorldLabel& name = NameOf(creature);
                EXPECT_TRUE(Seen(name)) << "his name is read";
                const engine::Rect plate = ScreenRectOf(camera, name.Box());
                for (const engine::Rect& control : ControlsOfThePlayScreen())
                    EXPECT_FALSE(control.Overlaps(plate)) << "his name lies under a control";
                EXPECT_FALSE(plate.Overlaps(ScreenRectOf(camera, *BodyBox(creature)))) << "his name lies on him";
                EXPECT_TRUE(view.Contains(plate.min) && view.Contains(plate.max)) << "his name is cut at the edge";
                EXPECT_LT(glm::distance(plate.Center(), v2Body), where.fNameOff) << "his name stands near him";
                if (szPart == std::string_view("Panel_Task") && who.szWho == listWho[0].szWho)
                    game.Screenshot(fmt::format("hud/beetle_under_the_task_panel_{}", where.szWhere));
                if (szPart == std::string_view("Joystick_Move/Back") && who.szWho == listWho[1].szWho)
                    game.Screenshot(fmt::format("hud/guard_under_the_move_stick_{}", where.szWhere));
                creature.Destroy();
                game.Step(2);
            }
        }
    }
}

// A newcomer saw a fleeing pheasant's bar drawn over the move stick's ring, its name gone under it: the bars over a
// creature are drawn on the labels' layer as its name is, and go under the controls with it. Under a stick, where its
// name is brought out beside it, the bar that counts down its fight comes out with the name.
TEST_F(NamesByTheirOwners, ACreaturesBarsGoUnderTheSticksOrComeOutWithItsName) {
    const engine::Camera& camera = Camera();
    engine::Node& bird =
        Creature("combat/creatures/pheasant", engine::Vec2(Ahe().Position()) + engine::Vec2{-2.5f, -1});
    game.Step(3);
    const CEntity& ahe = *CGameSceneMgr::GetCurrentCharacterEntity();
    bird.Get<CFightObj>()->Hit({.UID = ahe.UID,
                                .nCampID = 1,
                                .nATK = 2,
                                .v3AttackPos = engine::Vec2(Ahe().Position()),
                                .v3AttackDir = {-1, 0, 0}});
    game.Step(2);
    ASSERT_EQ(bird.Get<CFightObj>()->GetState(), IFightObj::eFightObjState::Fight);
    const engine::Node& quitBar = *bird.FindChild("QuitBar")->FindChild("Content");
    // What is drawn of the bar or the plate on the labels' layer, each part on the screen.
    const auto drawnOf = [&](const engine::Node& node) {
        std::vector<engine::Rect> list;
        for (const engine::TintedRenderer* pPart : node.GetAllInChildren<engine::TintedRenderer>()) {
            if (pPart->GetSortingLayer() != engine::SortingLayer::UI || !pPart->IsEnabled() ||
                !pPart->GetNode().IsActiveInHierarchy() || pPart->GetColor().a <= 0.05f)
                continue;
            list.push_back(ScreenRectOf(camera, pPart->WorldBounds()));
        }
        return list;
    };
    for (const char* szStick : {"Joystick_Move/Back", "Joystick_Attack/Back"}) {
        const engine::Rect ring = game.Shown(szStick).GetRect().WorldRect();
        std::vector<std::string> listOver;
        // Round the ring and across it, where the bird's plate comes onto the ring from each side.
        for (float fY = ring.min.y - 50; fY <= ring.max.y + 50; fY += 10) {
            for (float fX = ring.min.x - 50; fX <= ring.max.x + 50; fX += 10) {
                bird.SetPosition(engine::Vec3{camera.ScreenToWorld({fX, fY}), 0});
                game.Step(2);
                ASSERT_TRUE(quitBar.IsActiveInHierarchy()) << "it still fights";
                std::vector<engine::Rect> listDrawn;
                for (const char* szBar : {"QuitBar", "WarnBar", "Info"})
                    std::ranges::copy(drawnOf(*bird.FindChild(szBar)), std::back_inserter(listDrawn));
                const bool bOver = std::ranges::any_of(listDrawn, [](const engine::Rect& drawn) {
                    return std::ranges::any_of(ControlsOfThePlayScreen(),
                                               [&](const engine::Rect& control) { return control.Overlaps(drawn); });
                });
                if (!bOver) continue;
                if (listOver.empty()) game.Screenshot("hud/pheasant_bar_over_a_stick");
                listOver.push_back(fmt::format("{:.0f}, {:.0f}", fX, fY));
            }
        }
        EXPECT_THAT(listOver, testing::IsEmpty()) << "where a bar of the bird lay on " << szStick;
        const engine::Vec2 v2Body = BodyBox(bird)->Center();
        bird.SetPosition(bird.Position() + engine::Vec3{camera.ScreenToWorld(ring.Center()) - v2Body, 0});
        game.Step(3);
        ASSERT_TRUE(ring.Contains(camera.WorldToScreen(BodyBox(bird)->Center()))) << "it stands under the stick";
        const CStackedWorldLabel& name = NameOf(bird);
        EXPECT_TRUE(Seen(name)) << "its name is brought out";
        const std::vector<engine::Rect> listBar = drawnOf(quitBar);
        ASSERT_FALSE(listBar.empty()) << "its fight's bar comes out with its name";
        for (const engine::Rect& part : listBar) {
            EXPECT_LT(glm::distance(part.Center(), ScreenRectOf(camera, name.Box()).Center()), 40)
                << "its fight's bar stands by its name";
        }
        if (szStick == std::string_view("Joystick_Move/Back")) game.Screenshot("hud/pheasant_under_the_move_stick");
    }
}

// Two newcomers saw the friend's tag go whenever it touched a control, with the friend wholly clear of them: where it
// reaches under one, the tag steps off it as a name does and stays by its owner; where no short step does, it goes to
// the other side of its owner. Either way it is seen while its owner is.
TEST_F(NamesByTheirOwners, ATagThatMustBeSeenKeepsByItsOwnerUnderAControl) {
    const engine::Camera& camera = Camera();
    engine::Node& target = *engine::Scenes::FindNode("Dummy");
    CStackedWorldLabel& name = NameOf(target);
    const engine::Vec3 v3ByTheFence = target.Position();
    for (const bool bTag : {false, true}) {
        SCOPED_TRACE(bTag ? "a tag" : "a name");
        name.m_bAlwaysShown = bTag;
        target.SetPosition(Ahe().Position() + engine::Vec3{-2.5f, 2.5f, 0});
        game.Step(2);
        const engine::Vec3 v3FromItsOwner = name.GetNode().Position() - target.Position();
        const engine::Rect control = game.Shown("Joystick_Attack/Back").GetRect().WorldRect();
        const engine::Rect plate = ScreenRectOf(camera, name.Box());
        // Its top a third of its height into the stick's ring, from under it.
        const float fPlateY = control.min.y + plate.Size().y * 0.3f - plate.Size().y / 2;
        const engine::Vec2 v2Move =
            camera.ScreenToWorld(engine::Vec2{control.Center().x, fPlateY}) - camera.ScreenToWorld(plate.Center());
        target.SetPosition(target.Position() + engine::Vec3{v2Move, 0});
        game.Step(3);
        const float fMoved = glm::distance(name.GetNode().Position() - target.Position(), v3FromItsOwner);
        EXPECT_GT(fMoved, 1e-3f) << "stepped off the stick's ring";
        EXPECT_TRUE(Seen(name)) << "seen by its owner";
        EXPECT_FALSE(ScreenRectOf(camera, name.Box()).Overlaps(control)) << "clear of the stick's ring";
        EXPECT_LT(std::abs(name.GetNode().Position().x - target.Position().x), name.Box().Size().x / 2)
            << "spans its owner still";
    }
    // Its middle on the middle of the fist button, from which no short step clears it: the tag goes under its owner's
    // feet, who stands clear of the button, and is seen there.
    name.m_bAlwaysShown = true;
    target.SetPosition(Ahe().Position() + engine::Vec3{-2.5f, 2.5f, 0});
    game.Step(2);
    // As the play screen measures it, by what it draws.
    const engine::Vec2 v2Fist = game.Shown("Panel_Weapon").GetRect().WorldRect().Center();
    const std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
    const auto pFist =
        std::ranges::find_if(listControl, [&](const engine::Rect& rect) { return rect.Contains(v2Fist); });
    ASSERT_NE(pFist, listControl.end());
    const engine::Rect fist = *pFist;
    const engine::Vec2 v2OntoTheFist =
        camera.ScreenToWorld(fist.Center()) - camera.ScreenToWorld(ScreenRectOf(camera, name.Box()).Center());
    target.SetPosition(target.Position() + engine::Vec3{v2OntoTheFist, 0});
    game.Step(3);
    EXPECT_FALSE(fist.Contains(camera.WorldToScreen(engine::Vec2(target.Position())))) << "its owner is clear of it";
    EXPECT_TRUE(Seen(name)) << "seen under its owner";
    EXPECT_FALSE(ScreenRectOf(camera, name.Box()).Overlaps(fist)) << "clear of the fist button";
    EXPECT_LT(name.Box().max.y, target.Position().y) << "under its owner's feet";
    game.Screenshot("hud/tag_under_its_owner_by_the_fist");
    name.m_bAlwaysShown = false;
    target.SetPosition(v3ByTheFence);
    game.Step(3);
}

// A newcomer saw a pin of the world drawn among the buttons of the play screen: the marker that a point of work
// puts up as Ahe comes near goes under a button as a name does, and comes back with its own look once it is clear.
TEST_F(NamesByTheirOwners, AMarkerOverAPointOfWorkGoesUnderTheButtons) {
    // A rock's tag rises only within her reach, where the use button takes it and it sinks; one that rises further
    // out stands where the button is not hers, as a tag does beside the point that holds it.
    const sMarkerLooks looks = MarkerBesideAndOnTheRunningButton(
        game, Ahe(),
        "from: world/points/mining_rock\nchildren: {Point: {children: {Marker: {COperatePointDisplay: {m_fOut: 3}}}}}",
        "hud/marker_under_the_running_button");
    ASSERT_EQ(looks.listClear.size(), 2u) << "the tag and its icon";
    ASSERT_THAT(looks.listClear, testing::Each(1.0f)) << "the marker is up";
    EXPECT_THAT(looks.listUnder, testing::Each(0.0f)) << "seen over the button";
    EXPECT_THAT(looks.listClearAgain, testing::Each(1.0f)) << "clear of the button";
}

// Six wild boars crowd round one spot: the names that have room near their owners climb over one another at most two
// of their heights, and none lies on another; those that have none fade out, rather than stand so high that they read
// as another's, and come back as the boars go their ways.
TEST_F(NamesByTheirOwners, InACrowdANameStaysNearItsOwnerOrFadesAndComesBackWhenThereIsRoom) {
    const engine::Vec2 v2Spot = engine::Vec2(Ahe().Position()) + engine::Vec2{-3, 2};
    std::vector<engine::Node*> listBoar;
    for (int n = 0; n < 6; ++n) {
        listBoar.push_back(&Creature("combat/creatures/wild_boar", v2Spot + engine::Vec2{0.1f * (n % 3), 0.05f * n}));
    }
    game.Step(3);
    game.Screenshot("hud/crowd_of_boars");
    int nSeen = 0;
    for (std::size_t n = 0; n < listBoar.size(); ++n) {
        SCOPED_TRACE(n);
        const CStackedWorldLabel& name = NameOf(*listBoar[n]);
        if (!Seen(name)) {
            EXPECT_TRUE(name.faded());
            continue;
        }
        ++nSeen;
        EXPECT_LE(name.lift(), MostLift(name)) << "too far over its owner";
        for (std::size_t nOther = 0; nOther < n; ++nOther) {
            const CStackedWorldLabel& other = NameOf(*listBoar[nOther]);
            if (Seen(other)) EXPECT_FALSE(name.Box().Overlaps(other.Box())) << "on the name of boar " << nOther;
        }
    }
    EXPECT_GE(nSeen, 3) << "three names can stand over one spot";
    EXPECT_LT(nSeen, 6) << "six cannot, near their owners";

    for (std::size_t n = 0; n < listBoar.size(); ++n) {
        const auto fColumn = static_cast<float>(n % 3), fRow = static_cast<float>(n / 3);
        listBoar[n]->SetPosition({v2Spot.x - 2.5f * fColumn, v2Spot.y - 2 * fRow, 0});
    }
    game.Step(3);
    for (engine::Node* pBoar : listBoar) {
        EXPECT_FALSE(NameOf(*pBoar).faded());
        EXPECT_EQ(NameOf(*pBoar).lift(), 0);
    }
}

// A newcomer lost the friend's tag for a frame where a marker and a creature's name stood by the friend: a tag that
// tells whose a character is never fades out of a crowd, but climbs over every name in its way, clear of each.
TEST_F(NamesByTheirOwners, ATagThatMustBeSeenClimbsOverACrowdRatherThanFade) {
    // Low enough on the screen that the six stand within the view, which would bring the top one in over the others.
    const engine::Vec2 v2Spot = engine::Vec2(Ahe().Position()) + engine::Vec2{-3, -0.5f};
    std::vector<engine::Node*> listBoar;
    for (int n = 0; n < 6; ++n) {
        listBoar.push_back(&Creature("combat/creatures/wild_boar", v2Spot + engine::Vec2{0.1f * (n % 3), 0.05f * n}));
        NameOf(*listBoar.back()).m_bAlwaysShown = true;
    }
    for (int nFrame = 0; nFrame < 4; ++nFrame) {
        game.Step(1);
        for (std::size_t n = 0; n < listBoar.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "frame " << nFrame << ", boar " << n);
            const CStackedWorldLabel& name = NameOf(*listBoar[n]);
            EXPECT_TRUE(Seen(name));
            EXPECT_FALSE(name.faded());
            for (std::size_t nOther = 0; nOther < n; ++nOther)
                EXPECT_FALSE(name.Box().Overlaps(NameOf(*listBoar[nOther]).Box())) << "on the name of boar " << nOther;
        }
    }
    game.Screenshot("hud/crowd_under_tags");
}

// Two newcomers in the boar wood read the friend's tag as a porcupine's, where it had climbed over the porcupine's
// name onto its body, and saw two porcupines' bars drawn on each other: frame by frame, as a crowd of hurt boars walks
// round and across the friend, the tag keeps close over the friend's bars and meets no boar's name or bar, which give
// way to it, and no two bars lie on each other, as each boar's bar goes with its name.
TEST_F(NamesByTheirOwners, InACrowdRoundTheFriendTheTagKeepsOverTheFriendsBarsAndNoTwoBarsMeet) {
    constexpr float kCloseOverTheBars = 0.1f;
    const engine::Vec2 v2Friend = engine::Vec2(Ahe().Position()) + engine::Vec2{-3, 1.5f};
    engine::Node& partner = Spawn("from: lan/lan_player");
    partner.SetPosition({v2Friend.x, v2Friend.y, 0});
    const CStackedWorldLabel& tag = *partner.Find("PartnerTag")->GetInChildren<CStackedWorldLabel>();
    // Each walks its own ring round the friend; the first two walk as one, a body on a body.
    struct sRound {
        float fRadius, fFrom, fSpeed;
    };
    const std::vector<sRound> listRound{{0.4f, 0, 0.05f}, {0.42f, 0.02f, 0.05f}, {0.8f, 1, -0.04f},
                                        {1.1f, 2, 0.03f}, {0.6f, 3, 0.07f},      {1.4f, 4, -0.05f}};
    std::vector<engine::Node*> listBoar;
    for (std::size_t n = 0; n < listRound.size(); ++n) {
        listBoar.push_back(&Creature("combat/creatures/wild_boar", v2Friend));
    }
    // Hurt, so that their bars are up.
    game.Step(1);
    for (engine::Node* pBoar : listBoar) pBoar->Get<CFightObj>()->ChangeHP(-10);
    const auto Shown = [](const engine::Node& node) -> std::optional<engine::Rect> {
        std::optional<engine::Rect> box;
        for (const engine::Renderer* pPart : node.GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            const engine::Rect rect = pPart->WorldBounds();
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box;
    };
    int nNamesSeen = 0, nBarsSeen = 0;
    for (int nFrame = 0; nFrame < 150; ++nFrame) {
        for (std::size_t n = 0; n < listBoar.size(); ++n) {
            const float fAngle = listRound[n].fFrom + listRound[n].fSpeed * static_cast<float>(nFrame);
            const engine::Vec2 v2At =
                v2Friend + listRound[n].fRadius * engine::Vec2{std::cos(fAngle), std::sin(fAngle)};
            listBoar[n]->SetPosition({v2At.x, v2At.y, 0});
        }
        game.Step(1);
        if (nFrame == 40) game.Screenshot("hud/crowd_round_the_friend");
        SCOPED_TRACE(testing::Message() << "frame " << nFrame);
        const engine::Rect hp = Shown(*partner.Find("Slider_HP")).value();
        const engine::Rect energy = Shown(*partner.Find("Slider_Energy")).value();
        const std::optional<engine::Rect> friendsBars{{glm::min(hp.min, energy.min), glm::max(hp.max, energy.max)}};
        const engine::Rect tagBox = tag.Box();
        EXPECT_GE(tagBox.min.y, friendsBars->max.y) << "the tag is off the friend's bars";
        EXPECT_LE(tagBox.min.y - friendsBars->max.y, kCloseOverTheBars) << "the tag has left the friend";
        EXPECT_NEAR(tagBox.Center().x, v2Friend.x, 0.01f) << "the tag has left the friend";
        std::vector<engine::Rect> listBar{*friendsBars};
        for (std::size_t n = 0; n < listBoar.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "boar " << n);
            const CStackedWorldLabel& name = NameOf(*listBoar[n]);
            if (Seen(name)) {
                ++nNamesSeen;
                EXPECT_FALSE(name.Box().Overlaps(tagBox)) << "a boar's name on the tag";
            }
            const std::optional<engine::Rect> bar = Shown(*name.GetNode().Parent()->Find("Slider_HP"));
            if (!bar) continue;
            ++nBarsSeen;
            EXPECT_FALSE(bar->Overlaps(tagBox)) << "a boar's bar on the tag";
            for (const engine::Rect& other : listBar) EXPECT_FALSE(bar->Overlaps(other)) << "two bars on each other";
            listBar.push_back(*bar);
        }
        ExpectEveryNameByItsOwner();
    }
    EXPECT_GT(nNamesSeen, 150) << "the names of the crowd were seen as they walked";
    EXPECT_GT(nBarsSeen, 150) << "and their bars";
}

// A newcomer saw a sentry's plate under Ahe's name with only "(120)" showing: wherever the sentry of the lane
// stands by her, his plate is seen whole, off her name and bars and near him, or not at all; her own name never moves.
TEST_F(NamesByTheirOwners, ASentrysPlateByAheIsSeenWholeOrNotAtAll) {
    const engine::Vec3 v3Ahe = Ahe().Position();
    const engine::Node& herName = *Ahe().Find("NamePlate");
    const engine::Vec3 v3HerName = herName.LocalPosition();
    engine::Node& sentry = *engine::Scenes::FindNode("LaneWatch")->Find("Guard");
    const CStackedWorldLabel& name = NameOf(sentry);
    int nSeen = 0;
    for (const float fY : {-0.3f, -0.6f, -0.9f, -1.2f, -1.5f, -1.8f}) {
        for (const float fX : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) {
            SCOPED_TRACE(fmt::format("{}, {}", fX, fY));
            sentry.SetPosition(v3Ahe + engine::Vec3{fX, fY, 0});
            game.Step(3);
            EXPECT_EQ(herName.LocalPosition(), v3HerName) << "her name moved";
            if (!Seen(name)) continue;
            ++nSeen;
            for (const char* szHers : {"NamePlate", "HPBar", "EnergyBar"}) {
                const std::optional<engine::Rect> hers = LabelsOf(*Ahe().Find(szHers));
                if (hers) EXPECT_FALSE(name.Box().Overlaps(*hers)) << "half hidden by her " << szHers;
            }
            EXPECT_LE(name.lift(), MostLift(name));
            if (fX == 0 && fY == -1.2f) game.Screenshot("hud/sentry_before_ahe");
        }
    }
    EXPECT_GT(nSeen, 10) << "his name is seen wherever it has room";
}

// A newcomer saw "Greymane (90)" held at the top edge of the screen through the night while Greymane was off it: a
// name goes off the screen with its owner once the middle of his body has gone, rather than be held at the edge over
// the last sliver of him; and a creature of which nothing is drawn, in the dark or under the ground, stands where it
// is, not where the place that holds it does.
TEST_F(NamesByTheirOwners, TheNameOfACreatureOffTheScreenIsNotHeldAtItsEdge) {
    engine::Node& beast = *engine::Scenes::FindNode("Greymane")->Find("Beast");
    beast.SetActive(true);
    const engine::Node& name = NameOf(beast).GetNode();
    const engine::Rect view = Camera().View();
    const auto Body = [&] {
        std::optional<engine::Rect> box;
        for (const engine::Renderer* pPart : beast.Find("Body")->GetAllInChildren<engine::Renderer>()) {
            const engine::Rect rect = pPart->WorldBounds();
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box.value();
    };
    const auto HeldOnTheScreen = [&] {
        const std::optional<engine::Rect> box = LabelsOf(name);
        return box && box->Overlaps(Camera().View()) && Seen(NameOf(beast));
    };

    // Its lowest quarter is on the screen, at the top edge.
    beast.SetPosition({view.Center().x, view.Center().y, 0});
    game.Step(2);
    beast.SetPosition(beast.Position() + engine::Vec3{0, view.max.y - Body().min.y - Body().Size().y / 4, 0});
    game.Step(3);
    ASSERT_TRUE(Body().Overlaps(view));
    EXPECT_FALSE(HeldOnTheScreen());
    game.Screenshot("hud/name_of_greymane_at_the_top_edge");

    // Nothing of it is drawn, further off, while the yard that holds it is on the screen.
    beast.SetPosition({view.Center().x, view.max.y + 4, 0});
    beast.Find("Body")->SetActive(false);
    game.Step(3);
    EXPECT_FALSE(HeldOnTheScreen());

    beast.Find("Body")->SetActive(true);
    beast.SetPosition({view.Center().x, view.Center().y + 2, 0});
    game.Step(3);
    EXPECT_TRUE(HeldOnTheScreen()) << "seen over it once it is back on the screen";
}

// What a newcomer met, seen again where it was met at 1280x720: the straw target by its fence in the yard, the
// forest at night and the square of the town, walked to with the keys.
TEST_F(NamesByTheirOwners, TheYardTheForestAtNightAndTheTownShowEachNameByItsOwner) {
    const engine::Vec3 v3Target = engine::Scenes::FindNode("Dummy")->Position();
    WalkRoundWithKeys(game, Ahe(), {v3Target.x - 2.5f, v3Target.y - 1.5f});
    game.Pass(0.6f);
    game.Screenshot("hud/views/yard_straw_target");
    ExpectEveryNameByItsOwner();

    TravelTo(game, kForest);
    while (Systems().clockSystem->IsCurDayOrNight() != eClockDayAndNight::Night) {
        Systems().clockSystem->AddGameTime(1800);
        game.Step(1);
    }
    WalkWithKeys(game, Ahe(), engine::Vec2(Ahe().Position()) + engine::Vec2{0, 4});
    game.Pass(1);
    game.Screenshot("hud/views/forest_at_night");
    ExpectEveryNameByItsOwner();

    TravelTo(game, kTown);
    WalkWithKeys(game, Ahe(), {11, 9.5f});
    game.Pass(1);
    game.Screenshot("hud/views/town_square");
    ExpectEveryNameByItsOwner();
}

// The playtest met "Wild boar (40)" touching its own hit-point bar: a hurt creature's name that steps down off a
// control must not step onto the bar beneath it, which stays where it is. It keeps the gap that it has above the bar
// where nothing is in its way, or stays, and goes under the control.
TEST_F(NamesByTheirOwners, AHurtCreaturesNameSteppingOffAControlKeepsClearOfItsOwnBar) {
    const engine::Camera& camera = Camera();
    engine::Node& boar = Creature("combat/creatures/wild_boar", engine::Vec2(Ahe().Position()) + engine::Vec2{2, 0.5f});
    game.Step(3);
    boar.GetInChildren<CFightObj>()->AddHP(-40, false);
    game.Step(3);
    const CStackedWorldLabel& name = NameOf(boar);
    engine::Node* pBar = boar.FindChild("Info")->FindChild("Root_Enemy")->FindChild("Slider_HP");
    const auto barOnTheScreen = [&] {
        return ScreenRectOf(camera, pBar->FindChild("BG")->Get<engine::SpriteRenderer>()->WorldBounds());
    };
    ASSERT_TRUE(pBar->IsActiveInHierarchy()) << "a hurt boar shows its bar";
    const float fFreeGap = ScreenRectOf(camera, name.Box()).min.y - barOnTheScreen().max.y;
    const engine::Vec2 v2NameOverBoar =
        ScreenRectOf(camera, name.Box()).Center() - camera.WorldToScreen(engine::Vec2(boar.Position()));
    for (const char* szControl : {"Bt_Bag", "Panel_Status"}) {
        const engine::Rect control = *DrawnOfHudPart(game.Shown(szControl), eHudPartDrawn::Shown);
        // From just clear below the control to half the name's height under it.
        for (float fUnder = 0; fUnder <= 12; fUnder += 2) {
            SCOPED_TRACE(fmt::format("{}, {} px under it", szControl, fUnder));
            const float fPlateHeight = ScreenRectOf(camera, name.Box()).Size().y;
            const engine::Vec2 v2Plate{control.Center().x, control.min.y + fUnder - fPlateHeight / 2};
            boar.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Plate - v2NameOverBoar), 0});
            game.Step(3);
            if (!Seen(name)) continue;
            const engine::Rect plate = ScreenRectOf(camera, name.Box());
            EXPECT_GE(plate.min.y - barOnTheScreen().max.y, fFreeGap - 3) << "the name stands on its bar";
            EXPECT_FALSE(control.Overlaps(plate)) << "seen over the control";
            if (fUnder == 6 && szControl == std::string_view("Panel_Status"))
                game.Screenshot("hud/hurt_boar_below_the_place_name");
        }
    }
}

// The playtest met "Boxing hall" drawn over Ahe where she walked in front of the hall, and "Aunt Gui (60)" over her
// where the grocer stood before her: the labels of the world are drawn over every body, so another's label fades while
// it lies over her, wherever its owner stands, and is whole again once it is clear of her.
TEST_F(NamesByTheirOwners, TheLabelOfSomethingBehindAheLetsHerBeSeen) {
    const engine::Camera& camera = Camera();
    const engine::Vec3 v3Ahe = Ahe().Position();
    // A hall with its name on a plate over its door.
    engine::Node& hall = Spawn(
        "SpriteRenderer: {sprite: hud_name_plate.png, size: [4, 3], pivot: [0.5, 0]}\n"
        "children: {Sign: {from: world/place_sign, at: [0, 0.4], children: {Lb_Name: {CTranslateWorldText: "
        "{m_nTranslateID: 17850}}}}}");
    const auto SignSeen = [&] {
        const auto* pPlate = hall.FindChild("Sign")->FindChild("Lb_Name")->FindChild("Plate");
        return pPlate->Get<engine::SpriteRenderer>()->GetColor().a;
    };
    const auto SignOverHer = [&] {
        const auto* pPlate = hall.FindChild("Sign")->FindChild("Lb_Name")->FindChild("Plate");
        const engine::Rect plate = ScreenRectOf(camera, pPlate->Get<engine::SpriteRenderer>()->WorldBounds());
        std::optional<engine::Rect> body;
        for (const engine::SpriteRenderer* pPart : Ahe().GetAllInChildren<engine::SpriteRenderer>()) {
            if (pPart->GetSortingLayer() == engine::SortingLayer::UI || !pPart->GetNode().IsActiveInHierarchy())
                continue;
            const engine::Rect rect = ScreenRectOf(camera, pPart->WorldBounds());
            body = body ? engine::Rect{glm::min(body->min, rect.min), glm::max(body->max, rect.max)} : rect;
        }
        return body && body->Overlaps(plate);
    };
    for (const float fY : {0.2f, -0.2f}) {
        SCOPED_TRACE(fY > 0 ? "behind her" : "before her");
        hall.SetPosition(v3Ahe + engine::Vec3{0, fY, 0});
        game.Step(3);
        ASSERT_TRUE(SignOverHer());
        EXPECT_GT(SignSeen(), 0) << "still read";
        EXPECT_LT(SignSeen(), 0.5f) << "drawn over her whole";
        game.Screenshot(fY > 0 ? "hud/sign_of_a_hall_behind_ahe" : "hud/sign_of_a_hall_before_ahe");
    }
    hall.SetPosition(v3Ahe + engine::Vec3{0, 4, 0});
    game.Step(3);
    EXPECT_EQ(SignSeen(), 1) << "back once it is clear of her";
    hall.Destroy();
}

// The playtest saw Ahe's buff icon cut "Old Hu": her icons ride over her head, over whoever stands behind her, so where
// they lie on another's name they fade and let it be read, and are whole again once they are clear of it.
TEST_F(NamesByTheirOwners, AhesBuffIconsLetANameUnderThemBeRead) {
    const engine::Camera& camera = Camera();
    CEntity& ahe = *CGameSceneMgr::GetCurrentCharacterEntity();
    ahe.buffPart->AddBuff(kStrong, &ahe);
    // The row rides in her for a second, then on the canvas of the fight over her.
    game.Pass(1.5f);
    const CBuffWorldUI* pRow = nullptr;
    for (const CBuffWorldUI* pBar : engine::EnabledOfKind<CBuffWorldUI>())
        if (pBar->m_pBuffPart.Get() == ahe.buffPart.Get()) pRow = pBar;
    ASSERT_TRUE(pRow && !pRow->Items().empty()) << "her buff icons are up";
    const auto RowSeen = [&] {
        const auto* pGroup = pRow->GetNode().Get<engine::CanvasGroup>();
        return pGroup ? pGroup->alpha : 1.0f;
    };
    const auto RowOnTheScreen = [&] {
        return ScreenRectOf(camera, const_cast<CBuffWorldUI*>(pRow)->GetNode().GetRect().WorldRect());
    };
    const float fAlone = RowSeen();
    ASSERT_GT(fAlone, 0.5f);
    // A person behind her whose name lies right under her icons.
    engine::Node& hu = Creature("combat/creatures/little_bean", engine::Vec2(Ahe().Position()) + engine::Vec2{0, 3});
    CStackedWorldLabel& name = NameOf(hu);
    for (int nFrame = 0; nFrame < 4; ++nFrame) {
        game.Step();
        const engine::Vec2 v2Off = camera.ScreenToWorld(RowOnTheScreen().Center()) -
                                   camera.ScreenToWorld(ScreenRectOf(camera, name.Box()).Center());
        hu.SetPosition(hu.Position() + engine::Vec3{v2Off, 0});
    }
    game.Step(3);
    ASSERT_TRUE(ScreenRectOf(camera, name.Box()).Overlaps(RowOnTheScreen())) << "the name lies under her icons";
    EXPECT_TRUE(Seen(name));
    EXPECT_GT(RowSeen(), 0) << "her icons are still seen";
    EXPECT_LT(RowSeen(), fAlone / 2) << "her icons cut the name";
    game.Screenshot("hud/ahes_buff_icons_over_a_name");

    hu.SetPosition(Ahe().Position() + engine::Vec3{4, 0, 0});
    game.Step(3);
    EXPECT_FLOAT_EQ(RowSeen(), fAlone) << "whole again once clear of it";
}

// In a place for two the use button's line crossed the friend's tag: the line from the button to what it works is part
// of the play screen, and a name that it crosses goes under it, as under the button; one beside the slanting line, in
// the box round the whole of it but clear of the line itself, is seen.
TEST_F(NamesByTheirOwners, ANameThatTheUseButtonsLineCrossesGoesUnderIt) {
    const engine::Camera& camera = Camera();
    const engine::Vec3 v3Ahe = Ahe().Position();
    Spawn(fmt::format("at: [{}, {}]\nCircleCollider: {{radius: 0.5, trigger: true}}\nCOperatePoint: {{}}",
                      v3Ahe.x + 0.5f, v3Ahe.y));
    game.Pass(0.6f);
    engine::Node& line = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Line_Operate");
    ASSERT_TRUE(line.IsActiveInHierarchy());
    const engine::Rect local = line.GetRect().LocalRect();
    const auto AlongTheLine = [&](float fShare) {
        return engine::Vec2(line.ToWorld({local.min.x + local.Size().x * fShare, local.Center().y, 0}));
    };
    engine::Node& sign = Spawn("from: world/place_sign");
    sign.GetInChildren<engine::WorldText>()->SetText("Friend");
    const std::vector<engine::TintedRenderer*> listPart = sign.GetAllInChildren<engine::TintedRenderer>();
    const auto PutAt = [&](engine::Vec2 v2Screen) {
        const engine::Vec2 v2At = camera.ScreenToWorld(v2Screen);
        sign.SetPosition({v2At.x, v2At.y, 0});
        game.Step(3);
    };
    PutAt(AlongTheLine(0.5f));
    for (const engine::TintedRenderer* pPart : listPart) EXPECT_EQ(pPart->GetColor().a, 0) << "seen over the line";
    game.Screenshot("hud/name_under_the_use_buttons_line");
    // The corner of the line's box on the side away from the button: a slanting line passes well clear of it.
    const engine::Vec2 v2From = AlongTheLine(0), v2To = AlongTheLine(1);
    ASSERT_GT(std::abs(v2To.x - v2From.x), 150) << "the line slants";
    ASSERT_GT(std::abs(v2To.y - v2From.y), 150) << "the line slants";
    PutAt({v2From.x, v2To.y});
    for (const engine::TintedRenderer* pPart : listPart) EXPECT_GT(pPart->GetColor().a, 0) << "beside the line";
}

// The playtest saw the use button's line run across "Ahe" at her feet to what lay beyond her name: the line stops short
// of her name and leaves it to be read whole, wherever what it leads to lies about her. A later playtest took the line
// stopped at her name for one that led to what lay there: it goes on from beyond her name to what it leads to, so that
// it ends at what the button works, as it does where her name is not in the way.
TEST_F(NamesByTheirOwners, TheUseButtonsLineGoesRoundHerOwnNameToThePoint) {
    const engine::Camera& camera = Camera();
    engine::Node& line = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Line_Operate");
    ASSERT_NE(line.FindChild("Far"), nullptr) << "the line has a piece for beyond her name";
    engine::Node& far = *line.FindChild("Far");
    const auto HerName = [&] {
        std::optional<engine::Rect> name;
        for (const engine::Renderer* pPart : Ahe().GetAllInChildren<engine::Renderer>()) {
            const engine::Node* pLabel =
                pPart->GetNode().Name() == "Lb_Name" ? &pPart->GetNode() : pPart->GetNode().Parent();
            if (!pLabel || pLabel->Name() != "Lb_Name" || !pPart->GetNode().IsActiveInHierarchy()) continue;
            const engine::Rect box = ScreenRectOf(camera, pPart->WorldBounds());
            name = name ? engine::Rect{glm::min(name->min, box.min), glm::max(name->max, box.max)} : box;
        }
        return name;
    };
    const auto Along = [&](engine::Node& piece, float fShare) {
        const engine::Rect local = piece.GetRect().LocalRect();
        return engine::Vec2(piece.ToWorld({local.min.x + local.Size().x * fShare, local.Center().y, 0}));
    };
    const auto AlongTheLine = [&](float fShare) { return Along(line, fShare); };
    // Beyond her name from the button, a little either side of the line through it, and clear of her name above her.
    const struct {
        const char* szWhere;
        engine::Vec2 v2Beyond;
        bool bNameInTheWay;
    } listCase[] = {
        {"beyond the middle of her name", {0, 0}, true},
        {"beyond the left end of her name", {-14, 0}, true},
        {"over her head", {0, 0}, false},
    };
    const engine::Vec3 v3Ahe = Ahe().Position();
    for (const auto& c : listCase) {
        SCOPED_TRACE(c.szWhere);
        game.Step(2);
        const std::optional<engine::Rect> name = HerName();
        ASSERT_TRUE(name) << "her name is drawn";
        const engine::Vec2 v2Button = AlongTheLine(0);
        engine::Vec2 v2Screen = camera.WorldToScreen({v3Ahe.x, v3Ahe.y + 0.6f});
        if (c.bNameInTheWay) {
            const engine::Vec2 v2Through = name->Center() + c.v2Beyond;
            // A little beyond the far edge of her name.
            v2Screen = v2Through + glm::normalize(v2Through - v2Button) * (glm::length(name->Size()) / 2 + 30.0f);
        }
        const engine::Vec2 v2At = camera.ScreenToWorld(v2Screen);
        engine::Node& point = Spawn(fmt::format(
            "at: [{}, {}]\nCircleCollider: {{radius: 0.6, trigger: true}}\nCOperatePoint: {{}}", v2At.x, v2At.y));
        game.Pass(0.6f);
        ASSERT_TRUE(line.IsActiveInHierarchy()) << "the button leads to the point";
        int nOnTheName = 0;
        for (int nStep = 0; nStep <= 100; ++nStep) nOnTheName += name->Contains(AlongTheLine(nStep / 100.0f)) ? 1 : 0;
        EXPECT_EQ(nOnTheName, 0) << "the line runs across her name";
        if (c.bNameInTheWay) {
            EXPECT_LT(glm::distance(AlongTheLine(1), name->Center()), name->Size().x) << "it stops at her name";
            ASSERT_TRUE(far.IsActiveInHierarchy()) << "it goes on beyond her name";
            int nFarOnTheName = 0;
            for (int nStep = 0; nStep <= 100; ++nStep)
                nFarOnTheName += name->Contains(Along(far, nStep / 100.0f)) ? 1 : 0;
            EXPECT_EQ(nFarOnTheName, 0) << "beyond her name, the line runs across it";
            EXPECT_LT(glm::distance(Along(far, 1), v2Screen), 2.0f) << "it reaches the point beyond her name";
            EXPECT_LT(glm::distance(Along(far, 0), name->Center()), name->Size().x) << "it goes on from her name";
        } else {
            EXPECT_FALSE(far.IsActiveInHierarchy()) << "one piece, where her name is not in the way";
            EXPECT_LT(glm::distance(AlongTheLine(1), v2Screen), 2.0f) << "it reaches the point";
        }
        game.Screenshot(fmt::format("hud/use_line_by_her_name_{}", &c - listCase));
        point.Destroy();
        game.Pass(0.3f);
    }
}

/// A tag over a place, whose words are the given ones, put with its middle at that place of the screen.
engine::Node& SignOnTheScreen(const char* szWords, engine::Vec2 v2Screen) {
    engine::Node& sign = Spawn("from: world/place_sign");
    sign.GetInChildren<engine::WorldText>()->SetText(szWords);
    const engine::Vec2 v2At = engine::Camera::Main()->ScreenToWorld(v2Screen);
    sign.SetPosition({v2At.x, v2At.y, 0});
    return sign;
}

bool AllSeen(const engine::Node& label) {
    return std::ranges::all_of(label.GetAllInChildren<engine::TintedRenderer>(),
                               [](const engine::TintedRenderer* pPart) { return pPart->GetColor().a > 0; });
}

// The playtest saw names over the fourth of four cards of notices: the row of cards runs on past the bottom of its
// panel, and a card drawn there is as much a part of the play screen as the first.
TEST_F(NamesByTheirOwners, ANameGoesUnderEveryCardOfNoticesThoughTheRowRunsPastItsPanel) {
    for (const char* szNotice : {"One", "Two", "Three", "Four"})
        Systems().notifySystem->AddNotify(szNotice, "icon_wood.png", szNotice, "...");
    game.Pass(3);
    engine::Node& panel = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Panel_Notify");
    const engine::Rect frame = panel.GetRect().WorldRect();
    const engine::Rect last =
        panel.FindChild("Content")->Children().back()->FindChild("Content")->GetRect().WorldRect();
    ASSERT_LT(last.min.y, frame.min.y) << "the last card lies past the bottom of the panel";
    engine::Node& sign =
        SignOnTheScreen("Friend", {last.Center().x, (last.min.y + std::min(last.max.y, frame.min.y)) / 2});
    game.Step(3);
    EXPECT_FALSE(AllSeen(sign)) << "seen over the last card";
    game.Screenshot("hud/name_under_the_last_card");
}

// The camera follows Ahe in the frame in which the labels are placed: a sign held at the edge of the screen stays whole
// on it in each frame of a sudden move of the camera, the one in which it moves included.
TEST_F(NamesByTheirOwners, ASignHeldAtTheEdgeStaysWholeOnTheScreenWhileTheCameraMoves) {
    // Across the left edge, between the task's panel and the bag's button.
    engine::Node& sign = SignOnTheScreen("Boxing hall", {20, 420});
    game.Step(2);
    const engine::Rect screen{{0, 0}, engine::Screen::Size()};
    const auto WholeOrGone = [&] {
        const std::optional<engine::Rect> box = LabelsOf(sign);
        if (!box || !AllSeen(sign)) return true;
        const engine::Rect drawn = ScreenRectOf(Camera(), *box);
        return !drawn.Overlaps(screen) || (screen.Contains(drawn.min) && screen.Contains(drawn.max));
    };
    ASSERT_TRUE(AllSeen(sign)) << "held at the edge";
    ASSERT_TRUE(WholeOrGone()) << "held within the screen";
    // Ahe is carried off to the right, forty pixels a frame, faster than she runs, and the camera follows her.
    const engine::Vec2 v2CameraFrom = Camera().View().Center();
    const float fStep = Camera().ScreenToWorld({40, 0}).x - Camera().ScreenToWorld({0, 0}).x;
    int nCut = 0;
    for (int nFrame = 0; nFrame < 12; ++nFrame) {
        Ahe().SetPosition(Ahe().Position() + engine::Vec3{fStep, 0, 0});
        game.Step();
        nCut += WholeOrGone() ? 0 : 1;
    }
    EXPECT_GT(Camera().View().Center().x, v2CameraFrom.x + fStep * 6) << "the camera followed her";
    EXPECT_EQ(nCut, 0) << "frames with the sign cut at the edge";
    game.Screenshot("hud/sign_held_at_the_edge_as_the_camera_moves");
}

// The playtest came into town to "Dashu the logger" pinned at the left edge between the place card and the task panel,
// with hardly anything of him on the screen: a name that the side of the view would push off the middle of its owner
// waits, hidden, until he is far enough in for it to stand over him, and then stands over him whole.
TEST_F(NamesByTheirOwners, ANameAtTheSideOfTheScreenIsNeverPinnedThereBesideItsOwner) {
    const engine::Camera& camera = Camera();
    // A little above Ahe, so that his name stands between the tasks and the round buttons at the left.
    engine::Node& bean =
        Creature("combat/creatures/little_bean", engine::Vec2(Ahe().Position()) + engine::Vec2{0, 0.7f});
    game.Step(3);
    const CStackedWorldLabel& name = NameOf(bean);
    const engine::Rect screen{{0, 0}, engine::Screen::Size()};
    const float fHalfName = ScreenRectOf(camera, name.Box()).Size().x / 2;
    const float fY = camera.WorldToScreen(engine::Vec2(bean.Position())).y;
    // How far in from the left edge the middle of him stands, in pixels.
    const struct {
        float fIn;
        bool bSeen;
    } listPlace[] = {{4, false}, {fHalfName * 0.5f, true}, {fHalfName + 20, true}, {fHalfName * 3, true}};
    for (const auto& place : listPlace) {
        SCOPED_TRACE(fmt::format("{} px in", place.fIn));
        const engine::Vec2 v2At = camera.ScreenToWorld({place.fIn, fY});
        for (int nFrame = 0; nFrame < 3; ++nFrame) {
            bean.SetPosition({v2At.x, v2At.y, 0});
            game.Step();
        }
        const std::optional<engine::Rect> drawn = BodyBox(bean);
        ASSERT_TRUE(drawn);
        const float fMiddle = ScreenRectOf(camera, *drawn).Center().x;
        const engine::Rect rect = ScreenRectOf(camera, name.Box());
        const bool bOverHim = rect.min.x <= fMiddle && fMiddle <= rect.max.x;
        EXPECT_EQ(Seen(name), place.bSeen);
        if (Seen(name)) {
            EXPECT_TRUE(bOverHim) << "pinned at the edge beside him: " << rect.min.x << ".." << rect.max.x << " over "
                                  << fMiddle;
            EXPECT_TRUE(screen.Contains(rect.min) && screen.Contains(rect.max)) << "cut at the edge";
        }
        if (place.fIn == 4) game.Screenshot("hud/name_at_the_left_edge_waits");
    }
    game.Screenshot("hud/name_at_the_left_edge_over_him");
}

// The playtest saw two sentries' names lie on each other by the edge of the screen: the one that had climbed over the
// other was moved into the view as far as the other, onto it. Names that the edge moves keep apart as they stood.
TEST_F(NamesByTheirOwners, TwoSentriesSideBySideByTheEdgeShowBothNamesApart) {
    engine::Node& club = *engine::Scenes::FindNode("LaneWatch")->Find("Club");
    engine::Node& spear = *engine::Scenes::FindNode("LaneWatch")->Find("Guard");
    const engine::Camera& camera = Camera();
    const engine::Rect screen{{0, 0}, engine::Screen::Size()};
    int nPressed = 0;
    // Where the club's owner stands on the screen, in pixels from its top, and how far to his right the spear stands.
    for (const float fFromTheTop : {40.0f, 60.0f, 80.0f, 100.0f}) {
        for (const float fApart : {40.0f, 70.0f}) {
            SCOPED_TRACE(fmt::format("{} px under the top, {} px apart", fFromTheTop, fApart));
            const float fY = screen.max.y - fFromTheTop;
            const engine::Vec2 v2Club = camera.ScreenToWorld({640, fY});
            const engine::Vec2 v2Spear = camera.ScreenToWorld({640 + fApart, fY - 5});
            club.SetPosition({v2Club.x, v2Club.y, 0});
            spear.SetPosition({v2Spear.x, v2Spear.y, 0});
            game.Step(3);
            ASSERT_TRUE(Seen(NameOf(club)) && Seen(NameOf(spear)));
            const engine::Rect one = ScreenRectOf(camera, NameOf(club).Box());
            const engine::Rect two = ScreenRectOf(camera, NameOf(spear).Box());
            EXPECT_FALSE(one.Overlaps(two))
                << "club's " << one.min.y << "-" << one.max.y << ", spear's " << two.min.y << "-" << two.max.y;
            for (const engine::Rect& name : {one, two})
                EXPECT_TRUE(screen.Contains(name.min) && screen.Contains(name.max)) << "cut at the edge";
            // The screen's y runs up: a name held at the top edge stands a little under it.
            if (std::max(one.max.y, two.max.y) > screen.max.y - 20 && ++nPressed == 1)
                game.Screenshot("hud/two_sentries_by_the_top_edge");
        }
    }
    EXPECT_GT(nPressed, 0) << "the edge held a name";
}

// A playtest saw a hit number of Dashu's fight drawn over the move stick's ring: the numbers of blows are drawn in the
// world, under the play screen, as the names are. Blows struck round each stick throw their numbers across its ring,
// from either side; frame by frame, a number is hidden while it lies on a stick and seen again once clear of it.
TEST_F(NamesByTheirOwners, AHitNumberGoesUnderTheSticksWhileItCrossesThem) {
    const engine::Camera& camera = Camera();
    for (const char* szStick : {"Joystick_Move/Back", "Joystick_Attack/Back"}) {
        SCOPED_TRACE(szStick);
        const engine::Rect ring = game.Shown(szStick).GetRect().WorldRect();
        // Under the ring and beside it, where a number flying up and aside passes over it.
        const engine::Vec2 listFrom[] = {{ring.min.x - 40, ring.min.y - 40},
                                         {ring.Center().x, ring.min.y - 60},
                                         {ring.max.x + 40, ring.min.y - 40},
                                         {ring.min.x - 30, ring.Center().y},
                                         {ring.max.x + 30, ring.Center().y}};
        for (const engine::Vec2& v2From : listFrom) {
            for (const float fDir : {1.0f, -1.0f}) {
                FindFightUISystem()->PlayFightText(HitRules::FlyText(eFightResultEnum::Attack_Normal, 17, 1,
                                                                     {fDir, 0, 0}, false,
                                                                     engine::Vec3{camera.ScreenToWorld(v2From), 0}));
            }
        }
        NumbersByTheControls numbers;
        numbers.Watch(game, std::span(&ring, 1),
                      szStick == std::string_view("Joystick_Move/Back") ? "hud/hit_numbers_by_the_move_stick"
                                                                        : "hud/hit_numbers_by_the_attack_stick");
        EXPECT_EQ(numbers.nSeenOver, 0) << "times a number was seen over the stick";
        EXPECT_GT(numbers.nHiddenUnder, 0) << "a number crossed the stick";
        EXPECT_GT(numbers.nSeenClear, 0) << "the numbers are seen clear of it";
        game.Pass(4);
    }
}

// The count of a hunt's kills is drawn in the world as the numbers are: over the move stick it is hidden, and clear of
// the controls it is seen.
TEST_F(NamesByTheirOwners, AHuntsKillCountGoesUnderTheSticks) {
    const engine::Camera& camera = Camera();
    const engine::Rect ring = game.Shown("Joystick_Move/Back").GetRect().WorldRect();
    struct sCase {
        const char* szWhere;
        /// On the screen, in pixels.
        engine::Vec2 v2At;
        bool bSeen;
    };
    const sCase listCase[] = {{"on the move stick", ring.Center(), false}, {"in the open", {640, 300}, true}};
    for (const sCase& where : listCase) {
        SCOPED_TRACE(where.szWhere);
        FindFightUISystem()->PlayKillCount(
            {.szText = "Boar: 1/3", .pos = engine::Vec3{camera.ScreenToWorld(where.v2At), 0}});
        // Once it has swollen in.
        game.Pass(0.5f);
        const std::vector<CUIKillCountText*> listText = FindFightUISystem()->KillCountTexts();
        const auto shown = std::ranges::find_if(
            listText, [](const CUIKillCountText* pText) { return pText->GetNode().IsActiveInHierarchy(); });
        ASSERT_NE(shown, listText.end());
        const engine::Node& words = (*shown)->szText->GetNode();
        EXPECT_EQ(FadeOf(words) > 0.05f, where.bSeen) << "seen at " << FadeOf(words);
        if (!where.bSeen) game.Screenshot("hud/kill_count_under_the_move_stick");
        game.Pass(5);
        ASSERT_FALSE((*shown)->GetNode().IsActiveInHierarchy()) << "its animation put it away";
    }
}

// A task's pin over a thing by Ahe lay on her bars and on the number of her hit points, so that she could not read how
// she fared: wherever the pin comes onto her name, her bars or her hit points, it steps up or down off them, the
// shorter way, and is seen whole there.
TEST_F(NamesByTheirOwners, APinOverAThingStepsOffAhesBarsAndHitPoints) {
    const engine::Camera& camera = Camera();
    CGameSceneMgr::GetCurrentCharacterEntity()->fightObj->SetHP(60);
    game.Step(3);
    // What of hers the pin must leave to be read, each piece on the screen.
    const auto Hers = [&] {
        std::vector<engine::Rect> list = HerBarsOnTheScreen(Ahe(), camera);
        std::ranges::copy(OwnNamesOnTheScreen(&camera), std::back_inserter(list));
        return list;
    };
    const std::vector<engine::Rect> listHers = Hers();
    ASSERT_GE(listHers.size(), 3u) << "her bars, hit points and name are drawn";
    engine::Rect all = listHers.front();
    for (const engine::Rect& piece : listHers) all = {glm::min(all.min, piece.min), glm::max(all.max, piece.max)};
    // The task in hand is done at a place that is marked, and Ahe stands beside it.
    engine::Node& mark = Spawn("from: world/story/task_place_mark\nCTaskPlaceMark: {m_listTaskID: [101]}");
    engine::Node& pin = *mark.FindChild("Pin");
    const engine::Vec2 v2PinOver = engine::Vec2(pin.LocalPosition());
    int nStepped = 0;
    // The pin over each piece of hers, and over their edges, where it lay half on them.
    std::vector<engine::Vec2> listAt;
    for (const engine::Rect& piece : listHers) {
        listAt.push_back(piece.Center());
        listAt.push_back({piece.max.x, piece.min.y});
        listAt.push_back({piece.min.x, piece.max.y});
    }
    for (const engine::Vec2& v2At : listAt) {
        SCOPED_TRACE(fmt::format("pin at {:.0f}, {:.0f}", v2At.x, v2At.y));
        mark.SetPosition(engine::Vec3{camera.ScreenToWorld(v2At) - v2PinOver, 0});
        game.Step(2);
        ASSERT_TRUE(pin.IsActiveInHierarchy()) << "the pin shows for the task in hand";
        const engine::Rect drawn = ScreenRectOf(camera, pin.Get<engine::SpriteRenderer>()->WorldBounds());
        for (const engine::Rect& piece : Hers()) EXPECT_FALSE(drawn.Overlaps(piece)) << "the pin on hers";
        EXPECT_GT(FadeOf(pin), 0.95f) << "the pin is seen";
        // Up over the top of what it lay on, or down under its foot; never aside, away from its thing.
        EXPECT_NEAR(drawn.Center().x, v2At.x, 1) << "sent aside";
        const bool bStepped = std::abs(drawn.Center().y - v2At.y) > 1;
        nStepped += bStepped ? 1 : 0;
        EXPECT_LE(std::abs(drawn.Center().y - v2At.y), all.Size().y / 2 + drawn.Size().y + 8) << "the longer way";
        if (bStepped && nStepped == 1) game.Screenshot("hud/task_pin_off_her_bars");
    }
    EXPECT_GT(nStepped, 0);
    mark.Destroy();
    game.Step(2);
}

// In the ring a boxer's bar of his fight stood under Ahe's own bars and hit points, and hid how she fared: as he walks
// round her, frame by frame, nothing of his plate, his name, his bars or the bars of his fight and his watch, is seen
// on her bars or her hit points, and the bar of his fight is seen wherever he stands.
TEST_F(NamesByTheirOwners, ABoxersPlateNeverLiesOnAhesBarsOrHitPoints) {
    const engine::Camera& camera = Camera();
    CEntity& ahe = *CGameSceneMgr::GetCurrentCharacterEntity();
    ahe.fightObj->SetHP(60);
    engine::Node& boxer = Creature("combat/creatures/boxer", engine::Vec2(Ahe().Position()) + engine::Vec2{2, 0});
    game.Step(3);
    boxer.Get<CFightObj>()->Hit({.UID = ahe.UID,
                                 .nCampID = 1,
                                 .nATK = 1,
                                 .v3AttackPos = engine::Vec2(Ahe().Position()),
                                 .v3AttackDir = {1, 0, 0}});
    game.Step(2);
    ASSERT_EQ(boxer.Get<CFightObj>()->GetState(), IFightObj::eFightObjState::Fight);
    // What is seen of his plate, each part on the screen.
    const auto SeenOfHim = [&] {
        std::vector<engine::Rect> list;
        for (const engine::TintedRenderer* pPart : boxer.GetAllInChildren<engine::TintedRenderer>()) {
            if (pPart->GetSortingLayer() != engine::SortingLayer::UI || !pPart->IsEnabled() ||
                !pPart->GetNode().IsActiveInHierarchy() || pPart->GetColor().a * FadeOf(pPart->GetNode()) <= 0.05f)
                continue;
            list.push_back(ScreenRectOf(camera, pPart->WorldBounds()));
        }
        return list;
    };
    const std::vector<engine::Rect> listHers = HerBarsOnTheScreen(Ahe(), camera);
    ASSERT_GE(listHers.size(), 2u) << "her bars and hit points are drawn";
    engine::Rect hers = listHers.front();
    for (const engine::Rect& piece : listHers) hers = {glm::min(hers.min, piece.min), glm::max(hers.max, piece.max)};
    const engine::Vec2 v2Body = BodyBox(boxer)->Center() - engine::Vec2(boxer.Position());
    std::vector<std::string> listOn;
    std::vector<std::string> listUnseen;
    bool bQuitBarSeen = false;
    // His body from under her bars to over them, from her left to her right.
    for (float fY = hers.min.y - 120; fY <= hers.max.y + 40; fY += 10) {
        for (float fX = hers.min.x - 60; fX <= hers.max.x + 60; fX += 15) {
            boxer.SetPosition(engine::Vec3{camera.ScreenToWorld({fX, fY}) - v2Body, 0});
            // His blows must not end the bout before he has been round her.
            ahe.fightObj->SetHP(60);
            game.Step(2);
            ASSERT_EQ(boxer.Get<CFightObj>()->GetState(), IFightObj::eFightObjState::Fight) << "he still fights";
            const engine::Node* pQuit = boxer.FindChild("QuitBar")->FindChild("Content");
            const bool bQuitShown = pQuit && pQuit->IsActiveInHierarchy();
            bQuitBarSeen = bQuitBarSeen || bQuitShown;
            // The bar of his fight steps off hers, and is still seen there.
            if (bQuitShown && std::ranges::none_of(pQuit->GetAllInChildren<engine::TintedRenderer>(),
                                                   [&](const engine::TintedRenderer* pPart) {
                                                       return pPart->GetColor().a * FadeOf(pPart->GetNode()) > 0.05f;
                                                   }))
                listUnseen.push_back(fmt::format("{:.0f}, {:.0f}", fX, fY));
            const std::vector<engine::Rect> listMine = HerBarsOnTheScreen(Ahe(), camera);
            const bool bOn = std::ranges::any_of(SeenOfHim(), [&](const engine::Rect& part) {
                return std::ranges::any_of(listMine, [&](const engine::Rect& mine) { return mine.Overlaps(part); });
            });
            if (!bOn) continue;
            if (listOn.empty()) game.Screenshot("hud/boxer_plate_on_her_bars");
            listOn.push_back(fmt::format("{:.0f}, {:.0f}", fX, fY));
        }
    }
    EXPECT_TRUE(bQuitBarSeen) << "the bar of his fight showed";
    EXPECT_THAT(listOn, testing::IsEmpty()) << "where his plate lay on her bars or hit points";
    EXPECT_THAT(listUnseen, testing::IsEmpty()) << "where the bar of his fight was not seen";
    boxer.SetPosition(Ahe().Position() + engine::Vec3{0, 1.4f, 0});
    game.Step(3);
    game.Screenshot("hud/boxer_over_her_bars");
}

}  // namespace
