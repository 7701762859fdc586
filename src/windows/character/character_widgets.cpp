/*
 * Small parts that windows place on their nodes. The two list rows take their data through
 * OnRefresh, the wallet text redraws itself on an event while it is enabled, and the number text
 * is given a target and counts to it. They skip the labels and images that their node lacks.
 */
#include "windows/character/character_widgets.h"

#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"

namespace {

constexpr float kCountSeconds = 1;

}  // namespace

void CUIWalletCount::OnEnabled() {
    // What changed while the node was off was not heard, so enabling both subscribes and redraws.
    Events::Sub(this, eMSG::Container_Change);
    Refresh();
}

void CUIWalletCount::OnDisabled() {
    Events::UnSub(this, eMSG::Container_Change);
}

void CUIWalletCount::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    Refresh();
}

void CUIWalletCount::Refresh() {
    auto* pText = GetNode().Get<engine::Text>();
    const auto* pContainers = Systems().containerSystem.Get();
    if (pText && pContainers) pText->SetText(std::to_string(pContainers->GetZCoinNum(ItemWindows::CurrentCharacter())));
}

void CUIBuffItem::Describe(engine::Schema<CUIBuffItem>& schema) {
    schema.Field("m_pImg_BG", &CUIBuffItem::m_pImg_BG);
    schema.Field("m_pImg_FG", &CUIBuffItem::m_pImg_FG);
    schema.Field("m_pImg_Icon", &CUIBuffItem::m_pImg_Icon);
    schema.Field("m_pLb_Num", &CUIBuffItem::m_pLb_Num);
    schema.Field("m_pBt_Click", &CUIBuffItem::m_pBt_Click);
}

void CUIBuffItem::OnInit() {
    if (m_pBt_Click) m_pBt_Click->onClick.Add({this, &CUIBuffItem::OnClickCallback});
}

void CUIBuffItem::OnRefresh(const engine::Any& data) {
    // Shares the row's data, since OnClickCallback still needs it after this call.
    m_pData = data.Share<sItemData>();
    if (!SHELTER_CHECK(m_pData)) return;
    if (m_pImg_BG) m_pImg_BG->SetColor(m_pData->colorBG);
    if (m_pImg_FG) {
        m_pImg_FG->SetColor(m_pData->colorFG);
        m_pImg_FG->SetFillAmount(m_pData->fProgress);
    }
    if (m_pImg_Icon) {
        auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(m_pData->szIcon);
        // A row without a sprite hides its icon, so no earlier picture stays on it.
        m_pImg_Icon->GetNode().SetActive(pSprite != nullptr);
        if (pSprite) m_pImg_Icon->SetSprite(std::move(pSprite));
    }
    if (m_pLb_Num) m_pLb_Num->SetText(m_pData->szNum);
}

void CUIBuffItem::OnClickCallback() {
    if (m_pData) m_pData->onClickCallback(m_pData->nReceiptID);
}

void CUITalentUpgradeItem::Describe(engine::Schema<CUITalentUpgradeItem>& schema) {
    schema.Field("m_pLb_Name", &CUITalentUpgradeItem::m_pLb_Name);
}

void CUITalentUpgradeItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (pData && m_pLb_Name) m_pLb_Name->SetText(pData->szName);
}

void CUICharacterPropText::SetNum(int nTargetNum, bool bPlayTween) {
    // Compares with the target, not the shown number, so a repeat does not restart a running
    // count. m_bShownOnce lets a first call with 0 through, as m_nTargetNum starts at 0.
    if (m_bShownOnce && nTargetNum == m_nTargetNum) return;
    m_nTargetNum = nTargetNum;
    // A count still running would write over the new number, so it is stopped on both paths.
    engine::tween::Kill(*this);
    if (!bPlayTween || !m_bShownOnce) {
        Show(nTargetNum);
        return;
    }
    // A count to 50 broken off at 40 and sent to 60 goes on from 40.
    const auto fFrom = static_cast<float>(m_nShownNum);
    engine::tween::Float(*this, fFrom, static_cast<float>(nTargetNum), kCountSeconds,
                         [this](float fValue) { Show(static_cast<int>(std::lround(fValue))); })
        .Linear()
        .Unscaled();
}

void CUICharacterPropText::Show(int nNum) {
    m_bShownOnce = true;
    m_nShownNum = nNum;
    if (auto* pText = GetNode().Get<engine::Text>()) pText->SetText(std::to_string(nNum));
}
