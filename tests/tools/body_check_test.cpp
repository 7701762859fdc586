#include <gmock/gmock.h>

#include "app/register.h"
#include "check/body_check.h"
#include "support/engine_test.h"
#include "tools/content_folder.h"

namespace {

using namespace testing;

/// A rail drawn solid, two world units long and a quarter wide, standing up from its foot at the node.
const ContentFolder::Files kRail = {
    {"art/rail.svg", Svg("",
                         "<symbol id='rail' viewBox='0 0 16 128' data-pivot='0.5 0' data-scale='1'>"
                         "<rect width='16' height='128' fill='#000'/></symbol>")},
};

check::Faults FaultsOf(const std::string& scene, const std::string& rails) {
    const ContentFolder content;
    ContentFolder::Files files = kRail;
    files.emplace_back("scenes/" + scene + ".yaml", "children:\n" + rails);
    if (auto faults = content.Pack(files).faults; !faults.empty()) return faults;
    const engine::Engine running(content.Options(), [](engine::Registry&) {});
    return check::CheckBodies();
}

struct sRails {
    const char* szWhat;
    std::string szRails;
    std::string szFault;
};

// The yard's scene is one of those held to their pictures.
TEST(BodyCheck, FindsABodyApartFromItsPictureAndAGapInALineThatIsDrawnWhole) {
    const sRails listCase[] = {
        {"a body as long as the picture",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n", ""},
        {"a body beside the rail, short of its foot",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0.4, 1]}}\n",
         "leaves the foot of rail.png"},
        {"a body past the rail's end",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2.6], offset: [0, 1.3]}}\n",
         "reaches past what rail.png shows"},
        {"two rails drawn end to end, their bodies apart",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 1.4], offset: [0, 0.7]}}\n"
         "  B: {at: [0, 2.05], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 1.4], offset: [0, "
         "0.7]}}\n",
         "bodies leave 0.65 to walk through"},
        {"two rails drawn end to end, the gap between their bodies closed by a part of one",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 1.4], offset: [0, 0.7]}, children: "
         "{Joint: {at: [0, 1.7], BoxCollider: {size: [0.25, 0.7]}}}}\n"
         "  B: {at: [0, 2.05], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n",
         ""},
        {"two rails drawn end to end, their bodies joined",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n"
         "  B: {at: [0, 2.05], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n",
         ""},
        {"a way drawn between two rails",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n"
         "  B: {at: [0, 3], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n",
         ""},
        {"a way drawn between two rails as wide as she is, closed by their bodies",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.49, 2], offset: [0, 1]}}\n"
         "  B: {at: [0.95, 0], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.49, 2], offset: [0, 1]}}\n",
         "its picture leaves 0.73 open beside that of scene_bihusuo/B, but their bodies close it to 0.46"},
        {"a way drawn between two rails as wide as she is, left open",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n"
         "  B: {at: [0.95, 0], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n",
         ""},
        {"a rail drawn on past the end of its body",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 1.4], offset: [0, 0.7]}}\n",
         "rail.png is drawn 0.56 past the north end of its body"},
        {"a rail drawn on over the body of the next",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 1.4], offset: [0, 0.7]}}\n"
         "  B: {at: [0, 1.4], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n",
         ""},
        {"a round body on the rail's foot",
         "  A: {SpriteRenderer: {sprite: rail.png}, CircleCollider: {radius: 0.125, offset: [0, 0.125]}}\n", ""},
        {"a round body wider than the rail",
         "  A: {SpriteRenderer: {sprite: rail.png}, CircleCollider: {radius: 1.5}}\n",
         "reaches past what rail.png shows"},
        {"a trigger, which stops nobody",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [3, 3], trigger: true}}\n", ""},
    };
    for (const sRails& rails : listCase) {
        SCOPED_TRACE(rails.szWhat);
        const check::Faults faults = FaultsOf("scene_bihusuo", rails.szRails);
        if (rails.szFault.empty()) {
            EXPECT_THAT(faults, IsEmpty());
        } else {
            EXPECT_THAT(faults, Contains(AllOf(StartsWith("scene_bihusuo.scene:0: scene_bihusuo/A: "),
                                               HasSubstr(rails.szFault))));
        }
    }
}

/// A fence of two rails on posts, seen from the south: the posts stand on the ground at the node and the rails run
/// between them higher up, over a soft shadow; what lies under the lower rail is open ground.
const ContentFolder::Files kFence = {
    {"art/fence.svg", Svg("",
                          "<symbol id='fence_across' viewBox='0 0 128 64' data-pivot='0.5 0.25' data-scale='1'>"
                          "<rect y='48' width='128' height='16' fill='#000' opacity='.25'/>"
                          "<rect y='8' width='128' height='8' fill='#000'/><rect y='32' width='128' height='8' "
                          "fill='#000'/><rect x='8' width='8' height='48' fill='#000'/><rect x='112' width='8' "
                          "height='48' fill='#000'/></symbol>")},
};

