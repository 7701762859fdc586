/*
 * Plays whole shop visits in a stepped arena and checks what leaves the bag, what stays listed and
 * which coins come in. A test puts goods on offer, sends a customer from the lane, steps the game
 * until a state or scene condition shows, and then reads the container, the sale list and the
 * customer's position. Goods must be offered before the customer is sent wherever a sale is
 * expected. Bought amounts vary at random, so checks either work from the amount taken or limit
 * the stock until one result is possible.
 */
#include "ai/creatures/customers.h"

#include <gmock/gmock.h>

#include "ai/states/creature_reach.h"
#include "buildings/staff/sale_system.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "support/game/ids.h"
#include "ui/dialogue/dialog_window.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using eState = CAIFSM_BusinessBuyer::eAIState;
// Listed at 11 coins, one or two to a customer.
// Two to four to a customer, at 6 coins.
constexpr int kWool = 5013;
// Haggled over: the talk ends at 20 or 26 coins a piece.

/// A stall in the yard: the customer comes up from the lane, stands at the counter and leaves by the gate.
class ShopCustomer : public CombatTest {
protected:
    ShopCustomer() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Counter: {at: [10, 10]}
Spot: {at: [10, 8]}
Gate: {at: [24, 4]}
Player: {from: combat/brawler, at: [10, 12], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}, CMovementPart: {}})");
        game.Step();
        CGameSceneMgr::SetCharacterEntity(Named("Player").Get<CEntity>());
    }
    // Undoes the registration made in the constructor. This body runs before the base fixture is
    // torn down, so the player can still be looked up by name.
    ~ShopCustomer() override {
        if (CEntity* pPlayer = Named("Player").Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    /// A customer sent from the lane, to the counter's spot when `bSpot`, leaving by the gate.
    engine::Node& Send(bool bSpot = true) {
        engine::Node& customer = Spawn("{from: combat/creatures/customer, at: [2, 8]}");
        auto& data = *customer.Get<CAIData_BusinessBuyer>();
        if (bSpot) data.Custom_arrayStayPoint = {&Named("Spot")};
        data.Custom_pStayLookAtPoint = &Named("Counter");
        data.Custom_arrayExitPoint = {&Named("Gate")};
        // Equal bounds pin the random number to 1, which keeps the wait at the counter the same in
        // each run.
        data.Custom_pRandomNum = {.Min = 1, .Max = 1, .Gap = 0};
        game.Step();
        return customer;
    }

    // Gives -1 when the machine has no current state, so a comparison with a state simply fails
    // instead of reading through null.
    static int State(const engine::Node& customer) {
        const IAIState* pCur = customer.Get<CAIFSM_BusinessBuyer>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    // The bag and the sale list are filled separately, so a test can list more than the bag holds,
    // such as 4 listed with 1 in the bag.
    static void Offer(int nItem, int nInBag, int nListed) {
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItem, nInBag, false);
        Systems().saleSystem->AddItem(nItem, nListed);
    }
    static int InBag(int nItem) {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nItem);
    }
    static int Coins() { return Systems().containerSystem->GetZCoinNum(kPlayer); }
    static int Listed(int nItem) { return Systems().saleSystem->GetItemNum(nItem); }
};

TEST_F(ShopCustomer, WalksToTheCounterWaitsBuysAtTheListedPriceAndLeavesByTheGate) {
    Offer(kHoney, 5, 5);
    engine::Node& customer = Send();
    // The state is Enter both on the way and while waiting, so arrival is told by the behaviour
    // instead; the position check then rules out a customer standing elsewhere.
    game.StepUntil([&] { return customer.Get<CBehaviorPart>()->GetCurrentBehaviorName() == "stand"; }, 10);
    EXPECT_EQ(State(customer), static_cast<int>(eState::Enter));
    EXPECT_LE(PlanarDistance(customer.Position(), {10, 8, 0}), 0.3f);
    EXPECT_EQ(InBag(kHoney), 5) << "it waits a second before it buys";

    game.StepUntil([&] { return State(customer) == static_cast<int>(eState::Exit); }, 3);
    // One or two are bought at random, so the other figures follow from what left the bag: two
    // bought leave 3 listed and bring 22 coins.
    const int nBought = 5 - InBag(kHoney);
    EXPECT_THAT(nBought, testing::AllOf(testing::Ge(1), testing::Le(2)));
    EXPECT_EQ(Listed(kHoney), 5 - nBought);
    EXPECT_EQ(Coins(), 11 * nBought);

    game.StepUntil([&] { return !customer.IsActiveSelf(); }, 15);
    EXPECT_LE(PlanarDistance(customer.Position(), {24, 4, 0}), 0.5f);
}

