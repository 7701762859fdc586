/*
 * Carries out the story's changes to buildings, hires, teammates, traps, workers and information
 * by calling the game's systems, which are looked up again at each trigger. Kinds that supply Do()
 * return true even when their system is absent, so the machine moves on regardless. The rest write
 * OnTrigger themselves and call TriggerFSM only where their work succeeds or the player agrees, or
 * leave the machine where it is. The three trap functions meet in one hunt record, found by hunt
 * id: placing opens the window that baits the trap, while picking up and springing both read the
 * record and then remove it.
 */
#include "story/functions/economy_functions.h"

#include <optional>

#include "ai/creatures/ally_spawners.h"
#include "ai/creatures/hire_system.h"
#include "buildings/building_system.h"
#include "buildings/staff/hunt_system.h"
#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "core/math_util.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/base/log.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "player/character_system.h"
#include "story/information_system.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/world/hunt_select_item_record.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

// Text ids for Tr. The last one is filled with a material's name and a number when it is shown.
constexpr int kTextNoBait = 1712;
constexpr int kTextPickupTitle = 1713;
constexpr int kTextPickupDesc = 1714;
constexpr int kTextItemReturned = 5080;

/// A hunt together with the row of its bait.
struct sBaitedHunt {
    // A copy filled in by the hunt system, so it can still be read after the hunt itself has been
    // removed.
    sHuntData data;
    // Not null in any hunt that FindBaitedHunt returns, which is why callers use it without a
    // check.
    ConfigPtr<sBaitConfig> pBait;
};

/// None when the trap holds no bait, or its bait has no row.
std::optional<sBaitedHunt> FindBaitedHunt(int nHuntID) {
    // A result also proves that the hunt system exists. Callers rely on this when they call
    // RemoveHunt without testing the system again.
    const IHuntSystem* pHunts = Systems().huntSystem.Get();
    sBaitedHunt hunt;
    if (!pHunts || !pHunts->GetHuntData(nHuntID, hunt.data)) return std::nullopt;
    hunt.pBait = Table<CBaitConfigLoader>().GetConfig(hunt.data.nBaitID);
    if (!hunt.pBait) return std::nullopt;
    return hunt;
}

/// A warning that goes ahead only on yes.
void AskBeforehand(std::string_view szTitle, std::string_view szText, ITipsSystem::Action onYes) {
    // A refusal has no action attached, so it changes nothing and the asking function's machine
    // stays. Without a tips system the question is never put, and onYes does not run either.
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) {
        pTips->ShowWndTips(eTipsUrgentType::Warning, szTitle, szText, std::move(onYes), nullptr, {},
                           eTipsWndAnchor::MiddleCenter);
    }
}

// Shared by the two release functions, which differ only in where the scene id comes from and
// whether the player is asked. A scene without buildings passes through with nothing done.
void UnbindSceneBuildings(int nSceneID) {
    IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    if (!pBuildings) return;
    for (const int nBuildingID : pBuildings->GetBuildingAllBySceneID(nSceneID)) pBuildings->UnBindBuilding(nBuildingID);
}

}  // namespace

void CFSMFunction_AddBuilding::Describe(engine::Schema<CFSMFunction_AddBuilding>& schema) {
    // Names the common base directly. CFSMFunction_DoAndContinue adds no fields of its own and
    // only inherits the same base, so nothing is lost by skipping it; a field added there would
    // have to be inherited here and in its other kinds.
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nPointID", &CFSMFunction_AddBuilding::m_nPointID);
    schema.Field("m_nConfigID", &CFSMFunction_AddBuilding::m_nConfigID, "Building");
}

bool CFSMFunction_AddBuilding::Do() {
    // Creating comes first, since the id it returns is what gets bound to the point. Without a
    // building system nothing is put up, yet the machine still moves on.
    if (IBuildingSystem* pBuildings = Systems().buildingSystem.Get()) {
        // A row that does not exist gives id 0, which binds nothing.
        pBuildings->BindBuilding(pBuildings->CreateBuilding(m_nConfigID), CurrentSceneID(), m_nPointID);
    }
    return true;
}

void CFSMFunction_HireAdd::Describe(engine::Schema<CFSMFunction_HireAdd>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nHireID", &CFSMFunction_HireAdd::m_nHireID, "Hire");
}

bool CFSMFunction_HireAdd::Do() {
    if (IHireSystem* pHires = Systems().hireSystem.Get()) pHires->AddHire(m_nHireID);
    return true;
}

void CFSMFunction_HireRemove::Describe(engine::Schema<CFSMFunction_HireRemove>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nHireID", &CFSMFunction_HireRemove::m_nHireID, "Hire");
}

