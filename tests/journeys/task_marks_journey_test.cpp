#include <gmock/gmock.h>

#include <string>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/clock_listeners.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/crafting_config.h"
#include "data/tables/drop_config.h"
#include "engine/base/plane.h"
#include "engine/physics/collider.h"
#include "engine/physics/shape.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/track_position.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "story/functions/world_functions.h"
#include "story/tasks/task.h"
#include "story/tasks/task_pile_mark.h"
#include "story/tasks/task_system.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/lights/day_night_display.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kGatheringInTheYard = 30;
constexpr int kGatherTask = 102;
constexpr int kTheTentIsDue = 100;
constexpr int kClubTask = 104;
constexpr int kWhatTheClubTakes = 121;
constexpr int kWhatTheTentTakes = 123;
constexpr int kWhatTheToolsTake = 124;
constexpr int kFibre = 5003;

/// The markers over what a task wants gathered about the yard, and what she does to follow them.
class PileMarksJourney : public SettingOutJourney {
protected:
    using SettingOutJourney::SettingOutJourney;

    /// Whether the track window shows a marker for that mark.
    static bool Marked(const CTrackPosition_Base& mark) {
        const auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        return pTrack && mark.GetNode().IsActiveInHierarchy() && pTrack->MarkerOf(&mark) != nullptr;
    }
    /// Whether something to gather still lies right under the mark.
    static bool OverAPileLeft(const CTrackPosition_Base& mark) {
        for (engine::Node* pPile : engine::Scenes::FindNode("Gathering")->Children()) {
            if (glm::length(engine::Flat(pPile->Position() - mark.GetNode().Position())) > 0.1f) continue;
            const engine::Node* pPoint = pPile->FindChild("Point");
            if (pPoint && pPoint->IsActiveInHierarchy()) return true;
        }
        return false;
    }
    /// Follows the mark with the arrow keys and picks up what lies under it with the use key.
    void PickUpWhereItLeads(const CTrackPosition_Base& mark) {
        WalkUpToWithKeys(game, hero->GetNode(), mark.GetNode(), 0.5f);
        game.Pass(0.3f);
        game.Press(engine::Key::F);
        game.Pass(1.8f);
    }
    static const CTaskPileMark& Mark(std::string_view szName) {
        return *engine::Scenes::FindNode(szName)->Get<CTaskPileMark>();
    }
    /// The marker over a place where things are made or built.
    static const CTrackPosition_Base& Place(std::string_view szName) {
        return *engine::Scenes::FindNode(szName)->Get<CTrackPosition_Base>();
    }
    /// Up to the workbench with the arrow keys, and the use key at it.
    void OpenTheBench() {
        WalkRoundWithKeys(game, hero->GetNode(), kAtTheBench, {.fReach = 0.2f});
        game.Pass(0.5f);
        game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
        game.Pass(0.5f);
    }
    void CloseTheBench() {
        game.Click("UI_Game_Make/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
    }
    /// Picks the recipe in the open making window and makes one.
    void MakeOne(int nMaterialID) {
        for (auto* pCell : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>()) {
            if (!pCell->GetData() || pCell->GetData()->receiptID != static_cast<std::uint64_t>(nMaterialID)) continue;
            game.Click(pCell->GetNode());
            game.Step(2);
            game.Click("SB_Make/Bt_ButtonConfirm");
            game.Pass(3);
            return;
        }
        FAIL() << "the workbench has no recipe of " << nMaterialID;
    }

    static constexpr engine::Vec2 kAtTheBench{17.8f, 12.0f};
};

/// Ahe at home on her first day, in English at 1280 by 720, sent to gather wood and stones about the yard.
class TaskMarks : public PileMarksJourney {
protected:
    TaskMarks() {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GotoTargetState(kGatheringInTheYard);
        // The letter read, the homecoming plays with what Ahe says to the yard, and Grandmother's word on what to
        // gather follows.
        for (int nTalk = 0; nTalk < 4 && !Systems().taskSystem->IsAcceptTask(kGatherTask); ++nTalk) {
            game.StepUntil(
                [] {
                    return IsWndVisible(eUIWnd::UI_Common_Dialog) || Systems().taskSystem->IsAcceptTask(kGatherTask);
                },
                30);
            if (!IsWndVisible(eUIWnd::UI_Common_Dialog)) continue;
            // It fades in.
            game.Pass(1.5f);
            ListenToTheEnd();
        }
        game.StepUntil([] { return Systems().taskSystem->IsAcceptTask(kGatherTask); }, 5);
        game.Step(3);
    }
};

// She follows the marker of the wood with the arrow keys and picks up, with the use key, the pile it stands over. Each
// time a pile is gone the marker has gone on to one still lying there, and a tip says how much more wood is wanted and
// where it is had; once the bag holds the four the task counts, the marker is off. The stones' marker leads the same
// way meanwhile.
TEST_F(TaskMarks, TheMarkerGoesOnToThePilesLeftUntilTheTaskHasItsCount) {
    const auto& wood = Mark("BranchesMark");
    const auto& stones = Mark("StonesMark");
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kGatherTask));
    ASSERT_LT(InBag(kWood), 4);
    ASSERT_TRUE(Marked(wood));
    ASSERT_TRUE(OverAPileLeft(wood));

    bool bToldWhatIsShort = false;
    for (int nPick = 0; nPick < 8 && InBag(kWood) < 4; ++nPick) {
        const int nBefore = InBag(kWood);
        PickUpWhereItLeads(wood);
        game.Step(2);
        const int nHeld = InBag(kWood);
        if (nHeld == nBefore) continue;
        if (nHeld >= 4) break;
        EXPECT_TRUE(Marked(wood)) << "after " << nHeld << " wood";
        EXPECT_TRUE(OverAPileLeft(wood)) << "after " << nHeld << " wood";
        if (!bToldWhatIsShort) {
            game.Screenshot("journeys/task_marks_more_wood");
            bToldWhatIsShort = game.Sees(fmt::format("{} more Wood to go. Pick up branches or fell trees.", 4 - nHeld));
        }
    }
    ASSERT_GE(InBag(kWood), 4) << "the marker led nowhere that gave wood";
    EXPECT_TRUE(bToldWhatIsShort);
    EXPECT_FALSE(Marked(wood)) << "the task has its wood";
    EXPECT_TRUE(Marked(stones));
    EXPECT_TRUE(OverAPileLeft(stones));
    game.Screenshot("journeys/task_marks_on_to_the_stones");

    for (int nPick = 0; nPick < 4 && InBag(kStone) < 2; ++nPick) PickUpWhereItLeads(stones);
    EXPECT_GE(InBag(kStone), 2);
    game.StepUntil([] { return Systems().taskSystem->IsFinishTask(kGatherTask); }, 3);
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kGatherTask));
}

