/*
 * Runs a code lock: a keypad list feeds a typed string, a display list shows it place by place,
 * and confirm compares it with the code in the record. The typed string is the one state that the
 * keys change, and the display is rebuilt from it after each key taken. Showing clears what was
 * typed and builds both lists; hiding drops the record and the input.
 */
#include "windows/world/password_window.h"

#include <algorithm>

#include "data/language_mgr.h"
#include "engine/base/check.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "ui/tips_system.h"

namespace {

constexpr int kTextWrongCode = 2111;
constexpr int kTextRubOut = 14530;
/// The keypad, row by row; the blank key rubs out the last digit.
constexpr const char* kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0"};
/// A lock that was given no code still shows one place.
constexpr std::size_t kLeastPlaces = 1;

}  // namespace

void CUIPasswordInputItem::Describe(engine::Schema<CUIPasswordInputItem>& schema) {
    schema.Field("m_pLb_Digit", &CUIPasswordInputItem::m_pLb_Digit);
}

void CUIPasswordInputItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    if (engine::Text* pDigit = m_pLb_Digit.Get()) pDigit->SetText(pData->szDigit);
}

void CUIPasswordKeyItem::Describe(engine::Schema<CUIPasswordKeyItem>& schema) {
    schema.Field("m_pLb_Key", &CUIPasswordKeyItem::m_pLb_Key);
}

void CUIPasswordKeyItem::OnInit() {
    BindButton("Bt_Key", {this, &CUIPasswordKeyItem::OnClick});
}

void CUIPasswordKeyItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    // The button is bound once in OnInit, so the row's current action is kept here for OnClick to
    // run at the press.
    m_onClick = pData->onClickCallback;
    if (engine::Text* pKey = m_pLb_Key.Get()) pKey->SetText(pData->szDigit.empty() ? Tr(kTextRubOut) : pData->szDigit);
}

void CUIPasswordKeyItem::OnClick() {
    if (m_onClick) m_onClick();
}

bool CUI_Game_Password::OnLoadWidget() {
    BindClose();
    BindButton("Bt_Confirm", {this, &CUI_Game_Password::OnClickConfirm});
    return true;
}

void CUI_Game_Password::OnShowPre(const engine::Any& pData) {
    // The record must be in place before the display is built, as CodeLength reads it.
    m_pCurData = pData.Share<sUI_Game_Password>();
    m_szInput.clear();
    RefreshKeys();
    RefreshDisplay();
}

void CUI_Game_Password::OnHideEnd() {
    m_pCurData.reset();
    m_szInput.clear();
}

// Four characters of code give 4 places, and an empty code or no record gives 1. Both the display
// and the limit on typing use this count, so they agree.
std::size_t CUI_Game_Password::CodeLength() const {
    return std::max(kLeastPlaces, m_pCurData ? m_pCurData->szPassword.size() : 0);
}

void CUI_Game_Password::RefreshKeys() {
    auto* pKeys = GetPart<CScrollList>("ScrollList_Key");
    if (!pKeys) return;
    ScrollListData listKey;
    for (const char* szKey : kKeys) {
        auto pKey = std::make_shared<CUIPasswordKeyItem::sItemData>();
        pKey->szDigit = szKey;
        if (pKey->szDigit.empty()) {
            pKey->onClickCallback = {this, &CUI_Game_Password::RubOut};
        } else {
            // The digit is copied into the lambda, since the row is moved into the list and the
            // loop goes on to the next key.
            pKey->onClickCallback = {this, [this, szDigit = pKey->szDigit] { OnClickKey(szDigit); }};
        }
        listKey.push_back(std::move(pKey));
    }
    pKeys->Refresh(listKey);
}

void CUI_Game_Password::RefreshDisplay() const {
    auto* pDisplay = GetPart<CScrollList>("ScrollList_Input");
    if (!pDisplay) return;
    ScrollListData listPlace;
    for (std::size_t nPlace = 0; nPlace < CodeLength(); ++nPlace) {
        auto pPlace = std::make_shared<CUIPasswordInputItem::sItemData>();
        // With "25" typed for a code of 4, places 0 and 1 show 2 and 5, and places 2 and 3 stay
        // blank.
        if (nPlace < m_szInput.size()) pPlace->szDigit = m_szInput.substr(nPlace, 1);
        listPlace.push_back(std::move(pPlace));
    }
    pDisplay->Refresh(listPlace);
}

void CUI_Game_Password::OnClickKey(const std::string& szDigit) {
    if (!m_pCurData || m_szInput.size() >= CodeLength()) return;
    m_szInput += szDigit;
    RefreshDisplay();
}

void CUI_Game_Password::RubOut() {
    if (m_szInput.empty()) return;
    m_szInput.pop_back();
    RefreshDisplay();
}

void CUI_Game_Password::OnClickConfirm() {
    if (!m_pCurData) return;
    // The whole string must match, so a code typed only in part counts as wrong. With an empty
    // code, confirming with nothing typed opens the lock.
    if (m_szInput != m_pCurData->szPassword) {
        m_szInput.clear();
        RefreshDisplay();
        if (ITipsSystem* pTips = Systems().tipsSystem.Get())
            pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(kTextWrongCode));
        return;
    }
    // The record goes with the hide, and the callback may open the next window.
    const auto pData = m_pCurData;
    if (pData->onSuccCallback) pData->onSuccCallback();
    Hide();
}
