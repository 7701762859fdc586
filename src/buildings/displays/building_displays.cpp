/*
 * Shows the state of the player's buildings and workers in the scene: working furnaces, levels,
 * crops, animals and worker figures. Some displays carry a building id, some look up the building
 * at their point of the current scene, and one shows the workers in the Empty state. A display
 * draws itself once it is both enabled and initialised, and listens to events only while enabled,
 * so it draws again on being enabled to catch up. Events mostly serve as a signal; what is drawn
 * is read from the building, worker and equipment data.
 */
#include "buildings/displays/building_displays.h"

#include <algorithm>

#include "ai/ai_data.h"
#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "core/asset_mgr.h"
#include "core/prefab_template_pool.h"
#include "data/tables/material_config.h"
#include "data/tables/production_config.h"
#include "engine/base/random.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/character_system.h"
#include "ui/ui_define.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using enum eMSG::EVENT;

// These arrays have static storage, so the spans that Heard returns stay valid. Subscribe and
// Unsubscribe must be given the same list, or an event would stay subscribed after the display is
// disabled.
constexpr eMSG::EVENT kFurnaceHears[] = {Building_StartWorking, Building_StopWorking};
constexpr eMSG::EVENT kTentHears[] = {Building_Upgrade};
constexpr eMSG::EVENT kFarmlandHears[] = {Building_AddInput, Building_AddOutput, Building_Upgrade, Building_RemoveInput,
                                          Building_RemoveOutput};
constexpr eMSG::EVENT kPenHears[] = {Building_AddInput, Building_Upgrade, Building_RemoveInput};
constexpr eMSG::EVENT kWorkerHears[] = {Building_WorkerAdd, Building_WorkerRemove};
constexpr eMSG::EVENT kProduceHears[] = {Building_WorkerAdd, Building_WorkerRemove, Equipment_Change};
constexpr eMSG::EVENT kHomeHears[] = {Worker_Add, Worker_Remove, UI_Wnd_Hide};

void Subscribe(BaseCore::IEventExecuteSink* pSink, std::span<const eMSG::EVENT> listEvent) {
    for (const eMSG::EVENT eEvent : listEvent) Events::Sub(pSink, eEvent);
}

void Unsubscribe(BaseCore::IEventExecuteSink* pSink, std::span<const eMSG::EVENT> listEvent) {
    for (const eMSG::EVENT eEvent : listEvent) Events::UnSub(pSink, eEvent);
}

/// The building of an event's payload; 0 for none.
int BuildingOf(const engine::Any& sData) {
    if (const auto* pInput = sData.Get<eMSG::sBuilding_AddInput>()) return pInput->nBuildingID;
    if (const auto* pOther = sData.Get<eMSG::sBuilding_AddOutput>()) return pOther->nBuildingID;
    return 0;
}

// The -1 for any other payload fails the range checks in CBreedSceneDisplay::OnBuildingEvent, so
// it never reaches a list.
int IndexOf(const engine::Any& sData) {
    const auto* pInput = sData.Get<eMSG::sBuilding_AddInput>();
    return pInput ? pInput->nIndex : -1;
}

/// A template of the assets, cloned; null when it does not load.
engine::Node* CloneTemplate(const std::string& szTemplate, engine::Vec3 position, engine::Node* pParent) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szTemplate);
    return pTemplate ? &pTemplate->Root().CloneAt(position, {}, pParent) : nullptr;
}

/// The building that stands at a point of the current scene; 0 for none.
int BuildingAtPoint(int nPointID) {
    const auto* pScenes = Systems().sceneSystem.Get();
    const auto* pBuildings = Buildings();
    return pScenes && pBuildings ? pBuildings->GetBuildingID(pScenes->GetCurSceneID(), nPointID) : 0;
}

}  // namespace

// Launch and enabling may come in either order, and the later of the two draws: OnEnabled skips
// the drawing until m_bInit is set, and the launch skips it while the node is inactive.
void CBuildingDisplayBase::OnMonoLaunchActive() {
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) FullRefresh();
}

