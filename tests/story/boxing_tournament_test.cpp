/*
 * Plays boxing tournaments from the opening of the bracket to the move of the story machine, and
 * checks what the bracket, the opponents and the recorded results show on the way. The first
 * fixture builds a bare ring in the yard and ends bouts by reporting a death directly, so a test
 * decides who falls and when. There Open comes first, then a Confirm before each bout and one more
 * to leave the finished bracket. The second fixture walks the heroine through town and hall, with
 * the sign-up, the fee, a real blow and the way back.
 */
#include "story/setpieces/boxing_tournament.h"

#include <functional>

#include "buildings/staff/boxing_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "core/events.h"
#include "hud/input/hud_buttons.h"
#include "items/containers/container_system.h"
#include "story/function_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/scene_system.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using eFightOrder = CFSMSpecialFunction_Boxing::eFightOrder;

// Unit ids of the three boxers in the order the player meets them; Opponent compares them with an
// entity's nConfigID.
constexpr int kQuickSix = 351;
constexpr int kApprentice = 352;
constexpr int kStoneBlock = 353;
// States the story machine must end in. They differ from the numbers the ring is given: a win is
// set to 5 and ends in state 2, a loss is set to 20 and ends in state 3.
constexpr int kStateWon = 2;
constexpr int kStateLost = 3;

/// A ring at home whose tournament moves the story machine on by 5 when it is won and by 20 when it is lost. Its
/// boxers are plain fighters of the boxers' camp. The yard's own death screen is taken away: a ring has none.
class BoxingTournament : public FunctionTest {
protected:
    BoxingTournament() : FunctionTest(false) {
        engine::Scenes::FindNode("Fallen")->DestroyNow();
        Spawn(
            "CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: boxer, pTemplateGO: Boxer}]}\n"
            "children: {Boxer: {from: combat/fighter, CFightObj: {campID: 7}, CPropertyPart: {values: {201: 1, 202: "
            "1}}}}");
        // The two transforms lie four apart on one line: the first bout checks that the player is
        // put at x 18 and the boxer at x 22.
        ring = &Spawn(R"(
CFSMSpecialFunction_Boxing:
  m_nFSMParam_Win: 5
  m_nFSMParam_Lose: 20
  m_nPersonLibraryGroup: 1
  m_pPlayerSpwanTransform: Corner
  m_pPrefabSpwanTransform: Opposite
children: {Corner: {at: [18, 12]}, Opposite: {at: [22, 12], angle: 180}}
)");
        // Switched off until Open, so that a test can look at the HUD before the tournament takes
        // hold of it.
        ring->SetActive(false);
        // The ring's description names no machine, so it is handed the fixture's own, which
        // State() is checked against later.
        Piece().m_pFSMPart = machine;
        game.Step(2);
    }

    CFSMSpecialFunction_Boxing& Piece() const { return *ring->Get<CFSMSpecialFunction_Boxing>(); }
    // The results live in a game system and not on the ring, so they outlast hiding it. That is
    // how a ring opened a second time can know of the first win.
    static IBoxingSystem& Results() { return *Systems().boxingSystem; }
    // The bracket is a binary tree numbered from its root: 1 is the champion, 8 to 15 are the
    // eight starters, and the winner of a pair moves to half its number. The player starts at 15
    // and climbs through 7 and 3 to 1. The node is dereferenced unchecked, so an index must exist.
    const CFSMSpecialFunction_Boxing::CBoxingNode& Slot(int nIndex) const { return *Piece().Tree()->GetNode(nIndex); }
    /// Opens the ring and waits for its bracket.
    void Open() {
        ring->SetActive(true);
        game.Step(2);
    }
    /// Waits for the bracket's button and presses it; the banner that opens a bout then stands the game still.
    void Confirm() {
        // The limit of 12 leaves room for a lost bracket, which shows three rounds three seconds
        // apart before the button appears.
        game.StepUntil([&] { return game.IsShown("Bt_Confirm"); }, 12);
        game.Pass(0.5f);
        game.Click("Bt_Confirm");
        game.Step(2);
    }
    // Gives the first entity with this unit id that also has a fight object, or null when no such
    // boxer is in the scene. KnockDown uses the result unchecked, so the bout must have begun.
    static CEntity* Opponent(int nUnitID) {
        for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
            if (pEntity->nConfigID == nUnitID && pEntity->fightObj) return pEntity;
        }
        return nullptr;
    }
    /// The opponent goes down, and two seconds later the bracket moves on.
    void KnockDown(int nUnitID) {
        // The game stands still under the banner, so the two seconds after the knock-out could not
        // run while it is up.
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingStart); });
        // The death is reported straight to the fight object, so no blows need to be traded and
        // the bout ends at a known moment.
        Opponent(nUnitID)->fightObj->onDead({}, {});
        // A little over the two seconds that the bracket waits, so it has moved on when this
        // returns.
        game.Pass(2.2f);
    }
    static int Property(const CEntity& entity, int nKey) { return entity.propertyPart->GetFinal(nKey); }
    static std::vector<int> PanelLocks() {
        std::vector<int> listLock;
        // Inactive panels are counted too, since a locked panel may itself be hidden and would
        // otherwise drop out of the comparison.
        for (const auto* pPanel : engine::Scenes::FindAll<CUIInputPanelVisible>(engine::Inactive::Include)) {
            listLock.push_back(pPanel->GetHideLock());
        }
        return listLock;
    }

    engine::Node* ring = nullptr;
};

