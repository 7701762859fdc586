#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "ai/creatures/ally_spawners.h"
#include "buildings/staff/worker_system.h"
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_part.h"
#include "core/clock_listeners.h"
#include "data/language_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/kinds.h"
#include "engine/timeline/director.h"
#include "hud/world/hud_cover.h"
#include "hud/world/label_stacking.h"
#include "presentation/timeline_mgr.h"
#include "story_journey.h"
#include "story_saves.h"
#include "support/engine_test.h"
#include "support/game/ids.h"
#include "ui/tips/drop_tips.h"
#include "windows/world/go_out_windows.h"
#include "world/clock/clock_system.h"
#include "world/lights/day_night_display.h"

namespace {

constexpr int kBoar = 106;
constexpr int kHidesForTheCoat = 6;
constexpr int kRoastsForTheRoad = 3;
constexpr int kBandagesForTheNorth = 10;
constexpr int kBandagePrice = 10;

/// Set, the chapters write the kept saves again as they leave them.
bool RewritingTheKeptSaves() {
    const char* szWrite = std::getenv("SHELTER_WRITE_STORY_SAVES");
    return szWrite && std::string_view(szWrite) == "1";
}

std::filesystem::path KeptSave(std::string_view szName) {
    return std::filesystem::path(SHELTER_STORY_SAVES_FOLDER) / fmt::format("{}.json", szName);
}

std::filesystem::path LeftSave(std::string_view szName) {
    return PackedContent().parent_path().parent_path() / "story_saves" / fmt::format("{}.json", szName);
}

}  // namespace

void StoryChapter::ComeBackFrom(std::string_view szKept) {
    const sKeptSave kept = ReadKeptSave(KeptSave(szKept));
    PutAsTheSave(kept.world);
    nStartClock = kept.nClockAtTheFirstStart;
    // A save that the game no longer writes as it was may be older than a change to the game.
    SCOPED_TRACE(
        fmt::format("coming back from {}; if the game has changed since it was written, "
                    "SHELTER_WRITE_STORY_SAVES=1 writes the kept saves again",
                    KeptSave(szKept).string()));
    ComeBack();
}

void StoryChapter::LeaveFor(std::string_view szKept) {
    const StoryWays ways = WaysOfTheStoriesHere();
    QuitAfterTheSave();
    const sKeptSave left{ReadTheSave(), nStartClock};
    std::filesystem::create_directories(LeftSave(szKept).parent_path());
    WriteKeptSave(LeftSave(szKept), left);
    if (HasFailure()) return;
    if (RewritingTheKeptSaves()) {
        WriteKeptSave(KeptSave(szKept), left);
        return;
    }
    EXPECT_THAT(StoryDifferences(ReadKeptSave(KeptSave(szKept)).world, left.world, ways), testing::IsEmpty())
        << "The next chapter starts from " << KeptSave(szKept).string() << ", where the story stands otherwise than in "
        << LeftSave(szKept).string() << ", which this chapter leaves. Once that is as it should be, "
        << "SHELTER_WRITE_STORY_SAVES=1 writes the kept saves again.";
}

void StoryChapter::HireDashu() {
    EXPECT_TRUE(game.Sees("雇个帮手"));

    // Dashu waits by the square now, and comes for his fee and an axe to work with.
    OutToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    EXPECT_TRUE(Marked("LoggerMark"));
    ComeUpFrom({kSouth, kEast, kWest, kNorth}, "HireLogger", "LoggerMark", eUIWnd::UI_Game_WorkerInviteSingle);
    game.Screenshot("journeys/story_14_hire");
    // What the hire asks for is to be in her bag, and it stays there: once hired, he says where to hand it to him.
    EXPECT_TRUE(game.Sees("雇他要有"));
    // His wage is asked again each day, and the card says so, and that hiring him pays the first.
    EXPECT_TRUE(game.Sees("每天工钱 15，今天的雇下时就付了"));
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    EXPECT_TRUE(game.Sees("To hire him, carry"));
    game.Screenshot("journeys/story_14_hire_en");
    game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
    // He says to click, as the README does.
    game.StepUntil([&] { return game.Sees("Put the axe in my hand: click Hand in my window and pick it."); }, 5);
    EXPECT_EQ(Bag(kStoneAxe), 1) << "the hire leaves the axe in her bag";
    game.Screenshot("journeys/story_14_hired_en");
    ListenToTheEnd();
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
    game.Step(2);
    EXPECT_TRUE(Tasks().IsFinishTask(kHireTask));
    // And Aunt Gui tells of the quarry, whose way Old Pine's map already shows her, and of the pick that its ore
    // wants: what the pick takes is counted in the bag first, unless the bag holds it already.
    ListenToTheEnd();
    if (Bag(kStonePick) > 0) {
        // With a pick in the bag already, she is not sent to gather what one takes: the pick's task passes as she
        // hears of it, and the quarry comes next.
        EXPECT_TRUE(Tasks().IsFinishTask(kPickHeldTask));
        EXPECT_FALSE(Tasks().IsAcceptTask(kWhatThePickTakes));
        EXPECT_TRUE(Tasks().IsAcceptTask(kQuarryTask));
    } else {
        EXPECT_TRUE(Tasks().IsAcceptTask(kWhatThePickTakes) || Tasks().IsAcceptTask(kPickTask));
    }
    // His window has come up: she hands him the stone axe to work with.
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    HandDashuTheAxe();
    EXPECT_EQ(Bag(kStoneAxe), 0) << "Dashu has the axe";
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); });
    EXPECT_TRUE(game.Sees("石镐"));
}

void StoryJourney::GearUpForTheBridge() {
    PatchUp(70);

    // The boars of the wallow in the middle of the forest, and Old Tusk in his hollow beyond it.
    SetOutFrom(kForest, "松风林");
    WalkTo({33, 16});
    for (int nTurn = 0; nTurn < 6; ++nTurn) {
        engine::Node* pBoar = nullptr;
        for (CEntity* pEach : engine::Scenes::FindAll<CEntity>())
            if (pEach->nConfigID == kBoar && !Falls(&pEach->GetNode())) pBoar = &pEach->GetNode();
        if (!pBoar) break;
        StrikeDown(pBoar, 40, 1.3f);
        FendOff();
    }
    PatchUp(70);
    const engine::Ref<engine::Node> tusk = engine::Scenes::FindNode("OldTusk");
    WalkTo({38.5f, 26.4f});
    Duel(tusk, {33.5f, 26}, {44, 33});
    ASSERT_TRUE(Falls(tusk));
    FendOff();
    game.Screenshot("journeys/story_23_old_tusk");
    ASSERT_GE(Bag(kHide), kHidesForTheCoat);

    // At home the hides are tanned into leather for a coat, with a rope of grass, and the meat roasts on the fire.
    BackHome();
    Gather(kFibre, 3);
    OpenTheWorkbench();
    for (int i = 0; i < kHidesForTheCoat / 2; ++i) Make(kLeather);
    Make(kRope);
    Make(kLeatherCoat);
    CloseTheMakingWindow();
    OpenInTheBag("Tab_Gear", kLeatherCoat);
    game.Click("Bt_Equip");
    game.Step(5);
    CloseTheBag();
    const CEquipment* pCoat = Systems().equipmentSystem->GetEquipmentByType(ePart::Body, hero->nCustomID);
    EXPECT_TRUE(pCoat && pCoat->nConfigID() == kLeatherCoat) << "she wears the coat";
    Gather(kWood, kRoastsForTheRoad);
    GoIn();
    WalkTo(kFirePlot);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    for (int i = 0; i < kRoastsForTheRoad; ++i) Make(kRoastMeat);
    CloseTheMakingWindow();
    EXPECT_GE(Bag(kRoastMeat), kRoastsForTheRoad);

    // In town Aunt Gui buys the tusks and the spare hides, and Uncle Tie the bones; the coins go on bandages.
    GoToTown();
    SellAllAt({13.0f, 13.3f}, {kTusk, kHide});
    SellAllAt({21.9f, 10.8f}, {kBone});
    WalkTo({9.1f, 12.6f});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    // Old Pine's chest gave her the quarry's map, so Aunt Gui does not sell her another among her goods.
    EXPECT_TRUE(HasCell("ScrollList_Exchange", kBandageOffer));
    EXPECT_FALSE(HasCell("ScrollList_Exchange", kQuarryMapOffer));
    game.Screenshot("journeys/story_23_no_second_quarry_map");
    while (Bag(kCoin) >= kBandagePrice && Bag(kBandage) < kBandagesForTheNorth) {
        const int nBandages = Bag(kBandage);
        game.Click(Cell("ScrollList_Exchange", kBandageOffer));
        game.Click("SB_Exchange/Bt_ButtonConfirm");
        game.Click("UI_Game_TipsWnd/Bt_Yes");
        game.Pass(0.5f);
        ASSERT_EQ(Bag(kBandage), nBandages + 1);
    }
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Exchange); }, 2);
    game.Screenshot("journeys/story_24_geared_up");
}

void StoryChapter::ComeBackAndTakeUpTheSlingshot() {
    ComeBackFrom("after_the_roast");
    game.StepUntil([] { return Yard() == 80; }, 3);
    MakeTheAxeTheSlingshotAndItsPebbles();
    TakeInHand(kSlingshot);
    game.StepUntil([&] { return game.Sees("外婆让我去松风林找老松"); }, 8);
    ListenToTheEnd();
    CloseTheBag();
}

void StoryChapter::OutToTown() {
    WalkTo({17.2f, 10.6f});
    SettingOutJourney::WalkTo({17.2f, 9.9f}, 0.15f);
    Operate();
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
        if (pPin->nSceneID == kTown && pPin->GetNode().IsActiveInHierarchy()) game.Click(pPin->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc); }, 2);
    game.Click("UI_Game_GoOutMapDesc/Bt_Go");
    game.StepUntil([] { return IsIn(kTown); }, 15);
    WaitForTheHud();
}

namespace {

TEST_F(StoryChapter, FromGrandmothersLetterToTheWorkbench) {
    StartTheStory();
    // Home at last: the task panel says what to do first, and a marker stands over Grandmother's chest.
    EXPECT_TRUE(Tasks().IsAcceptTask(kLetterTask));
    EXPECT_TRUE(game.Sees("外婆的信"));
    EXPECT_TRUE(game.Sees("读外婆的信"));
    game.Pass(1);
    EXPECT_TRUE(Marked("OpenChest"));
    game.Screenshot("journeys/story_01_home");

    // The marker stands straight up the path from where she arrives. She walks up it until the house stops her, at its
    // door, where the chest beside it answers the button rather than the bed behind the door.
    game.HoldFor(engine::Key::W, 2.5f);
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 2);
    game.Screenshot("journeys/story_02_at_the_door");
    EXPECT_EQ(UnderTheButton(), engine::Scenes::FindNode("OpenChest")->Get<COperatePoint>())
        << "at " << Where().x << ", " << Where().y;
    // The chest holds the letter, food, bandages, a seed and some coins; she takes them all, and reads the letter.
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Collect); });
    game.Screenshot("journeys/story_02_chest");
    for (int i = 0; i < 10 && !game.Shown("ScrollList_Drop").GetAllInChildren<CUIMaterialItem>().empty(); ++i) {
        auto listSlot = game.Shown("ScrollList_Drop").GetAllInChildren<CUIMaterialItem>();
        const auto pSlot = std::ranges::find_if(
            listSlot, [](CUIMaterialItem* p) { return p->GetNode().IsActiveInHierarchy() && p->GetData(); });
        if (pSlot == listSlot.end()) break;
        game.Click((*pSlot)->GetNode());
        game.Step(3);
    }
    EXPECT_EQ(Bag(kLetter), 1);
    game.Click("UI_Game_Collect/Widget_OpenEffect/Bt_Close");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Letter); });
    game.Screenshot("journeys/story_03_letter");
    game.Click("UI_Game_Letter/Bt_Close");

    // Closing it brings the homecoming: the letter folded away, two lines over the valley, and what Ahe says to the
    // yard. Each line comes up out of the dark and sinks back before the next.
    game.StepUntil([] { return CTimelineMgr::Instance() && CTimelineMgr::Instance()->IsPlaying(); }, 5);
    game.StepUntil([&] { return game.IsShown("Stage"); }, 3);
    const auto& rDirector = *game.Shown("Stage").Get<engine::Director>();
    const auto words = [&] { return game.Shown("Lb_Caption").Get<engine::Text>()->GetColor().a; };
    game.StepUntil([&] { return rDirector.PlayTime() >= 0.3f; }, 3);
    const engine::AudioClip* pFold = game.Shown("Stage/Letter").Get<engine::AudioSource>()->Clip().get();
    EXPECT_TRUE(pFold && pFold->key == "sound_letter_fold.mp3");
    game.StepUntil([&] { return rDirector.PlayTime() >= 2; }, 3);
    EXPECT_EQ(words(), 1);
    game.Screenshot("journeys/story_03_homecoming");
    game.StepUntil([&] { return rDirector.PlayTime() >= 4.2f; }, 3);
    EXPECT_GT(words(), 0);
    EXPECT_LT(words(), 1);
    ListenToTheEnd();
    game.StepUntil([] { return Tasks().IsFinishTask(kLetterTask); }, 15);
    // Then the first thing to do: wood and stones lying about the yard.
    ListenToTheEnd();
    ASSERT_TRUE(Tasks().IsAcceptTask(kGatherTask));
    game.Pass(1);
    EXPECT_EQ(Yard(), 30);
    EXPECT_TRUE(game.Sees("捡柴拾石"));
    EXPECT_TRUE(Marked("BranchesMark"));
    game.Screenshot("journeys/story_04_gather");

    Gather(kWood, 2);
    game.Screenshot("journeys/story_05_picked_up");
    Gather(kWood, 4);
    Gather(kStone, 2);
    game.StepUntil([] { return Tasks().IsFinishTask(kGatherTask); }, 3);

    // The marker moves to the plot up the path, where the workbench goes up.
    game.StepUntil([] { return Yard() == 40; }, 3);
    EXPECT_TRUE(game.Sees("搭工作台"));
    EXPECT_TRUE(Marked("BenchMark"));
    WalkTo(kBenchPlot);
    Build(kWorkbench);
    game.Screenshot("journeys/story_06_workbench");
    saves->listEvent.clear();
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kBenchTask));
    // Next the wood and the grass for a club, which the bag is short of.
    ASSERT_TRUE(Tasks().IsAcceptTask(kWhatTheClubTakes));

    // The game saved when the workbench stood; she quits.
    LeaveFor("after_the_workbench");
}

