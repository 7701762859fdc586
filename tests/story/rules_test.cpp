/*
 * The tests run condition rows and action rows through their two factories against the real game
 * systems. The fixture makes one fighter the current character, and each test sets up what a row
 * reads: the bag, a saved machine state, scene ownership or a talent limit. Single conditions are
 * mostly built in code by Row and judged by Holds, so they need no table. Group tests first add
 * rows through Conditions or Actions, then call the factory with the group's ID.
 */
#include "combat/entity.h"
#include "combat/talents/talent_system.h"
#include "core/client_global.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "story/action_factory.h"
#include "story/condition_factory.h"
#include "story/fsm/fsm_system.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

// The group ID under which the tests add their own rows; the reply test also uses the next number
// for a second group.
constexpr int kGroup = 90001;

/// The player at home, with rows of the test's own in the condition and action tables.
class Rules : public GameTest {
protected:
    // The fighter becomes the current character last, once home is loaded and the node exists. Me
    // and MyID both ask for that character, so nothing below works before this has run.
    Rules() {
        game.ArriveHome();
        engine::Node& player = Spawn("from: combat/fighter\nCEntity: {nCustomID: 1}");
        game.Step();
        CGameSceneMgr::SetCharacterEntity(player.Get<CEntity>());
    }
    // CGameSceneMgr holds the current character, not the fixture, so it is taken out here, before
    // the base class's destructor runs.
    ~Rules() override { CGameSceneMgr::RemoveCharacterEntity(CGameSceneMgr::GetCurrentCharacterEntity()); }

    // The same character goes by two keys: the factories take this Uid, while the containers and
    // the talent system take the custom ID from MyID.
    static engine::Uid Me() { return CGameSceneMgr::GetCurrentCharacterUID(); }
    static int MyID() { return CGameSceneMgr::GetCurrentChararcterCustomID(); }
    static IContainerSystem& containers() { return *Systems().containerSystem; }
    static void Give(int nMaterialID, int nNum) {
        containers().AddMaterialToContainer(MyID(), eContainerTypeEnum::Bag, nMaterialID, nNum, false);
    }
    static int Held(int nMaterialID) {
        return containers().GetMaterialNumInContainer(MyID(), eContainerTypeEnum::Bag, nMaterialID);
    }
    // Builds a row without a group, to be handed straight to the factory. Both parameters stay
    // text, as in the table, so a test can pass spaces, signs or words that are not numbers.
    static sConditionConfig Row(sConditionConfig::eConditionType eType, std::string szParam_1,
                                std::string szParam_2 = {}, bool bDestroy = false) {
        return {
            .eType = eType, .szParam_1 = std::move(szParam_1), .szParam_2 = std::move(szParam_2), .bDestroy = bDestroy};
    }
    static bool Holds(const sConditionConfig& config, float fCount = 1) {
        return CConditionFactory::Instance().Judge(Me(), config, fCount);
    }
    // Each line follows the header's column order: "90001,0,5001,2,1" is a row of group 90001 that
    // asks for 2 of material 5001 and takes them when executed.
    static void Conditions(std::string_view szRows) {
        AddTableRows(eGameConfigType::Condition, fmt::format("GroupID,Type,Param_1,Param_2,Destroy\n{}", szRows));
    }
    static void Actions(std::string_view szRows) {
        AddTableRows(eGameConfigType::Action, fmt::format("GroupId,Type,Param_1,Param_2\n{}", szRows));
    }
};

using Kind = sConditionConfig::eConditionType;