/// Ahe at home with the workbench up, in English at 1280 by 720, sent to gather what a club takes: she has two wood of
/// the three, and no fibre.
class TaskMarksForTheClub : public PileMarksJourney {
protected:
    TaskMarksForTheClub() : PileMarksJourney(sKept{"after_the_workbench"}) {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        Give(kWood, 2 - InBag(kWood));
        game.Step(3);
    }
};

// The task panel said what the club takes and not how much of it the bag holds, and no marker led to it. One wood
// short, the panel counts the bag's wood and fibre against what the club takes, and markers stand over a pile of
// branches and a tuft of grass still lying about the yard. Followed with the arrow keys and picked up with the use
// key, each is off once the bag has its count, and then the club itself is to be made.
TEST_F(TaskMarksForTheClub, OneWoodShortThePanelCountsItAndTheMarkersLeadToWhatIsShort) {
    ASSERT_NE(engine::Scenes::FindNode("FibreMark"), nullptr) << "no marker leads to the grass";
    const auto& wood = Mark("BranchesMark");
    const auto& fibre = Mark("FibreMark");
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kWhatTheClubTakes));
    ASSERT_EQ(InBag(kWood), 2);
    ASSERT_EQ(InBag(kFibre), 0);
    EXPECT_TRUE(game.Sees("Wood and fibre"));
    EXPECT_TRUE(game.Sees("Wood (2/3)"));
    EXPECT_TRUE(game.Sees("Fibre (0/2)"));
    EXPECT_TRUE(Marked(wood));
    EXPECT_TRUE(OverAPileLeft(wood));
    EXPECT_TRUE(Marked(fibre));
    EXPECT_TRUE(OverAPileLeft(fibre));
    EXPECT_FALSE(Marked(Mark("StonesMark"))) << "the club takes no stones";
    game.Screenshot("journeys/task_marks_one_wood_short");

    for (int nPick = 0; nPick < 3 && InBag(kWood) < 3; ++nPick) PickUpWhereItLeads(wood);
    ASSERT_GE(InBag(kWood), 3) << "the marker led nowhere that gave wood";
    game.Step(2);
    EXPECT_TRUE(game.Sees(fmt::format("Wood ({}/3)", InBag(kWood))));
    EXPECT_FALSE(Marked(wood)) << "the bag holds the wood";
    EXPECT_TRUE(Marked(fibre));
    game.Screenshot("journeys/task_marks_wood_in_the_bag");

    for (int nPick = 0; nPick < 3 && InBag(kFibre) < 2; ++nPick) PickUpWhereItLeads(fibre);
    ASSERT_GE(InBag(kFibre), 2) << "the marker led nowhere that gave fibre";
    game.StepUntil([] { return Systems().taskSystem->IsAcceptTask(kClubTask); }, 3);
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kWhatTheClubTakes));
    game.Step(2);
    EXPECT_TRUE(game.Sees("A club"));
    EXPECT_FALSE(Marked(wood));
    EXPECT_FALSE(Marked(fibre));
    game.Screenshot("journeys/task_marks_the_club_to_make");
}