void CBuildingDisplayBase::OnEnabled() {
    if (m_bInit) FullRefresh();
    Subscribe(this, Heard());
}

void CBuildingDisplayBase::OnDisabled() {
    Unsubscribe(this, Heard());
    OnHidden();
}

void CBuildingDisplayBase::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (BuildingOf(sData) == m_nBuildingID) OnBuildingEvent(eEvent, sData);
}

int CBuildingDisplayBase::Level() const {
    const auto* pBuildings = Buildings();
    return pBuildings ? pBuildings->GetBuildingLevel(m_nBuildingID) : 0;
}

// The level is an index into the list: with three objects and level 1, the second is shown and the
// others are hidden; a level outside the list hides them all. SetActive is called only on a
// change, and empty entries are passed over.
void CBuildingDisplayBase::ShowLevel(const std::vector<engine::Ref<engine::Node>>& listLevelObj, int nLevel) {
    for (int i = 0; i < static_cast<int>(listLevelObj.size()); ++i) {
        engine::Node* pObject = listLevelObj[i].Get();
        if (pObject && pObject->IsActiveSelf() != (i == nLevel)) pObject->SetActive(i == nLevel);
    }
}

void CFurnaceSceneDisplay::Describe(engine::Schema<CFurnaceSceneDisplay>& schema) {
    schema.Field("m_listGO", &CFurnaceSceneDisplay::m_listGO);
}

std::span<const eMSG::EVENT> CFurnaceSceneDisplay::Heard() const {
    return kFurnaceHears;
}

void CFurnaceSceneDisplay::FullRefresh() {
    const auto* pBuildings = Buildings();
    // Asked anew instead of read from an event, so switching on, switching off and the first
    // drawing can share one path.
    const bool bWorking = pBuildings && pBuildings->IsWorking(m_nBuildingID);
    for (const auto& pObject : m_listGO) {
        if (pObject && pObject->IsActiveSelf() != bWorking) pObject->SetActive(bWorking);
    }
}

void CTentSceneDisplay::Describe(engine::Schema<CTentSceneDisplay>& schema) {
    schema.Field("m_listLevelObj", &CTentSceneDisplay::m_listLevelObj);
}

std::span<const eMSG::EVENT> CTentSceneDisplay::Heard() const {
    return kTentHears;
}

void CFarmlandSceneDisplay::Describe(engine::Schema<CFarmlandSceneDisplay>& schema) {
    schema.Field("m_listLevelObj", &CFarmlandSceneDisplay::m_listLevelObj);
    schema.Field("m_listSpawnPoint", &CFarmlandSceneDisplay::m_listSpawnPoint);
}

std::span<const eMSG::EVENT> CFarmlandSceneDisplay::Heard() const {
    return kFarmlandHears;
}

void CFarmlandSceneDisplay::FullRefresh() {
    ShowLevel(m_listLevelObj, Level());
    for (auto& pCrop : m_listFarmlandGO) engine::DestroyAndClear(pCrop);
    m_listFarmlandGO.clear();
    const auto* pBuildings = Buildings();
    if (!pBuildings) return;
    const auto listInput = pBuildings->GetWorkingInputDataList(m_nBuildingID);
    // Input i grows on plot i, and the shorter list sets the limit: five inputs on three plots
    // show the first three.
    for (std::size_t i = 0; i < listInput.size() && i < m_listSpawnPoint.size(); ++i) {
        engine::Node* pPlot = m_listSpawnPoint[i].Get();
        const auto pRow = FindConfig<sFarmlandConfig>(listInput[i].nConfigID);
        engine::Node* pCrop = pPlot && pRow ? CloneTemplate(pRow->szPrefab_Input, {}, pPlot) : nullptr;
        if (!pCrop) continue;
        // The clone hangs under the plot, so zero offset and angles with unit scale set it exactly
        // on the plot, whatever the template's root held.
        pCrop->SetLocalPosition({});
        pCrop->SetLocalScale({1, 1, 1});
        pCrop->SetLocalAngles({});
        m_listFarmlandGO.emplace_back(pCrop);
    }
}

