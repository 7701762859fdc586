/*
 * Checks where the world map's camera may stand, which elements the small map lists, and the marks
 * that a pulsing marker queues for it. Each test arrives home first, spawns its nodes from YAML
 * text, and reads the result from the node or from the static lists of CUIInputSmallmap. Home
 * brings entries of its own into those lists, so membership is tested rather than the whole list.
 */
#include "world/map/small_map_element.h"

#include "engine/physics/collider.h"
#include "hud/input_smallmap.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"

using engine::Node;

namespace {

class Maps : public GameTest {
protected:
    Maps() { game.ArriveHome(); }

    static CWorldMapCamera& Rig(std::string_view szBounds = "") {
        // szBounds lands inside the braces of the CWorldMapCamera component, so an empty one
        // leaves its limits at their defaults.
        Node& rig =
            Spawn(fmt::format("at: [20, 20]\nCWorldMapCamera: {{{}}}\nchildren: {{Lens: {{at: [0, 0, -10], "
                              "active: false, Camera: {{size: 5}}}}}}",
                              szBounds));
        return *rig.Get<CWorldMapCamera>();
    }
    static engine::Vec2 At(const CWorldMapCamera& rig) { return engine::Vec2(rig.GetNode().Position()); }
};

TEST_F(Maps, TheWorldMapStaysWithinTheFixedBoundsAndTheEditorsBounds) {
    auto& pinned = Rig();
    EXPECT_EQ(CWorldMapCamera::Instance(), &pinned);
    // With default limits x is held at 10 and y between 2 and 10: a focus of (30, 7) keeps its y
    // and loses its x.
    for (const auto& [v2Focus, v2Held] : {std::pair{engine::Vec2(0, 0), engine::Vec2(10, 2)},
                                          {engine::Vec2(30, 7), engine::Vec2(10, 7)},
                                          {engine::Vec2(50, 50), engine::Vec2(10, 10)}}) {
        pinned.SetFocusPos(v2Focus);
        EXPECT_EQ(At(pinned), v2Held);
    }

    auto& wide = Rig("fLimit_X_Min: -100, fLimit_X_Max: 100, fLimit_Y_Min: -100, fLimit_Y_Max: 100");
    wide.SetFocusPos({-5, 90});
    // Limits of 100 do not widen the fixed ones: x -5 is still raised to 10 and y 90 cut to 40.
    EXPECT_EQ(At(wide), engine::Vec2(10, 40));
    wide.SetFocusPos({25, 12});
    EXPECT_EQ(At(wide), engine::Vec2(25, 12));
}

TEST_F(Maps, AnElementKeepsItsOutlineAndIsOnTheMapWhileItIsShown) {
    Node& camp = Spawn("PolygonCollider: {points: [[0, 0], [2, 0], [1, 2]]}\nCSmallMapElement: {orderZ: 2}");
    const auto& element = *camp.Get<CSmallMapElement>();
    EXPECT_EQ(element.polygonPoints().size(), 3U);
    // The collider is gone once the element has its three points, so the outline must be read from
    // the element.
    EXPECT_FALSE(camp.Get<engine::PolygonCollider>());
    // The player's character is on the map too.
    EXPECT_THAT(CUIInputSmallmap::GetElements(), testing::Contains(camp.Get<CSmallMapElement>()));
    camp.SetActive(false);
    EXPECT_THAT(CUIInputSmallmap::GetElements(), testing::Not(testing::Contains(camp.Get<CSmallMapElement>())));
}

TEST_F(Maps, AMarkerPulsesEveryFewSecondsWhileItIsEnabled) {
    // Hidden, the play screen's small map leaves the markers waiting.
    FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->Hide();
    Node& nest = Spawn(
        "at: [3, 4]\nCSmallmapCreateTemplate: {m_pSmallmapCreateTemplate: Mark, m_Radius: 1.5, "
        "m_fTimeFrequency: 2}\nchildren: {Mark: {active: false}}");
    game.Pass(4.1f);
    const auto listQueued = CUIInputSmallmap::PendingMarks();
    // Pulses at about 0, 2 and 4 seconds make three; the size is twice the radius, 2 * 1.5 = 3.
    ASSERT_EQ(listQueued.size(), 3U);
    EXPECT_EQ(listQueued[0].v2WorldPos, engine::Vec2(3, 4));
    EXPECT_EQ(listQueued[0].v2WorldSize, engine::Vec2(3, 3));
    EXPECT_EQ(listQueued[0].fDestroyTime, 2);

    nest.Get<CSmallmapCreateTemplate>()->SetEnabled(false);
    game.Pass(4);
    // Disabling adds no further marks but leaves the queued ones in place.
    EXPECT_EQ(CUIInputSmallmap::PendingMarks().size(), 3U);
}

}  // namespace
