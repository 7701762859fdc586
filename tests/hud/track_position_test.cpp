#include "hud/fight/track_position.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/scenes.h"
#include "hud/fight/world_bars.h"
#include "hud/hud_part_path.h"
#include "hud/world/hud_cover.h"
#include "support/game/game_test.h"
#include "ui/layouts.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Vec2;

/// The player stands where the camera looks; the camera does not follow.
class TrackMarkers : public GameTest {
protected:
    TrackMarkers() {
        game.ArriveHome();
        camera = engine::Camera::Main();
        player = &Spawn(fmt::format("at: [{}, {}]\nCEntity: {{}}", View().x, View().y));
        game.Step();
        CGameSceneMgr::SetCharacterEntity(player->Get<CEntity>());
    }
    Vec2 View() const { return Vec2(camera->GetNode().Position()); }
    /// A tracked object this far from the middle of the view, in screen pixels.
    engine::Node& Tracked(Vec2 v2Pixels, bool bActiveInScreen = true) const {
        const Vec2 v2World = camera->ScreenToWorld(engine::Screen::Size() / 2.0f + v2Pixels);
        return Spawn(
            fmt::format("at: [{}, {}]\nCTrackPosition_Base: {{m_pSprite: icon_wood.png, m_pSprite_Arrow: "
                        "hud_track_arrow.png, m_bActiveInScreen: {}}}",
                        v2World.x, v2World.y, bActiveInScreen));
    }
    static CUI_Game_TrackPosition& Window() { return *FindWnd<CUI_Game_TrackPosition>(); }
    static CUITrackPosition& Marker(engine::Node& tracked) {
        return *Window().MarkerOf(tracked.Get<CTrackPosition_Base>());
    }
    static Vec2 At(CUITrackPosition& marker) { return marker.GetNode().GetRect().AnchoredPosition(); }
    static float Scale() { return CLayoutMgr::Instance()->GetCanvasFactoryScale(); }
    static bool IconShown(CUITrackPosition& marker) { return marker.m_pImg_Icon->GetNode().IsActiveSelf(); }

    engine::Camera* camera = nullptr;
    engine::Node* player = nullptr;
};

// Off to the right and a little below, where the edge is free between the attack stick and the run button.
TEST_F(TrackMarkers, AnObjectOffTheRightEdgeIsMarkedOnThatEdgeInsetByTheMarkersWidth) {
    const Vec2 v2Offset{3000, -400};
    engine::Node& tracked = Tracked(v2Offset);
    game.Step();
    CUITrackPosition& marker = Marker(tracked);
    const Vec2 v2Half = engine::Screen::Size() / 2.0f;
    EXPECT_NEAR(At(marker).x, (v2Half.x - 72) / Scale(), 0.01f);
    EXPECT_NEAR(At(marker).y, (v2Half.x - 72) * v2Offset.y / v2Offset.x / Scale(), 0.01f);
    EXPECT_TRUE(IconShown(marker));
    // The arrow's left side points along the way to the object.
    EXPECT_NEAR(marker.m_pPanel_Arrow->Right().x, -engine::Normalized(v2Offset).x, 1e-4f);
    EXPECT_NEAR(marker.m_pPanel_Arrow->Right().y, -engine::Normalized(v2Offset).y, 1e-4f);
    EXPECT_EQ(marker.m_pPanel_Arrow->LocalScale().x, 1);
}

TEST_F(TrackMarkers, AnObjectFarBelowAndLeftIsMarkedWhereTheLineFromTheMiddleCrossesTheEdge) {
    // Between the sticks, where the play screen leaves the edge free.
    const Vec2 v2Offset{-600, -1500};
    engine::Node& tracked = Tracked(v2Offset);
    game.Step();
    const Vec2 v2Half = engine::Screen::Size() / 2.0f;
    // The bottom edge comes first, at an angle of 45 degrees or more to the horizontal.
    const float k = std::max(600 / v2Half.x, 1500 / v2Half.y);
    const float fSin = 1500 / glm::length(v2Offset);
    const float fLength = glm::length(v2Offset) / k - 72 / fSin;
    const Vec2 v2Expected = engine::Normalized(v2Offset) * fLength / Scale();
    EXPECT_NEAR(At(Marker(tracked)).x, v2Expected.x, 0.05f);
    EXPECT_NEAR(At(Marker(tracked)).y, v2Expected.y, 0.05f);
    game.Screenshot("hud/track_markers");
}

