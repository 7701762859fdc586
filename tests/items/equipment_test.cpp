/*
 * Checks what a character wears and which parts are fitted to an item. Equipping moves an item
 * from a bag owner's Bag into the wearer's Equipment container and sends back what it replaces,
 * while a default item from the DefaultWeapon table fills the hand when nothing else does. The
 * default stays in Equipment beneath a weapon and shows again once that weapon is taken off.
 * Fitted parts are kept by item UID and must survive a save, in which the item is found again by
 * its DBID.
 */
#include "item_test.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using ePart = sEquipmentConfig::eEquipPart;
using Bag_ = eContainerTypeEnum;

class Wearing : public ItemTest {
protected:
    // Not a plain read: the first call may make the default item and tell of a container change.
    static CEquipment* InHand() { return equipment().GetEquipmentByType(ePart::Shortcut, kPlayer); }
    // The second argument is the wearer and the third the owner of the bag; here the player is
    // both.
    static void Equip(const CMaterial* pItem) { equipment().EquipEquipment(pItem->UID(), kPlayer, kPlayer); }
    static void UnEquip(const CMaterial* pItem) { equipment().UnEquipEquipment(pItem->UID(), kPlayer, kPlayer); }
};

TEST_F(Wearing, FallsBackToTheDefaultThatIsMadeOnce) {
    const CEventLog log({eMSG::Container_Change});
    CEquipment* pFists = InHand();
    ASSERT_NE(pFists, nullptr);
    EXPECT_EQ(pFists->nConfigID(), kFists);
    EXPECT_EQ(InHand(), pFists);
    // Making the fists told of one change; the second look found the same item and added none.
    EXPECT_EQ(log.listEvent.size(), 1u);
    EXPECT_EQ(equipment().GetEquipmentByType(ePart::Shortcut, 0), nullptr);
}

TEST_F(Wearing, AWeaponMovesBetweenBagAndHandAndTheDefaultStays) {
    // Asked for first so that the fists exist before a weapon covers them.
    CEquipment* pFists = InHand();
    CMaterial* pClub = Give(kClub);
    CMaterial* pAxe = Give(kStoneAxe);
    Equip(pAxe);
    const CEventLog log({eMSG::Equipment_Change});

    Equip(pClub);
    EXPECT_EQ(InHand(), pClub);
    EXPECT_THAT(Bag(), ElementsAre(Pair(kStoneAxe, 1)));
    EXPECT_TRUE(equipment().IsEquiped(kPlayer, pFists->UID()));
    EXPECT_EQ(log.listEvent.size(), 1u);

    UnEquip(pClub);
    EXPECT_EQ(InHand(), pFists);
    UnEquip(pFists);
    EXPECT_TRUE(equipment().IsEquiped(kPlayer, pFists->UID()));
    // One event for the swap, one for taking off the club and one for the fists, although the
    // fists stay on.
    EXPECT_EQ(log.listEvent.size(), 3u);
    // The axe went back to the bag during the swap, so it stands before the club.
    EXPECT_THAT(Bag(), ElementsAre(Pair(kStoneAxe, 1), Pair(kClub, 1)));
}

TEST_F(Wearing, ASecondItemOfTheDefaultsRowGoesBackLikeAnyOther) {
    AddTableRows(eGameConfigType::DefaultWeapon, R"(
        CustomID,Equipment_5
        #
        #
        77,1001)");
    // Makes the default club for wearer 77 before a second club of the same row comes into play.
    CEquipment* pDefaultClub = equipment().GetEquipmentByType(ePart::Shortcut, 77);
    CMaterial* pSecondClub = Give(kClub);
    CMaterial* pAxe = Give(kStoneAxe);
    equipment().EquipEquipment(pSecondClub->UID(), 77, kPlayer);
    EXPECT_EQ(equipment().GetEquipmentByType(ePart::Shortcut, 77), pSecondClub);
    // IsDefault answers yes for the second club too, so it cannot tell that club from the one made
    // as the default.
    EXPECT_TRUE(equipment().IsDefault(77, AsEquipment(pSecondClub)));

    equipment().EquipEquipment(pAxe->UID(), 77, kPlayer);
    EXPECT_EQ(equipment().GetEquipmentByType(ePart::Shortcut, 77), pAxe);
    // The second club returns to the player's bag, as the third argument names the player and not
    // wearer 77.
    EXPECT_THAT(Bag(), ElementsAre(Pair(kClub, 1)));
    equipment().UnEquipEquipment(pAxe->UID(), 77, kPlayer);
    EXPECT_EQ(equipment().GetEquipmentByType(ePart::Shortcut, 77), pDefaultClub);
}