// Checks the seating. Boxers must sit where the tree brings them to the player in turn, while the
// exact seat within each range is left open.
TEST_F(BoxingTournament, TheFirstBracketSetsThePlayerAgainstTheFirstBoxerAndFillsTheRestFromThePeopleOfTheValley) {
    Open();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Boxing));
    EXPECT_EQ(Slot(15).szName, "阿禾");
    EXPECT_EQ(Slot(14).szName, "快腿小六");
    const int nSecond = Piece().FighterIndex(eFightOrder::Second);
    const int nLast = Piece().FighterIndex(eFightOrder::Last);
    // The pair 12 and 13 sends its winner to 6, which meets the player's 7 for place 3. Only from
    // there can a boxer be the second opponent.
    EXPECT_TRUE(nSecond == 12 || nSecond == 13);
    // Seats 8 to 11 all lead to 2, the other side of the final, so the last boxer can only be met
    // there.
    EXPECT_TRUE(nLast >= 8 && nLast <= 11);
    EXPECT_EQ(Slot(nSecond).szName, "铁匠的徒弟");
    EXPECT_EQ(Slot(nLast).szName, "石墩");
    std::vector<std::string> listFiller;
    // Of the six seats from 8 to 13, two belong to the named boxers, which leaves four for the
    // fillers.
    for (int nIndex = 8; nIndex <= 13; ++nIndex) {
        if (nIndex != nSecond && nIndex != nLast) listFiller.push_back(Slot(nIndex).szName);
    }
    EXPECT_THAT(listFiller, Each(testing::AnyOf("磨坊阿贵", "渔夫老江", "二愣子", "卖炭的", "红姑", "更夫")));
    // Sorting first matters, because unique drops only neighbours that are equal. With no
    // duplicates the range it returns is empty and begins at the list's end.
    std::ranges::sort(listFiller);
    EXPECT_EQ(std::ranges::unique(listFiller).begin(), listFiller.end()) << "four different people";
    // Places above the starters are undecided until a bout is fought, and an avatar of 0 marks
    // them as empty.
    for (int nIndex = 1; nIndex <= 7; ++nIndex) EXPECT_EQ(Slot(nIndex).nAvatarID, 0) << nIndex;
    EXPECT_THAT(PanelLocks(), Contains(1));
    game.Screenshot("story/boxing_bracket");
}

// Follows the player's name up the tree, one place for each bout won, then opens the ring again to
// see that the recorded win chooses stronger opponents.
TEST_F(BoxingTournament, WinningThreeBoutsMakesThePlayerChampionRecordsTheLevelAndTheNextTournamentIsHarder) {
    Open();
    Confirm();
    const CEntity* pFirst = Opponent(kQuickSix);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Property(*pFirst, DPropertyKey::hp_shangxian), 70);
    EXPECT_EQ(Property(*pFirst, DPropertyKey::gongji_gongjili_max), 5);
    EXPECT_NEAR(pFirst->GetNode().Position().x, 22, 0.01f);
    EXPECT_NEAR(CGameSceneMgr::GetCurrentCharacterEntity()->GetNode().Position().x, 18, 0.01f);
    game.Screenshot("story/boxing_banner");

    KnockDown(kQuickSix);
    EXPECT_EQ(Piece().CurrentOrder(), eFightOrder::Second);
    EXPECT_EQ(Slot(7).szName, "阿禾");
    EXPECT_TRUE(Slot(14).bIsDead);
    Confirm();
    EXPECT_EQ(Opponent(kQuickSix), nullptr) << "the first boxer has left the ring";
    KnockDown(kApprentice);
    EXPECT_EQ(Slot(3).szName, "阿禾");
    Confirm();
    KnockDown(kStoneBlock);

    EXPECT_EQ(Slot(1).szName, "阿禾");
    EXPECT_EQ(Results().GetLastWinBoxingID(), 1);
    EXPECT_TRUE(Results().IsWin_OrganiseCount(2)) << "tournaments are numbered from 2";
    game.Screenshot("story/boxing_champion");
    // The win is already recorded, but the story machine is checked only after this press closes
    // the champion's bracket.
    Confirm();
    EXPECT_EQ(State(), kStateWon);

    // Puts the machine back to its starting state, so that the second tournament does not begin
    // from the won state.
    machine->GotoTargetState(1);
    ring->SetActive(false);
    Open();
    Confirm();
    // The same unit id comes back with 120 health where it had 70, so the difference lies in the
    // group and not in the boxer.
    EXPECT_EQ(Property(*Opponent(kQuickSix), DPropertyKey::hp_shangxian), 120) << "the second group's first boxer";
}

