/*
 * Shows a tent's name, description, level and slots, and lets the player take it down or raise it
 * by a level. Both changes take two steps: the click handler only asks, and a separate OnEx
 * handler acts once the answer comes. Taking down ends with closing the window, while a successful
 * raise keeps it open and redraws it.
 */
#include "windows/buildings/tent_window.h"

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/image.h"
#include "items/windows/item_window_kit.h"
#include "ui/tips_system.h"
#include "windows/buildings/building_upgrade.h"

namespace {

using namespace ItemWindows;

constexpr int kTextUpgradeTitle = 2170;
constexpr int kTextUpgradeButton = 2171;

}  // namespace

bool CUI_Game_Tent::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Tent::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Tent::OnClickClose);
    BindSilentButton("Bt_UnBind", {this, &CUI_Game_Tent::OnClickUnBind});
    BindSilentButton("Bt_Upgrade", {this, &CUI_Game_Tent::OnClickUpgrade});
    return true;
}

void CUI_Game_Tent::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Tent>();
    UpdateView();
}

void CUI_Game_Tent::UpdateView() {
    const IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nBuildingID = BuildingID();
    const auto pConfig = FindConfig<sBuildingConfig>(buildings.GetBuildingConfigID(nBuildingID));
    // Without a configuration row nothing is touched, and the labels keep what they showed before.
    if (!pConfig) return;
    SetNodeText("Lb_Name", TableText(pConfig->nStringName, pConfig->szStringName));
    SetNodeText("Lb_Desc", TableText(pConfig->nStringDesc, pConfig->szStringDesc));
    if (auto* pIcon = GetPart<engine::Image>("Img_Icon"); pIcon && !ShowSprite(pIcon, pConfig->szIcon))
        pIcon->SetSprite(nullptr);
    SetNodeText("Lb_Info",
                Tr(kTextInfo, buildings.GetBuildingLevel(nBuildingID), buildings.GetWorkingSlotNum(nBuildingID)));
    // The button is offered only while there is a next level, so the redraw after the last raise
    // hides it.
    SetNodeActive("Bt_Upgrade", BuildingUpgrade::NextLevel(nBuildingID) != nullptr);
}

void CUI_Game_Tent::OnClickClose() {
    PlayClick();
    Hide();
}

void CUI_Game_Tent::OnClickUnBind() {
    PlayClick();
    AskToTakeDown({this, &CUI_Game_Tent::OnExUnBind});
}

void CUI_Game_Tent::OnExUnBind(const engine::Any& /*obj*/) {
    // Without a record BuildingID() could not name the tent, so nothing is taken down.
    if (!m_pCurData) return;
    TakeDown(BuildingID());
    Hide();
}

void CUI_Game_Tent::OnClickUpgrade() {
    PlayClick();
    const auto pNext = BuildingUpgrade::NextLevel(BuildingID());
    // Asked again although UpdateView hides the button at the last level, since the level may have
    // changed after that drawing.
    if (!pNext) {
        if (auto* pTips = Systems().tipsSystem.Get()) pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextLastLevel));
        return;
    }
    BuildingUpgrade::AskToRaise(*pNext, kTextUpgradeTitle, kTextUpgradeButton, {this, &CUI_Game_Tent::OnExUpgrade});
}

void CUI_Game_Tent::OnExUpgrade() {
    // A raise that fails leaves the view alone; after a successful one the level, the slots and
    // the button are read anew.
    if (m_pCurData && BuildingUpgrade::Raise(BuildingID())) UpdateView();
}