// Where the edge is taken by the play screen, the marker is drawn in along its line until it stands clear: it hides
// neither the move stick, the panels nor the run button, and still points the same way.
TEST_F(TrackMarkers, AMarkerAtTheEdgeStandsClearOfTheSticksAndPanels) {
    for (const Vec2& v2Offset : {Vec2{-1500, -1500}, Vec2{-3000, 250}, Vec2{1500, 1500}, Vec2{3000, 20}}) {
        engine::Node& tracked = Tracked(v2Offset);
        game.Step();
        CUITrackPosition& marker = Marker(tracked);
        const engine::Rect drawn = marker.GetNode().GetRect().WorldRect();
        for (const char* szPart : {"Joystick_Move/Back", "Panel_Task", "Panel_Status", "Panel_SmallMap",
                                   "Panel_NotJoystick", "Joystick_FastRun"})
            EXPECT_FALSE(game.Shown(szPart).GetRect().WorldRect().Overlaps(drawn)) << szPart << " " << v2Offset.x;
        const Vec2 v2At = At(marker);
        EXPECT_NEAR(v2At.x * v2Offset.y - v2At.y * v2Offset.x, 0, glm::length(v2At) * glm::length(v2Offset) * 1e-4f)
            << "along the line to the object";
        EXPECT_GT(glm::length(v2At), 150 / Scale());
        tracked.Destroy();
        game.Step();
    }
    Tracked({-1500, -1500});
    Tracked({3000, 20});
    game.Step();
    game.Screenshot("hud/track_marker_clear_of_the_stick");
}

// In a shared place the chat stands at the upper left: a friend off that side is marked clear of its card and its
// fold button.
TEST_F(TrackMarkers, AMarkerOffTheUpperLeftStandsClearOfTheChatOfASharedPlace) {
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
    ShowWnd(eUIWnd::UI_Lan_Input);
    ShowWnd(eUIWnd::UI_Lan_Chat);
    game.Pass(1);
    for (const Vec2& v2Offset : {Vec2{-1500, 900}, Vec2{-3000, 300}, Vec2{-400, 1500}}) {
        engine::Node& tracked = Tracked(v2Offset);
        game.Step();
        const engine::Rect drawn = Marker(tracked).GetNode().GetRect().WorldRect();
        for (const char* szPart : {"Panel_Chat", "Bt_Visible"})
            EXPECT_FALSE(game.Shown(szPart).GetRect().WorldRect().Overlaps(drawn)) << szPart << " " << v2Offset.x;
        tracked.Destroy();
        game.Step();
    }
    Tracked({-1500, 900});
    game.Step();
    game.Screenshot("hud/track_marker_clear_of_the_chat");
}

// In a shared place a creature's name stood on the friend's marker at the edge: the labels of the world stay under the
// markers at the edge as under the other controls, and show again once the marker has gone from over them.
TEST_F(TrackMarkers, ANameOfTheWorldBeneathAMarkerAtTheEdgeIsHiddenUntilTheMarkerLeavesIt) {
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
    ShowWnd(eUIWnd::UI_Lan_Input);
    game.Pass(1);
    // At the top edge, clear of the controls, which hide the names beneath them as well.
    engine::Node& friendOffTheEdge = Tracked({-300, 3000});
    game.Step();
    engine::Node& name = Spawn("from: world/place_sign");
    name.GetInChildren<engine::WorldText>()->SetText("豪猪 (55)");
    const Vec2 v2Under = camera->ScreenToWorld(game.PositionOf(Marker(friendOffTheEdge).GetNode()));
    name.SetPosition({v2Under.x, v2Under.y, 0});
    const auto Shown = [&] {
        const auto listPart = name.GetAllInChildren<engine::TintedRenderer>();
        return !listPart.empty() && std::ranges::all_of(listPart, [](auto* pPart) { return pPart->GetColor().a > 0; });
    };
    game.Step(2);
    EXPECT_FALSE(Shown()) << "the name and its plate are hidden under the marker";
    game.Screenshot("hud/track_marker_over_a_name");

    // The friend comes into sight: the marker, now over the friend alone, leaves the name be.
    const Vec2 v2InSight = camera->ScreenToWorld(engine::Screen::Size() / 2.0f + Vec2{-200, 0});
    friendOffTheEdge.SetPosition({v2InSight.x, v2InSight.y, 0});
    game.Step(2);
    EXPECT_TRUE(Shown());
    friendOffTheEdge.SetPosition({camera->ScreenToWorld(engine::Screen::Size() / 2.0f + Vec2{-300, 3000}), 0});
    game.Step(2);
    EXPECT_FALSE(Shown());
    friendOffTheEdge.Destroy();
    game.Step(2);
    EXPECT_TRUE(Shown()) << "and again once the marker has gone";
}

