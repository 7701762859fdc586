#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "ai/states/creature_reach.h"
#include "buildings/building_system.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/plane.h"
#include "engine/physics/collider.h"
#include "engine/physics/shape.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/track_position.h"
#include "hud/input/input_main_character.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_records.h"
#include "setting_out.h"
#include "story/fsm/fsm_part.h"
#include "story/tasks/task_system.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/save_round_trip.h"
#include "support/game/walking.h"
#include "ui/dialogue/dialog_items.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "windows/character/worker_windows.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "yard_building.h"

using ePart = sEquipmentConfig::eEquipPart;

inline constexpr int kFibre = 5003;
inline constexpr int kLetter = 7001;
inline constexpr int kPebblesForTheTask = 5;

inline constexpr int kGatherTask = 102;
inline constexpr int kBenchTask = 103;
inline constexpr int kClubTask = 104;
/// What the club, the campfire, the axe with the slingshot and its pebbles, the tent and the stone pick take, gathered
/// before each is made.
inline constexpr int kWhatTheClubTakes = 121;
inline constexpr int kWhatTheFireTakes = 122;
inline constexpr int kWhatTheToolsTake = 124;
inline constexpr int kWhatTheTentTakes = 123;
inline constexpr int kWhatThePickTakes = 125;
/// The stone pick made at the workbench, before the quarry.
inline constexpr int kPickTask = 126;
/// The same, passed as it comes up when the bag holds a pick already.
inline constexpr int kPickHeldTask = 127;
/// After the quarry: what a furnace takes gathered, then the furnace built and its fire lit on the ore, before the
/// anvil.
inline constexpr int kWhatTheFurnaceTakes = 128;
inline constexpr int kSmeltTask = 130;
inline constexpr int kBridgeTask = 115;

inline constexpr int kOldPinesChest = 11002;
inline constexpr int kQuarryStory = 13001;
inline constexpr int kRoadMap = 8102;
inline constexpr int kLeather = 5104;
inline constexpr int kRoadMapOffer = 109;
inline constexpr int kQuarryMapOffer = 108;
inline constexpr int kBandageOffer = 107;
inline constexpr int kSaltpetre = 5011;
inline constexpr int kFurnacePlot = 10113;
/// Ten minutes of play, as the player lives them by the game's clock.
inline constexpr int kTenMinutesOfGameClock = 10 * 60 * 30;

// Where things are in the yard.
inline constexpr engine::Vec2 kBeforeTheChest{21.2f, 15.2f};
inline constexpr engine::Vec2 kBenchPlot{17.8f, 11.9f};
/// West of the workbench, at the foot of the lane inside the west fence; and how far north the barrels by the house
/// stand.
inline constexpr engine::Vec2 kWestLane{15.2f, 12.8f};
inline constexpr float kHouseBarrels = 15.0f;
inline constexpr engine::Vec2 kFirePlot{24.8f, 12.3f};
inline constexpr engine::Vec2 kInsideTheGate{20, 9.6f};
inline constexpr engine::Vec2 kOutsideTheGate{20, 7.4f};
inline constexpr float kThroughTheGate = 8.5f;
// What lies about the yard to pick up, by what it gives, in the order that she goes round them. The yard remembers
// each pile picked until it is refreshed on a later morning.
inline constexpr engine::Vec2 kBranches[] = {{12.2f, 9.6f},  {14.6f, 7.6f}, {20.5f, 5.0f}, {27.0f, 5.8f},
                                             {11.8f, 20.8f}, {25.8f, 3.6f}, {11.6f, 1.8f}, {26.75f, 14.95f}};
inline constexpr engine::Vec2 kStones[] = {{23.9f, 11.3f}, {12.0f, 7.0f}, {28.9f, 11.4f}, {32.9f, 5.2f}};
inline constexpr engine::Vec2 kForestBranches[] = {{20.6f, 12}, {26.6f, 16.2f}, {15.2f, 9.2f}};
inline constexpr engine::Vec2 kForestGrass[] = {{22, 10.8f}, {30.6f, 9.4f}};
inline constexpr engine::Vec2 kGrass[] = {{11.6f, 10.4f}, {29.6f, 5.2f}, {23.4f, 2.6f}, {30.6f, 10.4f}};

/// A first-time player from the start of the game, with nothing but the keys and the pointer.
class StoryJourney : public SettingOutJourney {
protected:
    StoryJourney() : SettingOutJourney(sNotStarted{}) {}

    /// A new game: she arrives home for the first time.
    void StartTheStory() {
        game.ArriveHome();
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        saves.emplace(std::initializer_list{eMSG::GameWorldSave_Finish});
        falls.emplace(std::initializer_list{eMSG::Fight_Dead});
        WaitForTheHud();
        nStartClock = Systems().clockSystem->GetGameTimeReal().seconds();
    }

    /// Game seconds since the first start, across the quits and comebacks.
    int LivedClock() const { return Systems().clockSystem->GetGameTimeReal().seconds() - nStartClock; }
    /// In the first ten minutes of play Ahe neither goes hungry to the end nor falls. Hunger only falls between meals,
    /// so a look at each step of the journey would see it had run out.
    void WatchTheFirstTenMinutes() {
        if (!bFromTheFirstStart || !hero || LivedClock() > kTenMinutesOfGameClock) return;
        EXPECT_GT(hero->lifePart->GetCurHungry(), 0) << "hungry to the end after " << LivedClock() / 30 << " s";
        for (const engine::Any& fall : falls->listPayload)
            if (const auto* pDead = fall.Get<eMSG::sFight_Dead>()) {
                EXPECT_NE(pDead->CustomID_Dead, hero->nCustomID) << "she fell after " << LivedClock() / 30 << " s";
                if (pDead->CustomID_Dead == hero->nCustomID) game.Screenshot("journeys/story_she_fell");
            }
        falls->listPayload.clear();
    }

    /// Sees the words on the screen in Chinese and, switched to English for a moment, in English, with a picture of
    /// each under that name.
    void SeesInBothLanguages(const char* szChinese, const char* szEnglish, const std::string& szShot) {
        EXPECT_TRUE(game.Sees(szChinese)) << szChinese;
        game.Screenshot(szShot);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.Step(2);
        EXPECT_TRUE(game.Sees(szEnglish)) << szEnglish;
        game.Screenshot(szShot + "_en");
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
        game.Step(2);
    }

