#include <gmock/gmock.h>

#include "check/body_check.h"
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
        {"two rails drawn end to end, their bodies joined",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n"
         "  B: {at: [0, 2.05], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n",
         ""},
        {"a way drawn between two rails",
         "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n"
         "  B: {at: [0, 3], SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2], offset: [0, 1]}}\n",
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

// A place not yet gone over is only warned of.
TEST(BodyCheck, WarnsOfPlacesNotGoneOver) {
    EXPECT_THAT(
        FaultsOf("scene_elsewhere",
                 "  A: {SpriteRenderer: {sprite: rail.png}, BoxCollider: {size: [0.25, 2.6], offset: [0, 1.3]}}\n"),
        IsEmpty());
    EXPECT_THAT(
        FaultsOf("scene_elsewhere", "  A: {SpriteRenderer: {sprite: rail.png}, CircleCollider: {radius: 1.5}}\n"),
        IsEmpty());
}

}  // namespace
