/*
 * Runs a merchant's shop and his gift window on one shared base that lists the offers of a group,
 * keeps the chosen id in m_nSelectID and shows that offer in detail. Opening stores the record
 * first, because the group, the portrait and the texts are read from it. A buy button checks the
 * offer and asks a yes/no question, and the yes then settles it: materials and gifts on the spot,
 * diamonds through a network request whose reply is settled later. After a settlement the shop
 * either closes or refreshes its list and detail, while the gift window calls its opener back and
 * closes.
 */
#include "buildings/trade/exchange_windows.h"

#include <algorithm>

#include "buildings/trade/exchange_rules.h"
#include "buildings/trade/trade_widgets.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/tables/trade_config.h"
#include "data/text_ids.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/windows/item_window_kit.h"
#include "online/network_mgr.h"
#include "online/network_records.h"
#include "online/pay_system.h"
#include "online/streams.h"
#include "story/condition_factory.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/condition_group.h"
#include "ui/widgets/press_buttons.h"
#include "ui/widgets/scroll_list.h"

namespace {

using namespace ItemWindows;
using NetCore::Define::DNetwork::eClientRequireUrl;
using NetCore::Define::DNetwork::eNetworkCommand;
using NetCore::Define::DNetwork::sNetwork_RequestExchange_Res;
using eState = CUISliderButton::eButtonState;

constexpr int kTextExchangeTitle = 1161;
constexpr int kTextConditionTitle = 1162;
constexpr int kTextConfirmTitle = 1163;
constexpr int kTextConfirm = 1164;
constexpr int kTextConditionTip = 1165;
constexpr int kTextLacksDiamonds = 1166;
constexpr int kTextExchanging = 1172;
constexpr int kTextButtonBlock = 1174;
constexpr int kTextTake = 1175;
constexpr int kTextOfferCount = 5009;
constexpr int kTextButtonUnits = 5044;
constexpr int kTextDiamondPrice = 5073;
constexpr int kTextOwnedPackage = 1177;
constexpr int kTextShortReply = 1178;

void ShowSprite(engine::Node* pHead, std::string_view szNode, std::string_view szSprite) {
    if (pHead) ItemWindows::ShowSprite(pHead->Find<engine::Image>(szNode), szSprite);
}

// Only the yes has a handler; a no changes nothing. Without a tips system no question appears, so
// the action behind it does not run either.
void AskYesNo(std::string_view szTitle, std::string_view szText, ITipsSystem::Action onYes) {
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Normal, szTitle, szText, std::move(onYes), nullptr, {},
                           eTipsWndAnchor::MiddleCenter);
}

// Without a pay system no package counts as owned, and the diamond button falls back to showing
// the price.
bool OwnsPackage(int nID) {
    const auto* pPay = Systems().paySystem.Get();
    return pPay && pPay->IsDiamondPackageOwn(nID);
}

/// The checks that end a purchase without a word: the offer is there, shown and still to be had.
ConfigPtr<sExchangeConfig> PurchasableOffer(int nExchangeID) {
    auto pConfig = Table<CExchangeConfigLoader>().GetConfig(nExchangeID);
    if (!pConfig || !ExchangeRules::IsStillOpen(*pConfig)) return nullptr;
    // The show condition is judged anew for the current player on each call, so an offer that was
    // visible when the list was built can still be turned down here.
    const bool bShown = CConditionFactory::Instance().JudgeGroup(ExchangeRules::PlayerUID(), pConfig->nCondition_Show);
    return bShown ? pConfig : nullptr;
}

}  // namespace

ConfigPtr<sExchangeConfig> CUIMerchantOfferWindow::SelectedOffer() const {
    // The id 0 means no choice and is answered without a table lookup. An id that the table lacks
    // may also give null, so callers test the result.
    return m_nSelectID == 0 ? nullptr : Table<CExchangeConfigLoader>().GetConfig(m_nSelectID);
}

void CUIMerchantOfferWindow::RefreshNPCImage() {
    TradeWidgets::ShowMerchantPortrait(*this, AvatarID());
}

