/*
 * Keeps what the player sees at a point of the scene in step with the building or rent system. The
 * base class handles the lifetime: it subscribes to the two events its subclass names and asks for
 * a refresh, and the subclass looks up what stands at its point and calls ShowEmpty or
 * ShowDisplay. Of the occupant only the display node is kept here, so a refresh can be repeated at
 * will. The business class stands apart from that scheme: it sends out visitors on a frame timer
 * and reuses copies that have been switched off.
 */
#include "story/setpieces/building_points.h"

#include "buildings/building_system.h"
#include "buildings/staff/rent_system.h"
#include "core/asset_mgr.h"
#include "core/messages.h"
#include "core/prefab_template_pool.h"
#include "data/config_loader.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "engine/base/random.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "story/building_scene_display.h"
#include "story/setpieces/character_placing.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/build_record.h"
#include "windows/buildings/furniture_record.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

/// What stands at a point is solid: the ground under it is walked round once it is put up, and across once it goes.
void RebakeGroundUnder(const engine::Node& display) {
    // A display without a footprint leaves the navigation data as it is.
    if (const auto footprint = engine::Navigation::FootprintOf(display)) engine::Navigation::Rebake(*footprint);
}

}  // namespace

void CFSMSpecialFunction_PointBase::Describe(engine::Schema<CFSMSpecialFunction_PointBase>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pEmptyRoot", &CFSMSpecialFunction_PointBase::m_pEmptyRoot);
    schema.Field("m_pSpawnTransformParent", &CFSMSpecialFunction_PointBase::m_pSpawnTransformParent);
}

// The launch and OnEnabled share one job. If the node is enabled before its launch, OnEnabled
// skips the work because m_bInit is still false, and the subscription is made here; if it is
// hidden at launch, the next OnEnabled makes it. Without the flag, a point shown before its launch
// would subscribe twice.
void CFSMSpecialFunction_PointBase::OnMonoLaunchActive() {
    CFSMFunction_Base::OnMonoLaunchActive();
    m_bInit = true;
    if (!GetNode().IsActiveInHierarchy()) return;
    Subscribe();
    RefreshView();
}

void CFSMSpecialFunction_PointBase::OnEnabled() {
    CFSMFunction_Base::OnEnabled();
    if (!m_bInit) return;
    Subscribe();
    RefreshView();
}

void CFSMSpecialFunction_PointBase::OnDisabled() {
    CFSMFunction_Base::OnDisabled();
    Unsubscribe();
}

void CFSMSpecialFunction_PointBase::OnMonoLaunchShutDown() {
    CFSMFunction_Base::OnMonoLaunchShutDown();
    Unsubscribe();
}

// Takes the display away with the point. Unsubscribe does not do this: it only drops the two
// events and leaves the node standing.
void CFSMSpecialFunction_PointBase::OnUnsubscribed() {
    CFSMFunction_Base::OnUnsubscribed();
    ClearDisplay();
}

void CFSMSpecialFunction_PointBase::Subscribe() {
    for (const eMSG::EVENT eEvent : ViewEvents()) Events::Sub(this, eEvent);
}

void CFSMSpecialFunction_PointBase::Unsubscribe() {
    for (const eMSG::EVENT eEvent : ViewEvents()) Events::UnSub(this, eEvent);
}

void CFSMSpecialFunction_PointBase::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    OnViewEvent(eEvent, sData);
}

void CFSMSpecialFunction_PointBase::ClearDisplay() {
    // The footprint is read from the display itself, so this has to come before the node is
    // destroyed and the reference emptied.
    if (const engine::Node* pDisplay = m_pGOBuilding.Get()) RebakeGroundUnder(*pDisplay);
    engine::DestroyAndClear(m_pGOBuilding);
}

void CFSMSpecialFunction_PointBase::ShowEmpty() {
    if (engine::Node* pEmpty = m_pEmptyRoot.Get()) pEmpty->SetActive(true);
    ClearDisplay();
}