// The friend stands by the porcupine king: the friend's tag is a name of the world like the king's, which climbs over
// the king's rather than sitting on it, and hides nothing. (Beneath a marker at the edge the king's name is hidden, as
// beneath any control.)
TEST_F(TrackMarkers, TheFriendsTagByACreaturesNameStandsClearOfItAndHidesNothing) {
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
    ShowWnd(eUIWnd::UI_Lan_Input);
    game.Pass(1);
    engine::Node& king = Spawn(R"Y(
SpriteRenderer: {sprite: icon_wood.png, size: [2.5, 2.5]}
children:
  Info:
    at: [0, 1.6]
    children:
      Lb_Name:
        CStackedWorldLabel: {}
        WorldText: {text: "豪猪王 (210)", size: 0.22, color: "#fff4dc", sortingLayer: UI, order: 21}
        children:
          Plate: {SpriteRenderer: {sprite: hud_name_plate.png, size: [1.2, 0.3], sortingLayer: UI, order: 20}}
)Y");
    // The friend's character as the shared places make it, marked at the edge while out of sight.
    engine::Node& partner = Spawn("from: lan/lan_player");
    const Vec2 v2Half = engine::Screen::Size() / 2.0f;
    const auto PlaceAt = [&](engine::Node& node, Vec2 v2Pixels) {
        const Vec2 v2World = camera->ScreenToWorld(v2Half + v2Pixels);
        node.SetPosition({v2World.x, v2World.y, 0});
    };
    const auto Shown = [](engine::Node& label) {
        const auto listPart = label.GetAllInChildren<engine::TintedRenderer>();
        return !listPart.empty() && std::ranges::all_of(listPart, [](auto* pPart) { return pPart->GetColor().a > 0; });
    };
    engine::Node& kingsName = *king.Find("Lb_Name");
    engine::Node& tag = *partner.Find("PartnerTag")->Find("Lb_Name");
    PlaceAt(king, {0, v2Half.y * 0.35f});
    // The friend stands where its tag, at its own place, would sit on the king's name.
    const Vec2 v2Name = camera->WorldToScreen(Vec2(kingsName.Position())) - v2Half;
    const Vec2 v2TagAbove =
        camera->WorldToScreen(Vec2(tag.Position())) - camera->WorldToScreen(Vec2(partner.Position()));
    PlaceAt(partner, v2Name - v2TagAbove + Vec2{10, 4});
    const auto Box = [&](engine::Node& label) {
        return ScreenRectOf(*camera, label.GetInChildren<engine::WorldText>()->WorldBounds());
    };
    game.Step(3);
    EXPECT_FALSE(Box(tag).Overlaps(Box(kingsName))) << "the tag has climbed over the king's name";
    EXPECT_TRUE(Shown(kingsName)) << "the tag over it hides nothing";
    EXPECT_TRUE(Shown(tag));
    game.Screenshot("hud/partner_tag_over_a_name");
}

TEST_F(TrackMarkers, InSightTheMarkerSitsOnTheObjectOrGoesAway) {
    engine::Node& shown = Tracked({300, 200});
    engine::Node& hidden = Tracked({-300, 200}, false);
    game.Step();
    CUITrackPosition& marker = Marker(shown);
    EXPECT_NEAR(At(marker).x, 300 / Scale(), 0.05f);
    EXPECT_NEAR(At(marker).y, 200 / Scale(), 0.05f);
    EXPECT_FALSE(IconShown(marker));
    EXPECT_EQ(marker.m_pPanel_Arrow->LocalScale().x, -1);
    EXPECT_FALSE(Marker(hidden).GetNode().IsActiveSelf());
}

