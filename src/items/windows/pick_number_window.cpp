#include "items/windows/pick_number_window.h"

#include "data/language_mgr.h"
#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "items/windows/item_window_kit.h"
#include "ui/widgets/press_buttons.h"

namespace {

constexpr int kTextUpTo = 5046;
constexpr float kDimmedAlpha = 0.5f;

}  // namespace

bool CUI_Game_PickNumber::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_PickNumber::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_PickNumber::OnClickClose);
    ItemWindows::BindStepButton(*this, "Bt_Reduce", {this, &CUI_Game_PickNumber::OnClickReduce});
    ItemWindows::BindStepButton(*this, "Bt_Add", {this, &CUI_Game_PickNumber::OnClickAdd});
    BindSilentButton("Bt_All", {this, &CUI_Game_PickNumber::OnClickAll});
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_PickNumber::OnClickConfirm});
    if (auto* pField = GetPart<engine::InputField>("InputField_Num"))
        pField->onEndEdit.Add(this, &CUI_Game_PickNumber::OnInputFieldEndEditCallback);
    if (auto* pSlider = GetPart<engine::Slider>("Slider_Number"))
        pSlider->onChanged.Add(this, &CUI_Game_PickNumber::OnSldierChangeCallback);
    return true;
}

void CUI_Game_PickNumber::OnShowEnd(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_PickNumber>();
    // A maximum below 1 leaves nothing to pick, so the window goes at once and answers nothing.
    if (!m_pCurData || m_pCurData->nMaxNum <= 0) {
        m_pCurData.reset();
        Hide();
        return;
    }
    InitView();
}

void CUI_Game_PickNumber::InitView() {
    const sUI_Game_PickNumber& data = *m_pCurData;
    SetNodeSprite("Img_Icon", data.szIcon);
    SetNodeText("Lb_Name", data.szName);
    SetNodeText("Lb_Own", Tr(kTextUpTo, data.nMaxNum));
    if (auto* pSlider = GetPart<engine::Slider>("Slider_Number"))
        pSlider->SetRange(1, static_cast<float>(data.nMaxNum));
    if (engine::Node* pConfirm = GetNode("Bt_Confirm")) {
        if (auto* pLabel = pConfirm->GetInChildren<engine::Text>()) pLabel->SetText(data.szButtonText);
    }
    m_nCurNumber = 1;
    UpdateView();
}

void CUI_Game_PickNumber::UpdateView() {
    if (!m_pCurData) return;
    const auto enable = [this](std::string_view szButton, bool bEnabled) {
        engine::Node* pNode = GetNode(szButton);
        if (!pNode) return;
        if (auto* pButton = pNode->Get<engine::Button>()) pButton->SetInteractable(bEnabled);
        if (auto* pLabel = pNode->GetInChildren<engine::Text>())
            pLabel->SetColor(pLabel->GetColor().WithAlpha(bEnabled ? 1.0f : kDimmedAlpha));
    };
    if (auto* pSlider = GetPart<engine::Slider>("Slider_Number")) pSlider->SetValue(static_cast<float>(m_nCurNumber));
    enable("Bt_Reduce", m_nCurNumber > 1);
    enable("Bt_Add", m_nCurNumber < m_pCurData->nMaxNum);
    if (auto* pField = GetPart<engine::InputField>("InputField_Num")) pField->SetText(std::to_string(m_nCurNumber));
}

void CUI_Game_PickNumber::OnInputFieldEndEditCallback(const std::string& szText) {
    if (!m_pCurData) return;
    if (const auto nTyped = engine::ParseInt(szText))
        m_nCurNumber = *nTyped > 0 ? std::min(*nTyped, m_pCurData->nMaxNum) : 1;
    UpdateView();
}

void CUI_Game_PickNumber::OnSldierChangeCallback(float fValue) {
    if (!m_pCurData) return;
    const int nValue = static_cast<int>(fValue);
    if (nValue >= 1 && nValue <= m_pCurData->nMaxNum) m_nCurNumber = nValue;
    UpdateView();
}

void CUI_Game_PickNumber::OnClickReduce() {
    if (!m_pCurData || m_nCurNumber <= 1) return;
    ItemWindows::PlayClick();
    --m_nCurNumber;
    UpdateView();
}

void CUI_Game_PickNumber::OnClickAdd() {
    if (!m_pCurData || m_nCurNumber + 1 > m_pCurData->nMaxNum) return;
    ItemWindows::PlayClick();
    ++m_nCurNumber;
    UpdateView();
}

void CUI_Game_PickNumber::OnClickAll() {
    ItemWindows::PlayClick();
    if (m_pCurData) Answer(m_pCurData->nMaxNum);
    Hide();
}

void CUI_Game_PickNumber::OnClickConfirm() {
    ItemWindows::PlayClick();
    if (m_pCurData) Answer(std::clamp(m_nCurNumber, 1, m_pCurData->nMaxNum));
    Hide();
}

void CUI_Game_PickNumber::OnClickClose() {
    ItemWindows::PlayClick();
    Hide();
}

void CUI_Game_PickNumber::Answer(int nNum) {
    // The caller may open another picker from its callback, so the record of this showing is held for it.
    const auto pData = m_pCurData;
    if (pData->callback) pData->callback(pData->retData, nNum);
}
