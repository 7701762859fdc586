/*
 * Shows the monsters of a place, each with its drop and weapon, and a detail of either while its
 * button is pressed. The script function's records are copied into plain monster entries, which
 * the shared base window turns into rows. A press runs from the button through the row's Report to
 * the callback stored in the row data, and from there to OnItemPointer, which opens or hides the
 * detail.
 */
#include "windows/world/scene_detail115_window.h"

#include <fmt/format.h>

#include "data/language_mgr.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "items/windows/item_window_kit.h"
#include "story/fsm/fsm_part.h"
#include "story/functions/activity_window_functions.h"
#include "ui/widgets/press_buttons.h"

namespace {

using namespace ItemWindows;

}  // namespace

void CUISceneDetailMonsterItem::Describe(engine::Schema<CUISceneDetailMonsterItem>& schema) {
    schema.Field("m_pImg_Icon", &CUISceneDetailMonsterItem::m_pImg_Icon);
    schema.Field("m_pLb_Text", &CUISceneDetailMonsterItem::m_pLb_Text);
    schema.Field("m_pImg_Drop", &CUISceneDetailMonsterItem::m_pImg_Drop);
    schema.Field("m_pLb_DropNum", &CUISceneDetailMonsterItem::m_pLb_DropNum);
    schema.Field("m_pImg_Weapon", &CUISceneDetailMonsterItem::m_pImg_Weapon);
    schema.Field("m_pBt_Drop", &CUISceneDetailMonsterItem::m_pBt_Drop);
    schema.Field("m_pBt_Weapon", &CUISceneDetailMonsterItem::m_pBt_Weapon);
}

void CUISceneDetailMonsterItem::OnInit() {
    BindPresses(m_pBt_Drop.Get(), true);
    BindPresses(m_pBt_Weapon.Get(), false);
}

// Ties the gestures of one button to the row's callbacks. The lambdas hold only the choice of
// button, not an id; Report looks up the id at the press, so a refreshed row needs no new binding.
// A button without a pointer trigger still reports clicks.
void CUISceneDetailMonsterItem::BindPresses(engine::Node* pButton, bool bDrop) {
    if (!pButton) return;
    if (auto* pClick = pButton->Get<engine::Button>()) {
        pClick->onClick.Add(
            {this, [this, bDrop] { Report(&sNodeData::onClickCallback, eUIPointerCallbackType::Click, bDrop); }});
    }
    auto* pTrigger = pButton->Get<CUIPointerTrigger>();
    if (!pTrigger) return;
    pTrigger->SetPointerDownCallback(
        {this,
         [this, bDrop] { Report(&sNodeData::onPointerDownCallback, eUIPointerCallbackType::PointerDown, bDrop); }});
    pTrigger->SetPointerUpCallback(
        {this, [this, bDrop] { Report(&sNodeData::onPointerUpCallback, eUIPointerCallbackType::PointerUp, bDrop); }});
    pTrigger->SetLongPressUpCallback({this, [this, bDrop] {
                                          Report(&sNodeData::onPointerLongPressUpCallback,
                                                 eUIPointerCallbackType::LongPressUp, bDrop);
                                      }});
}

// The member pointer picks which of the row's callbacks to run, so one method serves all four
// gestures. A gesture whose callback is not set is dropped; ShowMonsters sets none for a click, so
// in its list a click alone does nothing.
void CUISceneDetailMonsterItem::Report(PointerCallback sNodeData::* pCallback, eUIPointerCallbackType eType,
                                       bool bDrop) const {
    // A local share keeps the row data alive through the call, even if the callback refreshes the
    // row and replaces m_pData.
    const auto pData = m_pData;
    if (!pData || !((*pData).*pCallback)) return;
    engine::Node* pButton = bDrop ? m_pBt_Drop.Get() : m_pBt_Weapon.Get();
    ((*pData).*pCallback)(eType, bDrop ? pData->nDropConfigID : pData->nWeaponConfigID, pButton);
}

void CUISceneDetailMonsterItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    ShowSpriteOrHide(m_pImg_Icon.Get(), m_pData->szIcon);
    if (m_pLb_Text) m_pLb_Text->SetText(m_pData->szText);
    ShowSpriteOrHide(m_pImg_Drop.Get(), m_pData->szDropIcon);
    if (m_pLb_DropNum) m_pLb_DropNum->SetText(m_pData->szDropNum);
    ShowSpriteOrHide(m_pImg_Weapon.Get(), m_pData->szWeaponIcon);
    // With id 0 there is no weapon to show, so the button goes too and cannot be pressed.
    if (m_pBt_Weapon) m_pBt_Weapon->SetActive(m_pData->nWeaponConfigID != 0);
}

bool CUISceneDetailWndBase::OnLoadWidget() {
    // OnClickClose plays the click itself, so the button and the escape key go through the same
    // steps.
    BindSilentButton("Bt_Close", {this, &CUISceneDetailWndBase::OnClickClose});
    m_onEscapeCallback.Add(this, &CUISceneDetailWndBase::OnClickClose);
    return true;
}

void CUISceneDetailWndBase::ShowMonsters(const std::vector<sSceneDetailMonster>& listMonster) {
    auto* pList = GetPart<CScrollList>("ScrollList_Monster");
    if (!pList) return;
    const engine::Callback<eUIPointerCallbackType, int, engine::Node*> onPointer{this,
                                                                                 &CUISceneDetailWndBase::OnItemPointer};
    // Captures the callback by value, as the rows keep the relay after this method has returned.
    const auto relay = [onPointer](eUIPointerCallbackType eType, int nID, engine::Node* pNode) {
        onPointer(eType, nID, pNode);
    };
    ScrollListData listRow;
    for (const sSceneDetailMonster& monster : listMonster) {
        auto pRow = std::make_shared<CUISceneDetailMonsterItem::sNodeData>();
        // The place in the list, 0, 1, 2, serves as the identity, so two monsters with the same
        // drop and weapon stay apart.
        pRow->nIdentity = listRow.size();
        pRow->szIcon = monster.szIcon;
        pRow->szText = Tr(kTextStillAbout, monster.nStanding);
        // Without a config the row keeps its default id and icon, yet the count below is still
        // written.
        if (const auto pDrop = ConfigOf(monster.nDropConfigID)) {
            pRow->nDropConfigID = pDrop->nID;
            pRow->szDropIcon = pDrop->szIcon;
        }
        pRow->szDropNum = fmt::format("x{}", monster.nDropNum);
        if (const auto pWeapon = ConfigOf(monster.nWeaponConfigID)) {
            pRow->nWeaponConfigID = pWeapon->nID;
            pRow->szWeaponIcon = pWeapon->szIcon;
        }
        pRow->onPointerDownCallback = relay;
        pRow->onPointerUpCallback = relay;
        pRow->onPointerLongPressUpCallback = relay;
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUISceneDetailWndBase::OnItemPointer(eUIPointerCallbackType eType, int nMaterialID, engine::Node* pTransform) {
    // An id without a config is ignored for every gesture, the release included, as no detail was
    // opened for it.
    const auto pConfig = ConfigOf(nMaterialID);
    if (!pConfig) return;
    if (eType == eUIPointerCallbackType::PointerUp || eType == eUIPointerCallbackType::LongPressUp) return HideDetail();
    PlayClick();
    ShowDetail(*pConfig, eSide::Right, pTransform);
}

void CUISceneDetailWndBase::OnClickClose() {
    PlayClick();
    Hide();
}

void CUI_Game_SceneDetail115::OnShowPre(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_SceneDetail115>();
    const CFSMFunction_OpenUI_SceneDetail115* pFunction = pRecord ? pRecord->pFSMFunction.Get() : nullptr;
    if (!pFunction) return;
    std::vector<sSceneDetailMonster> listMonster;
    // CountStanding runs here, as the window is shown, so the numbers are those of that moment.
    for (const auto& monster : pFunction->m_listMonsterData) {
        listMonster.push_back({.szIcon = monster.szIcon,
                               .nStanding = CountStanding(monster),
                               .nDropConfigID = monster.nDropConfigID,
                               .nDropNum = monster.nDropNum,
                               .nWeaponConfigID = monster.nWeaponConfigID});
    }
    ShowMonsters(listMonster);
}
