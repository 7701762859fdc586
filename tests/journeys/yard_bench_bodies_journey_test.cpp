#include <gmock/gmock.h>

#include <fmt/format.h>
#include <array>

#include "ai/creatures/hired_dog.h"
#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

/// One way up to a building: where she sets out from, and the key that walks her on into it.
struct sApproach {
    const char* szSide;
    engine::Vec2 v2From;
    engine::Key eToward;
    engine::Key eAway;
};

/// A building of the yard as it stands at its point, and how far behind its foot line its picture reaches on the
/// ground: one who comes from behind should stand no nearer than that.
struct sBuilt {
    const char* szName;
    const char* szPoint;
    float fBackEdge;
    std::array<sApproach, 4> listApproach;
};

const sBuilt kBench{"workbench",
                    "Building_1",
                    1.0f,
                    {{{"north", {17.8f, 14.9f}, engine::Key::S, engine::Key::W},
                      {"south", {17.8f, 11.7f}, engine::Key::W, engine::Key::S},
                      {"east", {19.6f, 12.9f}, engine::Key::A, engine::Key::D},
                      {"west", {16.2f, 12.9f}, engine::Key::D, engine::Key::A}}}};
const sBuilt kFire{"campfire",
                   "Building_2",
                   1.0f,
                   {{{"north", {24.8f, 15.3f}, engine::Key::S, engine::Key::W},
                     {"south", {24.8f, 12.1f}, engine::Key::W, engine::Key::S},
                     {"east", {26.3f, 13.3f}, engine::Key::A, engine::Key::D},
                     {"west", {23.35f, 13.3f}, engine::Key::D, engine::Key::A}}}};