// The marker is hidden and the old display cleared before the parent and the template are checked,
// so a point that lacks either ends up bare instead of showing something out of date. The caller
// then gets null.
engine::Node* CFSMSpecialFunction_PointBase::ShowDisplay(const std::string& szPrefab) {
    if (engine::Node* pEmpty = m_pEmptyRoot.Get()) pEmpty->SetActive(false);
    ClearDisplay();
    engine::Node* pParent = m_pSpawnTransformParent.Get();
    if (!pParent) return nullptr;
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szPrefab);
    if (!pTemplate) return nullptr;
    engine::Node& display = pTemplate->Root().CloneAt(pParent->Position(), pParent->Angles(), pParent);
    // Zero offsets put the display exactly on its parent. They are set before the rebake so that
    // the footprint is taken at the final place.
    display.SetLocalPosition(engine::Vec3{0});
    display.SetLocalAngles(engine::Vec3{0});
    m_pGOBuilding = &display;
    RebakeGroundUnder(display);
    return &display;
}

void CFSMSpecialFunction_Building::Describe(engine::Schema<CFSMSpecialFunction_Building>& schema) {
    schema.Inherit<CFSMSpecialFunction_PointBase>();
    schema.Field("m_nPointID", &CFSMSpecialFunction_Building::m_nPointID);
    schema.Field("m_listConfigID", &CFSMSpecialFunction_Building::m_listConfigID, "Building");
    schema.Field("m_pPlayerRoot", &CFSMSpecialFunction_Building::m_pPlayerRoot);
    schema.Method("UpdateView", &CFSMSpecialFunction_Building::UpdateView);
}

CFSMSpecialFunction_PointBase::ViewEventPair CFSMSpecialFunction_Building::ViewEvents() const {
    return {eMSG::Building_Bind, eMSG::Building_UnBind};
}

// Both events carry the same payload type. Point numbers count within a scene, so the scene is
// compared as well; otherwise a building bound to point 3 of another scene would refresh point 3
// here. Only a bind passes true and so moves the player.
void CFSMSpecialFunction_Building::OnViewEvent(eMSG::EVENT eEvent, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sBuilding_Bind>();
    if (!pData || pData->nPointID != m_nPointID || pData->nSceneID != CurrentSceneID()) return;
    UpdateView(eEvent == eMSG::Building_Bind);
}

// ID 0 stands for an unoccupied point, and a missing building system is treated the same way, so
// pBuildings is known to be set past that return. An empty point does not move the player, even
// with bPlayerMove.
void CFSMSpecialFunction_Building::UpdateView(bool bPlayerMove) {
    IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    const int nBuildingID = pBuildings ? pBuildings->GetBuildingID(CurrentSceneID(), m_nPointID) : 0;
    if (nBuildingID == 0) return ShowEmpty();

    const auto pConfig = FindConfig<sBuildingConfig>(pBuildings->GetBuildingConfigID(nBuildingID));
    if (engine::Node* pDisplay = ShowDisplay(pConfig ? pConfig->szPrefab : std::string())) {
        // Parts that are switched off are included, so they too have their building ID before
        // anything switches them on.
        for (IBuildingSceneDisplay* pPart :
             pDisplay->GetAllInChildren<IBuildingSceneDisplay>(engine::Inactive::Include)) {
            pPart->SetBuildingID(nBuildingID);
        }
    }
    // Only the flag and the spot decide here: the player is placed even when no display could be
    // made.
    if (const engine::Node* pSpot = m_pPlayerRoot.Get(); bPlayerMove && pSpot) PlaceCurrentCharacter(*pSpot);
}

void CFSMSpecialFunction_Building::OnTrigger(int /*nInputParam*/) {
    if (m_listConfigID.empty()) return;
    ShowWnd(eUIWnd::UI_Game_Build,
            sUI_Game_Build{.nSceneID = CurrentSceneID(), .nPointID = m_nPointID, .listConfigID = m_listConfigID});
}

void CFSMSpecialFunction_FurniturePoint::Describe(engine::Schema<CFSMSpecialFunction_FurniturePoint>& schema) {
    schema.Inherit<CFSMSpecialFunction_PointBase>();
    schema.Field("m_nRentID", &CFSMSpecialFunction_FurniturePoint::m_nRentID);
    schema.Field("m_nPointID", &CFSMSpecialFunction_FurniturePoint::m_nPointID);
    schema.Field("m_nFurnitureEnum", &CFSMSpecialFunction_FurniturePoint::m_nFurnitureEnum);
    schema.Method("UpdateView", &CFSMSpecialFunction_FurniturePoint::UpdateView);
}

