/*
 * Drives the game through its own buttons and keys, so that a journey test can start at home,
 * travel, nap, talk and look at what lives in a place. The constructors bring the game home and
 * set hero, which the walking, bag and travel helpers all use. A trip walks to the signpost, picks
 * a pin on the map, waits until the new scene can be played and then reads hero afresh, so a
 * pointer kept from before a trip should not be used after it. The free functions take the game
 * and the sleeper as arguments and serve tests without this fixture, while the members of the same
 * name pass in their own.
 */
#include "setting_out.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>

#include "ai/ai_fsm.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/input/input_main_character.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "story/fsm/fsm_part.h"
#include "story_saves.h"
#include "support/game/camera_views.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/observer/activators.h"
#include "world/points/operate_point.h"

namespace {

// Where she stands to use the signpost. Both kinds of trip walk to within 0.15 of it before they
// press the use button.
constexpr engine::Vec2 kSignpost{17.2f, 9.9f};
/// South of the hay, whence she walks up against it: it answers only one who stands at it turned to it.
constexpr engine::Vec2 kHay{27.5f, 12.0f};

// Finds the pin of a scene on the map, which must already be open. Pins that are not active are
// passed over, so a place that is listed but hidden throws just as an unknown one does.
engine::Node& Pin(int nSceneID) {
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
        if (pPin->nSceneID == nSceneID && pPin->GetNode().IsActiveInHierarchy()) return pPin->GetNode();
    }
    throw std::runtime_error("the map does not show that place");
}

}  // namespace

// Zero stands for no map: nothing is put in the bag and no notice is waited for.
SettingOutJourney::SettingOutJourney(int nMapID) {
    game.ArriveHome();
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    if (nMapID == 0) return;
    Give(nMapID);
    // A map is worth a notice of its own.
    for (int i = 0; i < 4 && IsWndVisible(eUIWnd::UI_Game_TipsImportant); ++i) {
        game.Pass(1);
        if (game.IsShown("Panel_Map/Card/Bt_Close")) game.Click("Panel_Map/Card/Bt_Close");
    }
}

// Starts from a kept story save, named without its .json ending. The save has to be in place
// before ArriveHome, since that is where the game is brought up to the point of play.
SettingOutJourney::SettingOutJourney(sKept kept) {
    PutAsTheSave(
        ReadKeptSave(std::filesystem::path(SHELTER_STORY_SAVES_FOLDER) / fmt::format("{}.json", kept.szName)).world);
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
}

// Adds to the bag of whoever hero points at, so hero must be set before the first call, as both
// constructors do.
void SettingOutJourney::Give(int nConfigID, int nCount) const {
    Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, nConfigID, nCount,
                                                      true);
}

// Puts a new item in the bag and equips the last one listed under that ID, so it also works when
// she already carries one. The list is checked first because back() on an empty list is undefined.
void SettingOutJourney::TakeInHand(int nConfigID) const {
    Give(nConfigID);
    auto& containers = *Systems().containerSystem;
    const auto listHeld = containers.GetMaterielByConfigID(hero->nCustomID, eContainerTypeEnum::Bag, nConfigID);
    if (listHeld.empty()) throw std::runtime_error(fmt::format("no {} came into the bag", nConfigID));
    Systems().equipmentSystem->EquipEquipment(listHeld.back()->UID(), hero->nCustomID, hero->nCustomID);
}

int SettingOutJourney::InBag(int nConfigID) const {
    return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, nConfigID);
}

// Walks with the keys, and turns a failed walk into an error that tells where she stood and where
// she was going. The message of the first error is dropped.
void SettingOutJourney::WalkTo(engine::Vec2 v2To, float fReach) {
    try {
        WalkWithKeys(game, hero->GetNode(), v2To, {.fReach = fReach});
    } catch (const std::exception&) {
        const engine::Vec3 v3At = hero->GetNode().Position();
        throw std::runtime_error(
            fmt::format("stuck at ({}, {}) on the way to ({}, {})", v3At.x, v3At.y, v2To.x, v2To.y));
    }
}