// A newcomer saw the marker over the signpost at her feet stand on her own name: it moves beside the name, on the side
// of the place, and still points on to it.
TEST_F(TrackMarkers, InSightAMarkerThatWouldStandOnHerNameMovesBesideIt) {
    game.ResizeScreen(1280, 720);
    // The character who came home stands where the camera looks, in the way of the one walked here: her name goes.
    std::vector<engine::Node*> listHomeName;
    for (CUICharacterName* pHome : engine::EnabledOfKind<CUICharacterName>()) listHomeName.push_back(&pHome->GetNode());
    for (engine::Node* pHome : listHomeName) pHome->SetActive(false);
    engine::Node& name = Spawn("from: ui/fight/world_name_plate\nat: [0, -0.6]", player);
    name.Find<engine::WorldText>("Lb_Name")->SetText("Ahe");
    game.Step();
    const auto* pName = name.Find<engine::WorldText>("Lb_Name");
    const engine::Rect onTheScreen = ScreenRectOf(*camera, pName->WorldBounds());
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    // Just below her and a little to either side, where her name is, and a little further off, where the pin clears
    // her name but the arrow that stands back from it toward her would not, as it stood on her name by the trailhead.
    for (const Vec2& v2Aside :
         {Vec2{-8, 0}, Vec2{8, 0}, Vec2{10, -45}, Vec2{-10, -45}, Vec2{55, -15}, Vec2{-55, -15}}) {
        const float fAside = v2Aside.x;
        engine::Node& tracked = Tracked((onTheScreen.min + onTheScreen.max) / 2.0f - v2Middle + v2Aside);
        game.Step();
        CUITrackPosition& marker = Marker(tracked);
        const engine::Rect drawn = marker.GetNode().GetRect().WorldRect();
        EXPECT_FALSE(drawn.Overlaps(onTheScreen)) << fAside;
        EXPECT_FALSE(marker.m_pImg_Arrow->GetNode().GetRect().WorldRect().Overlaps(onTheScreen))
            << v2Aside.x << ", " << v2Aside.y << ": its arrow";
        EXPECT_EQ(At(marker).x < 0, fAside < 0) << "on the side of the place";
        if (fAside == 8) game.Screenshot("hud/track_marker_beside_her_name");
        if (fAside == 10) game.Screenshot("hud/track_marker_arrow_beside_her_name");
        tracked.Destroy();
        game.Step();
    }
}

// A newcomer saw the arrow over the beetles' nest drawn over the first digit of Ahe's own hit points: in sight, neither
// the pin nor its arrow lies on her bars or on the number beside them, and the arrow still points on to the place.
TEST_F(TrackMarkers, InSightThePinsArrowIsNotDrawnOverHerOwnBarsAndHitPoints) {
    game.ResizeScreen(1280, 720);
    engine::Node& bar = Spawn("from: ui/fight/world_bar\nat: [0, 0.72]\nscale: [1.3, 1.8]", player);
    engine::Node& hp = Spawn("CUICharacterHP: {}", player);
    engine::Node& number =
        Spawn("at: [0.74, 0.72]\nWorldText: {text: '', size: 0.27, align: Left, sortingLayer: UI}", player);
    number.SetName("HPNumber");
    hp.Get<CUICharacterHP>()->m_pLb_HP = number.Get<engine::WorldText>();
    number.Get<engine::WorldText>()->SetText("68/100");
    game.Step(2);
    std::optional<engine::Rect> drawn;
    for (const engine::Node* pPart : {&bar, &number}) {
        for (const engine::Renderer* pPiece : pPart->GetAllInChildren<engine::Renderer>()) {
            const engine::Rect rect = ScreenRectOf(*camera, pPiece->WorldBounds());
            drawn = drawn ? engine::Rect{glm::min(drawn->min, rect.min), glm::max(drawn->max, rect.max)} : rect;
        }
    }
    ASSERT_TRUE(drawn) << "her bars are drawn";
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    // Just beyond her bars and the number, where the arrow that stands back from the pin toward her lay on them, as by
    // the nest, and on the number itself.
    const float fOut = 50 * Scale();
    for (const Vec2& v2At :
         {Vec2{drawn->max.x - 20, drawn->max.y + fOut * 0.7f}, Vec2{drawn->Center().x + 30, drawn->max.y + fOut * 0.7f},
          drawn->Center(), Vec2{drawn->max.x - 30, drawn->Center().y}}) {
        SCOPED_TRACE(fmt::format("at {}, {}", v2At.x, v2At.y));
        engine::Node& tracked = Tracked(v2At - v2Middle);
        game.Step(2);
        CUITrackPosition& marker = Marker(tracked);
        const engine::Rect arrow = marker.m_pImg_Arrow->GetNode().GetRect().WorldRect();
        EXPECT_FALSE(drawn->Overlaps(arrow)) << "its arrow on her bars";
        EXPECT_FALSE(drawn->Overlaps(marker.GetNode().GetRect().WorldRect())) << "the pin on her bars";
        if (v2At == drawn->Center()) game.Screenshot("hud/track_marker_clear_of_her_bars");
        tracked.Destroy();
        game.Step();
    }
}