/// Ahe at home with the workbench and the campfire up, walking into each of them from every side.
class YardBenchBodies : public SettingOutJourney {
protected:
    YardBenchBodies() : SettingOutJourney(sKept{"after_the_roast"}) {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    engine::Vec2 At() const { return engine::Flat(hero->GetNode().Position()); }
    /// The first of her parts that stands among the bodies: what is drawn over it is drawn over her.
    engine::Renderer& HerBody() const {
        for (engine::Renderer* pPart : hero->GetNode().GetAllInChildren<engine::Renderer>())
            if (pPart->GetSortingLayer() == engine::SortingLayer::ShengWu) return *pPart;
        throw std::runtime_error("Ahe has no body");
    }
    /// How far she goes in a quarter of a second with the key held.
    float Goes(engine::Key eKey) {
        const engine::Vec2 v2Before = At();
        game.HoldFor(eKey, 0.25f);
        return glm::distance(v2Before, At());
    }

    void WalksIntoItFromEverySide(const sBuilt& built) {
        engine::Node& site = *engine::Scenes::FindNode(built.szPoint)->Find("Site");
        ASSERT_FALSE(site.Children().empty()) << built.szName << " is not up";
        engine::Node& building = *site.Children().front();
        auto& picture = *building.GetInChildren<engine::SpriteRenderer>();
        const engine::Vec2 v2Foot = engine::Flat(building.Position());
        for (const sApproach& approach : built.listApproach) {
            SCOPED_TRACE(fmt::format("{} from the {}", built.szName, approach.szSide));
            WalkRoundWithKeys(game, hero->GetNode(), approach.v2From, {.fReach = 0.3f});
            game.HoldFor(approach.eToward, 1.2f);
            const engine::Vec2 v2Stopped = At() - v2Foot;
            game.Screenshot(fmt::format("yard/into_the_{}_from_the_{}", built.szName, approach.szSide));

            const std::string_view szSide = approach.szSide;
            if (szSide == "north") {
                EXPECT_GE(v2Stopped.y, built.fBackEdge) << "she stands in its picture";
                EXPECT_TRUE(engine::DrawnOver(picture, HerBody())) << "drawn behind it";
                EXPECT_EQ(picture.GetColor().a, 1) << "faded, it shows her as if she stood on it";
            } else if (szSide == "south") {
                EXPECT_LT(v2Stopped.y, -0.4f) << "stopped by its body";
                EXPECT_TRUE(engine::DrawnOver(HerBody(), picture)) << "drawn in front of it";
            } else {
                EXPECT_GT(std::abs(v2Stopped.x), 0.9f) << "stopped by its body";
            }
            EXPECT_GT(Goes(approach.eAway), 0.3f) << "stuck against it";
            const bool bAlongX = szSide == "north" || szSide == "south";
            EXPECT_GT(Goes(bAlongX ? engine::Key::A : engine::Key::W), 0.3f) << "stuck along it";
            EXPECT_GT(Goes(bAlongX ? engine::Key::D : engine::Key::S), 0.3f) << "stuck along it";
        }
    }
};

// Walked into from the north, the bench and the fire let Ahe stand in their picture, and faded so that she seemed to
// stand on them: each stops her with its solid body where it is drawn, from every side, hides her from the north with
// her head in sight over it, and lets her walk off again whichever way she likes.
TEST_F(YardBenchBodies, TheWorkbenchStopsHerFromEverySideAndHidesHerFromTheNorth) {
    WalksIntoItFromEverySide(kBench);
}

// At either end of the bench, level with its table, Ahe stands beside it: she is drawn in front of its end and it keeps
// its colour, where it was drawn over her and faded so that she seemed to stand on the table. Round behind its far
// corner she is behind it again.
TEST_F(YardBenchBodies, AtEitherEndOfTheWorkbenchSheStandsBesideItAndBehindItOnlyFromBehind) {
    struct sSpot {
        const char* szName;
        engine::Vec2 v2At;
        bool bInFront;
    };
    engine::Node& building = *engine::Scenes::FindNode(kBench.szPoint)->Find("Site")->Children().front();
    auto& picture = *building.GetInChildren<engine::SpriteRenderer>();
    const engine::Vec2 v2Foot = engine::Flat(building.Position());
    for (const sSpot& spot :
         {sSpot{"east_end", {1.55f, 0.35f}, true}, sSpot{"west_end", {-1.55f, 0.35f}, true},
          sSpot{"east_end_by_its_front", {1.55f, -0.2f}, true}, sSpot{"behind_its_far_corner", {1.3f, 1.1f}, false}}) {
        SCOPED_TRACE(spot.szName);
        WalkRoundWithKeys(game, hero->GetNode(), v2Foot + spot.v2At, {.fReach = 0.12f});
        game.Pass(0.5f);
        game.Screenshot(fmt::format("yard/workbench_{}", spot.szName));
        const engine::Vec2 v2Stood = At() - v2Foot;
        ASSERT_LT(glm::distance(v2Stood, spot.v2At), 0.2f) << "she stands at " << v2Stood.x << ", " << v2Stood.y;
        if (spot.bInFront) {
            EXPECT_TRUE(engine::DrawnOver(HerBody(), picture)) << "drawn behind it";
            EXPECT_EQ(picture.GetColor().a, 1) << "faded, it shows her as if she stood on it";
        } else {
            EXPECT_TRUE(engine::DrawnOver(picture, HerBody())) << "drawn in front of it";
        }
    }
}

TEST_F(YardBenchBodies, TheCampfireStopsHerFromEverySideAndHidesHerFromTheNorth) {
    WalksIntoItFromEverySide(kFire);
}

// The dog at her heels, while she walks along behind the bench and back, never has its head over the table's top
// while it is drawn over the bench: where it waits at an end of the bench, its head keeps off the planks.
TEST_F(YardBenchBodies, TheDogAtHerHeelsNeverPutsItsHeadOverTheWorkbench) {
    WinAhuangOver();
    engine::Node* pDog = nullptr;
    game.StepUntil(
        [&] {
            for (auto* pHome : engine::Scenes::FindAll<CAIFSM_GuYong_Dog_Home>()) pDog = &pHome->GetNode();
            return pDog != nullptr;
        },
        3);
    ASSERT_TRUE(pDog);
    engine::Node& building = *engine::Scenes::FindNode(kBench.szPoint)->Find("Site")->Children().front();
    auto& picture = *building.GetInChildren<engine::SpriteRenderer>();
    const engine::Vec2 v2Foot = engine::Flat(building.Position());
    engine::Renderer& dogBody = *pDog->Find("Torso")->Get<engine::SpriteRenderer>();
    const engine::Node& head = *pDog->Find("Head");
    // The bench from the foot of its front legs to the far edge of its top, and from one end of its top to the other.
    const engine::Rect table{{-1.22f, -0.3f}, {1.22f, 0.9f}};
    int nSeen = 0;
    for (const float fAlong : {-2.4f, -1.5f, -0.5f, 0.5f, 1.5f, 2.4f, 1.5f, 0.5f, -0.5f, -1.5f, -2.4f}) {
        WalkRoundWithKeys(game, hero->GetNode(), v2Foot + engine::Vec2{fAlong, 1.6f}, {.fReach = 0.3f});
        for (int nLook = 0; nLook < 6; ++nLook) {
            game.Pass(0.25f);
            const engine::Vec2 v2Head = engine::Flat(head.Position()) - v2Foot;
            if (!table.Contains(v2Head) || !engine::DrawnOver(dogBody, picture)) continue;
            ++nSeen;
            game.Screenshot(fmt::format("yard/dog_over_the_workbench_{}", nSeen));
            ADD_FAILURE() << "its head at " << v2Head.x << ", " << v2Head.y << " is drawn over the bench, Ahe at "
                          << At().x - v2Foot.x << ", " << At().y - v2Foot.y;
        }
    }
    game.Screenshot("yard/the_dog_behind_the_workbench");
}

}  // namespace
