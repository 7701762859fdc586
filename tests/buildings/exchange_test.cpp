/*
 * Tests the record of exchange offers already taken: how it is announced, what a new day clears,
 * how it is saved and loaded, and how a stall's mark follows it. The tests record offers through
 * the exchange system and fire the message of a new day by hand, then read the record and a log of
 * the messages sent. The last test watches the same record through a node that is active only
 * while its group has something to offer.
 */
#include <gmock/gmock.h>

#include "buildings/trade/exchange_operation_show.h"
#include "buildings/trade/exchange_system.h"
#include "core/client_global.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/log_watch.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The grocer's seeds are limitless, his old mine map is one-time; the pedlar's hides come back each day.
constexpr int kGrocer = 1;
constexpr int kMineMap = 108;
constexpr int kInnPlan = 110;
constexpr int kPedlarCloth = 301;
constexpr int kPedlarGears = 302;
// Also the pedlar's, yet it stays taken after a new day: the daily return belongs to the offer,
// not to the group.
constexpr int kPedlarDog = 305;

class Exchanges : public GameTest {
protected:
    Exchanges() { CClientGlobal::Instance().EnterGameWorld(); }
    static IExchangeSystem& exchanges() { return *Systems().exchangeSystem; }
};

TEST_F(Exchanges, AnnounceAnOfferOnceWithItsGroup) {
    const CEventLog log({eMSG::Exchange_Add});

    exchanges().RecordExchange(kMineMap);
    // The second call finds the id already recorded and sends nothing.
    exchanges().RecordExchange(kMineMap);

    ASSERT_THAT(log.listEvent, ElementsAre(eMSG::Exchange_Add));
    const auto* pAdd = log.listPayload[0].Get<eMSG::sExchange_Add>();
    EXPECT_EQ(pAdd->nGroupID, kGrocer);
    EXPECT_EQ(pAdd->nExchangeID, kMineMap);
    EXPECT_TRUE(exchanges().IsExchanged(kMineMap));
    EXPECT_FALSE(exchanges().IsExchanged(kInnPlan));
}

TEST_F(Exchanges, KeepAnIdThatTheTableLacksWithoutAnnouncingIt) {
    ExpectErrorLine("id=9999");
    const CEventLog log({eMSG::Exchange_Add});

    exchanges().RecordExchange(9999);

    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_TRUE(exchanges().IsExchanged(9999));
}

TEST_F(Exchanges, ForgetOnlyTheDailyOffersEachMorningAndSaySoEvenWhenNothingWasTaken) {
    const CEventLog log({eMSG::Exchange_Refresh});
    Events::Fire(eMSG::Clock_Day_Enter);
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Exchange_Refresh));

    ExpectErrorLine("id=9999");
    // The daily offers stand first and last with three lasting ids between them, so clearing must
    // pick them out one by one and not cut off one end.
    for (const int nID : {kPedlarCloth, kMineMap, 9999, kPedlarDog, kPedlarGears}) exchanges().RecordExchange(nID);
    Events::Fire(eMSG::Clock_Day_Enter);

    // One message for each morning, not one for each offer cleared.
    EXPECT_EQ(log.listEvent.size(), 2);
    EXPECT_FALSE(exchanges().IsExchanged(kPedlarCloth));
    EXPECT_FALSE(exchanges().IsExchanged(kPedlarGears));
    EXPECT_TRUE(exchanges().IsExchanged(kMineMap));
    EXPECT_TRUE(exchanges().IsExchanged(9999));
    EXPECT_TRUE(exchanges().IsExchanged(kPedlarDog));
}

TEST_F(Exchanges, SaveTheRecordInItsOrderAndTakeItBackWhole) {
    exchanges().RecordExchange(kInnPlan);
    exchanges().RecordExchange(kMineMap);
    sDBGameWorld world;
    exchanges().SaveToDB(world);
    // Offer 110 was taken before 108 and stands before it, so the saved list follows the order of
    // taking and is not sorted.
    EXPECT_THAT(world.pNode_Exchange->listExchangedID, ElementsAre(kInnPlan, kMineMap));

    // Leaving and entering the world empties the record, so what is found after loading can only
    // come from the save. The saved list is then changed to another offer to make that plain.
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    EXPECT_FALSE(exchanges().IsExchanged(kInnPlan));
    world.pNode_Exchange->listExchangedID = {kPedlarDog};
    exchanges().LoadFromDB(world);

    EXPECT_TRUE(exchanges().IsExchanged(kPedlarDog));
    EXPECT_FALSE(exchanges().IsExchanged(kMineMap));
}

TEST_F(Exchanges, MarkAStallOnlyWhileItsGroupHasAnOfferAndBringItBackWithTheDailyOne) {
    // Group 4 holds the hunter's gift; group 77 has no offers at all, so its node goes inactive.
    ProvideYaml("stall.scene",
                "children:\n"
                "  Manager: {CGameSceneMgr: {nSceneID: 7}}\n"
                "  Stall: {CExchangeOperationShow: {m_nExchangeGroupID: 4}}\n"
                "  Empty: {CExchangeOperationShow: {m_nExchangeGroupID: 77}}\n");
    ASSERT_TRUE(engine::Scenes::Load("stall"));
    game.Step(2);
    engine::Node& stall = *engine::Scenes::FindNode("Stall");
    EXPECT_TRUE(stall.IsActiveSelf());
    EXPECT_FALSE(engine::Scenes::FindNode("Empty")->IsActiveSelf());

    exchanges().RecordExchange(kHunterGift);
    EXPECT_FALSE(stall.IsActiveSelf());
    // The stall is inactive at this moment, so its mark has to respond to the new day while
    // hidden, and without a game step in between.
    Events::Fire(eMSG::Clock_Day_Enter);
    EXPECT_TRUE(stall.IsActiveSelf());
}

}  // namespace