// Rebuilds the whole list from the table. With nothing chosen, the first offer that passes
// IsListed becomes the choice before its slot is marked, so one pass both picks and highlights it:
// with m_nSelectID at 0 and listed offers 11 and 12, 11 is chosen and only its slot gets bSelect.
// Callers refresh the detail afterwards, since the choice may have been made here.
void CUIMerchantOfferWindow::RefreshExchangeContainer() {
    ShowTitle();
    ScrollListData listSlot;
    for (const auto& pOffer : Table<CExchangeConfigLoader>().GetConfigListByGroupID(GroupID())) {
        if (!ExchangeRules::IsListed(*pOffer)) continue;
        const auto pMaterial = ConfigOf(pOffer->nMaterielID);
        if (m_nSelectID == 0) m_nSelectID = pOffer->nID;
        auto pSlot = TradeWidgets::MaterialSlot(static_cast<std::uint64_t>(pOffer->nID), pOffer->nNum, *pMaterial,
                                                {this, &CUIMerchantOfferWindow::OnExchangeItemPointerCallback});
        pSlot->bSelect = pOffer->nID == m_nSelectID;
        pSlot->bFade = IsFaded(*pOffer);
        listSlot.push_back(std::move(pSlot));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Exchange")) pList->Refresh(listSlot);
}

void CUIMerchantOfferWindow::RefreshExchangeDetail() {
    const auto pOffer = SelectedOffer();
    const auto pMaterial = pOffer ? ConfigOf(pOffer->nMaterielID) : nullptr;
    // Without a chosen offer or its material the panel keeps its content, and OnDetailRefreshed is
    // not reached, so the shop's buttons are not updated either.
    if (!pMaterial) return;
    if (engine::Node* pDetail = GetNode("Panel_ExchangeDetail")) {
        engine::Node* pHead = pDetail->FindChild("Head");
        ShowSprite(pHead, "Img_Icon", pMaterial->szIcon);
        SetText(pHead, "Lb_Name", pMaterial->Name());
        SetText(pHead, "Lb_Num", Tr(kTextOfferCount, static_cast<int>(pOffer->nNum)));
        if (engine::Node* pDesc = pDetail->Find("Lb_Desc")) {
            SetText(pDesc, "Lb_Desc", TableText(pMaterial->nStringDesc, pMaterial->szStringDesc));
            // The new text may take another height, so the description is laid out first; Content
            // follows below, once the condition group has been filled as well.
            engine::RebuildLayout(*pDesc);
        }
        // ConditionFactor is the count to buy in the shop and 1 in the gift window, which is why
        // each change of the count has to refresh the detail.
        if (auto* pCondition = pDetail->Find<CUIConditionGroup>("Panel_Condition"))
            pCondition->Refresh(ExchangeRules::PlayerUID(), pOffer->nCondition, ConditionTitle(), ConditionFactor());
        if (engine::Node* pContent = pDetail->Find("Content")) engine::RebuildLayout(*pContent);
    }
    OnDetailRefreshed();
}

void CUIMerchantOfferWindow::ShowHeadTalk() {
    if (const auto pOffer = SelectedOffer()) TradeWidgets::ShowMerchantLine(*this, pOffer->Intro());
}

void CUIMerchantOfferWindow::OnExchangeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                           engine::Node* pTransform) {
    // The receipt is the offer id that RefreshExchangeContainer put into the slot, widened to 64
    // bits there and narrowed back here.
    const int nOfferID = static_cast<int>(nReceiptID);
    const auto pOffer = Table<CExchangeConfigLoader>().GetConfig(nOfferID);
    const auto pMaterial = pOffer ? ConfigOf(pOffer->nMaterielID) : nullptr;
    if (!pMaterial) return;
    // When the long-press helper reports the event as its own, handling ends here: no click sound
    // and no new choice.
    if (FollowLongPress(eType, *pMaterial, eSide::Left, pTransform)) return;
    PlayClick();
    // Clicking the chosen offer again changes nothing, so a count already raised in the shop is
    // kept.
    if (nOfferID == m_nSelectID) return;
    m_nSelectID = nOfferID;
    // This comes before the refreshes because the shop resets its count to 1 here, and the detail
    // and the buttons both read that count.
    OnSelectionChanged();
    RefreshExchangeContainer();
    RefreshExchangeDetail();
    ShowHeadTalk();
}

