#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/fight/track_position.h"
#include "hud/input/see_through_hud.h"
#include "hud/world/hud_cover.h"
#include "hud/world/unbounded.h"
#include "setting_out.h"
#include "story/fsm/fsm_part.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

/// How opaque a backing is drawn: its colour's opacity, faded by its own and its part's fades.
float DrawnOpacityOf(const engine::Node& backing) {
    return FadeOf(backing) * backing.Get<engine::Image>()->GetColor().a;
}

/// The backing fades to show what lies beneath, yet stays opaque enough behind the words for them to read clearly.
void ExpectFadedBehindReadableWords(const engine::Node& backing) {
    EXPECT_LT(DrawnOpacityOf(backing), backing.Get<engine::Image>()->GetColor().a * 0.8f)
        << "what lies beneath shows through the backing";
    EXPECT_GE(DrawnOpacityOf(backing), kBackingBehindWordsAlpha - 0.01f) << "the words read over the backing";
}

/// Ahe on a desktop's screen, walking by the arrow keys, with what tells whether the world under the play screen is
/// seen.
class OpenJourney : public SettingOutJourney {
protected:
    explicit OpenJourney(sKept kept) : SettingOutJourney(kept) {}
    /// In English at 1280 by 720, once the play screen is up.
    void OnTheDesktop() {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        game.Step(5);
    }
    static const engine::Camera& Camera() { return *engine::Camera::Main(); }
    /// What the thing's pictures in the world cover on the screen.
    static std::optional<engine::Rect> OnTheScreen(const engine::Node& thing) {
        std::optional<engine::Rect> box;
        for (const engine::Renderer* pPart : thing.GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || pPart->GetSortingLayer() == engine::SortingLayer::UI)
                continue;
            // A light that it carries reaches further than anything drawn of it, and has no bounds of its own.
            const engine::Rect world = pPart->WorldBounds();
            if (!(world.Size().x <= kUnbounded && world.Size().y <= kUnbounded)) continue;
            const engine::Rect rect = ScreenRectOf(Camera(), world);
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box;
    }
    engine::Rect Drawn(std::string_view szPart) const {
        return *DrawnOfHudPart(game.Shown(szPart), eHudPartDrawn::Shown);
    }
    /// Walks by the arrow keys until the middle of the thing lies under that part of the play screen; the camera
    /// follows her, so each leg goes as far as the thing still stands from the part.
    void PutUnder(const engine::Node& thing, std::string_view szPart) {
        for (int nLeg = 0; nLeg < 3; ++nLeg) {
            const std::optional<engine::Rect> box = OnTheScreen(thing);
            ASSERT_TRUE(box) << "the thing is drawn";
            if (Drawn(szPart).Contains(box->Center())) return;
            const engine::Vec2 v2Shift =
                Camera().ScreenToWorld(Drawn(szPart).Center()) - Camera().ScreenToWorld(box->Center());
            WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(hero->GetNode().Position()) - v2Shift,
                              {.fReach = 0.2f});
            game.Pass(0.5f);
        }
        const std::optional<engine::Rect> box = OnTheScreen(thing);
        ASSERT_TRUE(box && Drawn(szPart).Overlaps(*box)) << "the thing lies under " << szPart;
    }
    /// Walks until the thing lies under the task panel, and gives the backings of the panel's rows; its words stay
    /// whole over it.
    std::vector<const engine::Node*> TaskBackingsOver(const char* szThing) {
        PutUnder(*engine::Scenes::FindNode(szThing), "Panel_Task");
        game.Step(2);
        engine::Node& panel = game.Shown("Panel_Task");
        std::vector<const engine::Node*> listBacking;
        for (engine::Node* pRow : panel.Children()) {
            if (const engine::Node* pBacking = pRow->IsActiveInHierarchy() ? pRow->FindChild("BG") : nullptr)
                listBacking.push_back(pBacking);
        }
        EXPECT_FALSE(listBacking.empty()) << "the panel shows a task";
        EXPECT_GE(FadeOf(panel), 0.85f) << "its words stay whole";
        return listBacking;
    }
    /// Turns the clock on to ten at night.
    void OnToTheNight() {
        IClockSystem& clock = *Systems().clockSystem;
        const int nHour = clock.GetGameTimeDisplay().hourOfDay();
        clock.AddGameTime(((22 - nHour + 24) % 24) * 3600);
        game.Step(10);
        ASSERT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Night);
    }
    /// The task's markers, the pins at the edge and the arrows in sight, each clear of every control and on the screen;
    /// with `bMarked`, there is one.
    static void ExpectTheWayInTheOpen(const std::string& szWhere, bool bMarked = true) {
        const std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
        const engine::Rect screen = ScreenRectOf(Camera(), Camera().View());
        int nMarks = 0;
        const auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        if (!pTrack || !pTrack->GetRootNode()) return ADD_FAILURE() << szWhere << ": no track window";
        for (const CUITrackPosition* pMarker : pTrack->GetRootNode()->GetAllInChildren<CUITrackPosition>()) {
            if (!pMarker->GetNode().IsActiveInHierarchy()) continue;
            for (const engine::Image* pPart : {pMarker->m_pImg_Icon.Get(), pMarker->m_pImg_Arrow.Get()}) {
                if (!pPart || !pPart->GetNode().IsActiveInHierarchy()) continue;
                ++nMarks;
                const engine::Rect drawn = pPart->GetNode().GetRect().WorldRect();
                EXPECT_TRUE(std::ranges::none_of(listControl, [&](const engine::Rect& c) { return c.Overlaps(drawn); }))
                    << szWhere << ": the task's mark under a control";
                EXPECT_TRUE(screen.Contains(drawn.min) && screen.Contains(drawn.max))
                    << szWhere << ": the task's mark cut at the edge";
            }
        }
        if (bMarked) EXPECT_GT(nMarks, 0) << szWhere << ": the task shows its way";
    }
};

