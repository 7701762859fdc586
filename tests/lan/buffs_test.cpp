/*
 * Drives the networked buff, talent and attack-gain parts of a single entity on one machine, and
 * the area trigger that lists entities. The fixture enters the game world, and its helper builds
 * an entity from an inline scene whose parts are all linked to that one entity. The tests then
 * change state through a part or a game system, and read it back from the part, the saved record,
 * the icon bar or the entity's properties. A buff part has to be activated before it takes buffs,
 * and talents are read one step after the entity is spawned. Rows that a test needs beyond the
 * game's tables are added before the entity is built.
 */
#include <limits>

#include "combat/buffs/buff_part.h"
#include "combat/buffs/buff_system.h"
#include "combat/properties/prop_value.h"
#include "combat/talents/talent_system.h"
#include "core/client_global.h"
#include "core/game_system.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "hud/fight/buff_world_ui.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "lan/combat/area_triggers.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/talent_part.h"
#include "lan/entities/property_part.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"

namespace {

using enum ePropValueType;
using LAN::CLanATKBuffPart;
using LAN::CLanATKGainPart;
using LAN::CLanBuffPart;
using LAN::CLanBuffWorldUI;
using LAN::CLanEntity;

// The tests that use this buff rely on two traits: it lowers s_yisu_paobu while it lasts, and it
// does not survive death.
constexpr int kSlowed = 205;

/// A networked entity that no network has taken up: it exists on this machine alone, so its buffs run here and its
/// icons and display are drawn here at once.
class LanBuffs : public GameTest {
protected:
    // Runs before each test body, so the world is already entered when the first entity is
    // spawned.
    LanBuffs() { CClientGlobal::Instance().EnterGameWorld(); }

    // Builds the whole entity in one go, with a display root for body and for head and an icon bar
    // as children. The id decides whose saved data it uses: the default makes it the player, while
    // the tests pass 0 for a creature that has no saved records or talents. Braces are doubled
    // because the text goes through fmt::format, which fills in the id alone.
    static CLanEntity& Entity(int nCustomID = kPlayer) {
        engine::Node& node = Spawn(fmt::format(R"({{
            NetIdentity: {{}},
            CLanEntity: {{nCustomID: {}}},
            CLanPropertyPart: {{m_listEditorValue: [{{nKey: 1, nEditorValue: 50}}, {{nKey: 2, nEditorValue: 50}},
                                              {{nKey: 101, nEditorValue: 3000}}]}},
            CLanFightObj: {{campID: 5}},
            CLanBuffPart: {{}},
            CLanATKBuffPart: {{}},
            CLanATKGainPart: {{}},
            CLanTalentPart: {{}},
            children: {{
              BuffBody: {{CBuffDisplayRoot: {{eDisplayRoot: Body}}}},
              BuffHead: {{CBuffDisplayRoot: {{eDisplayRoot: Head}}}},
              Bar: {{from: ui/fight/world_buff_bar, CBuffWorldUI: none, CLanBuffWorldUI: {{m_pTemplate: Slot}}}}
            }}
        }})",
                                               nCustomID));
        return *node.Get<CLanEntity>();
    }
    static CLanBuffPart& Buffs(CLanEntity& entity) { return *entity.buffPart; }
    static CLanBuffWorldUI& Bar(CLanEntity& entity) { return *Buffs(entity).BuffWorldUI(); }
    // Looks under the player's id whichever entity is being tested, and gives null when no record
    // is held.
    static const CBuffSystemData* Record(int nBuffID) { return Systems().buffSystem->GetBuff(kPlayer, nBuffID); }
    static int Property(CLanEntity& entity, int nKey, ePropValueType eType) {
        return entity.propertyPart->GetValue(eType, nKey, 0);
    }
};

