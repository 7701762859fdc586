#include <gmock/gmock.h>

#include <fmt/format.h>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

/// Something that a newcomer walks into on her way: where she comes from, the key that walks her on, and where her
/// centre should be held up, half her width short of where its picture begins. Walked into from behind, where it
/// stands up from the ground over her, no edge of its picture says where its foot ends: then `pBehind` is the thing,
/// and she should be held up with her feet behind what is drawn of it, neither in the open nor through it.
struct sThing {
    std::string szName;
    engine::Vec2 v2From;
    engine::Key eToward;
    float fStopsAt;
    const engine::Node* pBehind;
    /// Where given, where she should be held up is read off this picture from where she stands once she has walked
    /// round to set out, a little aside of `v2From` as the keys leave her.
    const engine::Node* pDrawn = nullptr;
};

float WhereItIsDrawn(const engine::Node& thing, engine::Vec2 v2From, engine::Key eToward);

// Her body is a circle 0.3 wide each way: held up by a thing, her centre stands that far from where it is drawn.
constexpr float kHalf = 0.3f;

/// Whether the picture draws something solid there, its shadow on the ground left out.
bool DrawnSolidAt(const engine::Node& thing, engine::Vec2 v2At) {
    const auto& picture = *thing.Get<engine::SpriteRenderer>();
    const engine::Rect drawn = picture.WorldBounds();
    if (!drawn.Contains(v2At)) return false;
    engine::Vec2 v2Fraction = (v2At - drawn.min) / drawn.Size();
    if (picture.FlipX()) v2Fraction.x = 1 - v2Fraction.x;
    return picture.GetSprite()->PixelAt(v2Fraction).a >= 0.6f;
}

/// The lowest of what the picture draws solid across her width about that far east, where it stands on the ground.
float LowestDrawnUnder(const engine::Node& thing, float fX) {
    const engine::Rect drawn = thing.Get<engine::SpriteRenderer>()->WorldBounds();
    constexpr float kSquare = 1.0f / 64;
    for (float y = drawn.min.y + kSquare / 2; y < drawn.max.y; y += kSquare) {
        for (float x = fX - kHalf; x <= fX + kHalf; x += kSquare) {
            if (DrawnSolidAt(thing, {x, y})) return y;
        }
    }
    return drawn.max.y;
}

/// Whether what is drawn of the thing touches the front of her round body, as she walks south into it: something
/// round that she meets off its middle turns her aside, and touches her off her front.
bool TouchesHerFront(const engine::Node& thing, engine::Vec2 v2At) {
    constexpr float kReachOut = 0.03f;
    for (int nDegrees = -75; nDegrees <= 75; nDegrees += 5) {
        const float fAngle = static_cast<float>(nDegrees) * 3.14159265f / 180;
        const engine::Vec2 v2Edge = v2At + (kHalf + kReachOut) * engine::Vec2(std::sin(fAngle), -std::cos(fAngle));
        if (DrawnSolidAt(thing, v2Edge)) return true;
    }
    return false;
}

/// How far from where she should stop she may be held up: a few pixels of the screen.
constexpr float kFewPixels = 0.05f;
/// Less than this in a frame along the way she walks, about a third of her pace, and she has been held up.
constexpr float kHeldStep = 0.02f;

/// Ahe walking up to the things of the yard and of Lantern Town with the arrow keys, as a newcomer does on her first
/// day: each holds her up where it is drawn, neither short of it in the open nor with her feet inside it.
class WalkedInto : public SettingOutJourney {
protected:
    explicit WalkedInto(const char* szKept = "after_the_roast") : SettingOutJourney(sKept{szKept}) { Ready(); }
    /// At home with the map of a place in her bag.
    explicit WalkedInto(int nMapID) : SettingOutJourney(nMapID) { Ready(); }