// After dark the glow under the tall grass lies on the ground, which the night darkens, and the grass could not be
// told from the yard: the task's marker stands over the tuft. No tag of its own rises over the tuft, which would stand
// only where the use button works another thing; coming up to it from three steps east a short step at a time, the use
// button turns to the tuft within her reach, and F there pulls it up.
TEST_F(TaskMarksForTheClub, AfterDarkTheTasksMarkerLeadsToTheGrassAndFPullsIt) {
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + 22 * kSecondsPerHour);
    game.Pass(2);
    ASSERT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Night);
    ASSERT_NE(engine::Scenes::FindNode("FibreMark"), nullptr) << "no marker leads to the grass";
    const auto& fibre = Mark("FibreMark");
    ASSERT_TRUE(Marked(fibre));
    engine::Node* pTuft = nullptr;
    for (engine::Node* pPile : engine::Scenes::FindNode("Gathering")->Children())
        if (glm::length(engine::Flat(pPile->Position() - fibre.GetNode().Position())) < 0.1f) pTuft = pPile;
    ASSERT_NE(pTuft, nullptr) << "the marker stands over no tuft";
    engine::Node& point = *pTuft->FindChild("Point");
    EXPECT_EQ(point.Find("Marker"), nullptr) << "a tag of its own rises over the grass";
    const float fDark = CDayAndNightSceneDisplay::Instance()->DarknessAt(point.Position()).value_or(0);
    EXPECT_GT(fDark, 0.5f) << "the night lies over the grass";

    const engine::Vec2 v2Tuft = engine::Flat(point.Position());
    WalkRoundWithKeys(game, hero->GetNode(), v2Tuft + engine::Vec2{3, 0}, {.fReach = 0.3f});
    game.Pass(0.5f);
    game.Screenshot("journeys/task_marks_grass_at_night");
    const engine::Node& hand = hero->GetNode().GetInChildren<COperatePointManager>()->GetNode();
    const auto inHerReach = [&] {
        return hand.Get<engine::Collider>()->WorldShape().Overlaps(point.Get<engine::Collider>()->WorldShape());
    };
    const std::string szTuftsOwn = fmt::format("{}/Point", pTuft->Name());
    for (int nStep = 0; nStep < 60 && OnTheUseButton(game) != szTuftsOwn; ++nStep) {
        game.HoldFor(engine::Key::A, 0.05f);
        game.Pass(0.2f);
    }
    ASSERT_EQ(OnTheUseButton(game), szTuftsOwn) << "the use button never turned to the grass";
    EXPECT_TRUE(inHerReach()) << "the use button works the grass from out of her reach";
    EXPECT_TRUE(Marked(fibre));
    game.Screenshot("journeys/task_marks_grass_at_night_in_reach");
    game.Press(engine::Key::F);
    game.Pass(1.8f);
    EXPECT_GE(InBag(kFibre), 1);
}

