/*
 * Builds small node trees from text, lets a frame step or RebuildLayout lay them out, and compares
 * the resulting rectangles with sums done by hand. Changes made through setters take effect at the
 * next Step, so most tests alternate a change, a Step and an expectation. Later expectations in a
 * test build on the state that earlier ones left. Some tests also move a node by hand, as a mark
 * that a layout would wipe out, to learn whether a layout ran at all.
 */
#include "engine/canvas/layout.h"

#include <functional>

#include <fmt/format.h>

#include "canvas_test.h"
#include "engine/canvas/text.h"

using namespace engine;

namespace {

class Layouts : public CanvasTest {
protected:
    Vec2 SizeOf(std::string_view name) { return Named(name).GetRect().Size(); }
    /// From the top left corner of its parent, rightwards and downwards.
    Vec2 CornerOf(std::string_view name) {
        // World rectangles have y growing upwards, so the distance down from the parent's top is
        // its max.y less the child's max.y.
        const Rect outer = Named(name).Parent()->GetRect().WorldRect();
        return {PlaceOf(name).min.x - outer.min.x, outer.max.y - PlaceOf(name).max.y};
    }
};

TEST_F(Layouts, TheCanvasCoversTheScreenInPixels) {
    Show("children: {Corner: {}}").GetRect().SetAnchors({1, 1}, {1, 1});
    const struct {
        Vec2 screen;
        // A match of 0 follows the width: 1280 / 1920 is 2/3. A match of 1.14 counts as 1 and
        // follows the height, so 2400x1080 gives 1080 / 1080 = 1 and not the 1.25 of its width.
        float match, factor;
    } cases[] = {{{1280, 720}, 0, 2.0f / 3}, {{1024, 768}, 0, 1024.0f / 1920}, {{2400, 1080}, 1.14f, 1}};
    for (const auto& [size, match, factor] : cases) {
        screen.Get<CanvasScaler>()->Set({1920, 1080}, match);
        player.ResizeScreen(RoundToInt(size.x), RoundToInt(size.y));
        EXPECT_FLOAT_EQ(screen.Get<Canvas>()->ScaleFactor(), factor);
        // The node is anchored to the top right corner, so its position equals the screen's size
        // only if the canvas covers the screen exactly and one world unit is one pixel.
        EXPECT_LT(glm::distance(Vec2(Named("Corner").Position()), size), 0.01f);
    }
}

// The canvas follows the width of a screen widened to 3440x1440, and is left 804 units high: the controls in its
// corners are laid out as on one 1080 high and shrunk to fit, and a canvas among them has as many fewer pixels to its
// unit. A screen as high as that, or higher, leaves them as they are.
TEST_F(Layouts, AHeightFitterLaysOutAsOnAScreenAtLeastThatHighAndShrinksToFit) {
    // The two controls need 320 + 700 = 1020 units of height. They would overlap on a canvas 804
    // high, but stand 60 apart on one 1080 high.
    const Node& fitted = Show(R"(
anchors: [0, 0, 1, 1]
Canvas: {}
HeightFitter: {height: 1080}
children:
  Map: {anchors: [1, 1], pivot: [1, 1], size: [320, 320]}
  Stick: {anchors: [1, 0], pivot: [1, 0], size: [300, 700]})");
    const struct {
        int nWidth, nHeight;
        float fScale;
    } cases[] = {{3440, 1440, 804.0f / 1080}, {1280, 720, 1}, {1024, 768, 1}, {3440, 1440, 804.0f / 1080}};
    for (const auto& [nWidth, nHeight, fScale] : cases) {
        SCOPED_TRACE(fmt::format("{}x{}", nWidth, nHeight));
        player.ResizeScreen(nWidth, nHeight);
        const float fFactor = nWidth / 1920.0f;
        EXPECT_NEAR(fitted.LocalScale().x, fScale, 1e-3f);
        // At 3440x1440 the width gives 1.79 pixels to a unit, and times 0.744 that is 1.33, or
        // 1440 / 1080. The map is then about 427 pixels wide.
        EXPECT_NEAR(fitted.Get<Canvas>()->ScaleFactor(), fFactor * fScale, 1e-3f);
        // Its corners are the screen's.
        const Rect map = PlaceOf("Map");
        const Rect stick = PlaceOf("Stick");
        EXPECT_NEAR(map.max.x, nWidth, 0.5f);
        EXPECT_NEAR(map.max.y, nHeight, 0.5f);
        EXPECT_NEAR(stick.max.x, nWidth, 0.5f);
        EXPECT_NEAR(stick.min.y, 0, 0.5f);
        EXPECT_NEAR(map.Size().x, 320 * fFactor * fScale, 0.5f);
        EXPECT_FALSE(map.Overlaps(stick)) << "the map and the stick under it are apart";
    }
}

TEST_F(Layouts, ARowSharesWhatIsLeftAmongItsFlexibleChildren) {
    Show(R"(
size: [500, 100]
RowLayout: {spacing: 10, padding: [20, 0]}
children:
  Icon: {size: [60, 60]}
  Hidden: {size: [60, 60], active: false}
  Name: {size: [999, 40], LayoutItem: {flex: 1}}
  Rim: {size: [5, 5], LayoutItem: {ignore: true}}
  Count: {size: [10, 40], LayoutItem: {min: [80, 0]}})");
    Step();
    EXPECT_EQ(CornerOf("Icon"), Vec2(20, 20));
    // Of the 500, padding takes 40, Icon 60, Count its minimum of 80 and the two gaps 20, which
    // leaves 300. Name's own width of 999 counts for nothing, and neither Hidden nor Rim takes
    // room or a gap.
    EXPECT_EQ(SizeOf("Name"), Vec2(300, 40));
    // 20 + 60 + 10 + 300 + 10 = 400 across. Children are centred in the height, so (100 - 40) / 2
    // = 30 down.
    EXPECT_EQ(CornerOf("Count"), Vec2(400, 30));
    EXPECT_EQ(Named("Rim").LocalPosition(), Vec3());

    Named("Count").Get<LayoutItem>()->SetMinSize({50, 0});
    Named("Hidden").SetActive(true);
    Step();
    // Hidden now takes 60 and a third gap, while Count falls to 50: 460 - 60 - 60 - 50 - 30 = 260.
    EXPECT_EQ(SizeOf("Name").x, 260);
}

TEST_F(Layouts, NestedColumnsFollowTheirTextAtOnceOrByThemselves) {
    Node& outer = Show(R"(
active: false
size: [120, 0]
ColumnLayout: {padding: 10, spacing: 4, stretch: true}
SizeFitter: {}
children:
  Inner:
    ColumnLayout: {stretch: true}
    SizeFitter: {}
    children:
      Words: {Text: {size: 20, text: 一二三四五六}, SizeFitter: {}}
  Footer: {size: [0, 30]})");
    // The tree is still inactive, so this call must lay it out at once, without a frame.
    RebuildLayout(outer);
    // The outer padding leaves a width of 100, which holds five letters of size 20. The sixth
    // wraps, and two lines of 25 make 50.
    EXPECT_EQ(SizeOf("Words"), Vec2(100, 50));
    // 10 + 50 + 4 + 30 + 10 = 104, so the outer column has to be measured after the inner one has
    // its new height.
    EXPECT_EQ(outer.GetRect().Size().y, 104);

    outer.SetActive(true);
    Step();
    Named("Words").Get<Text>()->SetText("一");
    Step();
    // One line is left, so the footer starts at 10 + 25 + 4 = 39.
    EXPECT_EQ(CornerOf("Footer"), Vec2(10, 39));

    Named("Footer").SetSiblingIndex(0);
    Step();
    EXPECT_EQ(CornerOf("Inner"), Vec2(10, 44));

    Named("Footer").Destroy();
    RebuildLayout(outer);
    // Destroy leaves the node to be removed later, yet the layout already skips it and its gap: 10
    // + 25 + 10 = 45.
    EXPECT_EQ(outer.GetRect().Size().y, 45) << "a doomed child takes no room";
}

TEST_F(Layouts, AGridTakesTheColumnsThatFitAndRestsWhenNothingChanges) {
    Node& grid = Show(R"(
size: [330, 0]
GridLayout: {cell: [100, 50], spacing: [10, 5]}
SizeFitter: {}
children: {Cell: {each: [{}, {}, {}]}, Last: {}})");
    Step();
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 330, so the fourth cell opens a second row
    // at 50 + 5.
    EXPECT_EQ(CornerOf("Last"), Vec2(0, 55));

    Named("Last").GetRect().SetAnchoredPosition({7, 7});
    Step();
    // A cell's own position is not a reason to lay the grid out, so the hand-set place survives
    // the frame.
    EXPECT_EQ(Named("Last").GetRect().AnchoredPosition(), Vec2(7, 7));

    Named("Last").SetAsleep(true);
    grid.Get<GridLayout>()->padding.bottom = 12;
    Step();
    // Two rows, one gap and the new padding: 50 + 5 + 50 + 12 = 117. The field is written
    // directly, and the grid still notices by the next Step.
    EXPECT_EQ(grid.GetRect().Size().y, 117) << "an asleep cell keeps its place";
}

// A long grid that a list fills a few cells a frame reads only its new cells, but whatever befalls one of its earlier
// cells still moves the cells after it.
TEST_F(Layouts, ALongGridPlacesEachCellAfterEveryKindOfChangeToItsCells) {
    Node& grid = Show(R"(
size: [330, 0]
GridLayout: {cell: [100, 50], spacing: [10, 5]}
SizeFitter: {}
children: {Cell: {each: [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}})");
    Node& cell = Named("Cell");
    for (int i = 0; i < 20; ++i) cell.Clone(&grid);
    Step();
    // Children are read anew on each call, because the cases below add, remove and reorder them.
    const auto cells = [&] { return grid.Children(); };
    const auto expectPlaced = [&](const std::string& after) {
        int index = 0;
        for (Node* each : cells()) {
            if (!each->IsActiveSelf() || each->IsDoomed()) continue;
            // The index counts only cells that take room. A cell and its gap make a step of 110 by
            // 55, so index 4 belongs at (110, 55).
            const Vec2 corner{110.0f * static_cast<float>(index % 3), 55.0f * static_cast<float>(index / 3)};
            const Rect outer = grid.GetRect().WorldRect();
            const Rect own = each->GetRect().WorldRect();
            ASSERT_EQ(Vec2(own.min.x - outer.min.x, outer.max.y - own.max.y), corner) << after << ", cell " << index;
            ++index;
        }
        // Rows are rounded up, and the last has no gap below it: 40 cells make 42 / 3 = 14 rows
        // and 14 * 55 - 5 = 765.
        EXPECT_EQ(grid.GetRect().Size().y, 55.0f * static_cast<float>((index + 2) / 3) - 5) << after;
    };
    expectPlaced("the first laying out");
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"cells added at the end",
         [&] {
             for (int i = 0; i < 5; ++i) cell.Clone(&grid);
         }},
        {"an early cell hidden", [&] { cells()[4]->SetActive(false); }},
        {"it shown again", [&] { cells()[4]->SetActive(true); }},
        {"an early cell destroyed", [&] { cells()[2]->DestroyNow(); }},
        {"a late cell moved to the front", [&] { cells()[38]->SetSiblingIndex(0); }},
        {"an early cell given a size of its own", [&] { cells()[6]->GetRect().SetSizeDelta({7, 7}); }},
        {"cells added and an early one hidden in one frame",
         [&] {
             cell.Clone(&grid);
             cells()[1]->SetActive(false);
             cell.Clone(&grid);
         }},
    };
    // The cases run in order on one grid, each from what the last one left: the cell shown again
    // is the one hidden just before.
    for (const auto& [change, make] : cases) {
        make();
        Step();
        expectPlaced(change);
    }
}

