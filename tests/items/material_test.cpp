/*
 * Puts material items through creation, counting, wear, destruction, loading, saving and use, by
 * way of the system that the fixture's materials() returns. Where messages matter, a test opens a
 * CEventLog on the kinds it cares about, acts, and compares the log with the item's own state. A
 * log opened after the setup leaves the setup's messages out. The last test leaves the items aside
 * and calls effects by name through the method invoker.
 */
#include "item_test.h"
#include "items/use/method_invoker.h"
#include "save/db_server.h"
#include "support/log_watch.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Items = ItemTest;

TEST_F(Items, StartAtFullDurabilityWithoutTellingAnyone) {
    // Opened before the item is made, so a count message sent by the creation itself would show up
    // here.
    const CEventLog log({eMSG::Material_ChangeNum});
    CMaterial* pClub = materials().CreateMaterial(kClub, 1, true);

    EXPECT_EQ(pClub->nEndurance(), 60);
    EXPECT_EQ(pClub->nNumber(), 1);
    EXPECT_EQ(materials().GetMaterialByUID(pClub->UID()), pClub);
    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_EQ(materials().CreateMaterial(424242, 1, true), nullptr);
}

TEST_F(Items, TellOfACountChangeOnlyFromACountOtherThanZero) {
    struct sCase {
        int nFrom, nTo;
        bool bFire, bFired;
    };
    // A message takes bFire, an old count other than zero and a new count that differs. 0 to 5
    // fails on the old count, 5 to 5 on the difference and 5 to 0 on bFire, which leaves 5 to 3,
    // whose payload carries 3.
    for (const auto& test :
         {sCase{0, 5, true, false}, sCase{5, 3, true, true}, sCase{5, 5, true, false}, sCase{5, 0, false, false}}) {
        CMaterial* pWood = materials().CreateMaterial(kWood, test.nFrom, true);
        CEventLog log({eMSG::Material_ChangeNum});
        pWood->SetNum(test.nTo, test.bFire);
        EXPECT_EQ(pWood->nNumber(), test.nTo);
        // Has to stop the test on a mismatch, since the next line reads listPayload[0].
        ASSERT_EQ(log.listEvent.size(), test.bFired ? 1u : 0u) << test.nFrom << " to " << test.nTo;
        if (test.bFired) EXPECT_EQ(log.listPayload[0].Get<eMSG::sMaterial_ChangeNum>()->nCurNum, test.nTo);
    }
}

TEST_F(Items, KeepDurabilityInsideTheRowAndAlwaysTellWhenAsked) {
    CMaterial* pClub = materials().CreateMaterial(kClub, 1, true);
    const CEventLog log({eMSG::Material_ChangeEndurance});
    pClub->SetEndurance(-4, true);
    EXPECT_EQ(pClub->nEndurance(), 0);
    pClub->SetEndurance(999, true);
    EXPECT_EQ(pClub->nEndurance(), 60);
    // Passes false, so the log stays at the two events of the clamped calls, -4 to 0 and 999 to
    // 60.
    pClub->SetEndurance(60, false);
    EXPECT_EQ(log.listEvent.size(), 2u);
}

TEST_F(Items, AreEquipmentForWeaponsAndToolsOnly) {
    auto* pAxe = AsEquipment(materials().CreateMaterial(kStoneAxe, 1, true));
    ASSERT_NE(pAxe, nullptr);
    EXPECT_NE(pAxe->pConfig()->As<sToolConfig>(), nullptr);
    EXPECT_NE(AsEquipment(materials().CreateMaterial(kClub, 1, true)), nullptr);
    EXPECT_EQ(AsEquipment(materials().CreateMaterial(kWood, 1, true)), nullptr);
}

TEST_F(Items, DestroyOnceAndTellWhatWasDestroyed) {
    CMaterial* pWood = materials().CreateMaterial(kWood, 3, true);
    // Both ids are copied while the item exists; after the destroy nothing reads pWood.
    const engine::Uid UID = pWood->UID();
    const std::uint64_t DBID = pWood->DBID();
    const CEventLog log({eMSG::Material_Destroy});

    EXPECT_TRUE(materials().DestroyMaterial(UID, true));
    // The second call finds no item under the UID: it returns false and adds no second event.
    EXPECT_FALSE(materials().DestroyMaterial(UID, true));
    EXPECT_EQ(materials().GetMaterialByUID(UID), nullptr);
    EXPECT_EQ(materials().GetMaterialByDBID(DBID), nullptr);
    ASSERT_EQ(log.listEvent.size(), 1u);
    const auto* pPayload = log.listPayload[0].Get<eMSG::sMaterial_Destroy>();
    EXPECT_EQ(pPayload->DBID, DBID);
    EXPECT_EQ(pPayload->nMaterialConfigID, kWood);
}

