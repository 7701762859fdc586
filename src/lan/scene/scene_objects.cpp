/*
 * Decides which scene objects are shown, from the save, from hires or from the camera's cell. The
 * save manager and the hire activator both wait for the event that a character has become active
 * and act on it once, guarded by a flag that is not reset. The grid activator instead follows the
 * observer's ticks for as long as it exists.
 */
#include "lan/scene/scene_objects.h"

#include "ai/creatures/hire_system.h"
#include "core/game_system.h"
#include "engine/net/network_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/entities/lan_entity.h"
#include "lan/lan_save_system.h"
#include "world/observer/observer.h"

namespace LAN {

void LanSaveManager::Describe(engine::Schema<LanSaveManager>& schema) {
    schema.Inherit<engine::NetComponent>();
    schema.Field("m_listEntity", &LanSaveManager::m_listEntity);
}

void LanSaveManager::OnCreated() {
    Events::Sub(this, eMSG::LAN_Character_Active);
}

void LanSaveManager::OnDestroyed() {
    Events::UnSub(this, eMSG::LAN_Character_Active);
}

void LanSaveManager::OnExecute(eMSG::EVENT /*eEvent*/, int /*nSrcID*/, const engine::Any& /*sData*/) {
    if (engine::NetworkManager::ServerActiveHere()) StartRoutine(Check());
}

engine::Routine LanSaveManager::Check() {
    co_await engine::Seconds{0.5f};
    // The flag is tested after the wait, so several events may each start a routine but only the
    // first to wake does the work: with events at 0 and 0.2 seconds, the one waking at 0.5 runs
    // and the one at 0.7 ends here.
    if (std::exchange(m_bInit, true)) co_return;
    ILanSaveSystem* pSave = Systems().lanSaveSystem.Get();
    if (!pSave) co_return;
    // Must come before the loop: the records are cleared first, so old ids no longer count when
    // the entities are judged.
    if (pSave->IsRefreshValid()) {
        pSave->ClearRecordID();
        pSave->SetRefreshValid(false);
    }
    for (const auto& pEntity : m_listEntity) {
        // An id of 0 exempts an entity from the record; it stays as the scene set it.
        if (!pEntity || pEntity->nCustomID == 0) continue;
        pEntity->GetNode().SetActive(!pSave->IsRecordID(pEntity->nCustomID));
    }
}

void CLanActivator_Hire::Describe(engine::Schema<CLanActivator_Hire>& schema) {
    schema.Field("m_nHireID", &CLanActivator_Hire::m_nHireID, "Hire");
}

void CLanActivator_Hire::OnCreated() {
    Events::Sub(this, eMSG::LAN_Character_Active);
}

void CLanActivator_Hire::OnDestroyed() {
    Events::UnSub(this, eMSG::LAN_Character_Active);
}

void CLanActivator_Hire::OnExecute(eMSG::EVENT /*eEvent*/, int /*nSrcID*/, const engine::Any& /*sData*/) {
    // Only the first event decides; a hire made later does not change the object through this
    // code.
    if (std::exchange(m_bInit, true)) return;
    const engine::NetworkManager* pManager = engine::NetworkManager::Singleton();
    const IHireSystem* pHires = Systems().hireSystem.Get();
    const bool bShown = pManager && pManager->IsClientActive() && pHires && pHires->IsHire(m_nHireID);
    if (!bShown) GetNode().SetActive(false);
}

void CLanActivator_SceneGridWithCamera::OnCreated() {
    CObserverMgr::Instance().SubTickAction(this, &CLanActivator_SceneGridWithCamera::UpdatePos);
}

void CLanActivator_SceneGridWithCamera::OnDestroyed() {
    if (CObserverMgr* pMgr = CObserverMgr::Find()) {
        pMgr->UnSubTickAction(this, &CLanActivator_SceneGridWithCamera::UpdatePos);
    }
}

void CLanActivator_SceneGridWithCamera::UpdatePos() {
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pCamera) return;
    const engine::Vec2 v2Camera = CObserver::WorldPosToGrid(engine::Vec2(pCamera->GetNode().Position()));
    // The object's own cell is read only after the camera changes cell, so moving the object alone
    // changes nothing. For an object in cell (4, 4), a camera going from (2, 3) to (3, 3) comes
    // within one cell on both axes, and the object is shown.
    if (v2Camera == m_v2CameraOldPos) return;
    m_v2CameraOldPos = v2Camera;
    const engine::Vec2 v2Own = CObserver::WorldPosToGrid(engine::Vec2(GetNode().Position()));
    const bool bAround = CObserver::IsAroundGrid(v2Camera, v2Own);
    if (GetNode().IsActiveSelf() != bAround) GetNode().SetActive(bAround);
}

// The two types name each other as counterpart and keep separate flags, so one contact can run the
// callbacks of both.
void CLan_Trigger_HuoYan::Describe(engine::Schema<CLan_Trigger_HuoYan>& schema) {
    schema.Field("m_onTriggerCallback", &CLan_Trigger_HuoYan::m_onTriggerCallback);
}

void CLan_Trigger_YeDan::Describe(engine::Schema<CLan_Trigger_YeDan>& schema) {
    schema.Field("m_onTriggerCallback", &CLan_Trigger_YeDan::m_onTriggerCallback);
}

}  // namespace LAN