TEST_F(BoxingTournament, KnockedOutInTheFirstBoutTheBracketRunsOnWithoutThePlayerAndTheLastBoxerTakesTheTitle) {
    Open();
    Confirm();
    // Stands for the player's own death. One step later the rest of the bracket is already
    // decided, although its rounds are still to be shown.
    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step();
    EXPECT_EQ(Slot(1).szName, "石墩");
    EXPECT_TRUE(Slot(15).bIsDead);
    // The count stands at 1 before any tournament has ended, as the hidden ring's test shows, so a
    // first loss brings it to 2.
    EXPECT_EQ(Results().GetOrganiseCount(), 2);
    EXPECT_FALSE(Results().IsWin_OrganiseCount(2));
    // Three rounds are shown, three seconds apart, before the button comes.
    game.Pass(5);
    EXPECT_FALSE(game.IsShown("Bt_Confirm"));
    game.Screenshot("story/boxing_lost");
    Confirm();
    EXPECT_EQ(State(), kStateLost);
}

TEST_F(BoxingTournament, TheFirstOutcomeEndsItSoADoubleKnockOutInTheFinalIsALossAlone) {
    Open();
    Confirm();
    KnockDown(kQuickSix);
    Confirm();
    KnockDown(kApprentice);
    Confirm();
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingStart); });
    // KnockDown would wait out the two seconds and let the win be settled. Here the player must
    // fall within that time, while the boxer's defeat is still pending.
    Opponent(kStoneBlock)->fightObj->onDead({}, {});
    Events::Fire(eMSG::Character_ExecuteDead);
    // Longer than the two seconds' delay, so a win left pending would be recorded now and show up
    // in the checks below.
    game.Pass(3);
    // A further death after the end must not count as another tournament.
    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step();
    EXPECT_EQ(Results().GetLastWinBoxingID(), 0);
    EXPECT_EQ(Results().GetOrganiseCount(), 2) << "one tournament, recorded once";
    EXPECT_EQ(Slot(1).szName, "石墩");
}

TEST_F(BoxingTournament, HidingTheRingMidwayGivesBackTheHudAndHearsNoMoreKnockOuts) {
    // Taken before the ring opens, so that the locks can be compared panel by panel once it is
    // gone.
    const std::vector<int> listBefore = PanelLocks();
    Open();
    HideWnd(eUIWnd::UI_Game_Boxing);
    ring->SetActive(false);
    EXPECT_EQ(PanelLocks(), listBefore);
    // With the ring hidden this must reach no tournament: had it been heard, the count would have
    // gone from 1 to 2.
    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step();
    EXPECT_EQ(Results().GetOrganiseCount(), 1);
    EXPECT_FALSE(Piece().IsRunning());
}

}  // namespace