/// Ahe at home with the workbench and the campfire up.
class WorldInTheOpen : public OpenJourney {
protected:
    WorldInTheOpen() : OpenJourney(sKept{"after_the_roast"}) { OnTheDesktop(); }
};

/// Ahe in Pinewind Forest, Old Pine's neighbour, on her way back from the road.
class WorldInTheOpenInTheForest : public OpenJourney {
protected:
    WorldInTheOpenInTheForest() : OpenJourney(sKept{"after_the_road"}) {
        SetOutFor(kForest, "松风林");
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        OnTheDesktop();
    }
};

/// Ahe in Pinewind Forest on her first visit, with Old Pine's chest still shut.
class WorldInTheOpenAtTheCabin : public OpenJourney {
protected:
    WorldInTheOpenAtTheCabin() : OpenJourney(sKept{"after_the_roast"}) {
        SetOutFor(kForest, "松风林");
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        OnTheDesktop();
    }
};

// The playtest lost the campfire under the hand's disc at the top right and the workbench's west end under the bag
// button: a control over a thing to use lets it be seen through it. Meanwhile the task's way stays in the open.
// Faded whole, the disc let the ground beneath swallow what Ahe held and the count left of it ("1" over a boulder):
// its discs fade as the panels' backings do, and what it says over them stays whole.
TEST_F(WorldInTheOpen, AThingToUseIsSeenThroughTheControlOverItAndTheWayStaysInTheOpen) {
    const struct {
        const char* szThing;
        const char* szPart;
        const char* szShot;
        bool bSaysSomething;
    } listCase[] = {
        {"Building_2", "Panel_Weapon", "campfire_under_the_hand_disc", true},
        {"Building_1", "Bt_Bag", "workbench_under_the_bag_button", false},
    };
    for (const auto& c : listCase) {
        SCOPED_TRACE(c.szShot);
        const engine::Node& thing = *engine::Scenes::FindNode(c.szThing);
        PutUnder(thing, c.szPart);
        game.Step(2);
        engine::Node& part = game.Shown(c.szPart);
        if (!c.bSaysSomething) {
            EXPECT_LT(FadeOf(part), 1) << "the control lets the thing be seen";
            EXPECT_LE(FadeOf(part), kControlSeeThroughAlpha) << "as much as over anything of note but a foe";
        } else {
            EXPECT_EQ(FadeOf(part), 1) << "what it says stays whole";
            std::vector<const engine::Node*> listDisc;
            for (const engine::Image* pImage : part.GetAllInChildren<engine::Image>()) {
                if (pImage->GetNode().Name() == "BG" && pImage->GetNode().IsActiveInHierarchy())
                    listDisc.push_back(&pImage->GetNode());
            }
            ASSERT_FALSE(listDisc.empty()) << "the disc is drawn";
            for (const engine::Node* pDisc : listDisc) ExpectFadedBehindReadableWords(*pDisc);
        }
        ExpectTheWayInTheOpen(c.szShot);
        game.Screenshot(std::string("journeys/open_") + c.szShot);
    }
}