/// The faults of the yard's scene with these pictures and these things in it.
check::Faults YardFaults(const ContentFolder::Files& art, const std::string& things) {
    const ContentFolder content;
    ContentFolder::Files files = art;
    files.emplace_back("scenes/scene_bihusuo.yaml", "children:\n" + things);
    if (auto faults = content.Pack(files).faults; !faults.empty()) return faults;
    const engine::Engine running(content.Options(), [](engine::Registry&) {});
    return check::CheckBodies();
}

check::Faults FenceFaults(const std::string& fence) {
    return YardFaults(kFence, fence);
}

// The fence is drawn two units long, its posts 0.75 high from their foot at the node, its rails from 0.125 up, and its
// shadow a quarter of a unit below the foot. A body that runs on over the shadow, or out beside the posts where
// nothing stands, stops her short of the fence; one on the foot of the posts, or on a gap that the fence's picture
// closes over it, does not.
TEST(BodyCheck, FindsABodyThatStopsHerWhereNothingIsDrawn) {
    const sRails listCase[] = {
        {"a body from the foot of the posts up under the rails",
         "  A: {SpriteRenderer: {sprite: fence_across.png}, BoxCollider: {size: [2, 0.3], offset: [0, 0.15]}}\n", ""},
        {"a body that runs on over the shadow",
         "  A: {SpriteRenderer: {sprite: fence_across.png}, BoxCollider: {size: [2, 0.5], offset: [0, -0.1]}}\n",
         "its body stops her 0.4"},
        {"a body wider than the fence",
         "  A: {SpriteRenderer: {sprite: fence_across.png}, BoxCollider: {size: [2.8, 0.3], offset: [0, 0.15]}}\n",
         "its body stops her"},
        {"a body on a child of the fence, under its picture",
         "  A: {SpriteRenderer: {sprite: fence_across.png}, children: {Rails: {BoxCollider: {size: [2, 0.3], "
         "offset: [0, 0.15]}}}}\n",
         ""},
        {"a body on a child of the fence, out on the open ground before it",
         "  A: {SpriteRenderer: {sprite: fence_across.png}, children: {Rails: {at: [0, -0.9], BoxCollider: {size: "
         "[2, 0.3]}}}}\n",
         "scene_bihusuo/A/Rails: its body stops her"},
        {"a body of another fence whose picture covers it",
         "  A: {SpriteRenderer: {sprite: fence_across.png}, BoxCollider: {size: [2, 0.3], offset: [0, 0.15]}}\n"
         "  B: {at: [0, 0.3], SpriteRenderer: {sprite: fence_across.png}, BoxCollider: {size: [2, 0.3], offset: "
         "[0, 0.15]}}\n",
         ""},
    };
    for (const sRails& fence : listCase) {
        SCOPED_TRACE(fence.szWhat);
        const check::Faults faults = FenceFaults(fence.szRails);
        if (fence.szFault.empty()) {
            EXPECT_THAT(faults, IsEmpty());
        } else {
            EXPECT_THAT(faults, Contains(AllOf(StartsWith("scene_bihusuo.scene:0: scene_bihusuo/A"),
                                               HasSubstr(fence.szFault))));
        }
    }
}

// Every place is held to its pictures, whatever its name.
TEST(BodyCheck, HoldsEveryPlaceToItsPictures) {
    EXPECT_THAT(
        FaultsOf("scene_elsewhere",
                 "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2.6], offset: [0, 1.3]}}\n"),
        Contains(HasSubstr("scene_elsewhere/A: its body")));
    EXPECT_THAT(
        FaultsOf("scene_elsewhere", "  A: {SpriteRenderer: {sprite: rail.png}, CircleCollider: {radius: 1.5}}\n"),
        Contains(HasSubstr("scene_elsewhere/A: its body")));
}

/// The faults of a building's template, which stands in no place until it is built in play.
check::Faults BuildingFaults(const std::string& folder, const std::string& building) {
    const ContentFolder content;
    ContentFolder::Files files = kRail;
    files.emplace_back("templates/" + folder + "/shed.yaml", building);
    if (auto faults = content.Pack(files).faults; !faults.empty()) return faults;
    const engine::Engine running(content.Options(), [](engine::Registry&) {});
    return check::CheckBodies();
}