TEST_F(StoryChapter, FromTheClubToTheRoastFromTheFire) {
    // The yard is as she left it when she comes back.
    ComeBackFrom("after_the_workbench");
    EXPECT_TRUE(Tasks().IsAcceptTask(kWhatTheClubTakes));
    EXPECT_EQ(Yard(), 50);
    EXPECT_TRUE(game.Sees("木头和草茎"));

    // The task counts what the bag holds of what a club takes, the one wood left from the workbench of three, and
    // markers stand over a pile of branches and a tuft of grass still lying about the yard.
    ASSERT_EQ(Bag(kWood), 1);
    game.Pass(0.5f);
    EXPECT_TRUE(Marked("BranchesMark"));
    EXPECT_TRUE(Marked("FibreMark"));
    EXPECT_TRUE(LiesThere(engine::Flat(engine::Scenes::FindNode("BranchesMark")->Position())));
    SeesInBothLanguages("木头 (1/3)", "Wood (1/3)", "journeys/story_07_what_the_club_takes");
    EXPECT_TRUE(game.Sees("草茎 (0/2)"));
    Gather(kWood, 3);
    game.Pass(0.5f);
    EXPECT_FALSE(Marked("BranchesMark")) << "the bag holds the wood";
    EXPECT_TRUE(Marked("FibreMark"));
    Gather(kFibre, 2);
    // With all of it in the bag, the club is to be made.
    game.StepUntil([] { return Tasks().IsAcceptTask(kClubTask); }, 2);
    EXPECT_TRUE(Tasks().IsFinishTask(kWhatTheClubTakes));
    EXPECT_TRUE(game.Sees("做根木棒"));
    EXPECT_FALSE(Marked("FibreMark"));
    OpenTheWorkbench();
    game.Screenshot("journeys/story_07_make_window");
    EXPECT_TRUE(Marked("BenchMark"));
    EXPECT_FALSE(game.IsShown("Bt_Bag/TaskMark"));
    Make(kClub);
    CloseTheMakingWindow();

    // The club made, the marker leaves the workbench for the bag's button, where it is taken in hand: the weapon's
    // disc only shows what is in the hand. The task says so too.
    game.StepUntil([] { return Yard() == 55; }, 2);
    game.Step(2);
    EXPECT_FALSE(Marked("BenchMark"));
    EXPECT_TRUE(game.IsShown("Bt_Bag/TaskMark"));
    EXPECT_TRUE(game.Sees("打开背包，把木棒装到手上"));
    game.Screenshot("journeys/story_07_club_made");
    // She takes it in hand from the bag; the first weapon in the hand brings its tutorial.
    TakeInHand(kClub);
    EXPECT_FALSE(game.IsShown("Bt_Bag/TaskMark")) << "the marker stays on the bag with the club in hand";
    // With the club in her hand the task is done at once, and she says how to use it.
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kClubTask));
    CloseTheBag();
    CloseTheTutorial(eUIWnd::UI_Game_NewGuide_FirstEquipNear);

    // A campfire on the plot east of the porch, once the bag holds what it takes.
    game.StepUntil([] { return Yard() == 60; }, 3);
    EXPECT_TRUE(Tasks().IsAcceptTask(kWhatTheFireTakes) || Tasks().IsFinishTask(kWhatTheFireTakes));
    // Wood for the fire and one more for the roast, and stones to ring it.
    Gather(kWood, 4);
    Gather(kStone, 3);
    game.StepUntil([] { return Tasks().IsAcceptTask(kFireTask); }, 2);
    game.Pass(0.5f);
    EXPECT_TRUE(Marked("FireMark"));
    GoIn();
    WalkTo(kFirePlot);
    Build(kCampfire);
    EXPECT_TRUE(Tasks().IsFinishTask(kFireTask));
    ASSERT_TRUE(Tasks().IsAcceptTask(kRoastTask));

    // Out of the gate and into the woods to the boar, which she fells with the club at the first try, aiming as a
    // newcomer aims, before it has taken half her strength.
    game.StepUntil([] { return Yard() == 70; }, 3);
    EXPECT_TRUE(Marked("BoarMark"));
    GoOut();
    std::mt19937 random(1);
    const int nLeast = FightTheYardBoarLikeANewcomer(random, "journeys/story_08_boar");
    ASSERT_TRUE(engine::Scenes::FindNode("Boar")->Get<CEntity>()->fightObj->IsDead());
    EXPECT_GE(nLeast * 2, hero->fightObj->GetMaxHP()) << "at her lowest " << nLeast;
    // What the boar gives goes straight into the bag, and the lines that stay on the HUD name its meat, which the
    // task wants, however many things it gives at once.
    EXPECT_GE(Bag(kRawMeat), 2);
    std::vector<std::string> listNotes;
    for (const CUIDropTipsItem* pLine : engine::Scenes::FindAll<CUIDropTipsItem>()) {
        if (!pLine->IsHiding()) listNotes.push_back(pLine->GetNode().Find<engine::Text>("Lb_Text")->GetText());
    }
    EXPECT_THAT(listNotes, testing::Contains(testing::HasSubstr(FindConfig<sMaterialConfig>(kRawMeat)->Name())));
    game.Screenshot("journeys/story_08_boar_loot");

    // Back at the fire, the meat roasts; then she eats it from the bag. Up from the gate, south-west of it, and across
    // from the yard's middle where she came home, the button at the fire is the fire's, and not the grass's or the
    // handcart's along the way.
    GoIn();
    const COperatePoint& fire = *engine::Scenes::FindNode("Building_2")->Find("Operate")->Get<COperatePoint>();
    ComeUpFrom({kSouthWest, kWest}, fire, "FireMark", [] { return IsWndVisible(eUIWnd::UI_Game_Make); });
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    saves->listEvent.clear();
    Make(kRoastMeat);
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kRoastTask));
    CloseTheMakingWindow();
    const int nHunger = hero->lifePart->GetCurHungry();
    OpenInTheBag("Tab_Food", kRoastMeat);
    game.Click("Bt_Use");
    game.Step(5);
    EXPECT_GT(hero->lifePart->GetCurHungry(), nHunger);
    CloseTheBag();
    LeaveFor("after_the_roast");
}

class YardBoarOnTheMove : public StoryChapter, public testing::WithParamInterface<int> {};

// Her club made, a newcomer who steps about between the drag of the stick and its release still fells the yard's boar
// before it has taken half her strength, however her keys and aim fall.
TEST_P(YardBoarOnTheMove, TheClubFellsItBeforeItTakesHalfHerStrength) {
    ComeBackFrom("after_the_workbench");
    Give(kClub);
    TakeInHand(kClub);
    CloseTheBag();
    game.Press(engine::Key::Escape);
    game.Step(3);
    GoOut();
    std::mt19937 random(GetParam());
    const int nLeast =
        FightTheYardBoarLikeANewcomer(random, fmt::format("journeys/story_boar_on_the_move_{}", GetParam()),
                                      /*bOnTheMove=*/true);
    RecordProperty("lowest_hp", nLeast);
    fmt::print("seed {}: lowest hit points {} of {}\n", GetParam(), nLeast, hero->fightObj->GetMaxHP());
    EXPECT_TRUE(engine::Scenes::FindNode("Boar")->Get<CEntity>()->fightObj->IsDead());
    EXPECT_GE(nLeast * 2, hero->fightObj->GetMaxHP()) << "at her lowest " << nLeast;
}

INSTANTIATE_TEST_SUITE_P(Seeds, YardBoarOnTheMove, testing::Range(1, 9));

class YardBoarWithTheSlingshot : public StoryChapter, public testing::WithParamInterface<int> {};

// The first chain done, she goes out again with what it leaves her: the slingshot in her hand, the pebbles that it had
// her make and those it gave her, the club in her bag. The yard's boar is back in its woods. A newcomer who stands off
// and shoots roughly its way, as slow to find it as it circles as one is at first, fells it with the pebbles she has
// before it has taken half her strength, however her aim falls. Were they to run out, the slingshot says where to turn,
// and she takes the club from her bag.
TEST_P(YardBoarWithTheSlingshot, ItFallsBeforeItTakesHalfHerStrength) {
    ComeBackAndTakeUpTheSlingshot();
    CloseTheTutorial(eUIWnd::UI_Game_NewGuide_FirstEquipFar);
    ASSERT_TRUE(Tasks().IsFinishTask(kToolsTask));
    const int nPebbles = Bag(kPebble);
    RecordProperty("pebbles", nPebbles);

    // The boar's moves come from the seed as well as her aim, whatever the gathering before drew of the game's chances.
    engine::Random::Shared() = engine::Random(GetParam());
    GoOut();
    engine::Node& boar = *engine::Scenes::FindNode("Boar");
    const IFightObj& boarFight = *boar.Get<CEntity>()->fightObj;
    ASSERT_FALSE(boarFight.IsDead());
    std::mt19937 random(GetParam());
    const std::string szShot = fmt::format("journeys/story_boar_slingshot_{}", GetParam());
    WalkTo(kBesideTheBoarsDen);
    int nLowest = hero->fightObj->GetCurHP();
    int nShots = 0;
    int nBoarAtTheLastPebble = boarFight.GetCurHP();
    bool bToldOut = false;
    for (int nTurn = 0; nTurn < 50 && !boarFight.IsDead() && !hero->fightObj->IsDead(); ++nTurn) {
        const bool bSlingshot = InHand() == kSlingshot;
        if (bSlingshot && Bag(kPebble) == 0) {
            // One more pull on an empty slingshot, and it says why nothing flies; she takes the club from the bag.
            SwingRoughlyAt(boar, random);
            bToldOut = bToldOut || game.Sees("到背包里换件兵器");
            game.Screenshot(szShot + "_out");
            TakeInHand(kClub);
            CloseTheBag();
            continue;
        }
        const float fReach = bSlingshot ? kSlingshotReach : kClubReach;
        if (PlanarDistance(hero->GetNode().Position(), boar.Position()) > fReach) {
            try {
                WalkTo(engine::Vec2(boar.Position()), fReach - 0.2f);
            } catch (const std::exception&) {
                // It moved on while she walked; she turns to where it is now.
            }
        }
        game.Pass(bSlingshot ? kSlowToSeeAfar : kSlowToSee);
        SwingRoughlyAt(boar, random);
        nShots += bSlingshot ? 1 : 0;
        if (bSlingshot && Bag(kPebble) == 0) nBoarAtTheLastPebble = boarFight.GetCurHP();
        nLowest = std::min(nLowest, hero->fightObj->GetCurHP());
        if (nTurn == 2) game.Screenshot(szShot);
    }
    game.Screenshot(szShot + "_end");
    RecordProperty("lowest_hp", nLowest);
    fmt::print("seed {}: {} pebbles, {} shot, {} left, club {}, lowest hit points {} of {}\n", GetParam(), nPebbles,
               nShots, Bag(kPebble), InHand() == kClub ? "taken" : "not needed", nLowest, hero->fightObj->GetMaxHP());
    EXPECT_TRUE(boarFight.IsDead());
    EXPECT_GE(nLowest * 2, hero->fightObj->GetMaxHP()) << "at her lowest " << nLowest;
    EXPECT_EQ(InHand(), kSlingshot) << "her pebbles ran out with the boar at " << nBoarAtTheLastPebble;
    if (InHand() == kClub) EXPECT_TRUE(bToldOut) << "the empty slingshot did not say where to turn";
}

