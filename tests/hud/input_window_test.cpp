#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "data/language_mgr.h"
#include "data/tables/task_config.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/hud_part_path.h"
#include "hud/input/joystick.h"
#include "hud/input/see_through_hud.h"
#include "hud/world/hud_cover.h"
#include "hud_test.h"
#include "items/materials/material.h"
#include "player/character_system.h"
#include "story/tasks/task_system.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/common_dialog.h"
#include "ui/tips/important_tips.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

class MainInput : public HudTest {};

TEST_F(MainInput, TurnsEachJoystickEventIntoOneRecordOnlyWhileSomebodyListens) {
    game.Drag("Joystick_Attack", engine::Vec2(game.PositionOf("Joystick_Attack")) + engine::Vec2{0, 60});
    EXPECT_THAT(heard, IsEmpty());

    ListenToInput();
    const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
    game.PressPointer(v2Stick);
    game.MovePointer(v2Stick + engine::Vec2{60, 0});
    game.Pass(0.2f);
    game.ReleasePointer();
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard.front(), "Attack PointerDown 0,0");
    EXPECT_THAT(heard, Contains("Attack StartLongPress 60,0"));
    EXPECT_THAT(heard, Contains("Attack PointerUpdate 60,0"));
    EXPECT_EQ(heard.back(), "Attack PointerUpLongPress 60,0");

    heard.clear();
    game.Click("Joystick_FastRun");
    EXPECT_THAT(heard, ElementsAre("FastRun PointerDown 0,0", "FastRun PointerUpdate 0,0", "FastRun PointerUp 0,0"));
}

TEST_F(MainInput, HidingItCancelsEveryShownJoystickButTheOperateButton) {
    ListenToInput();
    Hud().Hide();
    EXPECT_THAT(heard, testing::UnorderedElementsAre("Move Cancel 0,0", "Attack Cancel 0,0", "FastRun Cancel 0,0"))
        << "the mount's button is hidden without a mount";
}

TEST_F(MainInput, ShowsTheFireButtonOnlyWhenARapidFireWeaponAsks) {
    EXPECT_FALSE(game.IsShown("Joystick_Shoot"));
    Hud().SetShootJoystickEnable(true);
    game.Pass(0.2f);
    ListenToInput();
    game.Hold(engine::Key::E);
    game.Release(engine::Key::E);
    EXPECT_THAT(heard, ElementsAre("Shoot PointerUpdate 0,0")) << "key E holds the fire button with updates alone";
    Hud().SetShootJoystickEnable(false);
    EXPECT_FALSE(game.IsShown("Joystick_Shoot"));
}

TEST_F(MainInput, MovesTheCharacterWithTheArrowKeys) {
    ListenToInput();
    game.HoldFor(engine::Key::Left, 0.3f);
    game.Step(2);
    EXPECT_EQ(heard.front(), "Move PointerDown 0,0");
    EXPECT_THAT(heard, Contains("Move PointerUpdate -1,0"));
    EXPECT_EQ(heard.back(), "Move PointerUp 0,0");
}

TEST_F(MainInput, HidesItsContentBehindTheCommonDialog) {
    engine::Node& down = *Hud().GetRootNode()->Find("Panel_Down");
    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = 101});
    game.Step();
    EXPECT_FALSE(down.IsActiveSelf());
    HideWnd(eUIWnd::UI_Common_Dialog);
    game.Step();
    EXPECT_TRUE(down.IsActiveSelf());
}

TEST_F(MainInput, LocksPanelGroupsUntilEveryHolderLetsGo) {
    using enum CUIInputPanelVisible::ePanelEnum;
    const engine::Node* pTopLeft = Hud().GetRootNode()->Find("Panel_TopLeft");
    Hud().PanelVisible_SubHideLock(TopLeft);
    Hud().PanelVisible_SubHideLock(TopLeft);
    Hud().PanelVisible_UnsubHideLock(TopLeft);
    EXPECT_FALSE(pTopLeft->IsActiveSelf());
    Hud().PanelVisible_UnsubHideLock(TopLeft);
    EXPECT_TRUE(pTopLeft->IsActiveSelf());
    Hud().PanelVisible_UnsubHideLock(TopLeft);
    Hud().PanelVisible_SubHideLock(TopLeft);
    EXPECT_FALSE(pTopLeft->IsActiveSelf()) << "a release without a lock leaves the count at 0";
    Hud().PanelVisible_UnsubHideLock(TopLeft);

    Hud().PanelVisible_SubHideLock(Null);
    EXPECT_TRUE(pTopLeft->IsActiveSelf()) << "a group that the HUD lacks is ignored";
}