/// Ahe at home with the roast done, sent to make an axe, a slingshot and pebbles at the workbench.
class TaskMarksAtTheBench : public PileMarksJourney {
protected:
    TaskMarksAtTheBench() : PileMarksJourney(sKept{"after_the_roast"}) { game.ResizeScreen(1280, 720); }

    /// Whether the recipe wears the task's marker, with its line of the list brought into view.
    bool Wanted(int nMaterialID) {
        game.Shown("ScrollList_Make")
            .Get<CScrollList>()
            ->SetItemToCenter(static_cast<std::uint64_t>(Table<CMakeConfigLoader>().GetConfig(nMaterialID)->nMakeEnum));
        game.Step(3);
        for (auto* pCell : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>()) {
            if (pCell->GetData() && pCell->GetData()->receiptID == static_cast<std::uint64_t>(nMaterialID))
                return pCell->GetNode().FindChild("Img_Wanted")->IsActiveSelf();
        }
        ADD_FAILURE() << "the workbench has no recipe of " << nMaterialID;
        return false;
    }
    /// Tops the bag up to what the axe, the slingshot and its pebbles take, short by what is given here of each.
    void HoldWhatTheToolsTake(int nWoodShort = 0, int nStonesShort = 0, int nFibreShort = 0) {
        Give(kWood, std::max(0, kToolsWood - nWoodShort - InBag(kWood)));
        Give(kStone, std::max(0, kToolsStones - nStonesShort - InBag(kStone)));
        Give(kFibre, std::max(0, kToolsFibre - nFibreShort - InBag(kFibre)));
        game.Step(3);
    }

    /// What an axe (2 wood, 2 stones, 2 fibre), a slingshot (2 wood, 3 fibre) and five pebbles (a stone each) take.
    static constexpr int kToolsWood = 4;
    static constexpr int kToolsStones = 7;
    static constexpr int kToolsFibre = 5;
};

// The task asks for the slingshot in hand, and the bag has none: at the workbench its recipe wears the task's marker.
// Once the yard waits on the tent, whose price asks two cloth and a rope: with none in the bag, both recipes wear it.
TEST_F(TaskMarksAtTheBench, TheMakeWindowMarksTheSlingshotAndWhatTheTentTakes) {
    HoldWhatTheToolsTake();
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kToolsTask));
    ASSERT_EQ(InBag(kSlingshot), 0);
    OpenTheBench();
    EXPECT_TRUE(Wanted(kSlingshot));
    game.Screenshot("journeys/task_marks_the_slingshot");
    CloseTheBench();

    engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GotoTargetState(kTheTentIsDue);
    Systems().taskSystem->GetTask(kTentTask)->ExAccept();
    ASSERT_LT(InBag(kCloth), 2);
    ASSERT_LT(InBag(kRope), 1);
    OpenTheBench();
    EXPECT_TRUE(Wanted(kCloth));
    EXPECT_TRUE(Wanted(kRope));
    game.Screenshot("journeys/task_marks_the_tent_parts");
}

