#include "hud/world/boxes_near.h"

#include <map>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

std::vector<engine::Rect> OverlappingByEveryBox(const std::vector<engine::Rect>& listBox, const engine::Rect& near) {
    std::vector<engine::Rect> list;
    for (const engine::Rect& box : listBox) {
        if (box.Overlaps(near)) list.push_back(box);
    }
    return list;
}

// A look through the squares finds exactly what a look at every box finds, in the boxes' order: a battle's plates
// over a field, plates straddling the squares' edges or touching the place only at an edge, a banner wider than the
// squares, a box far off the field, plates of a crowd spread so far apart that the squares must widen, and places off
// the field, larger than the squares or touching nothing.
TEST(BoxesNear, FindsWhatLookingAtEveryBoxFindsInTheirOrder) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(0, 60);
    const auto plate = [](float fX, float fY) { return engine::Rect{{fX, fY}, {fX + 1.2f, fY + 0.4f}}; };

    std::vector<engine::Rect> listBattle;
    for (int n = 0; n < 400; ++n) listBattle.push_back(plate(across(random), across(random)));
    std::vector<engine::Rect> listOnEdges;
    for (int n = 0; n < 100; ++n)
        listOnEdges.push_back(plate(static_cast<float>(n % 10) * 6 - 1.2f, static_cast<float>(n / 10) * 6 - 0.4f));
    std::vector<engine::Rect> listWithOddOnes = listBattle;
    listWithOddOnes.insert(listWithOddOnes.begin() + 100, engine::Rect{{-50, 10}, {150, 12}});
    listWithOddOnes.insert(listWithOddOnes.begin() + 200, plate(1e9f, 5));
    std::vector<engine::Rect> listSpread;
    for (int n = 0; n < 50; ++n) listSpread.push_back(plate(static_cast<float>(n) * 1000, static_cast<float>(n % 7)));

    std::vector<engine::Rect> listNear;
    for (int n = 0; n < 200; ++n) {
        const float fX = across(random) - 5, fY = across(random) - 5;
        listNear.push_back({{fX, fY}, {fX + 7, fY + 6.5f}});
    }
    // Touching a plate's corner only, off the field, larger than the squares, and a point.
    listNear.push_back({{-7, -7}, {listOnEdges[0].min.x, listOnEdges[0].min.y}});
    listNear.push_back({{-500, -500}, {-490, -490}});
    listNear.push_back({{-100, -100}, {100, 100}});
    listNear.push_back({{30, 30}, {30, 30}});
    listNear.push_back({{24998, 0}, {25005, 8}});

    const std::map<std::string, std::vector<engine::Rect>> boxesByName{{"battle", listBattle},
                                                                       {"on edges", listOnEdges},
                                                                       {"odd ones", listWithOddOnes},
                                                                       {"spread", listSpread},
                                                                       {"none", {}}};
    CBoxesNear boxes(6);
    std::size_t nFound = 0;
    for (const auto& [szName, listBox] : boxesByName) {
        SCOPED_TRACE(szName);
        // Kept again over what was kept before, as each frame keeps its own.
        boxes.Keep(listBattle);
        boxes.Keep(listBox);
        for (const engine::Rect& near : listNear) {
            std::vector<engine::Rect> listFound;
            boxes.Near(near, listFound);
            EXPECT_EQ(listFound, OverlappingByEveryBox(listBox, near))
                << fmt::format("near [{}, {}] to [{}, {}]", near.min.x, near.min.y, near.max.x, near.max.y);
            nFound += listFound.size();
        }
    }
    EXPECT_GT(nFound, 400u) << "the looks found next to nothing";
}

// A look near one fighter of a large battle weighs the plates about it, not the battle's: as many as in a small one.
TEST(BoxesNear, ALookWeighsOnlyTheBoxesAboutItsPlace) {
    const auto battle = [](int nSide) {
        std::vector<engine::Rect> list;
        for (int n = 0; n < nSide * nSide; ++n) {
            const float fX = static_cast<float>(n % nSide) * 4, fY = static_cast<float>(n / nSide) * 4;
            list.push_back({{fX, fY + 1}, {fX + 1.2f, fY + 1.4f}});
        }
        return list;
    };
    const engine::Rect near{{18, 18}, {25, 24.5f}};
    CBoxesNear boxes(6);
    std::vector<engine::Rect> listFound;
    // The first looks weigh every box, until the squares are laid out.
    const auto look = [&] {
        listFound.clear();
        for (int n = 0; n <= CBoxesNear::kLooksWithoutSquares; ++n) boxes.Near(near, listFound);
    };
    boxes.Keep(battle(10));
    look();
    const std::size_t nSmall = boxes.LastWeighed();
    boxes.Keep(battle(40));
    look();
    EXPECT_LE(boxes.LastWeighed(), nSmall);
    EXPECT_LT(boxes.LastWeighed(), 40u);
    EXPECT_EQ(listFound.size(),
              (CBoxesNear::kLooksWithoutSquares + 1) * OverlappingByEveryBox(battle(10), near).size());
}

}  // namespace
