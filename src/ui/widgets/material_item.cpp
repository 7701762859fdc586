/*
 * Shows one item record in a list slot and reports pointer events through the callbacks in that
 * record. OnInit binds the button and its trigger to the slot's own handlers, and OnRefresh only
 * swaps `m_pData` and redraws, so the same bindings serve whichever record the slot holds. The
 * handlers pass through Report, and two flags keep a long press from also counting as a click.
 */
#include "ui/widgets/material_item.h"

#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "ui/palette.h"
#include "ui/widgets/press_buttons.h"

namespace {

constexpr float kFadedAlpha = 0.6f;

void SetShown(const engine::Ref<engine::Node>& pNode, bool bShown) {
    if (pNode) pNode->SetActive(bShown);
}

}  // namespace

void CUIMaterialItem::Describe(engine::Schema<CUIMaterialItem>& schema) {
    schema.Field("m_pLb_Name", &CUIMaterialItem::m_pLb_Name);
    schema.Field("m_pImg_Icon", &CUIMaterialItem::m_pImg_Icon);
    schema.Field("m_pLb_Num", &CUIMaterialItem::m_pLb_Num);
    schema.Field("m_pImg_Own", &CUIMaterialItem::m_pImg_Own);
    schema.Field("m_pImg_Select", &CUIMaterialItem::m_pImg_Select);
    schema.Field("m_pImg_Collect", &CUIMaterialItem::m_pImg_Collect);
    schema.Field("m_pCanvasGroup", &CUIMaterialItem::m_pCanvasGroup);
    schema.Field("m_pImg_Change", &CUIMaterialItem::m_pImg_Change);
    schema.Field("m_pImg_Wanted", &CUIMaterialItem::m_pImg_Wanted);
    schema.Field("m_pSlider_Endurance", &CUIMaterialItem::m_pSlider_Endurance);
    schema.Field("m_pImg_Refit", &CUIMaterialItem::m_pImg_Refit);
    schema.Field("m_pLb_Refit", &CUIMaterialItem::m_pLb_Refit);
    schema.Field("m_pBt_Select", &CUIMaterialItem::m_pBt_Select);
}

void CUIMaterialItem::OnInit() {
    // A slot without a button only displays. One with a button but no trigger still reports
    // clicks, but no other pointer event.
    if (!m_pBt_Select) return;
    m_pBt_Select->onClick.Add({this, &CUIMaterialItem::OnClickCallback});
    auto* pTrigger = m_pBt_Select->GetNode().Get<CUIPointerTrigger>();
    if (!pTrigger) return;
    pTrigger->SetPointerEnterCallback({this, &CUIMaterialItem::OnPointEnterCallback});
    pTrigger->SetPointerExitCallback({this, &CUIMaterialItem::OnPointExitCallback});
    pTrigger->SetLongPressCallback({this, &CUIMaterialItem::OnLongPressCallback});
    pTrigger->SetLongPressUpCallback({this, &CUIMaterialItem::OnLongPressUpCallback});
    pTrigger->SetPointerDownCallback({this, &CUIMaterialItem::OnPointerDown});
    pTrigger->SetPointerUpCallback({this, &CUIMaterialItem::OnPointerUp});
}

void CUIMaterialItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sItemData>();
    // Checked before anything is drawn, as ShowIcon and ShowEndurance read `m_pData` without a
    // test of their own.
    if (!SHELTER_CHECK(m_pData)) return;
    const sItemData& item = *m_pData;
    if (m_pLb_Name) m_pLb_Name->SetText(item.szName);
    // An amount of 0 leaves the label blank, while 5 shows "5".
    if (m_pLb_Num) m_pLb_Num->SetText(item.nNum == 0 ? std::string() : std::to_string(item.nNum));
    ShowIcon();
    SetShown(m_pImg_Select, item.bSelect);
    SetShown(m_pImg_Own, item.bShowOwn);
    if (m_pCanvasGroup) m_pCanvasGroup->alpha = item.bFade ? kFadedAlpha : 1;
    ShowEndurance();
    SetShown(m_pImg_Change, item.bShowChange);
    SetShown(m_pImg_Wanted, item.bWanted);
    SetShown(m_pImg_Refit, item.bShowRefit);
    if (m_pLb_Refit) m_pLb_Refit->SetText(item.szRefit);
}