TEST_F(MainInput, TheWorkerButtonSaysWhyItOpensNothing) {
    Hud().OnClickWorker();
    Refuse(eMSG::Vote_OpenSoliderUI);
    Hud().OnClickWorker();
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(1984)},
                                            CToldTips::sTip{eTipsUrgentType::Error, Tr(1965)}));
}

TEST_F(MainInput, TheShortcutButtonWarnsWhenTheCharacterIsBusy) {
    Refuse(eMSG::Vote_ChangeShortcut);
    Hud().OnClickChangeShortcut();
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Warning, Tr(4101)}));
}

TEST_F(MainInput, MenuButtonsClickButTheBagIsSilent) {
    game.Click("Bt_Bag");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Character));
    EXPECT_THAT(PlayingSounds(), Not(Contains(std::string(kSoundClick))));
    HideWnd(eUIWnd::UI_Game_Character);
    game.Step(2);

    game.Click("Bt_Save");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Save));
    EXPECT_THAT(PlayingSounds(), Contains(std::string(kSoundClick)));
}

TEST_F(MainInput, TheSettingsButtonOpensTheDesktopSettings) {
    game.Click("Bt_SteamSetting");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Setting_Steam));
    game.Screenshot("hud/desktop_settings");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Setting));
}

// On a desktop's window widened to 3440x1440 the play screen is drawn smaller than the canvas that it lies on, so that
// its corners keep their room: a stick dragged far keeps its knob on its ring as it is drawn, and not beyond it.
TEST_F(MainInput, AStickDraggedFarKeepsItsKnobOnItsRingOnAWidenedScreen) {
    game.ResizeScreen(3440, 1440);
    game.Pass(0.2f);
    engine::Node& stick = *Hud().GetRootNode()->Find("Joystick_Attack");
    const engine::Rect ring = stick.Find("Back")->GetRect().WorldRect();
    game.PressPointer(ring.Center());
    game.MovePointer(ring.Center() + engine::Vec2{-900, 0});
    game.Pass(0.2f);
    const engine::Vec2 v2Knob = stick.Find("Front")->GetRect().WorldRect().Center();
    game.Screenshot("hud/stick_dragged_far_widened");
    EXPECT_NEAR(glm::distance(v2Knob, ring.Center()), ring.Size().x / 2, 1);
    game.ReleasePointer();
}

class MainInputOnScreen : public HeroHudTest, public testing::WithParamInterface<sScreen> {};

// On a desktop's window widened to 3440x1440 after the start the attack stick and the running button lay over the small
// map: the interface keeps the fit of the screen that the game started on, as wide as on a 16:9 screen and less high.
// Every button, both sticks, the small map and the hand's disc stand whole on the screen and apart from one another, on
// a screen of that size from the start or widened to it, with a mount and the fire button out.
TEST_P(MainInputOnScreen, KeepsEveryControlOnTheScreenAndApartFromTheOthers) {
    ShapeTheScreen(game, GetParam());
    pData->SetMountDBID(Give(kRidingBoar).DBID());
    pData->AddQuicklyShortcut(Give(kClub).DBID());
    Hud().SetShootJoystickEnable(true);
    game.Pass(0.2f);

    std::vector<const engine::Node*> listControl;
    for (const char* szName :
         {"Bt_Save", "Bt_Shop", "Bt_SteamSetting", "Panel_SmallMap", "Panel_Weapon", "Bt_Bag", "Bt_Worker",
          "Joystick_Shoot", "Joystick_FastRun", "Joystick_Mount", "Bt_Home", "Bt_ChangeShortcut"}) {
        // There are no workers to show their button for.
        listControl.push_back(Hud().GetRootNode()->Find(szName));
    }
    // A stick is its ring, not the whole corner that it takes presses in.
    for (const char* szStick : {"Joystick_Move", "Joystick_Attack"})
        listControl.push_back(Hud().GetRootNode()->Find(szStick)->Find("Back"));
    game.Screenshot("hud/main_input_" + sScreen::Name(GetParam()));
    ExpectWholeAndApart(listControl, GetParam());
}

INSTANTIATE_TEST_SUITE_P(, MainInputOnScreen,
                         testing::Values(sScreen{1280, 720}, sScreen{1024, 768}, sScreen{2400, 1080},
                                         sScreen{2560, 1080}, sScreen{3440, 1440}, sScreen{2400, 1080, true},
                                         sScreen{2560, 1080, true}, sScreen{3440, 1440, true}),
                         [](const auto& each) { return sScreen::Name(each.param); });

}  // namespace