// At night the task's marker stood over the workbench while the bag was short of what the axe, the slingshot and its
// pebbles take, and the panel named the things to make with no count of what they take. The panel counts the bag's
// wood, stones and fibre against it, the workbench is not marked, and markers lead to piles of what is short: followed
// with the arrow keys and picked up with the use key, the count goes up. Once the bag holds it all, the making is the
// task in hand and the marker stands over the workbench.
TEST_F(TaskMarksAtTheBench, AtNightShortOfWhatTheToolsTakeTheMarkersLeadToThePilesAndNotToTheBench) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + 22 * kSecondsPerHour);
    game.Pass(2);
    ASSERT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Night);
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kWhatTheToolsTake));
    EXPECT_TRUE(game.Sees("Wood, stones and fibre"));
    struct sWant {
        const char* szName;
        int nMaterialID;
        int nTakes;
        const char* szMark;
    };
    const sWant listWant[] = {{"Wood", kWood, kToolsWood, "BranchesMark"},
                              {"Stones", kStone, kToolsStones, "StonesMark"},
                              {"Fibre", kFibre, kToolsFibre, "FibreMark"}};
    const sWant* pFollow = nullptr;
    for (const sWant& want : listWant) {
        SCOPED_TRACE(want.szName);
        EXPECT_TRUE(game.Sees(fmt::format("{} ({}/{})", want.szName, InBag(want.nMaterialID), want.nTakes)));
        const auto& mark = Mark(want.szMark);
        const bool bShort = InBag(want.nMaterialID) < want.nTakes;
        EXPECT_EQ(Marked(mark), bShort && mark.Leading() != nullptr);
        if (!Marked(mark)) continue;
        EXPECT_TRUE(OverAPileLeft(mark));
        if (!pFollow || want.nMaterialID == kStone) pFollow = &want;
    }
    EXPECT_FALSE(Marked(Place("BenchMark"))) << "nothing can be made at the bench of what the bag holds";
    ASSERT_NE(pFollow, nullptr) << "no marker leads to what is short";
    game.Screenshot("journeys/task_marks_tools_short_at_night");

    const int nBefore = InBag(pFollow->nMaterialID);
    for (int nPick = 0; nPick < 3 && InBag(pFollow->nMaterialID) == nBefore; ++nPick)
        PickUpWhereItLeads(Mark(pFollow->szMark));
    ASSERT_GT(InBag(pFollow->nMaterialID), nBefore) << "the marker led nowhere that gave " << pFollow->szName;
    game.Step(2);
    EXPECT_TRUE(game.Sees(fmt::format("{} ({}/{})", pFollow->szName, InBag(pFollow->nMaterialID), pFollow->nTakes)));
    game.Screenshot("journeys/task_marks_tools_one_picked");

    HoldWhatTheToolsTake();
    game.StepUntil([] { return Systems().taskSystem->IsAcceptTask(kToolsTask); }, 3);
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kWhatTheToolsTake));
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("Axe and slingshot"));
    EXPECT_TRUE(Marked(Place("BenchMark")));
    for (const sWant& want : listWant) EXPECT_FALSE(Marked(Mark(want.szMark))) << want.szName;
    game.Screenshot("journeys/task_marks_tools_to_make");
}

// A thing made before the rest was gathered uses up what the gathering counts, and the bag is short again: one stone
// short, she makes the axe, and the count falls back by what it took. The stone marker still stands over a pile lying
// about the yard, and followed with the arrow keys and picked up with the use key, it gives the stones still short.
TEST_F(TaskMarksAtTheBench, AnAxeMadeBeforeTheLastStoneLeavesStonesEnoughInTheYard) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    HoldWhatTheToolsTake(0, 1, 0);
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kWhatTheToolsTake));
    ASSERT_TRUE(game.Sees("Stones (6/7)"));
    OpenTheBench();
    MakeOne(kStoneAxe);
    ASSERT_EQ(InBag(kStoneAxe), 1);
    CloseTheBench();
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("Stones (4/7)"));
    const auto& stones = Mark("StonesMark");
    EXPECT_TRUE(Marked(stones));
    EXPECT_TRUE(OverAPileLeft(stones));
    game.Screenshot("journeys/task_marks_axe_made_early");

    for (int nPick = 0; nPick < 4 && InBag(kStone) < kToolsStones; ++nPick) PickUpWhereItLeads(stones);
    EXPECT_GE(InBag(kStone), kToolsStones) << "the yard's stones ran out";
    // The wood and the fibre that the axe took, too, and the gathering is done.
    HoldWhatTheToolsTake();
    game.StepUntil([] { return Systems().taskSystem->IsAcceptTask(kToolsTask); }, 3);
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kWhatTheToolsTake));
}