void CBreedSceneDisplay::Describe(engine::Schema<CBreedSceneDisplay>& schema) {
    schema.Field("m_listLevelObj", &CBreedSceneDisplay::m_listLevelObj);
    schema.Field("m_listSpawnPoint", &CBreedSceneDisplay::m_listSpawnPoint);
}

std::span<const eMSG::EVENT> CBreedSceneDisplay::Heard() const {
    return kPenHears;
}

void CBreedSceneDisplay::FullRefresh() {
    RefreshLevel();
    RebuildAnimals();
}

void CBreedSceneDisplay::DestroyAnimals() {
    for (auto& pAnimal : m_listGO) engine::DestroyAndClear(pAnimal);
    m_listGO.clear();
}

// Gives null for an unknown animal, a display without spawn points or a template that does not
// load; the callers store the null too, as a placeholder.
engine::Node* CBreedSceneDisplay::MakeAnimal(int nAnimalID, bool bLaunchNow) const {
    const auto pRow = FindConfig<sAnimalConfig>(nAnimalID);
    if (!pRow || m_listSpawnPoint.empty()) return nullptr;
    // Several animals may draw the same point. The index relies on RandomInt leaving out its upper
    // bound: three points need 0, 1 or 2.
    const engine::Node* pPoint =
        m_listSpawnPoint[engine::RandomInt(0, static_cast<int>(m_listSpawnPoint.size()))].Get();
    const engine::Vec3 position = pPoint ? pPoint->Position() : GetNode().Position();
    // No parent is given, so the animal is not hidden or destroyed along with this node and has to
    // be destroyed through m_listGO.
    engine::Node* pAnimal = CloneTemplate(pRow->szPrefab, position, nullptr);
    if (!pAnimal) return nullptr;
    if (bLaunchNow) CGameSceneMgr::ForceInitializeLaunchNode(*pAnimal);
    pAnimal->SetLocalScale({1, 1, 1});
    pAnimal->SetLocalAngles({});
    return pAnimal;
}

void CBreedSceneDisplay::RebuildAnimals() {
    const auto* pBuildings = Buildings();
    if (m_listSpawnPoint.empty() || !pBuildings) return;
    DestroyAnimals();
    // Every input gets an entry, a null one where no animal could be made. That keeps m_listGO in
    // step with the input list, which OnBuildingEvent relies on when it uses an input's index
    // directly.
    for (const auto& input : pBuildings->GetWorkingInputDataList(m_nBuildingID))
        m_listGO.emplace_back(MakeAnimal(input.nConfigID, true));
}

void CBreedSceneDisplay::OnBuildingEvent(eMSG::EVENT eEvent, const engine::Any& sData) {
    const int nIndex = IndexOf(sData);
    if (eEvent == Building_Upgrade) {
        RefreshLevel();
    } else if (eEvent == Building_RemoveInput) {
        if (nIndex < 0 || nIndex >= static_cast<int>(m_listGO.size())) return;
        engine::DestroyAndClear(m_listGO[nIndex]);
        m_listGO.erase(m_listGO.begin() + nIndex);
    } else if (eEvent == Building_AddInput) {
        // Only the index is taken from the event; the animal's id comes from the building's list,
        // so the input must be in that list before the event fires.
        const auto* pBuildings = Buildings();
        const auto listInput =
            pBuildings ? pBuildings->GetWorkingInputDataList(m_nBuildingID) : std::vector<sBuildingInputData>{};
        if (listInput.empty() || m_listSpawnPoint.empty() || nIndex < 0 || nIndex >= static_cast<int>(listInput.size()))
            return;
        // The scene manager launches the new animal in the next frame.
        engine::Node* pAnimal = MakeAnimal(listInput[nIndex].nConfigID, false);
        // Clamped to the end, as inserting past it would be undefined: index 4 with two entries
        // goes in at 2. A null animal is inserted as well, to hold its place.
        m_listGO.emplace(m_listGO.begin() + std::min<std::size_t>(nIndex, m_listGO.size()), pAnimal);
    }
}

// Looked up afresh on each call, so the display follows whatever building is bound to its point; 0
// when there is none.
int CPointDisplayBase::BuildingID() const {
    return BuildingAtPoint(m_nPointID);
}

