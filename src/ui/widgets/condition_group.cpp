/*
 * Fills condition rows and answers presses on them. CUIConditionGroup looks a group up in the
 * tables, matches the number of rows to its conditions and passes each row its condition; the row
 * then asks CConditionFactory for icon, text, colour and tips. A row keeps the entity, condition
 * and factor of its last Refresh, because a later press asks the factory again with them.
 * CUIConditionSmallItem instead shows a finished record and leaves presses to the callbacks in it.
 */
#include "ui/widgets/condition_group.h"

#include "core/asset_mgr.h"
#include "engine/base/check.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "story/condition_factory.h"
#include "ui/palette.h"
#include "ui/tips/flow_information.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/press_buttons.h"

namespace {

// A missing node or one without a CUIPointerTrigger is left unbound, so a row template may do
// without the button.
void BindPress(engine::Node* pNode, engine::Callback<> onDown, engine::Callback<> onUp) {
    auto* pTrigger = pNode ? pNode->Get<CUIPointerTrigger>() : nullptr;
    if (!pTrigger) return;
    pTrigger->SetPointerDownCallback(std::move(onDown));
    pTrigger->SetPointerUpCallback(std::move(onUp));
}

void SetShownIfOther(engine::Node& node, bool bShown) {
    if (node.IsActiveSelf() != bShown) node.SetActive(bShown);
}

}  // namespace

void CUIConditionItem::Describe(engine::Schema<CUIConditionItem>&) {}

void CUIConditionItem::Init() {
    // The exchange sets the flag and returns its old value, so only the first call goes on. The
    // group calls Init again on each Refresh, and by then ShowText may have changed the size and
    // position that are stored below as the designed ones.
    if (std::exchange(m_bInit, true)) return;
    m_pImg_Icon = GetOptionalNode("Img_Icon");
    m_pLb_Text = GetOptionalNode("Lb_Text");
    m_pImg_BG = GetOptionalNode("Img_BG");
    m_pLb_Tips = GetOptionalNode("Lb_Tips");
    m_pBt_Info = GetOptionalNode("Bt_Info");
    BindPress(m_pBt_Info.Get(), {this, &CUIConditionItem::OnPointerDown}, {this, &CUIConditionItem::OnPointerUp});
    if (!m_pLb_Text) return;
    m_v2TextSize = m_pLb_Text->GetRect().Size();
    m_fTextX = m_pLb_Text->GetRect().AnchoredPosition().x;
}

void CUIConditionItem::Refresh(engine::Uid UID, ConfigPtr<sConditionConfig> pConfig, float fCount) {
    m_UID = UID;
    m_pConfig = std::move(pConfig);
    m_fCount = fCount;
    // The stored condition is already replaced here. After a null one the row looks as before, but
    // its button no longer responds, since both press handlers test `m_pConfig`.
    if (!m_pConfig) return;
    const bool bHasIcon = ShowIcon();
    if (m_pImg_BG) m_pImg_BG->SetActive(bHasIcon);
    ShowText(bHasIcon);
    ShowTips();
}

// The result also decides in Refresh whether the background shows and which of the two text
// layouts is used.
bool CUIConditionItem::ShowIcon() const {
    if (!m_pImg_Icon) return false;
    const std::string szIcon = CConditionFactory::Instance().GetIcon(m_UID, *m_pConfig, m_fCount);
    m_pImg_Icon->SetActive(!szIcon.empty());
    if (szIcon.empty()) return false;
    if (auto* pImage = m_pImg_Icon->Get<engine::Image>())
        pImage->SetSprite(CAssetMgr::Instance().Get<engine::Sprite>(szIcon));
    return true;
}

void CUIConditionItem::ShowText(bool bHasIcon) const {
    auto* pText = m_pLb_Text ? m_pLb_Text->Get<engine::Text>() : nullptr;
    if (!pText) return;
    engine::RectTransform& rect = m_pLb_Text->GetRect();
    // Both branches set size, x and alignment in full, because a row is reused for other
    // conditions and may switch between the layouts at any Refresh. The height at which the text
    // stands is kept in both.
    if (bHasIcon) {
        rect.SetSize(m_v2TextSize);
        rect.SetAnchoredPosition({m_fTextX, rect.AnchoredPosition().y});
        pText->align = engine::Align::Left;
    } else {
        rect.SetSize(GetNode().GetRect().Size());
        rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
        pText->align = engine::Align::Center;
    }
    const CConditionFactory& factory = CConditionFactory::Instance();
    pText->SetText(factory.GetText(m_UID, *m_pConfig, m_fCount));
    const bool bHolds = factory.Judge(m_UID, *m_pConfig, m_fCount);
    pText->SetColor(bHolds ? CUIDefine::sTextProp::defaultColor : CUIDefine::sTextProp::redColor);
}

void CUIConditionItem::ShowTips() const {
    if (!m_pLb_Tips) return;
    // Unlike the text and the icon, the tips do not depend on the factor `m_fCount`.
    const std::string szTips = CConditionFactory::Instance().GetConditionTips(m_UID, *m_pConfig);
    SetShownIfOther(*m_pLb_Tips, !szTips.empty());
    if (auto* pText = m_pLb_Tips->Get<engine::Text>(); pText && !szTips.empty()) pText->SetText(szTips);
}