// A stone pick made once the axe's gathering was done leaves the bag two wood short of the axe and the slingshot,
// with the gathering's goals passed: the workbench's window says the red ones are short, and the wood's marker leads
// to a pile lying about the yard. Followed with the arrow keys and picked up with the use key, it gives wood; once the
// bag holds what the task's makes take, only the workbench is marked.
TEST_F(TaskMarksAtTheBench, APickMadeBeforeTheAxeAndSlingshotLeadsToTheWoodTheyAreShort) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    HoldWhatTheToolsTake();
    game.StepUntil([] { return Systems().taskSystem->IsAcceptTask(kToolsTask); }, 3);
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kToolsTask));
    OpenTheBench();
    MakeOne(kStonePick);
    ASSERT_EQ(InBag(kStonePick), 1);
    ASSERT_EQ(InBag(kWood), kToolsWood - 2);
    CloseTheBench();
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("Axe and slingshot"));
    EXPECT_TRUE(Marked(Place("BenchMark")));
    const auto& wood = Mark("BranchesMark");
    EXPECT_TRUE(Marked(wood)) << "nothing leads to the wood that the axe and the slingshot still take";
    EXPECT_TRUE(Marked(Mark("StonesMark"))) << "the pick took three of the stones that the axe and pebbles take";
    EXPECT_TRUE(Marked(Mark("FibreMark")));
    game.Screenshot("journeys/task_marks_pick_made_first");
    ASSERT_TRUE(Marked(wood));
    EXPECT_TRUE(OverAPileLeft(wood));

    const int nBefore = InBag(kWood);
    for (int nPick = 0; nPick < 3 && InBag(kWood) == nBefore; ++nPick) PickUpWhereItLeads(wood);
    EXPECT_GT(InBag(kWood), nBefore) << "the marker led nowhere that gave wood";

    HoldWhatTheToolsTake();
    game.Pass(0.5f);
    EXPECT_TRUE(Marked(Place("BenchMark")));
    for (const char* szMark : {"BranchesMark", "StonesMark", "FibreMark"}) EXPECT_FALSE(Marked(Mark(szMark))) << szMark;

    // With the axe made, the slingshot and the pebbles alone count: wood enough for the slingshot is not short.
    OpenTheBench();
    MakeOne(kStoneAxe);
    CloseTheBench();
    game.Pass(0.5f);
    EXPECT_FALSE(Marked(wood));
}

// Whatever each pile gives, the yard's piles of a day hold what the first two days take of them: the bench, the club,
// the fire, the axe, the slingshot and its pebbles, the tent's cloth and rope, and the stone pick of the quarry, even
// for one who makes the axe and all her pebbles, or the axe and the slingshot, before she has gathered for them, and
// must gather all they take once more. The wood counts till the axe, which fells the yard's pine; the forest, where the
// story sends her next, gives the wood of the tent and the pick.
TEST_F(TaskMarksAtTheBench, TheYardsPilesHoldWhatTheFirstTwoDaysTake) {
    struct sTake {
        int nMaterialID;
        int nTakes;
    };
    // Stones: bench 2, fire 3, axe 2 and pebbles 5 twice over; the pick's 3 come out of the second lot. Fibre: club 2,
    // axe 2, slingshot 3, two cloth 8, a rope 3, the pick 2, what is gathered twice going into the cloth. Wood: bench
    // 4, club 3, fire 3 and one more for the roast, axe and slingshot 4.
    const sTake listTake[] = {{kStone, 2 + 3 + 2 * (2 + 5)}, {kFibre, 2 + 2 + 3 + 8 + 3 + 2}, {kWood, 4 + 3 + 4 + 4}};
    for (const sTake& take : listTake) {
        SCOPED_TRACE(take.nMaterialID);
        int nLeast = 0;
        for (engine::Node* pPile : engine::Scenes::FindNode("Gathering")->Children()) {
            const engine::Node* pPoint = pPile->FindChild("Point");
            const auto* pDrop = pPoint ? pPoint->Get<CFSMFunction_AutoDrop_ID>() : nullptr;
            if (!pDrop) continue;
            const auto pConfig = FindConfig<sDropConfig>(pDrop->m_nDropID);
            ASSERT_TRUE(pConfig) << pPile->Name();
            for (const auto& node : pConfig->listDrop)
                if (node.nMaterialID == take.nMaterialID && node.nProp >= 100)
                    nLeast += std::min<int>(node.nMin, node.nMax);
        }
        EXPECT_GE(nLeast, take.nTakes);
    }
}

