#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/input/input_main_character.h"
#include "hud/world/hud_cover.h"
#include "hud/world/label_stacking.h"
#include "setting_out.h"
#include "story/fsm/fsm_part.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

/// One way up to a thing: from where beside it she sets out, and the arrow key that walks her in from there.
struct sWay {
    const char* szName;
    engine::Vec2 v2Out;
    engine::Key key;
    /// Where she goes on the way there after the thing's own, such as in at the gate for its yard side.
    std::vector<engine::Vec2> listVia = {};
};
/// Straight in from its four sides, setting out that far from it.
std::vector<sWay> FourSides(float fOut) {
    return {{"north", {0, fOut}, engine::Key::S},
            {"south", {0, -fOut}, engine::Key::W},
            {"east", {fOut, 0}, engine::Key::A},
            {"west", {-fOut, 0}, engine::Key::D}};
}

/// A thing that the use button must answer, wherever she comes up to it from.
struct sThing {
    const char* szName;
    /// Where it stands, the foot that she walks in toward.
    engine::Vec2 v2At;
    /// Owner and point that the button must work there.
    const char* szPoint;
    std::vector<sWay> listWay;
    /// Where she stops, walking in: against its body, or this near its foot where it has none.
    float fNear = 0.55f;
    /// Where she goes first, from wherever she is, on the way round to each place that she sets out from.
    std::vector<engine::Vec2> listVia = {};
};

/// Where a newcomer stops by a thing, a step short of it or against its picture, and the point of that thing.
struct sStop {
    const char* szName;
    engine::Vec2 v2At;
    const char* szPoint;
};

/// Ahe at home with the workbench and the campfire up, who walks up to a thing from each side by the arrow keys, as
/// one who sees it across the yard would: out to that side of it, then straight in until something stops her or she
/// stands at it, turned to it.
class UseButtonSides : public SettingOutJourney {
protected:
    UseButtonSides() : UseButtonSides(sKept{"after_the_roast"}) {}
    explicit UseButtonSides(sKept kept) : SettingOutJourney(kept) {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        // The piles by the lane and by the hay have grown back since they were first picked.
        for (const char* szPile : {"Branches2", "Stones2", "Branches8"})
            engine::Scenes::FindNode(szPile)->Get<CFSMPart>()->Trigger(2);
        game.Step(3);
    }

    /// Walks up to it that way and gives what the button offers on the way in, each as it first comes up, and what
    /// it works once she stands there, last; "" when the button is down there.
    std::vector<std::string> WalkUp(const sThing& thing, const sWay& way) {
        for (const engine::Vec2& v2Via : thing.listVia)
            WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
        for (const engine::Vec2& v2Via : way.listVia) WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
        WalkRoundWithKeys(game, hero->GetNode(), thing.v2At + way.v2Out, {.fReach = 0.2f});
        game.Pass(0.5f);
        std::vector<std::string> listSeen;
        const auto note = [&] {
            const std::string szNow = OnTheUseButton(game);
            if (!szNow.empty() && (listSeen.empty() || listSeen.back() != szNow)) listSeen.push_back(szNow);
        };
        const std::string szAtTheStart = OnTheUseButton(game);
        const auto here = [&] { return engine::Flat(hero->GetNode().Position()); };
        game.Hold(way.key);
        engine::Vec2 v2Was = here();
        for (int nFrame = 0; nFrame < 240 && glm::distance(here(), thing.v2At) > thing.fNear; ++nFrame) {
            const float fWasOff = glm::distance(here(), thing.v2At);
            game.Step();
            note();
            // Turned aside past it, she stops where she came nearest.
            if (glm::distance(here(), thing.v2At) > fWasOff + 0.001f) break;
            if (nFrame % 12 != 11) continue;
            if (glm::distance(here(), v2Was) < 0.02f) break;  // held up against it
            v2Was = here();
        }
        game.Release(way.key);
        game.Pass(0.5f);
        note();
        if (OnTheUseButton(game).empty()) listSeen.push_back("");
        // What answered where she set out, before she came up to it, is what she stood by there.
        if (listSeen.size() > 1 && listSeen.front() == szAtTheStart) listSeen.erase(listSeen.begin());
        return listSeen;
    }

