#include <functional>
#include <map>

#include <png.h>

#include "engine/base/globals.h"
#include "engine/canvas/prepare.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/occlusion.h"
#include "engine/render/painter.h"
#include "engine/render/particles.h"
#include "engine/render/renderer_list.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"
#include "support/player.h"

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1}, kBlack{0, 0, 0};

MATCHER_P(IsAbout, color, "") {
    *result_listener << fmt::format("({:.2f}, {:.2f}, {:.2f})", arg.r, arg.g, arg.b);
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b)}) < 0.05f;
}

/// A flag of two units, 32 pixels square: red at the bottom left, green at the bottom right, blue above.
Texture FlagPicture() {
    Texture flag(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) flag.SetPixel(x, y, y >= 16 ? kBlue : x < 16 ? kRed : kGreen);
    }
    return flag;
}

/// A picture as the atlas takes it.
std::shared_ptr<const std::string> PngOf(const Texture& picture) {
    return std::make_shared<const std::string>(picture.ToPng());
}

/// A sprite with its own picture, as the packer writes it.
void ProvideSprite(const std::string& key, const Texture& picture, float size) {
    ProvideYaml(key, fmt::format("{{size: [{0}, {0}], pivot: [0.5, 0.5], ppu: 8}}", size), picture.ToPng());
}

/// A black world of 16 by 10 units, with "white.png" (one unit square) and "flag.png".
class Drawing : public EngineTest {
protected:
    Drawing() {
        player.ResizeScreen(320, 200);
        ProvideSprite("white.png", Texture(16, 16, Pixel::From(kWhite)), 8);
        ProvideSprite("flag.png", FlagPicture(), 16);
    }

    /// The pixels that a frame writes, the clearing included.
    double Written() {
        Device& device = Device::Shared();
        device.CountPixels(true);
        player.Look();
        device.CountPixels(false);
        return device.PixelsWritten();
    }
    Color At(float x, float y) {
        const Vec2 pixel = camera.WorldToScreen({x, y});
        return player.Look()->GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }
    /// Calls back with the batch and the three corners of each painted triangle.
    template <class Visit>
    static void EachTriangle(const DrawList& painted, Visit visit) {
        for (std::size_t i = 0; i < painted.batches.size(); ++i) {
            const DrawList::Batch& batch = painted.batches[i];
            const std::size_t end =
                i + 1 < painted.batches.size() ? painted.batches[i + 1].firstIndex : painted.indices.size();
            for (std::size_t k = batch.firstIndex; k + 2 < end; k += 3) {
                const auto corner = [&](std::size_t j) -> const Vertex& {
                    return painted.vertices[batch.firstVertex + painted.indices[k + j]];
                };
                visit(batch, std::array<Vertex, 3>{corner(0), corner(1), corner(2)});
            }
        }
    }
    /// Where the middle of a painted triangle lies in the world.
    Vec2 MiddleOf(const std::array<Vertex, 3>& corners) const {
        const Vec2 middle = (corners[0].position + corners[1].position + corners[2].position) / 3.0f;
        return camera.ScreenToWorld({middle.x, Screen::Size().y - middle.y});
    }
    /// The middles of the painted triangles that are solid throughout, each of which must be in an opaque batch, as a
    /// triangle that fades must not; counts those.
    std::vector<Vec2> SolidTriangles(const DrawList& painted, int& fading) const {
        std::vector<Vec2> solid;
        EachTriangle(painted, [&](const DrawList::Batch& batch, const std::array<Vertex, 3>& corners) {
            const bool fades = std::ranges::any_of(corners, [](const Vertex& corner) { return corner.color.a < 255; });
            EXPECT_EQ(batch.opaque, !fades);
            if (fades) ++fading;
            if (!fades) solid.push_back(MiddleOf(corners));
        });
        return solid;
    }
    /// The painted triangles whose middle lies in this rectangle of the world.
    int TrianglesWithin(const DrawList& painted, const Rect& world) const {
        int count = 0;
        EachTriangle(painted, [&](const DrawList::Batch&, const std::array<Vertex, 3>& corners) {
            count += world.Contains(MiddleOf(corners));
        });
        return count;
    }
    static Node& Square(std::string_view node, std::string_view fields, Node* parent = nullptr) {
        return Spawn(fmt::format("{{{}, SpriteRenderer: {{sprite: white.png, {}}}}}", node, fields), parent);
    }

    Player player{running};
    Camera& camera = *Spawn("Camera: {size: 5, background: [0, 0, 0]}").Get<Camera>();
};

TEST_F(Drawing, WhatIsMovedBehindTheCameraIsNotSeen) {
    Node& square = Square("at: [0, 0, -1]", "");
    EXPECT_THAT(At(0, 0), IsAbout(kWhite));
    square.SetPosition({0, 0, -100});
    EXPECT_THAT(At(0, 0), IsAbout(kBlack));
}

TEST_F(Drawing, TheCameraMapsTheWorldToPixelsFromTheBottomLeft) {
    camera.GetNode().SetPosition({10, 20, -10});
    EXPECT_EQ(camera.WorldToScreen({10, 20}), Vec2(160, 100));
    EXPECT_EQ(camera.WorldToScreen({2, 25}), Vec2(0, 200));
    EXPECT_EQ(camera.ScreenToWorld({320, 0}), Vec2(18, 15));

    Node& later = Spawn("Camera: {}");
    Spawn("Camera: {priority: -1}");
    EXPECT_EQ(Camera::Main(), later.Get<Camera>());
    later.SetActive(false);
    EXPECT_EQ(Camera::Main(), &camera);
}

TEST_F(Drawing, ASpriteIsUprightUntilItIsFlippedTurnedOrResized) {
    auto& flag = *Spawn("SpriteRenderer: {sprite: flag.png}").Get<SpriteRenderer>();
    EXPECT_THAT(At(-0.5f, -0.5f), IsAbout(kRed));
    EXPECT_THAT(At(0.5f, 0.5f), IsAbout(kBlue));
    EXPECT_THAT(At(1.2f, -0.5f), IsAbout(kBlack));
    EXPECT_EQ(flag.GetSprite()->PixelAt({0.9f, 0.1f}), kGreen);
    EXPECT_EQ(flag.GetSprite()->PixelAt({-3, 7}), kBlue);

    flag.SetFlip(true, false);
    EXPECT_THAT(At(-0.5f, -0.5f), IsAbout(kGreen));

    flag.SetFlip(false, false);
    flag.SetSize({6, 2});
    flag.SetAlpha(0.5f);
    flag.GetNode().SetAngles({0, 0, 90});
    EXPECT_THAT(At(0.5f, 2.5f), IsAbout(Color{0, 0.5f, 0}));
}

// Each picture goes into the shared atlas when it is first drawn, with its edge repeated around it, and keeps its place
// when its sprite is loaded again; a large one has a page of its own.
TEST_F(Drawing, PicturesShareAPageOfTheAtlasOnceTheyAreDrawn) {
    auto& flag = *Spawn("SpriteRenderer: {sprite: flag.png}").Get<SpriteRenderer>();
    Square("at: [3, 3]", "");
    EXPECT_THAT(At(-0.5f, -0.5f), IsAbout(kRed));
    EXPECT_THAT(At(3, 3), IsAbout(kWhite));

    const Texture& page = flag.GetSprite()->GetTexture();
    EXPECT_EQ(&LoadAsset<Sprite>("white.png")->GetTexture(), &page);
    const Rect uv = flag.GetSprite()->Uv();
    const int left = RoundToInt(uv.min.x * page.Width()), bottom = RoundToInt(uv.min.y * page.Height());
    EXPECT_EQ(RoundToInt(uv.Size().x * page.Width()), 32);
    EXPECT_EQ(page.GetPixel(left - 2, bottom - 2), kRed) << "the margin repeats the edge";
    EXPECT_EQ(page.GetPixel(left + 33, bottom + 33), kBlue);
    EXPECT_EQ(flag.GetSprite()->PixelAt({0.9f, 0.1f}), kGreen);

    const auto placed = Global<SpriteAtlas>().Find("flag.png", PngOf(FlagPicture()));
    EXPECT_EQ(placed.page.get(), &page);
    EXPECT_EQ(placed.area.x, left);
    EXPECT_EQ(placed.area.y, bottom);

    const auto large = Global<SpriteAtlas>().Find("large.png", PngOf(Texture(1100, 40, Pixel::From(kBlue))));
    EXPECT_EQ(large.page->Width(), 1100 + 2 * SpriteAtlas::kMargin);
    EXPECT_EQ(large.page->Height(), 40 + 2 * SpriteAtlas::kMargin);
    EXPECT_EQ(Global<SpriteAtlas>().Pages().size(), 2u);
}

// A window loaded behind the loading screen readies its pictures then, so that its first showing waits for none.
TEST_F(Drawing, PicturesCanBeReadiedBeforeTheyAreFirstDrawn) {
    Node& hidden = Spawn("{active: false, children: {Flag: {SpriteRenderer: {sprite: flag.png}}}}");
    PrepareToDraw(hidden);
    EXPECT_TRUE(Global<SpriteAtlas>().Pages().empty()) << "a game that has not drawn yet, such as a test, waits";

    Device::Shared();
    PrepareToDraw(hidden);
    ASSERT_EQ(Global<SpriteAtlas>().Pages().size(), 1u);
    const Rect uv = LoadAsset<Sprite>("flag.png")->Uv();
    EXPECT_EQ(Global<SpriteAtlas>().Find("flag.png", PngOf(FlagPicture())).area.x,
              RoundToInt(uv.min.x * SpriteAtlas::kPageSide));

    hidden.SetActive(true);
    EXPECT_THAT(At(-0.5f, -0.5f), IsAbout(kRed));
}

