/*
 * Shows the diamond packs on sale and the player's balance. The window owns a set with a single
 * panel; opening the window switches to that panel, which reads the balance and turns each
 * configured pack into a list row. The panel has no nodes of its own and works on the window's
 * through its owner. A click on a row's button travels back to the panel through the callback
 * stored in the row's data, and ends there in a tip.
 */
#include "online/pay_window.h"

#include <fmt/format.h>

#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/trade_config.h"
#include "data/text_ids.h"
#include "engine/base/check.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "online/pay_system.h"
#include "ui/tips_system.h"

void CUIPayDiamondItem::OnInit() {
    m_pImg_Icon = GetNode().Find<engine::Image>("Img_Icon");
    m_pLb_Name = GetNode().Find<engine::Text>("Lb_Name");
    m_pLb_Desc = GetNode().Find<engine::Text>("Lb_Desc");
    // The label is searched for under the button; if either is missing the reference stays empty
    // and OnRefresh leaves the button's text alone.
    if (engine::Node* pBuy = GetNode().Find("Bt_Buy")) m_pLb_Button = pBuy->Find<engine::Text>("Label");
    BindButton("Bt_Buy", {this, &CUIPayDiamondItem::OnClickBuy});
}

void CUIPayDiamondItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    // Returning here keeps the pack, texts and callback that the row had before.
    if (!SHELTER_CHECK(pData)) return;
    m_nPackID = pData->nPackID;
    m_onClickBuy = pData->onClickBuy;
    if (engine::Image* pIcon = m_pImg_Icon.Get()) {
        // A sprite that does not load leaves the icon with the picture it had.
        if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(pData->szIcon))
            pIcon->SetSprite(std::move(pSprite));
    }
    if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(pData->szName);
    if (engine::Text* pDesc = m_pLb_Desc.Get()) pDesc->SetText(pData->szDesc);
    if (engine::Text* pButton = m_pLb_Button.Get()) pButton->SetText(pData->szButton);
}

void CUIPayDiamondItem::OnClickBuy() {
    m_onClickBuy(m_nPackID);
}

bool CUIPayDiamondPanel::OnLoadWidget(const engine::Any& /*obj*/) {
    CUIBase* pOwner = GetOwner();
    // The panel loads only if the window has both nodes that OnShow fills, the list and the
    // balance text.
    return pOwner && pOwner->GetNode("ScrollList_Diamond") && pOwner->GetNode("Lb_Diamond");
}

void CUIPayDiamondPanel::OnShow(const engine::Any& /*obj*/) {
    CUIBase* pOwner = GetOwner();
    if (!pOwner) return;
    pOwner->SetNodeActive("Panel_Diamond", true);
    // The balance is written before the list is looked up, so it appears even if the list part is
    // missing.
    ShowBalance();
    auto* pList = pOwner->GetPart<CScrollList>("ScrollList_Diamond");
    if (!pList) return;
    ScrollListData listRow;
    for (const auto& pPack : Table<CPayDiamondConfigLoader>().GetAllConfig()) {
        auto pRow = std::make_shared<CUIPayDiamondItem::sItemData>();
        // The identity is the pack's table ID rather than its position, so a pack keeps it when
        // rows are added or reordered.
        pRow->nIdentity = static_cast<std::uint64_t>(pPack->nId);
        pRow->nPackID = pPack->nId;
        pRow->szIcon = pPack->szIcon;
        pRow->szName = TableText(pPack->nStringName, pPack->szStringName);
        pRow->szDesc = TableText(pPack->nStringDesc, pPack->szStringDesc);
        pRow->szButton = TableText(pPack->nStringButton, pPack->szStringButton);
        pRow->onClickBuy = {this, &CUIPayDiamondPanel::OnClickBuy};
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUIPayDiamondPanel::OnHide(const engine::Any& /*obj*/) {
    if (CUIBase* pOwner = GetOwner()) pOwner->SetNodeActive("Panel_Diamond", false);
}

void CUIPayDiamondPanel::ShowBalance() const {
    const IPaySystem* pPay = Systems().paySystem.Get();
    // The owner is used unchecked because OnShow, the caller, has already returned without one.
    // Without a pay system the balance reads 0, as it does before the server has told.
    GetOwner()->SetNodeText("Lb_Diamond", fmt::to_string(pPay ? pPay->GetDiamondNum() : 0));
}

// There is no payment host: the pack stays in the shop and the balance as it was.
void CUIPayDiamondPanel::OnClickBuy(int /*nPackID*/) {
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(Texts::kNoServer));
}

bool CUI_Game_Pay::OnCreate() {
    return m_panels.Create(ePanel::Diamond, engine::MakeOwned<CUIPayDiamondPanel>());
}

bool CUI_Game_Pay::OnLoadWidget() {
    BindClose({this, &CUI_Game_Pay::OnClickClose});
    return m_panels.LoadWidget(this);
}

void CUI_Game_Pay::OnShowEnd(const engine::Any& pData) {
    m_panels.Switch(ePanel::Diamond, pData);
}