    /// How far her feet still are from the near edge of its picture, along her way in, when the button first offers
    /// its point as she walks up to it that way; below 0 once she stands on the picture, -1 if it never does.
    float OfferedShortOfItsPicture(const sThing& thing, const sWay& way) {
        const engine::Rect drawn = Drawn(*engine::Scenes::FindNode(thing.szName));
        for (const engine::Vec2& v2Via : way.listVia) WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
        WalkRoundWithKeys(game, hero->GetNode(), thing.v2At + way.v2Out, {.fReach = 0.2f});
        game.Pass(0.5f);
        const engine::Vec2 v2In = -glm::normalize(way.v2Out);
        const auto here = [&] { return engine::Flat(hero->GetNode().Position()); };
        // Her feet's distance before the edge that she walks toward.
        const engine::Vec2 v2Edge = glm::mix(drawn.min, drawn.max, (engine::Vec2{1, 1} - v2In) * 0.5f);
        const auto off = [&] { return glm::dot(v2Edge - here(), v2In); };
        game.Hold(way.key);
        float fOff = -1;
        engine::Vec2 v2Was = here();
        for (int nFrame = 0; nFrame < 240; ++nFrame) {
            game.Step();
            if (OnTheUseButton(game) == thing.szPoint) {
                fOff = off();
                break;
            }
            if (nFrame % 12 != 11) continue;
            if (glm::distance(here(), v2Was) < 0.02f) break;  // held up against it
            v2Was = here();
        }
        game.Release(way.key);
        game.Pass(0.3f);
        game.Screenshot(fmt::format("use_sides/{}_offered_from_the_{}", thing.szName, way.szName));
        return fOff;
    }
    /// What is drawn of it: its pictures, but not the glow on the ground under a pile.
    static engine::Rect Drawn(engine::Node& thing) {
        engine::Rect drawn{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const engine::SpriteRenderer* pPicture : thing.GetAllInChildren<engine::SpriteRenderer>()) {
            if (pPicture->GetNode().Name() == "Glow" || !pPicture->GetNode().IsActiveInHierarchy()) continue;
            drawn.min = glm::min(drawn.min, pPicture->WorldBounds().min);
            drawn.max = glm::max(drawn.max, pPicture->WorldBounds().max);
        }
        return drawn;
    }

    /// Stood there by the arrow keys, then turned by a tap of each arrow key in turn: what the button offers each way.
    std::vector<std::string> TurnedEachWayAt(engine::Vec2 v2Spot, const std::string& szShot) {
        WalkRoundWithKeys(game, hero->GetNode(), v2Spot, {.fReach = 0.12f});
        game.Pass(0.3f);
        std::vector<std::string> listSeen;
        for (const auto& [key, szWay] : {std::pair{engine::Key::W, "north"}, std::pair{engine::Key::D, "east"},
                                         std::pair{engine::Key::S, "south"}, std::pair{engine::Key::A, "west"}}) {
            game.HoldFor(key, 0.02f);
            game.Pass(0.5f);
            listSeen.push_back(OnTheUseButton(game));
            game.Screenshot(fmt::format("use_sides/{}_turned_{}", szShot, szWay));
        }
        return listSeen;
    }

    /// At each stop in turn, walked to from the last, the button offers that thing however she happens to be turned
    /// there, and not what lies behind her.
    void AnswersHoweverSheIsTurned(std::initializer_list<sStop> listStop) {
        for (const sStop& stop : listStop) {
            SCOPED_TRACE(stop.szName);
            EXPECT_THAT(TurnedEachWayAt(stop.v2At, stop.szName), testing::Each(testing::StrEq(stop.szPoint)));
        }
    }

    /// Each way up to it, the first thing that the button offers on her way in is the thing, and it works the thing
    /// once she stands there; a shot from each.
    void FromEverySide(const sThing& thing) {
        for (const sWay& way : thing.listWay) {
            SCOPED_TRACE(fmt::format("{} from the {}", thing.szName, way.szName));
            EXPECT_THAT(WalkUp(thing, way), testing::ElementsAre(thing.szPoint));
            game.Screenshot(fmt::format("use_sides/{}_from_the_{}", thing.szName, way.szName));
        }
    }
};