TEST_F(Drawing, APictureChangedUnderItsKeyTakesANewPlace) {
    const Texture& first = LoadAsset<Sprite>("flag.png")->GetTexture();
    const Rect before = LoadAsset<Sprite>("flag.png")->Uv();
    ProvideSprite("flag.png", Texture(32, 32, Pixel::From(kGreen)), 16);
    Spawn("SpriteRenderer: {sprite: flag.png}");

    EXPECT_THAT(At(-0.5f, 0.5f), IsAbout(kGreen));
    EXPECT_EQ(&LoadAsset<Sprite>("flag.png")->GetTexture(), &first);
    EXPECT_NE(LoadAsset<Sprite>("flag.png")->Uv().min, before.min);
}

// A place puts the pictures of what it shows into the atlas as it loads, in the room that the pages made so far have:
// one out of view is ready before the walk that brings it in, while a hidden one, and one that would need a page of its
// own, wait until they are drawn.
TEST_F(Drawing, APlacePutsWhatItShowsIntoTheRoomThatTheAtlasHas) {
    ProvideSprite("far.png", Texture(32, 32, Pixel::From(kGreen)), 16);
    ProvideSprite("hidden.png", Texture(32, 32, Pixel::From(kBlue)), 16);
    ProvideSprite("huge.png", Texture(1100, 1100, Pixel::From(kBlue)), 16);
    Node& place = Spawn(R"({children: {
        Far: {at: [60, 0], SpriteRenderer: {sprite: far.png}},
        Hidden: {active: false, SpriteRenderer: {sprite: hidden.png}},
        Huge: {at: [-60, 0], SpriteRenderer: {sprite: huge.png}}}})");
    SpriteAtlas& atlas = Global<SpriteAtlas>();
    PlaceSpritesBelow(place, Inactive::Skip);
    EXPECT_TRUE(atlas.Pages().empty()) << "no page is opened for what is not drawn";

    Spawn("SpriteRenderer: {sprite: white.png}");
    EXPECT_THAT(At(0, 0), IsAbout(kWhite));
    PlaceSpritesBelow(place, Inactive::Skip);
    EXPECT_TRUE(atlas.Holds("far.png"));
    EXPECT_FALSE(atlas.Holds("hidden.png"));
    EXPECT_FALSE(atlas.Holds("huge.png"));
    EXPECT_EQ(atlas.Pages().size(), 1u);

    place.FindChild("Far")->SetPosition({3, 0, 0});
    place.FindChild("Huge")->SetPosition({-3, 0, 0});
    EXPECT_THAT(At(3, 0), IsAbout(kGreen));
    EXPECT_THAT(At(-3, 0), IsAbout(kBlue)) << "what waited is drawn in full once it shows";
}

// Pictures of many heights fill the shelves of one page before another is begun.
TEST_F(Drawing, TheAtlasOpensAnotherPageOnlyWhenOneIsFull) {
    SpriteAtlas atlas;
    int area = 0;
    for (int i = 0; atlas.Pages().size() < 2; ++i) {
        const int height = 20 + i * 37 % 100;
        area += 64 * height;
        const auto place = atlas.Find(fmt::format("p{}.png", i), PngOf(Texture(60, height - 4, Pixel::From(kRed))));
        ASSERT_TRUE(place.page);
    }
    EXPECT_GT(area, SpriteAtlas::kPageSide * SpriteAtlas::kPageSide * 3 / 4);
}
TEST_F(Drawing, GoesByLayerThenOrderThenFromHighToLow) {
    Node& low = Square("at: [0, -0.1]", "color: [1, 0, 0]");
    auto& high = *Square("at: [0, 0.1]", "color: [0, 1, 0]").Get<Renderer>();
    auto& ground = *Square("at: [0, -0.2]", "color: [0, 0, 1], sortingLayer: Ground, order: 9").Get<Renderer>();
    EXPECT_THAT(At(0, 0), IsAbout(kRed));

    low.SetPosition({0, 0.2f, 0});
    EXPECT_THAT(At(0, 0), IsAbout(kGreen));
    high.SetSortingOrder(-1);
    EXPECT_THAT(At(0, 0), IsAbout(kRed));
    ground.SetSortingLayer(SortingLayer::UI);
    EXPECT_THAT(At(0, 0), IsAbout(kBlue));
}

TEST_F(Drawing, AGroupSortsAsOneByItsRootButLeavesOtherLayersAlone) {
    Node& body = Spawn("{at: [0, -1], SortingGroup: {}}");
    Square("at: [0, 0.9]", "color: [0, 0, 1]", &body);
    Node& head = Square("at: [0, 1.2]", "color: [1, 0, 0]", &body);
    Square("at: [2, 1]", "sortingLayer: Ground", &body);
    Square("at: [0, -0.3]", "color: [0, 1, 0], size: [6, 2]");
    EXPECT_THAT(At(0, 0), IsAbout(kRed));
    EXPECT_THAT(At(2, 0), IsAbout(kGreen));

    head.SetParent(nullptr);
    EXPECT_THAT(At(0, 0), IsAbout(kBlue));
    body.Get<SortingGroup>()->DestroyNow();
    player.Step();
    EXPECT_THAT(At(0, 0), IsAbout(kGreen));
}

TEST_F(Drawing, OnlyWhatIsInViewIsPaintedAndOneAtlasIsOneBatch) {
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    Node& cart = Spawn("at: [40, 0]");
    Square("at: [0, 0]", "", &cart);
    auto& far = *Square("at: [0, 30]", "").Get<SpriteRenderer>();
    Node& flag = Spawn("SpriteRenderer: {sprite: flag.png}");
    player.Look();
    EXPECT_EQ(painted.vertices.size(), 4u);

    cart.SetPosition({8.4f, 0, 0});
    far.SetSize({1, 52});
    player.Look();
    EXPECT_EQ(painted.vertices.size(), 12u);
    EXPECT_EQ(painted.batches.size(), 1u);

    flag.DestroyNow();
    cart.SetPosition({8.6f, 0, 0});
    player.Look();
    EXPECT_EQ(painted.vertices.size(), 4u);
}

TEST_F(Drawing, TilesRepeatFromTheCornerAndEndAtTheEdge) {
    Spawn("SpriteRenderer: {sprite: flag.png, tiled: true, size: [5, 1000], pivot: [0, 0]}");
    EXPECT_THAT(At(3.5f, 2.5f), IsAbout(kGreen));
    EXPECT_THAT(At(4.7f, 4.5f), IsAbout(kRed));
    EXPECT_THAT(At(5.2f, 0.5f), IsAbout(kBlack));
}

TEST_F(Drawing, AConcavePolygonIsFilledWithItsPatternAndRimmed) {
    Spawn(R"(PolygonRenderer:
      points: [[-4, -4], [-4, 4], [-2, 4], [-2, 0], [2, 0], [2, 4], [4, 4], [4, -4]]
      pattern: flag.png
      edgeWidth: 0.5)");
    EXPECT_THAT(At(-3.5f, 2.5f), IsAbout(kRed));
    EXPECT_THAT(At(1.5f, -1.5f), IsAbout(kGreen));
    EXPECT_THAT(At(0, 0.25f), IsAbout(kWhite));
    EXPECT_THAT(At(0, 2), IsAbout(kBlack));
}

TEST_F(Drawing, ATileOfAPatternWhollyInsideItsPolygonIsOneQuadAndHidesWhatIsBeneath) {
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    Spawn(R"(PolygonRenderer:
      points: [[-6, -4], [6, -4], [7, 0], [6, 4], [-6, 4], [-7, 0]]
      pattern: flag.png
      smooth: true)");
    player.Look();
    // The tiles from x -6 to 6 and y -2 to 2 lie wholly inside.
    EXPECT_EQ(TrianglesWithin(painted, {{-6, -2}, {6, 2}}), 12 * 2);
    EXPECT_THAT(At(0.5f, 0.5f), IsAbout(kRed));
    EXPECT_THAT(At(1.5f, 0.5f), IsAbout(kGreen));
    EXPECT_THAT(At(1.5f, 1.5f), IsAbout(kBlue));
    EXPECT_THAT(At(-6.5f, 0.5f), IsAbout(kGreen));
    EXPECT_THAT(At(0, 4.5f), IsAbout(kBlack));
}

TEST_F(Drawing, WholeTilesOfAConcavePolygonHideWhatLiesBeneath) {
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    Square("at: [-3, 3]", "size: [0.5, 0.5], sortingLayer: Ground");
    Square("at: [0, 2]", "size: [0.5, 0.5], sortingLayer: Ground");
    Spawn(R"(PolygonRenderer:
      points: [[-4, -4], [-4, 4], [-2, 4], [-2, 0], [2, 0], [2, 4], [4, 4], [4, -4]]
      pattern: flag.png
      feather: 0)");
    player.Look();
    // The overlay sees the list before what is covered is taken out of it.
    HideCovered(painted, Screen::Size());
    EXPECT_EQ(TrianglesWithin(painted, {{-3.25f, 2.75f}, {-2.75f, 3.25f}}), 0);
    EXPECT_EQ(TrianglesWithin(painted, {{-0.25f, 1.75f}, {0.25f, 2.25f}}), 2);
    EXPECT_THAT(At(-3.2f, 2.8f), IsAbout(kRed));
    EXPECT_THAT(At(0, 2), IsAbout(kWhite));
}

