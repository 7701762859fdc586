/*
 * Checks buffs in two places: on the part of a raider in a scene, and in the buff system's records
 * for characters who are in none. The tests add their own table rows, then watch what is held, the
 * raider's running speed and the events fired. The raider's tests lean on an unslowed speed of
 * 3000, while the record tests move the game clock and ask the system to check what has run out.
 */
#include "combat/buffs/buff_part.h"
#include "combat/buffs/buff_system.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "combat_test.h"
#include "core/game_system.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"
#include "world/clock/clock_system.h"

namespace {

// No row is added for it here; the tests rely on it lowering the running speed below 3000.
constexpr int kBuffSlowed = 205;

/// A raider, whose buffs end with it.
class Buffs : public CombatTest {
protected:
    // The rows are read by column. 9902 names itself as the buff to add when full, 9903 covers
    // 9904, 9904 and 9905 cancel into 9906, and 9907 hinders 9905.
    Buffs() {
        AddTableRows(
            eGameConfigType::Buff,
            R"(Id,Name_Text,TimeType,MaxNumBuff,CoverBuffID,CancelBuffID,BuffAfterCancel,HinderBuffID,HinderNotTip
            9902,回旋,0,9902
            9903,暖身,0,,9904
            9904,寒意,0,,,9905,9906
            9905,冰封,0
            9906,霜冻,0
            9907,坚定,0,,,,,9905,1)");
        AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType,EffectID\n9912,一惊,1,101");
        LoadArena("Raider: {from: combat/creatures/raider}");
        game.Step();
    }
    static CBuffPart& Part() { return PartOf<CBuffPart>("Raider"); }
    static int RunSpeed() { return PartOf<CPropertyPart>("Raider").GetFinal(DPropertyKey::s_yisu_paobu); }
};

TEST_F(Buffs, ABuffAddedWhileThePartIsHiddenActsOnceWhenItIsShownAgain) {
    Part().AddBuff(kBuffSlowed, engine::Uid::None);
    // Measured with the part enabled, as the reference for the hidden case. A buff applied both on
    // adding and on enabling would give a different speed, and one removal might not bring back
    // 3000.
    const int nSlowedOnce = RunSpeed();
    Part().RemoveBuff(kBuffSlowed);
    EXPECT_LT(nSlowedOnce, 3000);

    Part().SetEnabled(false);
    Part().AddBuff(kBuffSlowed, engine::Uid::None);
    Part().SetEnabled(true);
    EXPECT_EQ(RunSpeed(), nSlowedOnce);
    Part().RemoveBuff(kBuffSlowed);
    EXPECT_EQ(RunSpeed(), 3000);
}

// Both adds report success and one piece remains: the row's reference to itself ends in a logged
// error instead of going round without end.
TEST_F(Buffs, ABuffThatAddsItselfWhenFullIsRefusedTheSecondTimeRound) {
    ExpectErrorLine("adds itself");
    EXPECT_TRUE(Part().AddBuff(9902, engine::Uid::None));
    EXPECT_TRUE(Part().AddBuff(9902, engine::Uid::None));
    EXPECT_EQ(Part().GetBuff(9902)->GetCurNum(), 1);
}

TEST_F(Buffs, CoverCancelAndHinderDecideWhatStays) {
    CEventLog log{eMSG::Entity_AddBuff, eMSG::Entity_RemoveBuff, eMSG::Entity_ResetBuff};
    Part().AddBuff(9904, engine::Uid::None);
    Part().AddBuff(9903, engine::Uid::None);
    EXPECT_FALSE(Part().HaveBuff(9904));
    EXPECT_TRUE(Part().HaveBuff(9903));

    Part().AddBuff(9905, engine::Uid::None);
    // False means that 9904 itself was not added, yet the call still changed something: it took
    // 9905 away and put 9906 in its place.
    EXPECT_FALSE(Part().AddBuff(9904, engine::Uid::None));
    EXPECT_FALSE(Part().HaveBuff(9904));
    EXPECT_FALSE(Part().HaveBuff(9905));
    EXPECT_TRUE(Part().HaveBuff(9906));

    Part().AddBuff(9907, engine::Uid::None);
    EXPECT_FALSE(Part().AddBuff(9905, engine::Uid::None));
    EXPECT_TRUE(Part().AddBuff(9906, engine::Uid::None));
    using enum eMSG::EVENT;
    // In order: 9904 added, then removed for 9903, which is added; 9905 added, then removed for
    // 9906, which is added; 9907 added; 9906 reset, as it was already held. The hindered 9905
    // leaves no event.
    EXPECT_THAT(log.listEvent,
                testing::ElementsAre(Entity_AddBuff, Entity_RemoveBuff, Entity_AddBuff, Entity_AddBuff,
                                     Entity_RemoveBuff, Entity_AddBuff, Entity_AddBuff, Entity_ResetBuff));
}

TEST_F(Buffs, ABuffThatActsOnceIsOverAtOnceAndSaysNothing) {
    CEventLog log{eMSG::Entity_AddBuff, eMSG::Entity_RemoveBuff, eMSG::Entity_ResetBuff};
    int nCallbacks = 0;
    Part().onBuffAdd.Add(&Named("Raider"), [&](int) { ++nCallbacks; });
    // True although nothing is held afterwards, so callers cannot take the result to mean that
    // HaveBuff will be true.
    EXPECT_TRUE(Part().AddBuff(9912, engine::Uid::None));
    EXPECT_FALSE(Part().HaveBuff(9912));
    EXPECT_EQ(RunSpeed(), 3000);
    EXPECT_TRUE(log.listEvent.empty());
    EXPECT_EQ(nCallbacks, 0);
}

TEST_F(Buffs, HidingTheRaiderEndsItsBuffsWithoutAWord) {
    Part().AddBuff(kBuffSlowed, engine::Uid::None);
    // Created after the buff is added, so that it could only catch a removal.
    CEventLog log{eMSG::Entity_RemoveBuff};
    Named("Raider").SetActive(false);
    Named("Raider").SetActive(true);
    EXPECT_FALSE(Part().HaveBuff(kBuffSlowed));
    EXPECT_EQ(RunSpeed(), 3000);
    EXPECT_TRUE(log.listEvent.empty());
}

TEST_F(Buffs, ATimedBuffWithoutCyclesIsAFaultOfItsRowAndHasNoProgress) {
    AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType,KeepTime\n9913,一瞬,2,0\n9914,片刻,2,4\n9915,久伤,0,");
    Part().AddBuff(9913, engine::Uid::None);
    Part().AddBuff(9914, engine::Uid::None);
    ExpectErrorLine("GetConfig().nKeepCycle 非法");
    // A KeepTime of 0 leaves no cycles to measure progress against, so the answer is -1. 9914 has
    // 4 cycles and starts at 0.
    EXPECT_EQ(Part().GetBuff(9913)->GetProgress(), -1);
    EXPECT_EQ(Part().GetBuff(9914)->GetProgress(), 0);
    Part().AddBuff(9915, engine::Uid::None);
    EXPECT_EQ(Part().GetBuff(9915)->GetProgress(), -1) << "an untimed buff has no progress";
}

/// Buffs of characters who are in no scene, as the save keeps them.
class SavedBuffs : public CombatTest {
protected:
    // The clock can only be moved by a difference, so the wanted time is turned into a step from
    // now. The tests give rising times, which keeps that step positive.
    static void SetClock(int nGameTime) { Systems().clockSystem->AddGameTime(nGameTime - Clock::Now()); }
    static IBuffSystem& System() { return *Systems().buffSystem; }
};

TEST_F(SavedBuffs, ARecordCatchesUpWithTheClockAndGoesWhenItsTimeIsUp) {
    AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType,KeepTime\n9908,倦意,2,4\n9909,余温,3,60\n9910,旧伤,0,");
    SetClock(145000);
    sDBGameWorld world;
    // Each record holds the character, the buff, its cycle, its start time and its count. The
    // first catches up from cycle 1 to 3 by 145000, while 9910 is untimed and keeps its saved 7.
    world.list_Buff = {{5, 9908, 1, 140000, 1}, {5, 9910, 7, 100, 2}, {6, 9909, 0, 144000, 1}};
    System().LoadFromDB(world);
    EXPECT_EQ(System().GetBuff(5, 9908)->nCurCycle(), 3);
    EXPECT_EQ(System().GetBuff(5, 9910)->nCurCycle(), 7);

    CEventLog log{eMSG::BuffSystem_RemoveBuff};
    // 9909 began at 144000 and still holds after 1790, but no longer after 3700. CheckValidAll has
    // to be called after the clock moves for the records to be checked here.
    SetClock(145790);
    System().CheckValidAll();
    EXPECT_TRUE(System().GetBuff(6, 9909));
    SetClock(147700);
    System().CheckValidAll();
    EXPECT_FALSE(System().GetBuff(5, 9908));
    EXPECT_FALSE(System().GetBuff(6, 9909));
    EXPECT_TRUE(System().GetBuff(5, 9910));
    EXPECT_EQ(log.listEvent.size(), 2u);

    sDBGameWorld saved;
    System().SaveToDB(saved);
    EXPECT_THAT(saved.list_Buff, testing::ElementsAre(DDBContent::sDBNode_Buff{5, 9910, 7, 100, 2}));
}

TEST_F(SavedBuffs, AddingKeepsAnExistingRecordAndFiresEvenWhenNothingIsMade) {
    AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType,KeepTime\n9910,旧伤,0,");
    CEventLog log{eMSG::BuffSystem_AddBuff};
    System().AddBuff(5, 9910, 100, false)->SetCycle(3);
    // The later time 900 does not restart the record: the cycle is still the 3 set on the first
    // one.
    EXPECT_EQ(System().AddBuff(5, 9910, 900, true)->nCurCycle(), 3);
    EXPECT_EQ(System().AddBuff(0, 9910, 900, true), nullptr);
    EXPECT_EQ(System().AddBuff(5, 12345, 900, true), nullptr);
    // Four adds but three events: the first passed false. The other three fire although one found
    // an existing record and two returned null, for character 0 and for an id without a row.
    EXPECT_EQ(log.listEvent.size(), 3u);
    EXPECT_TRUE(System().GetBuffList(7).empty());
}

}  // namespace
