#include <gmock/gmock.h>

#include "buildings/trade/exchange_system.h"
#include "buildings/trade/goods_choice_windows.h"
#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

// The pedlar's offers: cloth, gears, honey and a book come back every morning; the boar and the engine plans once.
constexpr int kClothOffer = 301;
constexpr int kGearsOffer = 302;
constexpr int kHoneyOffer = 303;
constexpr int kBookOffer = 304;
constexpr int kBoarOffer = 305;
constexpr int kPlansOffer = 306;

/// Ahe in the boxing hall of Lantern Town, where the pedlar keeps his cart, with what he asks for all his goods. She
/// goes to town by the map and walks into the hall.
class MerchantJourney : public SettingOutJourney {
protected:
    MerchantJourney() {
        GoToTown();
        EnterTheHall();
        for (const auto& [nConfigID, nNum] :
             std::initializer_list<std::pair<int, int>>{{5005, 3}, {5012, 4}, {4003, 3}, {4006, 3}, {kCoin, 380}}) {
            Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID, nNum, true);
        }
    }

    /// Through a door, until the place beyond it has loaded.
    void WalkThrough(std::initializer_list<engine::Vec2> listWay, int nSceneID) {
        for (const engine::Vec2& v2To : listWay) {
            WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = false, .fReach = 0.3f, .stop = [] {
                                                           return IsWndVisible(eUIWnd::UI_Common_Loading);
                                                       }});
            if (IsWndVisible(eUIWnd::UI_Common_Loading)) break;
        }
        game.StepUntil([&] { return IsIn(nSceneID); }, 10);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    /// Down the road from where the map leaves her, along below the hall, and up to its door.
    void EnterTheHall() { WalkThrough({{16, 1}, {24.6f, 1}, {24.6f, 2.6f}}, kBoxingHall); }
    /// Out by the door at the front of the hall.
    void LeaveTheHall() { WalkThrough({{8, 1.2f}, {8, -0.6f}}, kTown); }
    engine::Vec3 Where() const { return hero->GetNode().Position(); }
    /// Walks along one axis with the arrow keys until he is within reach of the mark.
    void WalkAlong(bool bAlongX, float fTo) {
        const auto gap = [&] { return bAlongX ? fTo - Where().x : fTo - Where().y; };
        const float fGap = gap();
        if (std::abs(fGap) < 0.15f) return;
        const Key key = bAlongX ? (fGap > 0 ? Key::D : Key::A) : (fGap > 0 ? Key::W : Key::S);
        game.Hold(key);
        game.StepUntil([&] { return std::abs(gap()) < 0.15f || (gap() > 0) != (fGap > 0); }, 8);
        game.Release(key);
    }
    void Operate() {
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    static int Count(int nConfigID) {
        return Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID);
    }
    std::vector<int> Offers() const {
        std::vector<int> listID;
        for (auto* pSlot : game.Shown("ScrollList_Exchange").GetAllInChildren<CUIMaterialItem>())
            if (pSlot->GetData()) listID.push_back(static_cast<int>(pSlot->GetData()->receiptID));
        return listID;
    }
    void Buy(int nOfferID) {
        for (auto* pSlot : game.Shown("ScrollList_Exchange").GetAllInChildren<CUIMaterialItem>()) {
            if (!pSlot->GetData() || pSlot->GetData()->receiptID != static_cast<std::uint64_t>(nOfferID)) continue;
            game.Click(pSlot->GetNode());
            game.Click("SB_Exchange/Bt_ButtonConfirm");
            game.Click("UI_Game_TipsWnd/Bt_Yes");
            game.Pass(1);
            // The engine plans are learnt with a card of their own, which he puts away.
            if (game.IsShown("Panel_Blueprint/Bt_Close")) {
                game.Screenshot("journeys/merchant_1_plans_learnt");
                game.Click("Panel_Blueprint/Bt_Close");
                game.StepUntil([&] { return !game.IsShown("Panel_Blueprint/Bt_Close"); }, 3);
            }
            return;
        }
        throw std::runtime_error("the pedlar does not offer that");
    }
    static engine::Node& Point(std::string_view szName) {
        return *engine::Scenes::FindNode("Trade")->FindChild(szName);
    }
};

