#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ai/ai_fsm.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_unit.h"
#include "combat/fight/kill_count_system.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/plane.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera_follow.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/fight/track_position.h"
#include "hud/input/input_main_character.h"
#include "hud/input/joystick.h"
#include "hud/world/label_stacking.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "presentation/audio_mgr.h"
#include "story/fsm/fsm_part.h"
#include "story/tasks/task_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"
#include "world/scene_system.h"

namespace {

constexpr int kTuskStory = 11004;
constexpr int kTuskFallen = 20;
constexpr int kTuskGone = 30;
constexpr int kHuntersBook = 4205;

engine::Node* CreatureOf(int nKind) {
    for (CAIFSM* pMachine : engine::Scenes::FindAll<CAIFSM>(engine::Inactive::Include)) {
        const CEntity* pEntity = pMachine->GetNode().Get<CEntity>();
        if (pEntity && pEntity->nConfigID == nKind) return &pMachine->GetNode();
    }
    return nullptr;
}

/// The music that the scene plays now.
std::string Music() {
    const engine::AudioSource* pMusic = CAudioMgr::Instance() ? CAudioMgr::Instance()->m_asMusic() : nullptr;
    return pMusic && pMusic->Clip() ? pMusic->Clip()->key : "";
}

std::vector<engine::Vec3> Places(int nKind) {
    std::vector<engine::Vec3> listAt;
    for (CAIFSM* pMachine : engine::Scenes::FindAll<CAIFSM>()) {
        const CEntity* pEntity = pMachine->GetNode().Get<CEntity>();
        if (pEntity && pEntity->nConfigID == nKind) listAt.push_back(pMachine->GetNode().Position());
    }
    return listAt;
}

/// On the path in from the clearing, east of Old Pine's yard.
constexpr engine::Vec2 kOnThePathIn{18.4f, 13.8f};

/// Ahe at home on her first day, with nothing in her bag.
class ForestJourney : public SettingOutJourney {
protected:
    ForestJourney() { game.ResizeScreen(1280, 720); }

    /// Taps through the lines until the answers or the close button show.
    void ReadOn() {
        for (int i = 0; i < 20 && !game.IsShown("UI_Common_Dialog/Bt_Close") && !game.IsShown("Choose_Left/*"); ++i) {
            game.Click("BG_Back");
            game.Pass(0.5f);
        }
    }
    /// Comes up to Old Pine from the clearing east of his cabin, the way the path leads a newcomer in, and follows him
    /// with the arrow keys wherever he is in his yard. The moment the use button shows that talk of his, she presses F
    /// once, still walking, and what it does must come about: the button and the key answer alike.
    void SpeakToOldPine(std::string_view szTalk, const std::function<bool()>& done) {
        WalkRoundWithKeys(game, hero->GetNode(), kOnThePathIn, {.fReach = 0.3f});
        const engine::Node& pine = *CreatureOf(kOldPine);
        const auto showsTheTalk = [&] { return ShowsHisTalk(szTalk); };
        const engine::Key held = SteerWithKeys(game, hero->GetNode(), pine, [&] {
            WatchThePin();
            return showsTheTalk();
        });
        ASSERT_TRUE(showsTheTalk()) << "no button for " << szTalk << " as she follows him";
        const engine::Vec2 v2PineThen = engine::Flat(pine.Position());
        game.Press(engine::Key::F);
        game.Release(held);
        try {
            game.StepUntil(done, 1);
        } catch (const std::exception&) {
            game.Screenshot(fmt::format("journeys/forest_f_missed_{}", szTalk));
            FAIL() << "F did nothing at " << hero->GetNode().Position().x << ", " << hero->GetNode().Position().y
                   << " with Old Pine at " << v2PineThen.x << ", " << v2PineThen.y;
        }
    }
    /// Whether the use button is up for that talk of Old Pine's.
    bool ShowsHisTalk(std::string_view szTalk) const {
        const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
        const COperatePoint* pShown = game.IsShown("Joystick_Operate") ? pHud->GetCurOperatePoint() : nullptr;
        return pShown && pShown->GetNode().Name() == szTalk;
    }
    void WalkUpThenAcross(engine::Vec2 v2To) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = false, .fReach = 0.2f, .stop = [this] {
                                                       WatchThePin();
                                                       return false;
                                                   }});
    }
    /// Looks at the pin over Old Pine's head as she walks: it keeps up with him, and once she is near it is up.
    void WatchThePin() {
        const engine::Node* pPine = CreatureOf(kOldPine);
        engine::Node* pPin = engine::Scenes::FindNode("OldPineTag");
        if (!pPine || !pPin || !pPin->IsActiveInHierarchy()) return;
        fPinStraying = std::max(fPinStraying, glm::distance(pPin->Position(), pPine->Position()));
        if (const engine::Node* pTag = pPin->Find("Tag")) WatchThePinBesideHisName(*pPine, *pTag);
        if (bSawThePin || pPin->Find<engine::Animator>("Pin")->StateName() != "enter_out") return;
        bSawThePin = true;
        game.Pass(0.2f);
        game.Screenshot("journeys/forest_4_pin_over_old_pine");
    }

    /// Round to Grandmother's bed behind the house door, and to sleep until the morning. Her chest beside the door
    /// still holds what Grandmother left, and answers nearer it: she comes to the west end of the door.
    void SleepTillMorning() {
        WalkRoundWithKeys(game, hero->GetNode(), {19.2f, 17.1f}, {.fReach = 0.15f});
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Sleep); }, 3);
        game.Click("UI_Game_Sleep/Bt_Confirm");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 2);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 12);
        game.StepUntil([] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Day; }, 3);
    }
    /// The hour of the game's day.
    static int Hour() {
        return Systems().clockSystem->GetGameTimeDisplay().seconds() % kSecondsPerDay / kSecondsPerHour;
    }

    /// While the pin is up, it stands clear of his name, wherever the name has climbed to.
    void WatchThePinBesideHisName(const engine::Node& pine, const engine::Node& tag) {
        const auto* pPin = tag.Get<engine::Renderer>();
        if (bPinOnHisName || !pPin || tag.Parent()->Get<engine::Animator>()->StateName() != "enter_out") return;
        for (const CStackedWorldLabel* pName : pine.GetAllInChildren<CStackedWorldLabel>()) {
            if (!pName->GetNode().IsActiveInHierarchy() || !pName->Box().Overlaps(pPin->WorldBounds())) continue;
            bPinOnHisName = true;
            game.Screenshot("journeys/forest_pin_on_old_pines_name");
        }
    }

    bool bSawThePin = false;
    float fPinStraying = 0;
    bool bPinOnHisName = false;
};