void CPointDisplayBase::OnFirstFrame() {
    m_bInitialize = true;
    Refresh();
}

void CPointDisplayBase::OnEnabled() {
    if (m_bInitialize) Refresh();
    Subscribe(this, Heard());
}

void CPointDisplayBase::OnDisabled() {
    Unsubscribe(this, Heard());
}

void CPointDisplayBase::OnDestroyed() {
    Unsubscribe(this, Heard());
}

std::span<const eMSG::EVENT> CProduceSceneDisplay::Heard() const {
    return kProduceHears;
}

std::span<const eMSG::EVENT> CBuildingSaleSceneDisplay::Heard() const {
    return kWorkerHears;
}

void CProduceSceneDisplay::Describe(engine::Schema<CProduceSceneDisplay>& schema) {
    schema.Field("m_nPointID", &CProduceSceneDisplay::m_nPointID);
    schema.Field("nPartrolAttractEnumID", &CProduceSceneDisplay::nPartrolAttractEnumID);
}

void CProduceSceneDisplay::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    const int nBuildingID = BuildingID();
    if (nBuildingID == 0) return;
    // This event is matched by worker, not by building. The 0 check keeps a change with id 0 from
    // matching a building without workers.
    if (eEvent == Equipment_Change) {
        const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
        const int nWorkerID = FirstWorkerID(nBuildingID);
        if (pChange && nWorkerID != 0 && pChange->nCustomID == nWorkerID) Refresh();
        return;
    }
    if (BuildingOf(sData) == nBuildingID) Refresh();
}

void CProduceSceneDisplay::Refresh() {
    const int nWorkerID = FirstWorkerID(BuildingID());
    if (nWorkerID == 0) {
        engine::DestroyAndClear(m_pGO);
        return;
    }
    const sEquipmentConfig* pToolRow = WorkerOf(nWorkerID) ? EquipmentRowInHand(nWorkerID) : nullptr;
    if (!pToolRow) return;
    const std::string& szTemplate = pToolRow->szTemplateName;
    // The name alone is not enough: it outlives the figure when the worker leaves, so m_pGO must
    // be there too before the work is skipped.
    if (szTemplate == m_szTemplateGO && m_pGO) return;
    // Read before the old figure is destroyed, so that a change of tool puts the new one where the
    // old one stood.
    const engine::Vec3 position = m_pGO ? m_pGO->Position() : GetNode().Position();
    engine::Node* pShown = CPrefabTemplatePoolMgr::Instance().Instantiate(szTemplate, position, {}, &GetNode(), true,
                                                                          nWorkerID, nWorkerID);
    engine::DestroyAndClear(m_pGO);
    // If the new figure could not be made, m_pGO is null from here on and the name stays
    // unchanged; the missing m_pGO makes the next Refresh try again.
    m_pGO = pShown;
    if (!pShown) return;
    if (auto* pAIData = pShown->Get<CAIData>())
        pAIData->Partrol_listNpcAttractEnumInfo = {
            sNPCAttractEnumInfo{.nEnum = nPartrolAttractEnumID, .listSubEnum = {}}};
    m_szTemplateGO = szTemplate;
}

void CBuildingSaleSceneDisplay::Describe(engine::Schema<CBuildingSaleSceneDisplay>& schema) {
    schema.Field("m_nPointID", &CBuildingSaleSceneDisplay::m_nPointID);
    schema.Field("m_szTemplateGO", &CBuildingSaleSceneDisplay::m_szTemplateGO);
}

void CBuildingSaleSceneDisplay::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const int nBuildingID = BuildingID();
    if (nBuildingID != 0 && BuildingOf(sData) == nBuildingID) Refresh();
}

void CBuildingSaleSceneDisplay::Refresh() {
    const int nWorkerID = FirstWorkerID(BuildingID());
    if (nWorkerID == 0) {
        engine::DestroyAndClear(m_pGO);
        return;
    }
    // One figure at a time: while m_pGO stands, further refreshes add no second one.
    if (m_pGO || !WorkerOf(nWorkerID)) return;
    m_pGO = CPrefabTemplatePoolMgr::Instance().Instantiate(m_szTemplateGO, GetNode().Position(), {}, &GetNode(), true,
                                                           nWorkerID, nWorkerID);
}

