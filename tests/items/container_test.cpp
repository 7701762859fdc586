/*
 * Checks how containers merge, split, redirect, remove and reload items. Containers list items by
 * UID while the count and durability sit on the CMaterial itself, so some tests change an item
 * directly and then call RefreshContainer to have the list follow. Results are read through Bag()
 * and Stacks() as (row, count) pairs in list order, so order is checked along with content. Event
 * logs are opened after the setup, which keeps its events out of the counts.
 */
#include "item_test.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Bags = ItemTest;
using Bag_ = eContainerTypeEnum;

TEST_F(Bags, MergeAStackIntoTheFirstOneAndDestroyTheNewcomer) {
    Give(kWood, 3);
    const CEventLog log({eMSG::Material_Destroy, eMSG::Container_Change});
    containers().AddMaterialToContainer(kPlayer, Bag_::Bag, kWood, 5, true);

    EXPECT_THAT(Bag(), ElementsAre(Pair(kWood, 8)));
    // The newcomer is destroyed before the change is told, so the payload at index 1 belongs to
    // Container_Change.
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Material_Destroy, eMSG::Container_Change));
    const auto* pChange = log.listPayload[1].Get<eMSG::sContainer_Change>();
    EXPECT_EQ(pChange->eContainer, Bag_::Bag);
    EXPECT_EQ(pChange->nMaterialConfigID, kWood);
}

TEST_F(Bags, KeepEachUnitWithDurabilityApartAndSplitAStackOfThem) {
    Give(kClub, 3);
    EXPECT_THAT(Bag(), ElementsAre(Pair(kClub, 1), Pair(kClub, 1), Pair(kClub, 1)));

    // Giving zero units adds nothing, and Give() returns the back of the list, so this is the
    // third club.
    CMaterial* pClub = Bag().empty() ? nullptr : Give(kClub, 0);
    pClub->SetEndurance(10, false);
    pClub->SetNum(3, false);
    containers().RefreshContainer(kPlayer, Bag_::Bag);
    const auto list = containers().GetMaterielByConfigID(kPlayer, Bag_::Bag, kClub);
    // Two untouched clubs and a stack of three split into units make 5. The changed club keeps its
    // place at index 2 with durability 10, and the units split off follow it with 60.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2]->nEndurance(), 10);
    EXPECT_EQ(list[3]->nEndurance(), 60);
}

TEST_F(Bags, SendBlueprintsMapsAndCoinsToTheirOwnContainers) {
    const CEventLog log({eMSG::Container_Change});
    containers().AddMaterialToContainer(kPlayer, Bag_::Bag, kBlueprint, 1, true);
    containers().AddMaterialToContainer(kPlayer, Bag_::Bag, kMap, 1, true);
    containers().AddZCoinNum(kPlayer, 40);
    containers().ReduceZCoinNum(kPlayer, 15);
    // More than the wallet holds, so nothing is taken: 40 - 15 leaves 25. This call tells of no
    // change either, hence four events and not five.
    containers().ReduceZCoinNum(kPlayer, 99);

    EXPECT_THAT(Bag(), IsEmpty());
    EXPECT_EQ(containers().GetZCoinNum(kPlayer), 25);
    EXPECT_THAT(Stacks(Bag_::Wallet), ElementsAre(Pair(kCoinMaterialID, 25)));
    EXPECT_TRUE(containers().IsOwnBlueprint(kPlayer, kBlueprint));
    EXPECT_THAT(Stacks(Bag_::Map), ElementsAre(Pair(kMap, 1)));
    ASSERT_EQ(log.listEvent.size(), 4u);
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sContainer_Change>()->eContainer, Bag_::Blueprint);

    // Redirecting applies to what is sent to the Bag; a blueprint put straight into Equipment
    // stays there.
    containers().AddMaterialToContainer(kPlayer, Bag_::Equipment, kBlueprint, 1, false);
    EXPECT_THAT(Stacks(Bag_::Equipment), ElementsAre(Pair(kBlueprint, 1)));
}