TEST_F(ForestJourney, GoesToTheForestByTheMapFindsItsWildlifePicksBerriesComesHomeAndBackAtNight) {
    SetOutFor(kForest, "松风林");
    game.Pass(1);
    EXPECT_EQ(Music(), "music_forest.mp3");
    game.Screenshot("journeys/forest_1_trailhead");

    // Every kind of the forest is there and alive: rabbits, pheasants, goats, piglets, boars, Old Tusk, wild dogs, the
    // hive and Old Pine.
    EXPECT_THAT(LivingKinds(), testing::IsSupersetOf(
                                   {101, 101, 101, 102, 102, 103, 103, 105, 105, 106, 106, 107, 108, 108, 113, 401}));
    const std::vector<engine::Vec3> listRabbitFrom = Places(kRabbit);

    // Up the trail into the clearing and over to the berry bush in it.
    WalkUpThenAcross({24, 12.8f});
    WalkTo({21.2f, 13.3f}, 0.2f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([this] { return InBag(kBerries) > 0; }, 4);
    EXPECT_GE(InBag(kBerries), 2);
    EXPECT_FALSE(engine::Scenes::FindNode("Berries")->FindChild("Plant")->IsActiveSelf()) << "the bush is picked";
    game.Pass(1);
    game.Screenshot("journeys/forest_2_clearing");

    // The rabbits of the hunting ground have hopped about meanwhile.
    EXPECT_NE(Places(kRabbit), listRabbitFrom);

    ComeHome();
    EXPECT_TRUE(IsIn(kHome));
    EXPECT_GE(InBag(kBerries), 2) << "the berries come home in the bag";

    // She naps in the hay until dark and goes back: night lies over the clearing, and the cabin's lamps are lit.
    NapInTheHayUntil([] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Night; });
    SetOutFor(kForest, "松风林");
    WalkUpThenAcross({24, 12.8f});
    WalkTo({17.6f, 12.8f}, 0.2f);
    WalkUpThenAcross({17.6f, 14.2f});
    WalkTo({13.4f, 14.2f}, 0.2f);
    game.Pass(2);
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    EXPECT_EQ(Music(), "music_record_hills.mp3") << "Old Pine's record is heard about his cabin";
    game.Screenshot("journeys/forest_3_cabin_at_night");
}