void CUIMaterialItem::ShowIcon() const {
    if (!m_pImg_Icon) return;
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(m_pData->szIcon);
    // Hidden when no sprite is found, so that a slot used again does not show the icon of its
    // previous record.
    m_pImg_Icon->GetNode().SetActive(pSprite != nullptr);
    if (!pSprite) return;
    m_pImg_Icon->SetSprite(std::move(pSprite));
    // Sprites may differ in size, so the image takes the size of the new one instead of stretching
    // it to the last.
    m_pImg_Icon->SetNativeSize();
}

void CUIMaterialItem::ShowEndurance() const {
    if (!m_pSlider_Endurance) return;
    using Colors = CUIDefine::sImgProp;
    m_pSlider_Endurance->GetNode().SetActive(m_pData->bShowEndurance);
    m_pSlider_Endurance->SetValue(m_pData->fEnduranceProgress);
    // The comparison is strict: a value exactly at the limit still gets the normal colour.
    const bool bLow = m_pData->fEnduranceProgress < DGameConfig::fEnduranceLowPercent;
    if (m_pSlider_Endurance->fill) {
        if (auto* pFill = m_pSlider_Endurance->fill->Get<engine::Image>())
            pFill->SetColor(bLow ? Colors::endurance_red : Colors::endurance_normal);
    }
}

// `pCallback` names which callback member of the record to call, so one function serves all the
// events. Without a record or with that callback unset, nothing happens.
void CUIMaterialItem::Report(PointerCallback sItemData::* pCallback, eUIPointerCallbackType eType) const {
    if (!m_pData) return;
    // The window may refresh the list, and this slot with another record, from inside the callback.
    const auto pData = m_pData;
    // `callback` refers into the record itself, so the share held in `pData` must last until the
    // call returns, even if `m_pData` is replaced meanwhile.
    if (const PointerCallback& callback = (*pData).*pCallback) callback(eType, pData->receiptID, &GetNode());
}

// The click of a press comes after its release, which has cleared the long press already.
void CUIMaterialItem::OnClickCallback() {
    // A long press runs like this: the press clears both flags, the long press sets both, the
    // release clears `m_bIsLongPress`, and the click is then dropped because `m_bPressWasLong` is
    // still set.
    if (!m_bIsLongPress && !m_bPressWasLong) Report(&sItemData::onClickCallback, eUIPointerCallbackType::Click);
}

void CUIMaterialItem::OnPointerDown() {
    m_bIsLongPress = false;
    // Only a new press clears this flag. Clearing it on release, like the other one, would let the
    // click that follows a long press through.
    m_bPressWasLong = false;
    Report(&sItemData::onPointerDownCallback, eUIPointerCallbackType::PointerDown);
}

void CUIMaterialItem::OnPointerUp() {
    m_bIsLongPress = false;
    Report(&sItemData::onPointerUpCallback, eUIPointerCallbackType::PointerUp);
}

void CUIMaterialItem::OnLongPressCallback() {
    m_bIsLongPress = true;
    // Both flags are set before the report, so they already hold while the window's callback runs.
    m_bPressWasLong = true;
    Report(&sItemData::onPointerLongPressCallback, eUIPointerCallbackType::LongPress);
}

void CUIMaterialItem::OnLongPressUpCallback() {
    // Touches neither flag, so it makes no difference to the click whether this or OnPointerUp
    // comes first.
    Report(&sItemData::onPointerLongPressUpCallback, eUIPointerCallbackType::LongPressUp);
}

void CUIMaterialItem::OnPointEnterCallback() {
    // Entering and leaving do not affect the press flags either, so a pointer that slides off and
    // back does not turn a long press into a click.
    Report(&sItemData::onPointEnterCallback, eUIPointerCallbackType::PointerEnter);
}

void CUIMaterialItem::OnPointExitCallback() {
    Report(&sItemData::onPointExitCallback, eUIPointerCallbackType::PointerExit);
}