// A newcomer saw the arrow over the beetles' nest drawn on a beetle's name beside it: in sight, neither the pin nor its
// arrow lies on a name that is seen, and the arrow still points on to the place.
TEST_F(TrackMarkers, InSightThePinsArrowIsNotDrawnOverAName) {
    game.ResizeScreen(1280, 720);
    engine::Node& sign = Spawn("from: world/place_sign");
    sign.GetInChildren<engine::WorldText>()->SetText("Nest-eater beetle (22)");
    const Vec2 v2Name = camera->ScreenToWorld(engine::Screen::Size() / 2.0f + Vec2{150, -150});
    sign.SetPosition({v2Name.x, v2Name.y, 0});
    game.Step(2);
    ASSERT_GT(sign.GetInChildren<engine::WorldText>()->GetColor().a, 0) << "the name is seen, clear of the controls";
    const engine::Rect name = ScreenRectOf(*camera, sign.GetInChildren<engine::WorldText>()->WorldBounds());
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    for (const Vec2& v2At : {name.Center(), Vec2{name.max.x - 10, name.Center().y}, Vec2{name.min.x + 6, name.min.y}}) {
        SCOPED_TRACE(fmt::format("at {}, {}", v2At.x, v2At.y));
        engine::Node& tracked = Tracked(v2At - v2Middle);
        game.Step(2);
        CUITrackPosition& marker = Marker(tracked);
        EXPECT_FALSE(name.Overlaps(marker.m_pImg_Arrow->GetNode().GetRect().WorldRect()));
        EXPECT_FALSE(name.Overlaps(marker.GetNode().GetRect().WorldRect()));
        const Vec2 v2Arrow = marker.m_pImg_Arrow->GetNode().GetRect().WorldRect().Center();
        EXPECT_GT(glm::dot(glm::normalize(v2At - v2Middle), glm::normalize(v2Arrow - v2Middle)), 0.9f)
            << "it still points the way to the place";
        if (v2At == name.Center()) game.Screenshot("hud/track_marker_clear_of_a_name");
        tracked.Destroy();
        game.Step();
    }
}

// A place in sight but behind the small map or the move stick is still pointed at: its marker comes in along the line
// from the player until it stands clear of them.
TEST_F(TrackMarkers, InSightBehindAPanelTheMarkerComesInTowardsThePlayerUntilItIsClear) {
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    for (const char* szPart : {"Panel_SmallMap", "Joystick_Move/Back"}) {
        const engine::Rect panel = game.Shown(szPart).GetRect().WorldRect();
        const Vec2 v2Behind = (panel.min + panel.max) / 2.0f - v2Middle;
        engine::Node& tracked = Tracked(v2Behind);
        game.Step();
        CUITrackPosition& marker = Marker(tracked);
        EXPECT_FALSE(panel.Overlaps(marker.GetNode().GetRect().WorldRect())) << szPart;
        const Vec2 v2At = At(marker);
        EXPECT_LT(glm::length(v2At), glm::length(v2Behind) / Scale()) << szPart;
        EXPECT_NEAR(v2At.x * v2Behind.y - v2At.y * v2Behind.x, 0, glm::length(v2At) * glm::length(v2Behind) * 1e-3f)
            << szPart << ": along the line from the player to the place";
        EXPECT_FALSE(IconShown(marker));
        if (std::string_view(szPart) == "Panel_SmallMap") game.Screenshot("hud/track_marker_in_sight_behind_the_map");
        tracked.Destroy();
        game.Step();
    }
}

