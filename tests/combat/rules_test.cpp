/*
 * Checks the arithmetic of a hit and who takes part in it. The first tests call HitRules,
 * sFightData and CPropValue directly, with no scene, so each expected number follows from the
 * inputs beside it. The later ones load a small arena and go through parts and systems, because
 * the gain of a weapon depends on what is equipped, and an area attack on camps and positions.
 */
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "combat/fight/hit_rules.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/prop_value.h"
#include "combat_test.h"
#include "core/game_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/ids.h"
#include "support/log_watch.h"

namespace {

// The gain and the defence values are percentages; nDamage is the whole number expected after
// rounding.
struct sDamageCase {
    int nATK, nDamageGain, nAttackEnum;
    std::vector<sDefenseEnumNode> listDefense;
    int nDamage;
};

TEST(HitDamage, ComesOutOfSinglePrecisionRoundedUpAndScaledByEveryMatchingDefence) {
    // 25 with a gain of 20 gives 31, not 30: in single precision the product lands a hair above 30
    // and is then rounded up. A gain below -100 stops at 0 instead of turning negative. Two
    // defences of -50 against one type multiply, 100 to 50 to 25, where adding them would leave 0.
    // Attack type 0 is not scaled even by a defence listed under 0.
    const sDamageCase cases[] = {
        {25, 20, 0, {}, 31},          {25, 0, 0, {}, 25},
        {40, -100, 0, {}, 0},         {40, -250, 0, {}, 0},
        {100, 0, 2, {{2, -30}}, 70},  {100, 0, 2, {{2, 50}}, 150},
        {100, 0, 2, {{2, -100}}, 0},  {100, 0, 2, {{3, -50}}, 100},
        {100, 0, 0, {{0, -50}}, 100}, {100, 0, 2, {{2, -50}, {2, -50}}, 25},
    };
    for (const auto& c : cases) {
        const sFightData data{.nAttackEnum = c.nAttackEnum, .nATK = c.nATK, .nDamageGain = c.nDamageGain};
        EXPECT_EQ(HitRules::Damage(data, c.listDefense), c.nDamage) << c.nATK << " with " << c.nDamageGain;
    }
}

// A second change for a type goes into the entry it already has, so -20 and -20 become one node of
// -40. Separate nodes would multiply in Damage and take off less than 40 percent.
TEST(HitDamage, DefencesAddUpByAttackType) {
    std::vector<sDefenseEnumNode> listDefense;
    HitRules::ChangeDefense(listDefense, 2, -20);
    HitRules::ChangeDefense(listDefense, 3, 10);
    HitRules::ChangeDefense(listDefense, 2, -20);
    ASSERT_EQ(listDefense.size(), 2u);
    EXPECT_EQ(listDefense[0].nPercentValue, -40);
}

TEST(HitPoints, AChangeStaysBetweenNothingAndTheMaximumWithoutWrapping) {
    constexpr int kMost = std::numeric_limits<int>::max();
    struct Case {
        int nCur, nChange, nMax, nAfter;
    };
    // The sum has to be bounded without overflowing int: kMost - 1 plus kMost stays at kMost, and
    // 3 plus the lowest int ends at 0. With a maximum of -1 the lower bound wins and the result is
    // 0.
    for (const Case c : {Case{5, 2, 8, 7}, Case{5, 9, 8, 8}, Case{5, -9, 8, 0}, Case{kMost - 1, kMost, kMost, kMost},
                         Case{3, std::numeric_limits<int>::min(), kMost, 0}, Case{3, 4, -1, 0}}) {
        EXPECT_EQ(HitRules::HPAfterChange(c.nCur, c.nChange, c.nMax), c.nAfter)
            << c.nCur << " + " << c.nChange << " within " << c.nMax;
    }
}

TEST(HitDamage, APlainCopyOfAnAttackSharesItsBuffsAndCopyDoesNot) {
    sFightData data{.dicBuff = std::make_shared<BuffChances>()};
    // Copying the struct copies only the shared_ptr, while Copy gives the new value a map of its
    // own. The chance is added after both copies are made, so it shows which of them still looks
    // at the same map.
    const sFightData shared = data;
    const sFightData own = data.Copy();
    (*data.dicBuff)[7] = 30;
    EXPECT_EQ(shared.dicBuff->size(), 1u);
    EXPECT_TRUE(own.dicBuff->empty());
}

struct sValueCase {
    int nOriginal, nGain, nPercent, nFinal;
};

TEST(PropertyValue, IsTheSumScaledByItsPercentAndTruncated) {
    // The result is (original + gain) * (100 + percent) / 100, cut towards zero: 7 at 50 percent
    // is 10.5 and gives 10, and -7 gives -10. A percentage below -100 counts as -100, so 100 at
    // -150 gives 0 and not -50.
    const sValueCase cases[] = {
        {100, 20, 0, 120}, {100, 0, -20, 80}, {7, 0, 50, 10}, {-7, 0, 50, -10},
        {100, 0, -100, 0}, {100, 0, -150, 0}, {3, 0, 10, 3},
    };
    for (const auto& c : cases) {
        CPropValue value;
        value.SetValue(ePropValueType::Original, c.nOriginal);
        value.SetValue(ePropValueType::Gain, c.nGain);
        value.SetValue(ePropValueType::Percent, c.nPercent);
        EXPECT_EQ(value.GetValue(ePropValueType::AfterCul), c.nFinal) << c.nOriginal << " at " << c.nPercent;
    }
}

TEST(PropertyValue, TheFinalValueCannotBeWritten) {
    // The refused write logs this line and leaves the value derived from Original, 5, in place.
    ExpectErrorLine("不能对AfterCul直接赋值");
    CPropValue value;
    value.SetValue(ePropValueType::Original, 5);
    value.SetValue(ePropValueType::AfterCul, 9);
    EXPECT_EQ(value.GetValue(ePropValueType::AfterCul), 5);
}

using AttackParts = CombatTest;

TEST_F(AttackParts, AChanceThatComesBackToNothingIsDroppedAndAGivenNothingIsKept) {
    LoadArena("Hero: {from: combat/persistent_fighter}");
    auto& buffs = PartOf<CATKBuffPart>("Hero");
    // 30 and -30 cancel out, which removes the entry for 7. For 8 there was no entry before, and a
    // change of 0 creates one that holds 0, so a missing key and a stored 0 are different states.
    buffs.ChangeBuffPro(7, 30);
    buffs.ChangeBuffPro(7, -30);
    buffs.ChangeBuffPro(8, 0);
    const auto& dicBuff = *buffs.GetAllBuffPro();
    EXPECT_FALSE(dicBuff.contains(7));
    ASSERT_TRUE(dicBuff.contains(8));
    EXPECT_EQ(*dicBuff.Find(8), 0);
}

TEST_F(AttackParts, TheGainOfAWeaponCountsWhileItIsInTheHandOfAPersistentCharacter) {
    LoadArena(
        "Hero: {from: combat/persistent_fighter, CEntity: {nCustomID: 1}}\nStranger: {from: "
        "combat/persistent_fighter}");
    auto& gains = PartOf<CATKGainPart>("Hero");
    // Both changes add up under the weapon's ID, but the total counts for nothing until that
    // weapon is in the hand.
    gains.ChangeValue(kClub, 10);
    gains.ChangeValue(kClub, 10);
    PartOf<CATKGainPart>("Stranger").ChangeValue(kClub, 10);
    EXPECT_EQ(gains.GetValueByShortcut(), 0);

    auto& containers = *Systems().containerSystem;
    containers.AddMaterialToContainer(1, eContainerTypeEnum::Bag, kClub, 1, false);
    // back() needs a list with something in it, so the club must be in the bag first; equipping
    // then goes by the UID of that one item, not by its ID in the tables.
    const CMaterial* pClub = containers.GetMaterielByConfigID(1, eContainerTypeEnum::Bag, kClub).back();
    Systems().equipmentSystem->EquipEquipment(pClub->UID(), 1, 1);
    EXPECT_EQ(gains.GetValueByShortcut(), 20);
    EXPECT_EQ(PartOf<CATKGainPart>("Stranger").GetValueByShortcut(), 0);
}

/// Two robbers side by side, and a townsman among them.
class Crowd : public CombatTest {
protected:
    Crowd() {
        LoadArena(R"(Common: {at: [5, 5], CTerritory: {fRadius: 8}}
RobberA: {from: combat/brawler, at: [5, 5], CFightObj: {campID: 10, pTerritory: Common}}
RobberB: {from: combat/brawler, at: [5.5, 5], CFightObj: {campID: 10, pTerritory: Common}}
Townsman: {from: combat/brawler, at: [5, 5.5], CFightObj: {campID: 2, pTerritory: Common}})");
        for (const char* szName : {"RobberA", "RobberB", "Townsman"}) {
            // Each unit is created before it is activated, and one step runs before a test looks
            // for units in a circle.
            PartOf<CFightObj>(szName).Create();
            PartOf<CFightObj>(szName).Active();
        }
        game.Step();
    }
};

TEST_F(Crowd, AnAreaAttackSparesTheAttackersFriendsAndACapOfNothingStillStrikesOne) {
    // Camp 1 strikes camp 10 but not camp 2. The townsman stands half a unit from the centre, well
    // inside the radius of 2, so only his camp can keep him at 100.
    const sFightData blow{.nCampID = 1, .nATK = 10, .v3AttackPos = {5, 4}};
    EXPECT_EQ(CFightUnit::AttackWithCircle({5, 5}, 2, blow, true, CFightUnit::kNoCap).size(), 2u);
    EXPECT_EQ(CFightUnit::AttackWithCircle({5, 5}, 2, blow, true, 0).size(), 1u);
    EXPECT_EQ(PartOf<CFightObj>("Townsman").GetCurHP(), 100);
    EXPECT_EQ(CFightUnit::SeekWithCircle({5, 5}, 2, blow, true).size(), 2u);
}

}  // namespace