bool CUI_Game_Exchange::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Exchange::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Exchange::OnClickClose);
    if (auto* pButton = GetPart<CUISliderButton>("SB_Exchange"))
        pButton->Init({this, &CUI_Game_Exchange::OnClickExchange});
    if (auto* pButton = GetPart<CUISliderButton>("SB_Diamond"))
        pButton->Init({this, &CUI_Game_Exchange::OnClickDiamond});
    BindStepButton(*this, "Bt_Add", {this, &CUI_Game_Exchange::OnClickAdd});
    BindStepButton(*this, "Bt_Reduce", {this, &CUI_Game_Exchange::OnClickReduce});
    return true;
}

void CUI_Game_Exchange::OnShowEnd(const engine::Any& pData) {
    // The record has to be kept before the next line, since GroupID reads it and gives 0 without
    // one.
    KeepRecord(pData);
    if (ExchangeRules::IsRunOut(GroupID())) {
        Hide();
        return;
    }
    // Choice and count start afresh on each opening. The 0 lets RefreshExchangeContainer pick the
    // first listed offer, and the detail after it needs both values.
    m_nSelectID = 0;
    m_nExchangeNum = 1;
    RefreshNPCImage();
    RefreshExchangeContainer();
    RefreshExchangeDetail();
    ShowHeadTalk();
    ShowTitleBanner();
}

int CUI_Game_Exchange::AvatarID() const {
    return m_pCurData ? m_pCurData->nAvatarID : 0;
}

int CUI_Game_Exchange::GroupID() const {
    return m_pCurData ? m_pCurData->nExchangeGroupID : 0;
}

// The field is chosen by a pointer to member, so one method serves all the optional texts of the
// record. If nStringConditionTip is 0, or no record is open, TextOr with the default 1165 returns
// 1165; if the field holds 42, it returns 42.
int CUI_Game_Exchange::TextOr(int sUI_Game_Exchange::* pField, int nDefaultID) const {
    const int nID = m_pCurData ? (*m_pCurData).*pField : 0;
    return nID != 0 ? nID : nDefaultID;
}

void CUI_Game_Exchange::ShowTitle() {
    SetNodeText("Lb_ExchangeTitle", Tr(TextOr(&sUI_Game_Exchange::nStringExchangeTitle, kTextExchangeTitle)));
}

std::string CUI_Game_Exchange::ConditionTitle() const {
    return Tr(TextOr(&sUI_Game_Exchange::nStringConditionTitle, kTextConditionTitle));
}

bool CUI_Game_Exchange::IsFaded(const sExchangeConfig& config) const {
    // Judged for one unit whatever the count is. An offer stays bright as long as either way of
    // paying is open, so lacking materials alone does not fade it when the diamonds suffice.
    return !ExchangeRules::CanPayMaterials(config, 1) && !ExchangeRules::CanPayDiamonds(config);
}

void CUI_Game_Exchange::ShowTitleBanner() {
    engine::Node* pBanner = GetNode("Panel_ExchangeTitle");
    if (!pBanner) return;
    const auto listOffer = Table<CExchangeConfigLoader>().GetConfigListByGroupID(GroupID());
    // One daily offer in the group is enough for the daily banner. The whole group is searched,
    // including offers that the list leaves out.
    const bool bDaily = std::ranges::any_of(listOffer, [](const auto& pOffer) { return pOffer->bRefreshDaily; });
    if (engine::Node* pNormal = pBanner->FindChild("Panel_Normal")) pNormal->SetActive(!bDaily);
    if (engine::Node* pDaily = pBanner->FindChild("Panel_Daily")) pDaily->SetActive(bDaily);
}