// The playtest saw the task's arrow under the use button: where every spot along the line in to the player is shut,
// the marker goes to the nearest open spot about where it would stand, on the screen, and still points on to the place.
TEST_F(TrackMarkers, InSightWhereTheWayInIsShutTheMarkerStandsInTheNearestOpenSpot) {
    game.ResizeScreen(1280, 720);
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    const struct {
        const char* szWhat;
        Vec2 v2Place;
        engine::Rect shut;
    } listCase[] = {
        {"to the lower right, behind a button on its way",
         {280, 180},
         {v2Middle + Vec2{60, 40}, v2Middle + Vec2{360, 260}}},
        {"to the left, behind a long panel", {-300, 0}, {v2Middle + Vec2{-420, -40}, v2Middle + Vec2{-80, 60}}},
    };
    for (const auto& c : listCase) {
        engine::Node& tracked = Tracked(c.v2Place);
        game.Step();
        CUITrackPosition& marker = Marker(tracked);
        const engine::Rect listShut[] = {c.shut};
        const CUITrackPosition::sNodeData data =
            Window().CalculateNodeData(*camera, *player, *tracked.Get<CTrackPosition_Base>(), listShut);
        marker.Refresh(data);
        const engine::Rect pin = marker.GetNode().GetRect().WorldRect();
        const engine::Rect arrow = marker.m_pImg_Arrow->GetNode().GetRect().WorldRect();
        EXPECT_TRUE(data.bActive) << c.szWhat;
        EXPECT_FALSE(c.shut.Overlaps(pin)) << c.szWhat << ": the pin";
        EXPECT_FALSE(c.shut.Overlaps(arrow)) << c.szWhat << ": its arrow";
        const engine::Rect screen{{0, 0}, engine::Screen::Size()};
        EXPECT_TRUE(screen.Contains(pin.min) && screen.Contains(pin.max)) << c.szWhat << ": on the screen";
        EXPECT_LT(glm::distance(pin.Center(), v2Middle + c.v2Place), 260) << c.szWhat << ": about the place";
        EXPECT_NEAR(data.v3Dir.x, glm::normalize(c.v2Place).x, 1e-3f) << c.szWhat << ": it points on to the place";
        tracked.Destroy();
        game.Step();
    }
}

TEST_F(TrackMarkers, DisablingTheObjectRemovesItsMarkerAndEnablingGivesANewOne) {
    engine::Node& tracked = Tracked({3000, 0});
    game.Step();
    engine::Ref<CUITrackPosition> pFirst = &Marker(tracked);
    tracked.SetActive(false);
    EXPECT_FALSE(Window().MarkerOf(tracked.Get<CTrackPosition_Base>()));
    game.Step();
    EXPECT_FALSE(pFirst);
    tracked.SetActive(true);
    EXPECT_TRUE(Window().MarkerOf(tracked.Get<CTrackPosition_Base>()));
}

TEST_F(TrackMarkers, TheMarkersStayAwayWhileTheMapOfTheValleyIsOpen) {
    engine::Node& tracked = Tracked({3000, 0});
    game.Step();
    ShowWnd(eUIWnd::UI_Game_GoOutMap);
    game.Step(10);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    EXPECT_FALSE(Marker(tracked).GetNode().IsActiveSelf());

    HideWnd(eUIWnd::UI_Game_GoOutMap);
    game.Step(2);
    EXPECT_TRUE(Marker(tracked).GetNode().IsActiveSelf());
}

TEST_F(TrackMarkers, AResizedScreenMovesTheMarkersToItsNewEdge) {
    engine::Node& tracked = Tracked({3000, 0});
    game.Step();
    game.ResizeScreen(1280, 1024);
    tracked.SetPosition(tracked.Position());
    game.Step(2);
    EXPECT_NEAR(At(Marker(tracked)).x, (640 - 72) / Scale(), 0.05f);
}