// The plot kept for a tent by the east fence: from the house's side, from the woodpile below and from the west, and
// come up from the west to its south-west stake and turned east along it, the button is the plot's.
TEST_F(UseButtonSides, TheTentPlotAnswersFromEverySide) {
    std::vector<sWay> listWay = FourSides(2.4f);
    listWay.erase(listWay.begin() + 2);  // the east fence stands there
    FromEverySide({"tent_plot", {27, 19.4f}, "Building_3/Plot", listWay, 0.7f});
    FromEverySide({"tent_plot_corner", {26.0f, 18.9f}, "Building_3/Plot", {{"west", {-2, 0}, engine::Key::D}}, 0.5f});
}

// The campfire east of the porch, lit: from every side the button is the fire's, not the hay's or the bench's.
TEST_F(UseButtonSides, TheCampfireAnswersFromEverySide) {
    FromEverySide({"campfire", {24.8f, 13.3f}, "building_campfire/Operate", FourSides(2.2f)});
}

// Come west from the pond along below the campfire and stopped where she stands against its stones, turned to it,
// the button is the fire's and not the handcart's below her; turned down to the cart there, the cart's. The cart
// answers one who comes up to it from above, from its wheel's end and from its handle's end; below it the board's notes
// answer.
TEST_F(UseButtonSides, BetweenTheCampfireAndTheCartEachAnswersWhereSheFacesIt) {
    constexpr const char* kFire = "building_campfire/Operate";
    constexpr const char* kCart = "Yard/GatherTheWork";
    FromEverySide({"campfire_from_the_pond",
                   {26.35f, 12.1f},
                   kFire,
                   {{"east", {1.3f, 0.1f}, engine::Key::A}},
                   0.05f,
                   {{33.0f, 12.0f}, {29.0f, 12.3f}}});
    EXPECT_THAT(TurnedEachWayAt({26.35f, 12.15f}, "against_the_campfires_stones_below_it"),
                testing::ElementsAre(kFire, testing::_, testing::_, kFire));
    EXPECT_THAT(TurnedEachWayAt({26.35f, 11.85f}, "a_step_above_the_carts_load"),
                testing::ElementsAre(testing::_, testing::_, kCart, kCart));
    EXPECT_THAT(TurnedEachWayAt({25.1f, 12.3f}, "below_the_campfires_west_half"),
                testing::ElementsAre(kFire, testing::_, testing::_, kFire));
    FromEverySide({"cart",
                   {26.0f, 11.0f},
                   kCart,
                   {{"north", {0.3f, 1.9f}, engine::Key::S},
                    {"east", {2.4f, -0.1f}, engine::Key::A},
                    {"west", {-2.4f, 0}, engine::Key::D}}});
}

// Come along below the porch from the west to the fire's upper end, turned to it, the button is the fire's and not the
// crate of keepsakes up by the porch.
TEST_F(UseButtonSides, AtTheFiresUpperEndTheFireAnswersAndNotTheKeepsakes) {
    FromEverySide(
        {"campfire_upper_end", {24.8f, 13.95f}, "building_campfire/Operate", {{"west", {-2.8f, 0}, engine::Key::D}}});
}

// Up the gap between the campfire and the hay, the button offers the fire at her side, and the branches at the gap's
// head once she is nearer them than the fire; with the branches picked it offers the fire all the way up.
TEST_F(UseButtonSides, UpTheGapByTheCampfireTheFireAnswersUntilTheBranchesAtItsHead) {
    const sThing gap{
        "gap_by_the_fire", {26.5f, 14.2f}, "Branches8/Point", {{"south", {0, -2.4f}, engine::Key::W}}, 0.1f};
    EXPECT_THAT(WalkUp(gap, gap.listWay.front()), testing::ElementsAre("building_campfire/Operate", "Branches8/Point"));
    game.Screenshot("use_sides/gap_by_the_fire_from_the_south");
    game.Press(engine::Key::F);
    game.StepUntil([] { return !engine::Scenes::FindNode("Branches8")->FindChild("Point")->IsActiveInHierarchy(); }, 4);
    EXPECT_THAT(WalkUp(gap, gap.listWay.front()), testing::ElementsAre("building_campfire/Operate"));
    game.Screenshot("use_sides/gap_by_the_fire_picked_from_the_south");
}