    void WaitForTheHud() {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    /// Quits once the game has saved: a save that is still being written is finished first, as the game quits.
    void QuitAfterTheSave() {
        game.StepUntil([&] { return !saves->listEvent.empty(); });
        WatchTheFirstTenMinutes();
        saves.reset();
        falls.reset();
        game.Restart();
    }
    /// Quits once the game has saved, and comes home again from the save, which the game then writes again as it was.
    void QuitAfterTheSaveAndComeBack() {
        QuitAfterTheSave();
        ComeBack();
    }
    /// Comes home from the save that lies in the data folder, and sees the game write it again as it was.
    void ComeBack() {
        const sDBGameWorld saved = ReadTheSave();
        saves.emplace(std::initializer_list{eMSG::GameWorldSave_Finish});
        falls.emplace(std::initializer_list{eMSG::Fight_Dead});
        game.ArriveHome();
        WaitForTheHud();
        game.StepUntil([&] { return !saves->listEvent.empty(); });
        EXPECT_THAT(SaveRoundTripDifferences(saved, ReadTheSave()), testing::IsEmpty());
        // The next quit waits for a save made after this one.
        saves.emplace(std::initializer_list{eMSG::GameWorldSave_Finish});
    }

    /// Saves by the button in the corner, and closes the save window once the notice says it is done.
    void SaveByHand() {
        saves->listEvent.clear();
        game.Click("Bt_Save");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Save); }, 2);
        game.Click("UI_Game_Save/Bt_SaveLocal");
        game.StepUntil([&] { return !saves->listEvent.empty(); });
        if (IsWndVisible(eUIWnd::UI_Game_Save)) game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Save); }, 2);
    }

    engine::Vec2 Where() const { return engine::Vec2(hero->GetNode().Position()); }
    /// Walks there with the arrow keys and round what stands in the way, unless someone speaks first.
    void WalkTo(engine::Vec2 v2To, float fReach = 0.3f) {
        WalkRoundWithKeys(game, hero->GetNode(), v2To,
                          {.fReach = fReach, .stop = [] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }});
        game.Step(3);
        WatchTheFirstTenMinutes();
    }
    /// The operate button comes up once she stands within reach of a point.
    void Operate() {
        try {
            game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        } catch (const std::exception&) {
            game.Screenshot("journeys/story_nothing_to_operate");
            throw std::runtime_error(fmt::format("nothing to operate at {}, {}", Where().x, Where().y));
        }
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    /// The point that the use button works, while it is up.
    const COperatePoint* UnderTheButton() const {
        if (!game.IsShown("Joystick_Operate")) return nullptr;
        const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
        return pHud ? pHud->GetCurOperatePoint() : nullptr;
    }
    /// A side that a newcomer comes up to something from: where she sets off, four units out on that side, and the
    /// arrow key that walks her straight at it; and, where the way round to there from another side passes something
    /// that takes her out of the walk, where beside the thing she goes by on her way round.
    struct sSide {
        const char* szName;
        engine::Vec2 v2Out;
        engine::Key key;
        std::optional<engine::Vec2> v2By;
    };
    static constexpr sSide kSouth{"south", {0, -4}, engine::Key::W};
    static constexpr sSide kEast{"east", {4, 0}, engine::Key::A};
    static constexpr sSide kWest{"west", {-4, 0}, engine::Key::D};
    static constexpr sSide kNorth{"north", {0, 4}, engine::Key::S};
    /// From the north to the signpost inside the gate, by the west end of the workbench that stands four up from it.
    static constexpr sSide kNorthByTheBench{"north", {-0.5f, 4}, engine::Key::S};
    /// Before either end of a counter, as she comes up to it from the square's way in.
    static constexpr sSide kSouthEast{"south-east", {1.7f, -3}, engine::Key::W};
    static constexpr sSide kSouthWest{"south-west", {-1.7f, -3}, engine::Key::W};
    /// The arrow key that walks her at what is still that far off: the one of the side she comes from while it leads
    /// about as straight there as another, else the one along the longer way.
    static engine::Key KeyToward(engine::Vec2 v2Left, engine::Key keyOfTheSide) {
        const engine::Key keyAcross = v2Left.x > 0 ? engine::Key::D : engine::Key::A;
        const engine::Key keyAlong = v2Left.y > 0 ? engine::Key::W : engine::Key::S;
        if (std::abs(v2Left.x) > std::abs(v2Left.y) + 0.5f) return keyAcross;
        if (std::abs(v2Left.y) > std::abs(v2Left.x) + 0.5f) return keyAlong;
        if (keyOfTheSide == keyAcross || keyOfTheSide == keyAlong) return keyOfTheSide;
        return std::abs(v2Left.x) > std::abs(v2Left.y) ? keyAcross : keyAlong;
    }
    /// Comes up to the point that a task asks for from each of those sides in turn, as a newcomer who follows its mark
    /// does: at the mark with the arrow keys, straight in unless it moves off, until something stands in her way or she
    /// is at it. On each way in, once she is within the point's reach, the button that comes up is the point's, and
    /// stays so; at the end of the last, F opens what the point opens.
    void ComeUpFrom(std::initializer_list<sSide> listSide, std::string_view szPoint, std::string_view szMark,
                    eUIWnd eOpens) {
        ComeUpFrom(listSide, szPoint, szMark, [eOpens] { return IsWndVisible(eOpens); });
    }
    /// The same for a point that opens nothing, but does what that says once F has worked it.
    void ComeUpFrom(std::initializer_list<sSide> listSide, std::string_view szPoint, std::string_view szMark,
                    const std::function<bool()>& done) {
        ComeUpFrom(listSide, *engine::Scenes::FindNode(szPoint)->Get<COperatePoint>(), szMark, done);
    }
    /// The same for a point that has no name of its own in the place, such as that of a building.
    void ComeUpFrom(std::initializer_list<sSide> listSide, const COperatePoint& point, std::string_view szMark,
                    const std::function<bool()>& done) {
        const COperatePoint* pPoint = &point;
        const std::string_view szPoint = point.GetNode().Name();
        const float fHerReach = hero->GetNode().FindChild("OperatePoints")->Get<engine::CircleCollider>()->Radius();
        // Whoever talks may walk about: his mark and his point are looked at where they are now. A point's reach may
        // be round or square.
        const engine::Node& mark = *engine::Scenes::FindNode(szMark);
        const auto inReach = [&] {
            const engine::Collider* pReach = pPoint->GetNode().Get<engine::Collider>();
            return pReach && pReach->WorldShape().Overlaps(engine::Shape::Circle(Where(), fHerReach - 0.05f));
        };
        for (const sSide& side : listSide) {
            SCOPED_TRACE(fmt::format("{} from the {}", szPoint, side.szName));
            if (side.v2By) WalkTo(engine::Vec2(mark.Position()) + *side.v2By);
            WalkTo(engine::Vec2(mark.Position()) + side.v2Out);
            std::set<std::string> setOthers;
            for (int nStep = 0; nStep < 80; ++nStep) {
                const engine::Vec2 v2From = Where();
                // Straight in from that side, turning after whoever talks should he walk off.
                const engine::Vec2 v2Left = engine::Vec2(mark.Position()) - Where();
                if (glm::length(v2Left) < 0.4f) break;
                game.HoldFor(KeyToward(v2Left, side.key), 0.1f);
                if (inReach()) {
                    // The next look of the button's round finds it nearest, should she still be in reach then: whoever
                    // talks may walk out of it meanwhile.
                    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
                    const COperatePoint* pUnder = UnderTheButton();
                    if (inReach() && pUnder != pPoint)
                        setOthers.insert(pUnder ? std::string(pUnder->GetNode().Name()) : "nothing");
                }
                if (glm::length(Where() - v2From) < 0.02f) break;
            }
            game.Step(12);
            game.Screenshot(fmt::format("journeys/story_come_up_to_{}_from_the_{}", szPoint, side.szName));
            EXPECT_THAT(setOthers, testing::IsEmpty()) << "the button worked something else within its reach";
            EXPECT_EQ(UnderTheButton(), pPoint) << "at " << Where().x << ", " << Where().y;
        }
        game.Press(engine::Key::F);
        game.StepUntil(done, 5);
    }
    /// A talk of the story at a stall, come up to from the south, east, west and north, and before either end of the
    /// counter.
    void ComeUpToTheTalkFromEverySide(std::string_view szTalk, std::string_view szMark) {
        ComeUpFrom({kSouthEast, kSouthWest, kSouth, kEast, kWest, kNorth}, szTalk, szMark, eUIWnd::UI_Common_Dialog);
    }
    /// Through the gate, out of the yard or into it.
    void GoOut() {
        if (Where().y < kThroughTheGate) return;
        WalkTo(kInsideTheGate);
        WalkTo(kOutsideTheGate);
    }
    void GoIn() {
        if (Where().y > kThroughTheGate) return;
        WalkTo(kOutsideTheGate);
        WalkTo(kInsideTheGate);
    }
    /// Walks to a pile, through the gate if it lies on the other side, and picks it up.
    void PickUp(engine::Vec2 v2Pile) {
        if (v2Pile.y < kThroughTheGate)
            GoOut();
        else
            GoIn();
        // A pile up in the west of the yard is reached round the west end of the workbench and up the lane inside
        // the west fence, clear of the barrels by the house.
        if (v2Pile.x < kWestLane.x && v2Pile.y > kHouseBarrels) {
            WalkTo(kWestLane);
            WalkTo({kWestLane.x, v2Pile.y - 0.5f});
        }
        WalkTo(v2Pile + engine::Vec2{0, -0.5f});
        Operate();
        // Gathering by hand takes a moment's work.
        game.Pass(1.8f);
    }
    /// The yard's pile at that place, if the game shows it there: it has not been picked since the yard was last
    /// refreshed.
    static bool LiesThere(engine::Vec2 v2Pile) {
        engine::Node* pGathering = engine::Scenes::FindNode("Gathering");
        if (!pGathering) return false;
        for (engine::Node* pPile : pGathering->Children()) {
            if (glm::length(engine::Flat(pPile->Position()) - v2Pile) > 0.1f) continue;
            const engine::Node* pPoint = pPile->FindChild("Point");
            return pPoint && pPoint->IsActiveInHierarchy();
        }
        ADD_FAILURE() << "the yard has no pile at " << v2Pile.x << ", " << v2Pile.y;
        return false;
    }
    /// Picks up the piles of what gives that material that lie about the yard, in their order, until the bag holds
    /// that many. Where the yard has not that much left today, she fetches wood and grass from the forest, whose piles
    /// lie there at each visit; for stone she naps in the hay till the next morning, and finds the yard's piles back
    /// after a trip.
    void Gather(int nMaterialID, int nAtLeast) {
        std::span<const engine::Vec2> listPile = kGrass;
        if (nMaterialID == kWood) listPile = kBranches;
        if (nMaterialID == kStone) listPile = kStones;
        for (int nTry = 0; nTry < 2 && Bag(nMaterialID) < nAtLeast; ++nTry) {
            if (nTry > 0) {
                ElsewhereOrTomorrow(nMaterialID, nAtLeast);
                if (HasFatalFailure()) return;
            }
            for (const engine::Vec2& v2Pile : listPile) {
                if (Bag(nMaterialID) >= nAtLeast) return;
                if (LiesThere(v2Pile)) PickUp(v2Pile);
            }
        }
        ASSERT_GE(Bag(nMaterialID), nAtLeast) << "the yard and the forest have no more of " << nMaterialID;
    }
    /// To the forest and home again, gathering what it has of that material; stone it has not, so she first naps in
    /// the hay till the next morning, which brings the yard's piles back.
    void ElsewhereOrTomorrow(int nMaterialID, int nAtLeast) {
        if (nMaterialID == kStone) {
            GoIn();
            NapInTheHayTillTheNextMorning();
        }
        SetOutFrom(kForest, "松风林");
        if (HasFatalFailure()) return;
        setPickedUp.clear();
        if (nMaterialID == kWood) GatherHere(kWood, nAtLeast, kForestBranches);
        if (nMaterialID == kFibre) GatherHere(kFibre, nAtLeast, kForestGrass);
        BackHome();
    }
    /// By the home button.
    void BackHome() {
        ComeHome();
        WaitForTheHud();
    }
    /// From the signpost inside the gate to a place of the valley, by the map.
    void SetOutFrom(int nSceneID, std::string_view szName, float fDragUp = 0) {
        WalkTo({17.2f, 10.6f});
        SetOutFor(nSceneID, szName, fDragUp);
        WaitForTheHud();
    }
    /// At a stall's buying end, sells all that the bag holds of each of these goods.
    void SellAllAt(engine::Vec2 v2At, std::initializer_list<int> listGoods) {
        WalkTo(v2At);
        Operate();
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Recovery));
        for (const int nGoods : listGoods) {
            if (Bag(nGoods) == 0) continue;
            game.Click(Cell("ScrollList_Warehouse", nGoods));
            game.Click("UI_Game_PickNumber/Bt_All");
            game.Click("UI_Game_Recovery/Bt_Confirm");
            game.Click("UI_Game_TipsWnd/Bt_Yes");
            game.Step(2);
            EXPECT_EQ(Bag(nGoods), 0);
        }
        game.Click("UI_Game_Recovery/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Recovery); });
    }
    /// From the signpost by the town's own card, alone, until the square has loaded.
    void GoToTown() {
        OpenTheMapAtTheSignpost();
        IntoTownByTheMap();
    }
    /// Up to the signpost inside the gate, from below it, and its world map.
    void OpenTheMapAtTheSignpost() {
        WalkTo({17.2f, 10.6f});
        SettingOutJourney::WalkTo({17.2f, 9.9f}, 0.15f);
        Operate();
    }
    /// In Aunt Gui's goods, buys the map of Crow Road, and closes her goods and the card of the road that it puts on
    /// the map.
    void BuyTheRoadsMap() {
        game.Click(Cell("ScrollList_Exchange", kRoadMapOffer));
        game.Click("SB_Exchange/Bt_ButtonConfirm");
        game.Click("UI_Game_TipsWnd/Bt_Yes");
        game.Pass(1);
        EXPECT_EQ(Bag(kRoadMap), 1);
        game.Press(engine::Key::Escape);
        game.StepUntil([&] { return game.IsShown("Panel_Map/Card/Bt_Close"); }, 10);
        game.Click("Panel_Map/Card/Bt_Close");
        game.StepUntil([&] { return !game.IsShown("Panel_Map/Card"); }, 3);
    }
    /// From the world map that a signpost has opened, by the town's pin and its short card.
    void IntoTownByTheMap() { ByTheMapTo(kTown); }
    /// From the world map that a signpost has opened, by a place's pin and its short card, until it has loaded.
    void ByTheMapTo(int nSceneID) {
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
        for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
            if (pPin->nSceneID == nSceneID && pPin->GetNode().IsActiveInHierarchy()) game.Click(pPin->GetNode());
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc); }, 2);
        game.Click("UI_Game_GoOutMapDesc/Bt_Go");
        game.Step(3);
        if (IsWndVisible(eUIWnd::UI_Game_GoOutTeamate)) game.Click("UI_Game_GoOutTeamate/Bt_Go");
        game.StepUntil([nSceneID] { return IsIn(nSceneID); }, 15);
        WaitForTheHud();
    }
    /// Picks up what lies or grows at these places of the forest, in their order, until the bag holds that many.
    void GatherHere(int nMaterialID, int nAtLeast, std::span<const engine::Vec2> listPile) {
        for (const engine::Vec2& v2Pile : listPile) {
            if (Bag(nMaterialID) >= nAtLeast) return;
            if (!setPickedUp.insert({v2Pile.x, v2Pile.y}).second) continue;
            WalkTo(v2Pile + engine::Vec2{0, -0.5f});
            // A pile may have been picked up on the way, as the nearest one then.
            game.Step(12);
            if (!game.IsShown("Joystick_Operate")) continue;
            game.Click("Joystick_Operate");
            game.Pass(1.8f);
        }
    }
    /// Taps through the lines until the answers show, picks that one and reads on to the end.
    void Answer(std::string_view szAnswer) {
        for (int i = 0; i < 20 && !FirstAnswer() && !game.IsShown("UI_Common_Dialog/Bt_Close"); ++i) {
            game.Click("BG_Back");
            game.Pass(0.5f);
        }
        ASSERT_TRUE(game.Sees(szAnswer));
        game.Click(game.Labelled(szAnswer));
        game.Pass(1);
        ListenToTheEnd();
    }
    /// The first of the answers that the dialogue offers now, if it offers any.
    engine::Node* FirstAnswer() const {
        if (!game.IsShown("Choose_Left")) return nullptr;
        for (auto* pAnswer : game.Shown("Choose_Left").GetAllInChildren<CUIDialogButtonItem>())
            if (pAnswer->GetNode().IsActiveInHierarchy()) return &pAnswer->GetNode();
        return nullptr;
    }
    /// Taps through the lines of the dialogue that is open, and closes it.
    void ListenToTheEnd() {
        // A dialogue that opens as a cut-scene ends waits for the screen to clear.
        game.StepUntil(
            [] { return IsWndVisible(eUIWnd::UI_Common_Dialog) && !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 15);
        for (int i = 0; i < 30 && !game.IsShown("UI_Common_Dialog/Bt_Close"); ++i) {
            if (engine::Node* pAnswer = FirstAnswer()) {
                game.Click(*pAnswer);
            } else {
                game.Click("BG_Back");
            }
            game.Pass(0.5f);
        }
        game.Click("UI_Common_Dialog/Bt_Close");
        // Another dialogue may follow at once, as when the next task begins with one.
        game.StepUntil(
            [&] { return !IsWndVisible(eUIWnd::UI_Common_Dialog) || !game.IsShown("UI_Common_Dialog/Bt_Close"); });
        game.Step(3);
    }

    int Bag(int nConfigID) const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag,
                                                                    nConfigID);
    }
    int InHand() const {
        const CEquipment* pItem = Systems().equipmentSystem->GetEquipmentByType(ePart::Shortcut, hero->nCustomID);
        return pItem ? pItem->nConfigID() : 0;
    }
    static ITaskSystem& Tasks() { return *Systems().taskSystem; }
    static engine::Node& OldPine() {
        for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>())
            if (pEntity->nConfigID == kOldPine) return pEntity->GetNode();
        throw std::runtime_error("Old Pine is not here");
    }
    static int Yard() { return engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GetCurrentStateID(); }
    /// Whether the track window marks the place of that name.
    static bool Marked(std::string_view szMark) {
        auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        const engine::Node* pMark = engine::Scenes::FindNode(szMark);
        return pTrack && pMark && pMark->IsActiveInHierarchy() &&
               pTrack->MarkerOf(pMark->Get<CTrackPosition_Base>()) != nullptr;
    }

    /// The cell of that receipt in a list of the window that is shown.
    engine::Node& Cell(std::string_view szList, std::uint64_t nIdentity) const {
        for (auto* pRow : game.Shown(szList).GetAllInChildren<CScrollListItem>())
            if (pRow->GetNode().IsActiveInHierarchy() && pRow->indentity() == nIdentity) return pRow->GetNode();
        throw std::runtime_error("no such cell");
    }
    /// Whether a list of the window that is shown holds a row for that receipt, in view or scrolled out of it.
    bool HasCell(std::string_view szList, std::uint64_t nIdentity) const {
        const auto* pList = game.Shown(szList).Get<CScrollList>();
        return pList && pList->GetItemByIdentity(nIdentity) != nullptr;
    }
    /// The cells that a list of the window that is shown fills.
    int Cells(std::string_view szList) const {
        int nCells = 0;
        for (auto* pRow : game.Shown(szList).GetAllInChildren<CScrollListItem>())
            if (pRow->GetNode().IsActiveInHierarchy()) ++nCells;
        return nCells;
    }
    static int FurnaceAtHome() { return Systems().buildingSystem->GetBuildingID(kHome, kFurnacePlot); }
    /// Puts up that building on the plot she stands at, through the build window.
    void Build(int nConfigID) {
        Operate();
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build));
        game.Click(Cell("ScrollList_Building", nConfigID));
        game.Step(2);
        game.Click("UI_Game_Build/Bt_ButtonConfirm");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
        game.Step(3);
    }
    /// Makes one of that recipe in the making window that is open.
    void Make(int nMaterialID) {
        auto* pCell = static_cast<engine::Node*>(nullptr);
        for (auto* pItem : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>())
            if (pItem->GetData() && pItem->GetData()->receiptID == static_cast<std::uint64_t>(nMaterialID))
                pCell = &pItem->GetNode();
        ASSERT_NE(pCell, nullptr) << "no recipe for " << nMaterialID;
        // A recipe further down the list is scrolled up into view with the wheel, over the list wherever it lands,
        // on a cell or between them.
        for (int nTurn = 0;; ++nTurn) {
            try {
                game.Click(*pCell);
                break;
            } catch (const std::exception&) {
                if (nTurn == 20) throw;
                game.TurnWheel("ScrollList_Make", -1);
                game.Step(2);
            }
        }
        game.Step(2);
        // Iron wants the anvil on the workbench: the first such recipe offers to put it there.
        if (game.IsShown("SB_Upgrade/Bt_ButtonConfirm")) {
            game.Click("SB_Upgrade/Bt_ButtonConfirm");
            game.Pass(3.5f);
            game.Click(*pCell);
            game.Step(2);
        }
        const CEventLog made({eMSG::Make});
        game.Click("SB_Make/Bt_ButtonConfirm");
        try {
            game.StepUntil([&] { return !made.listEvent.empty(); }, 8);
        } catch (const std::exception&) {
            game.Screenshot("journeys/story_nothing_made");
            throw;
        }
        game.Step(2);
    }
    void OpenTheWorkbench() {
        GoIn();
        // A worker about the yard may stand nearer than the bench, and be the one spoken to: she lets him be, and
        // tries again once he has moved on.
        for (int nTry = 0; nTry < 6 && !IsWndVisible(eUIWnd::UI_Game_Make); ++nTry) {
            if (nTry > 0) {
                game.Pass(0.5f);
                if (IsWndVisible(eUIWnd::UI_Common_Dialog)) game.Press(engine::Key::Escape);
                game.Pass(2);
            }
            WalkTo(kBenchPlot);
            // Come up to it from the side, she turns to it.
            game.HoldFor(engine::Key::W, 0.05f);
            Operate();
        }
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    }
    void CloseTheMakingWindow() {
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Make); });
    }
    /// Gathers the fibre that the tent's two cloths and its rope take, eleven, and makes them at the workbench. A tuft
    /// gives four or five, as luck has it, and that luck is the game's one run of chances, which moves with every step
    /// she took: she gathers one more than they want.
    void MakeTheTentsClothAndRope() {
        Gather(kFibre, 12);
        OpenTheWorkbench();
        Make(kCloth);
        Make(kCloth);
        Make(kRope);
        CloseTheMakingWindow();
    }
    /// At the furnace that she stands before: that much of the bag's ore in, that many logs to burn, and the fire lit.
    void LightTheFurnace(int nOre, int nFuel) {
        Operate();
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furnace));
        FeedTheOpenFurnace(game, nOre, nFuel);
        game.Pass(5);
    }
    /// Waits in the furnace's window till that much ore is smelted, takes the ingots out and closes the window.
    void TakeTheIngots(int nOre, int nFurnace = FurnaceAtHome()) {
        const auto smelted = [=] { return Systems().buildingSystem->GetWorkingInputDataList(nFurnace).empty(); };
        game.StepUntil(smelted, static_cast<float>(nOre) * 16 + 10);
        game.Step(60);
        game.Click(Cell("ScrollList_Output", 0));
        game.Step(2);
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Furnace); });
    }
    /// Gathers about the yard for the axe, the slingshot and the pebbles that the story asks for, one from each stone,
    /// and makes them at the workbench.
    void MakeTheAxeTheSlingshotAndItsPebbles() {
        Gather(kWood, 4);
        Gather(kStone, 2 + kPebblesForTheTask);
        Gather(kFibre, 5);
        // With all of it in the bag, the making is the task in hand.
        game.StepUntil([] { return Tasks().IsAcceptTask(kToolsTask); }, 2);
        EXPECT_TRUE(Tasks().IsFinishTask(kWhatTheToolsTake));
        OpenTheWorkbench();
        Make(kStoneAxe);
        Make(kSlingshot);
        for (int i = 0; i < kPebblesForTheTask; ++i) Make(kPebble);
        EXPECT_GE(Bag(kPebble), kPebblesForTheTask);
        CloseTheMakingWindow();
    }
    /// Gathers about the yard for a stone pick and makes it at the workbench.
    void MakeAStonePick() {
        Gather(kWood, 2);
        Gather(kStone, 3);
        Gather(kFibre, 2);
        game.StepUntil([] { return Tasks().IsAcceptTask(kPickTask); }, 2);
        EXPECT_TRUE(Tasks().IsFinishTask(kWhatThePickTakes));
        OpenTheWorkbench();
        Make(kStonePick);
        CloseTheMakingWindow();
        game.StepUntil([] { return Tasks().IsAcceptTask(kQuarryTask); }, 2);
        EXPECT_TRUE(Tasks().IsFinishTask(kPickTask));
    }
    /// Takes the weapon in hand from its detail in the bag, which stays open.
    void TakeInHand(int nConfigID) {
        OpenInTheBag("Tab_Gear", nConfigID);
        game.Click("Bt_Equip");
        game.Step(5);
        EXPECT_EQ(InHand(), nConfigID);
    }
    /// Opens the bag, and picks the item on that tab for its detail.
    void OpenInTheBag(const char* szTab, int nConfigID) {
        game.Click("Bt_Bag");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
        game.Click(szTab);
        const auto listItem =
            Systems().containerSystem->GetMaterielByConfigID(hero->nCustomID, eContainerTypeEnum::Bag, nConfigID);
        ASSERT_FALSE(listItem.empty());
        for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
            if (pSlot->GetData() && pSlot->GetData()->receiptID == static_cast<std::uint64_t>(listItem[0]->UID())) {
                game.Click(pSlot->GetNode());
                game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
                return;
            }
        }
        FAIL() << "no slot in the bag for " << nConfigID;
    }
    /// Closes the item's detail and the bag with their close buttons.
    void CloseTheBag() {
        if (IsWndVisible(eUIWnd::UI_Game_MaterialDetail)) game.Click("UI_Game_MaterialDetail/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
        game.Click("UI_Game_Character/Widget_OpenEffect/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); });
    }
    /// Closes the tutorial that a first weapon in the hand brings up.
    void CloseTheTutorial(eUIWnd eWnd) {
        game.StepUntil([&] { return IsWndVisible(eWnd); }, 3);
        game.Screenshot(eWnd == eUIWnd::UI_Game_NewGuide_FirstEquipNear ? "journeys/story_guide_near"
                                                                        : "journeys/story_guide_far");
        game.Press(engine::Key::Escape);
        game.StepUntil([&] { return !IsWndVisible(eWnd); });
    }

    /// Aims the attack stick from her toward the boar, holds it for the charge and lets go.
    void SwingAt(const engine::Node& target) {
        StrikeWithStick(game, hero->GetNode(), target, 0.8f);
        WatchTheFirstTenMinutes();
    }
    /// A newcomer's swing with the mouse: dragged roughly toward the foe, off by as much as the angle given either way,
    /// and let go after a wind-up of her own. On the move, she holds an arrow key of her choosing through the wind-up,
    /// as one does who steps about between the drag and the release.
    void SwingRoughlyAt(const engine::Node& foe, std::mt19937& random, bool bOnTheMove = false) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        engine::Vec2 v2Aim = game.PositionOf(const_cast<engine::Node&>(foe)) - game.PositionOf(hero->GetNode());
        const float fOff =
            std::uniform_real_distribution<float>(-kRoughAim, kRoughAim)(random) * std::numbers::pi_v<float> / 180;
        v2Aim = {v2Aim.x * std::cos(fOff) - v2Aim.y * std::sin(fOff),
                 v2Aim.x * std::sin(fOff) + v2Aim.y * std::cos(fOff)};
        v2Aim = glm::length(v2Aim) > 0 ? glm::normalize(v2Aim) * 60.0f : engine::Vec2{60, 0};
        game.PressPointer(v2Stick);
        game.MovePointer(v2Stick + v2Aim * 0.5f);
        game.MovePointer(v2Stick + v2Aim);
        const float fWindUp = std::uniform_real_distribution<float>(0.2f, 1.0f)(random);
        if (bOnTheMove) {
            constexpr engine::Key kArrows[] = {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D};
            game.HoldFor(kArrows[std::uniform_int_distribution<int>(0, 3)(random)], fWindUp);
        } else {
            game.Pass(fWindUp);
        }
        game.ReleasePointer();
        game.Pass(0.5f);
    }
    /// The yard's boar fought as a newcomer fights it with the club in her hand, binding no wounds: she walks up to it
    /// whenever it is out of the club's reach, takes a moment to see where it is, and swings roughly its way, until it
    /// falls or she does. Gives the fewest hit points that she had.
    int FightTheYardBoarLikeANewcomer(std::mt19937& random, const std::string& szShot, bool bOnTheMove = false) {
        engine::Node& boar = *engine::Scenes::FindNode("Boar");
        const IFightObj& boarFight = *boar.Get<CEntity>()->fightObj;
        const IFightObj& own = *hero->fightObj;
        // The marker stands over its den: she walks up to the den's edge, and it comes at her there.
        WalkTo(kBesideTheBoarsDen);
        int nLowest = own.GetCurHP();
        for (int nSwing = 0; nSwing < 40 && !boarFight.IsDead() && !own.IsDead(); ++nSwing) {
            if (PlanarDistance(hero->GetNode().Position(), boar.Position()) > kClubReach) {
                try {
                    WalkTo(engine::Vec2(boar.Position()), kClubReach - 0.2f);
                } catch (const std::exception&) {
                    // It moved on while she walked; she turns to where it is now.
                }
            }
            game.Pass(kSlowToSee);
            SwingRoughlyAt(boar, random, bOnTheMove);
            WatchTheFirstTenMinutes();
            nLowest = std::min(nLowest, own.GetCurHP());
            if (nSwing == 2 && !szShot.empty()) game.Screenshot(szShot);
        }
        return nLowest;
    }
    /// How far off the foe a newcomer's drag of the stick may point, in degrees either way.
    static constexpr float kRoughAim = 70;
    /// Where the way from the gate meets the edge of the yard boar's den.
    static constexpr engine::Vec2 kBesideTheBoarsDen{10.5f, 6.8f};
    /// How long a newcomer takes to see where the foe is before she swings.
    static constexpr float kSlowToSee = 1.0f;
    /// How long she takes to find a foe that circles her out of reach, and to drag the stick its way.
    static constexpr float kSlowToSeeAfar = 4.0f;
    /// How near she walks to a foe before she swings the club.
    static constexpr float kClubReach = 1.1f;
    /// How near she walks to a foe before she looses a pebble at it: well inside the slingshot's reach of 7.
    static constexpr float kSlingshotReach = 4.5f;
    /// Gone, dead, or hidden away: a creature that has fallen may be taken out of the scene at once.
    static bool Falls(engine::Ref<engine::Node> pFoe) {
        const CEntity* pEntity = pFoe ? pFoe->Get<CEntity>() : nullptr;
        return !pEntity || !pFoe->IsActiveInHierarchy() || !pEntity->fightObj || pEntity->fightObj->IsDead();
    }
    /// Closes in on it and strikes with what is in her hand until it falls, or she has swung that many times.
    void StrikeDown(engine::Ref<engine::Node> pFoe, int nSwings = 40, float fReach = 1.1f) {
        for (int nSwing = 0; nSwing < nSwings && !Falls(pFoe); ++nSwing) {
            // Near falling, she binds her wounds first.
            BandageBetweenBlows(40);
            if (PlanarDistance(hero->GetNode().Position(), pFoe->Position()) > fReach) {
                try {
                    WalkTo(engine::Vec2(pFoe->Position()), fReach - 0.2f);
                } catch (const std::exception&) {
                    // It moved on while she walked; she turns to where it is now.
                }
            }
            if (!Falls(pFoe)) SwingAt(*pFoe);
        }
    }
    /// The living creature nearest her, within that distance, that has her for its target.
    engine::Node* NearestComingAtHer(float fWithin, const engine::Node* pBesides) const {
        engine::Node* pNearest = nullptr;
        float fNearest = fWithin;
        for (CFightObj* pFight : engine::Scenes::FindAll<CFightObj>()) {
            if (Falls(&pFight->GetNode()) || pFight->GetCurTarget() != hero || &pFight->GetNode() == pBesides) continue;
            const float fDistance = PlanarDistance(hero->GetNode().Position(), pFight->GetNode().Position());
            if (fDistance >= fNearest) continue;
            fNearest = fDistance;
            pNearest = &pFight->GetNode();
        }
        return pNearest;
    }
    /// Turns on whatever comes at her, one after the other, until nothing does, leaving that one for later.
    void FendOff(float fWithin = 5, const engine::Node* pBesides = nullptr) {
        for (int nFoe = 0; nFoe < 12; ++nFoe) {
            engine::Node* pFoe = NearestComingAtHer(fWithin, pBesides);
            if (!pFoe) return;
            StrikeDown(pFoe);
        }
    }
    /// Binds her wounds with the bandages in her bag while she is hurt that badly, and waits for them to work.
    void PatchUp(int nBelow = 50, float fWait = 5) {
        while (hero->fightObj->GetCurHP() < nBelow && Bag(kBandage) > 0) {
            OpenInTheBag("Tab_Food", kBandage);
            game.Click("Bt_Use");
            game.Step(5);
            CloseTheBag();
            game.Pass(fWait);
        }
    }
    /// In the quarry, club in hand: the beetles of the floor come at her, and she meets the glowing one by the
    /// saltpetre, which goes off when it falls, while she is whole; then up the floor to the nest at the back,
    /// fighting off the beetles that come at her, and at the nest itself. Gives the nest, fallen or not.
    engine::Ref<engine::Node> AtTheQuarrysNest() {
        WalkTo({18, 17});
        FendOff();
        PatchUp(60);
        const engine::Ref<engine::Node> glowing = Living("EastBeetle").front();
        WalkTo({24, 21});
        StrikeDown(glowing, 20, 1.3f);
        FendOff();
        WalkTo({18, 21});
        FendOff();
        const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
        for (int nTurn = 0; nTurn < 20 && !Falls(nest); ++nTurn) {
            FendOff(4, nest.Get());
            PatchUp();
            StrikeDown(nest, 2, 1.4f);
        }
        return nest;
    }
    /// Up the floor to the nest and at it until it falls, then the last of the brood, and she digs through what is left
    /// of the nest for the task's end.
    void BreakTheNestAndDigThrough(const std::string& szShot) {
        const engine::Ref<engine::Node> nest = AtTheQuarrysNest();
        game.Screenshot(szShot);
        ASSERT_TRUE(Falls(nest));
        FendOff();
        PatchUp();
        WalkTo({21.8f, 28.4f});
        Operate();
        game.StepUntil([] { return Tasks().IsFinishTask(kQuarryTask); }, 5);
    }
    /// In a fight: a bandage when she is hurt that badly and the last one has done its work, ten seconds on.
    void BandageBetweenBlows(int nBelow) {
        if (hero->fightObj->GetCurHP() >= nBelow || Bag(kBandage) == 0) return;
        if (nBandagedAt >= 0 && LivedClock() - nBandagedAt < 10 * 30) return;
        OpenInTheBag("Tab_Food", kBandage);
        game.Click("Bt_Use");
        game.Step(5);
        CloseTheBag();
        nBandagedAt = LivedClock();
    }
    /// A foe that winds up heavy blows: she steps back out of reach while it winds up, and cuts at it after the blow,
    /// keeping within the corners of the ground given, until it falls.
    void Duel(engine::Ref<engine::Node> pFoe, engine::Vec2 v2Low, engine::Vec2 v2High) {
        const auto winding = [&] {
            return !Falls(pFoe) && pFoe->Get<CBehaviorPart>()->GetCurrentBehaviorName() == "attack";
        };
        for (int nTurn = 0; nTurn < 80 && !Falls(pFoe); ++nTurn) {
            BandageBetweenBlows(85);
            FendOff(3, pFoe.Get());
            if (Falls(pFoe)) return;
            if (winding()) {
                const engine::Vec2 v2From = Where() - engine::Vec2(pFoe->Position());
                const float fLength = std::max(0.1f, std::sqrt(v2From.x * v2From.x + v2From.y * v2From.y));
                const engine::Vec2 v2Back = Where() + v2From * (2.4f / fLength);
                try {
                    SettingOutJourney::WalkTo(
                        {std::clamp(v2Back.x, v2Low.x, v2High.x), std::clamp(v2Back.y, v2Low.y, v2High.y)}, 0.3f);
                } catch (const std::exception&) {
                    // Backed against something, she waits the blow out where she is.
                }
                game.StepUntil([&] { return !winding(); }, 4);
                continue;
            }
            if (PlanarDistance(hero->GetNode().Position(), pFoe->Position()) > 1.2f) {
                try {
                    WalkTo(engine::Vec2(pFoe->Position()), 1.0f);
                } catch (const std::exception&) {
                    // It moved on while she walked; she cuts at where it is now.
                }
            }
            if (!winding() && !Falls(pFoe)) StrikeWithStick(game, hero->GetNode(), *pFoe, 0.3f);
            WatchTheFirstTenMinutes();
        }
    }
    /// Breaks the rock of that group nearest the place where she stands, with the pick in her bag.
    void MineFrom(std::string_view szGroup, engine::Vec2 v2Stand) {
        WalkTo(v2Stand);
        engine::Node* pRock = nullptr;
        for (engine::Node* pPoint : engine::Scenes::FindNode(szGroup)->Children()) {
            engine::Node* pEach = pPoint->FindChild("Rock");
            if (!pEach || !pEach->IsActiveInHierarchy()) continue;
            if (!pRock || PlanarDistance(pEach->Position(), hero->GetNode().Position()) <
                              PlanarDistance(pRock->Position(), hero->GetNode().Position()))
                pRock = pEach;
        }
        ASSERT_NE(pRock, nullptr) << "no rock left in " << szGroup;
        // Should her digging stop short, she turns on whatever came at her and goes back to the rock once or twice.
        for (int nTry = 0; nTry < 3 && pRock->IsActiveSelf(); ++nTry) {
            if (nTry > 0) {
                FendOff();
                WalkTo(v2Stand);
            }
            Operate();
            try {
                game.StepUntil([&] { return !pRock->IsActiveSelf(); }, 20);
            } catch (const std::exception&) {
                if (nTry == 2) throw;
            }
        }
        game.Step(3);
        WatchTheFirstTenMinutes();
    }

    /// From home, between the road and the bridge: a leather coat from the forest's boars and Old Tusk, roasts from
    /// their meat, and bandages bought with what she sells of the rest. In story_journey_test.cpp.
    void GearUpForTheBridge();

    // The story's last part, in story_journey_late.cpp: each from where the one before leaves her.
    /// From home to that place by the signpost and the valley map dragged up that far; there the marker of what to do
    /// stands.
    void SetOutBySignpost(int nSceneID, std::string_view szName, float fDragUp, std::string_view szMark);
    /// Task 115: to the broken bridge, its three waves held with the gun, and the map of the waterworks.
    void HoldTheBridge();
    /// Task 116, from home with the bridge held: through the waterworks to the Rotmother, and her heart cut out where
    /// she fell.
    void KillTheRotmother();
    /// Task 117, from home with the heart: the heart to Aunt Gui in town, and the end screen.
    void TakeTheHeartToTown();
    /// Walks there, fighting whatever of the blight comes at her on the way; between fights, worn, she stops.
    void FightTheWayTo(engine::Vec2 v2To);
    /// Goes up that way into the works and fights those who keep that part of them until they are all down, falling
    /// back to the wall to get her breath back between tries. Gives how far up the way she got on the last.
    std::size_t ClearThePart(std::span<const engine::Vec2> way, std::initializer_list<std::string_view> keepers,
                             const char* szShot);
    /// Back down the way from the last of it that she reached, out through the wall to get her breath back.
    void FallBackToTheWall(std::span<const engine::Vec2> way, std::size_t nReached);
    /// Strikes at the foe until it is down, binding her wounds on the way.
    void FightDown(engine::Node& foe);
    /// Steps up to the foe with the arrow keys, for a moment at most.
    void StepUpTo(const engine::Node& foe);
    /// Binds her wounds with a bandage from the bag, where she stands.
    void BindTheWounds();
    /// Her wounds run so deep that she had better fall back.
    bool Worn() const;

    /// The piles of the forest picked up since she came to it; they lie there again at each visit.
    std::set<std::pair<float, float>> setPickedUp;
    /// The saves that have finished since the game was last started.
    std::optional<CEventLog> saves;
    /// Who has fallen since the game was last started, or since the last look.
    std::optional<CEventLog> falls;
    int nStartClock = 0;
    /// The journey plays from the first start, so that its first ten minutes are the player's.
    bool bFromTheFirstStart = false;
    int nBandagedAt = -1;
};