TEST_F(Rules, AGroupHoldsWhenEveryRowHoldsAndAMissingGroupAlwaysHolds) {
    Conditions(fmt::format("{0},0,{1},2,1\n{0},0,{2},1,1", kGroup, kWood, kStone));
    const CConditionFactory& factory = CConditionFactory::Instance();
    // Neither group 0 nor an ID without rows sets a condition, so both hold, and executing such a
    // group takes nothing and must do no harm.
    EXPECT_TRUE(factory.JudgeGroup(Me(), 0));
    EXPECT_TRUE(factory.JudgeGroup(Me(), 424242));
    factory.ExecuteGroup(Me(), 424242);

    Give(kWood, 2);
    // The wood row is met and the stone row is not, which is enough to fail the group.
    EXPECT_FALSE(factory.JudgeGroup(Me(), kGroup));
    Give(kStone, 1);
    EXPECT_TRUE(factory.JudgeGroup(Me(), kGroup));
    // The count multiplies every row: at 2 the group wants 4 wood and 2 stone, and the bag holds 2
    // and 1.
    EXPECT_FALSE(factory.JudgeGroup(Me(), kGroup, 2));

    // Both rows have Destroy set, so at the default count of 1 the 2 wood and the 1 stone are
    // taken.
    factory.ExecuteGroup(Me(), kGroup);
    EXPECT_EQ(Held(kWood), 0);
    EXPECT_EQ(Held(kStone), 0);
}

TEST_F(Rules, AMaterialRowNeedsTheRaisedProductOfItsAmountAndTheCount) {
    Give(kWood, 4);
    struct sCase {
        std::string szMaterial, szAmount;
        float fCount;
        bool bHolds;
    };
    // The bag holds exactly 4 wood, so each answer turns on how the text is read. Spaces around a
    // number and a leading plus are accepted. "4x" is not read as 4, or the row would hold. An
    // amount of 0 asks for nothing and holds, while an unknown or empty material fails.
    for (const sCase& c : std::vector<sCase>{
             {"5001", "3", 1.5f, false},  // 4.5 is raised to 5
             {"5001", "3", 1.2f, true},   // 3.6 to 4
             {" 5001 ", "+4", 1, true},
             {"5001", "0", 1, true},
             {"5002", "1", 1, false},
             {"5001", "4x", 1, false},
             {"99999", "1", 1, false},
             {"", "1", 1, false},
         }) {
        SCOPED_TRACE(fmt::format("{} x {} at {}", c.szMaterial, c.szAmount, c.fCount));
        EXPECT_EQ(Holds(Row(Kind::Materiel, c.szMaterial, c.szAmount), c.fCount), c.bHolds);
    }
}

TEST_F(Rules, AMaterialRowWordsWhatIsHeldAndNeededAndTakesOnlyWhenItSaysSo) {
    Give(kWood, 2);
    const CConditionFactory& factory = CConditionFactory::Instance();
    const sConditionConfig keep = Row(Kind::Materiel, "5001", "5");
    EXPECT_EQ(factory.GetShortText(Me(), keep, 1), "2/5");
    EXPECT_THAT(factory.GetText(Me(), keep, 1), testing::StartsWith("2/5 "));
    EXPECT_FALSE(factory.GetIcon(Me(), keep, 1).empty());
    EXPECT_FALSE(factory.GetFlowTipsTitle(Me(), keep, 7).empty());

    // Without the destroy flag a row is only a check: it is met here, and executing it still
    // leaves both pieces of wood.
    factory.Execute(Me(), Row(Kind::Materiel, "5001", "1"), 1);
    EXPECT_EQ(Held(kWood), 2);
    factory.Execute(Me(), Row(Kind::Materiel, "5001", "5", true), 1);  // too few: nothing is taken
    EXPECT_EQ(Held(kWood), 2);
    // Taking rounds as judging does: 1 x 1.5 is raised to 2, so both pieces go.
    factory.Execute(Me(), Row(Kind::Materiel, "5001", "1", true), 1.5f);
    EXPECT_EQ(Held(kWood), 0);

    const sConditionConfig unknown = Row(Kind::Materiel, "99999", "1");
    EXPECT_EQ(factory.GetText(Me(), unknown, 1), "");
    EXPECT_EQ(factory.GetIcon(Me(), unknown, 1), "");
    // End lies outside the kinds that can be judged. Such a row fails and gives empty text.
    sConditionConfig outside = keep;
    outside.eType = Kind::End;
    EXPECT_FALSE(factory.Judge(Me(), outside, 1));
    EXPECT_EQ(factory.GetShortText(Me(), outside, 1), "");
    // A scene row has no held and needed amounts to word, so its short text is empty.
    EXPECT_EQ(factory.GetShortText(Me(), Row(Kind::SceneOwn, "150", "1"), 1), "");
}