TEST_F(ForestJourney, MeetsOldPineTakesHisGiftAndHasHimHuntForHer) {
    SetOutFor(kForest, "松风林");
    // He stands in his yard; she walks up to him and speaks.
    WalkUpThenAcross({24, 13.6f});
    SpeakToOldPine("Greet", [] { return IsWndVisible(eUIWnd::UI_Common_Dialog); });
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_TRUE(bSawThePin) << "a pin rises over him as she comes near";
    EXPECT_LT(fPinStraying, 0.01f) << "and keeps up with him";
    EXPECT_FALSE(bPinOnHisName) << "the pin stood on his name";
    EXPECT_EQ(engine::Scenes::FindNode("OldPineTag")->Find<engine::Animator>("Pin")->StateName(), "enter_in");
    ReadOn();
    game.Screenshot("journeys/forest_4_old_pine");
    game.Click(game.Labelled("林子里有什么危险？"));
    game.Pass(1);
    ReadOn();
    game.Click("UI_Common_Dialog/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);
    EXPECT_EQ(StoryState(kOldPineMeets), kOldPineMet);

    // By the crate at the corner of his yard lies what he keeps for her today.
    WalkUpThenAcross({6.4f, 10.2f});
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_ExchangeFree); }, 2);
    game.Pass(0.5f);
    game.Screenshot("journeys/forest_5_gift");
    game.Click("Panel_SliderButton/Bt_ButtonConfirm");
    game.Step(2);
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(2);
    EXPECT_EQ(InBag(kBerryBait), 1);

    // She asks him to hunt for her. His button shows a talk, and a talk it opens: a newcomer once got a line typed
    // over her own head that went as it came, and waited for him to answer. He says yes, and when and where she
    // collects the catch, and a notice keeps the hour and the place. From the next morning he is out in his ground
    // until eight, and home after that with the catch.
    SpeakToOldPine("AskToHunt", [] { return IsWndVisible(eUIWnd::UI_Common_Dialog); });
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_EQ(StoryState(kOldPineMeets), kOldPineHunts);
    ReadOn();
    EXPECT_TRUE(game.Sees("好啊。我天一亮就去猎场，八点前回来，到时候来门口拿猎物。"));
    EXPECT_TRUE(game.Sees("老松替你打猎"));
    EXPECT_TRUE(game.Sees("八点后到他门口取猎物"));
    game.Screenshot("journeys/forest_5_asked_to_hunt");
    game.Click("UI_Common_Dialog/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);
    // With nothing more to talk over, his pin goes down, and none rises as she walks up to him again: a newcomer saw
    // it over him with no button to press.
    game.Pass(2);
    const engine::Vec3 v3Pine = CreatureOf(kOldPine)->Position();
    WalkUpThenAcross({v3Pine.x + 0.6f, v3Pine.y - 0.4f});
    game.Pass(1);
    EXPECT_FALSE(game.IsShown("Joystick_Operate")) << "he has nothing more to say";
    EXPECT_EQ(engine::Scenes::FindNode("OldPineTag")->Find<engine::Animator>("Pin")->StateName(), "hidden");
    game.Screenshot("journeys/forest_5_no_pin_once_he_hunts");
    // Home, where she naps in the hay until dark and goes to bed for the night; she sets out at first light.
    ComeHome();
    NapInTheHayUntil([] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Night; });
    SleepTillMorning();
    SetOutFor(kForest, "松风林");
    EXPECT_LT(Hour(), 8);
    EXPECT_TRUE(engine::Scenes::FindNode("HunterOut")->IsActiveSelf()) << "he is out hunting before eight";
    EXPECT_TRUE(engine::Scenes::FindNode("Quarry")->FindChild("Hare")->IsActiveSelf()) << "and his game is about";
    // Home again for a nap in the hay, and back once it is past eight.
    ComeHome();
    NapInTheHayUntil([] { return Hour() >= 8; });
    SetOutFor(kForest, "松风林");
    ASSERT_TRUE(engine::Scenes::FindNode("HunterHome")->IsActiveSelf()) << "he is home after eight";
    const int nMeat = InBag(kRawMeat);
    WalkUpThenAcross({24, 10.2f});
    WalkTo({11.6f, 10.2f}, 0.2f);
    WalkUpThenAcross({11.6f, 12.2f});
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_HunterOutput); }, 2);
    game.Pass(0.5f);
    game.Screenshot("journeys/forest_6_catch");
    game.Click("UI_Game_HunterOutput/Bt_Confirm");
    game.Step(2);
    EXPECT_GE(InBag(kRawMeat), nMeat + 2) << "two rabbits' meat";
}