// Travels by the map to a place that has an information card. The ASSERT lines return from this
// helper alone: the calling test runs on with the failure recorded and hero still the one from
// before the trip.
void SettingOutJourney::SetOutFor(int nSceneID, std::string_view szName, float fDragUp,
                                  const std::function<void()>& inThePicker) {
    WalkTo(kSignpost, 0.15f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    if (fDragUp > 0) {
        const engine::Vec2 v2From{960, 900};
        game.PressPointer(v2From);
        // The drag is made in six even moves. With fDragUp at 300 the pointer goes from y 900 to
        // 850, 800 and so on up to 600, and is then let go.
        for (int i = 1; i <= 6; ++i) game.MovePointer(v2From - engine::Vec2(0, fDragUp * static_cast<float>(i) / 6));
        game.ReleasePointer();
        game.Step();
    }
    game.Click(Pin(nSceneID));
    // The card of a place out in the wilds tells what it is before Ahe sets off.
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees(szName));
    game.Click("UI_Game_GoOutMapInformation/Bt_Go");
    // With workers at home, she is asked who comes along; she goes with those chosen before.
    game.Step(2);
    if (IsWndVisible(eUIWnd::UI_Game_GoOutTeamate)) {
        // The caller's steps run while the picker is open, before the choice is confirmed. An
        // empty function leaves the choice as it stands.
        if (inThePicker) inThePicker();
        game.Click("UI_Game_GoOutTeamate/Bt_Go");
    }
    game.StepUntil([nSceneID] { return IsIn(nSceneID); }, 15);
    ASSERT_TRUE(IsIn(nSceneID));
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
}

// The town's pin opens a window of its own kind, with no name to check and no picker handled,
// hence a separate path from SetOutFor.
void SettingOutJourney::GoToTown(const std::function<void()>& watch) {
    WalkTo(kSignpost, 0.15f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMap); }, 3);
    game.Click(Pin(kTown));
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc));
    game.Click("UI_Game_GoOutMapDesc/Bt_Go");
    game.StepUntil(
        [&] {
            // Called at each check of the wait, before arrival is judged, so it sees the journey
            // itself and also the moment of arrival.
            if (watch) watch();
            return IsIn(kTown);
        },
        15);
    ASSERT_TRUE(IsIn(kTown));
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
}

// Names the point that the use button would act on, as "Parent/Point", or as "Point" alone when
// its node has no parent. The result is empty when the button is not shown or no point is current.
std::string OnTheUseButton(Game& game) {
    const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
    const COperatePoint* pPoint = game.IsShown("Joystick_Operate") && pHud ? pHud->GetCurOperatePoint() : nullptr;
    if (!pPoint) return "";
    const engine::Node* pOwner = pPoint->GetNode().Parent();
    return pOwner ? std::string(pOwner->Name()) + "/" + std::string(pPoint->GetNode().Name())
                  : std::string(pPoint->GetNode().Name());
}

bool OwnNameWhole(engine::Node& character) {
    // Faded, what lies under it is seen through it.
    constexpr float kSeenThrough = 0.5f;
    const engine::Node* pName = character.Find("Lb_Name");
    if (!pName) return false;
    // Parts that are inactive or disabled draw nothing and so do not count against the name. An
    // alpha of exactly 0.5 already counts as faded, and a name with no drawn parts passes.
    return std::ranges::all_of(pName->GetAllInChildren<engine::TintedRenderer>(), [](const auto* pPart) {
        return !pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled() || pPart->GetColor().a > kSeenThrough;
    });
}

void PickTheLanguageInTheSettings(Game& game, std::string_view szLanguage) {
    game.Click("Bt_SteamSetting");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
    game.Click("Dp_SetLanguage");
    game.Step(2);
    game.Click(game.Labelled(szLanguage));
    game.Step(2);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
}