// The task's pin over a place in sight drew its arrow over the weapon disc's wear bar, which hangs below the disc, and
// over a boar's words: a pin of the world stays under the controls as the labels do, measured by what they draw, and
// clear of what is said. Its arrow, which stands back toward the player, is kept clear as well.
TEST_F(TrackMarkers, InSightNeitherThePinNorItsArrowIsDrawnOverTheWearBarOrSomeonesWords) {
    game.ResizeScreen(1280, 720);
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    // A worn weapon in the slot shows its bar.
    engine::Node& bar = *FindHudPart(*FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode(), "Slider_Endurance");
    bar.SetLocalScale({1, 1, 1});
    const Vec2 v2Boar = camera->ScreenToWorld(engine::Screen::Size() / 2.0f + Vec2{-260, 40});
    engine::Node& boar = Spawn(fmt::format("at: [{}, {}]", v2Boar.x, v2Boar.y));
    game.Step(2);
    Systems().tipsSystem->ShowHeadTalk(&boar, "Grunt! Off my acorns!");
    game.Pass(1);
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    const engine::Rect wear = bar.GetRect().WorldRect();
    engine::Node& words = *engine::Scenes::FindNode("HeadTalk")->Children().front()->FindChild("Content/Bubble");
    const engine::Rect said = ScreenRectOf(*camera, words.GetRect().WorldRect());
    const struct {
        const char* szWhat;
        engine::Rect avoid;
        Vec2 v2At;
    } listCase[] = {
        {"on the wear bar", wear, wear.Center()},
        {"just above the wear bar", wear, wear.Center() + Vec2{0, 30}},
        {"beside the wear bar", wear, {wear.min.x - 20, wear.Center().y}},
        {"on the boar's words", said, said.Center()},
        {"on the end of the boar's words", said, {said.max.x - 10, said.Center().y}},
    };
    for (const auto& c : listCase) {
        engine::Node& tracked = Tracked(c.v2At - v2Middle);
        game.Step(2);
        CUITrackPosition& marker = Marker(tracked);
        EXPECT_FALSE(c.avoid.Overlaps(marker.GetNode().GetRect().WorldRect())) << c.szWhat << ": the pin";
        EXPECT_FALSE(c.avoid.Overlaps(marker.m_pImg_Arrow->GetNode().GetRect().WorldRect()))
            << c.szWhat << ": its arrow";
        if (c.v2At == wear.Center()) game.Screenshot("hud/track_marker_clear_of_the_wear_bar");
        if (c.v2At == said.Center()) game.Screenshot("hud/track_marker_clear_of_the_words");
        tracked.Destroy();
        game.Step();
    }
}

// A sentry's words ran under the task's pin as he walked up, the pin having placed itself before his bubble moved in
// that frame: whichever moves first, the pin in sight never stands on words that are said, in any frame.
TEST_F(TrackMarkers, InSightThePinKeepsOffTheWordsOfOneWhoWalksUnderIt) {
    game.ResizeScreen(1280, 720);
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    engine::Node& tracked = Tracked({0, -150});
    game.Step(2);
    const Vec2 v2From = camera->ScreenToWorld(v2Middle + Vec2{-420, -170});
    const Vec2 v2To = camera->ScreenToWorld(v2Middle + Vec2{420, -170});
    engine::Node& sentry = Spawn(fmt::format("at: [{}, {}]", v2From.x, v2From.y));
    game.Step();
    Systems().tipsSystem->ShowHeadTalk(&sentry, "Who's there? Oh, one of ours.");
    game.Pass(1.5f);
    engine::Node& words = *engine::Scenes::FindNode("HeadTalk")->Children().front()->FindChild("Content/Bubble");
    CUITrackPosition& marker = Marker(tracked);
    int nOnTheWords = 0;
    constexpr int kSteps = 40;
    for (int nStep = 1; nStep <= kSteps; ++nStep) {
        const Vec2 v2At = glm::mix(v2From, v2To, static_cast<float>(nStep) / kSteps);
        sentry.SetPosition({v2At.x, v2At.y, 0});
        game.Step();
        ASSERT_TRUE(words.IsActiveInHierarchy()) << "he is still talking";
        const engine::Rect said = ScreenRectOf(*camera, words.GetRect().WorldRect());
        const bool bOnThem = said.Overlaps(marker.GetNode().GetRect().WorldRect()) ||
                             said.Overlaps(marker.m_pImg_Arrow->GetNode().GetRect().WorldRect());
        if (bOnThem && nOnTheWords++ == 0) game.Screenshot("hud/track_marker_on_the_walking_words");
        if (nStep == kSteps / 2) game.Screenshot("hud/track_marker_off_the_walking_words");
    }
    EXPECT_EQ(nOnTheWords, 0) << "frames in which the pin stood on his words";
}