// Come into the forest, a newcomer walked up to Old Pine as he went about his yard and pressed F the moment his talk's
// button came up, for the first time in the game: nothing happened, and a second F opened the talk, since the button
// took no press for a moment after it first came up. It comes up only once it does, so that the first F opens the
// talk. She goes round north of the berries, stones and pines of the clearing, so that his is the first button she
// meets.
TEST_F(ForestJourney, TheFirstFAtOldPinesTalkAsHeWalksPastOpensIt) {
    TravelTo(game, kForest);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    WalkUpThenAcross({24, 13.4f});
    for (const engine::Vec2& v2Leg : {engine::Vec2{24, 19.9f}, engine::Vec2{15.6f, 19.9f}, engine::Vec2{15.6f, 17.4f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Leg, {.fReach = 0.3f});
    const auto& operate = *FindWnd<CUI_Game_Input_MainCharacter>()->GetRootNode()->Find("Joystick_Operate");
    ASSERT_FALSE(operate.Get<CUIJoystick>()->IsInit()) << "a button came up on the way";

    SpeakToOldPine("Greet", [] { return IsWndVisible(eUIWnd::UI_Common_Dialog); });
    game.Pass(0.5f);
    game.Screenshot("journeys/forest_first_f_at_old_pine");
}

// In English his name reads "Old Pine (60)", longer than in Chinese: the pin stands beside it all the same.
TEST_F(ForestJourney, InEnglishThePinOverOldPineStandsBesideHisNameAndNotOnIt) {
    PickTheLanguageInTheSettings(game, "English");
    SetOutFor(kForest, "Pinewind Forest");
    WalkUpThenAcross({24, 13.6f});
    SpeakToOldPine("Greet", [] { return IsWndVisible(eUIWnd::UI_Common_Dialog); });
    EXPECT_TRUE(bSawThePin) << "a pin rises over him as she comes near";
    EXPECT_FALSE(bPinOnHisName) << "the pin stood on his name";
    game.Screenshot("journeys/forest_pin_beside_old_pine_in_english");
}

// Old Pine stops at the east edge of his yard, by the path in from the clearing: as she comes up the path to him, the
// button is his talk from the moment he is in reach, never the berry bush at the clearing's side, and F speaks to him.
TEST_F(ForestJourney, AtTheEastEdgeOfHisYardOldPineIsNearerThanTheBerryBush) {
    SetOutFor(kForest, "松风林");
    WalkUpThenAcross({24, 12.8f});
    const COperatePoint& greet = *engine::Scenes::FindNode("Greet")->Get<COperatePoint>();
    engine::Node& pine = *greet.GetNode().Parent();
    const float fReach = greet.GetNode().Get<engine::CircleCollider>()->Radius() +
                         hero->GetNode().FindChild("OperatePoints")->Get<engine::CircleCollider>()->Radius();
    const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
    for (const float fAt : {12.6f, 13.2f, 14.0f}) {
        SCOPED_TRACE(fmt::format("Old Pine at 14.3, {}", fAt));
        WalkTo({19.8f, fAt}, 0.2f);
        // He stands still where he is put, as he does when he stops on his rounds.
        pine.Get<CAIFSM>()->SetEnabled(false);
        pine.Get<CBehaviorPart>()->SetEnabled(false);
        pine.SetPosition({14.3f, fAt, pine.Position().z});
        std::set<std::string> setOthers;
        game.Hold(engine::Key::A);
        for (int nFrame = 0; nFrame < 5 * 60 && hero->GetNode().Position().x > 15.2f; ++nFrame) {
            game.Step();
            // Once he is in reach, the next look of the button's round finds him nearest.
            if (engine::PlanarDistance(hero->GetNode().Position(), greet.GetNode().Position()) > fReach - 0.6f)
                continue;
            const COperatePoint* pShown = game.IsShown("Joystick_Operate") ? pHud->GetCurOperatePoint() : nullptr;
            if (pShown != &greet) {
                const engine::Node* pOwner = pShown ? pShown->GetNode().Parent() : nullptr;
                setOthers.insert(pOwner ? std::string(pOwner->Name()) : "nothing");
            }
        }
        game.Release(engine::Key::A);
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 2);
        if (!setOthers.empty()) game.Screenshot("journeys/forest_east_edge_of_the_yard");
        EXPECT_THAT(setOthers, testing::IsEmpty()) << "the button worked something else on the way up to him";
        ASSERT_EQ(pHud->GetCurOperatePoint(), &greet)
            << "she at " << hero->GetNode().Position().x << ", " << hero->GetNode().Position().y << ", he at "
            << pine.Position().x << ", " << pine.Position().y;
    }
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 2);
    game.Pass(1);
    game.Screenshot("journeys/forest_old_pine_at_the_east_edge");
}