// A picture that is drawn only in a strip needs to look no further than the strip.
TEST_F(Drawing, WithinAnAreaWhatLiesOutsideItIsLeftOutAndWhatCoversItIsNoted) {
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    Square("at: [4, 0]", "size: [8, 10]");
    // Not upright, so that only the map of what is covered can hide it.
    Spawn(
        "{at: [4, 2], PolygonRenderer: {points: [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]], feather: 0, "
        "sortingLayer: Ground}}");
    Square("at: [-4, 0]", "size: [1, 1], sortingLayer: Ground");
    player.Look();
    const Rect beneath{{3.5f, 1.5f}, {4.5f, 2.5f}}, outside{{-4.5f, -0.5f}, {-3.5f, 0.5f}};

    DrawList whole = painted;
    HideCovered(whole, Screen::Size());
    EXPECT_FALSE(whole.coversScreen);
    EXPECT_EQ(TrianglesWithin(whole, beneath), 0);
    EXPECT_EQ(TrianglesWithin(whole, outside), 2);

    // The right half of the screen, in its pixels from the top left, which the large square covers.
    const Rect right{{Screen::Size().x / 2, 0}, Screen::Size()};
    const DrawList before = painted;
    HideCovered(painted, right);
    EXPECT_TRUE(painted.coversScreen);
    EXPECT_EQ(TrianglesWithin(painted, beneath), 0);
    EXPECT_EQ(TrianglesWithin(painted, outside), 0);
    EXPECT_EQ(TrianglesWithin(painted, {{0, -5}, {8, 5}}), 2);

    // Taking what meets the half first leaves the same to be drawn there, and nothing of what lies outside.
    DrawList meeting;
    KeepMeeting(before, right, meeting);
    EXPECT_EQ(TrianglesWithin(meeting, outside), 0);
    EXPECT_EQ(TrianglesWithin(meeting, beneath), 1);
    HideCovered(meeting, right);
    EXPECT_TRUE(meeting.coversScreen);
    EXPECT_EQ(meeting.vertices.size(), painted.vertices.size());
    EXPECT_EQ(meeting.indices, painted.indices);
}

// Blending costs a software renderer more than writing, and each triangle costs it as well as its pixels.
TEST_F(Drawing, ASolidPatternedFillIsDrawnWithoutBlendingInFewTrianglesAndOnlyItsRimBlends) {
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    Spawn(R"(PolygonRenderer:
      points: [[-6, -4], [6, -4], [7, 0], [6, 4], [-6, 4], [-7, 0]]
      pattern: flag.png
      smooth: true
      feather: 0.3)");
    player.Look();
    HideCovered(painted, Screen::Size());

    int fading = 0;
    const std::vector<Vec2> solid = SolidTriangles(painted, fading);
    EXPECT_GT(fading, 0);
    // A tile at the curved edge holds the part of the outline inside it, not slivers of the whole triangulation.
    EXPECT_LE(std::ranges::count_if(solid, [](Vec2 at) { return Rect{{6, 0}, {8, 2}}.Contains(at); }), 6);
    EXPECT_LT(solid.size(), 150u);
    EXPECT_THAT(At(6.5f, 0.5f), IsAbout(kRed));
    EXPECT_THAT(At(-6.5f, -0.5f), IsAbout(kBlue));
    EXPECT_THAT(At(7.8f, 0), IsAbout(kBlack));
}

TEST_F(Drawing, APatternedLineHoldsItsBandCutToEachTile) {
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    Spawn(
        "LineRenderer: {points: [[-6, -1], [0, 0], [6, 1]], smooth: true, width: 3, pattern: flag.png, feather: 0.3}");
    player.Look();
    HideCovered(painted, Screen::Size());

    int fading = 0;
    const std::vector<Vec2> solid = SolidTriangles(painted, fading);
    EXPECT_GT(fading, 0);
    EXPECT_LE(std::ranges::count_if(solid, [](Vec2 at) { return Rect{{0, 0}, {2, 2}}.Contains(at); }), 4);
    EXPECT_THAT(At(0.5f, 0.3f), IsAbout(kRed));
    EXPECT_THAT(At(0.5f, 2.5f), IsAbout(kBlack));
}

// Filling a plain colour costs a software renderer about half as much as reading a picture.
TEST_F(Drawing, ALargeFadeIsDrawnAsTheColoursAtItsCornersAndLooksTheSame) {
    Texture fade(4, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 4; ++x) fade.SetPixel(x, y, kWhite.WithAlpha(float(y) / 127));
    }
    ProvideYaml("fade.png", "{size: [4, 128], pivot: [0.5, 0.5], ppu: 16}", fade.ToPng());
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    auto& large = *Spawn("SpriteRenderer: {sprite: fade.png, size: [10, 8], color: [1, 0.5, 0]}").Get<SpriteRenderer>();
    const auto textures = [&] {
        std::vector<const Texture*> drawn;
        for (const DrawList::Batch& batch : painted.batches) drawn.push_back(batch.texture);
        return drawn;
    };

    EXPECT_THAT(At(0, -3.9f), IsAbout(kBlack));
    EXPECT_THAT(At(2, 0), IsAbout(Color{0.5f, 0.25f, 0}));
    EXPECT_THAT(At(-2, 3.9f), IsAbout(Color{1, 0.5f, 0}));
    EXPECT_THAT(textures(), ElementsAre(nullptr));

    large.SetSize({1, 1});
    player.Look();
    EXPECT_THAT(textures(), ElementsAre(&large.GetSprite()->GetTexture()))
        << "too small to be worth a batch of its own";
    large.SetSprite(LoadAsset<Sprite>("flag.png"));
    large.SetSize({10, 8});
    player.Look();
    EXPECT_THAT(textures(), ElementsAre(&large.GetSprite()->GetTexture())) << "no ramp";
}

// Once a frame has drawn a page, only the card keeps its pixels: pictures put in it later still show, and what is
// asked of a part again is painted from the pictures.
TEST_F(Drawing, APageThatHasBeenDrawnPaintsAgainWhatIsAskedOfIt) {
    Texture fade(4, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 4; ++x) fade.SetPixel(x, y, kWhite.WithAlpha(float(y) / 127));
    }
    ProvideYaml("fade.png", "{size: [4, 128], pivot: [0.5, 0.5], ppu: 16}", fade.ToPng());
    const Sprite& flag = *Spawn("SpriteRenderer: {sprite: flag.png}").Get<SpriteRenderer>()->GetSprite();
    EXPECT_THAT(At(-0.5f, -0.5f), IsAbout(kRed));

    const Sprite& shade =
        *Spawn("SpriteRenderer: {sprite: fade.png, size: [10, 8]}").Get<SpriteRenderer>()->GetSprite();
    EXPECT_THAT(At(2, 3.9f), IsAbout(kWhite));
    EXPECT_THAT(At(2, -3.9f), IsAbout(kBlack));
    const Texture& page = flag.GetTexture();
    ASSERT_EQ(&shade.GetTexture(), &page);

    const Rect uv = shade.Uv();
    const auto ramp = page.RampOf({uv.min, {uv.max.x, (uv.min.y + uv.max.y) / 2}});
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->axis, 1);
    EXPECT_EQ(ramp->from.a, 0);
    EXPECT_NEAR(ramp->to.a, 127, 2);
    EXPECT_FALSE(page.RampOf(flag.Uv()));
    const int left = RoundToInt(flag.Uv().min.x * page.Width()), bottom = RoundToInt(flag.Uv().min.y * page.Height());
    EXPECT_EQ(page.GetPixel(left - 2, bottom - 2), kRed);
    EXPECT_EQ(page.GetPixel(left + 33, bottom + 33), kBlue);
}

TEST_F(Drawing, ALineFollowsItsPointsWhereverItsNodeIs) {
    auto& line = *Spawn("{at: [50, 0], LineRenderer: {width: 1, worldSpace: true}}").Get<LineRenderer>();
    EXPECT_THAT(At(0, 0), IsAbout(kBlack));

    line.SetPoints({{-3, 0}, {0, 0}, {0, 0}, {0, 3}});
    EXPECT_THAT(At(-2, 0.4f), IsAbout(kWhite));
    EXPECT_THAT(At(0, 3.3f), IsAbout(kWhite));
    EXPECT_THAT(At(-2, 0.7f), IsAbout(kBlack));
}

// Drawn plain, as the measure of what the pixels alone cost, each batch writes its own colour over what lies beneath,
// unfiltered, into the very targets and pixels of the frame, the map of light and its copy included.
TEST_F(Drawing, DrawnPlainEveryPixelOfTheFrameTakesItsBatchsOwnColour) {
    Square("at: [0, 0]", "size: [4, 4], color: [1, 0, 0, 0.5]");
    Device& device = Device::Shared();
    device.CountPixels(true);
    const auto look = [&](bool plain) {
        device.DrawPlain(plain);
        const auto picture = CaptureFrame();
        device.DrawPlain(false);
        const Vec2 pixel = camera.WorldToScreen({0, 0});
        return std::pair(picture->GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y)), device.PixelsWritten());
    };
    EXPECT_THAT(look(true).first, IsAbout(kRed));
    EXPECT_THAT(look(false).first, IsAbout(Color{0.5f, 0, 0})) << "and the next frame is drawn as before";
    Square("at: [3, 2]", "blend: Darkness, sortingLayer: Night, size: [2, 2], color: [0, 0, 0, 0.5]");
    const double blendedPixels = look(false).second;
    EXPECT_EQ(look(true).second, blendedPixels);
    device.CountPixels(false);
}