// Up either side of the hay, going by it, the button never offers a nap: only one who stands before the stack turned
// to it is offered one.
TEST_F(UseButtonSides, GoingUpBesideTheHayTheNapIsNotOffered) {
    engine::Scenes::FindNode("Branches8")->Get<CFSMPart>()->Trigger(1);
    for (const auto& [szSide, fX] : {std::pair{"east", 28.43f}, std::pair{"west", 26.45f}}) {
        SCOPED_TRACE(szSide);
        const sThing side{"hay_side", {fX, 15.4f}, "", {{"south", {0, -3.0f}, engine::Key::W}}, 0.1f};
        EXPECT_THAT(WalkUp(side, side.listWay.front()), testing::Not(testing::Contains("Nap")));
        game.Screenshot(fmt::format("use_sides/up_the_{}_side_of_the_hay", szSide));
    }
}

/// The same, with the workbench up and the campfire still to be put up on its plot.
class UseButtonSidesBeforeTheFire : public UseButtonSides {
protected:
    UseButtonSidesBeforeTheFire() : UseButtonSides(sKept{"after_the_workbench"}) {
        // The piles of the yard have grown back since they were first picked.
        for (const char* szPile : {"Stones1", "Stones3", "Grass1", "Branches1"})
            engine::Scenes::FindNode(szPile)->Get<CFSMPart>()->Trigger(2);
        game.Step(3);
    }
};

// Before the campfire is put up, the branches at the head of the gap between its plot and the hay: up the gap, from
// above and from along the porch, the button is theirs, not the plot's beside her; the plot answers one who comes up
// to its stakes.
TEST_F(UseButtonSidesBeforeTheFire, TheBranchesByTheFiresPlotAnswerAndThePlotAtItsStakes) {
    constexpr const char* kPlot = "Building_2/Plot";
    FromEverySide({"branches_by_the_fire_plot",
                   {26.75f, 14.95f},
                   "Branches8/Point",
                   {{"gap below them", {-0.25f, -2.7f}, engine::Key::W},
                    {"north", {0, 1.4f}, engine::Key::S},
                    {"west", {-2.0f, 0.2f}, engine::Key::D}}});
    FromEverySide({"fire_plot", {24.8f, 13.3f}, kPlot, FourSides(2.2f), 0.55f});
}

/// Her half width: her feet that far off a thing's picture, she stands against it.
constexpr float kHerHalfWidth = 0.3f;

// Walking up to the stones and the campfire's plot, by the arrow keys, from each side that one comes to them from, the
// button offers each before she stands against what is drawn of it.
TEST_F(UseButtonSidesBeforeTheFire, TheStonesAndTheFiresPlotAreOfferedBeforeSheIsOnThem) {
    const std::vector<std::pair<sThing, sWay>> listWay = {
        {{"Stones1", {23.9f, 11.3f}, "Stones1/Point"}, {"north", {0, 1.9f}, engine::Key::S}},
        {{"Stones1", {23.9f, 11.3f}, "Stones1/Point"}, {"west", {-2.0f, 0.15f}, engine::Key::D}},
        {{"Stones3", {28.9f, 11.4f}, "Stones3/Point"}, {"north", {0.1f, 1.9f}, engine::Key::S}},
        {{"Stones3", {28.9f, 11.4f}, "Stones3/Point"}, {"west", {-2.0f, 0.1f}, engine::Key::D}},
        {{"Building_2", {24.8f, 13.3f}, "Building_2/Plot"}, {"south", {-0.15f, -2.4f}, engine::Key::W}},
        {{"Building_2", {24.8f, 13.3f}, "Building_2/Plot"}, {"west", {-2.4f, 0.35f}, engine::Key::D}},
    };
    for (const auto& [thing, way] : listWay) {
        SCOPED_TRACE(fmt::format("{} from the {}", thing.szName, way.szName));
        EXPECT_GT(OfferedShortOfItsPicture(thing, way), kHerHalfWidth);
    }
}