// What the player builds is held to its picture as the places are, also where the picture is drawn on a child of the
// building that holds its body; a building that draws nothing is the ground of others, and other templates are
// checked where the places use them.
TEST(BodyCheck, HoldsWhatThePlayerBuildsToItsPicture) {
    const struct {
        const char* szWhat;
        const char* szFolder;
        std::string szBuilding;
        std::string szFault;
    } listCase[] = {
        {"a building as long as its picture", "buildings",
         "SpriteRenderer: {sprite: rail.png}\nBoxCollider: {size: [0.25, 2], offset: [0, 1]}\n", ""},
        {"a building whose body reaches past its picture", "buildings",
         "SpriteRenderer: {sprite: rail.png}\nBoxCollider: {size: [0.25, 2.6], offset: [0, 1.3]}\n",
         "shed.prefab:0: shed: its body (-0.12, 0.00 to 0.12, 2.60) reaches past what rail.png shows"},
        {"a building drawn on a child, its body beside the picture", "buildings",
         "BoxCollider: {size: [0.25, 2], offset: [0.4, 1]}\nchildren: {Picture: {SpriteRenderer: {sprite: "
         "rail.png}}}\n",
         "shed.prefab:0: shed: its body (0.28, 0.00 to 0.52, 2.00) leaves the foot of rail.png"},
        {"a building drawn on a child, its body under the picture", "buildings",
         "BoxCollider: {size: [0.25, 2], offset: [0, 1]}\nchildren: {Picture: {SpriteRenderer: {sprite: rail.png}}}\n",
         ""},
        {"a building that draws nothing", "buildings", "BoxCollider: {size: [1, 1]}\n", ""},
        {"scenery whose body reaches past its picture, in no place", "scenery",
         "SpriteRenderer: {sprite: rail.png}\nBoxCollider: {size: [0.25, 2.6], offset: [0, 1.3]}\n", ""},
    };
    for (const auto& building : listCase) {
        SCOPED_TRACE(building.szWhat);
        const check::Faults faults = BuildingFaults(building.szFolder, building.szBuilding);
        if (building.szFault.empty())
            EXPECT_THAT(faults, IsEmpty());
        else
            EXPECT_THAT(faults, Contains(StartsWith(building.szFault)));
    }
}

}  // namespace

namespace {

/// A table seen from the south: its top a quarter of a unit deep, raised on two legs from their feet at the node and
/// joined low by a rail, with open ground under the top between them; and a crate drawn solid from its foot to its
/// lid.
const ContentFolder::Files kTable = {
    {"art/table.svg",
     Svg("",
         "<symbol id='table' viewBox='0 0 128 64' data-pivot='0.5 0' data-scale='1'>"
         "<rect width='128' height='16' fill='#000'/><rect x='8' width='8' height='64' fill='#000'/>"
         "<rect x='112' width='8' height='64' fill='#000'/><rect y='52' width='128' height='8' fill='#000'/>"
         "</symbol>"
         "<symbol id='crate' viewBox='0 0 128 64' data-pivot='0.5 0' data-scale='1'>"
         "<rect width='128' height='64' fill='#000'/></symbol>")},
};

// The table's top runs from 0.75 to 1 over its feet. A body that stops short of the back of the top lets one who comes
// from behind stand with her feet on it; a crate, drawn solid down to its foot, hides her as anything that stands up.
TEST(BodyCheck, FindsATableTopThatSheWalksIntoFromBehind) {
    const sRails listCase[] = {
        {"a body up to the back of its top",
         "  A: {SpriteRenderer: {sprite: table.png}, BoxCollider: {size: [2, 1], offset: [0, 0.5]}}\n", ""},
        {"a body that ends under the middle of its top",
         "  A: {SpriteRenderer: {sprite: table.png}, BoxCollider: {size: [2, 0.8], offset: [0, 0.4]}}\n",
         "table.png is drawn solid across its body 0.19 behind it, up to 0.99"},
        {"a body of its legs alone, up to the front of its top",
         "  A: {SpriteRenderer: {sprite: table.png}, BoxCollider: {size: [2, 0.75], offset: [0, 0.375]}}\n",
         "table.png is drawn solid across its body 0.2"},
        {"a crate whose body ends at the same height",
         "  A: {SpriteRenderer: {sprite: crate.png}, BoxCollider: {size: [2, 0.75], offset: [0, 0.375]}}\n", ""},
    };
    for (const sRails& thing : listCase) {
        SCOPED_TRACE(thing.szWhat);
        const check::Faults faults = YardFaults(kTable, thing.szRails);
        EXPECT_THAT(faults, thing.szFault.empty()
                                ? Matcher<const check::Faults&>(IsEmpty())
                                : Contains(AllOf(StartsWith("scene_bihusuo.scene:0: scene_bihusuo/A: "),
                                                 HasSubstr(thing.szFault))));
    }
}

}  // namespace