// Wherever he stops about his yard, and where he stands once his record is on, nothing of his stands between him and
// her as she walks straight up to him from the south until she is by him: she comes into his talk's reach, and one
// press of F speaks to him.
TEST_F(ForestJourney, FromTheSouthNothingStopsHerOutOfOldPinesReach) {
    SetOutFor(kForest, "松风林");
    WalkUpThenAcross({24, 12.8f});
    engine::Node& pine = *engine::Scenes::FindNode("Greet")->Parent();
    pine.Get<CAIFSM>()->SetEnabled(false);
    pine.Get<CBehaviorPart>()->SetEnabled(false);
    // North of where his crate once stood, at the front of his yard once his record is on, and in the corner of his
    // yard nearest the crate now.
    for (const engine::Vec2& v2At :
         {engine::Vec2{13.6f, 14.2f}, engine::Vec2{13.4f, 12.4f}, engine::Vec2{9.4f, 13.4f}}) {
        SCOPED_TRACE(fmt::format("Old Pine at {}, {}", v2At.x, v2At.y));
        // Round by the east of the yard, to set off four steps south of him.
        WalkTo({16.5f, hero->GetNode().Position().y}, 0.2f);
        WalkTo({16.5f, 9.6f}, 0.2f);
        WalkTo(v2At + engine::Vec2{0, -4}, 0.2f);
        pine.SetPosition({v2At.x, v2At.y, pine.Position().z});
        game.Hold(engine::Key::W);
        const auto byHim = [&] { return glm::distance(engine::Flat(hero->GetNode().Position()), v2At) < 0.6f; };
        for (int nStill = 0, nFrame = 0; nStill < 10 && nFrame < 6 * 60 && !byHim(); ++nFrame) {
            const engine::Vec2 v2From = engine::Flat(hero->GetNode().Position());
            game.Step();
            nStill = glm::distance(v2From, engine::Flat(hero->GetNode().Position())) < 0.002f ? nStill + 1 : 0;
        }
        game.Release(engine::Key::W);
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 2);
        const engine::Vec3 v3Her = hero->GetNode().Position();
        game.Press(engine::Key::F);
        try {
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 2);
        } catch (const std::exception&) {
            game.Screenshot("journeys/forest_old_pine_out_of_reach_from_the_south");
            ADD_FAILURE() << "F did nothing with her stopped at " << v3Her.x << ", " << v3Her.y;
            continue;
        }
        game.Pass(1);
        game.Screenshot(fmt::format("journeys/forest_old_pine_from_the_south_at_{}_{}", v2At.x, v2At.y));
        // Put by unanswered, his greeting waits for the next time.
        HideWnd(eUIWnd::UI_Common_Dialog);
        game.Step(2);
    }
}

// A newcomer's first day ends late in the forest: at night she comes up from the clearing to Old Pine, who sees to his
// record as she comes, and one press of F works his talk, as the button does.
TEST_F(ForestJourney, LateOnHerFirstNightOldPineTalksAtOnePressOfFAsSheComesUpFromTheClearing) {
    NapInTheHayUntil([] { return Hour() >= 21; });
    SetOutFor(kForest, "松风林");
    WalkUpThenAcross({24, 13.6f});
    ASSERT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    EXPECT_EQ(Systems().clockSystem->GetGameTimeDisplay().seconds() / kSecondsPerDay, 1) << "still her first day";
    SpeakToOldPine("Greet", [] { return IsWndVisible(eUIWnd::UI_Common_Dialog); });
    game.Pass(1);
    game.Screenshot("journeys/forest_4_old_pine_at_night");
}