// The crate of keepsakes by the porch answers one who has come up against it, however she is turned there, and not one
// who stands a stride below it, by the fire's upper end, on her way past.
TEST_F(UseButtonSides, TheKeepsakesAnswerAtTheCrateAndNotAStrideBelowIt) {
    EXPECT_THAT(TurnedEachWayAt({23.3f, 14.4f}, "below_the_keepsakes"), testing::Not(testing::Contains("Keepsakes")));
    const sThing crate{"keepsakes", {23.3f, 15.8f}, "Keepsakes", {{"south", {0, -1.4f}, engine::Key::W}}};
    EXPECT_EQ(WalkUp(crate, crate.listWay.front()).back(), "Keepsakes");
    AnswersHoweverSheIsTurned({{"against_the_keepsakes", {23.3f, 15.2f}, "Keepsakes"}});
}

// The lit campfire, walked up to from beside the woodpile above it and from the gate's side, is offered before she
// stands against what is drawn of it.
TEST_F(UseButtonSides, TheCampfireIsOfferedBeforeSheIsOnIt) {
    const sThing fire{"Building_2", {24.8f, 13.3f}, "building_campfire/Operate"};
    for (const sWay& way : {sWay{"north", {0.4f, 2.3f}, engine::Key::S}, sWay{"west", {-2.6f, 0.5f}, engine::Key::D}}) {
        SCOPED_TRACE(fmt::format("campfire from the {}", way.szName));
        EXPECT_GT(OfferedShortOfItsPicture(fire, way), kHerHalfWidth);
    }
}

// Outside the fence, the loose stones and the boulder by the lane: walked up to, each answers, and the stones are
// not taken for the boulder that she has no pick for.
TEST_F(UseButtonSides, TheStonesAndTheBoulderByTheLaneAnswerEachFromEverySide) {
    const std::vector<engine::Vec2> listGate = {{20, 10}, {20, 7.4f}};
    FromEverySide({"stones", {12.0f, 7.0f}, "Stones2/Point", FourSides(1.1f), 0.55f, listGate});
    FromEverySide({"boulder", {15.2f, 5.4f}, "Boulder/Point", FourSides(2.2f), 0.55f, listGate});
}

// Below the gate, the ribboned pine by the lane answers whoever comes up to it from the lane or the track, but not one
// whom the bush below it stops, with the pine at her back.
TEST_F(UseButtonSides, ThePineByTheLaneAnswersOnlyOneWhoComesUpToIt) {
    const std::vector<engine::Vec2> listGate = {{20, 10}, {20, 7.4f}};
    std::vector<sWay> listWay = FourSides(2.2f);
    listWay.erase(listWay.begin(), listWay.begin() + 2);  // the board stands above it and the bush below
    FromEverySide({"lane_pine", {23.3f, 6.0f}, "Pine/Point", listWay, 0.55f, listGate});
    FromEverySide(
        {"bush_below_the_pine", {22.97f, 4.32f}, "", {{"west", {-2.5f, 0.53f}, engine::Key::D}}, 0.55f, listGate});
}

// Below the bottom fence, turned up to it under the signpost, she is not offered the map through the fence.
TEST_F(UseButtonSides, BelowTheFenceTheSignpostDoesNotAnswerThroughIt) {
    FromEverySide({"fence_below_the_signpost",
                   {16.5f, 8.5f},
                   "",
                   {{"south", {0, -1.6f}, engine::Key::W}},
                   0.3f,
                   {{20, 10}, {20, 7.4f}}});
}

