/*
 * Checks the small map of the play screen through a live panel. The fixture shows the panel and
 * fires the event that builds its map, and the tests then spawn map elements or ask for timed
 * marks and let frames pass. Markers and marks are read back from the panel's nodes and weighed
 * against WorldToMap, so places are compared in the map's own units. The last test leaves the
 * panel aside and paints a grid straight into a texture.
 */
#include "hud/input_smallmap.h"

#include "engine/canvas/image.h"
#include "engine/render/texture.h"
#include "hud_panel_test.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "world/map/small_map_element.h"

namespace {

using engine::Vec2;

/// The shelter is 40 by 30 units; its grid is 280 by 210 cells in a view of 288 by 288.
class SmallMap : public HudPanelTest {
protected:
    SmallMap() : panel(ShowPanel("ui/hud/small_map", "anchors: [1, 1], at: [-200, -200]")) {
        // The play screen's own map would take the marks first.
        if (CUIBase* pHud = FindWnd(eUIWnd::UI_Game_Input_MainCharacter)) pHud->Hide();
        map = panel.Get<CUIInputSmallmap>();
        // This event builds the map, so it comes after the other map is hidden and this one is at
        // hand; the tests rely on a map that is already built.
        Events::Fire(eMSG::Scene_Init_Finish);
    }
    engine::Node& Element(Vec2 v2At, std::string_view szFields) const {
        return Spawn(fmt::format("at: [{}, {}]\nCSmallMapElement: {{{}}}", v2At.x, v2At.y, szFields));
    }
    // The marker is dereferenced unchecked, so a step must pass between spawning an element and
    // asking for its marker.
    CUIInputSmallmapElement& Marker(engine::Node& element) const {
        return *map->MarkerOf(element.Get<CSmallMapElement>());
    }
    static Vec2 At(const engine::Component& part) { return part.GetNode().GetRect().AnchoredPosition(); }