INSTANTIATE_TEST_SUITE_P(Seeds, YardBoarWithTheSlingshot, testing::Range(1, 17));

class QuarryBeetlesWithTheSlingshot : public StoryChapter, public testing::WithParamInterface<int> {
protected:
    /// The way north up the track from where she arrives, on west across the floor toward the iron in the west
    /// wall, and back to the rubble, short of the nest's ground.
    static constexpr engine::Vec2 kUpTheTrack[] = {{18, 9},        {18.2f, 12}, {17.8f, 15}, {18.2f, 18},
                                                   {14.5f, 18.6f}, {11, 19.4f}, {8, 19.4f},  {10.4f, 22}};
    /// What comes at her, fought as a newcomer fights with the slingshot in her hand: she looses a pebble roughly its
    /// way from well inside its reach, slow to find it when it is not close, and takes the club from her bag only once
    /// the pebbles are gone. Adds those that came at her to the ones met.
    void MeetWithTheSlingshot() {
        for (int nTurn = 0; nTurn < 60 && !hero->fightObj->IsDead(); ++nTurn) {
            engine::Node* pFoe = NearestComingAtHer(8, nullptr);
            if (!pFoe) break;
            if (std::ranges::count(met, pFoe) == 0) met.push_back(pFoe);
            nMostAtOnce = std::max(nMostAtOnce, ComingAtHer());
            if (InHand() == kSlingshot && Bag(kPebble) == 0) {
                // One more pull on an empty slingshot, and it says why nothing flies; she takes the club from the bag.
                SwingRoughlyAt(*pFoe, random);
                bToldOut = bToldOut || game.Sees("到背包里换件兵器");
                TakeInHand(kClub);
                CloseTheBag();
                continue;
            }
            const bool bSlingshot = InHand() == kSlingshot;
            const float fReach = bSlingshot ? kSlingshotReach : kClubReach;
            if (PlanarDistance(hero->GetNode().Position(), pFoe->Position()) > fReach) {
                try {
                    WalkTo(engine::Vec2(pFoe->Position()), fReach - 0.2f);
                } catch (const std::exception&) {
                    // It moved on while she walked; she turns to where it is now.
                }
            }
            if (Falls(pFoe)) continue;
            const bool bClose = PlanarDistance(hero->GetNode().Position(), pFoe->Position()) < kClose;
            game.Pass(bClose ? kSlowToSee : kSlowToSeeAfar);
            if (!Falls(pFoe)) SwingRoughlyAt(*pFoe, random);
            nLowest = std::min(nLowest, hero->fightObj->GetCurHP());
            if (nTurn == 1) game.Screenshot(fmt::format("{}_{}", szShot, met.size()));
        }
    }
    /// Dashu hired and the stone pick made, she sets out for the quarry with the slingshot in her hand, at the hour
    /// on the clock given if any, the evening spent about the town as a newcomer spends it. Gives the pebbles that she
    /// has.
    int SetOutForTheQuarry(int nAtHour = -1) {
        ComeBackFrom("after_the_tent");
        HireDashu();
        BackHome();
        game.StepUntil([] { return Yard() == 110; }, 4);
        MakeAStonePick();
        EXPECT_TRUE(Tasks().IsAcceptTask(kQuarryTask));
        EXPECT_EQ(InHand(), kSlingshot);
        for (int nHour = 0; nAtHour >= 0 && nHour < 24; ++nHour) {
            if (Systems().clockSystem->GetGameTimeDisplay().hourOfDay() == nAtHour) break;
            Systems().clockSystem->AddGameTime(kSecondsPerHour);
            game.Step();
        }
        const int nSetOutWith = Bag(kPebble);
        SetOutFrom(kQuarry, "老采石场");
        return nSetOutWith;
    }
    /// Sets out for the quarry and fights her way up the track as a newcomer, keeping the figures of the fight below.
    void SetOutAndFightUpTheTrack(std::string_view szName) {
        nPebbles = SetOutForTheQuarry();
        if (HasFailure()) return;
        random.seed(GetParam());
        szShot = fmt::format("journeys/{}_{}", szName, GetParam());
        nFull = hero->fightObj->GetCurHP();
        nLowest = nFull;
        FightUpTheTrack();
    }
    std::mt19937 random;
    std::string szShot;
    /// The pebbles that she set out with, her full hit points, the fewest that she had in a fight, and the most
    /// creatures that came at her at once.
    int nPebbles = 0, nFull = 0, nLowest = 0, nMostAtOnce = 0;
    /// Those that came at her, in the order met.
    std::vector<const engine::Node*> met;
    /// North up the track and on west toward the iron, meeting whatever comes at her on the way.
    void FightUpTheTrack() {
        for (const engine::Vec2& v2Step : kUpTheTrack) {
            try {
                WalkTo(v2Step);
            } catch (const std::exception&) {
                // Something came at her on the way; she turns on it where she stands.
            }
            MeetWithTheSlingshot();
            if (hero->fightObj->IsDead()) return;
        }
    }
    /// Where each of them was first met, and what it is.
    static std::string Described(const std::vector<const engine::Node*>& met) {
        std::vector<std::string> listSaid;
        for (const engine::Node* pFoe : met) listSaid.push_back(pFoe->Path());
        return fmt::format("{}", fmt::join(listSaid, ", "));
    }
    /// How many living creatures have her for their target.
    int ComingAtHer() const {
        int nComing = 0;
        for (CFightObj* pFight : engine::Scenes::FindAll<CFightObj>())
            nComing += !Falls(&pFight->GetNode()) && pFight->GetCurTarget() == hero ? 1 : 0;
        return nComing;
    }
    /// Near enough that she sees a foe at a glance.
    static constexpr float kClose = 2.5f;
    /// Whether an empty slingshot told her where to turn.
    bool bToldOut = false;
};

// Dashu hired, she sets out for the quarry as the story tells her, with what it has given her by then: the slingshot
// in her hand with its pebbles, the club in her bag and the stone pick that the task names. Walking north up the track
// from where she arrives and on west toward the iron, she meets the beetles of the floor one at a time and brings them
// down with the slingshot, aimed as roughly as a newcomer aims, or with the club should the pebbles run out, with much
// of her strength to spare; then she takes the ore, breaks the nest and digs through what is left of it.
TEST_P(QuarryBeetlesWithTheSlingshot, SheWinsTheFirstFightUpTheTrackAndTakesTheOre) {
    SetOutAndFightUpTheTrack("quarry_first_fight");
    ASSERT_FALSE(HasFailure());
    game.Screenshot(szShot + "_end");
    const bool bClubTaken = InHand() == kClub;
    fmt::print("seed {}: met {}, at most {} at once, {} of {} pebbles left, club {}, lowest hit points {} of {}\n",
               GetParam(), Described(met), nMostAtOnce, Bag(kPebble), nPebbles, bClubTaken ? "taken" : "not needed",
               nLowest, nFull);
    RecordProperty("lowest_hp", nLowest);
    ASSERT_FALSE(hero->fightObj->IsDead());
    EXPECT_TRUE(Living("FloorBeetles").empty()) << "the beetles of the floor still stand";
    EXPECT_LE(nMostAtOnce, 1) << "more than one beetle came at her at once";
    EXPECT_GE(nLowest * 2, nFull) << "at her lowest " << nLowest;
    if (bClubTaken) EXPECT_TRUE(bToldOut) << "the empty slingshot did not say where to turn";

    // The ore from the west wall with the pick, then the nest, club in hand, and what lies in its rubble.
    if (!bClubTaken) {
        TakeInHand(kClub);
        CloseTheBag();
    }
    // She walks up to the iron from the east, facing it.
    WalkTo({7.2f, 18.8f});
    game.Screenshot(szShot + "_at_the_iron");
    MineFrom("Veins", {5.2f, 18.8f});
    FendOff();
    MineFrom("Veins", {5.4f, 22.4f});
    FendOff();
    EXPECT_GE(Bag(kIronOre), 6);
    PatchUp();
    BreakTheNestAndDigThrough(szShot + "_nest");
    EXPECT_TRUE(Tasks().IsFinishTask(kQuarryTask));
    EXPECT_FALSE(hero->fightObj->IsDead());
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuarryBeetlesWithTheSlingshot, testing::Range(1, 9));

class QuarryNestWithTheSlingshot : public QuarryBeetlesWithTheSlingshot {
protected:
    /// Up the floor from the rubble to the edge of the nest's ground, in front of the mound.
    static constexpr engine::Vec2 kUpToTheNest[] = {{14, 22.4f}, {18.4f, 23}, {21.6f, 26.6f}};
    /// How many beetles the nest lets out at a time.
    static constexpr int kOneBrood = 3;
    /// Down the floor by the rails, well off the nest's ground, where she backs away to.
    static constexpr engine::Vec2 kBackedAway{18.2f, 16};
    /// How long she waits there, more than any of the brood would take to give her up.
    static constexpr float kToGiveUp = 12;
    /// The nest's brood that have her for their target, wherever they are, nearest first.
    std::vector<engine::Node*> BroodAtHer() const {
        std::vector<engine::Node*> listBrood;
        for (CFightObj* pFight : engine::Scenes::FindAll<CFightObj>()) {
            engine::Node& creature = pFight->GetNode();
            if (!Falls(&creature) && pFight->GetCurTarget() == hero && creature.Path().starts_with("Brood/"))
                listBrood.push_back(&creature);
        }
        std::ranges::stable_sort(listBrood, {}, [&](const engine::Node* pBrood) {
            return PlanarDistance(pBrood->Position(), hero->GetNode().Position());
        });
        return listBrood;
    }
    engine::Node* BroodComingAtHer() const {
        const std::vector<engine::Node*> listBrood = BroodAtHer();
        return listBrood.empty() ? nullptr : listBrood.front();
    }
    /// Turns at the nest until it falls or she does, each at the foe that `pick` gives, keeping her lowest hit points
    /// and a picture at the two turns given. Gives the most that `count` said at once.
    int FightAtTheNest(engine::Node& nest, const std::function<engine::Node*()>& pick,
                       const std::function<int()>& count, int nShotTurn, int nLaterShotTurn) {
        int nMost = 0;
        for (int nTurn = 0; nTurn < 150 && !hero->fightObj->IsDead(); ++nTurn) {
            nMost = std::max(nMost, count());
            if (!TakeATurnAtTheNest(nest, pick())) break;
            nLowest = std::min(nLowest, hero->fightObj->GetCurHP());
            if (nTurn == nShotTurn) game.Screenshot(szShot + "_fight");
            if (nTurn == nLaterShotTurn) game.Screenshot(szShot + "_fight_later");
        }
        return nMost;
    }
    /// One more pull on an empty slingshot, and it says why nothing flies; she takes the club from the bag.
    void TakeTheClubOnceOut(const engine::Node& foe) {
        SwingRoughlyAt(foe, random);
        bToldOut = bToldOut || game.Sees("到背包里换件兵器");
        TakeInHand(kClub);
        CloseTheBag();
    }
    /// Walks within reach of the foe for what is in her hand, of the club a little further off the mound given.
    /// Gives whether it still stands.
    bool ComeWithinReach(engine::Node& foe, const engine::Node* pNest) {
        const bool bSlingshot = InHand() == kSlingshot;
        const float fReach = bSlingshot ? kSlingshotReach : &foe == pNest ? kClubReach + 0.3f : kClubReach;
        if (PlanarDistance(hero->GetNode().Position(), foe.Position()) > fReach) {
            try {
                WalkTo(engine::Vec2(foe.Position()), fReach - 0.2f);
            } catch (const std::exception&) {
                // It moved on while she walked; she turns to where it is now.
            }
        }
        return !Falls(&foe);
    }
    /// One turn at the nest as a newcomer takes it: the one given that comes at her, else the mound itself, with a
    /// pebble loosed roughly its way, or the club once the pebbles are gone. Gives false once nothing is left to strike
    /// at.
    bool TakeATurnAtTheNest(engine::Node& nest, engine::Node* pFoe) {
        if (!pFoe && Falls(&nest)) return false;
        if (!pFoe) pFoe = &nest;
        if (InHand() == kSlingshot && Bag(kPebble) == 0) {
            TakeTheClubOnceOut(*pFoe);
            return true;
        }
        if (!ComeWithinReach(*pFoe, &nest)) return true;
        const bool bClose = PlanarDistance(hero->GetNode().Position(), pFoe->Position()) < kClose;
        game.Pass(bClose ? kSlowToSee : kSlowToSeeAfar);
        if (!Falls(pFoe)) SwingRoughlyAt(*pFoe, random);
        return true;
    }
};

