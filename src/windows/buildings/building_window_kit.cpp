/*
 * Draws a building's worker slot and changes the worker in it. The windows pass in their view and
 * a building id; the state itself stays in the building and worker systems, which are asked afresh
 * on each call. The picker changes nothing by itself: it reports the choice through the callbacks
 * it is given, and the functions that replace or remove a worker do the change.
 */
#include "windows/buildings/building_window_kit.h"

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/unit_config.h"
#include "data/text_ids.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "player/avatar/avatar_system.h"
#include "presentation/audio_mgr.h"
#include "ui/ui_mgr.h"
#include "ui/ui_view.h"
#include "ui/widgets/avatar.h"
#include "windows/character/worker_record.h"

namespace BuildingWindows {

void DrawWorkerSlot(const CUIView& view, int nWorkerID) {
    engine::Node* pButton = view.GetNode("Bt_Worker");
    engine::Node* pEmpty = pButton ? pButton->Find("Panel_Empty") : nullptr;
    engine::Node* pNotEmpty = pButton ? pButton->Find("Panel_NotEmpty") : nullptr;
    if (!pEmpty || !pNotEmpty) return;
    // Exactly one of the two panels is on, so a slot reused for another building keeps nothing of
    // the old one in sight.
    pEmpty->SetActive(nWorkerID == 0);
    pNotEmpty->SetActive(nWorkerID != 0);
    if (nWorkerID == 0) return;

    // Name and portrait come from the unit id alone, while the unpaid mark below needs the
    // player's own worker.
    if (const auto pUnit = FindConfig<sUnitConfig>(nWorkerID)) {
        if (auto* pName = pNotEmpty->Find<engine::Text>("Lb_Name")) pName->SetText(pUnit->Name());
    }
    auto* pAvatar = pNotEmpty->Find<CUIAvatar>("Panel_HalfBody");
    if (const IAvatarSystem* pAvatars = Systems().avatarSystem.Get(); pAvatar && pAvatars) {
        pAvatar->UpdateView(pAvatars->GetAvatarRes_Unit(nWorkerID));
    }
    engine::Node* pState = pNotEmpty->Find("Panel_WorkState");
    auto* pStateText = pNotEmpty->Find<engine::Text>("Lb_WorkState");
    const CWorker* pWorker = WorkerOf(nWorkerID);
    if (!pState || !pStateText || !pWorker) return;
    const bool bUnpaid = pWorker->GetWorkState() == eWorkerWorkState::NoPay;
    // The text is written for the unpaid state only; in other states the panel is just switched
    // off.
    if (bUnpaid) pStateText->SetText(Tr(Texts::kUnpaid));
    pState->SetActive(bUnpaid);
}

std::shared_ptr<const sBuildingConfig> BuildingRow(int nBuildingID) {
    const IBuildingSystem* pBuildings = Buildings();
    return pBuildings ? FindConfig<sBuildingConfig>(pBuildings->GetBuildingConfigID(nBuildingID)) : nullptr;
}

void OpenWorkerPicker(const CUIView& view, int nBuildingID, bool bNeedWorkTool, engine::Callback<int> onSelect,
                      engine::Callback<> onRemove) {
    engine::Node* pButton = view.GetNode("Bt_Worker");
    const auto pBuilding = BuildingRow(nBuildingID);
    if (!pButton || !pBuilding) return;
    // The building's row supplies the trade to list, and the button is the node that the picker is
    // placed by.
    ShowWnd(eUIWnd::UI_Game_SelectIdleWorker,
            sUI_Game_SelectIdleWorker{.nExistWorkerID = FirstWorkerID(nBuildingID),
                                      .nWorkerEnum = pBuilding->nWorkerEnum,
                                      .bNeedWorkTool = bNeedWorkTool,
                                      .pRectTransform = pButton,
                                      .onSelectCallback = [onSelect](int nWorkerID) { onSelect(nWorkerID); },
                                      .onRemoveCallback = [onRemove] { onRemove(); }});
}

void ReplaceWorkers(int nBuildingID, int nWorkerID) {
    IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return;
    // The old workers leave before the new one comes, so the two are never in the building
    // together. Choosing the present worker again takes him out and puts him back.
    for (const int nOld : pBuildings->GetWorkerList(nBuildingID)) pBuildings->RemoveWorker(nBuildingID, nOld);
    pBuildings->AddWorker(nBuildingID, nWorkerID);
}

bool RemoveFirstWorker(int nBuildingID) {
    IBuildingSystem* pBuildings = Buildings();
    const int nWorkerID = FirstWorkerID(nBuildingID);
    // The id must belong to a worker the player has, so a false result means that nothing was
    // touched.
    if (!pBuildings || !WorkerOf(nWorkerID)) return false;
    pBuildings->RemoveWorker(nBuildingID, nWorkerID);
    return true;
}

}  // namespace BuildingWindows