// Off the east track, the pond answers one who comes down the bank to it, and not one who walks on along the bank until
// the maple stops her, turned to the tree.
TEST_F(UseButtonSides, ThePondAnswersAtItsBankAndNotAtTheMaple) {
    const std::vector<engine::Vec2> listTrack = {{29.0f, 12.3f}, {33.0f, 12.0f}};
    FromEverySide(
        {"pond_bank", {34.4f, 10.2f}, "Work/FishingSpot", {{"north", {0, 2.2f}, engine::Key::S}}, 0.55f, listTrack});
    FromEverySide(
        {"maple_by_the_pond", {36.0f, 10.2f}, "", {{"west", {-1.4f, 0.4f}, engine::Key::D}}, 0.55f, listTrack});
}

// The branches below the bottom fence: from the lane and from the yard across the fence, the button is theirs, not
// the signpost's behind her; nor the crate's by the gate, to one who comes along the fence inside the yard from
// either side and stops across it from them.
TEST_F(UseButtonSides, TheBranchesBelowTheFenceAnswerFromEverySide) {
    std::vector<sWay> listWay = FourSides(1.8f);
    listWay.erase(listWay.begin());
    listWay.push_back({"yard across the fence", {0, 1.6f}, engine::Key::S, {{20, 10.2f}}});
    // She sets out against the fence, where she walks along it: the place is set in its rails, so that she walks up
    // to them rather than stopping short of them within her reach of the place.
    listWay.push_back(
        {"yard along the fence from the gate", {1.2f, 1.3f}, engine::Key::A, {{20, 10.2f}, {17.2f, 9.1f}}});
    listWay.push_back(
        {"yard along the fence from the west", {-1.6f, 1.3f}, engine::Key::D, {{20, 10.2f}, {13.4f, 11.4f}}});
    FromEverySide({"branches", {14.6f, 7.6f}, "Branches2/Point", listWay, 0.55f, {{20, 10}, {20, 7.4f}}});
}

// The signpost inside the gate, come down to from the well's side of the yard: one who stops with her feet at the top
// of its board, turned down to it, is offered the map as much as one who walks on to its foot.
TEST_F(UseButtonSides, TheYardSignpostAnswersFromItsNorthAtTheTopOfItsBoard) {
    const engine::Vec2 v2Foot = engine::Flat(engine::Scenes::FindNode("Signpost")->Position());
    const std::vector<sWay> listNorth = {{"north", {0, 2.6f}, engine::Key::S}};
    FromEverySide({"yard_signpost_at_its_top", v2Foot, "Signpost/WayOut", listNorth, 1.7f});
    FromEverySide({"yard_signpost_at_its_foot", v2Foot, "Signpost/WayOut", listNorth, 0.5f});
}

// In the forest, the pine with the rag that her task sends her to fell: from each side, also from under its crown
// north of the trunk, the button is the pine's.
TEST_F(UseButtonSides, TheRaggedPineInTheForestAnswersFromEverySide) {
    Give(kStoneAxe);
    TravelTo(game, kForest);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    FromEverySide({"ragged_pine", {17.8f, 10.2f}, "WestPine/Point", FourSides(2.2f)});
}

// At Old Pine's cabin, his chest in the west of his yard below the cabin: from the path below it, from the west, from
// the east along the path and from between it and the cabin, the button is the chest's where she stops. From the west
// she starts by the woodpile, which stands a short step off.
TEST_F(UseButtonSides, OldPinesChestAnswersFromEverySide) {
    TravelTo(game, kForest);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    const std::vector<sWay> listWay = {{"south", {0, -1.8f}, engine::Key::W},
                                       {"east", {1.8f, 0}, engine::Key::A},
                                       {"west", {-1.2f, 0}, engine::Key::D},
                                       {"north", {0, 1.2f}, engine::Key::S}};
    FromEverySide({"old_pines_chest", {8.0f, 14.2f}, "Chest/OpenIt", listWay, 0.3f});
}

