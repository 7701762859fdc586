#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/plane.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/input/input_main_character.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/character/worker_windows.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kOffToTheForest = 90;
/// How far her own reach for things to use goes, about her.
constexpr float kHerReach = 0.8f;
constexpr int kPinesChest = 11002;
constexpr int kChestOpened = 15;

/// Where the pines of the place stand that no axe can fell: pictures of a pine with no tree to fell at their foot.
std::vector<engine::Vec2> PlainPines() {
    const std::vector<COperatePoint*> listPoint = engine::Scenes::FindAll<COperatePoint>();
    std::vector<engine::Vec2> listPine;
    for (const engine::SpriteRenderer* pSprite : engine::EnabledOfKind<engine::SpriteRenderer>()) {
        const auto& pPicture = pSprite->GetSprite();
        if (!pPicture || pPicture->key != "tree_pine.png") continue;
        const engine::Vec2 v2At(pSprite->GetNode().Position());
        const bool bFellable = std::ranges::any_of(listPoint, [&](const COperatePoint* pPoint) {
            return pPoint->CanDestroyByTool() && glm::distance(engine::Vec2(pPoint->GetNode().Position()), v2At) < 0.5f;
        });
        if (!bFellable) listPine.push_back(v2At);
    }
    return listPine;
}

void GoToState(std::string_view szMachine, int nState) {
    engine::Scenes::FindNode(szMachine)->Get<CFSMPart>()->GotoTargetState(nState);
}

/// Notes what the use button works as a newcomer walks up to what the task in hand asks for.
class ButtonNotes {
public:
    ButtonNotes(Game& game, const engine::Node& walker) : m_game(game), m_walker(walker) {}

    /// Walks there with the arrow keys, and notes each change of what the button works on the way: "" while it is
    /// down. The walk ends early once `done` holds.
    void Walk(engine::Vec2 v2To, sKeyWalk walk, const std::function<bool()>& done = {}) {
        walk.stop = [&] {
            Note();
            return done && done();
        };
        WalkWithKeys(m_game, m_walker, v2To, walk);
        Note();
    }
    /// What the button worked on the way, in order, leaving out the points of the one under that node.
    std::vector<std::string> SeenBut(std::string_view szOwner = "-") const {
        std::vector<std::string> list;
        for (const std::string& szSeen : m_listSeen) {
            if (szSeen.starts_with(std::string(szOwner) + "/")) continue;
            if (list.empty() || list.back() != szSeen) list.push_back(szSeen);
        }
        return list;
    }

    /// Notes what the button works now, where she walks some other way.
    void Note() {
        const std::string szNow = OnTheUseButton(m_game);
        if (m_listSeen.empty() || m_listSeen.back() != szNow) m_listSeen.push_back(szNow);
    }

private:
    Game& m_game;
    const engine::Node& m_walker;
    std::vector<std::string> m_listSeen;
};

constexpr int kGatherAboutTheYard = 30;

/// Ahe at home on her first day, at 1280 by 720.
class TaskUseButton : public SettingOutJourney {
protected:
    TaskUseButton() { game.ResizeScreen(1280, 720); }
    explicit TaskUseButton(sKept kept) : SettingOutJourney(kept) { game.ResizeScreen(1280, 720); }

    /// Works the use button by its key or by a click on it, and waits for the build window that it opens there.
    void OpenTheBuildWindow(bool bByPointer, const std::string& szShot) {
        if (bByPointer)
            game.Click("Joystick_Operate");
        else
            game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 3);
        game.Pass(0.5f);
        game.Screenshot(szShot);
    }

    /// A tent up at home, and Dashu hired in his window with the fee and the axe that he asks for.
    void HireDashu() {
        Systems().buildingSystem->CreateBuilding(kTent);
        Containers().AddZCoinNum(kPlayer, 100);
        Give(kStoneAxe);
        ShowWnd(eUIWnd::UI_Game_WorkerInviteSingle, sUI_Game_WorkerInviteSingle{.nWorkerID = kDashu});
        game.Step(3);
        game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
        game.Step(3);
        game.Press(engine::Key::Escape);
        game.Step(3);
    }

    /// Grandmother's letter read, the task sends her out for wood, stones and grass: she hears out what she says on
    /// coming home and what the task tells her, a few moments in.
    void SentOutToGatherAboutTheYard() {
        GoToState("Story", kGatherAboutTheYard);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 15);
        for (int i = 0; i < 4 && IsWndVisible(eUIWnd::UI_Common_Dialog); ++i) {
            ListenToTheEnd();
            game.Pass(2);
        }
    }
};

/// Ahe in Old Pine's forest, newly met.
class TaskUseButtonInTheForest : public TaskUseButton {
protected:
    TaskUseButtonInTheForest() {
        TravelTo(game, kForest);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        GoToState("Meeting", kOldPineMet);
        game.Step(3);
    }
};

// Old Pine has told her to help herself from his chest. From where he stands by his gramophone she walks along the
// front of his cabin toward the chest's pin in the west of his yard: the button never offers his spare bed on the way,
// and the first that comes up near the chest opens it, clicked.
TEST_F(TaskUseButtonInTheForest, AlongTheCabinToHisChestTheButtonOffersTheChestAndNotTheBed) {
    WalkRoundWithKeys(game, hero->GetNode(), {13.2f, 15.2f}, {.fReach = 0.3f});
    ButtonNotes notes(game, hero->GetNode());
    const auto atTheChest = [&] { return OnTheUseButton(game) == "Chest/OpenIt"; };
    notes.Walk({8.8f, 13.7f}, {.fReach = 0.2f}, atTheChest);
    game.Pass(0.3f);
    game.Screenshot("journeys/task_button_at_old_pines_chest");
    EXPECT_THAT(notes.SeenBut("OldPine"), testing::ElementsAre("", "Chest/OpenIt"));

    game.Click("Joystick_Operate");
    game.StepUntil([] { return StoryState(kPinesChest) >= kChestOpened; }, 4);
    EXPECT_GE(StoryState(kPinesChest), kChestOpened);
    game.Pass(0.5f);
    game.Screenshot("journeys/task_button_old_pines_chest_opened");
}

// With an axe in her bag she comes along the trail to the plain pine by the branches west of the clearing, and stands
// at its foot turned to it: no use button comes up there, and F brings nothing, since no axe fells a pine without a
// rag.
TEST_F(TaskUseButtonInTheForest, AtAPlainPineByTheClearingNoButtonComesUpAndFBringsNothing) {
    Give(kStoneAxe);
    const std::vector<engine::Vec2> listPine = PlainPines();
    const engine::Vec2 v2Branches{15.2f, 9.2f};
    const engine::Vec2 v2Pine =
        *std::ranges::min_element(listPine, {}, [&](engine::Vec2 v2At) { return glm::distance(v2At, v2Branches); });
    WalkRoundWithKeys(game, hero->GetNode(), v2Pine + engine::Vec2{1.2f, 0}, {.fReach = 0.15f});
    game.HoldFor(engine::Key::A, 0.4f);
    game.Pass(0.5f);
    game.Screenshot("journeys/task_button_at_a_plain_pine");
    ASSERT_LT(glm::distance(engine::Flat(hero->GetNode().Position()), v2Pine), 0.8f) << "not at its foot";
    EXPECT_EQ(OnTheUseButton(game), "") << "a button at a pine that cannot be felled";

    const int nWood = InBag(kWood);
    game.Press(engine::Key::F);
    game.Pass(1);
    EXPECT_EQ(InBag(kWood), nWood);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ToolInformation));
}

// In the places that the story first sends her to, nothing to use lies within reach of the foot of a pine that cannot
// be felled: wherever she stands at one, no button comes up that could be taken for the pine's.
TEST_F(TaskUseButton, NothingToUseLiesInReachOfAPlainPineInTheFirstPlaces) {
    constexpr float kAtItsFoot = 0.7f;
    for (const int nScene : {kHome, kForest, kRiver, kQuarry, kTown, kRoad}) {
        if (nScene != kHome) TravelTo(game, nScene);
        SCOPED_TRACE(fmt::format("scene {}", nScene));
        const std::vector<engine::Vec2> listPine = PlainPines();
        for (const COperatePoint* pPoint : engine::Scenes::FindAll<COperatePoint>()) {
            const auto* pReach = pPoint->GetNode().Get<engine::CircleCollider>();
            if (!pReach) continue;
            const float fReach = pReach->Radius() + kHerReach;
            const engine::Vec2 v2Point(pPoint->GetNode().Position());
            for (const engine::Vec2& v2Pine : listPine)
                EXPECT_GT(glm::distance(v2Point, v2Pine), fReach + kAtItsFoot)
                    << pPoint->GetNode().Parent()->Name() << "/" << pPoint->GetNode().Name() << " by the pine at "
                    << v2Pine.x << ", " << v2Pine.y;
        }
    }
}

/// Old Pine himself, wherever he is in his yard.
const engine::Node& OldPine() {
    const COperatePoint* pGreet = engine::Scenes::FindNode("Greet")->Get<COperatePoint>();
    return *pGreet->GetNode().Parent();
}

/// How long after she came into the forest she sets off up the path to Old Pine.
class TaskUseButtonMeetingOldPine : public TaskUseButton, public testing::WithParamInterface<float> {};