TEST_F(Items, NeverHandOutASavedIdAgainEvenOfARowThatLeftTheTable) {
    sDBGameWorld world;
    // Row 20 has a config id that yields no item, yet its saved id still counts: the next new item
    // gets 20 + 1 = 21. Counting from the loaded rows alone would give 13.
    world.list_Material = {{7, kWood, 4, 0}, {12, kClub, 1, 33}, {20, 424242, 1, 0}};
    materials().LoadFromDB(world);

    EXPECT_EQ(materials().GetMaterialByDBID(12)->nEndurance(), 33);
    EXPECT_EQ(materials().GetMaterialByDBID(7)->nNumber(), 4);
    EXPECT_EQ(materials().GetMaterialByDBID(20), nullptr);
    EXPECT_EQ(materials().CreateMaterial(kWood, 1, true)->DBID(), 21u);
}

TEST_F(Items, FindTheFirstOfTwoRowsSavedUnderOneId) {
    sDBGameWorld world;
    // Both rows carry id 7, and the lookup must give the count of 4 from the earlier row, not 9.
    world.list_Material = {{7, kWood, 4, 0}, {7, kWood, 9, 0}};
    materials().LoadFromDB(world);

    const CMaterial* pFirst = materials().GetMaterialByDBID(7);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->nNumber(), 4);
}

TEST_F(Items, KeepIdsCountsAndDurabilityAcrossASave) {
    CMaterial* pClub = materials().CreateMaterial(kClub, 1, true);
    pClub->SetEndurance(17, false);
    const std::uint64_t DBID = pClub->DBID();
    materials().CreateMaterial(kWood, 9, true);

    SaveAndReload();

    const CMaterial* pLoaded = materials().GetMaterialByDBID(DBID);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->nConfigID(), kClub);
    EXPECT_EQ(pLoaded->nEndurance(), 17);
}

using ItemUse = ItemTest;

TEST_F(ItemUse, OfTheLastUnitEmptiesTheBagBeforeItTellsOfTheUse) {
    CMaterial* pBerries = Give(kBerries, 1);
    const engine::Uid UID = pBerries->UID();
    const CEventLog log(
        {eMSG::Material_ChangeNum, eMSG::Material_Destroy, eMSG::Entity_UseMaterial, eMSG::Container_Change});

    pBerries->Use(engine::Uid{77});

    // The order is strict, and Container_Change is watched to show that it does not come. The use
    // message arrives last and still carries the UID of an item that is already destroyed.
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Material_ChangeNum, eMSG::Material_Destroy, eMSG::Entity_UseMaterial));
    EXPECT_EQ(log.listPayload[2].Get<eMSG::sEntity_UseMaterial>()->UID_Material, UID);
    EXPECT_THAT(Bag(), IsEmpty());
    EXPECT_EQ(materials().GetMaterialByUID(UID), nullptr);
}

TEST_F(ItemUse, SpendsNothingOfEquipmentOrOfAnEmptyStack) {
    CMaterial* pClub = Give(kClub);
    CMaterial* pEmpty = materials().CreateMaterial(kBerries, 0, true);
    const CEventLog log({eMSG::Material_ChangeNum, eMSG::Entity_UseMaterial});

    pClub->Use(engine::Uid{1});
    pEmpty->Use(engine::Uid{1});

    // Two calls leave one use message and no count change.
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Entity_UseMaterial));
    EXPECT_EQ(pClub->nNumber(), 1);
}

TEST_F(ItemUse, LogsAnUnknownEffectAndRunsTheRest) {
    ExpectErrorLine("调用的方法NoSuchEffect出错了");
    ExpectErrorLine("调用的方法AddMindCharacter出错了");
    CMethodInvoker::Instance().CallMethod("NoSuchEffect", {"1"});
    CMethodInvoker::Instance().CallMethod("AddMindCharacter", {"1", "2"});
    CMethodInvoker::Instance().CallMethod("AddHungryCharacter", {"lots"});
    EXPECT_EQ(CountLogLines("AddHungryCharacter"), 0);
}