// A bag that already holds the cloth and the rope, made before the tent came up, has what a tent takes once the wood
// is in; short of them, the grass and the workbench are marked, and not the tent's plot.
TEST_F(TaskMarksAtTheBench, ClothAndRopeMadeBeforeTheTentCountForIt) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GotoTargetState(kTheTentIsDue);
    Systems().taskSystem->RemoveAcceptTask(kWhatTheToolsTake);
    Systems().taskSystem->GetTask(kWhatTheTentTakes)->ExAccept();
    game.Pass(0.5f);
    ASSERT_EQ(InBag(kCloth), 0);
    EXPECT_TRUE(game.Sees("Cloth (0/2)"));
    EXPECT_TRUE(Marked(Mark("FibreMark")));
    EXPECT_TRUE(Marked(Place("BenchMark"))) << "the cloth and the rope are made there";
    EXPECT_FALSE(Marked(Place("TentMark")));
    game.Screenshot("journeys/task_marks_the_tents_cloth");

    Give(kCloth, 2);
    Give(kRope, 1);
    Give(kWood, 6);
    game.StepUntil([] { return Systems().taskSystem->IsFinishTask(kWhatTheTentTakes); }, 3);
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kWhatTheTentTakes));
    // The town's task before it is not done in this save, so the tent's is taken on by hand.
    Systems().taskSystem->GetTask(kTentTask)->ExAccept();
    game.Pass(0.5f);
    EXPECT_TRUE(Marked(Place("TentMark")));
    EXPECT_FALSE(Marked(Mark("FibreMark")));
    EXPECT_FALSE(Marked(Place("BenchMark")));
}

/// Ahe at home on the afternoon that she has put up the tent, in English at 1280 by 720: Dashu the logger waits in town
/// to be hired, and asks for a stone axe.
class HireWaitsOnAnAxe : public PileMarksJourney {
protected:
    HireWaitsOnAnAxe() : PileMarksJourney(sKept{"after_the_tent"}) {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    }

    /// From the gear of her bag, each axe by its detail's button, as the box that asks first is answered yes.
    void ThrowAwayEveryAxe() {
        game.Click("Bt_Bag");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
        game.Click("Tab_Gear");
        game.Step(3);
        for (int nTry = 0; nTry < 4 && InBag(kStoneAxe) > 0; ++nTry) {
            const auto listAxe =
                Systems().containerSystem->GetMaterielByConfigID(hero->nCustomID, eContainerTypeEnum::Bag, kStoneAxe);
            for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
                if (!pSlot->GetData() || pSlot->GetData()->receiptID != static_cast<std::uint64_t>(listAxe[0]->UID()))
                    continue;
                game.Click(pSlot->GetNode());
                break;
            }
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); }, 2);
            game.Click("UI_Game_MaterialDetail/Bt_Delete");
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
            game.Click("UI_Game_TipsWnd/Bt_Yes");
            game.Step(5);
        }
        if (IsWndVisible(eUIWnd::UI_Game_MaterialDetail)) game.Click("UI_Game_MaterialDetail/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_MaterialDetail); }, 2);
        game.Click("UI_Game_Character/Widget_OpenEffect/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
    }
    /// Walks up to Dashu, where he waits by the square, and speaks to him.
    void AskDashu() {
        WalkTo(kBesideDashu);
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 2);
    }

    /// The pin that stands in the world over the place that the mark marks, while it is up; else null.
    static const engine::Node* PinOver(const CTrackPosition_Base& mark) {
        const auto* pPlace = dynamic_cast<const CTaskPlaceMark*>(&mark);
        const engine::Node* pPin = pPlace ? pPlace->m_pPin.Get() : nullptr;
        return pPin && pPin->IsActiveInHierarchy() ? pPin : nullptr;
    }
    /// With what an axe takes gathered, up to the workbench with the arrow keys, and one made there.
    void MakeAnAxeAtTheBench() {
        Give(kWood, 2);
        Give(kStone, 2);
        Give(kFibre, 2);
        OpenTheBench();
        MakeOne(kStoneAxe);
        CloseTheBench();
        game.Pass(0.5f);
    }
    void HireDashu() {
        AskDashu();
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle));
        game.Step(3);
        game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
        game.Step(3);
    }

    static constexpr engine::Vec2 kBesideDashu{7.8f, 7.3f};
};