TEST_F(LanBuffs, ComeOnlyWhileThePartIsActiveAndThePlayersSavedRecordOutlivesAShutDown) {
    CLanEntity& me = Entity();
    CLanBuffPart& buffs = Buffs(me);
    EXPECT_FALSE(buffs.AddBuff(kBattered, nullptr)) << "not active yet";

    // The same add that was refused above now succeeds, so activation is the one thing that
    // differs.
    buffs.Active();
    ASSERT_TRUE(buffs.AddBuff(kBattered, nullptr));
    ASSERT_NE(Record(kBattered), nullptr);
    EXPECT_EQ(Record(kBattered)->nCurNum(), 1);
    EXPECT_NE(Bar(me).Item(kBattered), nullptr);

    // Shutting down empties the part and the bar but leaves the saved record, which is what the
    // next activation rebuilds both from.
    buffs.ShutDown();
    EXPECT_FALSE(buffs.HaveBuff(kBattered));
    EXPECT_NE(Record(kBattered), nullptr) << "the record stays for the next activation";
    EXPECT_EQ(Bar(me).ItemCount(), 0);

    buffs.Active();
    EXPECT_TRUE(buffs.HaveBuff(kBattered));
    EXPECT_NE(Bar(me).Item(kBattered), nullptr);
    // Unlike a shutdown, an explicit removal deletes the record too, so the buff would not return
    // on another activation.
    buffs.RemoveBuff(kBattered);
    EXPECT_EQ(Record(kBattered), nullptr);
    EXPECT_EQ(Bar(me).ItemCount(), 0);

    CLanEntity& creature = Entity(0);
    Buffs(creature).Active();
    Buffs(creature).AddBuff(kBattered, nullptr);
    EXPECT_TRUE(Buffs(creature).HaveBuff(kBattered));
    EXPECT_EQ(Record(kBattered), nullptr) << "an entity without a custom id keeps nothing";
}

// The last column names the buff to add once a row is at MaxNum. Row 9920 names itself, and 9921
// and 9922 name each other, so following them without a stop would never end.
TEST_F(LanBuffs, ARowThatAddsItselfWhenFullOrARingOfSuchRowsIsSkippedWithALogLine) {
    AddTableRows(eGameConfigType::Buff, R"(Id,Name_Text,TimeType,MaxNum,MaxNumBuff
        9920,回旋,0,1,9920
        9921,此起,0,1,9922
        9922,彼伏,0,1,9921)");
    ExpectErrorLine("adds itself");
    CLanEntity& me = Entity(0);
    Buffs(me).Active();
    EXPECT_TRUE(Buffs(me).AddBuff(9920, nullptr));
    // The first add fills the row, as its maximum is 1. This second one overflows into 9920 again,
    // which is skipped: the call still returns true and the count stays 1.
    EXPECT_TRUE(Buffs(me).AddBuff(9920, nullptr));
    EXPECT_EQ(Buffs(me).GetBuff(9920)->GetCurNum(), 1);

    // The self-adding row has already logged this text, so the ring is judged by the increase from
    // here.
    const int nSkipped = CountLogLines("adds itself");
    EXPECT_TRUE(Buffs(me).AddBuff(9921, nullptr));
    EXPECT_TRUE(Buffs(me).AddBuff(9922, nullptr));
    // Both rows are full by now, so 9921 leads to 9922 and that leads back to 9921, where the
    // chain is cut. Both buffs stay in place.
    EXPECT_TRUE(Buffs(me).AddBuff(9921, nullptr));
    EXPECT_TRUE(Buffs(me).HaveBuff(9921));
    EXPECT_TRUE(Buffs(me).HaveBuff(9922));
    EXPECT_GT(CountLogLines("adds itself"), nSkipped);
}

TEST_F(LanBuffs, DeathTakesEveryBuffButThoseThatKeep) {
    CLanEntity& me = Entity();
    Buffs(me).Active();
    Buffs(me).AddBuff(kBattered, nullptr);
    Buffs(me).AddBuff(kSlowed, nullptr);

    me.fightObj->onDead();

    EXPECT_TRUE(Buffs(me).HaveBuff(kBattered));
    EXPECT_FALSE(Buffs(me).HaveBuff(kSlowed));
    EXPECT_EQ(Bar(me).Item(kSlowed), nullptr);
}