void CUI_Game_Exchange::UpdateButtonState() {
    engine::Node* pPanel = GetNode("Panel_Button");
    if (!pPanel) return;
    auto* pAdd = pPanel->Find<engine::Button>("Bt_Add");
    auto* pReduce = pPanel->Find<engine::Button>("Bt_Reduce");
    auto* pExchange = pPanel->Find<CUISliderButton>("SB_Exchange");
    auto* pDiamond = pPanel->Find<CUISliderButton>("SB_Diamond");
    engine::Node* pMaterialButtons = pPanel->Find("ZB");
    const auto pOffer = SelectedOffer();
    // Nothing is changed unless every part and a chosen offer are found, so the code below can use
    // them all without further tests.
    if (!pAdd || !pReduce || !pExchange || !pDiamond || !pMaterialButtons || !pOffer) return;
    if (pOffer->bDiamondOnly) {
        pMaterialButtons->SetActive(false);
    } else {
        pMaterialButtons->SetActive(true);
        // Only a limitless offer can be bought several at a time; for the others the step buttons
        // are hidden and the count stays at the 1 it was reset to.
        pAdd->GetNode().SetActive(pOffer->bLimitless);
        pReduce->GetNode().SetActive(pOffer->bLimitless);
        // Asks about the next count, not the present one: at 3 units the button stays active only
        // if the materials cover 4. OnClickAdd makes the same test before it counts up.
        pAdd->SetInteractable(ExchangeRules::CanPayMaterials(*pOffer, m_nExchangeNum + 1));
        pReduce->SetInteractable(m_nExchangeNum > 1);
        pExchange->SetButtonText(
            eState::Highlight,
            Tr(TextOr(&sUI_Game_Exchange::nStringSliderNumButton, kTextButtonUnits), m_nExchangeNum));
        pExchange->SetButtonText(eState::Block,
                                 Tr(TextOr(&sUI_Game_Exchange::nStringSliderButtonBlock, kTextButtonBlock)));
        pExchange->SetSliderText(Tr(kTextExchanging));
        pExchange->SetState(ExchangeRules::CanPayMaterials(*pOffer, m_nExchangeNum) ? eState::Highlight
                                                                                    : eState::Block);
    }
    // Decided apart from the material buttons above, so an offer can show both ways of paying, or
    // just one of them.
    if (!pOffer->bCanUseDiamond) {
        pDiamond->GetNode().SetActive(false);
        return;
    }
    pDiamond->GetNode().SetActive(true);
    // An owned package is highlighted without looking at the player's diamonds, and both states
    // get the same label so that no price shows.
    if (OwnsPackage(pOffer->nID)) {
        pDiamond->SetButtonText(eState::Highlight, Tr(kTextOwnedPackage));
        pDiamond->SetButtonText(eState::Block, Tr(kTextOwnedPackage));
        pDiamond->SetState(eState::Highlight);
        return;
    }
    const std::string szPrice = Tr(kTextDiamondPrice, static_cast<int>(pOffer->nDiamond));
    pDiamond->SetButtonText(eState::Highlight, szPrice);
    pDiamond->SetButtonText(eState::Block, szPrice);
    pDiamond->SetState(ExchangeRules::CanPayDiamonds(*pOffer) ? eState::Highlight : eState::Block);
}

void CUI_Game_Exchange::OnClickAdd() {
    PlayClick();
    const auto pOffer = SelectedOffer();
    if (!pOffer || !ExchangeRules::CanPayMaterials(*pOffer, m_nExchangeNum + 1)) return;
    ++m_nExchangeNum;
    // The whole detail is refreshed, not just the buttons, because the condition group takes the
    // count as its factor. The buttons follow through OnDetailRefreshed.
    RefreshExchangeDetail();
}

void CUI_Game_Exchange::OnClickReduce() {
    PlayClick();
    if (m_nExchangeNum <= 1) return;
    m_nExchangeNum = std::max(m_nExchangeNum - 1, 1);
    RefreshExchangeDetail();
}

