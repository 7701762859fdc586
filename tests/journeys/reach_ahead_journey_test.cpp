#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/animation/animator.h"
#include "engine/base/plane.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "story/fsm/fsm_part.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/points/operate_point.h"

namespace {

/// A way to be turned, with the arrow key that turns her so and the way it points.
struct sFacing {
    const char* szName;
    engine::Key key;
    engine::Vec2 v2Way;
};
constexpr sFacing kNorth{"north", engine::Key::W, {0, 1}};
constexpr sFacing kSouth{"south", engine::Key::S, {0, -1}};
constexpr sFacing kWest{"west", engine::Key::A, {-1, 0}};
constexpr sFacing kEast{"east", engine::Key::D, {1, 0}};

/// Ahe at home, who walks up to things by the arrow keys.
class ReachJourney : public SettingOutJourney {
protected:
    template <class TStart>
    explicit ReachJourney(TStart start) : SettingOutJourney(start) {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
    /// The node of the hand that finds what she can use.
    const engine::Node& Hand() const { return *hero->GetNode().FindChild("OperatePoints"); }
    engine::Vec2 Here() const { return engine::Flat(hero->GetNode().Position()); }

    /// Round to the spot by the arrow keys, then the key of that way tapped, so that she stands there turned so.
    void StandAt(engine::Vec2 v2Spot, const sFacing& facing) {
        WalkRoundWithKeys(game, hero->GetNode(), v2Spot, {.fReach = 0.1f});
        game.Pass(0.3f);
        game.HoldFor(facing.key, 0.02f);
        game.Pass(0.5f);
    }

    /// How far the hand's circle is from touching the point's own.
    float OutOfReachBy(const engine::Node& point) const {
        const auto* pCircle = point.Get<engine::CircleCollider>();
        const engine::Vec2 v2Centre = engine::Flat(point.Position()) + pCircle->Offset();
        return glm::distance(engine::Flat(Hand().Position()), v2Centre) - pCircle->Radius() -
               Hand().Get<engine::CircleCollider>()->Radius();
    }
    bool InReach(const engine::Node& point) const { return OutOfReachBy(point) < 0; }

    /// Walks up to the point that way, straight in until she stands by it or something stops her, and fails wherever
    /// its tag stands up on the way while she cannot reach it. Gives whether she came within its reach.
    bool WalkUpWatchingTheTag(engine::Node& point, engine::Vec2 v2Out, engine::Key key, const std::string& szShot) {
        const engine::Vec2 v2Point = engine::Flat(point.Position());
        WalkRoundWithKeys(game, hero->GetNode(), v2Point + v2Out, {.fReach = 0.3f});
        game.Pass(0.3f);
        const engine::Animator& tag = *point.Find("Marker")->Get<engine::Animator>();
        bool bShotOutside = false;
        bool bReached = false;
        for (int nStep = 0; nStep < 80 && glm::distance(Here(), v2Point) > 0.9f; ++nStep) {
            const engine::Vec2 v2From = Here();
            game.HoldFor(key, 0.05f);
            const bool bInReach = InReach(point);
            bReached = bReached || bInReach;
            if (tag.StateName() == "enter_out" && !bInReach) {
                ADD_FAILURE() << "its tag stands up at " << Here().x << ", " << Here().y << ", out of her reach";
                game.Screenshot(szShot + "_tag_out_of_reach");
                return bReached;
            }
            // A step outside her reach, and again once she is in it.
            if (!bShotOutside && !bInReach && OutOfReachBy(point) < 0.3f) {
                bShotOutside = true;
                game.Screenshot(szShot + "_a_step_out");
            }
            if (glm::distance(Here(), v2From) < 0.01f) break;
        }
        game.Pass(0.5f);
        if (bReached) game.Screenshot(szShot + "_in_reach");
        return bReached;
    }
};

/// Ahe at home with the workbench and the campfire up.
class ReachAhead : public ReachJourney {
protected:
    ReachAhead() : ReachJourney(sKept{"after_the_roast"}) {}
};

// Where the use button went wrong: stood in the yard, turned one way, the button works what she faces and is near,
// or it stays down. Nothing at her back or off to the side takes its place.
TEST_F(ReachAhead, InTheYardTheButtonWorksWhatSheFacesOrNothing) {
    struct sSpot {
        const char* szName;
        engine::Vec2 v2At;
        sFacing facing;
        const char* szPoint;  ///< what it works, "" for the button down
    };
    const sSpot kSpots[] = {
        // Below the bench, turned west toward the signpost, which is a good step off: not the bench beside her.
        {"below_the_bench_turned_to_the_signpost", {18.05f, 11.65f}, kWest, ""},
        // There, turned up to it, the bench.
        {"below_the_bench_turned_to_it", {18.05f, 11.65f}, kNorth, "building_workbench/Operate"},
        // At the bottom fence under the signpost, turned south across it: not the signpost at her back.
        {"at_the_fence_turned_out", {16.1f, 9.0f}, kSouth, ""},
        // The same spot, turned up to the signpost, the map.
        {"at_the_fence_turned_to_the_signpost", {16.1f, 9.1f}, kNorth, "Signpost/WayOut"},
        // A step west of the branches below the bench's plot, walking on west: not the pile at her back.
        {"a_step_past_the_branches", {19.35f, 5.0f}, kWest, ""},
        // There, turned back to them, the branches.
        {"a_step_from_the_branches_turned_to_them", {19.35f, 5.0f}, kEast, "Branches3/Point"},
        // South-east of the tuft east of the board, a stride off its picture, turned south along the lane: not the
        // grass behind her.
        {"below_the_grass_turned_away", {30.9f, 4.4f}, kSouth, ""},
    };
    // The piles about the bench's plot and the board have grown back since they were first picked.
    for (const char* szPile : {"Branches3", "Grass2"}) engine::Scenes::FindNode(szPile)->Get<CFSMPart>()->Trigger(2);
    game.Step(3);
    for (const sSpot& spot : kSpots) {
        SCOPED_TRACE(spot.szName);
        StandAt(spot.v2At, spot.facing);
        const engine::Vec2 v2Way = engine::Flat(Hand().Position()) - Here();
        EXPECT_GT(glm::dot(glm::normalize(v2Way), spot.facing.v2Way), 0.9f)
            << "she stands turned " << spot.facing.szName;
        EXPECT_LT(glm::distance(Here(), spot.v2At), 0.2f) << "she stands there";
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
        EXPECT_EQ(OnTheUseButton(game), spot.szPoint) << "at " << Here().x << ", " << Here().y;
        game.Screenshot(fmt::format("reach_ahead/{}", spot.szName));
    }
}

constexpr struct {
    const char* szName;
    engine::Vec2 v2Out;
    engine::Key key;
} kFourSides[] = {{"north", {0, 3}, engine::Key::S},
                  {"south", {0, -3}, engine::Key::W},
                  {"east", {3, 0}, engine::Key::A},
                  {"west", {-3, 0}, engine::Key::D}};

// The boulder by the lane and the pond off the east track: walked up to, the tag over each stands up only once F
// would work it.
TEST_F(ReachAhead, ByTheYardATagStandsUpOnlyWithinHerReach) {
    engine::Node& boulder = *engine::Scenes::FindNode("Boulder")->FindChild("Point");
    for (const auto& side : kFourSides) {
        SCOPED_TRACE(fmt::format("the boulder from the {}", side.szName));
        WalkRoundWithKeys(game, hero->GetNode(), {20, 10}, {.fReach = 0.3f});
        WalkRoundWithKeys(game, hero->GetNode(), {20, 7.4f}, {.fReach = 0.3f});
        EXPECT_TRUE(WalkUpWatchingTheTag(boulder, side.v2Out, side.key,
                                         fmt::format("reach_ahead/boulder_from_the_{}", side.szName)));
    }
    engine::Node& pond = *engine::Scenes::FindNode("FishingSpot");
    for (const engine::Vec2& v2Via : {engine::Vec2{29.0f, 12.3f}, engine::Vec2{33.0f, 12.0f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
    EXPECT_TRUE(WalkUpWatchingTheTag(pond, {0, 2.4f}, engine::Key::S, "reach_ahead/pond_from_the_north"));
}

/// Ahe at home with the map of the quarry.
class QuarryReach : public ReachJourney {
protected:
    QuarryReach() : ReachJourney(kQuarryMap) {}
};

// In the quarry, each block of stone and each vein of iron and saltpetre: walked up to from each side, its tag stands
// up only once F would work it.
TEST_F(QuarryReach, EachToolPointsTagStandsUpOnlyWithinHerReach) {
    SetOutFor(kQuarry, "老采石场");
    // Its creatures are kept away, so that nothing stops her on her rounds but the rocks and the walls.
    for (const char* szWhere : {"FloorBeetles", "EastBeetle", "SpiderCorner", "Nest"})
        engine::Scenes::FindNode(szWhere)->SetActive(false);
    game.Pass(1);
    std::vector<engine::Node*> listPoint;
    for (COperatePoint* pPoint : engine::Scenes::FindAll<COperatePoint>())
        if (pPoint->GetNode().FindChild("Marker") && pPoint->GetNode().Parent()->FindChild("Rock"))
            listPoint.push_back(&pPoint->GetNode());
    ASSERT_GE(listPoint.size(), 10u);
    for (engine::Node* pPoint : listPoint) {
        const engine::Vec2 v2At = engine::Flat(pPoint->Position());
        int nReached = 0;
        for (const auto& side : kFourSides) {
            // Between the walls, and above the track in: there is no coming up to a vein from inside its wall.
            const engine::Vec2 v2Out = v2At + side.v2Out;
            if (v2Out.x < 3.4f || v2Out.x > 32.6f || v2Out.y < 15.3f) continue;
            SCOPED_TRACE(fmt::format("the rock at {}, {} from the {}", v2At.x, v2At.y, side.szName));
            WalkRoundWithKeys(game, hero->GetNode(), {18, 21}, {.fReach = 0.5f});
            try {
                nReached += WalkUpWatchingTheTag(*pPoint, side.v2Out, side.key,
                                                 fmt::format("reach_ahead/quarry_{}_{}", int(v2At.x), side.szName));
            } catch (const std::runtime_error&) {
                // Blocks and boulders stand about the floor: where one is in her way, she comes from the others.
            }
        }
        EXPECT_GE(nReached, 1) << "she reaches the rock at " << v2At.x << ", " << v2At.y;
    }
}

}  // namespace
