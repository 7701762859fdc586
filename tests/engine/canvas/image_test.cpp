/*
 * Shows Image nodes described as text, renders a frame and reads back single pixels, so that each
 * shape can be compared as a short string such as "#.#.".
 */
#include "engine/canvas/image.h"

#include "canvas_test.h"

using namespace engine;

namespace {

class Images : public CanvasTest {
protected:
    /// Which quarters of the screen's middle are white: top left, top right, bottom left, bottom right.
    std::string WhiteQuarters() {
        // One look serves all four samples, each 40 pixels from the middle (960, 540) both ways
        // and so well inside a 200 by 200 image.
        const auto frame = player.Look();
        std::string quarters;
        for (const int y : {580, 500}) {
            for (const int x : {920, 1000}) quarters += frame->GetPixel(x, y).r > 0.9f ? '#' : '.';
        }
        return quarters;
    }
};

TEST_F(Images, FillInEveryWay) {
    // A radial 0.75 runs 270 degrees clockwise from the top, which leaves the top left dark.
    const std::pair<std::string, std::string_view> cases[] = {
        {"amount: 0.5", "#.#."},
        {"amount: 0.5, fill: Downwards", "##.."},
        {"amount: 0.75, fill: Radial", ".###"},
        {"amount: 1, fill: Radial", "####"},
        {"amount: 0.5, fill: Radial, hub: [0.5, 0], start: 180, sweep: -180", "#.#."},
        {"keepAspect: true", "...."},
    };
    for (const auto& [fields, quarters] : cases) {
        Node& image = Show("{size: [200, 200], Image: {" + fields + "}}");
        EXPECT_EQ(WhiteQuarters(), quarters) << fields;
        // Left alive, this image would still paint its quarters in the next case's frame.
        image.DestroyNow();
    }
}

TEST_F(Images, DrawAPolygonAndFadeWithTheirGroup) {
    Node& group = Show("{CanvasGroup: {}, children: {Area: {Image: {}}}}");
    Named("Area").Get<Image>()->SetPolygon({{0, 0}, {200, 0}, {0, 200}}, {0, 1, 2});
    // The sample at (40, 40) from the middle lies inside the triangle, since 40 + 40 < 200.
    EXPECT_EQ(WhiteQuarters(), ".#..");

    group.Get<CanvasGroup>()->alpha = 0.5f;
    EXPECT_NEAR(player.Look()->GetPixel(1000, 580).r, 0.55f, 0.06f);
}

}  // namespace