// The first task sends her to Old Pine, and the pin over him leads her up the path in from the clearing. She walks up
// to him and stops the moment his talk's button comes up, at the edge of its reach, and presses F a moment and a half
// later, as a newcomer reads the button first: his talk opens, whenever in his day she comes.
TEST_P(TaskUseButtonMeetingOldPine, StoppedAsHisButtonComesUpOneFLaterOpensHisTalk) {
    TravelTo(game, kForest);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    WalkRoundWithKeys(game, hero->GetNode(), {18.4f, 13.8f}, {.fReach = 0.3f});
    game.Pass(GetParam());
    const engine::Node& pine = OldPine();
    const auto hisTalk = [&] { return OnTheUseButton(game) == "OldPine/Greet"; };
    const engine::Key held = SteerWithKeys(game, hero->GetNode(), pine, hisTalk, 12);
    if (held != engine::Key::None) game.Release(held);
    ASSERT_TRUE(hisTalk()) << "no button for his talk on the way up to him";
    game.Pass(1.5f);
    const float fApart = glm::distance(engine::Flat(hero->GetNode().Position()), engine::Flat(pine.Position()));
    game.Screenshot(fmt::format("journeys/task_button_old_pine_after_{}s", static_cast<int>(GetParam())));
    EXPECT_EQ(OnTheUseButton(game), "OldPine/Greet") << "he is " << fApart << " away";

    game.Press(engine::Key::F);
    try {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 1);
    } catch (const std::exception&) {
        FAIL() << "F did nothing with him " << fApart << " away";
    }
    game.Pass(0.5f);
    game.Screenshot("journeys/task_button_old_pine_talks");
}

INSTANTIATE_TEST_SUITE_P(AtEachMoment, TaskUseButtonMeetingOldPine, testing::Values(0.f, 12.f, 22.5f, 45.f, 55.5f),
                         [](const testing::TestParamInfo<float>& info) {
                             return fmt::format("after_{}s", static_cast<int>(info.param));
                         });

/// Ahe at home with the workbench and the campfire up.
class TaskUseButtonAtTheBench : public TaskUseButton {
protected:
    TaskUseButtonAtTheBench() : TaskUseButton(sKept{"after_the_roast"}) {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
};

// Her tools made at the bench, the task sends her out by the signpost inside the gate. From where she stood at the
// bench she walks down toward its pin: once the bench's button is down, none comes up until the signpost's, so that
// nowhere between the two does F work the bench, and F there opens the map.
TEST_F(TaskUseButtonAtTheBench, DownFromTheBenchToTheSignpostNothingButTheSignpostAnswersBetween) {
    GoToState("Story", kOffToTheForest);
    game.Step(3);
    WalkRoundWithKeys(game, hero->GetNode(), {17.8f, 11.7f}, {.fReach = 0.2f});
    // Turned to the bench.
    game.HoldFor(engine::Key::W, 0.05f);
    game.Pass(0.5f);
    ASSERT_EQ(OnTheUseButton(game), "building_workbench/Operate") << "at the bench";
    ButtonNotes notes(game, hero->GetNode());
    notes.Note();
    const auto atTheSign = [&] { return OnTheUseButton(game) == "Signpost/WayOut"; };
    notes.Walk({16.6f, 10.2f}, {.bAcrossFirst = false, .fReach = 0.2f}, atTheSign);
    game.Pass(0.3f);
    game.Screenshot("journeys/task_button_down_to_the_signpost");
    EXPECT_THAT(notes.SeenBut(), testing::ElementsAre("building_workbench/Operate", "", "Signpost/WayOut"));

    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMap); }, 3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    game.Pass(0.5f);
    game.Screenshot("journeys/task_button_signpost_map");
}

constexpr int kPutUpTheBench = 40;

/// Where in the gate she comes in, and how she works the button.
struct sInAtTheGate {
    const char* szWay;
    float fX;
    bool bByPointer;
};

class TaskUseButtonInAtTheGate : public TaskUseButton, public testing::WithParamInterface<sInAtTheGate> {};

// Back from gathering outside, the task sends her to put up the workbench on its plot up the path. She comes in by
// either half of the gate and walks on toward the pin, up and then across to it: the first button on the way is the
// bench's plot, never the campfire's, and the key or a click on the button opens the build window there.
TEST_P(TaskUseButtonInAtTheGate, TheFirstButtonOnTheWayToTheBenchPlotIsItsOwn) {
    const sInAtTheGate& way = GetParam();
    GoToState("Story", kPutUpTheBench);
    game.Step(3);
    WalkRoundWithKeys(game, hero->GetNode(), {20, 7.4f}, {.fReach = 0.3f});
    WalkRoundWithKeys(game, hero->GetNode(), {20, 8.6f}, {.fReach = 0.2f});
    WalkRoundWithKeys(game, hero->GetNode(), {way.fX, 8.6f}, {.fReach = 0.2f});
    const engine::Vec2 v2Pin(engine::Scenes::FindNode("BenchMark")->Position());
    ButtonNotes notes(game, hero->GetNode());
    const auto anyButton = [&] { return !OnTheUseButton(game).empty(); };
    notes.Walk(v2Pin, {.bAcrossFirst = false, .fReach = 0.2f}, anyButton);
    game.Pass(0.3f);
    game.Screenshot(fmt::format("journeys/task_button_in_at_the_gate_{}", way.szWay));
    ASSERT_THAT(notes.SeenBut(), testing::ElementsAre("", "Building_1/Plot"));

    OpenTheBuildWindow(way.bByPointer, fmt::format("journeys/task_button_in_at_the_gate_{}_build", way.szWay));
}

const sInAtTheGate kInAtTheGate[] = {
    {"west_half_keys", 18.6f, false},
    {"west_half_pointer", 19.4f, true},
    {"east_half_keys", 22.2f, false},
    {"east_half_pointer", 21.6f, true},
};

INSTANTIATE_TEST_SUITE_P(EitherHalf, TaskUseButtonInAtTheGate, testing::ValuesIn(kInAtTheGate),
                         [](const testing::TestParamInfo<sInAtTheGate>& info) { return info.param.szWay; });

// Grandmother's letter read, the task sends her out for wood, stones and grass, and the markers show where. From the
// chest by the door she walks up to the tuft of grass along the way the ground leads, and stops a step short of it as
// one does who reads the button first: the button there is the grass's own, not the bench's plot up the path, and F
// pulls it up.
TEST_F(TaskUseButton, FromGrandmothersChestToTheFirstGrassTheButtonThereIsTheGrasss) {
    SentOutToGatherAboutTheYard();
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    WalkUpToWithKeys(game, hero->GetNode(), *engine::Scenes::FindNode("Chest"), 1.2f);
    const engine::Node& mark = *engine::Scenes::FindNode("GrassMark");
    ButtonNotes notes(game, hero->GetNode());
    const auto grassInReach = [&] {
        notes.Note();
        return glm::distance(engine::Flat(hero->GetNode().Position()), engine::Flat(mark.Position())) < 1.2f;
    };
    WalkUpToWithKeys(game, hero->GetNode(), mark, 1.2f, grassInReach);
    game.Pass(0.5f);
    game.Screenshot("journeys/task_button_at_the_first_grass");
    ASSERT_TRUE(grassInReach()) << "never came up to the grass";
    EXPECT_EQ(OnTheUseButton(game), "Grass1/Point") << testing::PrintToString(notes.SeenBut());

    game.Press(engine::Key::F);
    game.StepUntil([] { return !engine::Scenes::FindNode("Grass1")->FindChild("Point")->IsActiveInHierarchy(); }, 4);
    EXPECT_FALSE(engine::Scenes::FindNode("Grass1")->FindChild("Point")->IsActiveInHierarchy()) << "not pulled up";
    game.Pass(0.3f);
    game.Screenshot("journeys/task_button_first_grass_pulled");
}

/// Where she sets out from, about the yard, for the pin over a pile of the yard.
struct sToThePin {
    const char* szWay;
    engine::Vec2 v2From;
    const char* szMark;
    const char* szPile;
};

class TaskUseButtonToThePin : public TaskUseButton, public testing::WithParamInterface<sToThePin> {};