/// The story in chapters, each its own test. A chapter starts from the save that the chapter before it left, kept in
/// tests/journeys/story_saves/, and ends where the game saves as she quits: it holds the story of the save that it
/// leaves against the kept one that the next chapter starts from, and keeps the save as build/story_saves/<next>.json.
/// Played in their order, they are the whole story from the first start. After a change to what a chapter leaves,
/// `SHELTER_WRITE_STORY_SAVES=1 journeys_tests --gtest_filter='StoryChapter.*'` plays them in their order, each from
/// the save that the one before has just written, and writes the kept saves again.
class StoryChapter : public StoryJourney {
protected:
    StoryChapter() { bFromTheFirstStart = true; }

    /// From the kept save of that name, with the clock of the story's first start that came with it.
    void ComeBackFrom(std::string_view szKept);
    /// Quits once the game has saved, and leaves the save for the chapter that starts from the kept save of that name.
    void LeaveFor(std::string_view szKept);
    /// From the yard by the signpost and the world map into Lantern Town, once the play screen is up there.
    void OutToTown();
    /// From the save after the roast, the first chain ended as a newcomer ends it: the axe, the slingshot and its
    /// pebbles made, and the slingshot taken in hand from the bag, with the word that comes of it heard out.
    void ComeBackAndTakeUpTheSlingshot();
    /// Task 111 from the tent: Dashu hired in town, his axe handed to him, and the quarry told of.
    void HireDashu();
    /// In Dashu's window, which has come up: his hand clicked, and the first thing offered for it, the stone axe from
    /// her bag, put in it.
    void HandDashuTheAxe() {
        game.Click("UI_Game_Worker/Slot_Shortcut");
        game.Step(3);
        for (auto* pRow : game.Shown("ScrollList_Change").GetAllInChildren<CUIWorkerChangeItem>()) {
            if (!pRow->GetNode().IsActiveInHierarchy()) continue;
            game.Click(pRow->GetNode());
            break;
        }
        game.Step(3);
    }
};