// Past the beetles of the floor, she goes on up to the nest at the back as the story sends her, with what it has given
// her by then and binding no wounds: the slingshot with what pebbles are left, then the club from her bag. Aiming as
// roughly as a newcomer aims, she brings down the brood that come out at her and breaks the nest with a quarter of her
// strength left; no second brood comes at her while the first lives, and should she back away, the brood keep to the
// nest's ground rather than follow her down the floor.
TEST_P(QuarryNestWithTheSlingshot, SheBreaksTheNestWithWhatTheStoryGaveHer) {
    SetOutAndFightUpTheTrack("quarry_nest");
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(hero->fightObj->IsDead());
    const int nAtTheNest = hero->fightObj->GetCurHP();
    const int nPebblesLeft = Bag(kPebble);

    for (const engine::Vec2& v2Step : kUpToTheNest) {
        try {
            WalkTo(v2Step);
        } catch (const std::exception&) {
            // Something came at her on the way; she turns on it where she stands.
        }
    }
    const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
    ASSERT_TRUE(nest);
    // The brood come out at her; unready, she backs away down the floor to the rails, and they keep to their ground.
    for (int nStep = 0; nStep < 10 * 30 && !BroodComingAtHer(); ++nStep) game.Step();
    game.Screenshot(szShot + "_at_the_nest");
    const bool bBroodCame = BroodComingAtHer() != nullptr;
    try {
        WalkTo(kBackedAway);
    } catch (const std::exception&) {
        // Something stood in her way; she waits where she got to.
    }
    game.Pass(kToGiveUp);
    game.Screenshot(szShot + "_backed_away");
    const engine::Node* pFollower = BroodComingAtHer();
    EXPECT_EQ(pFollower, nullptr) << pFollower->Path() << " followed her off the nest's ground to " << Where().x << ", "
                                  << Where().y;
    const int nBackedAway = hero->fightObj->GetCurHP();
    for (const engine::Vec2& v2Step : kUpToTheNest) {
        try {
            WalkTo(v2Step);
        } catch (const std::exception&) {
            // Something came at her on the way; she turns on it where she stands.
        }
    }
    const int nMostBrood = FightAtTheNest(
        *nest, [this] { return BroodComingAtHer(); }, [this] { return static_cast<int>(BroodAtHer().size()); }, 3, 20);
    game.Screenshot(szShot + "_end");
    fmt::print(
        "seed {}: {} hit points at the nest, brood {}, {} once backed away, {} of {} pebbles then, club {}, at most {} "
        "of the brood at once, "
        "nest {}, lowest hit points {} of {}\n",
        GetParam(), nAtTheNest, bBroodCame ? "came out" : "did not come", nBackedAway, nPebblesLeft, nPebbles,
        InHand() == kClub ? "taken" : "not needed", nMostBrood, Falls(nest) ? "broken" : "standing", nLowest, nFull);
    RecordProperty("lowest_hp", nLowest);
    ASSERT_FALSE(hero->fightObj->IsDead()) << "she fell at the nest";
    EXPECT_TRUE(Falls(nest)) << "the nest still stands";
    EXPECT_GE(nLowest * 4, nFull) << "at her lowest " << nLowest;
    EXPECT_LE(nMostBrood, kOneBrood) << "a second brood came out at her before the first had fallen";
    if (InHand() == kClub) EXPECT_TRUE(bToldOut) << "the empty slingshot did not say where to turn";

    // The nest broken, she digs through what is left of it.
    WalkTo({21.8f, 28.4f});
    Operate();
    game.StepUntil([] { return StoryState(kQuarryStory) >= 30; }, 5);
    game.Screenshot(szShot + "_dug");
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuarryNestWithTheSlingshot, testing::Range(1, 9));

class QuarryNestStraightUpTheTrack : public QuarryNestWithTheSlingshot {
protected:
    /// From where she arrives, straight up the track and the floor to the nest's pin, as a newcomer goes.
    static constexpr engine::Vec2 kStraightToTheNest[] = {{18, 9},        {18.2f, 12}, {17.8f, 15},
                                                          {18.2f, 18.6f}, {18.4f, 23}, {21.6f, 26.6f}};
    /// The hour that a newcomer sets out for the quarry, Dashu hired and the tent up, after an evening in the town.
    static constexpr int kSetsOutAt = 23;
    /// One step up the track toward the nest's pin.
    void StepOnUpTheTrack(engine::Vec2 v2Step) {
        try {
            WalkTo(v2Step);
        } catch (const std::exception&) {
            // Something came at her on the way; she turns on it where she stands.
        }
    }
    /// The hit points of everything that fights against her, added up.
    static int FoesHP() {
        int nHP = 0;
        for (CFightObj* pFight : engine::Scenes::FindAll<CFightObj>()) {
            if (pFight->CampID() != 1 && !Falls(&pFight->GetNode())) nHP += pFight->GetCurHP();
        }
        return nHP;
    }
};

// She sets out for the quarry at the hour the story brings her there, which is night, and goes as a newcomer goes:
// from where she arrives straight up the track toward the nest's pin, turning on whatever comes at her, aimed roughly
// at the nearest, the club from her bag once the pebbles are gone, binding no wounds and never backing away. She
// breaks the nest with some of her strength left.
TEST_P(QuarryNestStraightUpTheTrack, SheBreaksTheNestArrivingAtNight) {
    nPebbles = SetOutForTheQuarry(kSetsOutAt);
    ASSERT_FALSE(HasFailure());
    const sGameTime arrived = Systems().clockSystem->GetGameTimeDisplay();
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night)
        << "she came at " << arrived.ToString();
    random.seed(GetParam());
    szShot = fmt::format("journeys/quarry_nest_at_night_{}", GetParam());
    nFull = hero->fightObj->GetCurHP();
    nLowest = nFull;
    for (const engine::Vec2& v2Step : kStraightToTheNest) {
        StepOnUpTheTrack(v2Step);
        try {
            MeetWithTheSlingshot();
        } catch (const std::exception&) {
            // Fallen in the middle of a swing, she has no stick left to let go of.
            if (!hero->fightObj->IsDead()) throw;
        }
        if (hero->fightObj->IsDead()) break;
    }
    ASSERT_FALSE(hero->fightObj->IsDead()) << "she fell on the way up to the nest, having met " << Described(met);
    const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
    ASSERT_TRUE(nest);
    game.Screenshot(szShot + "_at_the_nest");
    const int nAtTheNest = hero->fightObj->GetCurHP();
    const int nPebblesThen = Bag(kPebble);
    const int nMostAtHer = FightAtTheNest(
        *nest, [this] { return NearestComingAtHer(8, nullptr); }, [this] { return ComingAtHer(); }, 2, 12);
    game.Screenshot(szShot + "_end");
    fmt::print(
        "seed {}: came at {}, met {} on the way, {} hit points and {} of {} pebbles at the nest, club {}, at "
        "most {} at her at once, nest {}, lowest hit points {} of {}\n",
        GetParam(), arrived.ToString(), Described(met), nAtTheNest, nPebblesThen, nPebbles,
        InHand() == kClub ? "taken" : "not needed", nMostAtHer, Falls(nest) ? "broken" : "standing", nLowest, nFull);
    RecordProperty("lowest_hp", nLowest);
    ASSERT_FALSE(hero->fightObj->IsDead()) << "she fell at the nest";
    EXPECT_TRUE(Falls(nest)) << "the nest still stands";
    EXPECT_GE(nLowest * 4, nFull) << "at her lowest " << nLowest;
    if (InHand() == kClub) EXPECT_TRUE(bToldOut) << "the empty slingshot did not say where to turn";
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuarryNestStraightUpTheTrack, testing::Range(1, 9));

class QuarryNestWithTheClubAtNight : public QuarryNestStraightUpTheTrack {
protected:
    /// Below this she binds her wounds between blows, with what bandages she has.
    static constexpr int kBindBelow = 40;
    /// The blows that she swung at something coming at her, and those that took hit points off anything.
    int nSwung = 0, nLanded = 0;
    /// The stun that a fully wound-up blow of the club may leave.
    static constexpr int kStunned = 204;
    /// The one of the brood that was stunned while it pressed on her, and whether its name stood over it then.
    const engine::Node* stunned = nullptr;
    bool bStunnedNamed = false;
    /// One turn as a newcomer fights with the club alone: she binds her wounds when low, walks up to the nearest that
    /// comes at her, else to the mound, takes a moment to see it, and swings roughly its way. Gives false once nothing
    /// is left to strike at.
    bool TakeATurnWithTheClub(engine::Node& nest) {
        BandageBetweenBlows(kBindBelow);
        engine::Node* pFoe = NearestComingAtHer(8, nullptr);
        if (!pFoe && Falls(&nest)) return false;
        if (!pFoe) pFoe = &nest;
        if (std::ranges::count(met, pFoe) == 0) met.push_back(pFoe);
        const float fReach = pFoe == &nest ? kClubReach + 0.3f : kClubReach;
        if (PlanarDistance(hero->GetNode().Position(), pFoe->Position()) > fReach) {
            try {
                WalkTo(engine::Vec2(pFoe->Position()), fReach - 0.2f);
            } catch (const std::exception&) {
                // It moved on while she walked; she turns to where it is now.
            }
        }
        if (Falls(pFoe)) return true;
        game.Pass(kSlowToSee);
        if (Falls(pFoe)) return true;
        const int nBefore = FoesHP();
        SwingRoughlyAt(*pFoe, random);
        ++nSwung;
        nLanded += FoesHP() < nBefore ? 1 : 0;
        nLowest = std::min(nLowest, hero->fightObj->GetCurHP());
        // The first of the brood that presses on her is stunned, as a wound-up blow stuns: its name stays over it.
        if (engine::Node* pNear = NearestComingAtHer(1, nullptr);
            pNear && !stunned && pNear->Path().starts_with("Brood/")) {
            stunned = pNear;
            pNear->Get<CBuffPart>()->AddBuff(kStunned);
            game.Step(6);
            const CStackedWorldLabel* pName = pNear->GetInChildren<CStackedWorldLabel>();
            bStunnedNamed = pName && pName->GetNode().IsActiveInHierarchy() && !pName->faded();
            game.Screenshot(szShot + "_stunned");
        }
        return true;
    }
};