bool CFSMFunction_HireRemove::Do() {
    // The result is true whether or not this mercenary was hired, so a script cannot learn from
    // the machine's next state if anybody was dismissed.
    if (IHireSystem* pHires = Systems().hireSystem.Get()) pHires->RemoveHire(m_nHireID);
    return true;
}

void CFSMFunction_Hunt_Pickup::Describe(engine::Schema<CFSMFunction_Hunt_Pickup>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nHuntID", &CFSMFunction_Hunt_Pickup::m_nHuntID);
}

void CFSMFunction_Hunt_Pickup::OnTrigger(int /*nInputParam*/) {
    // A trap without bait asks nothing and leaves the machine in place; the hunt is looked up here
    // only to decide whether the question makes sense.
    if (!FindBaitedHunt(m_nHuntID)) return;
    AskBeforehand(Tr(kTextPickupTitle), Tr(kTextPickupDesc), {this, &CFSMFunction_Hunt_Pickup::OnClickConfirm});
}

void CFSMFunction_Hunt_Pickup::OnClickConfirm(const engine::Any& /*pObject*/) {
    // The box may have stood open while the trap was sprung.
    const std::optional<sBaitedHunt> hunt = FindBaitedHunt(m_nHuntID);
    if (!hunt) return;
    // The hunt is removed before the bait is handed over, so a second confirmation finds no hunt
    // and cannot give the bait twice. The bait's row is still at hand through the local copy.
    Systems().huntSystem->RemoveHunt(m_nHuntID);
    if (IContainerSystem* pContainers = Systems().containerSystem.Get()) {
        // One piece goes back, under the row's own id, because a bait's id is also its material
        // id.
        pContainers->AddMaterialToContainer(CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag,
                                            hunt->pBait->nID, 1, true);
    }
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_Hunt_Place::Describe(engine::Schema<CFSMFunction_Hunt_Place>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nHuntID", &CFSMFunction_Hunt_Place::m_nHuntID);
    schema.Field("m_listBait", &CFSMFunction_Hunt_Place::m_listBait, "Bait");
    schema.Method("OnSuccCallback", &CFSMFunction_Hunt_Place::OnSuccCallback);
}

void CFSMFunction_Hunt_Place::OnTrigger(int /*nInputParam*/) {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    // One piece of any listed bait is enough. An empty list counts as holding none, so it ends in
    // the tip below, as does a missing container system.
    const bool bHoldsBait =
        pContainers && std::ranges::any_of(m_listBait, [&](int nBaitID) {
            return pContainers->GetMaterialNumInContainer(nPlayer, eContainerTypeEnum::Bag, nBaitID) >= 1;
        });
    if (!bHoldsBait) {
        if (ITipsSystem* pTips = Systems().tipsSystem.Get())
            pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(kTextNoBait));
        return;
    }
    // The window receives the whole list, not just the baits found in the bag. The machine waits
    // for the window's success callback; if that never comes, it stays.
    ShowWnd(eUIWnd::UI_Game_HuntSelectItem,
            sUI_Game_HuntSelectItem{.nHuntID = m_nHuntID,
                                    .listBaitID = m_listBait,
                                    .onSuccCallback = {this, &CFSMFunction_Hunt_Place::OnSuccCallback}});
}

// The window reports here after the bait has been laid, so this only moves the machine and does
// not touch the hunt or the bag.
void CFSMFunction_Hunt_Place::OnSuccCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_Hunt_Trigger::Describe(engine::Schema<CFSMFunction_Hunt_Trigger>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nHuntID", &CFSMFunction_Hunt_Trigger::m_nHuntID);
}