TEST_F(Wearing, TakesOneUnitOfAStackOrTheWholeStackWhenTheRowSaysSo) {
    Equip(Give(kPebble, 20));
    // Contains rather than ElementsAre, as default items may lie in the same container.
    EXPECT_THAT(Stacks(Bag_::Equipment), testing::Contains(Pair(kPebble, 1)));
    EXPECT_THAT(Bag(), ElementsAre(Pair(kPebble, 19)));

    Equip(Give(1302, 5));  // Bombs are held as a whole stack.
    EXPECT_THAT(Stacks(Bag_::Equipment), testing::Contains(Pair(1302, 5)));
    EXPECT_THAT(Bag(), ElementsAre(Pair(kPebble, 19)));
}

TEST_F(Wearing, RefusesWhatIsWornOutOrNoEquipment) {
    CMaterial* pClub = Give(kClub);
    pClub->SetEndurance(0, false);
    CMaterial* pWood = Give(kWood, 3);
    const CEventLog log({eMSG::Equipment_Change, eMSG::Container_Change});
    Equip(pClub);
    Equip(pWood);
    EXPECT_THAT(log.listEvent, IsEmpty());
}

TEST_F(Wearing, MakesNothingForADefaultRowThatIsNoEquipment) {
    AddTableRows(eGameConfigType::DefaultWeapon, R"(
        CustomID,Equipment_5
        #
        #
        77,5001)");
    const CEventLog log({eMSG::Container_Change});
    EXPECT_EQ(equipment().GetEquipmentByType(ePart::Shortcut, 77), nullptr);
    // Asked twice, so that a failed first try cannot leave something behind for the second to
    // find.
    EXPECT_EQ(equipment().GetEquipmentByType(ePart::Shortcut, 77), nullptr);
    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_THAT(Stacks(Bag_::Equipment, 77), IsEmpty());
}

TEST_F(Wearing, SpendsOneShotFromTheBag) {
    CMaterial* pSlingshot = Give(kSlingshot);
    // No pebble is in the bag yet, so this shot takes nothing; the one after Give() brings 3 down
    // to 2.
    equipment().ReduceAmmo(pSlingshot->UID(), kPlayer);
    Give(kPebble, 3);
    equipment().ReduceAmmo(pSlingshot->UID(), kPlayer);
    EXPECT_EQ(containers().GetMaterialNumInContainer(kPlayer, Bag_::Bag, kPebble), 2);
}

TEST_F(Wearing, ListsOneItemForEachPartThatHasOne) {
    Equip(Give(kClub));
    std::vector<int> listRow;
    for (const CEquipment* pItem : equipment().GetAllEquipment(kPlayer)) listRow.push_back(pItem->nConfigID());
    // The bare head is the default for its part. The club stands alone for the hand, without the
    // fists beside it.
    EXPECT_THAT(listRow, ElementsAre(kBareHead, kClub));
}

using Refits = ItemTest;

TEST_F(Refits, ListPartsInTheOrderTheyWentInAndKeepThemAcrossASave) {
    CMaterial* pClub = Give(kClub);
    refits().AddRefit(pClub->UID(), kGrip);
    refits().AddRefit(pClub->UID(), kGrip);
    refits().AddRefit(pClub->UID(), 1412);
    // Takes out one grip, not both: grip, grip, 1412 becomes grip, 1412. Part 9 was never fitted,
    // so removing it changes nothing.
    refits().RemoveRefit(pClub->UID(), kGrip);
    refits().RemoveRefit(pClub->UID(), 9);
    auto listCopy = refits().GetRefitMaterialList(pClub->UID());
    // The list is a copy, so the 5 must not turn up among the parts after the reload.
    listCopy.push_back(5);
    // Kept for finding the club after the reload, since pClub belongs to the world that is left.
    const std::uint64_t DBID = pClub->DBID();
    CMaterial* pGone = Give(kStoneAxe);
    refits().AddRefit(pGone->UID(), kGrip);
    containers().RemoveMaterialFromContainer(kPlayer, Bag_::Bag, pGone->UID(), false);
    materials().DestroyMaterial(pGone->UID(), true);
    // Destroying the axe leaves its fitted part on record, so the save and the load run with an
    // entry whose item is gone.
    EXPECT_TRUE(refits().IsRefit(pGone->UID()));

    SaveAndReload();

    const CMaterial* pLoaded = materials().GetMaterialByDBID(DBID);
    EXPECT_THAT(refits().GetRefitMaterialList(pLoaded->UID()), ElementsAre(kGrip, 1412));
    refits().RemoveRefit(pLoaded->UID(), kGrip);
    refits().RemoveRefit(pLoaded->UID(), 1412);
    // Once the last part is out, the item no longer counts as refitted.
    EXPECT_FALSE(refits().IsRefit(pLoaded->UID()));
}