// The playtest walked from the well toward the grass that the pin stood over, saw the button come up and pressed it,
// and picked up the stones that lay on the way. Sent out for wood and stones, with the grass marked too, she walks
// toward the pin of the grass or of the stones inside the gate, from the well, the bench's plot, the gate or the chest
// by the door, along the way the ground leads: the first pile that the button offers is the one under the pin, and F
// picks it up.
TEST_P(TaskUseButtonToThePin, ThePileThatThePinStandsOverIsTheFirstOffered) {
    const sToThePin& way = GetParam();
    SentOutToGatherAboutTheYard();
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    WalkRoundWithKeys(game, hero->GetNode(), way.v2From, {.fReach = 0.3f});
    game.Pass(0.3f);
    const engine::Node& mark = *engine::Scenes::FindNode(way.szMark);
    engine::Node& pile = *engine::Scenes::FindNode(way.szPile);
    ASSERT_LT(glm::distance(engine::Flat(mark.Position()), engine::Flat(pile.Position())), 0.1f)
        << "the pin stands over another pile";
    ButtonNotes notes(game, hero->GetNode());
    const std::string szPoint = std::string(way.szPile) + "/Point";
    const auto atThePile = [&] {
        notes.Note();
        return OnTheUseButton(game) == szPoint;
    };
    WalkUpToWithKeys(game, hero->GetNode(), mark, 0.4f, atThePile);
    game.Pass(0.3f);
    game.Screenshot(fmt::format("journeys/task_button_to_the_pin_{}", way.szWay));
    std::vector<std::string> listPile;
    std::ranges::copy_if(notes.SeenBut(), std::back_inserter(listPile), [](const std::string& szSeen) {
        return szSeen.starts_with("Stones") || szSeen.starts_with("Grass") || szSeen.starts_with("Branches");
    });
    ASSERT_THAT(listPile, testing::ElementsAre(szPoint)) << testing::PrintToString(notes.SeenBut());

    game.Press(engine::Key::F);
    game.StepUntil([&] { return !pile.FindChild("Point")->IsActiveInHierarchy(); }, 4);
    EXPECT_FALSE(pile.FindChild("Point")->IsActiveInHierarchy()) << "not picked up";
}

const sToThePin kToThePins[] = {
    {"grass_from_the_well", {15.6f, 11.8f}, "GrassMark", "Grass1"},
    {"grass_from_the_bench_plot", {17.8f, 11.4f}, "GrassMark", "Grass1"},
    {"grass_from_the_gate", {20, 9.6f}, "GrassMark", "Grass1"},
    {"grass_from_the_chest", {21.2f, 15.2f}, "GrassMark", "Grass1"},
    {"stones_from_the_well", {15.6f, 11.8f}, "StonesMark", "Stones1"},
    {"stones_from_the_bench_plot", {17.8f, 11.4f}, "StonesMark", "Stones1"},
    {"stones_from_the_gate", {20, 9.6f}, "StonesMark", "Stones1"},
    {"stones_from_the_chest", {21.2f, 15.2f}, "StonesMark", "Stones1"},
};

INSTANTIATE_TEST_SUITE_P(EachWay, TaskUseButtonToThePin, testing::ValuesIn(kToThePins),
                         [](const testing::TestParamInfo<sToThePin>& info) { return info.param.szWay; });

/// Where she picked up the last of what the yard gave her before the task sends her to the bench's plot.
struct sLastPile {
    const char* szPile;
    bool bByPointer;
};

/// How near the plot's marker she is, about three times her own reach, once it is a few steps ahead of her.
constexpr float kNearTheMark = 2.8f;

class TaskUseButtonFromTheLastPile : public TaskUseButton, public testing::WithParamInterface<sLastPile> {};

// Her wood and stones gathered, the task sends her to put up the workbench on its plot up the path. From the pile she
// picked last she walks toward the plot's marker along the way the ground leads: once the plot is a few steps ahead,
// the first button that comes up is the plot's own, never the pen's plot, the grass or the signpost that she passes,
// and the key or a click opens the build window.
TEST_P(TaskUseButtonFromTheLastPile, TheFirstButtonOnTheWayIsTheBenchPlots) {
    const sLastPile& from = GetParam();
    GoToState("Story", kPutUpTheBench);
    game.Step(3);
    engine::Node& pile = *engine::Scenes::FindNode(from.szPile);
    pile.Get<CFSMPart>()->Trigger(1);
    game.Step(3);
    const engine::Vec2 v2Pile(pile.Position());
    WalkRoundWithKeys(game, hero->GetNode(), v2Pile + engine::Vec2{0, -0.5f}, {.fReach = 0.3f});
    const engine::Node& mark = *engine::Scenes::FindNode("BenchMark");
    ButtonNotes notes(game, hero->GetNode());
    const auto near = [&] {
        return glm::distance(engine::Flat(hero->GetNode().Position()), engine::Flat(mark.Position()));
    };
    const auto nearTheMarkAButton = [&] {
        if (near() > kNearTheMark) return false;
        notes.Note();
        return !OnTheUseButton(game).empty();
    };
    WalkUpToWithKeys(game, hero->GetNode(), mark, 0.4f, nearTheMarkAButton);
    game.Pass(0.3f);
    game.Screenshot(fmt::format("journeys/task_button_from_{}_to_the_bench_plot", from.szPile));
    ASSERT_THAT(notes.SeenBut(), testing::ElementsAre("", "Building_1/Plot")) << near() << " from the plot";

    if (from.bByPointer)
        game.Click("Joystick_Operate");
    else
        game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build));
}

const sLastPile kLastPiles[] = {
    {"Branches5", false}, {"Branches1", true}, {"Stones1", false}, {"Grass1", true}, {"Branches8", false},
};

INSTANTIATE_TEST_SUITE_P(EachPile, TaskUseButtonFromTheLastPile, testing::ValuesIn(kLastPiles),
                         [](const testing::TestParamInfo<sLastPile>& info) { return info.param.szPile; });

constexpr int kPutUpATent = 100;

// Home from town with what a tent takes, the task sends her to put it up on its plot by the east fence. She walks
// toward the pin along the way the ground leads, from the gate or from above the campfire, or up the path past the
// west of the woodpile to where it comes out between the plots and then across: each way, the first plot that the
// button offers is the tent's, never the furnace's plot behind the woodpile, and the key or a click on it opens the
// build window there.
TEST_F(TaskUseButtonAtTheBench, OnTheWayToTheTentsPlotTheFirstPlotOfferedIsItsOwn) {
    GoToState("Story", kPutUpATent);
    game.Step(3);
    const struct {
        const char* szWay;
        /// Where she sets out from, and where she goes from there before she makes for the pin.
        engine::Vec2 v2From;
        std::vector<engine::Vec2> listVia;
        bool bByPointer;
    } kWays[] = {
        {"from_the_gate_the_way_the_ground_leads", {20, 10.5f}, {}, false},
        {"from_above_the_fire_the_way_the_ground_leads", {24.4f, 14.6f}, {}, true},
        {"up_the_path_west_of_the_woodpile", {24.4f, 14.6f}, {{24.5f, 19.0f}}, false},
    };
    const engine::Node& mark = *engine::Scenes::FindNode("TentMark");
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.szWay);
        WalkUpToWithKeys(game, hero->GetNode(), *engine::Scenes::FindNode("Arrival"), 0.4f);
        WalkRoundWithKeys(game, hero->GetNode(), way.v2From, {.fReach = 0.2f});
        game.Pass(0.3f);
        ButtonNotes notes(game, hero->GetNode());
        // What she passes on the way, the lit fire or a pile, answers as she goes by it; she stops at the first plot.
        const auto atAPlot = [&] {
            notes.Note();
            return OnTheUseButton(game).starts_with("Building_");
        };
        for (const engine::Vec2& v2Via : way.listVia)
            if (!atAPlot()) notes.Walk(v2Via, {.bAcrossFirst = false, .fReach = 0.3f}, atAPlot);
        if (!atAPlot()) WalkUpToWithKeys(game, hero->GetNode(), mark, 0.4f, atAPlot);
        game.Pass(0.3f);
        notes.Note();
        game.Screenshot(fmt::format("journeys/task_button_to_the_tent_{}", way.szWay));
        std::vector<std::string> listPlot;
        std::ranges::copy_if(notes.SeenBut(), std::back_inserter(listPlot),
                             [](const std::string& szSeen) { return szSeen.starts_with("Building_"); });
        EXPECT_THAT(listPlot, testing::ElementsAre("Building_3/Plot"));
        if (OnTheUseButton(game) != "Building_3/Plot") continue;

        OpenTheBuildWindow(way.bByPointer, fmt::format("journeys/task_button_to_the_tent_{}_build", way.szWay));
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 2);
    }
}

/// Holds the arrow key toward the place in steps of that many seconds, along the axis with the longer way to go, until
/// she is there or stopped; at each step where the point is in her reach, once the button's next round has looked,
/// notes what else the button works.
std::set<std::string> OthersWhileInReach(Game& game, const engine::Node& walker, engine::Vec2 v2To,
                                         std::string_view szOwner, const std::function<bool()>& inReach,
                                         float fStepSeconds) {
    const auto where = [&] { return engine::Flat(walker.Position()); };
    std::set<std::string> setOthers;
    for (int nStep = 0; nStep < 200; ++nStep) {
        const engine::Vec2 v2Left = v2To - where();
        if (glm::length(v2Left) < 0.25f) break;
        const engine::Vec2 v2From = where();
        const engine::Key key = std::abs(v2Left.x) > std::abs(v2Left.y)
                                    ? (v2Left.x > 0 ? engine::Key::D : engine::Key::A)
                                    : (v2Left.y > 0 ? engine::Key::W : engine::Key::S);
        game.HoldFor(key, fStepSeconds);
        if (inReach()) {
            game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
            const std::string szOn = OnTheUseButton(game);
            if (inReach() && !szOn.starts_with(std::string(szOwner) + "/"))
                setOthers.insert(szOn.empty() ? "nothing" : szOn);
        }
        // Held up: she moved less than a fifth of a step.
        if (glm::length(where() - v2From) < fStepSeconds / 5) break;
    }
    return setOthers;
}