TEST_F(Drawing, LampsCutTheDarknessWhichLeavesHigherLayersLit) {
    Square("at: [0, 0]", "size: [16, 10], color: [0, 1, 0]");
    Square("at: [3, 2]", "blend: Lamp, size: [2, 2]");
    Square("at: [-3, 2]", "blend: Lamp, size: [2, 2], color: [1, 1, 1, 0.5]");
    Square("at: [0, -3]", "sortingLayer: UI");
    EXPECT_THAT(At(3, 2), IsAbout(kGreen));

    Square("at: [0, 0]", "blend: Darkness, sortingLayer: Night, size: [16, 10], color: [0, 0, 0, 0.8]");
    EXPECT_THAT(At(3, -2), IsAbout(Color{0, 0.2f, 0}));
    EXPECT_THAT(At(3, 2), IsAbout(kGreen));
    EXPECT_THAT(At(-3, 2), IsAbout(Color{0, 0.6f, 0}));
    EXPECT_THAT(At(0, -3), IsAbout(kWhite));
}

// The ground that stays the same is drawn once into a picture of its own, which is copied to the screen in each frame;
// every frame must show what one drawn afresh shows, pixel for pixel, whatever moves or changes.
class Backdrops : public Drawing {
protected:
    /// Draws a frame, which must look like a new painter's first, and tells whether the picture was drawn again:
    /// "none", "kept", "moved" (made from the last one, drawn only where it is new), "grown" (the last one with more
    /// parts drawn over it where they paint) or "drawn".
    std::string Frame(std::string_view what) {
        const auto drawn = Draw(painter);
        const Backdrop* backdrop = painter.List().backdrop;
        Painter fresh;
        const auto afresh = Draw(fresh);
        EXPECT_EQ(fresh.List().backdrop, nullptr);
        const auto pixels = drawn->Pixels(), expected = afresh->Pixels();
        const auto differ = std::ranges::mismatch(pixels, expected).in1 - pixels.begin();
        EXPECT_EQ(differ, std::ssize(pixels)) << what << ": the first pixel that differs";
        if (!backdrop) return "none";
        const std::uint64_t last = std::exchange(version, backdrop->version);
        if (last == backdrop->version) return "kept";
        if (last == 0 || backdrop->movedFrom != last) return "drawn";
        return backdrop->moveBy == Vec2(0, 0) ? "grown" : "moved";
    }
    std::shared_ptr<Texture> Draw(Painter& with) {
        with.Begin(Screen::Size());
        with.LookAtWorld(camera.View());
        if (paint) {
            with.BeginGround();
            paint(with);
            with.EndGround();
        } else {
            Global<RendererList>().Draw(with);
        }
        with.Finish();
        device.Draw(with.List(), Screen::Size(), camera.background);
        return device.ReadBack();
    }
    static void Step(Node& node, Vec2 by) { node.SetPosition(node.Position() + ToVec3(by)); }

    Painter painter;
    Device& device = Device::Shared();
    std::uint64_t version = 0;
    /// What the ground paints, in place of the renderers.
    std::function<void(Painter&)> paint;
};

TEST_F(Backdrops, TheGroundIsDrawnOnceIntoABackdropAndEveryFrameLooksAsIfDrawnAfresh) {
    Spawn("SpriteRenderer: {sprite: flag.png, tiled: true, size: [60, 40], sortingLayer: Ground, order: -100}");
    auto& patch = *Square("at: [1, 1]", "size: [3, 2], color: [1, 1, 0, 0.5], sortingLayer: Ground, order: -50")
                       .Get<SpriteRenderer>();
    Node& walker = Square("at: [-2, 0]", "size: [1, 2], color: [1, 0, 1]");
    Node& footprint = Square("at: [0, -2]", "size: [0.5, 0.5], sortingLayer: Ground, order: -40");
    // Opaque, and large enough to cut the copy of the picture.
    Square("at: [4, 2]", "size: [4, 4], color: [0.2, 0.3, 0.4]");

    EXPECT_EQ(Frame("the first frame"), "none") << "nothing is known yet to stay the same";
    EXPECT_EQ(Frame("the second"), "drawn");
    Step(walker, {0.3f, 0.1f});
    EXPECT_EQ(Frame("something walks"), "kept");
    Step(footprint, {0.01f, 0});
    EXPECT_EQ(Frame("a footprint fades"), "kept") << "so small a part at the end is drawn on the screen";
    // A pixel is a twentieth of a unit; the backdrop holds the screen and some 96 pixels around it.
    for (const float x : {0.013f, 0.037f, 0.5f, 1.27f, -3.1f}) {
        Step(camera.GetNode(), {x, x * 0.5f});
        Step(footprint, {0.01f, 0});
        EXPECT_EQ(Frame(fmt::format("the view moves by {}", x)), "kept");
    }
    // The view follows someone walking, and the size of its rectangle rounds a little differently at each place.
    camera.GetNode().SetPosition({16.37f, 10.51f, 0});
    EXPECT_EQ(Frame("the view jumps"), "moved") << "the new picture still shares a corner with the last";
    std::map<std::string, int> frames;
    for (int i = 0; i < 200; ++i) {
        Step(camera.GetNode(), {0.061f, 0.023f});
        ++frames[Frame("the view walks")];
    }
    EXPECT_EQ(frames["moved"], 1) << "once, where the view leaves the picture, which lies ahead of it";
    EXPECT_EQ(frames["drawn"], 0);
    camera.GetNode().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame("the view jumps back"), "drawn");
    patch.SetColor({0, 1, 1, 0.5f});
    EXPECT_EQ(Frame("a part changes"), "drawn") << "without the part";
    EXPECT_EQ(Frame("it stays so"), "kept");
    for (int i = 0; i < 28; ++i) EXPECT_EQ(Frame("it stays so"), "kept");
    EXPECT_EQ(Frame("for half a second"), "grown") << "with the part again, drawn over it where it paints";
    EXPECT_EQ(Frame("after"), "kept");

    patch.GetNode().SetActive(false);
    EXPECT_EQ(Frame("a part goes"), "drawn");
    EXPECT_EQ(Frame("after"), "kept");

    // The meadow's page of the atlas takes a new picture elsewhere, and then changes beneath the meadow.
    ProvideSprite("more.png", Texture(16, 16, Pixel::From(kGreen)), 8);
    Node& more = Spawn("SpriteRenderer: {sprite: more.png}");
    EXPECT_EQ(Frame("a new picture"), "kept");
    more.SetActive(false);
    Texture& page = *Global<SpriteAtlas>().Pages().front();
    const Rect uv = LoadAsset<Sprite>("flag.png")->Uv();
    page.SetPixel(RoundToInt(uv.min.x * page.Width()) + 3, RoundToInt(uv.min.y * page.Height()) + 3, kWhite);
    EXPECT_EQ(Frame("the meadow's picture changes"), "none");
    EXPECT_EQ(Frame("after"), "drawn");

    // A fifth of the view lies beyond the meadow.
    camera.GetNode().SetPosition({25, 0, 0});
    EXPECT_EQ(Frame("the view moves past the backdrop"), "drawn");
    camera.background = kBlue;
    EXPECT_EQ(Frame("the sky changes"), "kept") << "its picture is drawn again all the same";
    camera.size = 4;
    EXPECT_EQ(Frame("the view is zoomed"), "none");
    EXPECT_EQ(Frame("and stays so"), "drawn");
}

// A view that walks out of the picture takes the part that the new one shares with it as it is, and draws only the
// strips that come into view; unless something that paints in what they share changes in that very frame, when the
// whole picture is drawn again. Here the view leaps 150 pixels to the right, well out of the 96 around the screen.
TEST_F(Backdrops, AViewThatWalksOnDrawsOnlyWhatComesIntoViewUnlessWhatBothShowChanges) {
    Spawn("SpriteRenderer: {sprite: flag.png, tiled: true, size: [60, 40], sortingLayer: Ground, order: -100}");
    Node& patch = Square("at: [1, 1]", "size: [3, 2], color: [1, 1, 0, 0.5], sortingLayer: Ground, order: -50");
    Node& ahead = Square("at: [15, 1]", "size: [2, 3], color: [0, 1, 1, 0.5], sortingLayer: Ground, order: -40");
    ahead.SetActive(false);
    const Rect uv = LoadAsset<Sprite>("flag.png")->Uv();
    struct sCase {
        const char* szWhat;
        std::function<void()> change;
        const char* szFrame;
    };
    const sCase listCase[] = {
        {"nothing else changes", [] {}, "moved"},
        {"a part comes into view in the new strip alone", [&] { ahead.SetActive(true); }, "moved"},
        {"a part that both show changes", [&] { patch.Get<SpriteRenderer>()->SetColor({0, 0, 1, 0.5f}); }, "drawn"},
        {"a part that both show goes", [&] { patch.SetActive(false); }, "drawn"},
        {"the meadow's picture changes",
         [&] {
             Texture& page = *Global<SpriteAtlas>().Pages().front();
             page.SetPixel(RoundToInt(uv.min.x * page.Width()) + 5, RoundToInt(uv.min.y * page.Height()) + 5, kWhite);
         },
         "drawn"},
    };
    for (const sCase& c : listCase) {
        camera.GetNode().SetPosition({0, 0, 0});
        patch.SetActive(true);
        patch.Get<SpriteRenderer>()->SetColor({1, 1, 0, 0.5f});
        ahead.SetActive(false);
        for (int i = 0; i < 40 && Frame(c.szWhat) != "kept"; ++i) {
        }
        Step(camera.GetNode(), {7.5f, 0});
        c.change();
        EXPECT_EQ(Frame(c.szWhat), c.szFrame) << c.szWhat;
        EXPECT_EQ(Frame(c.szWhat), "kept") << c.szWhat;
    }
}