// She sets out for the quarry at night as the story brings her, leaves the slingshot in her bag and takes the club,
// and makes straight up the track for the nest's pin as a newcomer does, letting what comes at her on the way follow
// her there; then she turns on the nearest that comes at her, aimed roughly, and binds her wounds with what bandages
// she has when she is low. Most of her blows land, even on the beetles that press close about her, and she breaks the
// nest and lives. One of the brood stunned at her feet keeps its name over it, so that it is not taken for dead.
TEST_P(QuarryNestWithTheClubAtNight, SheBreaksTheNestWithTheClubAlone) {
    nPebbles = SetOutForTheQuarry(kSetsOutAt);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    TakeInHand(kClub);
    CloseTheBag();
    ASSERT_EQ(InHand(), kClub);
    random.seed(GetParam());
    szShot = fmt::format("journeys/quarry_club_at_night_{}", GetParam());
    nFull = hero->fightObj->GetCurHP();
    nLowest = nFull;
    const int nBandages = Bag(kBandage);
    const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
    ASSERT_TRUE(nest);
    for (const engine::Vec2& v2Step : kStraightToTheNest) {
        StepOnUpTheTrack(v2Step);
    }
    ASSERT_FALSE(hero->fightObj->IsDead()) << "she fell on the way up to the nest, having met " << Described(met);
    game.Screenshot(szShot + "_at_the_nest");
    int nMostAtHer = 0;
    for (int nTurn = 0; nTurn < 150 && !hero->fightObj->IsDead(); ++nTurn) {
        nMostAtHer = std::max(nMostAtHer, ComingAtHer());
        if (!TakeATurnWithTheClub(*nest)) break;
        if (nTurn == 4) game.Screenshot(szShot + "_fight");
    }
    game.Screenshot(szShot + "_end");
    fmt::print(
        "seed {}: {} bandages, {} left, {} of {} blows landed, at most {} at her at once, nest {}, lowest hit "
        "points {} of {}, {} at the end\n",
        GetParam(), nBandages, Bag(kBandage), nLanded, nSwung, nMostAtHer, Falls(nest) ? "broken" : "standing", nLowest,
        nFull, hero->fightObj->GetCurHP());
    RecordProperty("lowest_hp", nLowest);
    ASSERT_FALSE(hero->fightObj->IsDead())
        << "she fell at the nest, " << nLanded << " of " << nSwung << " blows landed";
    EXPECT_TRUE(Falls(nest)) << "the nest still stands";
    EXPECT_GE(nLanded * 3, nSwung * 2) << nLanded << " of " << nSwung << " blows landed";
    if (stunned) EXPECT_TRUE(bStunnedNamed) << stunned->Path() << " lay stunned at her feet with no name over it";
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuarryNestWithTheClubAtNight, testing::Range(1, 7));

class QuarryAsANewcomerPlays : public QuarryNestStraightUpTheTrack {
protected:
    /// How long she takes, once she has seen where a foe is, to make sure of it and put her finger on the stick: it
    /// moves on meanwhile.
    static constexpr float kToPutHerFingerOn = 1.8f;
    /// How far off where she saw it her drag points, in degrees either way.
    float fOffWhereSheSawIt = 25;
    /// Her wind-up, as one holds the stick who waits for the full charge and a little more.
    static constexpr float kLeastWindUp = 0.9f, kMostWindUp = 1.6f;
    /// Below this she binds her wounds, with what bandages she has.
    static constexpr int kBindBelow = 35;
    /// The blows and shots that she loosed, and those that took hit points off anything.
    int nLoosed = 0, nLanded = 0;
    /// A blow or a shot as a newcomer looses it: she sees where the foe is, takes a moment to make sure of it and to
    /// put her finger on the stick, drags it roughly where she saw it, holds it through a long wind-up while the foe
    /// goes on circling, and lets go.
    void LooseAtWhereSheSawIt(const engine::Node& foe) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        engine::Vec2 v2Aim = game.PositionOf(const_cast<engine::Node&>(foe)) - game.PositionOf(hero->GetNode());
        const float fOff = std::uniform_real_distribution<float>(-fOffWhereSheSawIt, fOffWhereSheSawIt)(random) *
                           std::numbers::pi_v<float> / 180;
        v2Aim = {v2Aim.x * std::cos(fOff) - v2Aim.y * std::sin(fOff),
                 v2Aim.x * std::sin(fOff) + v2Aim.y * std::cos(fOff)};
        v2Aim = glm::length(v2Aim) > 0 ? glm::normalize(v2Aim) * 60.0f : engine::Vec2{60, 0};
        game.Pass(kToPutHerFingerOn);
        const int nBefore = FoesHP();
        game.PressPointer(v2Stick);
        game.MovePointer(v2Stick + v2Aim * 0.5f);
        game.MovePointer(v2Stick + v2Aim);
        game.Pass(std::uniform_real_distribution<float>(kLeastWindUp, kMostWindUp)(random));
        game.ReleasePointer();
        game.Pass(0.5f);
        ++nLoosed;
        // A pebble may still be on its way.
        if (InHand() == kSlingshot) game.Pass(0.3f);
        nLanded += FoesHP() < nBefore ? 1 : 0;
    }
    /// One turn: she binds her wounds when low, turns on the nearest that comes at her, else on the mound if it is
    /// given, walks within reach of it, takes a moment to find it and looses at it; the club from her bag once the
    /// pebbles are gone. Gives false once nothing is left to turn on.
    bool TakeATurn(engine::Node* pNest) {
        BandageBetweenBlows(kBindBelow);
        engine::Node* pFoe = NearestComingAtHer(8, nullptr);
        if (!pFoe && (!pNest || Falls(pNest))) return false;
        if (!pFoe) pFoe = pNest;
        if (std::ranges::count(met, pFoe) == 0) met.push_back(pFoe);
        nMostAtOnce = std::max(nMostAtOnce, ComingAtHer());
        if (InHand() == kSlingshot && Bag(kPebble) == 0) {
            TakeTheClubOnceOut(*pFoe);
            return true;
        }
        if (!ComeWithinReach(*pFoe, pNest)) return true;
        // One that circles out of reach takes her a while longer to find.
        const bool bClose = PlanarDistance(hero->GetNode().Position(), pFoe->Position()) < kClose;
        if (!bClose) game.Pass(kSlowToSeeAfar - kSlowToSee);
        if (!Falls(pFoe)) LooseAtWhereSheSawIt(*pFoe);
        nLowest = std::min(nLowest, hero->fightObj->GetCurHP());
        if (const CBuffPart* pBuffs = hero->GetNode().Get<CBuffPart>()) {
            for (const CBuff* pBuff : pBuffs->GetAllBuff(false)) felt.insert(pBuff->GetConfig()->nID);
        }
        if (nFirstCost < 0 && Falls(const_cast<engine::Node*>(met.front()))) nFirstCost = nFull - nLowest;
        return true;
    }
    /// The beetles of the quarry, by their units: of the floor, of the saltpetre, and of the nest's brood.
    static constexpr int kBeetles[] = {201, 202, 203};
    /// The farthest that a beetle's bite reaches her from, its burst included, with her own body.
    static constexpr float kBiteReach = 1.5f;
    /// One loss of her hit points: how many, and the blow behind it, if any, with the one who struck it, whether that
    /// was a beetle alive as it struck, and from how far.
    struct sLoss {
        int nHP = 0;
        std::string szBy;
        bool bLivingBeetle = false;
        float fFrom = -1;
    };
    std::vector<sLoss> listLoss;
    /// From here on, keeps every loss of her hit points with the blow that it came of. A blow takes them before it is
    /// told, so it is laid to the loss that it has just made.
    void WatchWhatTakesHerHitPoints() {
        hero->fightObj->onHPChange.Add([this](int nChange) {
            if (nChange < 0) listLoss.push_back({.nHP = -nChange});
        });
        hero->fightObj->onHitSucc.Add([this](const sFightData& data, const sFightResultData& result) {
            if (listLoss.empty() || !listLoss.back().szBy.empty() || result.nDamageValue <= 0) return;
            const CEntity* pBy = CGameSceneMgr::Instance()->GetEntity(data.UID);
            if (!pBy) return;
            sLoss& loss = listLoss.back();
            loss.szBy = pBy->GetNode().Path();
            loss.bLivingBeetle =
                std::ranges::count(kBeetles, pBy->nConfigID) > 0 && pBy->fightObj && !pBy->fightObj->IsDead();
            loss.fFrom = PlanarDistance(pBy->GetNode().Position(), hero->GetNode().Position());
        });
    }
    /// Each of her losses is the bite of a beetle that lives, from within its reach.
    void ExpectEveryLossABite() const {
        for (const sLoss& loss : listLoss) {
            EXPECT_TRUE(loss.bLivingBeetle && loss.fFrom <= kBiteReach)
                << loss.nHP << " hit points went "
                << (loss.szBy.empty() ? "with no blow" : fmt::format("to {} from {:.2f}", loss.szBy, loss.fFrom));
        }
    }
    /// What the first that came at her had cost her by the time it fell; -1 while it stands.
    int nFirstCost = -1;
    /// What she carried on her between turns: wounds, hunger and the like.
    std::set<int> felt;
    /// Turns on what comes at her, or on the mound, until nothing is left or she falls.
    void FightItOut(engine::Node* pNest, int nTurns = 200) {
        for (int nTurn = 0; nTurn < nTurns && !hero->fightObj->IsDead(); ++nTurn) {
            if (!TakeATurn(pNest)) break;
            if (nTurn == 3) game.Screenshot(fmt::format("{}_fight_{}", szShot, pNest ? "nest" : "way"));
        }
    }
    /// Sets out at the hour given, with the weapon given in her hand, and goes straight up the track for the nest's
    /// pin as a newcomer goes, turning on what comes at her on the way, or letting it follow her there; then fights it
    /// out at the nest.
    void BreakTheNestAsANewcomer(int nAtHour, int nWeapon, const std::string& szName, bool bTurnsOnTheWay) {
        nPebbles = SetOutForTheQuarry(nAtHour);
        if (HasFailure()) return;
        WatchWhatTakesHerHitPoints();
        if (nWeapon != InHand()) {
            TakeInHand(nWeapon);
            CloseTheBag();
        }
        random.seed(GetParam());
        engine::Random::Shared() = engine::Random(GetParam());
        szShot = fmt::format("journeys/{}_{}", szName, GetParam());
        nFull = hero->fightObj->GetCurHP();
        nLowest = nFull;
        for (const engine::Vec2& v2Step : kStraightToTheNest) {
            StepOnUpTheTrack(v2Step);
            if (!bTurnsOnTheWay) continue;
            FightItOut(nullptr);
            if (hero->fightObj->IsDead()) return;
        }
        game.Screenshot(szShot + "_at_the_nest");
        const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
        if (nest) FightItOut(nest.Get());
        game.Screenshot(szShot + "_end");
    }
    void ReportAndCheck() {
        const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
        float fNearest = 0, fFarthest = 0;
        if (!listLoss.empty()) {
            const auto [nearest, farthest] = std::ranges::minmax(listLoss, {}, &sLoss::fFrom);
            fNearest = nearest.fFrom;
            fFarthest = farthest.fFrom;
        }
        fmt::print(
            "seed {}: met {}, the first cost {}, {} of {} loosed landed, at most {} at her at once, {} of {} pebbles "
            "left, nest {}, lowest hit points {} of {}, {} at the end, felt {}, {} losses from {:.2f} to {:.2f}\n",
            GetParam(), Described(met), nFirstCost, nLanded, nLoosed, nMostAtOnce, Bag(kPebble), nPebbles,
            Falls(nest) ? "broken" : "standing", nLowest, nFull, hero->fightObj->GetCurHP(), fmt::join(felt, ","),
            listLoss.size(), fNearest, fFarthest);
        RecordProperty("lowest_hp", nLowest);
        ExpectEveryLossABite();
        ASSERT_FALSE(hero->fightObj->IsDead()) << "she fell, having met " << Described(met);
        EXPECT_TRUE(Falls(nest)) << "the nest still stands";
        EXPECT_GE(nLowest * 5, nFull) << "at her lowest " << nLowest;
    }
};

// She sets out for the quarry at night as the story brings her, takes the club from her bag and makes straight up the
// track for the nest's pin, as a newcomer does, letting what wakes on the floor follow her there; she fights as one
// who has just learnt the stick: she looks, drags it roughly where the foe was a moment before, holds it through a long
// wind-up while the beetles circle close about her, and lets go, binding her wounds when she is low. She breaks the
// nest and lives.
TEST_P(QuarryAsANewcomerPlays, TheClubAloneBreaksTheNestAtNight) {
    BreakTheNestAsANewcomer(kSetsOutAt, kClub, "quarry_newcomer_club", false);
    ASSERT_FALSE(HasFailure());
    ReportAndCheck();
}

// On her second morning she sets out with the slingshot and the pebbles the story had her make, and meets the beetle
// by the track first, which circles her as she shoots, each pebble loosed at where she saw it a moment before; it
// costs her less than a quarter of her strength. Her pebbles run out on the way up, the slingshot says where to turn,
// and she breaks the nest with the club and lives.
TEST_P(QuarryAsANewcomerPlays, TheSlingshotMeetsTheGateBeetleFirstByDay) {
    BreakTheNestAsANewcomer(10, kSlingshot, "quarry_newcomer_slingshot", true);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Day);
    ASSERT_FALSE(met.empty());
    EXPECT_EQ(met.front()->Path(), "FloorBeetles/Beetles") << "she met " << Described(met);
    EXPECT_LT(nFirstCost * 4, nFull) << "the first beetle took " << nFirstCost;
    if (InHand() == kClub) EXPECT_TRUE(bToldOut) << "the empty slingshot did not say where to turn";
    ReportAndCheck();
}