void CUIConditionItem::OnPointerDown() {
    if (!m_pConfig) return;
    const CConditionFactory& factory = CConditionFactory::Instance();
    CUI_Game_FlowInformation::sShowData data;
    data.szTitle = factory.GetFlowTipsTitle(m_UID, *m_pConfig, m_fCount);
    data.szContent = factory.GetFlowTipsDesc(m_UID, *m_pConfig, m_fCount);
    if (data.szTitle.empty() || data.szContent.empty()) return;
    data.eAnchor = CUI_Game_FlowInformation::sShowData::eContentAnchor::Right;
    // Against the button that is held, rather than the far end of a wide row.
    data.pRectTransform = m_pBt_Info ? m_pBt_Info.Get() : &GetNode();
    CUI_Game_FlowInformation::Open(data);
}

void CUIConditionItem::OnPointerUp() {
    if (m_pConfig) CUI_Game_FlowInformation::LetGo();
}

void CUIConditionGroup::Describe(engine::Schema<CUIConditionGroup>& schema) {
    schema.Field("Tamplate", &CUIConditionGroup::Tamplate);
}

// A window fills its groups before it is shown, while every row is still inactive.
std::vector<CUIConditionItem*> CUIConditionGroup::Rows() const {
    std::vector<CUIConditionItem*> listRow = GetNode().GetAllInChildren<CUIConditionItem>(engine::Inactive::Include);
    // The template carries the same component as the rows. Left in the list, it would be counted
    // as a row and could be filled or destroyed with them.
    std::erase(listRow, Tamplate.Get());
    return listRow;
}

void CUIConditionGroup::Refresh(engine::Uid UID, int nConditionGroupID, std::string_view szConditionTitle,
                                float fCount) {
    if (!Tamplate) return;
    // The template only serves for copying. Its clones start out hidden like it, which is why each
    // is activated below.
    Tamplate->GetNode().SetActive(false);
    engine::Node& group = GetNode();
    if (auto* pTitle = group.Find<engine::Text>("Lb_ConditionTitle")) pTitle->SetText(std::string(szConditionTitle));

    const auto pGroup = Table<CConditionConfigLoader>().GetConditionGroup(nConditionGroupID);
    const std::size_t nCount = pGroup ? pGroup->listConfig.size() : 0;
    if (engine::Node* pEmpty = group.Find("Panel_Empty")) pEmpty->SetActive(nCount == 0);
    // Only an unknown group leaves here. A known group without conditions goes on, and the last
    // loop removes its rows because no index is below a count of 0.
    if (!pGroup) {
        for (CUIConditionItem* pRow : Rows()) pRow->GetNode().DestroyNow();
        return;
    }
    engine::Node* pRowParent = Tamplate->GetNode().Parent();
    // The row count is read once, before any clone is made. With 2 rows and 5 conditions, `i` runs
    // through 2, 3 and 4 and makes three rows; with enough rows already there, none is made.
    for (std::size_t i = Rows().size(); i < nCount; ++i) {
        engine::Node& row = Tamplate->GetNode().Clone(pRowParent);
        row.SetActive(true);
        row.Get<CUIConditionItem>()->Init();
    }
    // Fetched again to include the new clones, and held in a list because DestroyNow removes rows
    // during the loop. With 5 rows and 3 conditions, rows 0 to 2 are filled and rows 3 and 4
    // destroyed.
    const std::vector<CUIConditionItem*> listRow = Rows();
    for (std::size_t j = 0; j < listRow.size(); ++j) {
        if (j < nCount) {
            // Needed for rows that were already in the layout and never passed through the cloning
            // above; for the others it does nothing.
            listRow[j]->Init();
            listRow[j]->Refresh(UID, pGroup->listConfig[j], fCount);
        } else {
            listRow[j]->GetNode().DestroyNow();
        }
    }
}

void CUIConditionSmallItem::Describe(engine::Schema<CUIConditionSmallItem>&) {}

void CUIConditionSmallItem::OnInit() {
    // Icon and text are expected in every template, so their absence is noted as a miss. The tip
    // line and the click button are optional.
    m_pImg_Icon = GetPart<engine::Image>("Img_Icon");
    m_pLb_Text = GetPart<engine::Text>("Lb_Text");
    if (engine::Node* pTips = GetOptionalNode("Lb_Tips")) m_pLb_Tips = pTips->Get<engine::Text>();
    BindPress(GetOptionalNode("Bt_Click"), {this, &CUIConditionSmallItem::OnPointerDown},
              {this, &CUIConditionSmallItem::OnPointerUp});
}

void CUIConditionSmallItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    // Without a record the parts keep what they show, and presses do nothing, since both handlers
    // test `m_pCurData`.
    if (!SHELTER_CHECK(m_pCurData)) return;
    if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(m_pCurData->szIcon); pSprite && m_pImg_Icon)
        m_pImg_Icon->SetSprite(std::move(pSprite));
    if (m_pLb_Tips) {
        m_pLb_Tips->GetNode().SetActive(!m_pCurData->szTips.empty());
        m_pLb_Tips->SetText(m_pCurData->szTips);
    }
    if (!m_pLb_Text) return;
    m_pLb_Text->SetText(m_pCurData->szText);
    m_pLb_Text->SetColor(m_pCurData->textColor);
}

void CUIConditionSmallItem::OnPointerDown() const {
    if (m_pCurData && m_pCurData->onPointerDownCallback)
        m_pCurData->onPointerDownCallback(eUIPointerCallbackType::PointerDown, m_pCurData->pReceiptConfig, &GetNode());
}

void CUIConditionSmallItem::OnPointerUp() const {
    if (m_pCurData && m_pCurData->onPointerUpCallback)
        m_pCurData->onPointerUpCallback(eUIPointerCallbackType::PointerUp, m_pCurData->pReceiptConfig, &GetNode());
}