TEST_F(ForestJourney, OldTusksFallMakesTheForestAhesAndLeavesHisHollowEmpty) {
    SetOutFor(kForest, "松风林");
    EXPECT_EQ(StoryState(kTuskStory), 10);
    engine::Node& tusk = *CreatureOf(107);
    // Deep in the forest, far from her, he sleeps; as the camera comes his way he is up.
    EXPECT_TRUE(Asleep(tusk));
    engine::CameraFollow& camera = *engine::CameraFollow::Current();
    camera.RemoveAllTargets();
    camera.AddTarget(tusk);
    game.Pass(0.6f);
    game.Screenshot("journeys/forest_7_old_tusk");
    EXPECT_TRUE(tusk.IsActiveInHierarchy());
    EXPECT_TRUE(Minds(tusk));
    const engine::Vec3 v3Tusk = tusk.Position();
    CFightUnit::AttackWithCircle(
        {v3Tusk.x, v3Tusk.y}, 0.5f,
        sFightData{.UID = hero->UID, .nCampID = 1, .nATK = 1000, .v3AttackPos = {v3Tusk.x - 1, v3Tusk.y}}, false, 1);
    game.Step(2);
    camera.RemoveAllTargets();
    camera.AddTarget(hero->GetNode());
    EXPECT_EQ(StoryState(kTuskStory), kTuskFallen);
    EXPECT_TRUE(Systems().sceneSystem->GetScene(kForest)->bOwn());
    // The tally of his falls rises over his hollow.
    EXPECT_EQ(Systems().killCountSystem->GetDictionaryByID(107), 1);
    std::vector<std::string> listTally;
    for (auto* pTally : engine::Scenes::FindAll<CUIKillCountText>())
        if (pTally->szText) listTally.push_back(pTally->szText->GetText());
    EXPECT_THAT(listTally, testing::Contains("老獠牙：1/2"));
    LookAt(tusk, "journeys/forest_8_tusk_tally");
    EXPECT_EQ(InBag(kHuntersBook), 1);
    game.Pass(9);
    EXPECT_EQ(StoryState(kTuskStory), kTuskGone);
    EXPECT_FALSE(tusk.IsActiveInHierarchy());
}

// A pine with a red rag is what the task's wood asks to fell: from whichever side she walks up to it, once its trunk
// stops her the use button works the pine, and not what grows or lies beside it. Its axe tag stood up two steps off,
// where F did nothing: it stands up only within her reach of the pine.
TEST_F(ForestJourney, EachRaggedPineAnswersTheUseButtonFromEverySideThatSheWalksUpToIt) {
    SetOutFor(kForest, "松风林");
    struct sSide {
        const char* szName;
        engine::Vec2 v2Out;
        engine::Key key;
    };
    // From the north also down either side of the trunk, as she comes from the cabin or the trail.
    constexpr sSide kSides[] = {{"north", {0, 3}, engine::Key::S},
                                {"north-west", {-0.8f, 2.5f}, engine::Key::S},
                                {"north-east", {0.8f, 2.5f}, engine::Key::S},
                                {"east", {3, 0}, engine::Key::A},
                                {"west", {-3, 0}, engine::Key::D},
                                {"south", {0, -3}, engine::Key::W}};
    constexpr float kByTheTrunk = 1.2f;
    // Her reach is that of the hand that finds what she can use, a little before her.
    const engine::Node& hand = *hero->GetNode().FindChild("OperatePoints");
    const float fHand = hand.Get<engine::CircleCollider>()->Radius();
    const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
    std::vector<engine::Node*> listPine;
    for (COperatePoint* pPoint : engine::Scenes::FindAll<COperatePoint>()) {
        engine::Node* pTree = pPoint->GetNode().Parent()->FindChild("Tree");
        if (pTree && pTree->FindChild("Rag")) listPine.push_back(&pPoint->GetNode());
    }
    ASSERT_EQ(listPine.size(), 5u);
    bool bShotOutOfReach = false;
    for (int nPine = 1; engine::Node * pPoint : listPine) {
        engine::Node& point = *pPoint;
        const std::string szPine = fmt::format("the pine at {}, {}", point.Position().x, point.Position().y);
        const engine::Vec2 v2Pine = engine::Flat(point.Position());
        const float fReach = point.Get<engine::CircleCollider>()->Radius() + fHand;
        for (const sSide& side : kSides) {
            SCOPED_TRACE(fmt::format("{} from the {}", szPine, side.szName));
            WalkRoundWithKeys(game, hero->GetNode(), v2Pine + side.v2Out, {.fReach = 0.3f});
            // Straight in, until she stands by the trunk or it stops her.
            for (int nStep = 0; nStep < 60; ++nStep) {
                const engine::Vec2 v2From = engine::Flat(hero->GetNode().Position());
                if (glm::distance(v2From, v2Pine) < kByTheTrunk) break;
                game.HoldFor(side.key, 0.05f);
                const engine::Vec2 v2Now = engine::Flat(hero->GetNode().Position());
                if (point.Find("Marker")->Get<engine::Animator>()->StateName() == "enter_out" &&
                    glm::distance(engine::Flat(hand.Position()), v2Pine) >= fReach) {
                    game.Screenshot(fmt::format("journeys/forest_pine_{}_tag_out_of_reach", nPine));
                    ADD_FAILURE() << "its tag stands up at " << v2Now.x << ", " << v2Now.y << ", out of her reach";
                }
                if (nPine == 1 && side.key == engine::Key::S && !bShotOutOfReach &&
                    glm::distance(v2Now, v2Pine) < fReach + 0.6f) {
                    bShotOutOfReach = true;
                    game.Screenshot("journeys/forest_pine_a_step_out_of_reach");
                }
                if (glm::distance(v2Now, v2From) < 0.01f) break;
            }
            game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
            const COperatePoint* pUnder = game.IsShown("Joystick_Operate") ? pHud->GetCurOperatePoint() : nullptr;
            const engine::Vec2 v2Here = engine::Flat(hero->GetNode().Position());
            EXPECT_LT(glm::distance(engine::Flat(hand.Position()), v2Pine), fReach) << "she stands at the pine";
            if (pUnder && &pUnder->GetNode() == &point) continue;
            game.Screenshot(fmt::format("journeys/forest_pine_{}_from_the_{}", nPine, side.szName));
            ADD_FAILURE() << "at " << v2Here.x << ", " << v2Here.y << " the button works "
                          << (pUnder ? pUnder->GetNode().Parent()->Name() : "nothing");
        }
        ++nPine;
    }
}