// She sets out for the quarry at night as the story brings her, the slingshot in her hand with the pebbles she made,
// and follows the nest's pin straight up the track, letting what wakes on the floor follow her; at the nest she
// shoots as one who has just learnt the stick in the dark, each pebble loosed well off where she saw the foe a moment
// before, so that many miss, turns to the club once the pebbles are gone, and binds her wounds when she is low. She
// breaks the nest with a margin.
TEST_P(QuarryAsANewcomerPlays, TheSlingshotBreaksTheNestAtNight) {
    fOffWhereSheSawIt = 45;
    BreakTheNestAsANewcomer(kSetsOutAt, kSlingshot, "quarry_newcomer_slingshot_night", false);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    if (InHand() == kClub) EXPECT_TRUE(bToldOut) << "the empty slingshot did not say where to turn";
    ReportAndCheck();
    EXPECT_GE(nLowest * 10, nFull * 3) << "she came through with too little to spare: " << nLowest;
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuarryAsANewcomerPlays, testing::Range(1, 9));

TEST_F(StoryChapter, FromTheAxeAndSlingshotThroughTheForestAndTownToTheTent) {
    ComeBackFrom("after_the_roast");
    EXPECT_TRUE(Tasks().IsAcceptTask(kWhatTheToolsTake));
    game.StepUntil([] { return Yard() == 80; }, 3);
    EXPECT_TRUE(game.Sees("木头、石头和草茎"));

    // First what the axe, the slingshot and its pebbles take: the task counts what the bag holds of it, and markers
    // stand over piles still lying about the yard, not over the workbench, where nothing can be made of it yet.
    game.Pass(0.5f);
    EXPECT_TRUE(Marked("BranchesMark"));
    EXPECT_TRUE(Marked("StonesMark"));
    EXPECT_TRUE(Marked("FibreMark"));
    EXPECT_FALSE(Marked("BenchMark"));
    const std::string szStones = fmt::format("石头 ({}/7)", Bag(kStone));
    const std::string szStonesInEnglish = fmt::format("Stones ({}/7)", Bag(kStone));
    SeesInBothLanguages(szStones.c_str(), szStonesInEnglish.c_str(), "journeys/story_08_what_the_tools_take");

    // An axe, a slingshot and pebbles for it, one from each stone, at the workbench; the slingshot goes into the hand.
    MakeTheAxeTheSlingshotAndItsPebbles();
    EXPECT_TRUE(Marked("BenchMark"));
    game.Screenshot("journeys/story_08_tools_made");
    TakeInHand(kSlingshot);

    // Off to the forest next: the dialogue says how, and the marker stands on the signpost. With the axe made, she
    // says which trees it fells: only the marked pines answer it.
    game.StepUntil([&] { return game.Sees("外婆让我去松风林找老松"); }, 8);
    for (int i = 0; i < 6 && !game.Sees("斧头只砍得动系着红布条的松树"); ++i) {
        game.Click("BG_Back");
        game.Pass(0.5f);
    }
    EXPECT_TRUE(game.Sees("斧头只砍得动系着红布条的松树"));
    game.Screenshot("journeys/story_08_which_trees_fall");
    ListenToTheEnd();
    CloseTheBag();
    CloseTheTutorial(eUIWnd::UI_Game_NewGuide_FirstEquipFar);

    // She tries it on the straw dummy by the east track, from the track below it: each shot takes a pebble.
    WalkTo({31.2f, 10.4f});
    engine::Node& dummy = *engine::Scenes::FindNode("Dummy");
    const int nPebbles = Bag(kPebble);
    const int nDummy = dummy.Get<CEntity>()->fightObj->GetCurHP();
    StrikeWithStick(game, hero->GetNode(), dummy, 0.6f);
    game.Pass(1);
    game.Screenshot("journeys/story_08_the_dummy");
    EXPECT_EQ(Bag(kPebble), nPebbles - 1);
    EXPECT_LT(dummy.Get<CEntity>()->fightObj->GetCurHP(), nDummy);
    EXPECT_TRUE(Tasks().IsFinishTask(kToolsTask));
    EXPECT_TRUE(Tasks().IsAcceptTask(kForestTask));
    game.StepUntil([] { return Yard() == 90; }, 3);
    EXPECT_TRUE(Marked("SignMark"));
    EXPECT_TRUE(game.Sees("松风林"));
    EXPECT_GT(hero->fightObj->GetCurHP(), 0);
    game.Screenshot("journeys/story_09_off_to_the_forest");
    // Inside the gate, the signpost answers the button as she comes down from the house past the workbench, and in from
    // the gate; its map goes away again.
    ComeUpFrom({kNorthByTheBench, kEast}, "WayOut", "SignMark", eUIWnd::UI_Game_GoOutMap);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_GoOutMap); }, 2);

    // In the forest: wood from the clearing and a pine beside it, and grass that a tent will want.
    SetOutFrom(kForest, "松风林");
    setPickedUp.clear();
    GatherHere(kWood, 4, kForestBranches);
    WalkTo({29.6f, 10.4f});
    Operate();
    const int nWood = Bag(kWood);
    game.StepUntil([&] { return Bag(kWood) > nWood; }, 15);
    GatherHere(kWood, 10, kForestBranches);
    GatherHere(kFibre, 11, kForestGrass);
    game.Screenshot("journeys/story_10_forest");

    // Old Pine about his cabin: she speaks to him, and he tells her to help herself from the chest behind it.
    WalkTo({14.6f, 10});
    WalkTo({14.6f, 13.4f});
    // His cabin stands north of his place in the yard: he is come up to from his yard's three open sides, and last from
    // the east, where the path in from the clearing brings a newcomer, and there F speaks to him.
    ComeUpFrom({kSouth, kWest, kEast}, "Greet", "PineMark", eUIWnd::UI_Common_Dialog);
    game.Pass(1);
    game.Screenshot("journeys/story_11_old_pine");
    ListenToTheEnd();
    EXPECT_EQ(StoryState(kOldPineMeets), 20);
    // The map of the quarry is in it. She follows the marker over it from his yard and along the cabin's front past
    // its door, and all the way in the button is the chest's rather than the spare bed's inside the door.
    // From his door, where the spare bed is, she steps toward it a little at a time: wherever the chest is in reach,
    // the button is the chest's.
    const COperatePoint& chest = *engine::Scenes::FindNode("OpenIt")->Get<COperatePoint>();
    const float fChestReach = chest.GetNode().Get<engine::CircleCollider>()->Radius() +
                              hero->GetNode().FindChild("OperatePoints")->Get<engine::CircleCollider>()->Radius();
    WalkTo({10, 15.2f});
    std::set<std::string> setOthers;
    for (int nStep = 0; nStep < 60 && Where().x > 8; ++nStep) {
        game.HoldFor(engine::Key::A, 0.03f);
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
        const COperatePoint* pUnder = UnderTheButton();
        if (glm::length(Where() - engine::Vec2(chest.GetNode().Position())) < fChestReach - 0.02f && pUnder != &chest)
            setOthers.insert(fmt::format("{} at {:.2f}", pUnder ? pUnder->GetNode().Name() : "nothing", Where().x));
    }
    EXPECT_THAT(setOthers, testing::IsEmpty()) << "the button worked something else with the chest in reach";
    ComeUpFrom({kSouthEast, kEast}, "OpenIt", "ChestMark", [] { return StoryState(kOldPinesChest) == 20; });
    EXPECT_EQ(Bag(kQuarryMap), 1);
    game.StepUntil([] { return Tasks().IsFinishTask(kForestTask); }, 2);
    // A map is worth a card of its own, which she puts away.
    game.StepUntil([&] { return game.IsShown("Panel_Map/Card/Bt_Close"); }, 10);
    game.Pass(1);
    game.Screenshot("journeys/story_12_quarry_map");
    game.Click("Panel_Map/Card/Bt_Close");
    game.StepUntil([&] { return !game.IsShown("Panel_Map/Card"); }, 3);

    // Lantern Town next, where Aunt Gui waits at her stall: the task panel says so, and a marker stands over the
    // trailhead, whose map she takes there from the cabin's side.
    EXPECT_TRUE(game.Sees("灯笼镇"));
    game.StepUntil([] { return Marked("TrailMark"); }, 2);
    ComeUpFrom({kNorth}, "WayOut", "TrailMark", eUIWnd::UI_Game_GoOutMap);
    IntoTownByTheMap();
    if (HasFatalFailure()) return;
    game.StepUntil([] { return StoryState(kWelcome) == 20; }, 3);
    EXPECT_TRUE(Marked("GuiMark"));
    const int nCoins = Bag(kCoin);
    ComeUpToTheTalkFromEverySide("GuiWelcomes", "GuiMark");
    game.Screenshot("journeys/story_13_aunt_gui");
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kTownTask));
    EXPECT_EQ(Bag(kCoin), nCoins + 20);
    // First what a tent takes, counted in the bag: the tent's task says where its cloth and rope come from, and how
    // much fibre they take.
    ASSERT_TRUE(Tasks().IsAcceptTask(kWhatTheTentTakes));
    game.StepUntil([&] { return game.Sees("布和绳子在工作台用草茎做"); }, 3);
    EXPECT_TRUE(game.Sees("布 (0/2)"));
    SeesInBothLanguages("共11草茎", "11 fibre for 2 cloth and 1 rope", "journeys/story_13_tent_task");

    // Home to put up a tent by the east fence, by the map of the signpost inside the town's gate, over which a marker
    // stands while the tent is to be put up. Then cloth and rope first, from the grass.
    game.StepUntil([] { return Marked("HomeMark"); }, 2);
    EXPECT_FALSE(Marked("GuiMark"));
    ComeUpFrom({kNorth}, "WayOut", "HomeMark", eUIWnd::UI_Game_GoOutMap);
    game.Screenshot("journeys/story_14_the_way_home_from_town");
    ByTheMapTo(kHome);
    if (HasFatalFailure()) return;
    game.StepUntil([] { return Yard() == 100; }, 4);
    game.Pass(0.5f);
    // Short of the cloth and the rope, the grass is marked and the tent's plot is not, till the bag holds them.
    EXPECT_FALSE(Marked("TentMark"));
    EXPECT_TRUE(Marked("FibreMark"));
    MakeTheTentsClothAndRope();
    Gather(kWood, 6);
    game.StepUntil([] { return Tasks().IsAcceptTask(kTentTask); }, 2);
    EXPECT_TRUE(Tasks().IsFinishTask(kWhatTheTentTakes));
    game.Pass(0.5f);
    EXPECT_TRUE(Marked("TentMark"));
    EXPECT_FALSE(Marked("FibreMark"));
    WalkTo({27, 18.4f});
    Build(kTent);
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kTentTask));
    ASSERT_TRUE(Tasks().IsAcceptTask(kHireTask));
    LeaveFor("after_the_tent");
}