// With no axe in the bag, the hire window's ask row is red and says where an axe is had, and Hire is refused. Back
// home, the workbench is marked while the hire waits on the axe; she makes one there, and the bench is marked no more.
TEST_F(HireWaitsOnAnAxe, WithoutAnAxeTheHireWindowAndTheYardLeadToTheWorkbench) {
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kHireTask));
    ASSERT_GT(InBag(kStoneAxe), 0);
    ThrowAwayEveryAxe();
    ASSERT_EQ(InBag(kStoneAxe), 0);
    game.Step(3);
    EXPECT_TRUE(Marked(Place("BenchMark"))) << "nothing at home leads to where the axe is made";
    game.Screenshot("journeys/hire_axe_thrown_away");

    GoToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    AskDashu();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle));
    game.Step(3);
    EXPECT_TRUE(game.Sees("0/1 Stone axe"));
    EXPECT_TRUE(game.Sees("Make it at the workbench")) << "the window does not say where an axe is had";
    game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
    game.Step(3);
    EXPECT_FALSE(Systems().workerSystem->IsOwnWorker(kDashu));
    EXPECT_TRUE(game.Sees("A logger cannot work without an axe."));
    game.Screenshot("journeys/hire_axe_asked_for");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 3);
    struct sWhere {
        LanguageEnum eLanguage;
        const char* szWhere;
        const char* szShot;
    };
    const sWhere listWhere[] = {{LanguageEnum::ChineseSimplified, "在工作台制作", "journeys/hire_axe_asked_for_cn"},
                                {LanguageEnum::ChineseTraditional, "在工作台製作", "journeys/hire_axe_asked_for_hk"}};
    for (const sWhere& where : listWhere) {
        CLanguageMgr::Instance().ChangeLanguage(where.eLanguage);
        AskDashu();
        game.Step(3);
        EXPECT_TRUE(game.Sees(where.szWhere)) << where.szWhere;
        game.Screenshot(where.szShot);
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 3);
    }

    ComeHome();
    game.Step(3);
    const auto& bench = Place("BenchMark");
    EXPECT_TRUE(Marked(bench)) << "the workbench is not marked while the hire waits on an axe";
    game.Screenshot("journeys/hire_axe_bench_marked");
    MakeAnAxeAtTheBench();
    EXPECT_EQ(InBag(kStoneAxe), 1);
    EXPECT_FALSE(Marked(bench));
}

// The playtest came home from being refused Dashu for want of an axe to an arrow by the workbench, with no pin over it,
// and the signpost marked beside it. Only the step in hand is marked: a pin stands over the bench, and the signpost
// waits. She follows the pin with the arrow keys, makes the axe there, the way to town is marked again, and in town
// Dashu is hired.
TEST_F(HireWaitsOnAnAxe, FollowsThePinToTheBenchMakesTheAxeAndHiresDashu) {
    ThrowAwayEveryAxe();
    ASSERT_EQ(InBag(kStoneAxe), 0);
    GoToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    HireDashu();
    ASSERT_FALSE(Systems().workerSystem->IsOwnWorker(kDashu)) << "hired without an axe";
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 3);

    ComeHome();
    game.Step(3);
    const auto& bench = Place("BenchMark");
    const auto& sign = Place("SignMark");
    EXPECT_TRUE(Marked(bench));
    EXPECT_FALSE(Marked(sign)) << "the signpost is marked beside the bench";
    EXPECT_EQ(PinOver(sign), nullptr);
    const engine::Node* pPin = PinOver(bench);
    game.Screenshot("journeys/hire_axe_pin_over_the_bench");
    ASSERT_NE(pPin, nullptr) << "no pin over the workbench";
    const engine::Vec2 v2Pin = engine::Flat(pPin->Position());
    EXPECT_NEAR(v2Pin.x, kAtTheBench.x, 0.1f) << "the pin stands beside the bench";
    EXPECT_GT(v2Pin.y, kAtTheBench.y + 1) << "the pin stands below the bench";

    // Up to the bench under the pin, with the arrow keys.
    MakeAnAxeAtTheBench();
    ASSERT_EQ(InBag(kStoneAxe), 1);
    EXPECT_FALSE(Marked(bench));
    EXPECT_EQ(PinOver(bench), nullptr);
    EXPECT_TRUE(Marked(sign)) << "nothing leads back to town";
    EXPECT_NE(PinOver(sign), nullptr);
    game.Screenshot("journeys/hire_axe_made_the_way_to_town");

    GoToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    HireDashu();
    EXPECT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu)) << "not hired with the axe in the bag";
    game.Screenshot("journeys/hire_axe_hired");
}

}  // namespace