void CUI_Game_Exchange::OnClickExchange() {
    PlayClick();
    // An offer that is gone, hidden or no longer open ends the click silently; only missing
    // materials are explained to the player.
    const auto pOffer = PurchasableOffer(m_nSelectID);
    if (!pOffer || pOffer->bDiamondOnly) return;
    if (!ExchangeRules::CanPayMaterials(*pOffer, m_nExchangeNum)) {
        TellError(TextOr(&sUI_Game_Exchange::nStringConditionTip, kTextConditionTip));
        return;
    }
    // Both questions share OnExchangeConfirm as their yes, so this flag is what tells it which way
    // of paying was asked about. It is set before the question opens.
    m_bUseDiamond = false;
    AskYesNo(Tr(TextOr(&sUI_Game_Exchange::nStringShowWndTitle, kTextConfirmTitle)),
             Tr(TextOr(&sUI_Game_Exchange::nStringShowWndDes, kTextConfirm)),
             {this, &CUI_Game_Exchange::OnExchangeConfirm});
}

void CUI_Game_Exchange::OnClickDiamond() {
    PlayClick();
    const auto pOffer = PurchasableOffer(m_nSelectID);
    if (!pOffer || !pOffer->bCanUseDiamond) return;
    if (ExchangeRules::Diamonds() < pOffer->nDiamond) {
        TellError(kTextLacksDiamonds);
        return;
    }
    m_bUseDiamond = true;
    AskYesNo(Tr(kTextConfirmTitle), Tr(kTextConfirm), {this, &CUI_Game_Exchange::OnExchangeConfirm});
}

void CUI_Game_Exchange::OnClickClose() {
    PlayClick();
    Hide();
}

void CUI_Game_Exchange::OnExchangeConfirm(const engine::Any& /*obj*/) {
    if (m_bUseDiamond) {
        OnDiamondConfirmCallback();
    } else {
        OnNormalConfirmCallback();
    }
}

void CUI_Game_Exchange::OnNormalConfirmCallback() {
    if (!m_pCurData) return;
    const int nExchangeID = m_nSelectID;
    // The return value decides what follows: only a settled purchase moves the window on, and
    // otherwise choice and count stay for another try.
    if (ExchangeRules::SettleWithMaterials(nExchangeID, m_nExchangeNum, kTextConditionTip))
        AfterSettlement(nExchangeID);
}

void CUI_Game_Exchange::OnDiamondConfirmCallback() {
    if (!m_pCurData) return;
    // The checks of OnClickDiamond are made again, because the offer or the diamonds may have
    // changed while the question stood open.
    const auto pOffer = PurchasableOffer(m_nSelectID);
    if (!pOffer || !pOffer->bCanUseDiamond) return;
    if (ExchangeRules::Diamonds() < pOffer->nDiamond) {
        TellError(kTextLacksDiamonds);
        return;
    }
    if (!ConfigOf(pOffer->nMaterielID)) return;
    // Every early return stands above this line, so the block is set only when a request follows.
    // Each of the three reply handlers below lifts it once; a new way out after this point would
    // have to lift it too.
    CUIMgr::Instance().SubNetworkBlock("");
    const auto request = ExchangeRules::MakeDiamondRequest(*pOffer, IsNeedRecord(pOffer->nID));
    CNetworkMgr::Instance().SendRequest(this, eClientRequireUrl::GameServer,
                                        static_cast<int>(eNetworkCommand::RequestExchange),
                                        NetCore::Util::CStreamUtil::StructToBytes(request));
}

int CUI_Game_Exchange::IsNeedRecord(int exchangeId) {
    return ExchangeRules::NeedRecordFlag(exchangeId);
}

void CUI_Game_Exchange::OnHttpRequestSucc(int /*nCommand*/, std::string_view resStream,
                                          std::string_view /*reqStream*/) {
    // Lifted before the reply is read, so that the returns for an unreadable or badly signed reply
    // do not leave the windows blocked.
    CUIMgr::Instance().UnSubNetworkBlock();
    const auto reply = NetCore::Util::CStreamReader(resStream).Pop<sNetwork_RequestExchange_Res>();
    if (!reply) {
        TellError(kTextShortReply);
        return;
    }
    // The signature is computed again from the fields of the reply and compared with the one it
    // carries. On a mismatch nothing is settled and the player gets an error.
    if (reply->szSignMD5.szText != ExchangeRules::SignOf(*reply)) {
        TellError(Texts::kBadReply);
        return;
    }
    // Works with the id in the reply, not with m_nSelectID, so what is settled does not depend on
    // the choice shown when the answer arrives.
    if (ExchangeRules::SettleDiamondReply(*reply)) AfterSettlement(reply->nExchangeID);
}