CFSMSpecialFunction_PointBase::ViewEventPair CFSMSpecialFunction_FurniturePoint::ViewEvents() const {
    return {eMSG::Rent_FurnitureSet, eMSG::Rent_FurnitureRemove};
}

// The kind of event is ignored because UpdateView asks the rent system afresh. This counts on the
// rent system being up to date by the time the event is sent.
void CFSMSpecialFunction_FurniturePoint::OnViewEvent(eMSG::EVENT /*eEvent*/, const engine::Any& sData) {
    const auto* pData = sData.Get<eMSG::sRent_FurnitureSet>();
    if (!pData || pData->nPointID != m_nPointID || pData->nID != m_nRentID) return;
    UpdateView();
}

void CFSMSpecialFunction_FurniturePoint::UpdateView() {
    IRentSystem* pRents = Systems().rentSystem.Get();
    const int nFurnitureID = pRents ? pRents->GetFurnitureID(m_nRentID, m_nPointID) : 0;
    if (nFurnitureID == 0) return ShowEmpty();
    const auto pConfig = FindConfig<sFurnitureConfig>(nFurnitureID);
    ShowDisplay(pConfig ? pConfig->szPrefab : std::string());
}

void CFSMSpecialFunction_FurniturePoint::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_Furniture,
            sUI_Game_Furniture{.nRentID = m_nRentID, .nPointID = m_nPointID, .nFurnitureEnum = m_nFurnitureEnum});
}

void CFSMSpecialFunction_Business::Describe(engine::Schema<CFSMSpecialFunction_Business>& schema) {
    schema.Field("m_pRandomNum", &CFSMSpecialFunction_Business::m_pRandomNum);
    schema.Field("m_szPrefabTemplate", &CFSMSpecialFunction_Business::m_szPrefabTemplate);
    schema.Field("m_listSpawnPoint", &CFSMSpecialFunction_Business::m_listSpawnPoint);
    schema.Method("Trigger", &CFSMSpecialFunction_Business::Trigger);
}

// Visitors of the last showing are removed before the timer restarts, so the next Trigger finds an
// empty list. The first visitor comes only after a full drawn interval.
void CFSMSpecialFunction_Business::OnEnabled() {
    for (const engine::Ref<engine::Node>& pVisitor : m_listGO) {
        engine::Node* pNode = pVisitor.Get();
        if (!pNode) continue;
        CGameSceneMgr::ForceDestroyLaunchNode(*pNode);
        pNode->DestroyNow();
    }
    m_listGO.clear();
    ResetTimer();
}

void CFSMSpecialFunction_Business::ResetTimer() {
    m_fTimeCount = 0;
    m_fTargetTimeCount = m_pRandomNum.Draw();
}

// The check comes before the count, so the visitor appears on the frame after the target is
// reached. With a target of 3 and frames of 1 second, three frames count up to 3 and the fourth
// one triggers; its own second is not counted.
void CFSMSpecialFunction_Business::OnFrame() {
    if (m_fTimeCount >= m_fTargetTimeCount) {
        ResetTimer();
        Trigger();
        return;
    }
    m_fTimeCount += engine::Time::Delta();
}

void CFSMSpecialFunction_Business::Trigger() {
    if (m_listSpawnPoint.empty() || m_szPrefabTemplate.empty()) return;
    const int nPick = engine::RandomInt(0, static_cast<int>(m_listSpawnPoint.size()));
    const engine::Node* pSpawn = m_listSpawnPoint[static_cast<std::size_t>(nPick)].Get();
    if (!pSpawn) return;
    for (const engine::Ref<engine::Node>& pVisitor : m_listGO) {
        engine::Node* pNode = pVisitor.Get();
        // A copy whose own switch is off is free for reuse. References to nodes that have gone are
        // passed over and stay in the list until the next showing.
        if (!pNode || pNode->IsActiveSelf()) continue;
        // Moved while still switched off, so that it does not appear at its old place first.
        pNode->SetPosition(pSpawn->Position());
        pNode->SetActive(true);
        return;
    }
    // Reached only when no copy is free, so the list grows to the largest number of visitors out
    // at once.
    engine::Node* pNew = CPrefabTemplatePoolMgr::Instance().Instantiate(m_szPrefabTemplate, pSpawn->Position(),
                                                                        engine::Vec3{0}, &GetNode());
    if (pNew) m_listGO.emplace_back(pNew);
}