void CWorkerHomeSceneDisplay::Describe(engine::Schema<CWorkerHomeSceneDisplay>& schema) {
    schema.Field("m_listSpawnPoint", &CWorkerHomeSceneDisplay::m_listSpawnPoint);
    schema.Field("m_szSpawnPrefabName", &CWorkerHomeSceneDisplay::m_szSpawnPrefabName);
}

void CWorkerHomeSceneDisplay::OnMonoLaunchActive() {
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) Refresh();
}

void CWorkerHomeSceneDisplay::OnEnabled() {
    if (m_bInit) Refresh();
    Subscribe(this, kHomeHears);
}

void CWorkerHomeSceneDisplay::OnDisabled() {
    Unsubscribe(this, kHomeHears);
    // The figures are made without a parent node, so they would stay in the scene if they were not
    // destroyed here.
    DestroyAll();
}

void CWorkerHomeSceneDisplay::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent == UI_Wnd_Hide) {
        const auto* pWnd = sData.Get<eMSG::sUI_Wnd>();
        // Hiding any other window is ignored. kHomeHears has no event for a change of worker
        // state, so closing this window is a moment to read the states again.
        if (!pWnd || pWnd->eWnd != eUIWnd::UI_Game_Worker) return;
    }
    Refresh();
}

void CWorkerHomeSceneDisplay::DestroyAll() {
    for (auto& [nWorkerID, pShown] : m_dicWorker) engine::DestroyAndClear(pShown);
    m_dicWorker.clear();
}

void CWorkerHomeSceneDisplay::Refresh() {
    const auto* pWorkers = Systems().workerSystem.Get();
    if (!pWorkers || !CurrentCharacterRecord()) return;
    // The first pass adds the missing figures. The contains check keeps it to one for each worker,
    // and a worker whose figure could not be made has no entry and is tried again next time.
    for (const CWorker* pWorker : pWorkers->GetAllWorker()) {
        if (pWorker->GetState() == eWorkerState::Empty && !m_dicWorker.contains(pWorker->configID()))
            Show(pWorker->configID());
    }
    // The second pass drops the figures of workers who are gone or no longer Empty. The iterator
    // is advanced by hand, because erase invalidates it and returns the next one.
    for (auto it = m_dicWorker.begin(); it != m_dicWorker.end();) {
        const CWorker* pWorker = pWorkers->GetWorker(it->first);
        if (pWorker && pWorker->GetState() == eWorkerState::Empty) {
            ++it;
            continue;
        }
        engine::DestroyAndClear(it->second);
        it = m_dicWorker.erase(it);
    }
}

// Refresh calls this only for a worker without an entry; calling it for one already shown would
// overwrite the entry and lose the old figure without destroying it.
void CWorkerHomeSceneDisplay::Show(int nWorkerID) {
    engine::Node* pShown = CPrefabTemplatePoolMgr::Instance().Instantiate(m_szSpawnPrefabName, {}, {}, nullptr, true,
                                                                          nWorkerID, nWorkerID);
    if (!pShown) return;
    if (auto* pEntity = pShown->Get<CEntity>()) {
        // Without spawn points, or on an empty one, the worker stands where the display does.
        const engine::Node* pPoint =
            m_listSpawnPoint.empty()
                ? nullptr
                : m_listSpawnPoint[engine::RandomInt(0, static_cast<int>(m_listSpawnPoint.size()))].Get();
        const engine::Node& place = pPoint ? *pPoint : GetNode();
        // The figure is made at the origin and moved through its entity's parts; one without an
        // entity is not placed, but is still recorded below so that it can be removed.
        if (auto* pMovement = pEntity->movementPart.Get()) pMovement->SetPosition(place.Position());
        if (auto* pRotation = pEntity->rotationPart.Get()) pRotation->Rotate2Transform(&place, true);
    }
    m_dicWorker[nWorkerID] = pShown;
}
