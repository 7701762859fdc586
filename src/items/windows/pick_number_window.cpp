/*
 * Runs a dialog that asks for a count and reports it through the callback of the record it was
 * shown with. Buttons are bound once at load, while each showing stores its own record and redraws
 * from it. The two answering buttons call back first and hide afterwards; closing skips the
 * callback.
 */
#include "items/windows/pick_number_window.h"

#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "items/windows/item_window_kit.h"

namespace {}  // namespace

bool CUI_Game_PickNumber::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_PickNumber::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_PickNumber::OnClickClose);
    BindCountParts();
    BindSilentButton("Bt_All", {this, &CUI_Game_PickNumber::OnClickAll});
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_PickNumber::OnClickConfirm});
    return true;
}

void CUI_Game_PickNumber::OnShowEnd(const engine::Any& pData) {
    // InitView reads the record without a null test, so it runs only when KeepRecord reports
    // success.
    if (KeepRecord(pData)) InitView();
}

void CUI_Game_PickNumber::InitView() {
    const sUI_Game_PickNumber& data = *m_pCurData;
    SetNodeSprite("Img_Icon", data.szIcon);
    SetNodeText("Lb_Name", data.szName);
    SetNodeText("Lb_Own", Tr(Texts::kUpTo, data.nMaxNum));
    SetSliderRange();
    if (engine::Node* pConfirm = GetNode("Bt_Confirm")) {
        if (auto* pLabel = pConfirm->GetInChildren<engine::Text>()) pLabel->SetText(data.szButtonText);
    }
    // Each showing starts again at 1, so the count left from an earlier one does not carry over.
    // It is set before UpdateView draws it.
    m_nCurNumber = 1;
    UpdateView();
}

void CUI_Game_PickNumber::UpdateView() {
    if (m_pCurData) ShowCountParts();
}

void CUI_Game_PickNumber::OnClickAll() {
    ItemWindows::PlayClick();
    // The maximum comes straight from the record, whatever count is set at the moment.
    if (m_pCurData) Answer(m_pCurData->nMaxNum);
    Hide();
}

void CUI_Game_PickNumber::OnClickConfirm() {
    ItemWindows::PlayClick();
    if (m_pCurData) Answer(ClampedNumber());
    Hide();
}

void CUI_Game_PickNumber::OnClickClose() {
    ItemWindows::PlayClick();
    Hide();
}

// Expects m_pCurData to be set, as both callers check, and leaves hiding to them. The record's
// retData goes back with the count, so the caller can tell what was asked about.
void CUI_Game_PickNumber::Answer(int nNum) {
    // The caller may open another picker from its callback, so the record of this showing is held for it.
    const auto pData = m_pCurData;
    if (pData->callback) pData->callback(pData->retData, nNum);
}