// The first walk finds a way round to the hay, the second closes in to 0.1, and holding W turns
// her to face it. The condition is tested before each nap, so none is taken if it already holds.
// After twelve naps the loop ends either way, so the caller should check the outcome.
void NapInTheHayUntil(Game& game, const engine::Node& sleeper, const std::function<bool()>& done) {
    WalkRoundWithKeys(game, sleeper, kHay, {.fReach = 0.25f});
    WalkWithKeys(game, sleeper, kHay, {.fReach = 0.1f});
    game.HoldFor(engine::Key::W, 0.4f);
    for (int nNap = 0; nNap < 12 && !done(); ++nNap) {
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
        game.Click("Joystick_Operate");
        // The screen goes dark for the nap, and clears once the sleeper is up.
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 2);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 12);
    }
    // Up again, she steps back from the hay the way she came, clear of the fire and the bench to the west.
    WalkWithKeys(game, sleeper, kHay, {.fReach = 0.1f});
}

void NapInTheHayTillTheNextMorning(Game& game, const engine::Node& sleeper) {
    const IClockSystem& clock = *Systems().clockSystem;
    const int nDay = clock.GetGameTimeDisplay().seconds() / kSecondsPerDay;
    NapInTheHayUntil(game, sleeper, [&] {
        // Both halves are needed. Begun in daylight on day 3, the daylight test alone would hold
        // at once; the day number must also pass 3.
        return clock.GetGameTimeDisplay().seconds() / kSecondsPerDay > nDay &&
               clock.IsCurDayOrNight() == eClockDayAndNight::Day;
    });
}

// Plays the dog's story through its states 20, 30, 40 and 50, each awaited before the next walk,
// since the next step builds on it. Past the first point, each leg of the routes runs along one
// axis, and the ways back use the same corners.
void SettingOutJourney::WinAhuangOver() {
    constexpr int kDogStory = 10102;
    const auto Story = [] { return StoryState(kDogStory); };
    Give(kRawMeat);
    const auto Walk = [&](std::initializer_list<engine::Vec2> listWay) {
        for (const engine::Vec2& v2To : listWay) WalkWithKeys(game, hero->GetNode(), v2To);
    };
    Walk({{20, 7.2f}, {31, 7.2f}, {31, 11.6f}, {37.4f, 11.6f}, {37.4f, 14.4f}});
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    // Fed, called, following, and hers.
    game.StepUntil([&] { return Story() == 20; }, 3);
    Walk({{37.4f, 11.6f}, {31, 11.6f}});
    game.StepUntil([&] { return Story() == 30; }, 20);
    Walk({{37.4f, 11.6f}, {37.4f, 13.2f}});
    game.StepUntil([&] { return Story() == 40; }, 3);
    Walk({{37.4f, 11.6f}, {31, 11.6f}, {31, 7.2f}, {20, 7.2f}, {20, 11}});
    game.Pass(3);
    // The dog moves about, so its position is read only now, after the pause. The reach of 0.9
    // stops her beside it.
    WalkWithKeys(game, hero->GetNode(), engine::Vec2(engine::Scenes::FindNode("Ahuang")->Position()), {.fReach = 0.9f});
    game.Pass(0.3f);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([&] { return Story() == 50; }, 3);
}

void SettingOutJourney::NapInTheHayUntil(const std::function<bool()>& done) {
    ::NapInTheHayUntil(game, hero->GetNode(), done);
}

void SettingOutJourney::NapInTheHayTillTheNextMorning() {
    ::NapInTheHayTillTheNextMorning(game, hero->GetNode());
}