// By day the task panel hid a sentry and the workbench under its backing while the bag button let them be seen: its
// backing fades, and its words stay whole. Faded as far as the buttons, the backing let a branch or a sentry beneath
// read as drawn over the words: it keeps enough behind them to read by.
TEST_F(WorldInTheOpen, ByDayTheTaskPanelLetsTheBenchBeSeenAsTheButtonsDo) {
    ASSERT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Day);
    for (const engine::Node* pBacking : TaskBackingsOver("Building_1")) ExpectFadedBehindReadableWords(*pBacking);
    game.Screenshot("journeys/open_task_panel_over_the_bench_by_day");
}

// The playtest lost Old Pine under the place card and the task panel at his cabin's corner of the forest: the place
// card lets him be seen through its backing, and keeps its words.
TEST_F(WorldInTheOpenInTheForest, OldPineIsSeenThroughThePlaceCard) {
    const engine::Node& oldPine = *engine::Scenes::FindNode("OldPine");
    PutUnder(oldPine, "Panel_Status");
    game.Step(2);
    engine::Node& card = game.Shown("Panel_Status");
    ExpectFadedBehindReadableWords(*card.FindChild("BG"));
    EXPECT_GE(FadeOf(card), 0.85f) << "its words stay whole";
    ExpectTheWayInTheOpen("Old Pine under the place card", false);
    game.Screenshot("journeys/open_old_pine_under_the_place_card");
}

// At night the task panel kept its backing and hid Old Pine's chest, where the task sent her: by night as by day it
// lets what lies beneath be seen as the buttons do, and keeps its words whole.
TEST_F(WorldInTheOpenAtTheCabin, AtNightTheTaskPanelLetsOldPinesChestBeSeen) {
    OnToTheNight();
    for (const engine::Node* pBacking : TaskBackingsOver("Chest")) ExpectFadedBehindReadableWords(*pBacking);
    ExpectTheWayInTheOpen("the chest under the task panel at night", false);
    game.Screenshot("journeys/open_task_panel_over_old_pines_chest_at_night");
}

// The playtest came up the trail and along the path into Old Pine's yard, where the task sends her to open his chest,
// and found the chest under the task panel; she saw it only once she had walked on past him. All the way up to him,
// and where she stands by him, the chest is in the open whenever any of it is on the screen: under none of the panels
// of words.
TEST_F(WorldInTheOpenAtTheCabin, OldPinesChestIsInTheOpenAsSheComesUpToHim) {
    const engine::Node& chest = *engine::Scenes::FindNode("Chest");
    const engine::Node& oldPine = *engine::Scenes::FindNode("OldPine");
    const engine::Rect screen = ScreenRectOf(Camera(), Camera().View());
    int nSeen = 0;
    std::optional<engine::Vec2> whereHidden;
    const auto LooksForTheChest = [&] {
        const std::optional<engine::Rect> box = OnTheScreen(chest);
        if (!box || !screen.Overlaps(*box)) return false;
        ++nSeen;
        // The round controls fade over a thing to use and let it be seen; the panels keep their words over it.
        std::vector<engine::Rect> listOver;
        for (const char* szPart : {"Panel_Status", "Panel_Task", "Panel_BuffTips", "Panel_Notify"}) {
            if (!game.IsShown(szPart)) continue;
            if (const auto drawn = DrawnOfHudPart(game.Shown(szPart), eHudPartDrawn::Shown)) listOver.push_back(*drawn);
        }
        if (!whereHidden && std::ranges::any_of(listOver, [&](const engine::Rect& r) { return r.Overlaps(*box); })) {
            whereHidden = engine::Vec2(hero->GetNode().Position());
            game.Screenshot("journeys/open_old_pines_chest_hidden_on_the_way_in");
        }
        return false;
    };
    WalkRoundWithKeys(game, hero->GetNode(), {24, 13.4f}, {.fReach = 0.3f, .stop = LooksForTheChest});
    WalkUpToWithKeys(game, hero->GetNode(), oldPine, 1.6f, LooksForTheChest);
    game.Pass(0.5f);
    LooksForTheChest();
    game.Screenshot("journeys/open_old_pines_chest_by_him");
    EXPECT_GT(nSeen, 0) << "the chest comes into sight on the way to him";
    EXPECT_FALSE(whereHidden) << "under a panel with her at " << whereHidden->x << ", " << whereHidden->y;
}