// The tufts of grass outside the fence, stood on with her name tag over the tuft, from above it and beside it; the
// bench, stopped a step off its east end, the side that one comes to it from the gate, and a step short of its back,
// come down from the house door, the gramophone behind her; the fire, a step off its west end on the way up from the
// gate, and a step off its east end in the gap before the hay.
TEST_F(UseButtonSides, WhereSheStopsByAThingItAnswersHoweverSheIsTurned) {
    const std::vector<engine::Vec2> listGate = {{20, 10}, {20, 7.4f}, {30.2f, 7.0f}};
    for (const engine::Vec2& v2Via : listGate) WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
    AnswersHoweverSheIsTurned({{"grass_by_the_pond_from_above", {31.2f, 8.4f}, "Grass6/Point"},
                               {"grass_by_the_pond_from_the_east", {32.2f, 7.5f}, "Grass6/Point"},
                               {"grass_below_the_board_from_above", {29.55f, 6.4f}, "Grass2/Point"},
                               {"grass_below_the_board_from_the_east", {30.6f, 5.25f}, "Grass2/Point"}});
    for (const engine::Vec2& v2Via : {engine::Vec2{20, 7.4f}, engine::Vec2{20, 10}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
    AnswersHoweverSheIsTurned({{"bench_off_its_east_end", {19.85f, 13.2f}, "building_workbench/Operate"},
                               {"campfire_off_its_west_end", {22.9f, 13.3f}, "building_campfire/Operate"},
                               {"campfire_off_its_east_end", {26.3f, 13.3f}, "building_campfire/Operate"}});
    for (const engine::Vec2& v2Via : {engine::Vec2{20, 15.3f}, engine::Vec2{18.45f, 15.3f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.2f});
    AnswersHoweverSheIsTurned({{"bench_short_of_its_back", {18.45f, 14.4f}, "building_workbench/Operate"}});
}

// Above the stall's plot by the lane, on her way west from the lane along the fence: turned west a stride above the
// plot's stakes, she is not offered the plot at her side. The branches below the oak south-west of the plot answer
// whoever comes to them from above or from the plot's side; stood on the plot's upper stakes, the plot answers however
// she is turned.
TEST_F(UseButtonSides, AboveTheStallsPlotThePlotAnswersOnlyAtItsStakes) {
    for (const engine::Vec2& v2Via : {engine::Vec2{20, 10}, engine::Vec2{20, 7.4f}, engine::Vec2{16.4f, 4.0f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
    WalkRoundWithKeys(game, hero->GetNode(), {14.3f, 3.95f}, {.fReach = 0.12f});
    game.HoldFor(engine::Key::A, 0.02f);
    game.Pass(0.5f);
    game.Screenshot("use_sides/stall_plot_a_stride_above_turned_west");
    EXPECT_EQ(OnTheUseButton(game), "");
    FromEverySide({"branches_west_of_the_stall_plot",
                   {11.6f, 1.8f},
                   "Branches7/Point",
                   {{"north", {0, 1.9f}, engine::Key::S}, {"east", {1.4f, 0.1f}, engine::Key::A}}});
    AnswersHoweverSheIsTurned({{"stall_plot_on_its_upper_stakes", {14.4f, 3.6f}, "Building_6/Plot"}});
}

// The signpost inside the gate: beside the arm that points east, above it, above the one that points west, on the
// crate's end below it, and inside the gate below the arm that points east, the map however she is turned; come from
// the west between the crate and the fence, the crate and then the map, up to below the arm that points west. A
// stride east of the arms, where one stops who comes down to it from the north-east, turned down as she came or west
// to it, the map; come down from the bench's side until her feet touch the top of that arm, however she is turned;
// and on the crate's eastern half, unless turned up away from it.
TEST_F(UseButtonSides, BesideTheYardSignpostsArmsItAnswersHoweverSheIsTurned) {
    constexpr const char* kMap = "Signpost/WayOut";
    AnswersHoweverSheIsTurned({{"yard_signpost_beside_its_east_arm", {17.5f, 10.8f}, kMap},
                               {"yard_signpost_above_its_east_arm", {16.9f, 10.95f}, kMap},
                               {"yard_signpost_above_its_west_arm", {16.2f, 10.9f}, kMap},
                               {"yard_signpost_below_its_east_arm", {17.3f, 9.3f}, kMap}});
    const engine::Vec2 v2Foot = engine::Flat(engine::Scenes::FindNode("Signpost")->Position());
    FromEverySide({"yard_signpost_from_below_the_crate", v2Foot, kMap, {{"west", {-1.6f, -0.3f}, engine::Key::D}}});
    EXPECT_THAT(TurnedEachWayAt({17.9f, 10.8f}, "yard_signpost_a_stride_east_of_its_arms"),
                testing::ElementsAre(testing::_, testing::_, kMap, kMap));
    AnswersHoweverSheIsTurned({{"yard_signpost_atop_its_east_arm_come_down_from_the_bench", {17.3f, 11.15f}, kMap}});
    // Come down from the west end of the bench onto the eastern half of the crate under the arm that points west,
    // turned down to the sign or along the crate either way, the map and not the crate's odds and ends.
    EXPECT_THAT(TurnedEachWayAt({15.95f, 10.85f}, "yard_signpost_on_the_crates_eastern_half"),
                testing::ElementsAre(testing::_, kMap, kMap, kMap));
}

// The play screen is drawn over the world and its labels: stood beside the signpost with its button up, the sentry of
// the lane comes where his name lies on the button's picture, and it is not seen there, though he is; a step off the
// button it is back.
TEST_F(UseButtonSides, BesideTheYardSignpostTheSentrysNameGoesUnderItsButton) {
    WalkRoundWithKeys(game, hero->GetNode(), {17.5f, 10.8f}, {.fReach = 0.12f});
    game.Pass(0.5f);
    ASSERT_EQ(OnTheUseButton(game), "Signpost/WayOut");
    const engine::Camera& camera = *engine::Camera::Main();
    engine::Node& sentry = *engine::Scenes::FindNode("LaneWatch")->Find("Club");
    const CStackedWorldLabel& name = *sentry.GetInChildren<CStackedWorldLabel>();
    const auto NameOnTheScreen = [&] { return ScreenRectOf(camera, name.Box()); };
    const auto Seen = [&] {
        const std::vector<engine::TintedRenderer*> listPart = name.GetNode().GetAllInChildren<engine::TintedRenderer>();
        return std::ranges::all_of(listPart, [](const engine::TintedRenderer* pPart) {
            return pPart->IsEnabled() && pPart->GetColor().a > 0;
        });
    };
    const auto NameAt = [&](engine::Vec2 v2Screen) {
        const engine::Vec2 v2By = camera.ScreenToWorld(v2Screen) - camera.ScreenToWorld(NameOnTheScreen().Center());
        sentry.SetPosition(sentry.Position() + engine::Vec3{v2By, 0});
        game.Step(3);
    };
    const engine::Rect button = *DrawnOfHudPart(game.Shown("Joystick_Operate"), eHudPartDrawn::Shown);
    NameAt(button.Center());
    ASSERT_TRUE(button.Overlaps(NameOnTheScreen()));
    ASSERT_TRUE(camera.View().Contains(engine::Flat(sentry.Position()))) << "he is in view";
    EXPECT_FALSE(Seen()) << "his name over the use button";
    EXPECT_EQ(OnTheUseButton(game), "Signpost/WayOut");
    game.Screenshot("use_sides/yard_signpost_sentrys_name_under_its_button");
    NameAt({button.Center().x, button.min.y - NameOnTheScreen().Size().y});
    ASSERT_FALSE(button.Overlaps(NameOnTheScreen()));
    EXPECT_TRUE(Seen()) << "his name clear of the use button";
    game.Screenshot("use_sides/yard_signpost_sentrys_name_below_its_button");
}

// At the forest's trailhead, beside the arms of its sign on the path's side, and below them: the map.
TEST_F(UseButtonSides, BesideTheForestSignpostsArmsItAnswersHoweverSheIsTurned) {
    TravelTo(game, kForest);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    AnswersHoweverSheIsTurned({{"forest_signpost_from_the_west", {24.55f, 3.55f}, "Trailhead/WayOut"},
                               {"forest_signpost_from_the_south_west", {25.2f, 2.2f}, "Trailhead/WayOut"}});
}

}  // namespace