/// The same in steps of a tenth of a second, with her reach taken as a ring about her feet.
std::set<std::string> OthersInReachOnTheWay(Game& game, const engine::Node& walker, engine::Vec2 v2To,
                                            const COperatePoint& point, std::string_view szOwner) {
    const float fReach = point.GetNode().Get<engine::CircleCollider>()->Radius() + kHerReach;
    const engine::Vec2 v2Point(point.GetNode().Position());
    const auto inReach = [&] { return glm::length(engine::Flat(walker.Position()) - v2Point) < fReach - 0.05f; };
    return OthersWhileInReach(game, walker, v2To, szOwner, inReach, 0.1f);
}

class TaskUseButtonUnderThePine : public TaskUseButton, public testing::WithParamInterface<const char*> {};

// Sent out for wood and stones, she stands just below the ribboned pine by the lane, where the tree is what the button
// works, and walks over to one of the piles about it: from the moment the pile is in her reach the button is the
// pile's, and F picks it up rather than asking for an axe she has not made.
TEST_P(TaskUseButtonUnderThePine, OnceAPileIsInReachTheButtonIsThePilesAndNotThePines) {
    SentOutToGatherAboutTheYard();
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    const engine::Node& pine = *engine::Scenes::FindNode("Work")->FindChild("Pine")->FindChild("Point");
    WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(pine.Position()) + engine::Vec2{0, -0.9f}, {.fReach = 0.2f});
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
    ASSERT_EQ(OnTheUseButton(game), "Pine/Point");

    engine::Node& pile = *engine::Scenes::FindNode(GetParam());
    const COperatePoint& point = *pile.FindChild("Point")->Get<COperatePoint>();
    const std::set<std::string> setOthers =
        OthersInReachOnTheWay(game, hero->GetNode(), engine::Vec2(point.GetNode().Position()), point, GetParam());
    game.Screenshot(fmt::format("journeys/task_button_under_the_pine_to_{}", GetParam()));
    EXPECT_THAT(setOthers, testing::IsEmpty()) << "the button worked something else with the pile in reach";
    ASSERT_EQ(OnTheUseButton(game), std::string(GetParam()) + "/Point");
    game.Press(engine::Key::F);
    game.StepUntil([&] { return !pile.FindChild("Point")->IsActiveInHierarchy(); }, 4);
    EXPECT_FALSE(pile.FindChild("Point")->IsActiveInHierarchy()) << "not picked up";
    EXPECT_FALSE(game.Sees("You need a Stone axe"));
}

INSTANTIATE_TEST_SUITE_P(EachPileAboutIt, TaskUseButtonUnderThePine,
                         testing::Values("Branches3", "Branches4", "Branches6"));

/// Where a newcomer sets out for the next pile that she means to pick.
struct sToAPile {
    const char* szWay;
    const char* szPile;
    /// Where she goes first, by the arrow keys, from inside the gate.
    std::vector<engine::Vec2> listVia;
};

/// Whether the point touches her reach, the area about her in which the button finds what she can use.
bool InHerReach(engine::Node& walker, const COperatePoint& point) {
    const auto* pReach = walker.FindChild("OperatePoints")->Get<engine::CircleCollider>();
    const auto* pPoint = point.GetNode().Get<engine::Collider>();
    if (!pReach || !pPoint) return false;
    const std::vector<engine::Collider*> listTouching = engine::FindOverlaps(*pReach);
    return std::ranges::find(listTouching, pPoint) != listTouching.end();
}

class TaskUseButtonToAPile : public TaskUseButtonAtTheBench, public testing::WithParamInterface<sToAPile> {};

// Out in the fields about the yard a newcomer walks on from where she last picked something to the next pile, by the
// arrow keys as she sees it: whenever the pile is in her reach on the way, the button is the pile's, never the empty
// stall's plot beside the branches in the south field, nor the stones by the oak west of the tuft below the board; and
// F at the pile picks it up.
TEST_P(TaskUseButtonToAPile, WhileThePileIsInHerReachTheButtonIsThePiles) {
    const sToAPile& way = GetParam();
    // The pile has grown back since it was first picked.
    engine::Node& pile = *engine::Scenes::FindNode(way.szPile);
    pile.Get<CFSMPart>()->Trigger(2);
    game.Step(3);
    for (const engine::Vec2& v2Via : {engine::Vec2{20, 10}, engine::Vec2{20, 7.4f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
    for (const engine::Vec2& v2Via : way.listVia) WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.15f});
    game.Pass(0.3f);
    const COperatePoint& point = *pile.FindChild("Point")->Get<COperatePoint>();
    // Her reach as the button finds it, in short steps, so that no spot where the pile and another are both in reach
    // is stepped over.
    const std::set<std::string> setOthers = OthersWhileInReach(
        game, hero->GetNode(), engine::Vec2(point.GetNode().Position()), way.szPile,
        [&] { return InHerReach(hero->GetNode(), point); }, 0.03f);
    game.Screenshot(fmt::format("journeys/task_button_to_{}_{}", way.szPile, way.szWay));
    EXPECT_THAT(setOthers, testing::IsEmpty()) << "the button worked something else with the pile in reach";
    ASSERT_EQ(OnTheUseButton(game), std::string(way.szPile) + "/Point");
    game.Press(engine::Key::F);
    game.StepUntil([&] { return !pile.FindChild("Point")->IsActiveInHierarchy(); }, 4);
    EXPECT_FALSE(pile.FindChild("Point")->IsActiveInHierarchy()) << "not picked up";
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Build));
}

const sToAPile kToAPile[] = {
    // Down the south field from the branches below the fence, and on down onto the upper stakes of the stall's plot,
    // from where she sees the branches in the field.
    {"from_below_the_fence", "Branches7", {{14.0f, 4.8f}}},
    {"from_the_stall_plots_upper_stakes", "Branches7", {{14.0f, 4.8f}, {14.4f, 3.3f}}},
    // East from the tuft by the lane below the pine, or from the branches east of it, to the tuft below the board.
    {"from_the_tuft_by_the_lane", "Grass2", {{24.2f, 2.6f}}},
    {"from_the_branches_by_the_lane", "Grass2", {{25.8f, 4.2f}}},
};

INSTANTIATE_TEST_SUITE_P(EachWay, TaskUseButtonToAPile, testing::ValuesIn(kToAPile),
                         [](const testing::TestParamInfo<sToAPile>& info) {
                             return fmt::format("{}_{}", info.param.szPile, info.param.szWay);
                         });

// Round the west of the house past its barrels, on the way to the pile behind it, the button never offers
// Grandmother's photograph; come up to it where it hangs on the wall, her button shows a film, not a talk, and F
// plays the memory.
TEST_F(TaskUseButton, PastTheBarrelsNothingOffersThePhotographWhichUnderItShowsAndPlaysAFilm) {
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
    WalkRoundWithKeys(game, hero->GetNode(), {15.75f, 13.6f}, {.fReach = 0.2f});
    ButtonNotes notes(game, hero->GetNode());
    notes.Walk({15.75f, 19.5f}, {.bAcrossFirst = false, .fReach = 0.2f});
    const std::vector<std::string> listSeen = notes.SeenBut();
    EXPECT_THAT(listSeen, testing::Not(testing::Contains("Yard/Photograph")));

    WalkRoundWithKeys(game, hero->GetNode(), {17.72f, 14.6f}, {.fReach = 0.2f});
    WalkWithKeys(game, hero->GetNode(), {17.72f, 16.95f}, {.bAcrossFirst = false, .fReach = 0.15f});
    WalkWithKeys(game, hero->GetNode(), {18.12f, 16.95f}, {.fReach = 0.15f});
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
    game.Pass(0.3f);
    game.Screenshot("journeys/task_button_under_the_photograph");
    ASSERT_EQ(OnTheUseButton(game), "Yard/Photograph");
    const COperatePoint* pPoint = FindWnd<CUI_Game_Input_MainCharacter>()->GetCurOperatePoint();
    ASSERT_TRUE(pPoint->UIIcon);
    EXPECT_EQ(pPoint->UIIcon->key, "ui_icon_play.png");
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Video); }, 3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Video));
}

/// One way up to something of the place: where she comes from, the arrow key she holds from there, the thing she
/// walks up to, and what the use button works once it stops her or she stands at it. A case that says "not" is one
/// where the point named must not answer there.
struct sWayUp {
    int nScene;
    const char* szWay;
    engine::Vec2 v2From;
    engine::Key key;
    engine::Vec2 v2Thing;
    const char* szAnswers;
    bool bNot = false;
    bool bLook = false;
    /// Late in the evening, with the lanterns lit.
    bool bNight = false;
    /// The window that F opens there, for a case that presses it.
    std::optional<eUIWnd> opens = std::nullopt;
};

constexpr engine::Key N = engine::Key::W;
constexpr engine::Key S = engine::Key::S;
constexpr engine::Key E = engine::Key::D;
constexpr engine::Key W = engine::Key::A;

/// The same way up, where F must then open that window.
sWayUp Pressing(sWayUp way, eUIWnd wnd) {
    way.opens = wnd;
    return way;
}

/// What the workbench's button works.
constexpr const char* kBench = "building_workbench/Operate";

/// How near what she walks up to she stops when nothing stops her first: her own half width and a hand.
constexpr float kAtIt = 0.45f;

