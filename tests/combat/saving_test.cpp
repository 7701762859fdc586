/*
 * Checks what the talent and kill count systems write into the saved world. Each test changes a
 * system through its normal entry, a method call or a fired event, then saves into an empty
 * sDBGameWorld and reads the lists there.
 */
#include "combat/fight/kill_count_system.h"
#include "combat/talents/talent_system.h"
#include "combat_test.h"
#include "core/events.h"
#include "core/messages.h"
#include "save/db_game_world.h"
#include "support/game/ids.h"

namespace {

using DDBContent::sDBNode_KillCount;
using DDBContent::sDBNode_Talent;
using testing::ElementsAre;

constexpr int kTalentsNeverSaved[] = {1400, 1500};
constexpr int kBossTusk = 107;

using Saving = CombatTest;

TEST_F(Saving, TwoTalentsAreNeverSavedAndTheRestComeBack) {
    auto& talents = *Systems().talentSystem;
    talents.UpgradeToLevel(1, kTalentHealth, 2);
    // These are raised like any other talent, so their absence from the list comes from SaveToDB
    // and not from a failed upgrade.
    for (const int nTalentID : kTalentsNeverSaved) talents.UpgradeToLevel(1, nTalentID, 1);
    sDBGameWorld world;
    talents.SaveToDB(world);
    EXPECT_THAT(world.list_Talent, ElementsAre(sDBNode_Talent{1, kTalentHealth, 2}));
}

TEST_F(Saving, BossKillsAreCountedForTheBossesOfTheChallengesOnly) {
    // The second field is the number killed, so 1 and 2 add up to 3. The handler has run by the
    // time Fire returns, as no step is made before the count is read. An ID outside the challenges
    // is dropped and reads as 0.
    Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{kBossTusk, 1});
    Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{kBossTusk, 2});
    Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{999, 1});
    auto& kills = *Systems().killCountSystem;
    EXPECT_EQ(kills.GetDictionaryByID(kBossTusk), 3);
    EXPECT_EQ(kills.GetDictionaryByID(999), 0);

    sDBGameWorld world;
    kills.SaveToDB(world);
    EXPECT_EQ(world.list_BossKillCount.front(), (sDBNode_KillCount{kBossTusk, 3}));
}

}  // namespace