void CFSMFunction_Hunt_Trigger::OnTrigger(int /*nInputParam*/) {
    // An unbaited trap or a missing clock ends the attempt silently, with the machine unmoved, so
    // the function can be triggered again later.
    const std::optional<sBaitedHunt> hunt = FindBaitedHunt(m_nHuntID);
    const IClockSystem* pClock = Systems().clockSystem.Get();
    if (!hunt || !pClock) return;
    // The bait's time is in real seconds, each of which is 30 on the clock.
    const std::int64_t nReadyAt =
        std::int64_t{hunt->data.nStartGameTime} + std::int64_t{hunt->pBait->nNeedTime} * kGameSecondsPerTick;
    // For example, a start at 1000 and a needed time of 60 give 1000 + 60 * 30 = 2800: at 2799 the
    // trap is not ready, at 2800 it is. The sum is made in 64 bits so that a long wait cannot
    // overflow an int.
    if (pClock->GetGameTimeReal().seconds() < nReadyAt) return;

    // The two lists run in step: the weight at an index belongs to the trigger number at the same
    // index. The draw sees only the weights, and its index is then used to find the number.
    std::vector<int> listTrigger;
    std::vector<int> listWeight;
    // Kept in 64 bits, as several large int weights could overflow an int when added up.
    std::int64_t nTotal = 0;
    for (const auto& [nTrigger, nWeight] : hunt->pBait->dicTriggerParam) {
        listTrigger.push_back(nTrigger);
        listWeight.push_back(nWeight);
        nTotal += nWeight;
    }
    // Catches an empty table as well as weights that add up to nothing. The hunt is left
    // untouched, so the bait is not lost to a faulty row.
    if (nTotal < 1) {
        engine::LogError("Bait {} has no weights to draw the outcome of hunt {} from; the trap stays baited",
                         hunt->pBait->nID, m_nHuntID);
        return;
    }
    // The start time is the seed, so trying again cannot change the result. If the trigger numbers
    // are 7 and 9 with weights 70 and 30, an index of 1 sends 9 to the machine.
    const int nIndex = CMathUtil::IndexFromRandomArray(listWeight, hunt->data.nStartGameTime);
    // An index outside the list leaves the trap baited, because the hunt is removed only after
    // this check.
    if (nIndex < 0 || nIndex >= std::ssize(listTrigger)) return;
    Systems().huntSystem->RemoveHunt(m_nHuntID);
    // The drawn number takes the place of m_nFSMParam, which this function does not use.
    TriggerFSM(listTrigger[static_cast<std::size_t>(nIndex)]);
}

void CFSMFunction_RemoveHire::Describe(engine::Schema<CFSMFunction_RemoveHire>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pEntity", &CFSMFunction_RemoveHire::m_pEntity);
}

void CFSMFunction_RemoveHire::OnTrigger(int /*nInputParam*/) {
    const CEntity* pEntity = m_pEntity.Get();
    IHireSystem* pHires = Systems().hireSystem.Get();
    // The entity's custom id serves as the hire id. An entity reference that no longer resolves
    // dismisses nobody.
    if (pEntity && pHires) pHires->RemoveHire(pEntity->nCustomID);
}

void CFSMFunction_RemoveTeamate::Describe(engine::Schema<CFSMFunction_RemoveTeamate>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pEntity", &CFSMFunction_RemoveTeamate::m_pEntity);
}

void CFSMFunction_RemoveTeamate::OnTrigger(int /*nInputParam*/) {
    const CEntity* pEntity = m_pEntity.Get();
    if (!CGameSceneMgr::Instance() || !pEntity) return;
    CCharacterSystemData* pData = CurrentCharacterRecord();
    if (!pData) return;
    // The entity does not tell which way he joined, so his id is taken out of both lists.
    pData->RemoveTeamateNormal(pEntity->nCustomID);
    pData->RemoveTeamateCapture(pEntity->nCustomID);
    // The team list tells nobody of the change; left alone, the spawner would keep his figure fighting beside her
    // until her fight ends, so it is told to let him go at once.
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    // The spawner is searched for below the current character's node. With no character in the
    // scene, or no spawner on it, only the record changes.
    if (CSoliderSpawner* pSpawner = pPlayer ? pPlayer->GetNode().GetInChildren<CSoliderSpawner>() : nullptr)
        pSpawner->UpdateView();
}

void CFSMFunction_ReturnBuildingItem::Describe(engine::Schema<CFSMFunction_ReturnBuildingItem>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nSceneID", &CFSMFunction_ReturnBuildingItem::m_nSceneID, "Scene");
    schema.Field("m_nPointID", &CFSMFunction_ReturnBuildingItem::m_nPointID);
}

bool CFSMFunction_ReturnBuildingItem::Do() {
    IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    // Both systems are needed before anything starts: items must not leave the building without a
    // bag to receive them. The machine moves on even so.
    if (!pBuildings || !pContainers) return true;
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    const int nBuildingID = pBuildings->GetBuildingID(m_nSceneID, m_nPointID);
    // This runs before the check for id 0, so the loop relies on the return list for a point
    // without a building. An entry of material 12 with number 3 puts 3 pieces in the bag and shows
    // one tip.
    for (const auto& [nMaterialID, nNum] : pBuildings->GetBuildingReturnItem(nBuildingID)) {
        pContainers->AddMaterialToContainer(nPlayer, eContainerTypeEnum::Bag, nMaterialID, nNum, true);
        // The row is needed only for the name in the tip; a material without one is still handed
        // over.
        const auto pMaterial = FindConfig<sMaterialConfig>(nMaterialID);
        if (pMaterial && pTips)
            pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextItemReturned, pMaterial->Name(), nNum));
    }
    // What was handed back leaves the building, or a second call would make it again out of nothing; with its fuel
    // gone, a fire goes out.
    if (nBuildingID == 0) return true;
    pBuildings->ClearWorkingInputData(nBuildingID);
    pBuildings->ClearWorkingOutputData(nBuildingID);
    // The whole amount is taken, so 5 units of fuel become 0. The amount is read before the work
    // is stopped, and a building without fuel gets neither call.
    if (const int nFuel = pBuildings->GetFuelNum(nBuildingID); nFuel > 0) {
        pBuildings->StopWorking(nBuildingID);
        pBuildings->ReduceFuel(nBuildingID, nFuel);
    }
    return true;
}