TEST_F(MerchantJourney, BuysThePedlarsLastDailyOfferSellsTheClothAndFindsTheOfferAgainNextMorning) {
    // Over to the pedlar's cart by the east wall, and open his goods.
    WalkAlong(false, 3.6f);
    WalkAlong(true, 11.2f);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    EXPECT_THAT(Offers(),
                testing::ElementsAre(kClothOffer, kGearsOffer, kHoneyOffer, kBookOffer, kBoarOffer, kPlansOffer));
    game.Screenshot("journeys/merchant_1_pedlar");

    // Everything he has; the book, the last of what comes back each day, closes his cart.
    for (const int nOfferID : {kBoarOffer, kPlansOffer, kClothOffer, kGearsOffer, kHoneyOffer}) Buy(nOfferID);
    EXPECT_THAT(Offers(), testing::ElementsAre(kBookOffer));
    Buy(kBookOffer);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    EXPECT_FALSE(Point("PedlarShop").IsActiveSelf());
    EXPECT_EQ(Count(kCloth), 3);
    EXPECT_EQ(Count(kCoin), 0);

    // Out to Aunt Gui's stall, where she takes the cloth at four coins apiece.
    LeaveTheHall();
    WalkAlong(true, 13);
    WalkAlong(false, 13.3f);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Recovery));
    for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
        if (pSlot->GetData() && pSlot->GetData()->receiptID == kCloth) game.Click(pSlot->GetNode());
    }
    game.Click("UI_Game_PickNumber/Bt_All");
    game.Step(2);
    game.Screenshot("journeys/merchant_2_selling");
    // The cloth leaves the bag's list, and her list brings it into sight, chosen, far down as it stands.
    const CUIRecoveryItem* pChosen = nullptr;
    for (auto* pRow : game.Shown("ScrollList_Recovery").GetAllInChildren<CUIRecoveryItem>())
        if (pRow->m_pLb_Num && pRow->m_pLb_Num->GetText() == "3") pChosen = pRow;
    ASSERT_NE(pChosen, nullptr);
    const engine::Rect view = game.Shown("ScrollList_Recovery/Viewport").GetRect().WorldRect();
    EXPECT_TRUE(view.Contains(pChosen->GetNode().GetRect().WorldRect().Center()));
    game.Click("UI_Game_Recovery/Bt_Confirm");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(2);
    game.Screenshot("journeys/merchant_2_sold");
    EXPECT_EQ(Count(kCloth), 0);
    EXPECT_EQ(Count(kCoin), 12);
    game.Click("UI_Game_Recovery/Bt_Close");

    // Home, and in the hay through the night; in the morning the pedlar has set out his daily goods again, and only
    // those.
    ComeHome();
    NapInTheHayTillTheNextMorning();
    GoToTown();
    EnterTheHall();
    EXPECT_TRUE(Point("PedlarShop").IsActiveSelf());
    WalkAlong(false, 3.6f);
    WalkAlong(true, 11.2f);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    EXPECT_THAT(Offers(), testing::ElementsAre(kClothOffer, kGearsOffer, kHoneyOffer, kBookOffer));
    EXPECT_FALSE(Systems().exchangeSystem->IsExchanged(kBookOffer));
    game.Screenshot("journeys/merchant_3_next_morning");
}

// The playtest saw the end of the pedlar's name plate lie on the wheel of his cart as Ahe came up to him: his name
// stands clear of his cart, and is drawn over the world as every name is.
TEST_F(MerchantJourney, ThePedlarsNameStandsClearOfHisCart) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    WalkAlong(false, 3.6f);
    WalkAlong(true, 11.2f);
    game.Pass(0.5f);
    engine::Node* pPlate = nullptr;
    for (engine::SpriteRenderer* pPart :
         engine::Scenes::FindNode("PedlarCart")->FindChild("Pedlar")->GetAllInChildren<engine::SpriteRenderer>()) {
        if (pPart->GetNode().Name() == "Plate") pPlate = &pPart->GetNode();
    }
    ASSERT_TRUE(pPlate) << "the pedlar carries his name";
    engine::Node& plate = *pPlate;
    auto& cart = *engine::Scenes::FindNode("PedlarCart")->FindChild("Cart")->Get<engine::SpriteRenderer>();
    auto& picture = *plate.Get<engine::SpriteRenderer>();
    EXPECT_FALSE(engine::DrawnOver(cart, picture)) << "the cart is drawn over his name";
    EXPECT_FALSE(cart.WorldBounds().Overlaps(picture.WorldBounds())) << "his name lies on his cart";
    game.Screenshot("journeys/merchant_pedlars_name_by_his_cart");
}

}  // namespace
