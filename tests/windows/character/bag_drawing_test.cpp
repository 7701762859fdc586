#include <gmock/gmock.h>

#include "core/game_system.h"
#include "engine/canvas/graphic.h"
#include "engine/platform/device.h"
#include "engine/render/frame.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"

namespace {

/// Single things, one row each, more than the bag shows at once.
constexpr int kSingleItems[] = {1001, 1004, 1101, 3001, 3002};
constexpr int kEach = 40;
/// Drawn frames after which a list that stands still is copied.
constexpr int kStill = 5;

bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && std::ranges::equal(a.Pixels(), b.Pixels());
}

/// The bag is open, full, and every row of its list has been built.
class BagDrawing : public GameTest {
protected:
    BagDrawing() {
        game.ArriveHome();
        game.ResizeScreen(1280, 720);
        for (const int nItem : kSingleItems)
            Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, nItem, kEach, false);
        Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, kBerries, 3, false);
        game.Click("Bt_Bag");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
        game.StepUntil([&] { return !List().IsRefreshing(); }, 30);
        game.Pass(1);
    }

    CScrollList& List() const { return *game.Shown("ScrollList_Warehouse").Get<CScrollList>(); }
    engine::StillView& Still() const { return *game.Shown("ScrollList_Warehouse/Viewport").Get<engine::StillView>(); }

    /// Whether the frame that was drawn last copied the list's rows from their picture.
    static bool CopiedTheRows() {
        const engine::DrawList& drawn = engine::LastDrawn();
        return !drawn.stills.empty();
    }
    /// The frame drawn as it is, and drawn again without the list's picture.
    std::pair<std::shared_ptr<engine::Texture>, std::shared_ptr<engine::Texture>> WithAndWithout() {
        auto with = game.Look();
        EXPECT_TRUE(CopiedTheRows());
        Still().SetEnabled(false);
        auto without = game.Look();
        EXPECT_FALSE(CopiedTheRows());
        Still().SetEnabled(true);
        return {with, without};
    }
};

// A bag that stands still is copied from one picture, pixel for pixel what its rows would draw, in few batches.
TEST_F(BagDrawing, AStillBagIsCopiedFromOnePictureThatLooksTheSame) {
    engine::Device& device = engine::Device::Shared();
    for (int i = 0; i < kStill; ++i) game.Look();
    device.CountPixels(true);
    auto [with, without] = WithAndWithout();
    device.CountPixels(false);
    EXPECT_TRUE(SamePixels(*with, *without));
    const int nDrawn = device.BatchesDrawn();
    const double fDrawn = device.PixelsWritten();
    device.CountPixels(true);
    for (int i = 0; i < kStill; ++i) game.Look();
    device.CountPixels(false);
    EXPECT_TRUE(CopiedTheRows());
    const int nCopied = device.BatchesDrawn();
    EXPECT_LT(device.PixelsWritten(), fDrawn - 100'000)
        << "the copy stands for the rows' pixels and the frame's beneath them";
    // Drawn without the list at all, the frame's batches are those of all else: however the rows' pictures fall on
    // the atlas pages, the copy stands for all of their batches with two, its own and the second half of the window's
    // run that it parts.
    engine::Node& viewport = game.Shown("ScrollList_Warehouse/Viewport");
    viewport.SetActive(false);
    game.Look();
    const int nWithoutTheList = device.BatchesDrawn();
    viewport.SetActive(true);
    EXPECT_LT(nCopied, nDrawn) << "and for the batches of the rows";
    EXPECT_LE(nCopied, nWithoutTheList + 2) << "for all of them";
    game.Screenshot("windows/bag_standing_still");
}

// Whatever changes what the list shows has it drawn afresh at once, and copied again once it stands still: a scroll, a
// hover, a tab, a count.
TEST_F(BagDrawing, WhatChangesTheListIsDrawnAtOnceAndCopiedOnceItStandsStill) {
    const auto settle = [&] {
        for (int i = 0; i < kStill; ++i) game.Look();
        auto [with, without] = WithAndWithout();
        EXPECT_TRUE(SamePixels(*with, *without));
    };
    settle();
    const auto before = game.Look();

    game.TurnWheel("ScrollList_Warehouse", -3);
    const auto scrolled = game.Look();
    EXPECT_FALSE(CopiedTheRows()) << "a frame whose list has moved draws its rows";
    EXPECT_FALSE(SamePixels(*before, *scrolled));
    settle();

    game.MovePointer(game.PositionOf("ScrollList_Warehouse"));
    game.Look();
    settle();

    game.Click("Tab_Food");
    game.StepUntil([&] { return !List().IsRefreshing(); });
    settle();
    game.Click("Tab_Gear");
    game.StepUntil([&] { return !List().IsRefreshing(); });
    settle();

    const auto full = game.Look();
    Systems().containerSystem->RemoveMaterialFromContainer(1, eContainerTypeEnum::Bag, kSingleItems[0], kEach, false);
    game.Step(2);
    game.StepUntil([&] { return !List().IsRefreshing(); });
    const auto fewer = game.Look();
    EXPECT_FALSE(SamePixels(*full, *fewer)) << "the rows of the things taken out are gone at once";
    settle();
}

}  // namespace