TEST_F(Rules, AnEmptyBagRowHoldsWhereItCannotLook) {
    // This kind answers the other way round from a material row: an ID that is unknown or not a
    // number makes it hold.
    EXPECT_TRUE(Holds(Row(Kind::MaterialIsNull, "5001")));
    EXPECT_TRUE(Holds(Row(Kind::MaterialIsNull, "99999")));
    EXPECT_TRUE(Holds(Row(Kind::MaterialIsNull, "wood")));
    Give(kWood, 1);
    EXPECT_FALSE(Holds(Row(Kind::MaterialIsNull, "5001")));
    // The wood is still in the bag, but an empty Uid leads to no character and so to no bag, and
    // the row holds.
    EXPECT_TRUE(CConditionFactory::Instance().Judge(engine::Uid{}, Row(Kind::MaterialIsNull, "5001"), 1));
}

TEST_F(Rules, AMachineRowComparesTheSavedStateAndCountsAnUnsavedMachineAsInStateZero) {
    // Machine 777 has no saved state yet and counts as 0. The row asks for at least its second
    // parameter: 0 reaches 0 and -3, but not 1.
    EXPECT_TRUE(Holds(Row(Kind::FSM_EqualAndBigger, "777", "0")));
    EXPECT_TRUE(Holds(Row(Kind::FSM_EqualAndBigger, "777", "-3")));
    EXPECT_FALSE(Holds(Row(Kind::FSM_EqualAndBigger, "777", "1")));
    // Machine ID 0 fails even for state 0, which an unsaved machine with any other ID used here
    // would meet.
    EXPECT_FALSE(Holds(Row(Kind::FSM_EqualAndBigger, "0", "0")));
    Systems().FSMSystem->GetData(777)->SetState(20);
    EXPECT_TRUE(Holds(Row(Kind::FSM_EqualAndBigger, "777", "20")));
    EXPECT_FALSE(Holds(Row(Kind::FSM_EqualAndBigger, "777", "21")));
}

TEST_F(Rules, SceneRowsReadOwnershipArrivalAndLists) {
    Systems().sceneSystem->GetScene(kForest)->SetOwn(true);
    struct sCase {
        sConditionConfig config;
        bool bHolds;
    };
    // For SceneOwn the second parameter must be 0 or 1; 2 fails whether the scene is owned or not,
    // and an unknown scene fails even when asked to be unowned. A list is read from the left and
    // holds at its first owned scene. So "110+x" holds before x is reached, "x+110" fails at x,
    // and the empty entry in "150++110" is skipped.
    for (const sCase& c : std::vector<sCase>{
             {Row(Kind::SceneOwn, "110", "1"), true},
             {Row(Kind::SceneOwn, "110", "0"), false},
             {Row(Kind::SceneOwn, "150", "0"), true},
             {Row(Kind::SceneOwn, "110", "2"), false},
             {Row(Kind::SceneOwn, "150", "2"), false},
             {Row(Kind::SceneOwn, "4444", "0"), false},
             {Row(Kind::SceneListOwn, "150++110"), true},
             {Row(Kind::SceneListOwn, "x+110"), false},
             {Row(Kind::SceneListOwn, "110+x"), true},
             {Row(Kind::SceneListOwn, "150+4444"), false},
             {Row(Kind::SceneListOwn, ""), false},
             {Row(Kind::SceneArrive, "101"), true},
             {Row(Kind::SceneArrive, "150"), false},
             {Row(Kind::SceneArrive, "4444"), false},
         }) {
        SCOPED_TRACE(
            fmt::format("kind {} {} {}", static_cast<int>(c.config.eType), c.config.szParam_1, c.config.szParam_2));
        EXPECT_EQ(Holds(c.config), c.bHolds);
    }
}

