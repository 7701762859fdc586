/*
 * Shows what a rented room brings in and lets the player walk into it, in one window without a
 * worker and one with. Showing a window first stores the record it was opened with and then draws;
 * the drawing and the way in look the table rows up again through BuildingID() and keep none of
 * them. The base class fixes the order of drawing and leaves DrawWorker and WithWorker as hooks
 * that change nothing by default. Choosing or removing a worker changes the building first and
 * redraws afterwards, because the rent is worked out from whoever is assigned at that moment.
 */
#include "windows/buildings/rent_windows.h"

#include "buildings/building_system.h"
#include "buildings/staff/rent_system.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "data/tables/talent_config.h"
#include "data/tables/unit_config.h"
#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "items/windows/item_window_kit.h"
#include "windows/buildings/building_window_kit.h"
#include "windows/buildings/worker_button.h"
#include "world/scene_system.h"

namespace {

using namespace BuildingWindows;

constexpr int kArrivalPoint = 0;

}  // namespace

bool CUIRentWindowBase::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUIRentWindowBase::OnClickClose});
    m_onEscapeCallback.Add(this, &CUIRentWindowBase::OnClickClose);
    BindSilentButton("Bt_Enter", {this, &CUIRentWindowBase::OnClickEnter});
    return true;
}

void CUIRentWindowBase::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    UpdateView();
}

// Goes from the building's row to the number in its szParam and from there to the rent row, so a
// szParam of "12" leads to rent row 12. A missing building or an unreadable number leaves pRent
// null too, which is why testing pRent alone covers every failure.
std::optional<CUIRentWindowBase::sRoom> CUIRentWindowBase::Room() const {
    auto pBuilding = BuildingRow(BuildingID());
    const auto nRentID = pBuilding ? engine::ParseInt(pBuilding->szParam) : std::nullopt;
    auto pRent = nRentID ? Table<CRentConfigLoader>().GetConfig(*nRentID) : nullptr;
    if (!pRent) return std::nullopt;
    return sRoom{std::move(pBuilding), std::move(pRent)};
}

void CUIRentWindowBase::UpdateView() {
    const auto room = Room();
    if (!room) return;
    if (engine::Node* pHead = GetNode("Panel_Head")) {
        if (auto* pTitle = pHead->Find<engine::Text>("Lb_Title"))
            pTitle->SetText(TableText(room->pBuilding->nStringName, room->pBuilding->szStringName));
    }
    if (auto* pIcon = GetPart<engine::Image>("Img_BuildingIcon")) {
        // Clearing the sprite keeps the icon of a building shown earlier from staying on screen.
        if (!ItemWindows::ShowSprite(pIcon, room->pBuilding->szIcon)) pIcon->SetSprite(nullptr);
    }
    DrawWorker();
    if (!GetNode("Lb_RentDesc")) return;
    int nRent = room->pRent->nRentValue;
    if (IRentSystem* pRents = Systems().rentSystem.Get()) {
        // Furniture adds fixed amounts to the base: a base of 100 with pieces worth 20 and 15
        // gives 135. An item without a furniture row adds nothing.
        for (const int nItemID : pRents->GetAllFurniture(room->pRent->nID)) {
            if (const auto pFurniture = FindConfig<sFurnitureConfig>(nItemID)) nRent += pFurniture->nRentValue;
        }
    }
    // The worker's percentage comes last, so it raises the furniture's share as well as the base.
    m_nShownRent = WithWorker(nRent);
    SetNodeText("Lb_RentDesc", Tr(kTextRent, *m_nShownRent));
}

void CUIRentWindowBase::OnClickEnter() {
    ItemWindows::PlayClick();
    const auto room = Room();
    ISceneSystem* pScenes = Systems().sceneSystem.Get();
    // Without a room or a scene system the window stays open, as Hide() comes only after the scene
    // was asked for.
    if (!room || !pScenes) return;
    pScenes->LoadScene(room->pRent->nBindScene, kArrivalPoint, true, true, eLoadingColor::White);
    Hide();
}

void CUIRentWindowBase::OnClickClose() {
    ItemWindows::PlayClick();
    Hide();
}

bool CUI_Game_Rent::KeepRecord(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Rent>();
    return m_pCurData != nullptr;
}

bool CUI_Game_RentWithWorker::OnLoadWidget() {
    // The override replaces the base version, so without this call close, enter and Escape would
    // stay unbound.
    CUIRentWindowBase::OnLoadWidget();
    BindSilentButton("Bt_Worker", {this, &CUI_Game_RentWithWorker::OnClickWorker});
    return true;
}

bool CUI_Game_RentWithWorker::KeepRecord(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_RentWithWorker>();
    return m_pCurData != nullptr;
}

void CUI_Game_RentWithWorker::DrawWorker() {
    if (const auto* pButton = GetPart<CUIWorkerButton>("Bt_Worker")) pButton->Refresh(FirstWorkerID(BuildingID()));
}

// Adds up the percentages of the worker's rent talents and applies the sum once, rounding up.
// Talents of 10 and 5 on a rent of 135 give 115 * 135 / 100 = 155.25, shown as 156.
int CUI_Game_RentWithWorker::WithWorker(int nRent) const {
    const CWorker* pWorker = WorkerOf(FirstWorkerID(BuildingID()));
    const sWorkerConfig* pConfig = pWorker ? pWorker->config() : nullptr;
    if (!pConfig) return nRent;
    int nPercent = 0;
    for (const auto& [nTalentID, nLevel] : pConfig->dicTalent) {
        const auto pTalent = Table<CTalentConfigLoader>().GetConfig(nTalentID, nLevel);
        if (!pTalent || pTalent->eOperateProperty != sTalentConfig::eOperatePropertyEnum::RentValuePercent) continue;
        // A parameter that is no whole number ends the sum; what came before it counts.
        const auto nValue = engine::ParseInt(pTalent->szOperateParam);
        if (!nValue) break;
        nPercent += *nValue;
    }
    // A sum of zero or less leaves the rent alone, so talents can never lower it.
    if (nPercent <= 0) return nRent;
    return engine::CeilToInt(static_cast<float>(nPercent + 100) * static_cast<float>(nRent) / 100.0f);
}

void CUI_Game_RentWithWorker::OnClickWorker() {
    ItemWindows::PlayClick();
    OpenWorkerPicker(*this, BuildingID(), false, {this, &CUI_Game_RentWithWorker::OnSelectWorkerCallback},
                     {this, &CUI_Game_RentWithWorker::OnRemoveWorkerCallback});
}

void CUI_Game_RentWithWorker::OnSelectWorkerCallback(int nWorkerID) {
    // Checked before ReplaceWorkers, so an ID that leads to no worker leaves the present one in
    // place.
    if (!m_pCurData || !WorkerOf(nWorkerID)) return;
    ReplaceWorkers(BuildingID(), nWorkerID);
    UpdateView();
}

void CUI_Game_RentWithWorker::OnRemoveWorkerCallback() {
    if (m_pCurData && RemoveFirstWorker(BuildingID())) UpdateView();
}