// After the tent and the night, the quarry's task asked for a stone pick, and nothing led to one: the workbench was not
// marked, nothing counted what the pick takes, and a newcomer's bag had one stone of its three and none of its fibre.
// Dashu hired with such a bag, the task panel counts the bag's wood, stones and fibre against what the pick takes; at
// home a marker stands over a pile of what is short, and she follows only the markers, with the arrow keys and the
// use button, till the marker stands over the workbench, where the pointer makes the pick. Then the signpost is marked
// for the quarry.
TEST_F(StoryChapter, AfterTheTentTheMarkersLeadToAStonePick) {
    ComeBackFrom("after_the_tent");
    // What a newcomer who made her cloth of all the grass she had may hold after the tent.
    Systems().containerSystem->RemoveMaterialFromContainer(hero->nCustomID, eContainerTypeEnum::Bag, kStone,
                                                           Bag(kStone) - 1, true);
    Systems().containerSystem->RemoveMaterialFromContainer(hero->nCustomID, eContainerTypeEnum::Bag, kFibre,
                                                           Bag(kFibre), true);
    ASSERT_EQ(Bag(kStone), 1);
    ASSERT_EQ(Bag(kFibre), 0);
    HireDashu();
    SeesInBothLanguages("石头 (1/3)", "Stones (1/3)", "journeys/pick_1_what_it_takes");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    EXPECT_TRUE(game.Sees("What a stone pick takes"));
    EXPECT_TRUE(game.Sees("Fibre (0/2)"));
    BackHome();
    game.StepUntil([] { return Yard() == 110; }, 4);
    game.Pass(0.5f);
    EXPECT_FALSE(Marked("SignMark")) << "the signpost leads away before the pick is made";
    game.Screenshot("journeys/pick_2_home");

    const char* const listPileMark[] = {"BranchesMark", "StonesMark", "FibreMark"};
    for (int nStep = 0; nStep < 16 && Bag(kStonePick) == 0; ++nStep) {
        if (Marked("BenchMark")) {
            const engine::Vec2 v2Mark(engine::Scenes::FindNode("BenchMark")->Position());
            ASSERT_LT(glm::distance(v2Mark, kBenchPlot), 1.5f) << "the marker is not over the workbench";
            EXPECT_TRUE(game.Sees("A stone pick"));
            game.Screenshot("journeys/pick_4_to_the_bench");
            OpenTheWorkbench();
            Make(kStonePick);
            CloseTheMakingWindow();
            continue;
        }
        const char* const* pMark = std::find_if(std::begin(listPileMark), std::end(listPileMark), Marked);
        ASSERT_NE(pMark, std::end(listPileMark))
            << "nothing marks the way to the pick, with " << Bag(kWood) << " wood, " << Bag(kStone) << " stones and "
            << Bag(kFibre) << " fibre in the bag";
        if (nStep == 0) game.Screenshot("journeys/pick_3_the_first_pile");
        PickUp(engine::Vec2(engine::Scenes::FindNode(*pMark)->Position()));
        game.Step(3);
    }
    ASSERT_EQ(Bag(kStonePick), 1) << "the markers led nowhere that makes a pick";
    game.StepUntil([] { return Tasks().IsAcceptTask(kQuarryTask); }, 2);
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("Take a stone pick to the quarry"));
    EXPECT_TRUE(Marked("SignMark"));
    EXPECT_FALSE(Marked("BenchMark"));
    for (const char* szMark : listPileMark) EXPECT_FALSE(Marked(szMark)) << szMark;
    game.Screenshot("journeys/pick_5_to_the_quarry");
}

// A newcomer may make her stone pick at the workbench before Aunt Gui tells of the quarry. Then the quarry comes next:
// the task panel names it, the signpost is marked for it, and the map takes her there.
TEST_F(StoryChapter, APickMadeBeforeDashuIsHiredLeadsStraightToTheQuarry) {
    ComeBackFrom("after_the_tent");
    Gather(kWood, 2);
    Gather(kStone, 3);
    Gather(kFibre, 2);
    OpenTheWorkbench();
    Make(kStonePick);
    CloseTheMakingWindow();
    ASSERT_EQ(Bag(kStonePick), 1);

    HireDashu();
    // Once Dashu's window is closed, the word comes that the pick's task is done, after the word of the hire.
    game.StepUntil([&] { return game.Sees("任务完成") && game.Sees("做把石镐"); }, 12);
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("做把石镐"));
    game.Screenshot("journeys/pick_held_done");
    BackHome();
    game.StepUntil([] { return Yard() == 110; }, 4);
    game.Pass(0.5f);
    SeesInBothLanguages("带上石镐", "Take a stone pick to the quarry", "journeys/pick_held_to_the_quarry");
    EXPECT_FALSE(game.Sees("石镐的料"));
    EXPECT_TRUE(Marked("SignMark"));
    EXPECT_FALSE(Marked("BenchMark"));
    SetOutFrom(kQuarry, "老采石场");
    EXPECT_TRUE(IsIn(kQuarry));
    game.Screenshot("journeys/pick_held_in_the_quarry");
}

TEST_F(StoryChapter, FromDashuThroughTheQuarryToTheAnvil) {
    ComeBackFrom("after_the_tent");
    HireDashu();

    // Aunt Gui said the ore wants a pick: she makes a stone one at the workbench before she sets out, and the signpost
    // is not marked till then.
    BackHome();
    game.StepUntil([] { return Yard() == 110; }, 4);
    EXPECT_FALSE(Marked("SignMark"));
    MakeAStonePick();
    // The task panel names the pick that the ore wants, in each language, and the signpost is marked.
    SeesInBothLanguages("带上石镐", "Take a stone pick to the quarry", "journeys/story_15_to_the_quarry");
    EXPECT_TRUE(Marked("SignMark"));
    SetOutFrom(kQuarry, "老采石场");
    game.Screenshot("journeys/story_16_quarry");
    // The beetles want a heavier blow than a pebble: she takes the club in hand for them.
    TakeInHand(kClub);
    CloseTheBag();

    // The miners' chest by the hut, then stone from the blocks of the floor and ore from the west wall.
    WalkTo({25, 6.6f});
    Operate();
    game.Pass(1);
    MineFrom("Workings", {8.2f, 14.6f});
    MineFrom("Workings", {12.6f, 16});
    // A beetle of the floor may have come up while she broke the blocks.
    FendOff();
    MineFrom("Veins", {5.2f, 18.8f});
    FendOff();
    MineFrom("Veins", {5.4f, 22.4f});
    FendOff();
    EXPECT_GE(Bag(kIronOre), 6);

    BreakTheNestAndDigThrough("journeys/story_17_nest");
    if (HasFatalFailure()) return;
    ListenToTheEnd();
    ASSERT_TRUE(Tasks().IsAcceptTask(kWhatTheFurnaceTakes));
    // A beetle of the brood that still runs at her from across the floor is met before she turns her back on it.
    FendOff(12);
    // A furnace and an anvil want stone: on the way out she breaks the blocks at the east end of the floor too.
    MineFrom("Workings", {25.4f, 14.8f});
    MineFrom("Workings", {29.2f, 16.2f});
    FendOff();
    game.Screenshot("journeys/story_17_east_blocks");

    // Home with the ore, by the map of the signpost at the foot of the track, over which a marker now stands. At home
    // the task panel counts what a furnace takes; once the bag holds it, the marker stands on the plot behind the
    // woodpile, where the furnace goes up.
    game.StepUntil([] { return Marked("HomeMark"); }, 2);
    ComeUpFrom({kNorth}, "WayOut", "HomeMark", eUIWnd::UI_Game_GoOutMap);
    ByTheMapTo(kHome);
    if (HasFatalFailure()) return;
    game.StepUntil([] { return Yard() == 120; }, 4);
    Gather(kWood, 8);
    game.StepUntil([] { return Tasks().IsAcceptTask(kSmeltTask); }, 3);
    EXPECT_TRUE(Tasks().IsFinishTask(kWhatTheFurnaceTakes));
    game.Pass(0.5f);
    EXPECT_TRUE(Marked("FurnaceMark"));
    EXPECT_TRUE(game.Sees("在柴堆后面用12石头、4木头建一座熔炉"));
    GoIn();
    WalkTo({23.6f, 19.65f});
    Build(kFurnace);

    // All the ore goes in, with wood to burn, and the fire is lit; the ingots come out as it burns.
    const int nOre = Bag(kIronOre);
    const int nIngots = Bag(kIngot);
    LightTheFurnace(nOre, 4);
    game.Screenshot("journeys/story_18_furnace");
    TakeTheIngots(nOre);
    EXPECT_EQ(Bag(kIngot), nIngots + nOre);
    game.StepUntil([] { return Tasks().IsAcceptTask(kAnvilTask); }, 3);

    // Three ingots and six stones make the anvil at the workbench, from what the quarry's blocks gave.
    ASSERT_GE(Bag(kStone), 6);
    OpenTheWorkbench();
    Make(kAnvil);
    game.StepUntil([] { return Tasks().IsFinishTask(kAnvilTask); }, 3);
    ListenToTheEnd();
    CloseTheMakingWindow();
    ASSERT_TRUE(Tasks().IsAcceptTask(kRoadTask));
    EXPECT_TRUE(game.Sees("乌鸦道"));

    // She saves by hand before she quits.
    SaveByHand();
    LeaveFor("after_the_anvil");
}

TEST_F(StoryChapter, UpCrowRoadToChiefCrowsFall) {
    // She comes back to the road in hand.
    ComeBackFrom("after_the_anvil");
    EXPECT_TRUE(Tasks().IsAcceptTask(kRoadTask));
    EXPECT_TRUE(game.Sees("乌鸦道"));
    game.StepUntil([] { return Yard() == 130; }, 4);
    EXPECT_TRUE(Marked("SignMark"));

    // The anvil on the workbench makes iron: leather from the hides, a machete, and a lamp helmet from the scrap.
    OpenTheWorkbench();
    Make(kLeather);
    Make(kMachete);
    Make(kLampHelmet);
    CloseTheMakingWindow();
    TakeInHand(kMachete);
    CloseTheBag();
    OpenInTheBag("Tab_Gear", kLampHelmet);
    game.Click("Bt_Equip");
    game.Step(5);
    CloseTheBag();

    // Aunt Gui sells the map of the road for fifty coins: first Uncle Tie buys the beetles' shells.
    GoToTown();
    for (const int nGoods : {kCarapace, kSaltpetre, kIngot}) EXPECT_GT(Bag(nGoods), 0);
    SellAllAt({21.9f, 10.8f}, {kCarapace, kSaltpetre, kIngot});
    WalkTo({9.1f, 12.6f});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    // Bandages, ten coins a roll, with what the map leaves over; then the map itself.
    while (Bag(kCoin) >= 60) {
        game.Click(Cell("ScrollList_Exchange", kBandageOffer));
        game.Click("SB_Exchange/Bt_ButtonConfirm");
        game.Click("UI_Game_TipsWnd/Bt_Yes");
        game.Pass(0.5f);
    }
    BuyTheRoadsMap();
    game.Screenshot("journeys/story_19_road_map");

    BackHome();
    // The road lies north of the town: she drags the map down to it.
    SetOutFrom(kRoad, "乌鸦道", 300);
    game.Screenshot("journeys/story_20_road");

    // Up the road: the archer on the lower bend wants the toll, which she has not got. She will not pay.
    engine::Node& archer = *engine::Scenes::FindNode("Archer");
    WalkTo({15.6f, 3.4f});
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 15);
    Answer("想要钱？先问问我的拳头。");
    StrikeDown(&archer, 40, 1.3f);
    FendOff();
    // The robber of the upper bend heard the fight, and comes down the road at her.
    engine::Node& robber = *engine::Scenes::FindNode("Robber");
    // He may stop to ask for the toll at any blow: she answers him each time before she strikes again.
    for (int nTurn = 0; nTurn < 60 && !Falls(&robber); ++nTurn) {
        WalkTo(engine::Vec2(robber.Position()), 1.2f);
        if (IsWndVisible(eUIWnd::UI_Common_Dialog)) Answer("想要钱？先问问我的拳头。");
        StrikeDown(&robber, 1, 1.3f);
    }
    FendOff();

    // The camp: the lookout first, before he reaches his gong and calls the men out of the huts; then the gunner
    // behind the sandbags at the gate, and last the Chief before his tent.
    const engine::Ref<engine::Node> lookout = engine::Scenes::FindNode("Lookout");
    const engine::Ref<engine::Node> gunner = engine::Scenes::FindNode("Gunner");
    const engine::Ref<engine::Node> chief = engine::Scenes::FindNode("Chief");
    // She goes in whole, and binds her wounds between blows while the men come at her. The lookout may run for his
    // gong by the Chief's tent and bring the Chief out early: then she meets the Chief his way first.
    const auto chiefComes = [&] { return !Falls(chief) && chief->Get<CFightObj>()->GetCurTarget() == hero; };
    PatchUp(80);
    WalkTo({16, 28.5f});
    // Should the Chief come at her while she runs the lookout down, she turns to meet him his way.
    for (int nSwing = 0; nSwing < 20 && !Falls(lookout); ++nSwing) {
        if (chiefComes()) Duel(chief, {9, 31.5f}, {23, 37.5f});
        StrikeDown(lookout, 1, 1.2f);
    }
    for (int nTurn = 0; nTurn < 10 && !Falls(gunner); ++nTurn) {
        if (chiefComes()) Duel(chief, {9, 31.5f}, {23, 37.5f});
        // Once the Chief is down the road is open, and she hears that out before she goes back to the gunner.
        if (Falls(chief)) break;
        BandageBetweenBlows(60);
        FendOff(3, gunner.Get());
        StrikeDown(gunner, 4, 1.3f);
    }
    BandageBetweenBlows(90);
    // The Chief winds up his cudgel before each heavy blow: she steps back out of its reach, and cuts at him after it.
    Duel(chief, {9, 31.5f}, {23, 37.5f});
    ASSERT_TRUE(Falls(chief));
    game.Pass(1);
    game.Screenshot("journeys/story_21_chief_crow");
    // His fall opens the road; the bridge is next. She hears of the map of the bridge post that he carried first,
    // and it comes into her bag, with its card, once the talk is over.
    game.StepUntil([] { return Tasks().IsFinishTask(kRoadTask); }, 5);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 5);
    EXPECT_FALSE(game.IsShown("Panel_Map/Card")) << "the card waits for the talk";
    EXPECT_EQ(Bag(kBridgeMap), 0);
    ListenToTheEnd();
    EXPECT_EQ(Bag(kBridgeMap), 1);
    game.StepUntil([&] { return game.IsShown("Panel_Map/Card/Bt_Close"); }, 10);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    game.Pass(0.6f);
    game.Screenshot("journeys/story_21_bridge_map");
    game.Click("Panel_Map/Card/Bt_Close");
    game.StepUntil([&] { return !game.IsShown("Panel_Map/Card"); }, 3);
    ASSERT_TRUE(Tasks().IsAcceptTask(kBridgeTask));
    EXPECT_TRUE(game.Sees("断桥哨卡"));
    game.Screenshot("journeys/story_22_to_the_bridge");
    EXPECT_GE(LivedClock(), kTenMinutesOfGameClock) << "the journey watched ten minutes of play";

    // Chief Crow's men who are still after her, and the gunner, if the Chief came out before he fell.
    for (int nTurn = 0; nTurn < 10 && !Falls(gunner); ++nTurn) {
        BandageBetweenBlows(60);
        FendOff(3, gunner.Get());
        StrikeDown(gunner, 4, 1.3f);
    }
    FendOff(8);
    // With the camp hers, she robs the stashes that his men hid about it: the crate by the west hut, the barrel by the
    // east hut and the sack in the tent. Once the last is emptied she reckons up what she got away with, which is in
    // her bag, and takes it home, where the game saves; she quits.
    const int nCoins = Bag(kCoin);
    for (const engine::Vec2& v2Stash : {engine::Vec2{13.2f, 36.5f}, engine::Vec2{19, 35.5f}, engine::Vec2{16, 36.4f}}) {
        WalkTo(v2Stash);
        Operate();
        game.Pass(1.5f);
    }
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_RobResult); }, 3);
    game.Pass(0.5f);
    game.Screenshot("journeys/story_21_the_haul");
    EXPECT_TRUE(game.Sees("铜币 x"));
    EXPECT_GE(Bag(kCoin), nCoins + 60);
    saves->listEvent.clear();
    game.Click("UI_Game_RobResult/Bt_Confirm");
    game.StepUntil([] { return IsIn(kHome); }, 20);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    WaitForTheHud();
    LeaveFor("after_the_road");
}