// Taps through one talk, at most thirty times, and closes it. It may return with a following talk
// already open at its first lines, which takes another call.
void SettingOutJourney::ListenToTheEnd() {
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 5);
    for (int i = 0; i < 30 && !game.IsShown("UI_Common_Dialog/Bt_Close"); ++i) {
        game.Click("BG_Back");
        game.Pass(0.5f);
    }
    game.Click("UI_Common_Dialog/Bt_Close");
    // Another talk may follow at once.
    game.StepUntil(
        [&] { return !IsWndVisible(eUIWnd::UI_Common_Dialog) || !game.IsShown("UI_Common_Dialog/Bt_Close"); });
    game.Step(3);
}

// Waits for her fight state to be Idle before pressing the home button. Arrival is not asserted
// here, so a test that depends on it checks IsIn(kHome).
void SettingOutJourney::ComeHome() {
    game.StepUntil([this] { return hero->fightObj->GetState() == CFightObj::eFightObjState::Idle; }, 20);
    game.Click("Bt_Home");
    game.StepUntil([] { return IsIn(kHome); }, 20);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
}

void SettingOutJourney::LookAt(engine::Node& thing, const std::string& szName) {
    ::LookAt(game, thing, szName, &hero->GetNode());
}

// The scene's number alone is not enough: the loading screen must be gone and the main controls
// showing, so that true means she can be played there.
bool SettingOutJourney::IsIn(int nSceneID) {
    return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
           !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
}

// Lists the creatures under a node that are not dead, awake or asleep. Inactive ones are searched
// too because sleepers are switched off, and those switched off for other reasons are then left
// out.
std::vector<engine::Node*> SettingOutJourney::Living(std::string_view szUnder) {
    std::vector<engine::Node*> list;
    for (CFightObj* pFight :
         engine::Scenes::FindNode(szUnder)->GetAllInChildren<CFightObj>(engine::Inactive::Include)) {
        const engine::Node& node = pFight->GetNode();
        if ((node.IsActiveInHierarchy() || Asleep(node)) && !pFight->IsDead()) list.push_back(&pFight->GetNode());
    }
    return list;
}

// A sleeper is switched off itself, under a parent that is still active, and carries an activator.
// If the parent is inactive too, the whole branch is put away and the creature does not count as
// asleep.
bool SettingOutJourney::Asleep(const engine::Node& creature) {
    const bool bSleeps = creature.Get<CActivator_SceneGrid>() || creature.Get<CActivator_SceneGridAndFightState>();
    return bSleeps && !creature.IsActiveSelf() && (!creature.Parent() || creature.Parent()->IsActiveInHierarchy());
}

bool SettingOutJourney::Minds(const engine::Node& creature) {
    const CAIFSM* pMind = creature.Get<CAIFSM>();
    return pMind && pMind->IsActive() && pMind->GetCurState();
}

// Counts by config ID and keeps duplicates, so three living creatures of kind 104 give 104 three
// times. One that is awake must have a current AI state; a sleeper need not.
std::multiset<int> SettingOutJourney::LivingKinds() {
    std::multiset<int> setKind;
    for (CAIFSM* pMachine : engine::Scenes::FindAll<CAIFSM>(engine::Inactive::Include)) {
        const engine::Node& node = pMachine->GetNode();
        const CEntity* pEntity = node.Get<CEntity>();
        if (!pEntity) continue;
        if (!(node.IsActiveInHierarchy() && pMachine->GetCurState()) && !Asleep(node)) continue;
        if (pEntity->fightObj && !pEntity->fightObj->IsDead()) setKind.insert(pEntity->nConfigID);
    }
    return setKind;
}

// Gives the state of the first story machine whose entity bears this custom ID, or -1 when none is
// found, so a wait for a given state simply goes on until the entity appears.
int SettingOutJourney::StoryState(int nCustomID) {
    for (CFSMPart* pPart : engine::Scenes::FindAll<CFSMPart>()) {
        const CEntity* pEntity = pPart->GetNode().Get<CEntity>();
        if (pEntity && pEntity->nCustomID == nCustomID) return pPart->GetCurrentStateID();
    }
    return -1;
}