TEST_F(LanBuffs, EffectsChangeTheEntitysOwnPropertiesAndAStrongStackStaysWithinAnInt) {
    AddTableRows(eGameConfigType::Effect,
                 R"(Id,Operation,TimeType,CycleTime,NumPercent,ActivePrarm,CyclePrarm,ShutDownPrarm
        9930,1,,,100,2=2000000000,,2=-2000000000)");
    // A maximum of 3 leaves room for the second stack, so the amount is held by the limit of an
    // int and not by the stack count.
    AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType,EffectID,MaxNum\n9931,神行,0,9930,3");
    CLanEntity& me = Entity(0);
    Buffs(me).Active();

    Buffs(me).AddBuff(kSlowed, nullptr);
    // The exact drop is left to the game's own row; what matters is that it goes below the 3000
    // the entity starts with and returns to just that on removal.
    EXPECT_LT(Property(me, DPropertyKey::s_yisu_paobu, AfterCul), 3000);
    Buffs(me).RemoveBuff(kSlowed);
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, AfterCul), 3000);

    Buffs(me).AddBuff(9931, nullptr);
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, Gain), 2000000000);
    Buffs(me).AddBuff(9931, nullptr);
    // Two stacks make 4000000000, past the int maximum of 2147483647, so the sum has to be clamped
    // and must not wrap to a negative value.
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, Gain), std::numeric_limits<int>::max())
        << "twice the amount, held at the top";
}

TEST_F(LanBuffs, MakeTheirDisplayOnlyFromANameThatOurOwnBuffRowsGive) {
    CLanEntity& me = Entity();
    CLanBuffPart& buffs = Buffs(me);
    // Counted beforehand so that the check below sees just the two refusals that follow.
    const int nWarnings = CountLogLines("no buff of ours shows the display");

    buffs.RpcAddDisplay("lan_player.prefab", eBuffDisplayRoot::Body);
    buffs.RpcAddDisplay("../../saves/world.db", eBuffDisplayRoot::Body);
    EXPECT_EQ(buffs.DisplayObject(), nullptr);
    EXPECT_EQ(CountLogLines("no buff of ours shows the display"), nWarnings + 2);

    // The display calls work before the part is activated. This name is accepted because a buff
    // row gives it, and the root argument picks the child it hangs from.
    buffs.RpcAddDisplay("buff_poisoned.prefab", eBuffDisplayRoot::Head);
    engine::Node* pDisplay = buffs.DisplayObject();
    ASSERT_NE(pDisplay, nullptr);
    EXPECT_EQ(pDisplay->Parent(), me.GetNode().Find("BuffHead"));
    buffs.RpcAddDisplay("buff_bleeding.prefab", eBuffDisplayRoot::Body);
    EXPECT_EQ(buffs.DisplayObject(), pDisplay) << "one display at a time";
    buffs.RpcDestroyDisplay("buff_bleeding.prefab");
    EXPECT_EQ(buffs.DisplayObject(), pDisplay) << "a request for another display";

    buffs.RpcDestroyDisplay("buff_poisoned.prefab");
    EXPECT_EQ(buffs.DisplayObject(), nullptr);
    // The node is detached yet still exists, so the old pointer can be read here; no step may come
    // between the removal and these checks.
    EXPECT_EQ(pDisplay->Parent(), nullptr) << "it lingers for its particles, at scale 0";
    EXPECT_EQ(pDisplay->LocalScale(), engine::Vec3{});

    // A buff asks for its own display, and takes it away when it ends.
    buffs.Active();
    buffs.AddBuff(kBleeding, nullptr);
    ASSERT_NE(buffs.DisplayObject(), nullptr);
    // No root is passed this time: the body comes from the buff's own data.
    EXPECT_EQ(buffs.DisplayObject()->Parent(), me.GetNode().Find("BuffBody"));
    buffs.RemoveBuff(kBleeding);
    EXPECT_EQ(buffs.DisplayObject(), nullptr);
}

