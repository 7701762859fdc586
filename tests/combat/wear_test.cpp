/*
 * Checks what worn equipment does to the player's character: property gains, buff chances, bound
 * buffs and wear. The fixture adds two charms that bind the same buff to the tables and loads a
 * hero with the custom ID 1 beside a stranger without one. Wear takes an item through creation,
 * bag and equipping and returns its UID, which TakeOff and the refit and endurance checks use.
 */
#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/property_part.h"
#include "combat_test.h"
#include "core/events.h"
#include "core/game_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "world/clock/clock_system.h"

namespace {

constexpr int kKeyAttackMin = 201;

/// The player's character, who wears bare hands and a bare head until it is given something.
class Wearing : public CombatTest {
protected:
    Wearing() {
        // Both charms name buff 9901 but go on different parts, 4 and 6, so they can be worn
        // together.
        AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType\n9901,护身,0");
        AddTableRows(eGameConfigType::Materiel, "Id,Name_Text,Class,Type\n9911,护身符,2,1\n9912,护身袋,2,1");
        AddTableRows(eGameConfigType::Equipment, "Id,EquipPart,BindBuffID\n9911,4,9901\n9912,6,9901");
        LoadArena(R"(Hero:
  from: combat/persistent_fighter
  CEntity: {nCustomID: 1}
  CEquipmentPart: {}
  CFightObj: {campID: 1}
Stranger: {from: combat/persistent_fighter, CEquipmentPart: {}})");
        game.Step();
    }
    static int Gain(int nKey, std::string_view szWho = "Hero") {
        // The -1 comes back for a key that has no entry, which tells it apart from a gain that is
        // present and 0.
        return PartOf<CPropertyPart>(szWho).GetValue(ePropValueType::Gain, nKey, -1);
    }
    static CBuffPart& Buffs() { return PartOf<CBuffPart>("Hero"); }
    static engine::Uid Wear(int nMaterialID) {
        // The item has to exist and lie in the bag before it is equipped from there.
        const engine::Uid UID = Materials().CreateMaterial(nMaterialID, 1, true)->UID();
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, UID, true);
        Systems().equipmentSystem->EquipEquipment(UID, kPlayer, kPlayer);
        return UID;
    }
    static void TakeOff(engine::Uid UID) { Systems().equipmentSystem->UnEquipEquipment(UID, kPlayer, kPlayer); }
};

TEST_F(Wearing, AWeaponInTheHandReplacesTheGainsOfTheBareHands) {
    EXPECT_EQ(Gain(kKeyAttackMin), 4);
    EXPECT_EQ(Gain(212), 0);
    Wear(kMachete);
    EXPECT_EQ(Gain(kKeyAttackMin), 16);
    // The stranger has no entry at all for this key: equipment of the player does not reach other
    // characters.
    EXPECT_EQ(Gain(kKeyAttackMin, "Stranger"), -1);
}

TEST_F(Wearing, AFittedPartAddsItsValuesAndChancesButBindsNoBuff) {
    const engine::Uid machete = Wear(kMachete);
    Systems().refitSystem->AddRefit(machete, 1401);
    Systems().refitSystem->AddRefit(machete, kBarbs);
    // The refits are put on a weapon already in the hand, so the change is announced here for the
    // hero's values to take them in.
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{kPlayer});
    EXPECT_EQ(Gain(210), 20);
    EXPECT_EQ(*PartOf<CATKBuffPart>("Hero").GetAllBuffPro()->Find(kBleeding), 45);
    // A part raises the chance of bleeding on a hit; it must not make its wearer bleed.
    EXPECT_FALSE(Buffs().HaveBuff(kBleeding));
}

TEST_F(Wearing, ABuffBoundTwiceStaysWhileEitherIsWornAndGoesWithBoth) {
    const engine::Uid neck = Wear(kNeckCharm);
    const engine::Uid back = Wear(kBackCharm);
    EXPECT_TRUE(Buffs().HaveBuff(kCharmBuff));
    // Taking off one charm must not remove a buff that the other still binds.
    TakeOff(neck);
    EXPECT_TRUE(Buffs().HaveBuff(kCharmBuff));
    TakeOff(back);
    EXPECT_FALSE(Buffs().HaveBuff(kCharmBuff));
}

TEST_F(Wearing, ABoundBuffThatSomethingElseGaveGoesWithTheEquipmentToo) {
    // The buff is there before the charm and from another source, yet taking the charm off removes
    // it.
    Buffs().AddBuff(kCharmBuff, engine::Uid::None);
    TakeOff(Wear(kNeckCharm));
    EXPECT_FALSE(Buffs().HaveBuff(kCharmBuff));
}

TEST_F(Wearing, TheLampHelmetWearsOneStepForEveryTwoTicksAndAJumpAllAtOnce) {
    const engine::Uid helmet = Wear(kLampHelmet);
    CMaterial& lamp = *FindMaterial(helmet);
    const int nFull = lamp.nEndurance();
    // One step of endurance goes for each 60 seconds of game time, so the first 30 change nothing
    // and the next 30 take one. A jump of 3600 seconds takes 60 steps at once, 61 in all.
    game.PassGameTime(30s);
    EXPECT_EQ(lamp.nEndurance(), nFull);
    game.PassGameTime(30s);
    EXPECT_EQ(lamp.nEndurance(), nFull - 1);

    Systems().clockSystem->AddGameTime(3600);
    EXPECT_EQ(lamp.nEndurance(), nFull - 61);
}

}  // namespace