namespace {

/// Lantern Town, with the boxing hall east of the road.
class TownRing : public GameTest {
protected:
    TownRing() {
        game.ArriveHome();
        Systems().sceneSystem->LoadScene(kTown, 0, true, true, eLoadingColor::White);
        Arrive(kTown);
    }
    void Arrive(int nSceneID) {
        // The scene's number changes before the arrival is complete, so the loading screen must
        // also be gone and the player's controls back before a test touches anything.
        game.StepUntil([&] {
            return Systems().sceneSystem->GetCurSceneID() == nSceneID && !IsWndVisible(eUIWnd::UI_Common_Loading) &&
                   IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
        });
    }
    static engine::Node& Hero() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    /// Walks with the key held until the condition holds.
    void WalkUntil(engine::Key key, const std::function<bool()>& condition) {
        game.Hold(key);
        game.StepUntil(condition, 6);
        // Without the release she would walk on through the steps that follow.
        game.Release(key);
    }
};

TEST_F(TownRing, TheHallIsNamedOverItsDoorAndTheUseButtonBeforeItLeadsIn) {
    // Near enough to the door for the use button, yet short of the place where walking in changes
    // the scene.
    Hero().SetPosition({24.6f, 0.6f, 0});
    game.Pass(0.5f);
    EXPECT_EQ(Systems().sceneSystem->GetCurSceneID(), kTown);
    EXPECT_TRUE(game.Sees("拳馆"));
    game.Screenshot("story/town_hall_door");
    ASSERT_TRUE(game.IsShown("Joystick_Operate"));
    EXPECT_EQ(Systems().sceneSystem->GetCurSceneID(), kTown) << "she is not yet in the door";
    game.Click("Joystick_Operate");
    Arrive(kBoxingHall);
}

TEST_F(TownRing, TheHallDoorLeadsToTheRingWhoseTournamentOpensToWhoeverStepsInAndTheDoorLeadsBack) {
    Hero().SetPosition({24.6f, 0.8f, 0});
    WalkUntil(engine::Key::W, [] { return Systems().sceneSystem->GetCurSceneID() == kBoxingHall; });
    Arrive(kBoxingHall);
    game.Screenshot("story/boxing_hall");

    // The poster by the ring signs her up for the day's tournament, on the morning after she came home.
    IClockSystem& clock = *Systems().clockSystem;
    // Goes 3600 game seconds past the turn of the day, so the time is well inside the new day and
    // not on its edge.
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + 3600);
    Hero().SetPosition({5.9f, 1.7f, 0});
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Pass(0.5f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.Pass(1);
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);

    // Into the ring up the steps of the gap in its south ropes: without the fee of twenty coins no tournament starts.
    const auto Coins = [] {
        return Systems().containerSystem->GetMaterialNumInContainer(1, eContainerTypeEnum::Bag, kCoinMaterialID);
    };
    Hero().SetPosition({8, 3.6f, 0});
    WalkUntil(engine::Key::W, [] { return Hero().Position().y > 5.6f; });
    // Gives a tournament time to open, so that its absence means it was refused and not merely
    // late.
    game.Pass(1);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Boxing)) << "no fee, no tournament";
    Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, kCoinMaterialID, 25, false);
    // She is put back outside the ropes, since it is the stepping in that starts a tournament and
    // she already stands inside.
    Hero().SetPosition({8, 3.6f, 0});
    WalkUntil(engine::Key::W, [] { return IsWndVisible(eUIWnd::UI_Game_Boxing); });
    // 25 coins less the fee of 20 leave 5.
    EXPECT_EQ(Coins(), 5) << "the fee is paid";
    game.StepUntil([&] { return game.IsShown("Bt_Confirm"); });
    game.Pass(0.5f);
    game.Click("Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingStart); });
    CEntity* pBoxer = nullptr;
    for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
        if (pEntity->nConfigID == kQuickSix) pBoxer = pEntity;
    }
    ASSERT_NE(pBoxer, nullptr);
    EXPECT_EQ(pBoxer->fightObj->GetMaxHP(), 70);
    // She walked in at x 8, so 6.8 shows that the bout has placed her in her corner.
    EXPECT_NEAR(Hero().Position().x, 6.8f, 0.05f);
    const auto HeroHP = [] { return CGameSceneMgr::GetCurrentCharacterEntity()->fightObj->GetCurHP(); };
    const int nHealth = HeroHP();
    // He sizes his opponent up for a while before the first blow.
    game.StepUntil([&] { return HeroHP() < nHealth; }, 10);
    game.Screenshot("story/boxing_in_the_ring");
    EXPECT_LT(HeroHP(), nHealth) << "he comes out swinging";

    // Losing the bout ends the tournament, and she is told to try again: patched up, she comes round in the hall. The
    // door leads back into the town, before the hall.
    Events::Fire(eMSG::Character_ExecuteDead);
    game.StepUntil([&] { return game.IsShown("Bt_Confirm"); }, 12);
    game.Pass(0.5f);
    game.Click("Bt_Confirm");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    // The hall counts as reached again only when the loading screen has gone and the controls are
    // back, so she is not moved too early.
    Arrive(kBoxingHall);
    Hero().SetPosition({8, 2, 0});
    WalkUntil(engine::Key::S, [] { return Systems().sceneSystem->GetCurSceneID() == kTown; });
    Arrive(kTown);
    EXPECT_NEAR(Hero().Position().x, 24.6f, 0.05f);
    EXPECT_NEAR(Hero().Position().y, 0.9f, 0.05f);
}

}  // namespace