// Off the upper right corner, beyond the weapon disc and its wear bar: the pin at the edge and its
// arrow, which stands out toward the edge, are drawn in clear of them.
TEST_F(TrackMarkers, AtTheEdgeThePinAndItsArrowStandClearOfTheWearBar) {
    game.ResizeScreen(1280, 720);
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    engine::Node& bar = *FindHudPart(*FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode(), "Slider_Endurance");
    bar.SetLocalScale({1, 1, 1});
    game.Step(2);
    const Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    const engine::Rect wear = bar.GetRect().WorldRect();
    for (const float fFar : {4.0f, 8.0f}) {
        engine::Node& tracked = Tracked((wear.Center() - v2Middle) * fFar);
        game.Step(2);
        CUITrackPosition& marker = Marker(tracked);
        EXPECT_FALSE(wear.Overlaps(marker.GetNode().GetRect().WorldRect())) << fFar;
        EXPECT_FALSE(wear.Overlaps(marker.m_pImg_Arrow->GetNode().GetRect().WorldRect())) << fFar;
        if (fFar == 4) game.Screenshot("hud/track_marker_at_the_edge_by_the_wear_bar");
        tracked.Destroy();
        game.Step();
    }
}

/// Where the saving note stands on the screen once it has slid in, in pixels, or none while it is away.
std::optional<engine::Rect> SavingNote() {
    engine::Node* pNote = FindWnd(eUIWnd::UI_Common_SaveTips)->GetNode("Panel_Tips");
    if (!pNote->IsActiveInHierarchy()) return std::nullopt;
    return pNote->GetRect().WorldRect();
}

// The playtest saw "Saved" laid over the task's pin at the lower right, where the note stands in its corner: while the
// note shows, the pin stands clear of it, still on its line to the place, and is back at the edge once it has gone.
TEST_F(TrackMarkers, APinAtTheEdgeStandsClearOfTheSavingNote) {
    CGameSystem::Instance().SaveToDB(nullptr, true);
    game.StepUntil([] { return SavingNote().has_value(); }, 2);
    game.Pass(0.4f);
    const engine::Rect corner = *SavingNote();
    game.StepUntil([] { return !SavingNote(); }, 6);

    engine::Node& tracked = Tracked({1150, -800});
    game.Step();
    CUITrackPosition& marker = Marker(tracked);
    const auto Drawn = [&] {
        std::vector<engine::Rect> list;
        for (const engine::Image* pPart : {marker.m_pImg_Icon.Get(), marker.m_pImg_Arrow.Get()})
            if (pPart->GetNode().IsActiveInHierarchy()) list.push_back(pPart->GetNode().GetRect().WorldRect());
        return list;
    };
    const auto Meets = [&](const engine::Rect& note) {
        return std::ranges::any_of(Drawn(), [&](const engine::Rect& part) { return part.Overlaps(note); });
    };
    const Vec2 v2AtTheEdge = At(marker);
    ASSERT_TRUE(Meets(corner)) << "the pin stands where the note comes";

    CGameSystem::Instance().SaveToDB(nullptr, true);
    game.StepUntil([] { return SavingNote().has_value(); }, 2);
    game.Pass(0.4f);
    game.Screenshot("hud/track_marker_clear_of_the_saving_note");
    EXPECT_FALSE(Meets(*SavingNote())) << "the note lies over the pin";
    const Vec2 v2At = At(marker);
    EXPECT_NEAR(v2At.x * -800 - v2At.y * 1150, 0, glm::length(v2At) * glm::length(Vec2{1150, -800}) * 1e-4f)
        << "along the line to the place";

    game.StepUntil([] { return !SavingNote(); }, 6);
    game.Step();
    EXPECT_EQ(At(marker), v2AtTheEdge) << "back at the edge";
}

}  // namespace