// The ways a newcomer comes up to what the first days ask for: the stones and the hay by the gate of the home yard, the
// workbench and the gramophone above it, the signposts of the yard, the forest and the town, Old Pine's chest and
// chopping block, the stalls of Lantern Town's square, the board by the gate and the boxing hall's visitors' book.
const sWayUp kWaysUp[] = {
    // The yard's loose stones by the cart, from the hay above them and from the east track.
    {kHome, "stones_from_the_hay", {28.9f, 12.9f}, S, {28.9f, 11.4f}, "Stones3/Point", false, true},
    {kHome, "stones_from_the_east", {31.6f, 11.4f}, W, {29.2f, 11.4f}, "Stones3/Point"},
    // The hay answers only the one who stands against it turned to it; with her back to it, or going by beside it,
    // it says nothing.
    {kHome, "hay_from_the_south", {27.5f, 11.4f}, N, {27.5f, 13.9f}, "Nap", false, true},
    {kHome, "back_to_the_hay", {27.5f, 13.0f}, S, {27.5f, 12.2f}, "Nap", true, true},
    {kHome, "beside_the_hay_going_by", {26.7f, 12.6f}, E, {28.0f, 12.6f}, "Nap", true},
    // The workbench, from each side, up against its legs and at its corners.
    {kHome, "bench_from_the_east", {20.6f, 13.2f}, W, {17.8f, 13.2f}, kBench, false, true},
    {kHome, "bench_from_the_east_by_its_front_legs", {20.6f, 12.75f}, W, {17.8f, 12.75f}, kBench},
    {kHome, "bench_from_the_west", {15.4f, 13.2f}, E, {17.8f, 13.2f}, kBench},
    {kHome, "bench_from_the_south", {17.8f, 11.2f}, N, {17.8f, 13.2f}, kBench},
    {kHome, "bench_at_its_south_east_corner", {18.9f, 11.2f}, N, {18.9f, 13.2f}, kBench, false, true},
    {kHome, "bench_at_its_south_west_corner", {16.7f, 11.2f}, N, {16.7f, 13.2f}, kBench},
    {kHome, "bench_from_the_north", {17.8f, 15.0f}, S, {17.8f, 13.2f}, kBench},
    // Half a step short of its east end, and off its south-east corner turned to it, her club over its legs.
    {kHome, "bench_half_a_step_east_of_it", {21.6f, 13.2f}, W, {19.35f, 13.2f}, kBench, false, true},
    {kHome, "bench_off_its_south_east_corner", {19.7f, 10.8f}, N, {19.7f, 12.43f}, kBench, false, true},
    // Along behind the bench going west, the gramophone at her back does not answer in the bench's place.
    {kHome, "along_behind_the_bench", {19.9f, 14.2f}, W, {18.4f, 14.2f}, kBench, false, true},
    {kHome, "gramophone_from_the_east", {20.2f, 15.9f}, W, {18.6f, 15.9f}, "Yard/ChooseARecord", false, true},
    // The signpost inside the gate, from the gate, the bench and either side.
    {kHome, "yard_signpost_from_the_north", {16.6f, 11.4f}, S, {16.6f, 9.6f}, "Signpost/WayOut", false, true},
    // Below the fence, on the lane's side, it does not answer through the fence.
    {kHome, "yard_signpost_from_the_south", {16.6f, 7.8f}, N, {16.6f, 9.6f}, "Signpost/WayOut", true, true},
    {kHome, "yard_signpost_from_the_east", {18.6f, 9.5f}, W, {16.6f, 9.5f}, "Signpost/WayOut"},
    {kHome, "yard_signpost_from_the_west", {14.9f, 9.3f}, E, {16.6f, 9.3f}, "Signpost/WayOut"},
    // Outside the fence, gone west off the boulder toward the stones and stopped short of the bush before them, she
    // has the boulder at her back: it does not answer.
    {kHome, "west_off_the_boulder", {14.7f, 6.2f}, W, {13.75f, 6.2f}, "Boulder/Point", true, true},
    {kHome, "campfire_from_the_east", {26.6f, 13.3f}, W, {24.8f, 13.3f}, "building_campfire/Operate"},
    {kHome, "campfire_from_the_south", {24.8f, 11.4f}, N, {24.8f, 13.3f}, "building_campfire/Operate"},
    {kHome, "handcart_from_the_north", {25.7f, 12.4f}, S, {25.7f, 10.5f}, "Yard/GatherTheWork"},
    {kHome, "keepsakes_from_the_south", {23.3f, 13.6f}, N, {23.3f, 15.8f}, "Keepsakes"},
    // The forest: the signpost at the trailhead from each side, Old Pine's chest and his chopping block.
    {kForest, "forest_signpost_from_the_west", {24.2f, 2.8f}, E, {26.2f, 2.8f}, "Trailhead/WayOut", false, true},
    {kForest, "forest_signpost_from_the_east", {28.2f, 2.8f}, W, {26.2f, 2.8f}, "Trailhead/WayOut"},
    {kForest, "forest_signpost_from_the_north", {26.2f, 4.8f}, S, {26.2f, 2.8f}, "Trailhead/WayOut"},
    // Up the trail on its west side, the sign beside her a step off.
    {kForest, "forest_signpost_beside_her_going_up", {25.0f, 1.6f}, N, {25.0f, 3.25f}, "Trailhead/WayOut", false, true},
    {kForest, "pines_chest_from_the_south", {8.0f, 11.9f}, N, {8.0f, 14.0f}, "Chest/OpenIt"},
    {kForest, "pines_chest_from_the_east", {9.8f, 14.0f}, W, {8.0f, 14.0f}, "Chest/OpenIt"},
    {kForest, "pines_block_from_the_south", {4.6f, 13.4f}, N, {4.6f, 15.4f}, "Cabin/SplitLogs"},
    // Lantern Town's square: the signpost inside the gate, and the ends of the two stalls.
    {kTown, "town_signpost_from_the_west", {15.0f, 5.2f}, E, {17.0f, 5.2f}, "Trailhead/WayOut", false, true},
    {kTown, "town_signpost_from_the_east", {19.0f, 5.2f}, W, {17.0f, 5.2f}, "Trailhead/WayOut"},
    {kTown, "town_signpost_from_the_north", {17.0f, 7.2f}, S, {17.0f, 5.2f}, "Trailhead/WayOut"},
    {kTown, "town_signpost_from_the_south", {17.0f, 3.4f}, N, {17.0f, 5.2f}, "Trailhead/WayOut"},
    {kTown, "grocer_goods_from_the_west", {7.6f, 13.3f}, E, {9.4f, 13.3f}, "GuiTrade/GrocerShop"},
    {kTown, "grocer_buying_from_the_east", {14.4f, 13.3f}, W, {12.6f, 13.3f}, "GuiTrade/GrocerBuys"},
    {kTown, "smith_goods_from_the_west", {18.4f, 11.6f}, E, {20.1f, 11.6f}, "Trade/SmithShop"},
    // The board by the gate, read from the yard below the handcart: the note before her answers, not the cart.
    {kHome, "board_below_the_cart", {26.4f, 9.3f}, S, {26.4f, 8.1f}, "GoTogether/SpiderCave", false, true},
    // The boxing hall's visitors' book, on its crate west of the poster, from each side; come in at the door and on up
    // to the ring, nothing on the floor asks her to rate the game.
    {kBoxingHall, "visitors_book_from_the_east", {4.2f, 3.4f}, W, {2.4f, 3.4f}, "VisitorsBook", false, true},
    {kBoxingHall, "visitors_book_from_the_south", {2.4f, 1.4f}, N, {2.4f, 3.4f}, "VisitorsBook"},
    {kBoxingHall, "visitors_book_from_the_north", {2.4f, 5.3f}, S, {2.4f, 3.4f}, "VisitorsBook"},
    {kBoxingHall, "visitors_book_from_the_west", {0.9f, 3.4f}, E, {2.4f, 3.4f}, "VisitorsBook"},
    {kBoxingHall, "in_at_the_door_up_to_the_ring", {8.0f, 2.2f}, N, {8.0f, 4.2f}, "VisitorsBook", true, true},
    // The poster, come up to from the door along the way that its pin's arrow shows, and stopped against the east
    // edge of its picture, at the height of its board and a little below it.
    Pressing({kBoxingHall, "poster_from_the_east_at_its_board", {7.6f, 3.3f}, W, {5.75f, 3.3f}, "SignUp", false, true},
             eUIWnd::UI_Game_BoxingSign),
    Pressing({kBoxingHall, "poster_from_the_east_below_its_board", {7.6f, 3.0f}, W, {5.75f, 3.0f}, "SignUp"},
             eUIWnd::UI_Game_BoxingSign),
    // Old Hu by the east bench, come up to from the east wall and stopped right beside him, turned to him.
    {kBoxingHall, "old_hu_from_the_east", {15.4f, 7.35f}, W, {13.6f, 7.35f}, "Trainer/SignUpWithHu", false, true},
    // The boxing hall's door in the town, come up to along the front of the hall, by day and late in the evening.
    {kTown, "boxing_hall_door_by_day", {22.0f, 1.2f}, E, {23.6f, 1.2f}, "BoxingHall/GoIn", false, true},
    {kTown, "boxing_hall_door_at_night", {22.0f, 1.2f}, E, {23.6f, 1.2f}, "BoxingHall/GoIn", false, true, true},
};