    void Ready() {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    engine::Vec2 At() const { return engine::Flat(hero->GetNode().Position()); }
    void WalksToItsEnds(const engine::Node& picture, const char* szName, engine::Vec2 v2Level, float fOut,
                        const char* szFolder = "walked_into/yard", float fReach = 0.15f);

    /// Walks to where she comes from, holds the key until she is held up, and says where that was. Into something
    /// round she comes from right in front of it, or she is turned aside round it.
    void WalksInto(const sThing& thing, const std::string& szFolder, float fReach = 0.15f) {
        SCOPED_TRACE(thing.szName);
        WalkRoundWithKeys(game, hero->GetNode(), thing.v2From, {.fReach = fReach});
        const float fStopsAt = thing.pDrawn ? WhereItIsDrawn(*thing.pDrawn, At(), thing.eToward) : thing.fStopsAt;
        const bool bAcross = thing.eToward == engine::Key::A || thing.eToward == engine::Key::D;
        const int nAlong = bAcross ? 0 : 1;
        game.Hold(thing.eToward);
        game.Pass(0.2f);
        std::optional<float> held;
        for (int nFrame = 0; nFrame < 150 && !held; ++nFrame) {
            const float fBefore = At()[nAlong];
            game.Step();
            // Held up where she first meets it: something round turns her aside once she has.
            if (std::abs(At()[nAlong] - fBefore) < kHeldStep) held = At()[nAlong];
        }
        game.Screenshot(fmt::format("{}/into_the_{}", szFolder, thing.szName));
        game.Release(thing.eToward);
        ASSERT_TRUE(held) << "nothing held her up";
        if (!thing.pBehind) {
            EXPECT_NEAR(*held, fStopsAt, kFewPixels) << "held up at " << At().x << ", " << At().y;
            return;
        }
        // From behind, what is drawn of it meets the front of her, and she has not come out past its foot.
        EXPECT_TRUE(TouchesHerFront(*thing.pBehind, At())) << "held up in the open at " << At().x << ", " << At().y;
        EXPECT_GT(At().y - kHalf, LowestDrawnUnder(*thing.pBehind, At().x) + kHalf)
            << "walked through its foot to " << At().x << ", " << At().y;
    }
};

/// Where her centre is held up, along the way that the key walks her, by the first of what the picture draws solid
/// (its shadow left out) that her round body would touch on the way from `v2From`.
float WhereItIsDrawn(const engine::Node& thing, engine::Vec2 v2From, engine::Key eToward) {
    const auto& renderer = *thing.Get<engine::SpriteRenderer>();
    const engine::Sprite& sprite = *renderer.GetSprite();
    const engine::Vec2 v2Way = eToward == engine::Key::W   ? engine::Vec2(0, 1)
                               : eToward == engine::Key::S ? engine::Vec2(0, -1)
                               : eToward == engine::Key::A ? engine::Vec2(-1, 0)
                                                           : engine::Vec2(1, 0);
    const engine::Rect area = renderer.WorldBounds();
    constexpr float kSquare = 1.0f / 64;
    float fFirst = std::numeric_limits<float>::max();
    for (float y = area.min.y + kSquare / 2; y < area.max.y; y += kSquare) {
        for (float x = area.min.x + kSquare / 2; x < area.max.x; x += kSquare) {
            engine::Vec2 v2Fraction = (engine::Vec2(x, y) - area.min) / area.Size();
            if (renderer.FlipX()) v2Fraction.x = 1 - v2Fraction.x;
            if (sprite.PixelAt(v2Fraction).a < 0.6f) continue;
            const engine::Vec2 v2To = engine::Vec2(x, y) - v2From;
            const float fAlong = glm::dot(v2To, v2Way);
            const float fAside = std::abs(v2To.x * v2Way.y - v2To.y * v2Way.x);
            if (fAlong <= 0 || fAside >= kHalf) continue;
            fFirst = std::min(fFirst, fAlong - std::sqrt(kHalf * kHalf - fAside * fAside));
        }
    }
    const int nAlong = v2Way.x != 0 ? 0 : 1;
    return v2From[nAlong] + fFirst * v2Way[nAlong];
}

/// The one of a row of things of that name, by its place in the row.
const engine::Node& OneOf(const char* szUnder, const char* szName, std::size_t nNumber) {
    std::vector<const engine::Node*> listSame;
    for (const engine::Node* node : engine::Scenes::FindNode(szUnder)->Children()) {
        if (node->Name() == szName) listSame.push_back(node);
    }
    return *listSame.at(nNumber);
}

/// The thing drawn with that picture that stands nearest to there.
const engine::Node& DrawnNearest(std::string_view szPicture, engine::Vec2 v2Near) {
    const engine::Node* pNearest = nullptr;
    for (const auto* pPicture : engine::Scenes::FindAll<engine::SpriteRenderer>()) {
        if (!pPicture->GetSprite() || pPicture->GetSprite()->key != szPicture) continue;
        const engine::Node& node = pPicture->GetNode();
        if (!pNearest || glm::distance(engine::Flat(node.Position()), v2Near) <
                             glm::distance(engine::Flat(pNearest->Position()), v2Near))
            pNearest = &node;
    }
    EXPECT_NE(pNearest, nullptr) << szPicture;
    return *pNearest;
}

/// Walks into a thing from the south, the east and the west, at its foot, and says where its picture holds her up;
/// and from the north, from behind it, `fNorth` north of its foot. `v2Foot` is where the foot stands from the thing's
/// own place; she starts `fSouth` south of it, and `fAside` east and west of it.
std::vector<sThing> FromEverySide(const engine::Node& thing, const char* szName, engine::Vec2 v2Foot, float fSouth,
                                  float fAside, float fNorth) {
    const engine::Vec2 v2At = engine::Flat(thing.Position()) + v2Foot;
    std::vector<sThing> listThing;
    for (const auto& [szSide, v2Out, eKey] : {std::tuple{"south", engine::Vec2(0, -fSouth), engine::Key::W},
                                              std::tuple{"east", engine::Vec2(fAside, 0), engine::Key::A},
                                              std::tuple{"west", engine::Vec2(-fAside, 0), engine::Key::D}}) {
        listThing.push_back({fmt::format("{}_from_the_{}", szName, szSide), v2At + v2Out, eKey,
                             WhereItIsDrawn(thing, v2At + v2Out, eKey), nullptr});
    }
    listThing.push_back(
        {fmt::format("{}_from_the_north", szName), v2At + engine::Vec2(0, fNorth), engine::Key::S, 0, &thing});
    return listThing;
}

// By the house door the chest and the gramophone stand on the porch, and the fence runs on either side of the gate:
// from the lane she stops at the foot of its posts, at its end by the gate where its rails end, and from the yard
// behind the rails, with her head over them, as she does behind anything that stands up from the ground.
TEST_F(WalkedInto, TheYardsThingsHoldHerUpWhereTheyAreDrawn) {
    const sThing listThing[] = {
        {"chest_from_the_path", {21.2f, 15.2f}, engine::Key::W, 16.14f - kHalf},
        {"gramophone_from_the_path", {18.6f, 14.9f}, engine::Key::W, 15.83f - kHalf},
        {"fence_west_of_the_gate_from_the_yard", {13.0f, 9.8f}, engine::Key::S, 8.7f + kHalf},
        {"fence_west_of_the_gate_from_the_lane", {16.0f, 7.4f}, engine::Key::W, 8.43f - kHalf},
        {"fence_end_west_of_the_gate", {18.0f, 8.6f}, engine::Key::A, 17.055f + kHalf},
    };
    for (const sThing& thing : listThing) WalksInto(thing, "walked_into/yard");
}

// A lamp post stands on the foot of its post, and the crate by the house door on the foot of its boards: walked into
// from the lane and from inside the gate, from either side of the porch and round the crate, she stops where the post
// and the boards are drawn, not in the open short of them. Below the west one of the porch the bench's top leaves no
// room to set out.
TEST_F(WalkedInto, TheYardsLampPostsAndTheCrateByTheDoorHoldHerUpWhereTheyAreDrawn) {
    // Walks into it by the ways of south, east and west that are open there; where each holds her up is read off the
    // picture from where the keys leave her to set out.
    const auto walkInto = [&](const char* szPicture, engine::Vec2 v2Near, const char* szName, float fFoot, float fSouth,
                              float fAside, std::initializer_list<const char*> listSide) {
        const engine::Node& thing = DrawnNearest(szPicture, v2Near);
        for (sThing& way : FromEverySide(thing, szName, {0, fFoot}, fSouth, fAside, 1.0f)) {
            const bool bOpen = std::ranges::any_of(listSide, [&](const char* szSide) {
                return way.szName.ends_with(fmt::format("_from_the_{}", szSide));
            });
            if (!bOpen || way.pBehind) continue;
            way.pDrawn = &thing;
            // A post is thin and round: she sets out level with it, standing still, or it turns her aside round it.
            WalkRoundWithKeys(game, hero->GetNode(), way.v2From, {.fReach = 0.1f});
            const bool bAcross = way.eToward == engine::Key::A || way.eToward == engine::Key::D;
            WalkWithKeys(game, hero->GetNode(), way.v2From, {.bAcrossFirst = !bAcross, .fReach = 0.03f});
            game.Pass(0.3f);
            WalksInto(way, "walked_into/yard", 0.1f);
        }
    };
    walkInto("lantern_post.png", {17.2f, 14.6f}, "west_porch_lamp", 0.06f, 0.8f, 1.2f, {"east", "west"});
    walkInto("lantern_post.png", {22.8f, 14.6f}, "east_porch_lamp", 0.06f, 0.8f, 1.2f, {"south", "east", "west"});
    walkInto("wooden_crate.png", {23.3f, 15.8f}, "crate_by_the_door", -0.1f, 1.0f, 1.0f, {"south", "east", "west"});
    walkInto("lantern_post.png", {18.2f, 8.8f}, "west_gate_lamp", 0.06f, 1.2f, 1.2f, {"south", "east"});
    walkInto("lantern_post.png", {21.8f, 8.8f}, "east_gate_lamp", 0.06f, 1.2f, 1.2f, {"south", "west"});
}

// The fire east of the porch is ringed with stones, the last of them out past the foot of the tripod in the east: from
// either side she stops at the stones, beside the fire, which keeps its colour, rather than with her feet among them.
TEST_F(WalkedInto, TheCampfireHoldsHerUpAtItsStones) {
    engine::Node& fire = *engine::Scenes::FindNode("Building_2")->Find("Site")->Children().front();
    const auto& picture = *fire.GetInChildren<engine::SpriteRenderer>();
    const engine::Vec2 v2Foot = engine::Flat(fire.Position());
    const sThing listThing[] = {
        {"campfire_from_the_east", v2Foot + engine::Vec2(1.6f, 0), engine::Key::A, v2Foot.x + 0.9f + kHalf},
        {"campfire_from_the_west", v2Foot + engine::Vec2(-1.6f, 0), engine::Key::D, v2Foot.x - 0.805f - kHalf},
    };
    for (const sThing& thing : listThing) {
        WalksInto(thing, "walked_into/yard");
        EXPECT_EQ(picture.GetColor().a, 1) << thing.szName << ": faded, as if she stood in it";
    }
}

/// A building of the yard as it stands on its point: the first thing built there.
engine::Node& BuiltOn(const char* szPoint) {
    return *engine::Scenes::FindNode(szPoint)->Find("Site")->Children().front();
}

/// Walks along to either end of a thing, that high over its foot, from that far out east and west.
void WalkedInto::WalksToItsEnds(const engine::Node& picture, const char* szName, engine::Vec2 v2Level, float fOut,
                                const char* szFolder, float fReach) {
    for (const auto& [szSide, v2From, eKey] : {std::tuple{"east", v2Level + engine::Vec2(fOut, 0), engine::Key::A},
                                               std::tuple{"west", v2Level - engine::Vec2(fOut, 0), engine::Key::D}})
        WalksInto({fmt::format("{}_from_the_{}", szName, szSide), v2From, eKey, WhereItIsDrawn(picture, v2From, eKey),
                   nullptr},
                  szFolder, fReach);
}

// The workbench west of the porch is drawn from one end of its top to the other: come along to either end, level with
// its top, she stops there rather than short of it with the table's end still in front of her. Behind the campfire's
// stones, logs are stacked on either side of its tripod: come along to the fire level with its pot, she stops at the
// logs, not out beside the tripod where nothing would stand.
TEST_F(WalkedInto, TheWorkbenchAndTheCampfireHoldHerUpAtTheirEnds) {
    engine::Node& bench = BuiltOn("Building_1");
    WalksToItsEnds(*bench.Find("Picture"), "workbench", engine::Flat(bench.Position()) + engine::Vec2(0, 0.65f), 2.2f);
    engine::Node& fire = BuiltOn("Building_2");
    WalksToItsEnds(fire, "campfire_logs", engine::Flat(fire.Position()) + engine::Vec2(0, 0.55f), 1.6f);
}

// Come along to the workbench by the upper half of its top, or up to it from behind, she stops at the end and at the
// far edge of its planks, not on them among the tools with her feet hidden behind them.
TEST_F(WalkedInto, TheWorkbenchHoldsHerUpAtTheBackOfItsTop) {
    engine::Node& bench = BuiltOn("Building_1");
    const engine::Node& picture = *bench.Find("Picture");
    const engine::Vec2 v2Foot = engine::Flat(bench.Position());
    // A little below the back edge of its top, and set out close to that level: any higher, and her round body
    // glances off the corner of the top and is carried over it.
    WalksToItsEnds(picture, "workbench_upper_half", v2Foot + engine::Vec2(0, 0.75f), 2.2f, "walked_into/yard", 0.1f);
    // The far edge of its planks: the highest that is drawn solid at both ends of its top, past the tools on it.
    const engine::Rect drawn = picture.Get<engine::SpriteRenderer>()->WorldBounds();
    float fBackOfTop = drawn.max.y;
    while (fBackOfTop > drawn.min.y && !(DrawnSolidAt(picture, {drawn.min.x + 0.2f, fBackOfTop}) &&
                                         DrawnSolidAt(picture, {drawn.max.x - 0.2f, fBackOfTop})))
        fBackOfTop -= 1.0f / 64;
    for (const float fEast : {0.0f, 0.6f}) {
        WalksInto({fmt::format("workbench_from_the_north_{}", fEast), v2Foot + engine::Vec2(fEast, 1.5f),
                   engine::Key::S, fBackOfTop + kHalf, nullptr},
                  "walked_into/yard", 0.1f);
    }
}

// In the square the well stands in the middle with a bench on either side of it; the boxing hall by the road is walked
// along up to its wall, which its eaves overhang.
TEST_F(WalkedInto, TheTownsThingsHoldHerUpWhereTheyAreDrawn) {
    GoToTown();
    const sThing listThing[] = {
        {"well_from_the_road", {16.0f, 12.9f}, engine::Key::W, 14.19f - kHalf},
        {"bench_from_the_square", {12.4f, 15.2f}, engine::Key::W, 16.3f - kHalf},
        {"boxing_hall_from_the_east", {28.2f, 3.6f}, engine::Key::A, 26.76f + kHalf},
    };
    for (const sThing& thing : listThing) WalksInto(thing, "walked_into/town");
}

// A bench faces the well from the west of the square: walked into from the south, the east, the west and from behind,
// it holds her up where it is drawn, at the rail low between its legs and at the ends of its seat. Come up from the
// south to the lamp post at the west end of the square and to the barrel beside Aunt Gui's stall, she stops at the
// post's foot and at the foot of the barrel's staves, not down in their shadows.
TEST_F(WalkedInto, TheSquaresBenchLampPostAndBarrelHoldHerUpWhereTheyAreDrawn) {
    GoToTown();
    std::vector<sThing> listThing;
    // The first of the ways in from every side, south, east, west and north; where each holds her up is read off the
    // picture from where the keys leave her to set out.
    const auto add = [&](const char* szPicture, engine::Vec2 v2Near, const char* szName, float fFoot,
                         std::size_t nWays) {
        const engine::Node& thing = DrawnNearest(szPicture, v2Near);
        std::vector<sThing> listWay = FromEverySide(thing, szName, {0, fFoot}, 1.2f, 1.6f, 1.0f);
        listWay.resize(nWays);
        for (sThing& way : listWay) way.pDrawn = way.pBehind ? nullptr : &thing;
        listThing.insert(listThing.end(), listWay.begin(), listWay.end());
    };
    add("town_bench.png", {12.4f, 16.4f}, "bench", 0.18f, 4);
    add("lantern_post.png", {7.5f, 15.5f}, "lamp_post", 0.06f, 1);
    add("wooden_barrel.png", {8.6f, 12.4f}, "barrel", 0.1f, 1);
    for (const sThing& thing : listThing) WalksInto(thing, "walked_into/town", 0.1f);
}

// Aunt Gui's stall in the square is her counter between two posts under a striped awning, which overhangs the posts
// at either end: from the square she stops at the front of the counter, from the east and the west at the counter's
// ends by its foot, at the end of its top just above, where the awning comes down over the posts, and at the awning's
// edge higher up, and from behind with her feet at the top of the awning, where her name at her feet lies on the
// awning that hides her and is drawn whole, as it is anywhere else.
TEST_F(WalkedInto, AuntGuisStallHoldsHerUpWhereItIsDrawn) {
    GoToTown();
    const engine::Node& stall = *engine::Scenes::FindNode("Grocer");
    for (const sThing& thing : FromEverySide(stall, "aunt_guis_stall", {0, 0.1f}, 1.4f, 1.75f, 2.0f)) {
        WalksInto(thing, "walked_into/town", 0.1f);
    }
    // The last of those came from behind.
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Pass(0.5f);
    game.Screenshot("walked_into/town/own_name_behind_aunt_guis_stall");
    EXPECT_TRUE(OwnNameWhole(hero->GetNode())) << "her name is faded, offered " << OnTheUseButton(game);
    for (const auto& [szName, fHigh] : {std::pair{"aunt_guis_counter_top", 0.6f}, std::pair{"aunt_guis_awning", 1.2f}})
        WalksToItsEnds(stall, szName, engine::Flat(stall.Position()) + engine::Vec2(0, fHigh), 1.9f,
                       "walked_into/town");
}

/// Ahe in Pinewind Forest, at Old Pine's cabin, where she first comes once the road is behind her.
class WalkedIntoAtOldPines : public WalkedInto {
protected:
    WalkedIntoAtOldPines() : WalkedInto("after_the_road") {
        SetOutFor(kRiver, "芦苇河");
        ComeHome();
        SetOutFor(kForest, "松风林");
    }
};

// His chest in the west of his yard, below the cabin: from below it, from the west between it and the woodpile, from
// the east and from between it and the cabin, it holds her up where it is drawn.
TEST_F(WalkedIntoAtOldPines, HisChestHoldsHerUpWhereItIsDrawn) {
    const engine::Node* pChest = engine::Scenes::FindNode("ChestShut");
    if (!pChest->IsActiveInHierarchy()) pChest = engine::Scenes::FindNode("ChestOpen");
    const engine::Node& chest = *pChest;
    for (const sThing& thing : FromEverySide(chest, "pines_chest", {0, 0.1f}, 1.2f, 1.1f, 1.2f)) {
        WalksInto(thing, "walked_into/forest", 0.1f);
    }
}

// Between his lamp post and the cabin's east wall she walks up to the wall, which its eaves overhang, and stops there.
TEST_F(WalkedIntoAtOldPines, TheCabinsWallHoldsHerUpWhereItIsDrawn) {
    const sThing listThing[] = {
        {"cabin_wall_from_the_east", {13.0f, 17.4f}, engine::Key::A, 12.16f + kHalf},
    };
    for (const sThing& thing : listThing) WalksInto(thing, "walked_into/forest");
}

// The hand cart by the yard's east fence stands on its wheel, its box and the end of its handle; the oak in the east
// of the yard on the foot of its trunk, under a crown that she walks under: from the south she stops at the wheel and
// at the foot of the trunk, from the east and the west at the handle, the box and the trunk, never short of them, and
// from the north behind the box and the trunk.
TEST_F(WalkedInto, TheCartAndATreeHoldHerUpWhereTheyAreDrawn) {
    const engine::Node& cart = *engine::Scenes::FindNode("Cart");
    const engine::Node& oak = OneOf("Woods", "Oaks", 3);
    // Round the front of both first, then round behind them.
    std::vector<sThing> listThing = FromEverySide(cart, "cart", {-0.34f, 0.2f}, 1.4f, 1.9f, 1.4f);
    const std::vector<sThing> listOak = FromEverySide(oak, "oak", {0, 0.32f}, 1.2f, 1.2f, 1.6f);
    listThing.insert(listThing.end() - 1, listOak.begin(), listOak.end() - 1);
    listThing.push_back(listOak.back());
    for (const sThing& thing : listThing) WalksInto(thing, "walked_into/yard", 0.1f);
}

// Walked into the west end of the hand cart's bed along it, she stops against its end, drawn behind it, and the cart
// keeps its colour: it stands no higher than her shoulders there, and faded it showed her as if she stood on its bed.
TEST_F(WalkedInto, AtTheWestEndOfTheCartsBedSheStandsBehindItAndItKeepsItsColour) {
    engine::Node& cart = *engine::Scenes::FindNode("Cart");
    auto& picture = *cart.Get<engine::SpriteRenderer>();
    for (const float fLevel : {0.2f, 0.3f}) {
        const engine::Vec2 v2From = engine::Flat(cart.Position()) + engine::Vec2{-1.9f, fLevel};
        const std::string szName = fmt::format("cart_bed_from_the_west_{}", fLevel);
        WalksInto({szName, v2From, engine::Key::D, WhereItIsDrawn(cart, v2From, engine::Key::D), nullptr},
                  "walked_into/yard", 0.12f);
        game.Pass(0.5f);
        SCOPED_TRACE(szName);
        EXPECT_TRUE(engine::DrawnOver(picture, *hero->GetNode().GetInChildren<engine::SpriteRenderer>()))
            << "she is drawn over the cart";
        EXPECT_EQ(picture.GetColor().a, 1) << "the cart faded";
        game.Screenshot(fmt::format("walked_into/yard/at_the_{}", szName));
    }
}

/// Ahe on Crow Road once Chief Crow has fallen and its robbers are gone.
class WalkedIntoOnCrowRoad : public WalkedInto {
protected:
    WalkedIntoOnCrowRoad() : WalkedInto("after_the_road") {
        // The map is dragged up to the road on the screen that the story sets out on.
        game.ResizeScreen(1920, 1080);
        SetOutFor(kRoad, "乌鸦道", 300);
        Ready();
    }
};

// The robbers' tent by the upper bend narrows as it rises from the ground: she stops at its foot from the south, at
// its sides from the east and the west, and behind its canvas from the north.
TEST_F(WalkedIntoOnCrowRoad, TheTentHoldsHerUpWhereItIsDrawn) {
    // Of the road's two tents, the one by the bend, south of the camp's.
    const engine::Node* pTent = nullptr;
    for (const auto* pPicture : engine::Scenes::FindAll<engine::SpriteRenderer>()) {
        const engine::Node& node = pPicture->GetNode();
        if (node.Name() == "Tent" && (!pTent || node.Position().y < pTent->Position().y)) pTent = &node;
    }
    ASSERT_NE(pTent, nullptr);
    const engine::Node& tent = *pTent;
    for (const sThing& thing : FromEverySide(tent, "tent", {0, 0.1f}, 1.4f, 2.0f, 1.6f)) {
        WalksInto(thing, "walked_into/road", 0.1f);
    }
}

/// Ahe in the old quarry, with its map.
class WalkedIntoTheQuarry : public WalkedInto {
protected:
    WalkedIntoTheQuarry() : WalkedInto(kQuarryMap) { SetOutFor(kQuarry, "老采石场"); }
};

// The heaps of broken stone on the quarry floor narrow as they rise: she stops at the foot of the heap from the south,
// at its sides from the east and the west, and behind it from the north.
TEST_F(WalkedIntoTheQuarry, AHeapOfRubbleHoldsHerUpWhereItIsDrawn) {
    const engine::Node& heap = OneOf("Workings", "Rubble", 1);
    for (const sThing& thing : FromEverySide(heap, "rubble_heap", {0, 0.06f}, 1.6f, 1.6f, 1.6f)) {
        WalksInto(thing, "walked_into/quarry", 0.1f);
    }
}

}  // namespace