TEST_F(Layouts, ANewPlacementDropsWhatItInheritsOfTheOld) {
    ProvideYaml("sized.prefab", "size: [400, 48]");
    ProvideYaml("inset.prefab", "{anchors: [0, 0, 1, 1], offsets: [9, 9, -9, -9]}");
    Show(R"(
size: [200, 100]
children:
  Strip: {from: sized, anchors: [0, 1, 0.5, 1]}
  Dot: {from: inset, anchors: [0, 0], size: [5, 5]})");
    // The anchors span half of the 200. The prefab's width of 400 must go, or it would be added to
    // that span, while its height of 48 still holds.
    EXPECT_EQ(SizeOf("Strip"), Vec2(100, 48));
    EXPECT_EQ(SizeOf("Dot"), Vec2(5, 5));
}

TEST_F(Layouts, AGrowingListLaysOutOnlyTheRowsThatAreNewOrChanged) {
    Node& list = Show(R"(
size: [300, 0]
ColumnLayout: {spacing: 2}
SizeFitter: {}
children:
  Row:
    size: [300, 20]
    children:
      Line:
        anchors: [0, 0, 1, 1]
        RowLayout: {padding: 4}
        children: {Dot: {size: [5, 5]}, Words: {Text: {size: 10, text: 一}, SizeFitter: {width: true}}})");
    Step();
    Node& first = Named("Row");
    RectTransform& dot = first.FindChild("Line/Dot")->GetRect();
    const Vec2 placed = dot.AnchoredPosition();
    // A mark that any layout of the first row would undo.
    const auto mark = [&] { dot.SetAnchoredPosition({50, 50}); };
    mark();

    Node& second = first.Clone(&list);
    Step();
    EXPECT_EQ(list.GetRect().Size().y, 42);
    // The second row has to get a layout of its own in the same frame in which the first is
    // skipped.
    EXPECT_EQ(second.FindChild("Line/Dot")->GetRect().AnchoredPosition(), placed);
    EXPECT_EQ(dot.AnchoredPosition(), Vec2(50, 50)) << "a row that has not changed is left as it was";

    // Dot stands before Words, so a longer text does not change its place. Only the loss of the
    // mark tells that the row was laid out.
    first.FindChild("Line/Words")->Get<Text>()->SetText("一二");
    Step();
    EXPECT_EQ(dot.AnchoredPosition(), placed) << "what changes inside a row lays that row out again";

    mark();
    first.GetRect().SetSize({200, 20});
    Step();
    EXPECT_EQ(dot.AnchoredPosition(), placed) << "and so does a new size";

    mark();
    RebuildLayout(list);
    EXPECT_EQ(dot.AnchoredPosition(), placed) << "a layout asked for by name is laid out whole";
}

}  // namespace