TEST_F(Bags, TakeByRowFromTheFrontAllOrNothing) {
    Give(kClub, 3);
    const auto listBefore = containers().GetContainerMaterialList(kPlayer, Bag_::Bag);
    const CEventLog log({eMSG::Container_Change, eMSG::Material_Destroy});

    // Four asked of three clubs: none is taken and no event is sent.
    containers().RemoveMaterialFromContainer(kPlayer, Bag_::Bag, kClub, 4, true);
    EXPECT_THAT(log.listEvent, IsEmpty());
    containers().RemoveMaterialFromContainer(kPlayer, Bag_::Bag, kClub, 2, true);

    EXPECT_THAT(containers().GetContainerMaterialList(kPlayer, Bag_::Bag), ElementsAre(listBefore[2]));
    // One destroy for each club, but a single change for the whole removal.
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Material_Destroy, eMSG::Material_Destroy, eMSG::Container_Change));
}

TEST_F(Bags, DropAnItemThatIsUsedUpWithoutTellingOfAChange) {
    CMaterial* pWood = Give(kWood, 2);
    const CEventLog log({eMSG::Container_Change, eMSG::Material_Destroy});
    pWood->SetNum(1, true);
    EXPECT_THAT(Bag(), ElementsAre(Pair(kWood, 1)));
    // Reaching zero takes the item off the list at once, without a refresh, and sends the destroy
    // event alone.
    pWood->SetNum(0, true);
    EXPECT_THAT(Bag(), IsEmpty());
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Material_Destroy));
}

TEST_F(Bags, DestroyWornOutItemsOnlyWhenTheRowSaysSo) {
    Give(kStoneAxe)->SetEndurance(0, false);  // Worn-out axes are thrown away.
    Give(kClub)->SetEndurance(0, false);
    containers().RefreshContainer(kPlayer, Bag_::Bag);
    EXPECT_THAT(Bag(), ElementsAre(Pair(kClub, 1)));
}

TEST_F(Bags, KeepStacksApartRatherThanOverflowTheCount) {
    Give(kWood, 2'000'000'000);
    Give(kWood, 2'000'000'000);
    EXPECT_THAT(Bag(), ElementsAre(Pair(kWood, 2'000'000'000), Pair(kWood, 2'000'000'000)));
    // The sum of 4,000,000,000 does not fit an int, so the total stops at the largest int instead
    // of wrapping round.
    EXPECT_EQ(containers().GetMaterialNumInContainer(kPlayer, Bag_::Bag, kWood), std::numeric_limits<int>::max());
}

TEST_F(Bags, ComeBackFromTheSaveInOrderAndSplitWhatNoLongerStacks) {
    Give(kStone, 4);
    Give(kClub, 2);
    containers().AddMaterialToContainer(7, Bag_::Drop, kWood, 3, false);
    CMaterial* pDrop = containers().GetMaterielByConfigID(7, Bag_::Drop, kWood)[0];
    pDrop->SetNum(0, false);  // Left listed until the next refresh, and saved so.
    containers().AddMaterialToContainer(kPlayer, Bag_::Bag, kWood, 1, false);

    SaveAndReload();

    EXPECT_THAT(Bag(), ElementsAre(Pair(kStone, 4), Pair(kClub, 1), Pair(kClub, 1), Pair(kWood, 1)));
    // The item saved with a count of zero is not listed again after loading.
    EXPECT_THAT(Stacks(Bag_::Drop, 7), IsEmpty());
}

TEST_F(Bags, LoadASavedStackOfDurableItemsAsSingleUnits) {
    sDBGameWorld world;
    world.list_Material = {{5, kClub, 3, 12}, {6, kMap, 1, 0}};
    // The clubs load into the Bag, and the map listed with them ends up in the Map container. No
    // saved material has the id 404, so that entry is passed over.
    world.list_Container = {{kPlayer, 0, {5, 6, 404}}};
    // Materials come first, because the container's list refers to them by their saved ids.
    materials().LoadFromDB(world);
    containers().LoadFromDB(world);

    const auto listClub = containers().GetMaterielByConfigID(kPlayer, Bag_::Bag, kClub);
    ASSERT_EQ(listClub.size(), 3u);
    // The saved stack of three becomes three clubs: the first keeps the saved durability of 12,
    // the others start at 60.
    EXPECT_EQ(listClub[0]->nEndurance(), 12);
    EXPECT_EQ(listClub[1]->nEndurance(), 60);
    // Each unit split off needs a saved id of its own, or the next save could not tell them apart.
    EXPECT_NE(listClub[1]->DBID(), listClub[2]->DBID());
    EXPECT_THAT(Stacks(Bag_::Map), ElementsAre(Pair(kMap, 1)));
}