// Each move keeps what the new picture shares with the last where it lies, and the strips that come into view take the
// place of those that went out of it, so that the picture runs on around its edges. A view that walks through many
// pictures, from near one corner of the meadow to near the other and back, with an opaque square cutting the copy,
// looks as if drawn afresh at every step. Two patches come into view and leave it on the way: the picture takes each
// with it while it stays the same, however little of it shows as the view walks out, and is never drawn whole.
TEST_F(Backdrops, AViewThatWalksFarAndBackMovesThePictureAndLooksAsIfDrawnAfresh) {
    Spawn("SpriteRenderer: {sprite: flag.png, tiled: true, size: [60, 40], sortingLayer: Ground, order: -100}");
    Square("at: [1, 1]", "size: [3, 2], color: [1, 1, 0, 0.5], sortingLayer: Ground, order: -50");
    Square("at: [14, 6]", "size: [6, 5], color: [0, 1, 1, 0.5], sortingLayer: Ground, order: -40");
    Node& square = Square("at: [0, 0]", "size: [4, 4], color: [0.2, 0.3, 0.4]", &camera.GetNode());
    square.SetPosition({2, 1, 0});
    camera.GetNode().SetPosition({-20, -12, 0});
    for (int i = 0; i < 40 && Frame("standing") != "kept"; ++i) {
    }
    std::map<std::string, int> frames;
    // Some 10 and 6 pixels a frame, from near the meadow's lower left corner to near its upper right, and back.
    for (const float sign : {1.0f, -1.0f}) {
        for (int i = 0; i < 80; ++i) {
            Step(camera.GetNode(), Vec2(0.503f, 0.301f) * sign);
            ++frames[Frame(sign > 0 ? "the view walks out" : "the view walks back")];
        }
    }
    EXPECT_GE(frames["moved"], 10) << "many times, along both axes";
    EXPECT_GE(frames["grown"], 1) << "with a patch that has come into view and stayed the same for half a second";
    EXPECT_EQ(frames["drawn"], 0);
    EXPECT_EQ(frames["none"], 0);
}

// A part of the ground is known by all that it paints: here the same vertices and indices, with the second picture
// taking other vertices. The part shows enough of the screen to be kept in the backdrop.
TEST_F(Backdrops, APartThatPaintsOtherwiseIsDrawnAgain) {
    const Texture red(2, 2, Pixel::From(kRed)), blue(2, 2, Pixel::From(kBlue));
    std::size_t split = 3;
    const int meadow = 0, mark = 0;
    paint = [&](Painter& with) {
        with.GroundPart(&meadow);
        with.Quad(&red, Affine{}, {{-10, -6}, {10, 6}}, {{0, 0}, {1, 1}}, kWhite);
        with.GroundPart(&mark);
        std::vector<Vertex> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back({{i % 4 * 3 - 6.0f, i / 4 * 3 - 3 + i % 2 * 1.5f}, {255, 255, 255, 255}});
        const int triangle[] = {0, 1, 2};
        with.Triangles(nullptr, std::span(corners).first(split), triangle);
        with.Triangles(&blue, std::span(corners).subspan(split), triangle);
    };
    EXPECT_EQ(Frame("the first"), "none");
    EXPECT_EQ(Frame("the second"), "drawn");
    split = 5;
    EXPECT_EQ(Frame("the blue triangle moves"), "drawn");
}

// A large fade is drawn as the colours at its corners, which look a little different from its picture: one that the
// backdrop holds at its edge is drawn as in a new frame, whose backdrop lies elsewhere.
TEST_F(Backdrops, AFadeAtTheEdgeIsDrawnAsANewFrameDrawsIt) {
    Spawn("SpriteRenderer: {sprite: flag.png, tiled: true, size: [60, 40], sortingLayer: Ground, order: -100}");
    Texture fade(4, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 4; ++x) fade.SetPixel(x, y, kWhite.WithAlpha(float(y) / 127));
    }
    ProvideYaml("fade.png", "{size: [4, 128], pivot: [0.5, 0.5], ppu: 16}", fade.ToPng());
    // From 300 to 100 pixels left of the middle, 120 high; the backdrop holds 256 pixels on each side of it.
    Spawn(
        "{at: [-10, 0], SpriteRenderer: {sprite: fade.png, size: [10, 6], color: [1, 0.5, 0], sortingLayer: Ground}}");
    EXPECT_EQ(Frame("the first"), "none");
    EXPECT_EQ(Frame("the second"), "drawn");
    camera.GetNode().SetPosition({2.5f, 0, 0});
    EXPECT_EQ(Frame("the fade comes to the edge of the screen"), "kept");
}

// Beneath a mask, a lamp and the night, on a screen that changes its size.
TEST_F(Backdrops, LooksAsIfDrawnAfreshUnderMasksAndLampsAndOnAnotherScreen) {
    Spawn("SpriteRenderer: {sprite: flag.png, tiled: true, size: [60, 40], sortingLayer: Ground, order: -100}");
    Spawn(R"(
at: [0.33, 0.41]
WorldCanvas: {sortingLayer: Ground, order: -50}
children:
  Port:
    at: [0.17, 0.29]
    size: [2.53, 1.71]
    Mask: {}
    children: {Wide: {at: [0.5, 0.3], size: [5, 0.77], Image: {color: [1, 0, 0]}}}
)");
    Square("at: [-3, -2]", "blend: Lamp, size: [2, 2], sortingLayer: Ground, order: -10");
    Square("at: [3, 2]", "blend: Lamp, size: [2, 2]");
    Square("at: [0, 0]", "blend: Darkness, sortingLayer: Night, size: [16, 10], color: [0, 0, 0, 0.8]");
    EXPECT_EQ(Frame("the first"), "none");
    EXPECT_EQ(Frame("the second"), "drawn");
    for (int i = 1; i < 20; ++i) {
        camera.GetNode().SetPosition({0.0173f * i, 0.0311f * i, 0});
        EXPECT_EQ(Frame(fmt::format("the view moves, {}", i)), "kept");
    }
    player.ResizeScreen(300, 200);
    EXPECT_EQ(Frame("narrower"), "kept");
    player.ResizeScreen(400, 200);
    EXPECT_EQ(Frame("wider, within the backdrop"), "kept");
    player.ResizeScreen(500, 200);
    EXPECT_EQ(Frame("wider than the backdrop"), "drawn");
    player.ResizeScreen(500, 250);
    EXPECT_EQ(Frame("taller, at another scale"), "none");
    EXPECT_EQ(Frame("and again"), "drawn");
}

TEST_F(Drawing, TheOverlayIsClippedInPixelsAndShowsChangesToItsTexture) {
    Texture texture(4, 4, Pixel::From(kRed));
    Rect clip{{0, 0}, {160, 200}};
    OnDrawOverlay().Add([&](Painter& painter) {
        painter.SetClip(clip);
        painter.Quad(&texture, {}, {{0, 0}, {320, 200}}, {{0, 0}, {1, 1}}, kWhite);
    });
    EXPECT_THAT(At(-7.5f, -4.5f), IsAbout(kRed));
    EXPECT_THAT(At(1, 0), IsAbout(kBlack));

    texture.SetPixel(0, 0, kBlue);
    EXPECT_THAT(At(-7.5f, -4.5f), IsAbout(kBlue));
    EXPECT_THAT(At(-7.5f, 4.5f), IsAbout(kRed));

    clip = {{100, 100}, {50, 50}};
    EXPECT_THAT(At(-7.5f, 4.5f), IsAbout(kBlack));
    EXPECT_THROW(texture.SetPixels({3, 3, 2, 1}, std::vector<Pixel>(2)), std::out_of_range);
}

// A row of cells, each a half-clear frame of one picture with a mark of another inside: the cells lie apart, and so
// the frames go in one batch and the marks in another, while a veil over one mark, of the frames' picture, keeps its
// place above it. The frame looks as if drawn piece by piece.
TEST_F(Drawing, PiecesApartThatDrawAlikeShareABatchAndWhatMeetsKeepsItsOrder) {
    Texture red(4, 4, Pixel::From(kRed)), blue(4, 4, Pixel::From(kBlue));
    const Rect whole{{0, 0}, {1, 1}};
    const Color half = kWhite.WithAlpha(0.5f);
    bool veiled = false;
    OnDrawOverlay().Add([&](Painter& painter) {
        for (int i = 0; i < 6; ++i) {
            const float x = 10 + 50.0f * i;
            painter.Quad(&red, {}, {{x, 20}, {x + 40, 60}}, whole, half);
            painter.Quad(&blue, {}, {{x + 10, 30}, {x + 30, 50}}, whole, half);
        }
        if (veiled) painter.Quad(&red, {}, {{15, 35}, {45, 45}}, whole, half);
    });
    Device& device = Device::Shared();
    const auto pixel = [&](int x, int y) { return player.Look()->GetPixel(x, y); };
    const Color frame{0.5f, 0, 0}, mark{0.25f, 0, 0.5f};
    EXPECT_THAT(pixel(12, 22), IsAbout(frame));
    EXPECT_THAT(pixel(20, 40), IsAbout(mark));
    EXPECT_THAT(pixel(270, 40), IsAbout(mark));
    EXPECT_THAT(pixel(295, 25), IsAbout(frame));
    EXPECT_EQ(device.BatchesDrawn(), 2) << "one for the frames and one for the marks, not one for each piece";

    veiled = true;
    EXPECT_THAT(pixel(20, 40), IsAbout(Color{0.625f, 0, 0.25f})) << "the veil lies over the mark";
    EXPECT_THAT(pixel(17, 40), IsAbout(Color{0.75f, 0, 0})) << "and over the frame";
    EXPECT_THAT(pixel(70, 40), IsAbout(mark));
    EXPECT_EQ(device.BatchesDrawn(), 3);
}