TEST_F(StoryChapter, GearedUpInTheForestAndTownToHoldTheBridge) {
    ComeBackFrom("after_the_road");
    ASSERT_TRUE(Tasks().IsAcceptTask(kBridgeTask));
    GearUpForTheBridge();
    if (HasFatalFailure()) return;
    HoldTheBridge();
    if (HasFatalFailure()) return;
    // Home from the bridge, where the game saves; she quits.
    saves->listEvent.clear();
    BackHome();
    LeaveFor("after_the_bridge");
}

TEST_F(StoryChapter, ThroughTheWaterworksToTheRotmothersFall) {
    // The bridge is still hers when she comes back.
    ComeBackFrom("after_the_bridge");
    KillTheRotmother();
    if (HasFatalFailure()) return;
    // Home from the waterworks, where the game saves; she quits.
    saves->listEvent.clear();
    BackHome();
    LeaveFor("after_the_rotmother");
}

TEST_F(StoryChapter, TheHeartToTownAndTheEndScreen) {
    // She comes back with the heart in her bag.
    ComeBackFrom("after_the_rotmother");
    TakeTheHeartToTown();
}

// A newcomer came home from town to put up the tent short of grass for its cloth, the tufts of the yard all picked for
// the first tools: the yard's grass gives on the first day fibre enough for the club, the axe, the slingshot, and the
// tent's two cloths and rope.
// At night in the square Dashu's hiring window dimmed the town while the names of Aunt Gui and the sentries stood
// bright over it, one cut at the window's frame: its shade lies over them as over the town, and a name that reaches
// under it goes whole.
TEST_F(StoryChapter, AtNightTheHiringWindowsShadeLiesOverTheNamesOfTheSquare) {
    ComeBackFrom("after_the_tent");
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + 22 * kSecondsPerHour);
    OutToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    ASSERT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Night);
    game.ResizeScreen(1280, 720);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    ComeUpFrom({kSouth}, "HireLogger", "LoggerMark", eUIWnd::UI_Game_WorkerInviteSingle);
    game.Pass(0.5f);
    game.Screenshot("journeys/story_hire_at_night");

    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Rect window =
        FindWnd(eUIWnd::UI_Game_WorkerInviteSingle)->GetNode("Widget_OpenEffect")->GetRect().WorldRect();
    const engine::Rect screen{{0, 0}, engine::Screen::Size()};
    for (const engine::Rect& name : NamesInTheWorld()) {
        const engine::Rect onTheScreen = ScreenRectOf(camera, name);
        if (!onTheScreen.Overlaps(screen)) continue;
        EXPECT_FALSE(onTheScreen.Overlaps(window)) << "a name cut at the window's frame";
    }
    const CDayAndNightSceneDisplay& night = *CDayAndNightSceneDisplay::Instance();
    for (const engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        if (pText->GetSortingLayer() != engine::SortingLayer::UI || !pText->GetNode().IsActiveInHierarchy()) continue;
        const float fDark = night.DarknessAt(pText->GetNode().Position()).value_or(0);
        EXPECT_LE(pText->GetColor().a, 1 - fDark + 0.01f) << pText->GetText() << " brighter than the town under it";
    }
}

TEST_F(StoryJourney, TheYardsGrassIsEnoughForTheFirstToolsAndTheTent) {
    constexpr engine::Vec2 kYardGrass[] = {{11.6f, 10.4f}, {29.6f, 5.2f}, {23.4f, 2.6f},
                                           {30.6f, 10.4f}, {18.4f, 2.8f}, {31.2f, 7.4f}};
    constexpr int kClub = 2, kAxe = 2, kSlingshot = 3, kCloth = 4, kRope = 3;
    StartTheStory();
    for (const engine::Vec2& v2Tuft : kYardGrass) {
        SCOPED_TRACE(fmt::format("the tuft at {}, {}", v2Tuft.x, v2Tuft.y));
        ASSERT_TRUE(LiesThere(v2Tuft));
        PickUp(v2Tuft);
    }
    EXPECT_GE(Bag(kFibre), kClub + kAxe + kSlingshot + 2 * kCloth + kRope);
}

}  // namespace

// Hired on the first day, Dashu's fee falls due again the next morning. Chosen in "Who comes along" before he is paid,
// his row there says that he stays at home and how to pay him, and the quarry greets her with the word of it instead of
// with him. Paid as she was told, he comes along the next time.
TEST_F(StoryChapter, UnpaidDashuIsShownStayingHomeWhenChosenForTheQuarryAndComesOncePaid) {
    ComeBackFrom("after_the_tent");
    HireDashu();
    BackHome();
    GoIn();
    NapInTheHayTillTheNextMorning();
    const auto listWorker = Systems().workerSystem->GetAllWorker();
    ASSERT_EQ(listWorker.size(), 1U);
    const int nDashu = listWorker.front()->configID();
    ASSERT_FALSE(listWorker.front()->IsPayed());
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    // At the signpost she picks him from those at home, as the player did, and reads what the picker says: the count
    // is of those who come, and "Coming along 1/1" over a row that said he stays home told her that he came.
    const auto SetOutWithHim = [&](const std::string& szShot, int nComing) {
        WalkTo({17.2f, 10.6f});
        bool bToldStaysHome = false;
        SetOutFor(kQuarry, "Old quarry", 0, [&] {
            game.Step(3);
            for (auto* pRow : game.Shown("ScrollList_Teamate").GetAllInChildren<CUIGoOutTeamateItem_Left>()) {
                if (pRow->GetNode().IsActiveInHierarchy() && !pRow->m_pPanel_Selected->IsActiveSelf())
                    game.Click(pRow->GetNode());
            }
            game.Step(3);
            game.Screenshot(szShot);
            bToldStaysHome = game.Sees("Unpaid, stays home") && game.Sees("Unpaid workers stay home. To pay:");
            EXPECT_TRUE(game.Sees(fmt::format("Coming along {}/1", nComing))) << szShot;
        });
        WaitForTheHud();
        return bToldStaysHome;
    };
    const auto Along = [nDashu] {
        const auto listSpawner = engine::Scenes::FindAll<CSoliderSpawner>();
        return !listSpawner.empty() && listSpawner.front()->dicNode().contains(nDashu);
    };

    EXPECT_TRUE(SetOutWithHim("journeys/quarry_unpaid_dashu_picker", 0)) << "the picker offers him as coming along";
    // The word that he stayed is still there to read once the place has come in and she looks about her.
    game.Pass(4);
    game.Screenshot("journeys/quarry_unpaid_dashu_arrived");
    EXPECT_TRUE(game.Sees(Tr(kTextUnpaidLeavesTeam))) << "the word that he stayed home was gone before it was read";
    EXPECT_FALSE(Along()) << "he came along unpaid";

    // Home, his wages paid by the workers' button right of the move stick, and out again with him.
    BackHome();
    game.Click("Bt_Worker");
    game.Step(3);
    game.Click("UI_Game_Worker/Bt_Pay");
    game.Step(3);
    game.Click("UI_Game_WorkerPay/Bt_Pay");
    game.Step(3);
    ASSERT_TRUE(Systems().workerSystem->GetWorker(nDashu)->IsPayed());
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); });
    EXPECT_FALSE(SetOutWithHim("journeys/quarry_paid_dashu_picker", 1)) << "the picker still leaves him at home";
    game.Pass(1);
    EXPECT_TRUE(Along()) << "paid, he still did not come along";
    game.Screenshot("journeys/quarry_paid_dashu_arrived");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

namespace {

int AxesInDashusHand() {
    const auto listWorn = Systems().equipmentSystem->GetAllEquipment(kDashu);
    return static_cast<int>(
        std::ranges::count_if(listWorn, [](const CEquipment* p) { return p && p->nConfigID() == kStoneAxe; }));
}

/// Dashu hired in town and his axe handed to him, with no save made since the one that the hire made.
class DashusAxeAfterAFall : public StoryChapter {
protected:
    DashusAxeAfterAFall() {
        ComeBackFrom("after_the_tent");
        HireDashu();
    }
    /// She falls to a blow she does not get up from, and takes that way on from the death screen, saying yes to it.
    void FallAndComeBackBy(const char* szWay) {
        hero->fightObj->Hit(sFightData{.nCampID = 2, .nATK = 100000, .v3AttackPos = {Where().x + 1, Where().y}});
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Dead); }, 20);
        game.Click(szWay);
        game.Step(5);
        game.Click("Widget_OpenEffect/Bt_Yes");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Dead) && !IsWndVisible(eUIWnd::UI_Common_Loading); },
                       20);
        WaitForTheHud();
        game.Pass(1);
    }
};

}  // namespace

// Home from the death screen, the world goes on as it was: the axe stays in Dashu's hand.
TEST_F(DashusAxeAfterAFall, HomeLeavesTheAxeInDashusHand) {
    ASSERT_EQ(AxesInDashusHand(), 1);
    FallAndComeBackBy("Bt_Home");
    EXPECT_EQ(AxesInDashusHand(), 1);
    EXPECT_EQ(Bag(kStoneAxe), 0);
}

// The last save was made as Dashu was hired, before she handed him the axe: loading it puts the axe back in her bag
// and leaves his hand empty, as they were then. One axe in all, never two.
TEST_F(DashusAxeAfterAFall, LoadingTheSaveOfTheHireGivesTheAxeBackFromHisHand) {
    FallAndComeBackBy("Bt_Load");
    EXPECT_EQ(Bag(kStoneAxe), 1);
    EXPECT_EQ(AxesInDashusHand(), 0);
    EXPECT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu)) << "the save holds the hire";
    // Aunt Gui's word of the quarry, which the save was made before, is told again, and the pick's tasks come up:
    // what it takes passes at once, for the bag holds that.
    ListenToTheEnd();
    EXPECT_THAT(Tasks().GetAcceptTaskList(), testing::ElementsAre(kPickTask));
}