void CFSMFunction_SetHunterActive::Describe(engine::Schema<CFSMFunction_SetHunterActive>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

bool CFSMFunction_SetHunterActive::Do() {
    if (IHunterSystem* pHunter = Systems().hunterSystem.Get()) {
        // Both flags are set in the same step, so there is no moment when the hunter is active but
        // not yet marked as finished.
        pHunter->SetActive(true);
        pHunter->SetFinish(true);
    }
    return true;
}

void CFSMFunction_TriggerBuilding::Describe(engine::Schema<CFSMFunction_TriggerBuilding>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nBuildingID", &CFSMFunction_TriggerBuilding::m_nBuildingID);
}

// Called through IBuildingSceneDisplay by whoever places the template. It has to come before the
// first trigger, since an id of 0 makes OnTrigger do nothing.
void CFSMFunction_TriggerBuilding::SetBuildingID(int nCustomID) {
    m_nBuildingID = nCustomID;
}

void CFSMFunction_TriggerBuilding::OnTrigger(int /*nInputParam*/) {
    IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    if (m_nBuildingID != 0 && pBuildings) pBuildings->ReqOpearte(m_nBuildingID);
}

void CFSMFunction_UnbindCurSceneBuilding::Describe(engine::Schema<CFSMFunction_UnbindCurSceneBuilding>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

bool CFSMFunction_UnbindCurSceneBuilding::Do() {
    // Takes the scene at the moment of the trigger and asks nothing, unlike the release of a
    // chosen scene below.
    UnbindSceneBuildings(CurrentSceneID());
    return true;
}

void CFSMFunction_UnbindTargetSceneBuilding::Describe(engine::Schema<CFSMFunction_UnbindTargetSceneBuilding>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nSceneID", &CFSMFunction_UnbindTargetSceneBuilding::m_nSceneID, "Scene");
    schema.Field("m_nLanguageID_Title", &CFSMFunction_UnbindTargetSceneBuilding::m_nLanguageID_Title, "text");
    schema.Field("m_nLanugageID_Desc", &CFSMFunction_UnbindTargetSceneBuilding::m_nLanugageID_Desc, "text");
    schema.Field("m_bShowTips", &CFSMFunction_UnbindTargetSceneBuilding::m_bShowTips);
}

void CFSMFunction_UnbindTargetSceneBuilding::OnTrigger(int /*nInputParam*/) {
    // Without the warning the release runs at once, through the same method that the yes button
    // calls. The empty argument is harmless because OnExTrigger ignores it.
    if (!m_bShowTips) return OnExTrigger({});
    AskBeforehand(Tr(m_nLanguageID_Title), Tr(m_nLanugageID_Desc),
                  {this, &CFSMFunction_UnbindTargetSceneBuilding::OnExTrigger});
}

void CFSMFunction_UnbindTargetSceneBuilding::OnExTrigger(const engine::Any& /*obj*/) {
    // Reached only by consent or with the warning switched off. The buildings are released before
    // the machine moves, and it moves even if the scene had none.
    UnbindSceneBuildings(m_nSceneID);
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_UseInformation::Describe(engine::Schema<CFSMFunction_UseInformation>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nInformationID", &CFSMFunction_UseInformation::m_nInformationID, "Information");
}

bool CFSMFunction_UseInformation::Do() {
    // The machine moves on whether or not the player still had this piece of information.
    if (IInformationSystem* pInformation = Systems().informationSystem.Get())
        pInformation->RemoveInformation(m_nInformationID);
    return true;
}

void CFSMFunction_WorkerInviteSingle::Describe(engine::Schema<CFSMFunction_WorkerInviteSingle>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nWorkerID", &CFSMFunction_WorkerInviteSingle::m_nWorkerID, "Worker");
}

bool CFSMFunction_WorkerInviteSingle::Do() {
    // Hires directly, with no window and no cost taken here.
    if (IWorkerSystem* pWorkers = Systems().workerSystem.Get()) pWorkers->AddWorker(m_nWorkerID);
    return true;
}