// Old Pine's task wants his chest opened and ten logs, and the counter says how many the bag holds: once the chest is
// open, the two ragged pines nearest the trail are marked while it wants more, and the mark goes with the pine that
// she fells. Ten logs in the bag take the marks away, and the task is done.
TEST_F(ForestJourney, WhileHerTaskWantsWoodThePinesNearestTheTrailAreMarked) {
    constexpr int kPineWindTask = 108;
    Give(kStoneAxe);
    SetOutFor(kForest, "松风林");
    // The task comes with Grandmother's word on the forest, read to its end.
    Systems().taskSystem->AcceptTask(kPineWindTask, true);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 2);
    ReadOn();
    if (game.IsShown("UI_Common_Dialog/Bt_Close")) game.Click("UI_Common_Dialog/Bt_Close");
    game.StepUntil([] { return Systems().taskSystem->IsAcceptTask(kPineWindTask); }, 3);
    game.Pass(1);
    EXPECT_EQ(engine::Scenes::FindNode("WestPine")->Find("WoodMark")->IsActiveInHierarchy(), false)
        << "the chest's marker comes first";
    // She has opened Old Pine's chest.
    engine::Scenes::FindNode("ChestStory")->Get<CFSMPart>()->Trigger(1);
    // His map of the way to the quarry comes out of it, on a card.
    game.StepUntil([&] { return game.Sees("知道了"); }, 2);
    game.Click(game.Labelled("知道了"));
    const std::function<bool(std::string_view)> Marked = [](std::string_view szPine) {
        engine::Node* pPine = engine::Scenes::FindNode(fmt::format("{}Pine", szPine));
        const engine::Node* pMark = pPine ? pPine->Find("WoodMark") : nullptr;
        const auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        return pMark && pTrack && pMark->IsActiveInHierarchy() &&
               pTrack->MarkerOf(pMark->Get<CTrackPosition_Base>()) != nullptr;
    };
    game.StepUntil([&] { return Marked("West") && Marked("East"); }, 2);
    EXPECT_EQ(engine::Scenes::FindNode("Pines")->Find("WoodMark"), nullptr);
    game.Screenshot("journeys/forest_wood_marks");

    // Up the trail to the first, and the axe at it with the use key until it is down.
    engine::Node& pine = *engine::Scenes::FindNode("WestPine");
    const engine::Vec2 v2Pine = engine::Flat(pine.Position());
    WalkRoundWithKeys(game, hero->GetNode(), v2Pine + engine::Vec2{0, -3}, {.fReach = 0.3f});
    for (int nStep = 0; nStep < 60 && glm::distance(engine::Flat(hero->GetNode().Position()), v2Pine) > 1.2f; ++nStep)
        game.HoldFor(engine::Key::W, 0.05f);
    for (int nBlow = 0; nBlow < 40 && pine.FindChild("Tree")->IsActiveInHierarchy(); ++nBlow) {
        game.Press(engine::Key::F);
        game.Pass(0.5f);
    }
    ASSERT_FALSE(pine.FindChild("Tree")->IsActiveInHierarchy()) << "the pine is still standing";
    game.Step(3);
    EXPECT_FALSE(Marked("West")) << "the felled pine keeps no mark";
    EXPECT_TRUE(Marked("East"));

    Give(kWood, 10);
    game.StepUntil([&] { return !Marked("East"); }, 2);
    game.Screenshot("journeys/forest_wood_enough");
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kPineWindTask)) << "the chest open and the logs in the bag";
}