TEST_F(LanBuffs, TheBarShowsTheSlotsItIsSentAndOnlyThoseOfShownBuffs) {
    CLanEntity& me = Entity();
    CLanBuffWorldUI& bar = Bar(me);
    // Neither this buff nor the unknown id below gets a slot, so the bar filters what it is sent.
    bar.Add(kStartled, 1, 3, 1, true);
    bar.Add(9999, 1, 3, 1, true);
    EXPECT_EQ(bar.ItemCount(), 0);

    bar.Refresh(kBleeding, 0.5f, 4, 1);
    CBuffWorldUIItem* pSlot = bar.Item(kBleeding);
    ASSERT_NE(pSlot, nullptr) << "a refresh makes the missing slot";
    EXPECT_TRUE(pSlot->GetNode().IsActiveSelf());
    EXPECT_FALSE(pSlot->pImg_Num->GetNode().IsActiveSelf()) << "no digit for one stack";
    // The fourth argument is the stack count. Going from 1 to 3 reuses the slot and turns its
    // digit on.
    bar.Add(kBleeding, 0.5f, 4, 3, false);
    EXPECT_EQ(bar.Item(kBleeding), pSlot) << "one slot a buff";
    EXPECT_TRUE(pSlot->pImg_Num->GetNode().IsActiveSelf());

    // A third argument of 0 still gives a slot.
    bar.Add(kPoisoned, 2, 0, 1, true);
    EXPECT_EQ(bar.ItemCount(), 2);
    bar.Remove(kBleeding);
    EXPECT_EQ(bar.Item(kBleeding), nullptr);
    bar.Clear();
    EXPECT_EQ(bar.ItemCount(), 0);
}

TEST_F(LanBuffs, FillTimesCountAMinuteForEachGapCycleAndASecondForEachRealTimeCycle) {
    using enum sBuffConfig::eTimeType;
    // From 1 to 3 there are two cycles, at 60 seconds each: 120.
    EXPECT_EQ(CLanBuffPart::CalculateFillTime(Cycle, 1, 3), 120);
    // From 4 to 10 there are six cycles, at one second each. The two kinds below do not run by
    // cycles and give 0 whatever the gap.
    EXPECT_EQ(CLanBuffPart::CalculateFillTime(RealTime, 4, 10), 6);
    EXPECT_EQ(CLanBuffPart::CalculateFillTime(Infinite, 0, 10), 0);
    EXPECT_EQ(CLanBuffPart::CalculateFillTime(Once, 0, 10), 0);
}

TEST_F(LanBuffs, AttackChancesDropAnEntryThatComesBackToZeroWhileWeaponGainsKeepTheirs) {
    CLanEntity& me = Entity();
    CLanATKBuffPart& chances = *me.atkBuffPart;
    chances.ChangeBuffPro(7, 0);
    EXPECT_TRUE(chances.GetAllBuffPro()->contains(7)) << "a new chance of 0 is kept";
    // Changes add up: 0 + 20 + 15 gives the 35 read below, and taking 35 away reaches 0, which
    // drops the entry that an initial 0 had been allowed to create.
    chances.ChangeBuffPro(7, 20);
    chances.ChangeBuffPro(7, 15);
    EXPECT_EQ(*chances.GetAllBuffPro()->Find(7), 35);
    chances.ChangeBuffPro(7, -35);
    EXPECT_FALSE(chances.GetAllBuffPro()->contains(7));

    CLanATKGainPart& gains = *me.atkGainPart;
    // The gain is stored under 501, but the lookup goes by the item in hand, so with none it reads
    // 0.
    gains.ChangeValue(501, 10);
    EXPECT_EQ(gains.GetValueByShortcut(), 0) << "nothing in the hand";
}