// A customer never takes more than is offered, nor more than the bag still holds; with none left it pays nothing.
TEST_F(ShopCustomer, BuysNoMoreThanIsListedOrInTheBag) {
    struct sCase {
        int nInBag;
        int nListed;
        int nSold;
    };
    // A customer wants at least two wool, so the smaller of bag and list decides: 6 and 1 sell 1,
    // 1 and 4 sell 1, 0 and 3 sell none.
    for (const sCase c : {sCase{6, 1, 1}, sCase{1, 4, 1}, sCase{0, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << "bag " << c.nInBag << ", listed " << c.nListed);
        // The case before leaves goods behind, such as 5 wool in the bag after the first, and
        // these would add to the new amounts. Coins are not reset, hence the count taken before
        // each sale.
        Systems().saleSystem->ClearAllItem();
        Systems().containerSystem->RemoveMaterialFromContainer(kPlayer, eContainerTypeEnum::Bag, kWool, InBag(kWool),
                                                               false);
        const int nCoinsBefore = Coins();
        Offer(kWool, c.nInBag, c.nListed);
        engine::Node& customer = Send();
        game.StepUntil([&] { return State(customer) == static_cast<int>(eState::Exit); }, 15);
        EXPECT_EQ(InBag(kWool), c.nInBag - c.nSold);
        EXPECT_EQ(Coins(), nCoinsBefore + 6 * c.nSold);
        customer.DestroyNow();
    }
}

TEST_F(ShopCustomer, HaggledGoodsAreSoldAtThePriceAgreedAndARefusalSellsNothing) {
    Offer(kTusk, 2, 2);
    engine::Node& customer = Send();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 10);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    // Taken while Enter is still the current state, because after the dialog closes GetCurState
    // gives Exit. The cast throws if the machine is in another state.
    CAIState_BusinessBuyer_Enter& enter =
        dynamic_cast<CAIState_BusinessBuyer_Enter&>(*customer.Get<CAIFSM_BusinessBuyer>()->GetCurState());
    FindWnd<CUI_Common_Dialog>()->ReqHide();
    game.Step(2);
    // Closed before a price was named: no deal.
    EXPECT_EQ(State(customer), static_cast<int>(eState::Exit));
    EXPECT_EQ(InBag(kTusk), 2);
    EXPECT_EQ(Coins(), 0);

    // Calls the reply directly, as if the talk had ended at 20 coins: one tusk goes and 20 coins
    // come in, although the customer is already leaving.
    enter.OnReplyFinishCallback(engine::Any(kTusk), 20);
    EXPECT_EQ(InBag(kTusk), 1);
    EXPECT_EQ(Coins(), 20);
}

TEST_F(ShopCustomer, WithNothingOnOfferLeavesAndWithoutSpotsBuysWhereItStands) {
    // Nothing has been offered yet, so this visit must reach Exit without a sale.
    engine::Node& idle = Send();
    game.StepUntil([&] { return State(idle) == static_cast<int>(eState::Exit); }, 10);
    EXPECT_EQ(Coins(), 0);
    idle.DestroyNow();

    Offer(kHoney, 3, 3);
    engine::Node& customer = Send(false);
    game.StepUntil([&] { return State(customer) == static_cast<int>(eState::Exit); }, 5);
    EXPECT_GT(Coins(), 0);
    // Exit has only just begun, so the customer is still near (2, 8), where it was spawned.
    EXPECT_LE(PlanarDistance(customer.Position(), {2, 8, 0}), 0.5f);
}

TEST_F(ShopCustomer, ASentAgainCustomerStartsANewVisitAtTheCounter) {
    Offer(kHoney, 9, 9);
    engine::Node& customer = Send();
    game.StepUntil([&] { return !customer.IsActiveSelf(); }, 25);
    ASSERT_FALSE(customer.IsActiveSelf());
    // The first visit has already paid, so only coins above this count prove a second sale. It
    // took at most two of the nine honey, which leaves enough for another.
    const int nCoins = Coins();

    // The customer went inactive at the gate, so it is put back in the lane before it wakes.
    customer.SetPosition({2, 8, 0});
    customer.SetActive(true);
    game.Step();
    EXPECT_EQ(State(customer), static_cast<int>(eState::Enter));
    game.StepUntil([&] { return Coins() > nCoins; }, 15);
    EXPECT_GT(Coins(), nCoins);
}

}  // namespace
