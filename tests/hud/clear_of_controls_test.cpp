#include <gtest/gtest.h>

#include "hud/world/hud_cover.h"

namespace {

const engine::Rect kView{{0, 0}, {1280, 720}};

// A name that reaches a little under the task panel moves out the short way; where a button stands on that side, it
// goes up, clear of both, as it does where another name stands there; one deep under a wide control, or against the
// edge of the screen, is left alone.
TEST(ClearOfControls, MovesANameTheShortestWayClearOfEveryControlWithinTheView) {
    const engine::Rect panel{{16, 464}, {323, 560}};
    const engine::Rect name{{300, 530}, {400, 550}};
    const engine::Rect justPanel[] = {panel};
    EXPECT_EQ(ClearOfControls(name, justPanel, kView), (engine::Vec2{27, 0}));

    const engine::Rect withAButtonRight[] = {panel, {{330, 500}, {420, 600}}};
    EXPECT_EQ(ClearOfControls(name, withAButtonRight, kView), (engine::Vec2{0, 74}));

    const engine::Rect anotherName[] = {{{330, 520}, {420, 545}}};
    EXPECT_EQ(ClearOfControls(name, justPanel, kView, anotherName), (engine::Vec2{0, 34})) << "not onto another name";

    const engine::Rect wide[] = {{{0, 300}, {1280, 720}}};
    EXPECT_EQ(ClearOfControls(name, wide, kView), std::nullopt) << "too far to go";

    const engine::Rect atTheEdge{{1200, 700}, {1290, 720}};
    const engine::Rect corner[] = {{{1100, 600}, {1280, 720}}};
    EXPECT_EQ(ClearOfControls(atTheEdge, corner, kView), std::nullopt) << "off the screen every short way";
}

}  // namespace