// A small opaque batch between half-clear ones of its picture, each over the last, is drawn in one blended batch with
// them and paints the same; a large one keeps its own batch, drawn without blending.
TEST_F(Drawing, ASmallOpaqueBatchIsBlendedWithItsNeighboursOfOnePictureAndALargeOneIsNot) {
    const Texture red(4, 4, Pixel::From(kRed));
    const auto list = [&](float side) {
        DrawList drawn;
        const auto quad = [&](Rect at, std::uint8_t alpha, bool opaque) {
            drawn.batches.push_back({&red, Blend::Normal, std::nullopt, static_cast<int>(drawn.vertices.size()),
                                     static_cast<int>(drawn.indices.size()), opaque});
            const Pixel color{255, 255, 255, alpha};
            drawn.vertices.insert(drawn.vertices.end(),
                                  {Vertex{at.min, color, {0, 0}}, Vertex{{at.max.x, at.min.y}, color, {1, 0}},
                                   Vertex{at.max, color, {1, 1}}, Vertex{{at.min.x, at.max.y}, color, {0, 1}}});
            drawn.indices.insert(drawn.indices.end(), {0, 1, 2, 0, 2, 3});
        };
        quad({{10, 10}, {60, 60}}, 128, false);
        quad({{20, 20}, {20 + side, 20 + side}}, 255, true);
        quad({{30, 30}, {80, 80}}, 128, false);
        return drawn;
    };
    Device& device = Device::Shared();
    for (const auto& [side, batches] : {std::pair{20.0f, 1}, std::pair{100.0f, 3}}) {
        device.Draw(list(side), {200, 200}, kBlack);
        device.Present();
        const std::shared_ptr<Texture> look = device.ReadBack();
        // The card gives the top row first, and the picture holds the bottom row first.
        const auto pixel = [&](int x, int y) { return look->GetPixel(x, 199 - y); };
        EXPECT_EQ(device.BatchesDrawn(), batches) << side;
        EXPECT_THAT(pixel(15, 15), IsAbout(Color{0.5f, 0, 0})) << side;
        EXPECT_THAT(pixel(25, 25), IsAbout(kRed)) << side;
        EXPECT_THAT(pixel(35, 35), IsAbout(kRed)) << "the half-clear quad lies over the opaque one, " << side;
        EXPECT_THAT(pixel(70, 70), IsAbout(side > 60 ? kRed : Color{0.5f, 0, 0})) << side;
        EXPECT_THAT(pixel(110, 110), IsAbout(side > 60 ? kRed : kBlack)) << side;
    }
}

// A part of the screen that shows the same for two frames, over something opaque that fills it, is copied from a
// picture of its own from the second on, the same pixels as drawn afresh, until it or what lies beneath it there
// changes: a quad that moves, a picture's pixel, or what is beneath it where it is not covered. Where the opaque parts
// beneath leave a strip along one side open, the picture leaves it out, and the strip is drawn as ever.
TEST_F(Drawing, AStillPartIsCopiedFromOnePictureUntilWhatItShowsChanges) {
    Texture panel(64, 64, Pixel::From(Color{0.8f, 0.7f, 0.5f})), mark = FlagPicture();
    const Rect whole{{0, 0}, {1, 1}};
    const Rect area{{40, 40}, {240, 160}};
    float shift = 0;
    float panelBottom = 20;
    int owner = 0;
    const auto paint = [&](Painter& painter, bool still) {
        painter.Quad(nullptr, {}, {{0, 0}, {320, 200}}, whole, kBlue.WithAlpha(0.5f));
        painter.Quad(&panel, {}, {{20, panelBottom}, {300, 180}}, whole, kWhite);
        if (still) painter.BeginStill(&owner, area);
        painter.SetClip(area);
        for (int i = 0; i < 5; ++i) {
            const float x = 30.5f + shift + 45 * i;
            painter.Quad(&mark, {}, {{x, 35.25f}, {x + 37, 72}}, whole, kWhite.WithAlpha(0.6f));
            painter.Quad(nullptr, {}, {{x, 90}, {x + 20, 110}}, whole, kRed.WithAlpha(0.5f));
        }
        painter.SetClip(std::nullopt);
        if (still) painter.EndStill();
    };
    OnDrawOverlay().Add([&](Painter& painter) { paint(painter, true); });
    const auto copied = [] { return !LastDrawn().stills.empty(); };
    // The frame as it is, and the same painted afresh by a painter of its own: the same pixels.
    const auto same = [&](const char* what) {
        const std::shared_ptr<Texture> with = player.Look();
        const bool wasCopied = copied();
        Painter afresh;
        afresh.Begin(Screen::Size());
        paint(afresh, false);
        afresh.Finish();
        Device::Shared().Draw(afresh.List(), Screen::Size(), kBlack);
        const std::shared_ptr<Texture> without = Device::Shared().ReadBack();
        EXPECT_TRUE(std::ranges::equal(with->Pixels(), without->Pixels())) << what;
        return wasCopied;
    };
    const auto frames = [&](const char* what) {
        std::vector<bool> list;
        for (int i = 0; i < 3; ++i) list.push_back(same(what));
        return list;
    };

    EXPECT_THAT(frames("still"), ElementsAre(false, true, true));
    const int batches = static_cast<int>(LastDrawn().batches.size());
    EXPECT_LE(batches, 3) << "the panel, the veil's rest and the copy";

    shift = 3;
    EXPECT_THAT(frames("moved"), ElementsAre(false, true, true));
    mark.SetPixel(20, 20, kGreen);
    // The picture is drawn again in that very frame, since the rest paints as before.
    EXPECT_THAT(frames("a pixel of its picture changed"), ElementsAre(true, true, true));
    panelBottom = 80;
    EXPECT_THAT(frames("the veil shows through a third of it"), ElementsAre(false, false, false));
    panelBottom = 44;
    EXPECT_THAT(frames("the foot is left out"), ElementsAre(false, true, true));
    EXPECT_EQ(LastDrawn().stills.at(0)->area, (Rect{{40, 40}, {240, 156}}));
}

// A black veil over the whole view, such as the dimming behind a window, darkens what lies beneath by its opacity:
// that is drawn darkened, and the veil itself not at all, unless something beneath reaches out from under it.
TEST_F(Drawing, AVeilDarkensWhatLiesWhollyBeneathItWithoutBeingDrawn) {
    Square("at: [0, 0]", "size: [16, 10], color: [0, 0, 1]");
    Square("at: [-4, 0]", "size: [4, 4], color: [1, 0, 0, 0.5], order: 1");
    Rect veil{{0, 0}, {320, 200}};
    OnDrawOverlay().Add(
        [&](Painter& painter) { painter.Quad(nullptr, {}, veil, {{0, 0}, {1, 1}}, kBlack.WithAlpha(0.6f)); });
    EXPECT_NEAR(Written(), 320 * 200 + 80 * 80, 1) << "the blue and the red, and no veil";
    EXPECT_THAT(At(4, 3), IsAbout(Color{0, 0, 0.4f}));
    EXPECT_THAT(At(-4, 0), IsAbout(Color{0.2f, 0, 0.2f}));

    veil = {{0, 0}, {100, 200}};
    EXPECT_NEAR(Written(), 320 * 200 + 80 * 80 + 100 * 200, 1) << "the veil covers part of the blue: it is drawn";
    EXPECT_THAT(At(-7, 3), IsAbout(Color{0, 0, 0.4f}));
    EXPECT_THAT(At(4, 3), IsAbout(kBlue));
}

// The back of a long list reaches far beyond the mask that shows it; it is drawn as the part that the mask shows, and
// stays so as the list grows.
TEST_F(Drawing, ARectangleReachingFarBeyondItsClipIsCutToIt) {
    float height = 2000;
    OnDrawOverlay().Add([&](Painter& painter) {
        painter.SetClip(Rect{{40, 40}, {200, 160}});
        painter.Quad(nullptr, {}, {{20, 160 - height}, {180, 160}}, {{0, 0}, {1, 1}}, kGreen.WithAlpha(0.5f));
    });
    EXPECT_THAT(At(0, 0), IsAbout(Color{0, 0.5f, 0}));
    const auto drawn = [] {
        std::vector<Vec2> corners;
        for (const Vertex& vertex : LastDrawn().vertices) corners.push_back(vertex.position);
        return corners;
    };
    const std::vector<Vec2> first = drawn();
    for (const Vec2& corner : first) {
        EXPECT_GE(corner.x, 40);
        EXPECT_LE(corner.x, 180);
        EXPECT_GE(corner.y, 40);
        EXPECT_LE(corner.y, 160);
    }
    height = 4000;
    player.Look();
    EXPECT_EQ(drawn(), first);
}