/// The screen that a newcomer plays on, and the thing that the task in hand points to as she comes in.
struct sInSight {
    const char* szWay;
    int nWidth;
    int nHeight;
    int nScene;
    /// What the task points to, and where she walks on her way to it before she goes up to it.
    const char* szThing;
    std::vector<engine::Vec2> listVia;
    /// Where she walks first, before she looks: the way to where the way up to it is seen from.
    std::vector<engine::Vec2> listFirst = {};
};

const sInSight kInSight[] = {
    // Up the trail into the clearing and along to the path in, or straight over from the top of the trail.
    {"old_pine_along_the_path_in_720", 1280, 720, kForest, "OldPine", {{24, 13.4f}}},
    {"old_pine_along_the_path_in_1080", 1920, 1080, kForest, "OldPine", {{24, 13.4f}}},
    {"old_pine_from_the_top_of_the_trail_720", 1280, 720, kForest, "OldPine", {{23.6f, 11.5f}}},
    {"old_pine_from_the_top_of_the_trail_1080", 1920, 1080, kForest, "OldPine", {{23.6f, 11.5f}}},
    {"sign_up_board_from_the_hall_door_720", 1280, 720, kBoxingHall, "SignUp", {{8, 2.2f}}},
    {"sign_up_board_from_the_hall_door_1080", 1920, 1080, kBoxingHall, "SignUp", {{8, 2.2f}}},
    // In at the yard's gate from the lane, to the loose stones and the tall grass in the west of the yard.
    {"stones_inside_the_gate_720", 1280, 720, kHome, "Stones1", {}, {{20, 7.4f}, {20, 9.6f}}},
    {"grass_in_the_yard_from_the_gate_720", 1280, 720, kHome, "Grass1", {}, {{20, 7.4f}, {20, 9.6f}}},
};

class WhatTheTaskPointsToInSight : public OpenJourney, public testing::WithParamInterface<sInSight> {
protected:
    WhatTheTaskPointsToInSight() : OpenJourney(sKept{"after_the_roast"}) {}
};

// The playtest lost Old Pine under the task panel as his cabin came into view up the trail, and the boxing hall's
// sign-up board as she came in at its door; the yard's stones lay under it, seen from the gate. Each stands where,
// from the moment any of it is on the screen until she is at it, the task panel covers none of it, on a small desktop
// screen as on a large one.
TEST_P(WhatTheTaskPointsToInSight, NothingOfItLiesUnderTheTaskPanelOnTheWayUpToIt) {
    const sInSight& way = GetParam();
    OnTheDesktop();
    game.ResizeScreen(way.nWidth, way.nHeight);
    if (way.nScene != kHome) TravelTo(game, way.nScene);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(0.5f);
    engine::Node& thing = *engine::Scenes::FindNode(way.szThing);
    // A pile of the yard lies there, grown back since it was last picked.
    if (auto* pPile = thing.Get<CFSMPart>(); pPile && way.nScene == kHome) {
        pPile->Trigger(2);
        game.Step(3);
    }
    int nSeen = 0;
    std::optional<engine::Vec2> whereHidden;
    const auto looks = [&] {
        const engine::Rect screen = ScreenRectOf(Camera(), Camera().View());
        const std::optional<engine::Rect> box = OnTheScreen(thing);
        if (!box || !screen.Overlaps(*box) || !game.IsShown("Panel_Task")) return false;
        ++nSeen;
        const auto panel = DrawnOfHudPart(game.Shown("Panel_Task"), eHudPartDrawn::Shown);
        if (!whereHidden && panel && panel->Overlaps(*box)) {
            whereHidden = engine::Vec2(hero->GetNode().Position());
            game.Screenshot(fmt::format("journeys/in_sight_{}_hidden", way.szWay));
        }
        return false;
    };
    for (const engine::Vec2& v2Via : way.listFirst) WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.2f});
    game.Pass(0.3f);
    for (const engine::Vec2& v2Via : way.listVia)
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f, .stop = looks});
    WalkUpToWithKeys(game, hero->GetNode(), thing, 1.6f, looks);
    game.Pass(0.5f);
    looks();
    game.Screenshot(fmt::format("journeys/in_sight_{}", way.szWay));
    EXPECT_GT(nSeen, 0) << "it comes into sight on the way";
    EXPECT_FALSE(whereHidden) << "under the task panel with her at " << whereHidden->x << ", " << whereHidden->y;
}

INSTANTIATE_TEST_SUITE_P(EachScreen, WhatTheTaskPointsToInSight, testing::ValuesIn(kInSight),
                         [](const testing::TestParamInfo<sInSight>& info) { return info.param.szWay; });

}  // namespace
