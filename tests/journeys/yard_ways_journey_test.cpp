#include <gmock/gmock.h>

#include <fmt/format.h>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "setting_out.h"
#include "support/game/drawn_bodies.h"
#include "support/game/walking.h"

namespace {

/// Somewhere in or about the yard that a newcomer walks to: a door, a plot or a thing by the gate; outside the fences,
/// she goes there by the gate.
struct sSpot {
    const char* szName;
    engine::Vec2 v2At;
    bool bOutside = false;
};

/// Inside the gate and below it on the lane.
constexpr engine::Vec2 kInsideTheGate{20, 9.3f};
constexpr engine::Vec2 kBelowTheGate{20, 7.4f};

/// Ahe at home after her first roast, the workbench and the campfire up, as a newcomer is when she walks about the
/// yard for the first tasks.
class YardWays : public SettingOutJourney {
protected:
    YardWays() : SettingOutJourney(sKept{"after_the_roast"}) { game.ResizeScreen(1280, 720); }

    /// Walks there with the arrow keys from where she last went, by the gate when it lies on the other side of the
    /// fences. Held up on the way, it says where, and puts her back inside the gate.
    void GoTo(const sSpot& spot, std::vector<std::string>& listStuck) {
        if (&spot == pAt_) return;
        std::vector<engine::Vec2> listWay;
        if (pAt_->bOutside != spot.bOutside)
            listWay = pAt_->bOutside ? std::vector{kBelowTheGate, kInsideTheGate}
                                     : std::vector{kInsideTheGate, kBelowTheGate};
        listWay.push_back(spot.v2At);
        const std::string szWay = fmt::format("{}_to_{}", pAt_->szName, spot.szName);
        pAt_ = &spot;
        try {
            for (const engine::Vec2& v2To : listWay) WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.3f});
        } catch (const std::exception& stuck) {
            game.Screenshot(fmt::format("yard_ways/stuck_{}", szWay));
            listStuck.push_back(fmt::format("{}: {}", szWay, stuck.what()));
            hero->GetNode().SetPosition(engine::ToVec3(kInsideTheGate));
            game.Step(2);
            pAt_ = &kGate;
        }
    }

    static constexpr sSpot kGate{"gate", kInsideTheGate};
    /// She comes home by the gate.
    const sSpot* pAt_ = &kGate;
};

/// The doors of the yard and its plots, and the things by the gate that a task sends her to.
constexpr sSpot kYardSpots[] = {
    {"gate", kInsideTheGate},
    {"house_door", {20, 15.8f}},
    {"workbench", {17.8f, 12.0f}},
    {"campfire", {24.8f, 12.2f}},
    {"tent_plot", {27, 19.4f}},
    {"furnace_plot", {23.6f, 20.4f}},
    {"field_plot", {14.2f, 18.4f}},
    {"pen_plot", {12.4f, 15.2f}},
    {"signpost", {17.2f, 9.9f}},
    {"crate_by_the_gate", {14.4f, 10.2f}},
    {"branches_across_the_fence", {14.6f, 9.1f}},
    {"well", {14.5f, 11.0f}},
    {"stall_plot", {14.4f, 2.4f}, true},
    {"room_plot", {6.4f, 18.2f}, true},
    {"lumber_yard_plot", {32, 18.4f}, true},
};

/// Setting out from one of the yard's spots, by its place in the list.
class YardWaysFrom : public YardWays, public testing::WithParamInterface<std::size_t> {};

// From each door of the yard and each plot, and from the things by the gate that a task sends her to, to each other
// and back, the arrow keys take her there, stepping round what stands in her way: nothing holds her in a corner between
// two things, such as the crate by the gate and the signpost.
TEST_P(YardWaysFrom, TheKeysTakeHerFromEachDoorAndPlotToEachOther) {
    const sSpot& from = kYardSpots[GetParam()];
    std::vector<std::string> listStuck;
    for (const sSpot& to : kYardSpots) {
        GoTo(from, listStuck);
        GoTo(to, listStuck);
    }
    EXPECT_THAT(listStuck, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachSpot, YardWaysFrom, testing::Range<std::size_t>(0, std::size(kYardSpots)),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(kYardSpots[info.param].szName);
                         });

// Under the crate by the gate, pressed up against it and walked on toward the gate, she slides down the slope of the
// signpost's foot and on under its arms, rather than into the nook between the crate and the post that held her.
TEST_F(YardWays, SheWalksOnFromUnderTheCratePastTheSignpost) {
    WalkRoundWithKeys(game, hero->GetNode(), kInsideTheGate, {.fReach = 0.3f});
    WalkRoundWithKeys(game, hero->GetNode(), {15.8f, 9.3f}, {.fReach = 0.12f});
    engine::Node& paint = DrawBodies();
    game.HoldFor(engine::Key::W, 0.6f);
    game.Hold(engine::Key::D);
    game.Pass(0.3f);
    game.Screenshot("yard_ways/from_under_the_crate_past_the_signpost");
    game.Pass(0.5f);
    game.Release(engine::Key::D);
    paint.Destroy();
    const engine::Vec3 v3At = hero->GetNode().Position();
    EXPECT_GT(v3At.x, 17.0f) << "held up at " << v3At.x << ", " << v3At.y;
}

}  // namespace