    engine::Node& panel;
    engine::Ref<CUIInputSmallmap> map;
};

TEST_F(SmallMap, AWideGridFillsTheWidthOfASquareView) {
    engine::Node& image = *panel.Find("RawImg_Map");
    ASSERT_TRUE(image.IsActiveSelf());
    EXPECT_FLOAT_EQ(image.GetRect().Size().x, 288);
    // The width decides the scale: 288 / 280 is about 1.029, and 210 cells at that scale make 216,
    // less than the view's 288. The middle of the shelter, (20, 15), then falls at half of 288 by
    // 216, which is (144, 108).
    EXPECT_FLOAT_EQ(image.GetRect().Size().y, 216);
    EXPECT_NEAR(map->ScaleIndex(), 288.0f / 280, 1e-5f);
    EXPECT_EQ(map->WorldToMap({20, 15}), Vec2(144, 108));
}

TEST_F(SmallMap, ObjectsGetMarkersInTheirOrderAndLoseThemWhenDisabled) {
    engine::Node& low = Element({10, 10}, "orderZ: 1, UIIcon: hud_map_player.png");
    engine::Node& high = Element({12, 10}, "orderZ: 3, UIIcon: hud_map_player.png");
    game.Step();
    // Spawned a step after the other two already have markers, so its marker must be put between
    // them rather than at the end.
    engine::Node& middle = Element({14, 10}, "orderZ: 2, UIIcon: hud_map_player.png");
    engine::Node& area = Element({20, 15}, "polygonBG: true, orderZ: 0");
    game.Step();
    const auto Index = [&](engine::Node& element) { return Marker(element).GetNode().SiblingIndex(); };
    EXPECT_LT(Index(low), Index(middle));
    EXPECT_LT(Index(middle), Index(high));
    EXPECT_LT(Index(area), Index(low));
    EXPECT_EQ(At(Marker(middle)), map->WorldToMap({14, 10}));

    low.SetPosition({16, 20, 0});
    game.Step();
    EXPECT_EQ(At(Marker(low)), map->WorldToMap({16, 20}));

    // Taken while the marker still exists; the reference turns false once the marker is destroyed,
    // which a plain pointer could not tell.
    engine::Ref<CUIInputSmallmapElement> pMarker = &Marker(high);
    high.SetActive(false);
    game.Step(2);
    EXPECT_FALSE(pMarker);
}

TEST_F(SmallMap, MarksAreSizedFromTheWorldUnlessTheyAskForNoSize) {
    engine::Node& mark = Spawn("active: false\nsize: [12, 12]\nImage: {sprite: smallmap_noise_ring.png}");
    CUIInputSmallmap::CreatePrefab(&mark, {10, 10}, 2);
    // The size is in world units: 288 pixels over 40 units give 7.2 for each, so 4 by 4 becomes
    // 28.8 by 28.8. The call above gives no size and keeps the template's 12 by 12. Both last two
    // seconds, hence the wait of 2.1 below.
    CUIInputSmallmap::CreatePrefab(&mark, {20, 15}, {4, 4}, 2);
    game.Step();
    engine::Node& elements = *panel.Find("Elements");
    // The player's arrow is a marker; the rest are the marks.
    const auto Marks = [&] {
        std::vector<engine::Node*> listMark;
        for (engine::Node* pChild : elements.Children()) {
            if (!pChild->Get<CUIInputSmallmapElement>() && !pChild->IsDoomed()) listMark.push_back(pChild);
        }
        return listMark;
    };
    const auto listMark = Marks();
    ASSERT_EQ(listMark.size(), 2U);
    EXPECT_EQ(listMark[0]->GetRect().Size(), Vec2(12, 12));
    EXPECT_EQ(listMark[1]->GetRect().Size(), map->WorldToMap({4, 4}));
    EXPECT_EQ(listMark[1]->GetRect().AnchoredPosition(), Vec2(144, 108));
    game.Screenshot("hud/small_map");
    game.Pass(2.1f);
    EXPECT_TRUE(Marks().empty());
}

TEST_F(SmallMap, MarksAskedForBeforeTheMapIsBuiltWaitAndAreDrawnOnceItIs) {
    engine::Node& mark = Spawn("active: false\nsize: [12, 12]\nImage: {sprite: smallmap_noise_ring.png}");
    // Hiding the image makes the map count as not yet built, so the mark asked for next has to
    // wait.
    panel.Find("RawImg_Map")->SetActive(false);
    CUIInputSmallmap::CreatePrefab(&mark, {10, 10}, 2);
    game.Step();
    EXPECT_EQ(CUIInputSmallmap::PendingMarks().size(), 1U);
    Events::Fire(eMSG::Scene_Init_Finish);
    EXPECT_EQ(CUIInputSmallmap::PendingMarks().size(), 1U) << "building the map keeps what waits for it";
    game.Step();
    EXPECT_TRUE(CUIInputSmallmap::PendingMarks().empty());
    int nDrawn = 0;
    for (engine::Node* pChild : panel.Find("Elements")->Children()) {
        if (!pChild->Get<CUIInputSmallmapElement>() && !pChild->IsDoomed()) ++nDrawn;
    }
    EXPECT_EQ(nDrawn, 1);
}

TEST_F(SmallMap, CellsThatTheGridLacksAreEmpty) {
    // Three rows are promised, but the second has one cell and the third is absent. Cells are
    // looked up by row and then column, so pixel (0, 1) is filled while (1, 1) and (1, 2) are
    // clear. Five cells are missing, yet the log gets a single line.
    const CSceneData::sSmallMapData grid{.unitWidth = 3, .unitHeight = 3, .mapData = {{{1, 1, 1}}, {{1}}}};
    const auto pTexture = PaintSmallmapGrid(grid);
    EXPECT_EQ(pTexture->GetPixel(2, 0), CUIDefine::sImgProp::smallmapMask);
    EXPECT_EQ(pTexture->GetPixel(0, 1).a, 1);
    EXPECT_EQ(pTexture->GetPixel(1, 1).a, 0);
    EXPECT_EQ(pTexture->GetPixel(1, 2).a, 0);
    EXPECT_EQ(CountLogLines("missing cells are empty"), 1);
}

}  // namespace