/// The way that the key walks her.
engine::Vec2 Heading(engine::Key key) {
    if (key == N) return {0, 1};
    if (key == S) return {0, -1};
    return key == E ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
}

class UseWhatSheFaces : public TaskUseButtonAtTheBench, public testing::WithParamInterface<sWayUp> {};

// However she walks up to what the place has to use, the button works the thing she is turned to and stands against,
// and not what lies at her back or beside her.
TEST_P(UseWhatSheFaces, TheButtonWorksWhatSheWalkedUpToAndFaces) {
    const sWayUp& way = GetParam();
    if (way.nScene != kHome) TravelTo(game, way.nScene);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    const engine::Node& her = hero->GetNode();
    if (way.bNight) {
        IClockSystem& clock = *Systems().clockSystem;
        clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 9 * 3600);
        game.Pass(1);
    }
    WalkRoundWithKeys(game, her, way.v2From, {.fReach = 0.2f});
    ASSERT_LT(glm::distance(engine::Flat(her.Position()), way.v2From), 0.3f) << "never came to where she sets out";
    // Straight on with the one key, until something stops her, turns her aside, or she stands at the thing.
    const engine::Vec2 v2Heading = Heading(way.key);
    for (int nStep = 0; nStep < 60; ++nStep) {
        const engine::Vec2 v2Before = engine::Flat(her.Position());
        if (glm::dot(way.v2Thing - v2Before, v2Heading) < kAtIt) break;
        game.HoldFor(way.key, 0.05f);
        if (glm::dot(engine::Flat(her.Position()) - v2Before, v2Heading) < 0.05f) break;
    }
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
    game.Pass(0.2f);
    const engine::Vec2 v2Here = engine::Flat(her.Position());
    const std::string szOn = OnTheUseButton(game);
    if (way.bLook || (szOn == way.szAnswers) == way.bNot)
        game.Screenshot(fmt::format("journeys/use_what_she_faces_{}", way.szWay));
    if (way.bNot)
        EXPECT_NE(szOn, way.szAnswers) << "at " << v2Here.x << ", " << v2Here.y;
    else
        EXPECT_EQ(szOn, way.szAnswers) << "at " << v2Here.x << ", " << v2Here.y;
    if (!way.opens) return;
    game.Press(engine::Key::F);
    try {
        game.StepUntil([&] { return IsWndVisible(*way.opens); }, 3);
    } catch (const std::exception&) {
        ADD_FAILURE() << "F opened nothing at " << v2Here.x << ", " << v2Here.y;
    }
    game.Pass(0.5f);
    game.Screenshot(fmt::format("journeys/use_what_she_faces_{}_pressed", way.szWay));
}

INSTANTIATE_TEST_SUITE_P(EachWayUp, UseWhatSheFaces, testing::ValuesIn(kWaysUp),
                         [](const testing::TestParamInfo<sWayUp>& info) { return info.param.szWay; });

// In at the boxing hall's door, a newcomer walks over to the pinned poster, across and then up to it as the pin leads,
// and stops as soon as a button comes up: the first and only one on the way is the poster's, never the visitors' book,
// and F there opens the sign-up.
TEST_F(TaskUseButton, FromTheHallDoorToThePosterOnlyThePosterAnswers) {
    TravelTo(game, kBoxingHall);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(0.5f);
    const engine::Node& poster = *engine::Scenes::FindNode("SignUp");
    ButtonNotes notes(game, hero->GetNode());
    const auto anyButton = [&] { return !OnTheUseButton(game).empty(); };
    notes.Walk(engine::Vec2(poster.Position()), {.fReach = 0.2f}, anyButton);
    game.Pass(0.3f);
    notes.Note();
    game.Screenshot("journeys/task_button_hall_door_to_the_poster");
    ASSERT_THAT(notes.SeenBut(), testing::ElementsAre("", "SignUp"));

    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_BoxingSign));
    game.Pass(0.5f);
    game.Screenshot("journeys/task_button_hall_poster_sign_up");
}

// The pedlar's shop stood out before him, within reach of the way along below the ring: one who walked from its east
// corner to its steps had the shop on her button, and F there opened his goods. Along there nothing answers now, and
// come up to him as his cart is found, his shop does.
TEST_F(TaskUseButton, BelowTheRingOnTheWayToItsStepsThePedlarsShopDoesNotAnswer) {
    TravelTo(game, kBoxingHall);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(0.5f);
    WalkRoundWithKeys(game, hero->GetNode(), {10.6f, 4.0f}, {.fReach = 0.2f});
    ButtonNotes notes(game, hero->GetNode());
    notes.Note();
    notes.Walk({8.0f, 3.6f}, {.fReach = 0.2f});
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
    notes.Note();
    game.Screenshot("journeys/task_button_below_the_ring_to_its_steps");
    EXPECT_THAT(notes.SeenBut(), testing::Not(testing::Contains("Trade/PedlarShop")));

    WalkRoundWithKeys(game, hero->GetNode(), {11.2f, 3.6f}, {.fReach = 0.2f});
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
    ASSERT_EQ(OnTheUseButton(game), "Trade/PedlarShop");
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Exchange); }, 3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
}

/// Where she stands at the house door, turned to it.
constexpr engine::Vec2 kAtTheHouseDoor{20, 17.2f};

// Dashu hired and idle at home strolls about the yard and stops on the porch. Standing at the house door all the while,
// she has the bed's button, never his talk, however near he passes.
TEST_F(TaskUseButton, AtTheHouseDoorTheBedKeepsTheButtonWhileDashuStrollsByThePorch) {
    HireDashu();
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu));
    SentOutToGatherAboutTheYard();
    TravelTo(game, kTown);
    TravelTo(game, kHome);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    WalkWithKeys(game, hero->GetNode(), kAtTheHouseDoor, {.fReach = 0.3f});
    ButtonNotes notes(game, hero->GetNode());
    float fNearest = 99;
    for (int nFrame = 0; nFrame < 5 * 60 * engine::kFramesPerSecond; nFrame += 4) {
        game.Step(4);
        notes.Note();
        if (const CEntity* pDashu = CGameSceneMgr::Instance()->GetEntityByCustomID(kDashu)) {
            fNearest = std::min(fNearest, glm::distance(engine::Flat(pDashu->GetNode().Position()),
                                                        engine::Flat(hero->GetNode().Position())));
        }
    }
    game.Screenshot("journeys/task_button_at_the_house_door_with_dashu_about");
    EXPECT_LT(fNearest, 2.5f) << "he never came by the porch";
    EXPECT_THAT(notes.SeenBut(), testing::ElementsAre("", "Bed"));
}

constexpr int kFibre = 5003;
constexpr int kTextOk = 13142;
constexpr int kTextGotIt = 10703;
/// Her half width, by which her feet stand off what she comes up to, and a step, as one stops short of a thing to
/// reach for it.
constexpr float kHerHalfWidth = 0.3f;
constexpr float kAStep = 0.9f;

/// The same, coming up to things with the arrow keys as a newcomer does.
class TaskUseButtonWhereSheStands : public TaskUseButtonAtTheBench {
protected:
    engine::Vec2 Here() const { return engine::Flat(hero->GetNode().Position()); }