void CUI_Game_Exchange::OnHttpRequestFail(int /*nCommand*/, std::uint32_t /*nErrorCode*/, std::string_view szMsg,
                                          std::string_view /*reqStream*/, std::string_view /*resStream*/) {
    CUIMgr::Instance().UnSubNetworkBlock();
    TellError(szMsg);
}

void CUI_Game_Exchange::OnHttpRequestError(int /*nCommand*/, std::string_view szMsg, std::string_view /*reqStream*/) {
    CUIMgr::Instance().UnSubNetworkBlock();
    TellError(szMsg);
}

// Run after either way of paying. A limitless offer stays chosen for another purchase, while any
// other clears the choice so that the list refresh picks again: after buying 11, m_nSelectID goes
// to 0 and becomes 12 if that is now the first listed offer. The count returns to 1 before the
// detail reads it.
void CUI_Game_Exchange::AfterSettlement(int nExchangeID) {
    if (ExchangeRules::IsRunOut(GroupID())) {
        Hide();
        return;
    }
    const auto pOffer = Table<CExchangeConfigLoader>().GetConfig(nExchangeID);
    if (pOffer && !pOffer->bLimitless) m_nSelectID = 0;
    m_nExchangeNum = 1;
    RefreshExchangeContainer();
    RefreshExchangeDetail();
}

bool CUI_Game_ExchangeFree::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_ExchangeFree::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_ExchangeFree::OnClickClose);
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton")) {
        pButton->Init({this, &CUI_Game_ExchangeFree::OnClickExchange});
        pButton->SetState(eState::Highlight);
        pButton->SetButtonText(eState::Highlight, Tr(kTextTake));
    }
    return true;
}

void CUI_Game_ExchangeFree::OnShowPre(const engine::Any& pData) {
    // Kept first, since the portrait and the list take their ids from the record.
    KeepRecord(pData);
    m_nSelectID = 0;
    RefreshNPCImage();
    RefreshExchangeContainer();
    RefreshExchangeDetail();
    ShowHeadTalk();
}

void CUI_Game_ExchangeFree::OnShowEnd(const engine::Any& /*pData*/) {
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton")) {
        pButton->SetState(eState::Highlight);
        pButton->SetButtonText(eState::Highlight, Tr(kTextTake));
    }
}

int CUI_Game_ExchangeFree::AvatarID() const {
    return m_pCurData ? m_pCurData->nAvatarID : 0;
}

int CUI_Game_ExchangeFree::GroupID() const {
    return m_pCurData ? m_pCurData->nExchangeGroupID : 0;
}

std::string CUI_Game_ExchangeFree::ConditionTitle() const {
    return Tr(kTextConditionTitle);
}

void CUI_Game_ExchangeFree::OnClickExchange() {
    PlayClick();
    // Only the choice is checked before the question; SettleFree has the last word after the yes.
    if (!SelectedOffer()) return;
    AskYesNo(Tr(kTextConfirmTitle), Tr(kTextConfirm), {this, &CUI_Game_ExchangeFree::OnExchangeConfrimCallback});
}

void CUI_Game_ExchangeFree::OnExchangeConfrimCallback(const engine::Any& /*obj*/) {
    if (!m_pCurData) return;
    // A failed settlement leaves the window open and the opener's callback uncalled, so the
    // callback can take it that the gift was given.
    if (!ExchangeRules::SettleFree(m_nSelectID)) return;
    // The story may close or replace the window from its callback, so the record is held meanwhile.
    const auto pData = m_pCurData;
    if (pData->onExchangeCallback) pData->onExchangeCallback();
    Hide();
}

void CUI_Game_ExchangeFree::OnClickClose() {
    PlayClick();
    Hide();
}