// A picture of 32 pixels square whose outer 8 pixels are transparent and whose middle is opaque but for one pixel.
TEST_F(Drawing, ATextureTellsWhichOfItsPartsAreOpaqueAndWhichArePainted) {
    Texture picture(32, 32);
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x) picture.SetPixel(x, y, kRed);
    }
    picture.SetPixel(9, 9, kRed.WithAlpha(0.5f));
    const Rect whole{{0, 0}, {1, 1}};
    const auto pixels = [](const Rect& uv) { return Rect{uv.min * 32.0f, uv.max * 32.0f}; };

    const auto painted = picture.PaintedPart(whole);
    ASSERT_TRUE(painted);
    EXPECT_EQ(pixels(*painted), (Rect{{7, 7}, {25, 25}})) << "with a pixel for smooth filtering";
    EXPECT_FALSE(picture.PaintedPart({{0, 0}, {0.2f, 1}})) << "the transparent left side";
    EXPECT_FALSE(picture.OpaquePart(whole));
    const auto opaque = picture.OpaquePart({{0.375f, 0.375f}, {0.75f, 0.75f}});
    ASSERT_TRUE(opaque);
    EXPECT_EQ(pixels(*opaque), (Rect{{16, 16}, {20, 20}})) << "whole cells clear of the half-clear pixel and the edge";

    const auto core = picture.OpaqueCore(whole);
    ASSERT_TRUE(core);
    EXPECT_NEAR(pixels(*core).Size().x * pixels(*core).Size().y, 13.5f * 9.5f, 0.01f)
        << "three rows of four cells, or four of three, less a pixel and a little all round";
    EXPECT_FALSE(pixels(*core).Contains({9.5f, 9.5f})) << "clear of the half-clear pixel";
    EXPECT_FALSE(picture.OpaqueCore({{0, 0}, {0.25f, 1}})) << "no whole opaque cell";

    picture.SetPixel(9, 9, kRed);
    EXPECT_EQ(pixels(*picture.OpaqueCore(whole)), (Rect{{9.25f, 9.25f}, {22.75f, 22.75f}})) << "the change is seen";
    EXPECT_EQ(pixels(*picture.OpaqueCore({{1, 0}, {0, 1}})), (Rect{{22.75f, 9.25f}, {9.25f, 22.75f}}))
        << "an area that runs backwards has its core run so too";
    EXPECT_EQ(pixels(*picture.OpaquePart({{0.25f, 0.25f}, {0.75f, 0.75f}})), (Rect{{12, 12}, {20, 20}}))
        << "the change is seen; at the edge, filtering takes in the clear pixels outside";
    EXPECT_EQ(picture.OpaquePart({{0.3f, 0.3f}, {0.7f, 0.7f}}), (Rect{{0.3f, 0.3f}, {0.7f, 0.7f}}))
        << "all of a part well inside";
    picture.SetPixel(0, 0, kRed);
    EXPECT_EQ(picture.OpaquePart({{0.3f, 0.3f}, {0.7f, 0.7f}}), (Rect{{0.3f, 0.3f}, {0.7f, 0.7f}}))
        << "a change far away leaves it alone";
    picture.SetPixel(23, 16, kRed.WithAlpha(0.5f));
    EXPECT_NE(picture.OpaquePart({{0.3f, 0.3f}, {0.7f, 0.7f}}), (Rect{{0.3f, 0.3f}, {0.7f, 0.7f}}))
        << "filtering takes in the half-clear pixel just beyond it";
}

// Nothing is drawn beneath an opaque sprite that covers the view, not even the background, and a sprite that it
// covers in part is drawn only where it shows; the picture is the same.
TEST_F(Drawing, WhatOpaqueSpritesCoverIsLeftOutAndThePictureIsTheSame) {
    Square("at: [0, 0]", "size: [16, 10], color: [0, 0, 1, 0.5]");
    EXPECT_NEAR(Written(), 2 * 320 * 200, 1) << "the background and the veil";

    Square("at: [-4, 0]", "size: [8, 10], color: [1, 0, 0], order: 1");
    EXPECT_THAT(At(-6, 3), IsAbout(kRed));
    EXPECT_THAT(At(6, 3), IsAbout(Color{0, 0, 0.5f}));
    EXPECT_NEAR(Written(), 2 * 320 * 200, 1) << "the background, the red, and the half of the veil beside it";

    Square("at: [0, 0]", "size: [17, 11], color: [0, 1, 0], order: 2");
    EXPECT_THAT(At(6, 3), IsAbout(kGreen));
    EXPECT_NEAR(Written(), 320 * 200, 1) << "only the green";
}

// A large sprite with a clear margin and a soft side is drawn as its opaque core, without blending and hiding what lies
// beneath, and the rim around it; the picture is what the sprite drawn whole would show.
TEST_F(Drawing, ALargeSpriteIsDrawnAsItsOpaqueCoreAndItsRimAndLooksTheSame) {
    Texture picture(64, 64);
    for (int y = 4; y < 60; ++y) {
        for (int x = 4; x < 60; ++x) picture.SetPixel(x, y, x < 12 ? kRed.WithAlpha(0.5f) : kRed);
    }
    ProvideSprite("framed.png", picture, 64);
    Device& device = Device::Shared();
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    Square("at: [0, 0]", "size: [16, 10], color: [0, 0, 1], order: -1");
    auto& framed = *Spawn("SpriteRenderer: {sprite: framed.png, color: [1, 1, 1, 0.99]}").Get<SpriteRenderer>();
    const std::shared_ptr<Texture> whole = player.Look();
    const auto covering = [&] {
        std::vector<const DrawList::Piece*> pieces;
        for (const DrawList::Piece& piece : painted.pieces) {
            if (piece.cover) pieces.push_back(&piece);
        }
        return pieces;
    };
    EXPECT_EQ(covering().size(), 1u) << "the blue; a tint that is not opaque leaves the sprite whole";

    framed.SetColor(kWhite);
    device.CountPixels(true);
    const std::shared_ptr<Texture> cut = player.Look();
    device.CountPixels(false);
    const std::vector<const DrawList::Piece*> covers = covering();
    ASSERT_EQ(covers.size(), 2u) << "the blue, and the core";
    EXPECT_TRUE(covers[1]->opaque) << "drawn without blending";
    const Rect core = *covers[1]->cover;
    EXPECT_GT(core.Size().x * core.Size().y, 0.6f * 140 * 140);
    EXPECT_GT(core.min.x, 160 - 80 + 8 * 2.5f) << "clear of the soft side";
    const float paintedArea = 145 * 145;  // the painted part, with a pixel of the picture for filtering all round
    EXPECT_NEAR(device.PixelsWritten(), 320 * 200 - core.Size().x * core.Size().y + paintedArea, 400)
        << "nothing is drawn beneath the core, and the rim only once";
    EXPECT_THAT(At(0, 0), IsAbout(kRed));
    EXPECT_THAT(At(-3, 0), IsAbout(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(At(-3.9f, 0), IsAbout(kBlue));
    int worst = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Pixel a = Pixel::From(whole->GetPixel(x, y)), b = Pixel::From(cut->GetPixel(x, y));
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 4) << "no seam between the core and the rim, and no pixel blended twice";
}

// A large sprite in a mask whose edges fall between two pixels: the mask clips it at whole pixels, and what its core
// covers beneath it ends there too, so that nothing along the edges is left undrawn.
TEST_F(Drawing, WhatASpriteCoversInAMaskEndsWhereTheMaskClipsIt) {
    Texture picture(64, 64, Pixel::From(kRed));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 12; ++x) picture.SetPixel(x, y, kRed.WithAlpha(0.5f));
    }
    bool green = true;
    Rect mask;
    DrawList painted;
    OnDrawOverlay().Add([&](Painter& painter) {
        painter.Quad(nullptr, {}, {{0, 0}, {320, 200}}, {{0, 0}, {1, 1}}, green ? kGreen : kBlue);
        if (green) return;
        painter.SetClip(mask);
        painter.Quad(&picture, {}, {{20, 10}, {220, 190}}, {{0, 0}, {1, 1}}, kWhite);
        painter.SetClip(std::nullopt);
        painted = painter.List();
    });
    for (const Rect& edges : {Rect{{81.5f, 20.5f}, {201.5f, 170.5f}}, Rect{{80.5f, 21.5f}, {200.5f, 171.5f}}}) {
        mask = edges;
        green = true;
        player.Look();
        green = false;
        const std::shared_ptr<Texture> shown = player.Look();
        ASSERT_EQ(std::ranges::count_if(painted.pieces, [](const DrawList::Piece& piece) { return piece.opaque; }), 2)
            << "the blue, and the sprite's core";
        int left = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) left += shown->GetPixel(x, y).g > 0.5f;
        }
        EXPECT_EQ(left, 0) << "pixels of the frame before along the mask's edges " << edges.min.x;
    }
}

TEST_F(Drawing, ParticlesFlyOnAfterAStopAndLeaveTheGamesDiceAlone) {
    const Random dice = Random::Shared();
    auto& sparks = *Spawn(R"({at: [-20, 0], ParticleEmitter: {sprite: flag.png, loop: true, burst: 1, duration: 0.5,
        spread: 0, speed: [20, 20], size: [2, 2], lifetime: [1.4, 1.4], endTint: [1, 1, 1]}})")
                        .Get<ParticleEmitter>();
    sparks.startRotation = kPi / 2;
    player.Pass(0.75f);
    EXPECT_EQ(sparks.ParticleCount(), 2);

    sparks.Stop();
    player.Step(16);
    EXPECT_THAT(At(-0.5f, 0.5f), IsAbout(kRed));
    player.StepUntil([&] { return !sparks.IsPlaying(); }, 1);
    EXPECT_EQ(Random(dice).Bits(), Random::Shared().Bits());
}