// A newcomer walked up to Old Pine as he went about his yard, stopped as his talk's button came up and pressed F once:
// two presses of three did nothing, and he walked on to his gramophone. She comes in from each side of his yard, soon
// after she arrives or once he is on his rounds, and presses a moment after the button shows: one press opens the talk.
struct sFirstPress {
    const char* szSide;
    engine::Vec2 v2From;
    float fWaitFirst;
    int nFramesLate;
};

class OldPineFirstPress : public ForestJourney, public testing::WithParamInterface<sFirstPress> {};

TEST_P(OldPineFirstPress, OnePressOfFAtHisTalkOpensIt) {
    const sFirstPress& at = GetParam();
    TravelTo(game, kForest);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(at.fWaitFirst);
    WalkRoundWithKeys(game, hero->GetNode(), at.v2From, {.fReach = 0.4f});
    const engine::Node& pine = *CreatureOf(kOldPine);
    const auto showsTheTalk = [&] { return ShowsHisTalk("Greet"); };
    const engine::Key held = SteerWithKeys(game, hero->GetNode(), pine, showsTheTalk, 12);
    if (!showsTheTalk()) game.Screenshot(fmt::format("journeys/forest_first_press_no_button_{}", at.szSide));
    ASSERT_TRUE(showsTheTalk()) << "no button for his talk as she walks up to him; she at "
                                << hero->GetNode().Position().x << ", " << hero->GetNode().Position().y << ", he at "
                                << pine.Position().x << ", " << pine.Position().y;
    if (held != engine::Key::None) game.Release(held);
    game.Step(at.nFramesLate);
    const bool bShownAtThePress = showsTheTalk();
    const engine::Vec2 v2Her = engine::Flat(hero->GetNode().Position());
    const engine::Vec2 v2Him = engine::Flat(pine.Position());
    // A quick tap: down and up before the next frame, as a key struck at speed comes.
    engine::Input::Post(engine::KeyChange{engine::Key::F, true});
    engine::Input::Post(engine::KeyChange{engine::Key::F, false});
    game.Step();
    try {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 1);
    } catch (const std::exception&) {
        game.Screenshot(fmt::format("journeys/forest_first_press_missed_{}", at.szSide));
        FAIL() << "F did nothing; his talk " << (bShownAtThePress ? "showed" : "no longer showed")
               << " at the press, she at " << v2Her.x << ", " << v2Her.y << ", he at " << v2Him.x << ", " << v2Him.y;
    }
}

const sFirstPress kFirstPresses[] = {
    {"east", {18.4f, 13.8f}, 0, 0},       {"east", {18.4f, 13.8f}, 0, 8},        {"east", {18.4f, 13.8f}, 0, 20},
    {"east", {18.4f, 13.8f}, 12, 0},      {"east", {18.4f, 13.8f}, 12, 8},       {"east", {18.4f, 13.8f}, 12, 20},
    {"east", {18.4f, 13.8f}, 25, 4},      {"east", {18.4f, 13.8f}, 25, 14},      {"east", {18.4f, 13.8f}, 40, 30},
    {"south", {12.5f, 9.6f}, 0, 0},       {"south", {12.5f, 9.6f}, 0, 8},        {"south", {12.5f, 9.6f}, 12, 4},
    {"south", {12.5f, 9.6f}, 12, 20},     {"south", {12.5f, 9.6f}, 25, 8},       {"south", {12.5f, 9.6f}, 40, 14},
    {"northeast", {16.4f, 15.0f}, 0, 4},  {"northeast", {16.4f, 15.0f}, 12, 8},  {"northeast", {16.4f, 15.0f}, 25, 20},
    {"northeast", {16.4f, 15.0f}, 40, 0}, {"east", {18.4f, 13.8f}, 20, 45},      {"east", {18.4f, 13.8f}, 30, 70},
    {"south", {12.5f, 9.6f}, 20, 45},     {"south", {12.5f, 9.6f}, 30, 70},      {"west", {8.2f, 11.6f}, 20, 45},
    {"west", {8.2f, 11.6f}, 30, 70},      {"northeast", {16.4f, 15.0f}, 30, 45}, {"west", {8.2f, 11.6f}, 0, 8},
    {"west", {8.2f, 11.6f}, 12, 0},       {"west", {8.2f, 11.6f}, 25, 14},       {"west", {8.2f, 11.6f}, 40, 20},
};

INSTANTIATE_TEST_SUITE_P(FromEachSideAtEachMoment, OldPineFirstPress, testing::ValuesIn(kFirstPresses),
                         [](const testing::TestParamInfo<sFirstPress>& info) {
                             return fmt::format("{}_{}_{}_{}", info.index, info.param.szSide,
                                                static_cast<int>(info.param.fWaitFirst), info.param.nFramesLate);
                         });

}  // namespace