namespace {

float AlphaOf(const engine::Node& node) {
    const auto* pGroup = node.Get<engine::CanvasGroup>();
    return pGroup ? pGroup->alpha : 1;
}

/// How much of a part of the play screen is seen, by its path below the screen's root.
float Seen(const std::string& szPart) {
    return AlphaOf(*FindHudPart(*FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode(), szPart));
}

/// Puts the yard's own things to use away, so that only what a test puts beneath a part counts.
void PutAwayTheYardsThingsToUse() {
    std::vector<engine::Node*> listThing;
    for (COperatePoint* pPoint : engine::EnabledOfKind<COperatePoint>()) listThing.push_back(&pPoint->GetNode());
    for (engine::Node* pPoint : listThing) pPoint->SetActive(false);
}

/// How much of the task panel's backing is seen: the faintest of its rows'.
float TaskBackingSeen() {
    engine::Node& panel = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Panel_Task");
    float fSeen = 1;
    int nRows = 0;
    for (engine::Node* pRow : panel.Children()) {
        const engine::Node* pBacking = pRow->IsActiveInHierarchy() ? pRow->FindChild("BG") : nullptr;
        if (!pBacking) continue;
        fSeen = std::min(fSeen, AlphaOf(*pBacking));
        ++nRows;
    }
    EXPECT_GT(nRows, 0) << "the panel shows a task";
    return AlphaOf(panel) * fSeen;
}

// A newcomer lost people, pins, the names of places, a chest and the marked place under the task panel, the small map
// and the sticks. The task panel fades its backing and keeps its words, outlined, readable over the ground: the next
// newcomer found them faint over busy ground.
TEST_F(MainInput, APanelFadesWhileABodyOfTheWorldIsBeneathItAndComesBackOnceItHasGone) {
    engine::Node& panel = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Panel_Task");
    PutAwayTheYardsThingsToUse();
    game.Step(2);
    EXPECT_EQ(TaskBackingSeen(), 1);

    engine::Node& villager = Spawn("from: combat/fighter\nCFightObj: {campID: 2}");
    const engine::Vec2 v2Under = engine::Camera::Main()->ScreenToWorld(game.PositionOf(panel));
    villager.SetPosition({v2Under.x, v2Under.y, 0});
    game.Step(2);
    EXPECT_LT(TaskBackingSeen(), 0.75f);
    EXPECT_GE(Seen("Panel_Task"), 0.85f) << "its words stay readable";
    EXPECT_EQ(Seen("Panel_SmallMap"), 1) << "only the part over it fades";
    game.Screenshot("hud/task_panel_over_a_villager");

    villager.SetActive(false);
    game.Step(2);
    EXPECT_EQ(TaskBackingSeen(), 1) << "a body that is not shown hides nothing";
    villager.SetActive(true);
    game.Step(2);
    EXPECT_LT(TaskBackingSeen(), 0.75f);

    villager.Destroy();
    game.Step(2);
    EXPECT_EQ(TaskBackingSeen(), 1);

    // A place that a marker stands over, and a thing to use, such as Old Pine's chest.
    for (const char* szThing : {"from: world/story/task_mark", "COperatePoint: {}"}) {
        SCOPED_TRACE(szThing);
        engine::Node& thing = Spawn(szThing);
        thing.SetPosition({v2Under.x, v2Under.y, 0});
        game.Step(2);
        EXPECT_LT(TaskBackingSeen(), 0.75f);
        thing.Destroy();
        game.Step(2);
    }

    // The name of a place on its plate, too.
    engine::Node& sign = Spawn("from: world/place_sign");
    const engine::Vec2 v2UnderTheMap = engine::Camera::Main()->ScreenToWorld(game.PositionOf("Panel_SmallMap"));
    sign.SetPosition({v2UnderTheMap.x, v2UnderTheMap.y, 0});
    game.Step(2);
    EXPECT_LT(Seen("Panel_SmallMap"), 0.5f);

    // A thing to use, such as the workbench or the campfire, under the other controls of the corners: the buttons
    // fade as one, the place card its backing far more than its words, and the hand's disc its discs alone, what Ahe
    // holds and the count left of it staying whole over them.
    const struct {
        const char* szPart;
        float fMost;
    } listPart[] = {{"Panel_Weapon", 1.01f}, {"Bt_Bag", 0.8f}, {"Panel_Status", 0.95f}};
    for (const auto& part : listPart) {
        SCOPED_TRACE(part.szPart);
        engine::Node& thing = Spawn("COperatePoint: {}");
        const engine::Vec2 v2At = engine::Camera::Main()->ScreenToWorld(game.PositionOf(part.szPart));
        thing.SetPosition({v2At.x, v2At.y, 0});
        game.Step(2);
        EXPECT_LT(Seen(part.szPart), part.fMost);
        if (const engine::Node* pBacking =
                FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find(part.szPart)->FindChild("BG"))
            EXPECT_LT(AlphaOf(*pBacking), Seen(part.szPart)) << "its backing fades further";
        thing.Destroy();
        game.Step(2);
        EXPECT_EQ(Seen(part.szPart), 1);
    }
}

// The play screen looks its parts and their backings up once rather than in every frame: a row that the task panel
// gains after that, for a side task taken in hand, fades its backing over what lies beneath as the first row does.
TEST_F(MainInput, ARowThatTheTaskPanelGainsLaterFadesItsBackingAsTheFirstDoes) {
    engine::Node& panel = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Panel_Task");
    const auto rowsShown = [&] {
        std::vector<const engine::Node*> listBacking;
        for (engine::Node* pRow : panel.Children()) {
            const engine::Node* pBacking = pRow->IsActiveInHierarchy() ? pRow->FindChild("BG") : nullptr;
            if (pBacking) listBacking.push_back(pBacking);
        }
        return listBacking;
    };
    engine::Node& thing = Spawn("COperatePoint: {}");
    const engine::Vec2 v2Under = engine::Camera::Main()->ScreenToWorld(game.PositionOf(panel));
    thing.SetPosition({v2Under.x, v2Under.y, 0});
    game.Step(2);
    const std::size_t nRowsBefore = rowsShown().size();
    ASSERT_GT(nRowsBefore, 0u);
    EXPECT_LT(TaskBackingSeen(), 0.75f);

    ITaskSystem& tasks = *Systems().taskSystem;
    const auto listConfig = Table<CTaskConfigLoader>().GetAllConfig();
    const std::vector<int> listInHand = tasks.GetAcceptTaskList();
    const auto pSide = std::ranges::find_if(listConfig, [&](const auto& pConfig) {
        return pConfig->eType == sTaskConfig::eTaskType::Branch && std::ranges::count(listInHand, pConfig->nID) == 0;
    });
    ASSERT_NE(pSide, listConfig.end());
    tasks.AddAcceptTask((*pSide)->nID);
    tasks.AddTrackingTask((*pSide)->nID);
    Events::Fire(eMSG::Task_UpdateTrigger);
    game.Step(3);
    const std::vector<const engine::Node*> listBacking = rowsShown();
    ASSERT_GT(listBacking.size(), nRowsBefore) << "the side task has a row of its own";
    for (const engine::Node* pBacking : listBacking) EXPECT_LT(AlphaOf(panel) * AlphaOf(*pBacking), 0.75f);
    game.Screenshot("hud/task_panel_gains_a_row_over_a_thing");
    thing.Destroy();
    game.Step(2);
    for (const engine::Node* pBacking : rowsShown()) EXPECT_EQ(AlphaOf(*pBacking), 1);
}

// The playtest saw the bag button fade over bare floor, beside the poster that it stood near, and the home button stay
// whole over the ring while a boxer stood in its corner under it. A thing to use counts where it stands, under the
// part or not at all; a body counts by what is drawn of it, the room of its name plate above it included.
TEST_F(MainInput, APartFadesOverWhatIsDrawnOfABodyAndNotBesideAThingToUse) {
    PutAwayTheYardsThingsToUse();
    game.Step(2);
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Rect bag = game.Shown("Bt_Bag").GetRect().WorldRect();
    ASSERT_EQ(Seen("Bt_Bag"), 1);

    engine::Node& thing = Spawn("COperatePoint: {}");
    const engine::Vec2 v2Beside = camera.ScreenToWorld({bag.max.x + 25, bag.Center().y});
    thing.SetPosition({v2Beside.x, v2Beside.y, 0});
    game.Step(2);
    EXPECT_EQ(Seen("Bt_Bag"), 1) << "a thing beside the button is not under it";
    const engine::Vec2 v2Under = camera.ScreenToWorld({bag.max.x - 4, bag.Center().y});
    thing.SetPosition({v2Under.x, v2Under.y, 0});
    game.Step(2);
    EXPECT_EQ(Seen("Bt_Bag"), kControlSeeThroughAlpha) << "a thing under the edge of the button";
    thing.Destroy();
    game.Step(2);

    // A fighter beside the button, with no more than his shoulder under its edge, and one just below it, whose name
    // plate stands over him under the button.
    engine::Node& boxer = Spawn("from: combat/creatures/townsfolk_body");
    game.Step(1);
    const std::optional<engine::Rect> drawn = BodyBox(boxer);
    ASSERT_TRUE(drawn) << "the fighter has a body";
    const engine::Rect body = ScreenRectOf(camera, *drawn);
    const engine::Vec2 v2Half = body.Size() / 2.0f;
    const engine::Vec2 v2Offset = camera.WorldToScreen(engine::Vec2(boxer.Position())) - body.Center();
    const struct {
        const char* szWhere;
        engine::Vec2 v2BodyCentre;
        bool bFades;
    } listPlace[] = {
        {"his shoulder under the edge", {bag.max.x + v2Half.x - 4, bag.Center().y}, true},
        {"a step clear of the edge", {bag.max.x + v2Half.x + 6, bag.Center().y}, false},
        {"his plate under its bottom", {bag.Center().x, bag.min.y - v2Half.y - 20}, true},
        {"further below it", {bag.Center().x, bag.min.y - v2Half.y - 60}, false},
    };
    for (const auto& place : listPlace) {
        SCOPED_TRACE(place.szWhere);
        const engine::Vec2 v2At = camera.ScreenToWorld(place.v2BodyCentre + v2Offset);
        boxer.SetPosition({v2At.x, v2At.y, 0});
        game.Step(2);
        if (place.bFades) {
            EXPECT_EQ(Seen("Bt_Bag"), kControlSeeThroughAlpha);
        } else {
            EXPECT_EQ(Seen("Bt_Bag"), 1);
        }
    }
}

// A newcomer lost a beetle that fought her under the buttons and the move stick, seen only as faintly as a bystander;
// the next lost the bag button, the home button, the move stick and the map, faded almost away over a grass tuft, a
// marked pile and the hay. A foe that fights her, watches her or stands near enough to is seen through the buttons,
// the sticks and the small map almost wholly; over anything else of note they fade only so far as lets it be seen,
// and stay plain to find. (The panels' backings keep what their words need to be read by, over these as over anything
// else.)
TEST_F(MainInput, TheControlsFadeAlmostAwayOnlyOverAFoeOfHersAndStayPlainOverAnythingElse) {
    PutAwayTheYardsThingsToUse();
    // The militia of the lane below the gate, whom a beetle under the move stick would turn to fight.
    engine::Scenes::FindNode("LaneWatch")->SetActive(false);
    game.Step(2);
    const engine::Camera& camera = *engine::Camera::Main();
    CEntity& her = *CGameSceneMgr::GetCurrentCharacterEntity();
    const auto PutUnder = [&](engine::Node& node, const char* szPart) {
        const engine::Vec2 v2At = camera.ScreenToWorld(game.PositionOf(szPart));
        node.SetPosition({v2At.x, v2At.y, 0});
        game.Step(2);
    };
    const struct {
        const char* szWhat;
        const char* szThing;
        bool bFights;
        bool bFoe;
    } listWhat[] = {
        {"a pile that her task marks",
         "SpriteRenderer: {sprite: chest_shut.png}\nchildren: {Mark: {from: world/story/task_mark}}", false, false},
        {"a thing to use", "COperatePoint: {}", false, false},
        {"the name of a place", "from: world/place_sign", false, false},
        {"a friend", "from: combat/fighter\nCFightObj: {campID: 2}", false, false},
        {"a beetle far from her", "from: combat/creatures/beetle\nCFightObj: {target_searchR: 0.5}", false, false},
        {"a beetle near enough to fight her", "from: combat/creatures/beetle\nCFightObj: {target_searchR: 40}", false,
         true},
        {"a beetle that fights her", "from: combat/creatures/beetle\nCFightObj: {target_searchR: 0.5}", true, true},
    };
    // The small map is a picture of the ground rather than a thing to press: what lies under it is seen through it
    // by as much as under the panels.
    const struct {
        const char* szPart;
        float fAtLeast;
    } listPart[] = {{"Bt_Bag", 0.7f}, {"Joystick_Move/Back", 0.7f}, {"Panel_SmallMap", kSeeThroughAlpha}};
    for (const auto& [szPart, fAtLeast] : listPart) {
        for (const auto& what : listWhat) {
            SCOPED_TRACE(std::string(szPart) + ": " + what.szWhat);
            engine::Node& thing = Spawn(what.szThing);
            PutUnder(thing, szPart);
            if (what.bFights) {
                thing.Get<CFightObj>()->SetCurTargetStraightly(&her);
                PutUnder(thing, szPart);
                if (const CEntity* pTarget = thing.Get<CFightObj>()->GetCurTarget(); pTarget != &her)
                    ADD_FAILURE() << "it fights " << (pTarget ? pTarget->GetNode().Path() : "nobody") << " instead";
            }
            if (what.bFoe) {
                EXPECT_LE(Seen(szPart), kMustSeeThroughAlpha);
            } else {
                EXPECT_LT(Seen(szPart), 1) << "it lets what is beneath be seen";
                EXPECT_GE(Seen(szPart), fAtLeast) << "and stays plain to find";
            }
            std::string szShot = szPart;
            std::ranges::replace(szShot, '/', '_');
            if (what.bFights) game.Screenshot("hud/foe_under_" + szShot);
            if (std::string_view(what.szWhat) == "a pile that her task marks")
                game.Screenshot("hud/marked_pile_under_" + szShot);
            thing.Destroy();
            game.Step(2);
            EXPECT_EQ(Seen(szPart), 1);
        }
    }

    // The nest that the task marks, a body of its own with the marker on it, reaching under the bag button with the
    // marker's own spot clear of it: it counts by what is drawn of it.
    engine::Node& nest =
        Spawn("SpriteRenderer: {sprite: chest_shut.png}\nchildren: {Mark: {from: world/story/task_mark}}");
    game.Step(1);
    const std::optional<engine::Rect> drawn = BodyBox(nest);
    ASSERT_TRUE(drawn);
    const engine::Rect body = ScreenRectOf(camera, *drawn);
    const engine::Vec2 v2Offset = camera.WorldToScreen(engine::Vec2(nest.Position())) - body.Center();
    const engine::Rect bag = *DrawnOfHudPart(game.Shown("Bt_Bag"), eHudPartDrawn::Shown);
    const engine::Vec2 v2At =
        camera.ScreenToWorld(engine::Vec2{bag.max.x + body.Size().x / 2 - 6, bag.Center().y} + v2Offset);
    nest.SetPosition({v2At.x, v2At.y, 0});
    game.Step(2);
    ASSERT_FALSE(bag.Contains(camera.WorldToScreen(engine::Vec2(nest.Position()))));
    EXPECT_LT(Seen("Bt_Bag"), 1) << "the nest reaches under the button";
    game.Screenshot("hud/marked_nest_under_the_bag");
    nest.Find("Mark")->SetActive(false);
    game.Step(2);
    EXPECT_EQ(Seen("Bt_Bag"), 1) << "unmarked, a chest beside the button hides nothing";
    nest.Destroy();
    game.Step(2);
}

// A newcomer saw names over the place's name, the menu and the sticks: the labels of
// the world stay under every control of the play screen, even one that fades to show the bodies beneath it, and come
// back with their own look once they are clear of it.
TEST_F(MainInput, TheLabelsOfTheWorldStayUnderTheControlsOfThePlayScreen) {
    game.Step(2);
    const engine::Camera& camera = *engine::Camera::Main();
    const auto Under = [&](const char* szPart) {
        const engine::Vec2 v2At = camera.ScreenToWorld(game.PositionOf(szPart));
        return engine::Vec3{v2At.x, v2At.y, 0};
    };
    engine::Node& sign = Spawn("from: world/place_sign");
    sign.SetPosition(Under("Panel_SmallMap"));
    auto* pName = sign.GetInChildren<engine::WorldText>();
    pName->SetText("Aunt Gui's stall");
    const std::vector<engine::TintedRenderer*> listPart = sign.GetAllInChildren<engine::TintedRenderer>();
    ASSERT_EQ(listPart.size(), 2u) << "the name and its plate";
    game.Step(3);
    for (const engine::TintedRenderer* pPart : listPart) EXPECT_EQ(pPart->GetColor().a, 0);
    game.Screenshot("hud/labels_under_the_controls");

    const engine::Vec3 v2Middle = Under("Panel_Content");
    sign.SetPosition(v2Middle + engine::Vec3{0, 1, 0});
    game.Step(3);
    for (const engine::TintedRenderer* pPart : listPart) EXPECT_EQ(pPart->GetColor().a, 1);

    // A guard's plate was seen under the boot button while its words were clear of it: the plate counts as the name.
    const engine::Rect control = game.Shown("Joystick_FastRun").GetRect().WorldRect();
    float fRight = 0;
    for (const engine::TintedRenderer* pPart : listPart)
        fRight = std::max(fRight, ScreenRectOf(camera, pPart->WorldBounds()).max.x);
    const float fPad = fRight - ScreenRectOf(camera, pName->WorldBounds()).max.x;
    ASSERT_GT(fPad, 2) << "the plate reaches beyond the words";
    const engine::Rect view = camera.View();
    const float fUnitsPerPixel = view.Size().x / ScreenRectOf(camera, view).Size().x;
    sign.SetPosition(sign.Position() + engine::Vec3{(control.min.x + fPad / 2 - fRight) * fUnitsPerPixel, 0, 0});
    sign.SetPosition({sign.Position().x, Under("Joystick_FastRun").y, 0});
    game.Step(3);
    ASSERT_LT(ScreenRectOf(camera, pName->WorldBounds()).max.x, control.min.x) << "the words are clear of the button";
    for (const engine::TintedRenderer* pPart : listPart) EXPECT_EQ(pPart->GetColor().a, 0);
    game.Screenshot("hud/plate_by_the_boot_button");
}

// A newcomer saw the "Task done" card drawn under a name: the card of a notice of note is part of the play screen
// while it shows, and a name under it goes under it too, and comes back once the card has gone.
TEST_F(MainInput, ANameStaysUnderTheCardOfATaskDone) {
    game.Step(2);
    CUI_Game_TipsImportant& notice = *FindWnd<CUI_Game_TipsImportant>();
    notice.ShowCommonTips("ui_icon_star.png", "Task done", "Grandmother's letter");
    game.Pass(0.3f);
    engine::Node& card = *notice.GetNode("Panel_Common")->FindChild("Card");
    ASSERT_TRUE(card.IsActiveInHierarchy());
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec2 v2Under = camera.ScreenToWorld(card.GetRect().WorldRect().Center());
    engine::Node& sign = Spawn("from: world/place_sign");
    sign.SetPosition({v2Under.x, v2Under.y, 0});
    sign.GetInChildren<engine::WorldText>()->SetText("Old Pine (60)");
    game.Step(3);
    game.Screenshot("hud/name_under_the_task_done_card");
    const std::vector<engine::TintedRenderer*> listPart = sign.GetAllInChildren<engine::TintedRenderer>();
    for (const engine::TintedRenderer* pPart : listPart) EXPECT_EQ(pPart->GetColor().a, 0);

    game.StepUntil([&] { return !card.IsActiveInHierarchy() || !notice.IsVisable(); }, 10);
    game.Step(2);
    for (const engine::TintedRenderer* pPart : listPart) EXPECT_EQ(pPart->GetColor().a, 1);
}

/// What a name covers in the world: its words and its plate.
engine::Rect NameBox(const engine::Node& name) {
    std::optional<engine::Rect> box;
    for (const engine::TintedRenderer* pPart : name.GetAllInChildren<engine::TintedRenderer>()) {
        const engine::Rect rect = pPart->WorldBounds();
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box.value_or(engine::Rect{});
}

// A newcomer saw the board's name in the yard cut at the right edge of the screen, and creatures' names cut where they
// stood at an edge: a name whose owner is on the screen stands wholly within the view, at every edge; one whose owner
// has gone off the screen goes with it, and a name comes back over its owner once it is clear of the edges.
TEST_F(MainInput, ANameWhoseOwnerIsOnTheScreenIsKeptWithinTheView) {
    game.Step(2);
    const engine::Rect view = engine::Camera::Main()->View();
    const engine::Vec2 v2Middle = view.Center();
    struct sCase {
        const char* szEdge;
        engine::Vec2 v2Owner;
        float fNameY;
    };
    const sCase listCase[] = {
        {"left", {view.min.x + 0.2f, v2Middle.y}, 1.2f},
        {"right", {view.max.x - 0.2f, v2Middle.y}, 1.2f},
        {"top", {v2Middle.x, view.max.y - 0.4f}, 1.2f},
        {"bottom", {v2Middle.x, view.min.y + 0.3f}, -0.9f},
    };
    for (const sCase& edge : listCase) {
        SCOPED_TRACE(edge.szEdge);
        engine::Node& owner = Spawn(
            "SpriteRenderer: {sprite: notice_board_wide.png, size: [1, 1]}\n"
            "children: {Name: {from: world/place_sign, at: [0, " +
            std::to_string(edge.fNameY) + "]}}");
        engine::Node& name = *owner.FindChild("Name");
        name.GetInChildren<engine::WorldText>()->SetText("Go out together");
        owner.SetPosition({edge.v2Owner.x, edge.v2Owner.y, 0});
        game.Step(3);
        const engine::Rect box = NameBox(name);
        EXPECT_GE(box.min.x, view.min.x);
        EXPECT_LE(box.max.x, view.max.x);
        EXPECT_GE(box.min.y, view.min.y);
        EXPECT_LE(box.max.y, view.max.y);

        owner.SetPosition({v2Middle.x, v2Middle.y - 1, 0});
        game.Step(3);
        EXPECT_EQ(name.LocalPosition(), (engine::Vec3{0, edge.fNameY, 0})) << "back over its owner";

        owner.SetPosition({view.max.x + 3, v2Middle.y, 0});
        game.Step(3);
        EXPECT_EQ(name.LocalPosition(), (engine::Vec3{0, edge.fNameY, 0})) << "it goes off the screen with its owner";
        EXPECT_GT(NameBox(name).min.x, view.max.x);
        owner.Destroy();
    }
}

// A newcomer saw a boar's name cut at the lower left corner and the straw target's under the small map, while the boar
// and the target themselves were just off the screen: a name that still reaches into the view after its owner has left
// it is hidden, not cut, and shows again, with its own look, once its owner is back.
TEST_F(MainInput, ANameIsHiddenWhileItsOwnerIsJustOffTheScreen) {
    game.Step(2);
    const engine::Rect view = engine::Camera::Main()->View();
    const engine::Vec2 v2Middle = view.Center();
    engine::Node& owner = Spawn(
        "SpriteRenderer: {sprite: notice_board_wide.png, size: [1, 1]}\n"
        "children: {Name: {from: world/place_sign}}");
    engine::Node& name = *owner.FindChild("Name");
    name.GetInChildren<engine::WorldText>()->SetText("Boar (40)");
    const std::vector<engine::TintedRenderer*> listPart = name.GetAllInChildren<engine::TintedRenderer>();
    ASSERT_EQ(listPart.size(), 2u) << "the name and its plate";
    const auto Shown = [&] {
        return std::ranges::all_of(listPart,
                                   [](const engine::TintedRenderer* pPart) { return pPart->GetColor().a == 1; });
    };
    const auto Hidden = [&] {
        return std::ranges::all_of(listPart,
                                   [](const engine::TintedRenderer* pPart) { return pPart->GetColor().a == 0; });
    };

    // Just below the bottom edge, with the name above it reaching onto the screen; then off the left edge too.
    const auto Body = [&] { return owner.Get<engine::SpriteRenderer>()->WorldBounds(); };
    const float fAbove = Body().max.y - owner.Position().y + 0.4f;
    name.SetLocalPosition({0, fAbove, 0});
    for (const bool bLeftToo : {false, true}) {
        SCOPED_TRACE(bLeftToo ? "off the lower left corner" : "off the bottom");
        owner.SetPosition({v2Middle.x, v2Middle.y, 0});
        engine::Vec3 v3Off{0, view.min.y - 0.05f - Body().max.y, 0};
        if (bLeftToo) v3Off.x = view.min.x - 0.05f - Body().max.x;
        owner.SetPosition(owner.Position() + v3Off);
        game.Step(3);
        ASSERT_FALSE(Body().Overlaps(view));
        ASSERT_TRUE(NameBox(name).Overlaps(view)) << "a piece of the name is on the screen";
        EXPECT_TRUE(Hidden());
    }
    game.Screenshot("hud/name_of_one_just_off_the_screen");

    // Beside Ahe, who stands in the middle: a name that lies on her lets her be seen through it.
    owner.SetPosition({v2Middle.x + 3, v2Middle.y - 1, 0});
    game.Step(3);
    EXPECT_TRUE(Shown()) << "back over its owner";
    EXPECT_EQ(name.LocalPosition(), (engine::Vec3{0, fAbove, 0}));

    owner.SetPosition({view.max.x + 3, v2Middle.y, 0});
    game.Step(3);
    EXPECT_TRUE(Shown()) << "a name wholly off the screen keeps its look";
    owner.Destroy();
}

}  // namespace