TEST_F(Drawing, AScatterStaysInItsRectangleAndLooksTheSameEachTime) {
    constexpr const char* kPebbles = "ScatterRenderer: {sprites: [white.png], size: [4, 4], count: 200, seed: 3}";
    Node& first = Spawn(kPebbles);
    const auto picture = player.Look();
    EXPECT_THAT(At(1, -1), IsAbout(kWhite));
    EXPECT_THAT(At(3, 0), IsAbout(kBlack));

    first.DestroyNow();
    Spawn(kPebbles);
    EXPECT_TRUE(std::ranges::equal(player.Look()->Pixels(), picture->Pixels()));
}

/// A PNG of 3 by 2 pixels with the given channels, top row first, written by libpng in its own kind.
std::shared_ptr<const std::string> PngOfKind(png_uint_32 format, std::vector<std::uint8_t> channels) {
    png_image header{.version = PNG_IMAGE_VERSION, .width = 3, .height = 2, .format = format};
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&header, nullptr, &size, 0, channels.data(), 0, nullptr));
    std::string png(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&header, png.data(), &size, 0, channels.data(), 0, nullptr));
    return std::make_shared<const std::string>(png.substr(0, size));
}

// The packer's pictures are read straight into the page; a PNG of any other kind is read as its colours all the same.
TEST_F(Drawing, APictureOfEveryKindOfPngTakesItsColoursIntoTheAtlas) {
    Device::Shared();
    const Pixel black{0, 0, 0, 255}, grey{128, 128, 128, 255}, white{255, 255, 255, 255};
    // The channels go from the top row, the pixels from the bottom one.
    const struct {
        const char* kind;
        png_uint_32 format;
        std::vector<std::uint8_t> channels;
        std::vector<Pixel> pixels;
    } cases[] = {
        {"grey", PNG_FORMAT_GRAY, {255, 0, 0, 0, 128, 255}, {black, grey, white, white, black, black}},
        {"grey and alpha",
         PNG_FORMAT_GA,
         {255, 255, 0, 0, 0, 9, 0, 255, 128, 128, 255, 255},
         {black, {128, 128, 128, 128}, white, white, {0, 0, 0, 0}, {0, 0, 0, 9}}},
        {"rgb",
         PNG_FORMAT_RGB,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 128, 128, 128, 255, 255, 255},
         {black, grey, white, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}},
        {"rgba",
         PNG_FORMAT_RGBA,
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 1, 10, 20, 30, 0, 40, 50, 60, 100, 70, 80, 90, 255},
         {{10, 20, 30, 0}, {40, 50, 60, 100}, {70, 80, 90, 255}, {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 1}}},
    };
    for (const auto& [kind, format, channels, pixels] : cases) {
        const auto place = Global<SpriteAtlas>().Find(kind, PngOfKind(format, channels));
        ASSERT_TRUE(place.page) << kind;
        for (int i = 0; i < 6; ++i) {
            const Pixel want = pixels[i];
            const Color got = place.page->GetPixel(place.area.x + i % 3, place.area.y + i / 3);
            EXPECT_EQ(Pixel::From(got), want) << kind << " pixel " << i;
        }
        EXPECT_EQ(Pixel::From(place.page->GetPixel(place.area.x - 1, place.area.y - 1)), pixels[0])
            << kind << ": the margin repeats the corner";
        EXPECT_EQ(Pixel::From(Texture(std::string(*PngOfKind(format, channels))).GetPixel(2, 1)), pixels[5]) << kind;
    }
}

// A new picture is clear in every pixel, even where a freed one of its size lay, small or as large as a page.
TEST_F(Drawing, ANewPictureIsClearWhereAnEarlierOneLay) {
    for (const int side : {16, 64, SpriteAtlas::kPageSide}) {
        for (int i = 0; i < 2; ++i) {
            const Texture red(side, side, Pixel::From(kRed));
            ASSERT_EQ(red.Pixels().back(), Pixel::From(kRed)) << side;
        }
        const Texture clear(side, side);
        EXPECT_TRUE(std::ranges::all_of(clear.Pixels(), [](Pixel pixel) { return pixel == Pixel{}; })) << side;
    }
}

TEST_F(Drawing, ADamagedPictureIsReportedWhenItIsFirstDrawn) {
    ProvideYaml("white.png", "{size: [8, 8], pivot: [0.5, 0.5], ppu: 8}", Texture(16, 16).ToPng().substr(0, 40));
    Square("at: [0, 0]", "");
    player.Step();

    ExpectErrorLine("\"white.png\" is damaged");
    EXPECT_THAT(At(0, 0), IsAbout(kBlack));
}

}  // namespace

namespace {

/// One batch of one quad, from the rectangle of the screen to that of the picture's pixels.
engine::DrawList QuadList(const engine::Texture& picture, engine::Rect screen, engine::Rect texels) {
    const engine::Vec2 size(picture.Width(), picture.Height());
    engine::DrawList list;
    list.batches.push_back({&picture, engine::Blend::Normal, std::nullopt, 0, 0});
    const engine::Vec2 corners[] = {screen.min, {screen.max.x, screen.min.y}, screen.max, {screen.min.x, screen.max.y}};
    const engine::Vec2 uvs[] = {texels.min, {texels.max.x, texels.min.y}, texels.max, {texels.min.x, texels.max.y}};
    for (int i = 0; i < 4; ++i) list.vertices.push_back({corners[i], engine::Pixel{255, 255, 255, 255}, uvs[i] / size});
    list.indices = {0, 1, 2, 0, 2, 3};
    return list;
}

}  // namespace

TEST(Sampling, OnlyAPictureAtItsOwnSizeOnWholePixelsIsDrawnUnfiltered) {
    const engine::Texture picture(64, 32, engine::Pixel{200, 100, 50, 255});
    struct sCase {
        const char* szName;
        engine::Rect screen, texels;
        bool bUnfiltered;
    };
    const sCase listCase[] = {
        {"at its own size on whole pixels", {{10, 20}, {42, 36}}, {{0, 0}, {32, 16}}, true},
        {"flipped upside down", {{10, 20}, {42, 36}}, {{0, 16}, {32, 0}}, true},
        {"from a part of the picture", {{100, 5}, {116, 21}}, {{40, 8}, {56, 24}}, true},
        {"moved by half a pixel", {{10.5f, 20}, {42.5f, 36}}, {{0, 0}, {32, 16}}, false},
        {"scaled down", {{10, 20}, {26, 28}}, {{0, 0}, {32, 16}}, false},
        {"scaled up along one side", {{10, 20}, {74, 36}}, {{0, 0}, {32, 16}}, false},
    };
    for (const sCase& c : listCase) {
        const engine::DrawList list = QuadList(picture, c.screen, c.texels);
        EXPECT_EQ(engine::Device::IsPixelForPixel(list, 0, static_cast<int>(list.indices.size()), picture),
                  c.bUnfiltered)
            << c.szName;
    }
}

// A sliced picture stretched as evenly in its middle as at its borders is one picture drawn at a scale: it is drawn as
// few pieces as the evenness allows, and looks as the nine slices do.
TEST_F(Drawing, ASlicedPictureStretchedEvenlyIsDrawnInOnePiece) {
    Texture picture(16, 16, Pixel::From(kWhite));
    for (int i = 0; i < 16; ++i) {
        for (const int edge : {0, 15}) {
            picture.SetPixel(i, edge, kRed);
            picture.SetPixel(edge, i, kBlue);
        }
    }
    ProvideYaml("framed.png", "{size: [16, 16], pivot: [0.5, 0.5], ppu: 8, border: [4, 4, 4, 4]}", picture.ToPng());
    const auto sprite = LoadAsset<Sprite>("framed.png");
    Rect place;
    Vec2 scale{1, 1};
    OnDrawOverlay().Add([&](Painter& painter) { painter.Sliced(*sprite, {}, place, 1, kWhite); });
    const auto triangles = [&] {
        player.Look();
        return LastDrawn().indices.size() / 3;
    };

    struct Case {
        Vec2 size;
        std::size_t triangles;
    };
    for (const Case& drawn :
         {Case{{16, 16}, 2}, Case{{32, 16}, 6}, Case{{16, 40}, 6}, Case{{40, 40}, 18}, Case{{6, 16}, 4}}) {
        place = {{100, 60}, Vec2(100, 60) + drawn.size};
        EXPECT_EQ(triangles(), drawn.triangles) << drawn.size.x << " by " << drawn.size.y;
    }

    // At twice its size with borders twice as thick, the one piece shows the same pixels as nine would.
    place = {{100, 60}, {132, 92}};
    OnDrawOverlay().Clear();
    OnDrawOverlay().Add([&](Painter& painter) { painter.Sliced(*sprite, {}, place, scale.x, kWhite); });
    scale = {2, 2};
    ASSERT_EQ(triangles(), 2u);
    const auto whole = player.Look();
    scale = {1.999f, 1.999f};
    ASSERT_EQ(triangles(), 18u);
    const auto sliced = player.Look();
    int differing = 0, framed = 0;
    for (int y = 0; y < whole->Height(); ++y) {
        for (int x = 0; x < whole->Width(); ++x) {
            const Color a = whole->GetPixel(x, y), b = sliced->GetPixel(x, y);
            differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.05f;
            framed += a.r > 0.5f || a.b > 0.5f;
        }
    }
    EXPECT_EQ(framed, 32 * 32);
    EXPECT_EQ(differing, 0);
}