TEST_F(LanBuffs, TalentsApplyWhileThePartIsEnabledAndAnUpgradeReplacesTheLevelBelow) {
    Systems().talentSystem->UpgradeToLevel(kPlayer, kFleetTalent, 1);
    CLanEntity& me = Entity();
    // The talent was learned before the entity existed; this step lets the part start up and apply
    // it.
    game.Step();
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, Percent), 4);

    Systems().talentSystem->UpgradeToLevel(kPlayer, kFleetTalent, 2);
    // Level 2 gives 8 in place of the 4 from level 1. If the lower level were not taken back
    // first, this would read 12. It takes effect at once, with no step.
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, Percent), 8);
    Systems().talentSystem->UpgradeToLevel(2, kFleetTalent, 3);
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, Percent), 8) << "another character's talent";

    me.talentPart->SetEnabled(false);
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, Percent), 0);
    // Enabling applies the level that the talent system holds now, so the value returns to 8
    // without a new upgrade.
    me.talentPart->SetEnabled(true);
    EXPECT_EQ(Property(me, DPropertyKey::s_yisu_paobu, Percent), 8);

    // The player still has the talent at level 2, yet an entity with id 0 takes nothing from it.
    CLanEntity& creature = Entity(0);
    game.Step();
    EXPECT_EQ(Property(creature, DPropertyKey::s_yisu_paobu, Percent), 0);
}

TEST_F(LanBuffs, AnArcheryTalentGainsWhileItsBowIsInTheHand) {
    constexpr int kArcheryTalent = 2000;
    Systems().talentSystem->UpgradeToLevel(kPlayer, kArcheryTalent, 1);
    CLanEntity& me = Entity();
    game.Step();
    EXPECT_EQ(me.atkGainPart->GetValueByShortcut(), 0) << "an empty hand";

    auto& containers = *Systems().containerSystem;
    // The bow must be in the bag first: the next line takes the last match from the list, and
    // equipping goes by that item's UID.
    containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kBow, 1, false);
    const CMaterial* pBow = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, kBow).back();
    Systems().equipmentSystem->EquipEquipment(pBow->UID(), kPlayer, kPlayer);
    EXPECT_EQ(me.atkGainPart->GetValueByShortcut(), 20);

    // The bow is still in the hand, so the drop from 20 to 0 comes from the talent part alone.
    me.talentPart->SetEnabled(false);
    EXPECT_EQ(me.atkGainPart->GetValueByShortcut(), 0) << "the talent's gain is taken back, its entry kept at 0";
}

using LAN::CLanColliderTrigger;

TEST_F(LanBuffs, AnAreaListsAnEntityOnceWhateverItsCollidersAndOnlyByItsOwnBody) {
    // The area sits at the origin with a radius of 2, so the walker at 5 starts outside, while its
    // pet, at -5 from it, starts at the centre.
    engine::Node& area = Spawn("{CircleCollider: {radius: 2, trigger: true}, CLanColliderTrigger: {}}");
    CLanColliderTrigger& trigger = *area.Get<CLanColliderTrigger>();
    int nEnter = 0, nExit = 0;
    trigger.onEntityEnter.Add(&area, [&](CLanEntity*) { ++nEnter; });
    trigger.onEntityExit.Add(&area, [&](CLanEntity*) { ++nExit; });
    // Its pet moves with a body of its own: standing in the area, it brings nobody in.
    engine::Node& walker = Spawn(R"({
        at: [5, 0], NetIdentity: {}, CLanEntity: {}, Body: {}, CircleCollider: {radius: 0.3},
        children: {
          Arm: {at: [0.2, 0], CircleCollider: {radius: 0.2}},
          Pet: {at: [-5, 0], Body: {}, CircleCollider: {radius: 0.2}}
        }
    })");
    // Enter and exit are reported by the physics steps, so each move is followed by a few of them
    // before anything is read.
    game.Step(3);
    EXPECT_TRUE(trigger.Inside().empty());

    walker.SetPosition({0, 0, 0});
    // Set far outside, so that the walker's own collider and its arm are what the area touches:
    // two colliders, one entry, one enter call.
    walker.Find("Pet")->SetPosition({8, 0, 0});
    game.Step(3);
    EXPECT_EQ(trigger.Inside().size(), 1u);
    EXPECT_EQ(nEnter, 1);

    walker.SetPosition({6, 0, 0});
    game.Step(3);
    EXPECT_TRUE(trigger.Inside().empty());
    // Both colliders have left, but the exit is reported once, matching the single enter.
    EXPECT_EQ(nExit, 1);
}

}  // namespace