TEST_F(Rules, AShownSceneRowFollowsTheWorldMapAndAGroupThatReachesItselfDoesNotHold) {
    // Scene 150 is shown from the start; scene 130 stays hidden until the quarry map is in the
    // bag.
    EXPECT_TRUE(Holds(Row(Kind::SceneShow, "150", "1")));
    EXPECT_TRUE(Holds(Row(Kind::SceneShow, "130", "0")));
    Give(kQuarryMap, 1);
    EXPECT_TRUE(Holds(Row(Kind::SceneShow, "130", "1")));

    // The quarry is shown by group 130, which now also asks whether the quarry is shown.
    Conditions(fmt::format("{0},5,{0},1,0", kQuarry));
    ExpectErrorLine("depends on itself");
    // Judging the group asks whether the quarry is shown, which judges the same group again. The
    // loop is cut with an error line and counts as not holding, although the map is still in the
    // bag.
    EXPECT_FALSE(CConditionFactory::Instance().JudgeGroup(Me(), kQuarry));
    EXPECT_FALSE(Systems().sceneSystem->GetScene(kQuarry)->CanShowInWorldMap());
}

TEST_F(Rules, ATalentRowComparesTheLevelWithTheLimitOfTheTable) {
    // Gives the current character a limit of 0 for talent 101, the starting point for the
    // comparisons below.
    AddTableRows(eGameConfigType::TalentLimit, fmt::format("Id,TalentId,BaseLevel\n{},101,0", MyID()));
    EXPECT_TRUE(Holds(Row(Kind::CharacterTalent, "101", "0")));
    EXPECT_FALSE(Holds(Row(Kind::CharacterTalent, "101", "1")));
    Systems().talentSystem->AddTalentLevelLimit(MyID(), 101, 1);
    // Raising the limit from 0 to 1 makes the row for 0 fail, so the level must match exactly; a
    // machine row would accept more.
    EXPECT_FALSE(Holds(Row(Kind::CharacterTalent, "101", "0")));
    EXPECT_TRUE(Holds(Row(Kind::CharacterTalent, "101", "1")));
    EXPECT_FALSE(Holds(Row(Kind::CharacterTalent, "999", "1")));
}

TEST_F(Rules, ActionRowsRunInOrderAndAFailedRowLeavesTheOthersToRun) {
    // Two gifts with other rows around them: the second row carries a word as its parameter and
    // the last has no type. The stone comes after the second row, so its arrival shows that the
    // group went on.
    Actions(fmt::format("{0},1,{1},2\n{0},3,first\n{0},1,{2},1\n{0},,110101", kGroup, kWood, kStone));
    // The log has to exist before the group runs, since it is what collects the tips sent
    // meanwhile.
    const CEventLog told({eMSG::ShowTips_Drop});
    CActionFactory::Instance().ExActionGroup(Me(), kGroup);
    EXPECT_EQ(Held(kWood), 2);
    EXPECT_EQ(Held(kStone), 1);
    // What is given comes with the line of what came into the bag.
    ASSERT_EQ(told.listPayload.size(), 2u);
    // The wood's line stands first, which shows that the gifts were made in the order of the rows.
    EXPECT_EQ(told.listPayload[0].Get<eMSG::sShowTips_Drop>()->szText, "获得 木头 ×2");
}

TEST_F(Rules, AReplyActionOpensTheDialogueOnceAndAWindowActionIgnoresOthers) {
    // The window row gets a group of its own, so it can be run with an empty Uid and with the
    // player before the dialogue is asked for.
    Actions(fmt::format("{0},5,4001\n{1},2,1,1", kGroup, kGroup + 1));
    const CActionFactory& factory = CActionFactory::Instance();
    factory.ExActionGroup(engine::Uid{}, kGroup + 1);
    factory.ExActionGroup(Me(), kGroup + 1);  // the null window is never there
    factory.ExActionGroup(Me(), kGroup);
    game.Pass(1);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    game.Screenshot("story/reply_action");
}

}  // namespace