namespace {

/// A barrel drawn solid from its foot at the node up to a unit above it, half a unit across, over a soft shadow that
/// reaches a quarter below its foot.
const ContentFolder::Files kBarrel = {
    {"art/barrel.svg", Svg("",
                           "<symbol id='barrel' viewBox='0 0 32 80' data-pivot='0.5 0.2' data-scale='1'>"
                           "<rect y='64' width='32' height='16' fill='#000' opacity='.25'/>"
                           "<rect width='32' height='64' fill='#000'/></symbol>")},
};

check::Faults StopsOf(const std::string& things, std::initializer_list<std::string_view> pictures) {
    const ContentFolder content;
    ContentFolder::Files files = kBarrel;
    files.emplace_back("scenes/scene_bihusuo.yaml", "children:\n" + things);
    if (auto faults = content.Pack(files).faults; !faults.empty()) return faults;
    const engine::Engine running(content.Options(), [](engine::Registry&) {});
    return check::CheckStopsAtPictures(pictures, 0.1f);
}

// Held closer, a body that reaches into the shadow below the barrel's foot, or out beside it, stops her where only
// the ground shows; one that keeps to the barrel does not, nor one of a picture that is not asked about.
TEST(BodyCheck, FindsABodyThatStopsHerOffTheThingsDrawnFoot) {
    const sRails listCase[] = {
        {"a round body on the barrel's foot",
         "  A: {SpriteRenderer: {sprite: barrel.png}, CircleCollider: {radius: "
         "0.22, offset: [0, 0.22]}}\n",
         ""},
        {"a round body down in its shadow",
         "  A: {SpriteRenderer: {sprite: barrel.png}, CircleCollider: {radius: "
         "0.22}}\n",
         "of its south edge"},
        {"a box out beside it",
         "  A: {SpriteRenderer: {sprite: barrel.png}, BoxCollider: {size: [0.8, 0.3], "
         "offset: [0, 0.3]}}\n",
         "of its east edge"},
        {"a wheel of its own, off its picture",
         "  A: {SpriteRenderer: {sprite: barrel.png}, CircleCollider: "
         "{radius: 0.22, offset: [0, 0.22]}, children: {Wheel: {at: [0.6, "
         "0.2], CircleCollider: {radius: 0.2}}}}\n",
         "scene_bihusuo/A/Wheel: its body stops her"},
    };
    for (const sRails& thing : listCase) {
        SCOPED_TRACE(thing.szWhat);
        const check::Faults faults = StopsOf(thing.szRails, {"barrel.png"});
        EXPECT_THAT(faults, thing.szFault.empty() ? Matcher<const check::Faults&>(IsEmpty())
                                                  : Contains(AllOf(StartsWith("scene_bihusuo.scene:0: scene_bihusuo/A"),
                                                                   HasSubstr(thing.szFault))));
    }
    EXPECT_THAT(StopsOf("  A: {SpriteRenderer: {sprite: barrel.png}, CircleCollider: {radius: 0.22}}\n", {"rail.png"}),
                IsEmpty());
}

/// The things that stand about the places and that one walks up to, by their pictures: barrels, crates and wells,
/// lamp posts, the handcart and benches. Fences and the like run on as lines, whose gaps are their own check. The
/// stalls and the quarry's ore cart are held to the content check's looser reading: beside each post of a stall a body
/// closes the nook under the awning a little further out than the post is drawn, and the ore cart's body reaches down
/// between its wheels.
constexpr std::string_view kThingsAbout[] = {
    "wooden_barrel.png", "wooden_crate.png", "stone_well.png", "lantern_post.png", "hand_cart.png", "town_bench.png",
};

// Ahe is held up where her round body meets a body of the scenery: wherever that is in a shipped place, the thing is
// drawn there. "There" allows a tenth of a unit, some six pixels of the screen: the dark outline that every picture is
// drawn with is half that wide and soft at its edge, and the pictures are read in squares of a thirty-second of a unit,
// so that a stop that close reads as touching the line.
TEST(BodyCheck, TheThingsAboutTheShippedPlacesStopHerWhereTheyAreDrawn) {
    const engine::Engine running({.folders = {.content = PackedContent()}}, RegisterGame);
    EXPECT_THAT(check::CheckStopsAtPictures(kThingsAbout, 0.1f), IsEmpty());
}

}  // namespace