    /// Presses F, and gives whether the bag holds more fibre within a few seconds.
    bool FPullsGrass() {
        const int nFibre = InBag(kFibre);
        game.Press(engine::Key::F);
        try {
            game.StepUntil([&] { return InBag(kFibre) > nFibre; }, 3);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    /// Sets a pile as grown, or as picked, without a word.
    static void Grown(const char* szPile, bool bGrown) { GoToState(szPile, bGrown ? 10 : 20); }
};

// Old Pine has told her to help herself from his chest. She comes along from him in his yard, west toward its pin,
// level with the chest and along the path a little below it, and stops a step short of its east side, where she stands
// beside it: its button is up there, and F opens it.
TEST_F(TaskUseButtonWhereSheStands, OldPinesChestOpensToOneWhoStopsAStepOffItsEastSide) {
    TravelTo(game, kForest);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    GoToState("Meeting", kOldPineMet);
    game.Step(3);
    const engine::Node& chest = *engine::Scenes::FindNode("ChestShut");
    const float fEastSide = chest.Get<engine::SpriteRenderer>()->WorldBounds().max.x;
    for (const float fY : {14.3f, 13.7f}) {
        SCOPED_TRACE(fmt::format("along {}", fY));
        GoToState("ChestStory", 10);
        WalkRoundWithKeys(game, hero->GetNode(), {11.2f, fY}, {.fReach = 0.15f});
        game.Hold(engine::Key::A);
        for (int nFrame = 0; nFrame < 240 && Here().x > fEastSide + kHerHalfWidth + kAStep; ++nFrame) game.Step();
        game.Release(engine::Key::A);
        game.Pass(0.5f);
        game.Screenshot(fmt::format("journeys/use_at_old_pines_chest_a_step_east_along_{}", static_cast<int>(fY * 10)));
        ASSERT_NEAR(Here().x, fEastSide + kHerHalfWidth + kAStep, 0.15f) << "not a step off its east side";
        EXPECT_EQ(OnTheUseButton(game), "Chest/OpenIt") << "at " << Here().x << ", " << Here().y;

        game.Press(engine::Key::F);
        try {
            game.StepUntil([] { return StoryState(kPinesChest) >= kChestOpened; }, 3);
        } catch (const std::exception&) {
            ADD_FAILURE() << "F did not open the chest from " << Here().x << ", " << Here().y;
        }
        game.Pass(1);
        game.Screenshot(fmt::format("journeys/use_at_old_pines_chest_opened_along_{}", static_cast<int>(fY * 10)));
        // The notice of the map that she took out of it.
        for (const int nOk : {kTextOk, kTextGotIt}) {
            if (!game.Sees(Tr(nOk))) continue;
            game.Click(game.Labelled(Tr(nOk)));
            game.Pass(0.5f);
        }
    }
}

// Stones picked up the yard and the grass there pulled, she comes down from the yard's east side past the east end of
// the "Go out together" board, toward the grass by the pond, facing where she goes. Stopped in the way past the board's
// end, F there asks nothing of going out; on at the tuft, its button comes up, the first on her way, and F pulls it.
TEST_F(TaskUseButtonWhereSheStands, PastTheBoardsEastEndTheGrassByThePondAnswersAndNotTheBoard) {
    Grown("Grass4", false);
    Grown("Grass6", true);
    Grown("Stones3", false);
    game.Step(3);
    for (const engine::Vec2& v2Via : {engine::Vec2{20, 10}, engine::Vec2{28.8f, 10.8f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
    std::vector<std::string> listSeen;
    const auto note = [&] {
        const std::string szNow = OnTheUseButton(game);
        if (!szNow.empty() && (listSeen.empty() || listSeen.back() != szNow)) listSeen.push_back(szNow);
        return false;
    };
    WalkWithKeys(game, hero->GetNode(), {29.6f, 9.25f}, {.bAcrossFirst = true, .fReach = 0.1f, .stop = note});
    // Turned down toward the pond, as she goes.
    game.HoldFor(engine::Key::D, 0.05f);
    game.HoldFor(engine::Key::S, 0.05f);
    game.Pass(0.5f);
    note();
    game.Screenshot("journeys/use_past_the_boards_east_end");
    game.Press(engine::Key::F);
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_NetworkMode)) << "F past the board's end asks how to go out";
    if (IsWndVisible(eUIWnd::UI_Game_NetworkMode)) game.Press(engine::Key::Escape);
    game.Pass(0.3f);

    const engine::Node& tuft = *engine::Scenes::FindNode("Grass6");
    const auto atTheTuft = [&] {
        note();
        return OnTheUseButton(game) == "Grass6/Point";
    };
    const engine::Key held = SteerWithKeys(game, hero->GetNode(), tuft, atTheTuft, 6);
    if (held != engine::Key::None) game.Release(held);
    game.Pass(0.3f);
    game.Screenshot("journeys/use_at_the_grass_by_the_pond");
    EXPECT_THAT(listSeen, testing::ElementsAre("Grass6/Point")) << "at " << Here().x << ", " << Here().y;
    EXPECT_TRUE(FPullsGrass());
}

// In the lane, she comes east toward the tuft below the bush as the task's pin leads, a short step at a time as one
// does who looks for what to do. No tag of its own rises over the tuft; the first time the use button turns to it on
// the way, she stops, and F there pulls the grass.
TEST_F(TaskUseButtonWhereSheStands, WhereTheUseButtonTurnsToTheGrassFPullsIt) {
    Grown("Grass3", true);
    game.Step(3);
    for (const engine::Vec2& v2Via : {engine::Vec2{20, 10}, engine::Vec2{20, 7.4f}, engine::Vec2{20, 4.0f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Via, {.fReach = 0.3f});
    WalkRoundWithKeys(game, hero->GetNode(), {20.8f, 2.9f}, {.fReach = 0.15f});
    game.Pass(0.5f);
    engine::Node& tuft = *engine::Scenes::FindNode("Grass3");
    EXPECT_EQ(tuft.FindChild("Point")->FindChild("Marker"), nullptr) << "a tag of its own rises over the grass";
    const auto atTheTuft = [&] { return OnTheUseButton(game) == "Grass3/Point"; };
    const auto away = [&] { return glm::distance(Here(), engine::Flat(tuft.Position())); };
    ASSERT_FALSE(atTheTuft()) << "the button is the grass's already where she sets out";
    for (int nStep = 0; nStep < 40 && !atTheTuft() && away() > 0.6f; ++nStep) {
        game.HoldFor(engine::Key::D, 0.05f);
        game.Pass(0.3f);
    }
    game.Screenshot("journeys/use_where_the_button_turns_to_the_grass");
    ASSERT_TRUE(atTheTuft()) << "at the tuft, " << away() << " from it, the button is " << OnTheUseButton(game);
    EXPECT_TRUE(FPullsGrass()) << away() << " from it";
}

}  // namespace

namespace {

/// How the story stands when the task panel sends her to it.
enum class eAsked {
    /// At home, sent out by the signpost, the bench and the fire up.
    Yard,
    /// The same, with Dashu hired and strolling about the yard with nothing to do.
    YardWithDashu,
    /// In the forest, Old Pine not yet met.
    ForestToMeet,
    /// In the forest, Old Pine met and his chest to open.
    ForestMet,
    /// In the forest, home from the river, Old Pine hunting for her with a tale of the ferryman.
    ForestFerryman,
    /// In Lantern Town, where Aunt Gui waits to welcome her.
    TownWelcome,
    /// In Lantern Town, her tent up, where Dashu waits to be hired.
    TownHire,
    /// In Lantern Town, the day's news on the board.
    Town,
    /// In the boxing hall, no tournament on yet.
    Hall,
};

/// One side that a newcomer comes up to something from: where she sets out, off its foot, and the arrow keys she holds
/// from there, two for a slant.
struct sFrom {
    const char* szSide;
    engine::Vec2 v2Out;
    std::vector<engine::Key> listKey;
    /// Where she goes on her way round to there, off its foot likewise.
    std::vector<engine::Vec2> listVia = {};
};

const sFrom kNorth{"north", {0, 1.8f}, {S}};
const sFrom kSouth{"south", {0, -1.8f}, {N}};
const sFrom kEast{"east", {1.8f, 0}, {W}};
const sFrom kWest{"west", {-1.8f, 0}, {E}};

/// Something that the task in hand sends her to, and the point of it that the button must offer there.
struct sAsked {
    const char* szName;
    eAsked eStory;
    /// Its foot; or the node of what she walks up to, for one who walks about or a thing that may be moved.
    engine::Vec2 v2At;
    const char* szWho;
    /// What the button must work: a point, or all the points of a thing given as "owner/".
    const char* szPoint;
    std::vector<sFrom> listFrom;
    /// Where she is at it, if nothing stops her first: this near its foot.
    float fAt = 0.5f;
    /// Once there she waits so long, and the button stays the point's all the while.
    float fStay = 0;
    /// Or, for a thing with no body where it is drawn, the corners of its picture off its foot: she is at it once her
    /// feet are within her half width of them.
    engine::Vec2 v2DrawnLow = {}, v2DrawnHigh = {};
};

/// Her half width, by which she stands off what she walks up to.
constexpr float kHalfWidth = 0.3f;

// Each thing that the task panel sends a newcomer to in the first hour, from each side that she comes up to it from.
const sAsked kAsked[] = {
    // The crate stands against its west side and the fence below it: she comes to it from the yard's other sides,
    // down to either arm among them, and stops where she meets its picture.
    {"yard_signpost",
     eAsked::Yard,
     {16.6f, 9.6f},
     nullptr,
     "Signpost/WayOut",
     {{"north", {0, 1.8f}, {S}},
      {"north_above_its_west_arm", {-0.45f, 1.85f}, {S}, {{-0.45f, 2.5f}}},
      {"east", {1.8f, -0.1f}, {W}},
      {"north_east_at_its_arm", {2.0f, 1.2f}, {W}},
      {"north_east_from_above", {0.8f, 1.6f}, {S}},
      {"north_east_aslant", {1.5f, 1.5f}, {S, W}}},
     0,
     0,
     {-0.6f, 0},
     {0.6f, 1.3f}},
    // Dashu, hired and with nothing to do, strolls about the yard while she stands at the bench.
    {"workbench_with_dashu_about",
     eAsked::YardWithDashu,
     {17.8f, 12.9f},
     nullptr,
     "building_workbench/Operate",
     {{"south", {0, -1.5f}, {N}}, {"east", {2.2f, 0}, {W}}, {"west", {-2.2f, 0}, {E}}, {"north", {-0.3f, 1.6f}, {S}}},
     0.5f,
     20},
    // From the east she comes out of the gap before the hay: a stride further east she stands against the hay,
    // turned to it, and the hay answers her there.
    {"campfire",
     eAsked::Yard,
     {24.8f, 13.3f},
     nullptr,
     "building_campfire/Operate",
     {kNorth, kSouth, {"east", {1.5f, 0}, {W}}, kWest}},
    {"yard_fence_board",
     eAsked::Yard,
     {26.4f, 8.1f},
     nullptr,
     "GoTogether/",
     {{"north", {0, 1.6f}, {S}},
      {"north_by_its_west_end", {-2.2f, 1.6f}, {S}},
      {"north_by_its_east_end", {2.2f, 1.6f}, {S}}}},
    {"old_pine", eAsked::ForestToMeet, {}, "OldPine", "OldPine/Greet", {kSouth, kEast, kWest}, 1.0f},
    {"old_pines_chest",
     eAsked::ForestMet,
     {8.0f, 14.2f},
     nullptr,
     "Chest/OpenIt",
     {{"south", {0, -1.8f}, {N}}, {"north", {0, 1.8f}, {S}}, {"east", {1.8f, 0}, {W}}, {"west", {-1.2f, 0}, {E}}}},
    {"the_ferryman", eAsked::ForestFerryman, {}, "OldPine", "OldPine/TheFerryman", {kSouth, kEast, kWest}, 1.0f},
    {"forest_signpost", eAsked::ForestMet, {26.2f, 2.8f}, nullptr, "Trailhead/WayOut", {kNorth, kEast, kWest}},
    {"aunt_gui",
     eAsked::TownWelcome,
     {11, 12.5f},
     nullptr,
     "WelcomeSteps/GuiWelcomes",
     {{"south", {0, -1.8f}, {N}}, {"east", {2.4f, 0.8f}, {W}}, {"west", {-2.4f, 0.8f}, {E}}, {"north", {0, 2.6f}, {S}}},
     1.2f},
    {"dashu_by_the_square",
     eAsked::TownHire,
     {7.2f, 8.5f},
     nullptr,
     "WelcomeSteps/HireLogger",
     {kNorth, kSouth, kEast, kWest}},
    // The board by the well, where the morning's news card sends her; and Uncle Tie's stall beside it, whose goods and
    // buying keep their sides.
    {"town_board",
     eAsked::Town,
     {},
     "Board",
     "NewsBoard/ReadNews",
     {{"west", {-1.5f, 0}, {E}},
      {"north", {0, 1.6f}, {S}, {{-1.5f, 1.6f}}},
      {"south", {0, -2.2f}, {N}, {{-1.5f, 0}, {-1.5f, -2.2f}}},
      {"east", {1.7f, 0}, {W}, {{0.9f, 1.0f}, {1.7f, 1.0f}}}}},
    {"uncle_ties_goods",
     eAsked::Town,
     {20.1f, 11.6f},
     nullptr,
     "Trade/SmithShop",
     {{"west", {-1.8f, 0}, {E}}, {"south", {0, -1.8f}, {N}}}},
    {"uncle_ties_buying",
     eAsked::Town,
     {21.9f, 11.6f},
     nullptr,
     "Trade/SmithBuys",
     {{"east", {1.6f, -0.5f}, {W}}, {"south", {0, -1.8f}, {N}}}},
    {"town_signpost", eAsked::Town, {17, 5.2f}, nullptr, "Trailhead/WayOut", {kNorth, kSouth, kEast, kWest}},
    // The boxing hall's poster west of the door, read from before it or from either end; its back is to the ropes.
    {"boxing_hall_poster",
     eAsked::Hall,
     {5.2f, 2.0f},
     nullptr,
     "SignUp",
     {{"south", {0, -1.2f}, {N}}, {"east", {2.2f, 0.2f}, {W}}, {"west", {-1.7f, 0}, {E}}}},
};

bool Offers(std::string_view szOn, std::string_view szPoint) {
    return szPoint.ends_with('/') ? szOn.starts_with(szPoint) : szOn == szPoint;
}

class TaskPointFromEverySide : public TaskUseButtonAtTheBench, public testing::WithParamInterface<sAsked> {
protected:
    /// The story as it stands when the task sends her there, in the place where it is.
    void AskedTo(eAsked eStory) {
        switch (eStory) {
            case eAsked::Yard: GoToState("Story", kOffToTheForest); break;
            case eAsked::YardWithDashu:
                HireDashu();
                ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu));
                TravelTo(game, kTown);
                TravelTo(game, kHome);
                break;
            case eAsked::ForestToMeet: TravelTo(game, kForest); break;
            case eAsked::ForestMet:
            case eAsked::ForestFerryman:
                TravelTo(game, kForest);
                GoToState("Meeting", eStory == eAsked::ForestMet ? kOldPineMet : 30);
                if (eStory == eAsked::ForestFerryman) GoToState("PineTales", 20);
                break;
            case eAsked::Hall: TravelTo(game, kBoxingHall); break;
            case eAsked::TownWelcome:
            case eAsked::TownHire:
            case eAsked::Town:
                TravelTo(game, kTown);
                GoToState("Story", 20);
                if (eStory == eAsked::TownWelcome) GoToState("Welcome", 20);
                if (eStory == eAsked::TownHire) GoToState("Welcome", 40);
                break;
        }
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        game.Step(3);
        for (int i = 0; i < 4 && IsWndVisible(eUIWnd::UI_Common_Dialog); ++i) ListenToTheEnd();
    }

    engine::Vec2 Here() const { return engine::Flat(hero->GetNode().Position()); }

    /// Where she walks up to it: its foot, or where the one she walks up to stands now.
    static engine::Vec2 Foot(const sAsked& asked) {
        return asked.szWho ? engine::Flat(engine::Scenes::FindNode(asked.szWho)->Position()) : asked.v2At;
    }

    bool AtIt(const sAsked& asked) const {
        const engine::Vec2 v2Off = Here() - Foot(asked);
        if (asked.v2DrawnLow == asked.v2DrawnHigh) return glm::length(v2Off) <= asked.fAt;
        return v2Off.x >= asked.v2DrawnLow.x - kHalfWidth && v2Off.x <= asked.v2DrawnHigh.x + kHalfWidth &&
               v2Off.y >= asked.v2DrawnLow.y - kHalfWidth && v2Off.y <= asked.v2DrawnHigh.y + kHalfWidth;
    }

    /// Out to that side of it, then in with the keys until the button comes up, something stops her or she is at it;
    /// then what the button offers, and all it offered while she stayed.
    std::vector<std::string> ComeUp(const sAsked& asked, const sFrom& from) {
        for (const engine::Vec2& v2Via : from.listVia)
            WalkRoundWithKeys(game, hero->GetNode(), Foot(asked) + v2Via, {.fReach = 0.3f});
        // One who walks about may have moved on while she went round: she sets out again from where he stands now.
        for (int nTry = 0; nTry < 3; ++nTry) {
            const engine::Vec2 v2Foot = Foot(asked);
            WalkRoundWithKeys(game, hero->GetNode(), v2Foot + from.v2Out, {.fReach = 0.2f});
            game.Pass(0.5f);
            if (glm::distance(Foot(asked), v2Foot) < 0.3f) break;
        }
        std::vector<std::string> listSeen;
        const auto note = [&] {
            const std::string szNow = OnTheUseButton(game);
            if (listSeen.empty() || listSeen.back() != szNow) listSeen.push_back(szNow);
        };
        note();
        if (!listSeen.back().empty()) return listSeen;  // a step or two off, something else answers already
        for (const engine::Key key : from.listKey) game.Hold(key);
        engine::Vec2 v2Was = Here();
        for (int nFrame = 0; nFrame < 300; ++nFrame) {
            game.Step();
            if (!OnTheUseButton(game).empty() || AtIt(asked)) break;
            if (nFrame % 12 != 11) continue;
            if (glm::distance(Here(), v2Was) < 0.02f) break;  // held up against it
            v2Was = Here();
        }
        for (const engine::Key key : from.listKey) game.Release(key);
        // Stopped, she reads the button a moment, and stays as long as the task has her there.
        for (int nFrame = 0; nFrame < (0.5f + asked.fStay) * engine::kFramesPerSecond; nFrame += 4) {
            game.Step(4);
            note();
        }
        return listSeen;
    }
};

// Whichever side she comes up to it from, stopping as soon as a button comes up, the button offers what the task sent
// her to, and keeps offering it while she stands there.
TEST_P(TaskPointFromEverySide, TheButtonOffersTheTasksOwnPoint) {
    const sAsked& asked = GetParam();
    AskedTo(asked.eStory);
    if (HasFatalFailure()) return;
    for (const sFrom& from : asked.listFrom) {
        SCOPED_TRACE(fmt::format("{} from the {}", asked.szName, from.szSide));
        const std::vector<std::string> listSeen = ComeUp(asked, from);
        game.Screenshot(fmt::format("journeys/task_point_{}_from_the_{}", asked.szName, from.szSide));
        // From where she set out until she stood there, nothing else answered, and at the end the point's own.
        std::vector<std::string> listOther;
        for (const std::string& szSeen : listSeen)
            if (!szSeen.empty() && !Offers(szSeen, asked.szPoint)) listOther.push_back(szSeen);
        EXPECT_THAT(listOther, testing::IsEmpty()) << "at " << Here().x << ", " << Here().y;
        EXPECT_TRUE(Offers(listSeen.back(), asked.szPoint))
            << "at " << Here().x << ", " << Here().y << " the button offers \"" << listSeen.back() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(EachTaskPoint, TaskPointFromEverySide, testing::ValuesIn(kAsked),
                         [](const testing::TestParamInfo<sAsked>& info) { return info.param.szName; });

}  // namespace
