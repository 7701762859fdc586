/*
 * Tests CUIMaterialItem inside a CScrollList: what a slot displays for its record, which pointer
 * events it reports, and what happens when a slot gets another record. Slot builds the records
 * with one shared handler, Refresh hands them to the list, and Item fetches the widget back by
 * identity. The handler appends each event to listHeard, so tests can compare the exact order of
 * calls.
 */
#include "ui/widgets/material_item.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "support/game/game_test.h"
#include "ui/palette.h"

namespace {

using enum eUIPointerCallbackType;

// Slot is the template the list fills. Five columns of 120 with four gaps of 16 take 664, which
// fits the width of 700.
constexpr std::string_view kBag = R"(
from: ui/window
children:
  Bag:
    from: ui/grid_frame
    size: [700, 420]
    CScrollList: {viewport: Viewport, content: Items, Template: Slot}
    children:
      Viewport/Items:
        GridLayout: {cell: [120, 120], spacing: [16, 16], columns: 5}
        children:
          Slot: {from: ui/widgets/material_item}
)";

class MaterialItem : public GameTest {
protected:
    MaterialItem() {
        pWindow = &Spawn(kBag);
        pList = pWindow->Find<CScrollList>("Bag");
    }

    std::shared_ptr<CUIMaterialItem::sItemData> Slot(std::uint64_t nReceipt, std::string szIcon, int nNum) {
        auto pData = std::make_shared<CUIMaterialItem::sItemData>();
        pData->nIdentity = nReceipt;
        // Identity and receipt share one number, so the value used to look a slot up is also the
        // one expected in its events.
        pData->receiptID = nReceipt;
        pData->szIcon = std::move(szIcon);
        pData->nNum = nNum;
        // Captures the fixture, so the records must not report events after it is gone. The node
        // passed in has to carry the CUIMaterialItem itself, not be one of its children.
        const auto hear = [this](eUIPointerCallbackType eType, std::uint64_t nID, engine::Node* pNode) {
            listHeard.emplace_back(eType, nID);
            EXPECT_TRUE(pNode && pNode->Get<CUIMaterialItem>());
        };
        pData->onClickCallback = hear;
        pData->onPointerDownCallback = hear;
        pData->onPointerUpCallback = hear;
        pData->onPointerLongPressCallback = hear;
        pData->onPointerLongPressUpCallback = hear;
        return pData;
    }

    // Dereferences the lookup directly, so the receipt must belong to a record the list currently
    // shows.
    CUIMaterialItem& Item(std::uint64_t nReceipt) const {
        return *static_cast<CUIMaterialItem*>(pList->GetItemByIdentity(nReceipt));
    }
    static std::string NumOf(const CUIMaterialItem& item) { return item.m_pLb_Num->GetText(); }

    engine::Node* pWindow = nullptr;
    CScrollList* pList = nullptr;
    std::vector<std::pair<eUIPointerCallbackType, std::uint64_t>> listHeard;
};

TEST_F(MaterialItem, ShowsCountMarksFadingAndDurability) {
    auto pWood = Slot(1, "icon_wood.png", 0);
    auto pAxe = Slot(2, "icon_stone_axe.png", 1);
    pAxe->bShowEndurance = true;
    // 0.2 and the knife's 0.19 stand on either side of the colour change: 0.2 still has the normal
    // colour, 0.19 is red.
    pAxe->fEnduranceProgress = 0.2f;
    pAxe->bShowRefit = true;
    pAxe->szRefit = "+2";
    auto pKnife = Slot(3, "icon_spear.png", 12);
    pKnife->bShowEndurance = true;
    pKnife->fEnduranceProgress = 0.19f;
    pKnife->bSelect = pKnife->bShowOwn = true;
    auto pLost = Slot(4, "no_such_icon.png", 3);
    pLost->bFade = true;
    pList->Refresh({pWood, pAxe, pKnife, pLost});
    game.Step();
    game.Screenshot("widgets/material_items");

    // A count of 0 leaves the text blank, while a count of 1 is still written out.
    EXPECT_EQ(NumOf(Item(1)), "");
    EXPECT_EQ(NumOf(Item(2)), "1");
    const auto fillOf = [&](std::uint64_t nID) { return Item(nID).m_pSlider_Endurance->fill->Get<engine::Image>(); };
    EXPECT_EQ(fillOf(2)->GetColor(), CUIDefine::sImgProp::endurance_normal);
    EXPECT_EQ(fillOf(3)->GetColor(), CUIDefine::sImgProp::endurance_red);
    EXPECT_FALSE(Item(1).m_pSlider_Endurance->GetNode().IsActiveSelf());
    EXPECT_TRUE(Item(3).m_pImg_Select->IsActiveSelf());
    EXPECT_TRUE(Item(2).m_pImg_Refit->IsActiveSelf());
    EXPECT_FALSE(Item(4).m_pImg_Icon->GetNode().IsActiveSelf()) << "a missing icon is hidden";
    EXPECT_FLOAT_EQ(Item(4).m_pCanvasGroup->alpha, 0.6f);
    EXPECT_FLOAT_EQ(Item(3).m_pCanvasGroup->alpha, 1);
}

TEST_F(MaterialItem, ReportsPressesWithTheReceiptAndNoClickAfterALongPress) {
    pList->Refresh({Slot(7, "icon_wood.png", 2)});
    game.Step();
    game.Click(Item(7).GetNode());
    EXPECT_THAT(listHeard,
                testing::ElementsAre(std::pair(PointerDown, 7), std::pair(PointerUp, 7), std::pair(Click, 7)));

    listHeard.clear();
    game.PressPointer(Item(7).GetNode());
    // Half a second of holding is enough for LongPress. The release then reports LongPressUp
    // before PointerUp, and no Click follows.
    game.Pass(0.5f);
    game.ReleasePointer();
    EXPECT_THAT(listHeard, testing::ElementsAre(std::pair(PointerDown, 7), std::pair(LongPress, 7),
                                                std::pair(LongPressUp, 7), std::pair(PointerUp, 7)));
}

TEST_F(MaterialItem, AReusedSlotReportsItsNewRecord) {
    pList->Refresh({Slot(7, "icon_wood.png", 2)});
    game.Step();
    // The node is kept across the second Refresh on purpose: record 9 takes over the slot of
    // record 7, and a click on that same node must report 9. Click is the last event of a press,
    // hence back().
    engine::Node& slot = Item(7).GetNode();
    pList->Refresh({Slot(9, "icon_wood.png", 5)});
    game.Step();
    game.Click(slot);
    EXPECT_EQ(listHeard.back(), std::pair(Click, std::uint64_t{9}));
}

}  // namespace
