/*
 * Runs the hints for a new player, each going from Default through Trigger to Finish. The system
 * creates the guides under fixed ids, restores their saved states and activates the unfinished
 * ones once the game world is ready. An active guide listens for equipment events, opens its
 * window when its moment comes and stops listening when it finishes. States must be loaded before
 * activation, because OnActive decides by them whether to wait or to show the window again.
 */
#include "story/tasks/new_player_guide.h"

#include "combat/entity.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "lan/network_lobby_manager.h"
#include "save/db_game_world.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

constexpr int kScene150 = 150;
/// The item that never counts as a first weapon.
constexpr int kNoGuideMaterialID = 1000;

}  // namespace

bool CNewGuideBase::Create(int nID) {
    m_nID = nID;
    return OnCreate();
}

void CNewGuideBase::SetState(eNewGuideState eState) {
    // Restored states come through here too, so AddSaveTag also runs for guides that were just
    // loaded.
    m_eState = eState;
    AddSaveTag();
}

void CNewGuideBase::Trigger() {
    SetState(eNewGuideState::Trigger);
    OnTrigger();
}

void CNewGuideBase::Finish() {
    // The state changes before the rest, so an event or window callback that arrives during the
    // shutdown already finds the guide finished.
    SetState(eNewGuideState::Finish);
    ShutDown();
    OnFinish();
}

bool CNewGuideBase::IsIgnoringEvents() {
    return LAN::IsClientReady();
}

const CEquipment* CNewGuideBase::CurrentShortcut(const engine::Any& sData) {
    const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
    // A change to another character's equipment gives null, which the guides take as not meant for
    // them.
    if (!pChange || pChange->nCustomID != CGameSceneMgr::GetCurrentChararcterCustomID()) return nullptr;
    const CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    const auto& pEquipment = Systems().equipmentSystem;
    if (!pPlayer || !pPlayer->equipmentPart || !pEquipment) return nullptr;
    return pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, pPlayer->nCustomID);
}

void CNewGuide_FirstOwnShortcut::OnActive() {
    if (GetState() == eNewGuideState::Finish) return;
    Events::Sub(this, {eMSG::Character_QuicklyShortcut_Add, eMSG::Equipment_Change});
    // A guide saved in this state had shown its window but was not completed, so it is shown
    // again. One still in Default waits for its event.
    if (GetState() == eNewGuideState::Trigger) Trigger();
}

void CNewGuide_FirstOwnShortcut::OnShutDown() {
    Events::UnSub(this, {eMSG::Character_QuicklyShortcut_Add, eMSG::Equipment_Change});
}

void CNewGuide_FirstOwnShortcut::OnTrigger() {
    ShowWnd(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut);
}

void CNewGuide_FirstOwnShortcut::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (IsIgnoringEvents()) return;
    // Each event counts in one state only: gaining a shortcut item matters in Default, equipping
    // it matters in Trigger. Equipping something before the hint has appeared therefore does not
    // finish the guide.
    if (eEvent == eMSG::Character_QuicklyShortcut_Add && GetState() == eNewGuideState::Default) return Trigger();
    if (eEvent != eMSG::Equipment_Change || GetState() != eNewGuideState::Trigger) return;
    if (!CurrentShortcut(sData)) return;
    // The guide finishes whether or not its window is still open; the check only avoids hiding one
    // that is gone.
    if (IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut)) HideWnd(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut);
    Finish();
}

void CNewGuide_FirstEquipShortcut::OnActive() {
    if (GetState() == eNewGuideState::Finish) return;
    Events::Sub(this, eMSG::Equipment_Change);
    if (GetState() == eNewGuideState::Trigger) Trigger();
}

void CNewGuide_FirstEquipShortcut::OnShutDown() {
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CNewGuide_FirstEquipShortcut::OnTrigger() {
    // Finish goes along as the window's callback, since this guide's event handler never finishes
    // it. The window decides when the hint is over.
    ShowWnd(m_eWnd, {}, {this, &CNewGuideBase::Finish});
}

void CNewGuide_FirstEquipShortcut::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (IsIgnoringEvents() || eEvent != eMSG::Equipment_Change || GetState() != eNewGuideState::Default) return;
    const CEquipment* pShortcut = CurrentShortcut(sData);
    // Returning here leaves the guide in Default, so the next suitable weapon can still bring up
    // the hint.
    if (!pShortcut || pShortcut->nConfigID() == kNoGuideMaterialID) return;
    const sEquipmentConfig* pEquip = pShortcut->pEquipmentConfig();
    // Each guide answers only to its own m_eOperate; a weapon of another kind leaves it waiting.
    if (pEquip && pEquip->eOperate == m_eOperate) Trigger();
}

CNewGuideSystem::CNewGuideSystem() = default;
CNewGuideSystem::~CNewGuideSystem() = default;

bool CNewGuideSystem::Create() {
    const auto add = [this](int nID, engine::Owned<CNewGuideBase> pGuide) {
        // A guide whose Create fails is released at once and never enters the map, so GetGuide
        // returns null for its id and a saved row for it is skipped.
        if (pGuide->Create(nID)) {
            m_dicNewGuide[nID] = std::move(pGuide);
        } else {
            pGuide->Release();
        }
    };
    add(kFirstOwnShortcut, engine::MakeOwned<CNewGuide_FirstOwnShortcut>());
    add(kFirstEquipNear, engine::MakeOwned<CNewGuide_FirstEquipShortcutNear>());
    add(kFirstEquipFar, engine::MakeOwned<CNewGuide_FirstEquipShortcutFar>());
    Events::Sub(this, eMSG::GameWorldInitComplete);
    return true;
}

void CNewGuideSystem::Release() {
    for (auto& [nID, pGuide] : m_dicNewGuide) {
        // Shut down first, so that a guide has dropped its subscriptions before it is released and
        // the map destroys it.
        pGuide->ShutDown();
        pGuide->Release();
    }
    m_dicNewGuide.clear();
    Events::UnSub(this, eMSG::GameWorldInitComplete);
}

void CNewGuideSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nID, pGuide] : m_dicNewGuide) {
        if (!pGuide->bNeedSave()) continue;
        world.list_NewGuide.push_back({.nNewGuideID = nID, .nState = static_cast<int>(pGuide->GetState())});
    }
}

void CNewGuideSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_NewGuide) {
        CNewGuideBase* pGuide = GetGuide(row.nNewGuideID);
        if (!pGuide) continue;
        // Only the state is set, not Trigger called, so loading opens no window. That waits for
        // GameWorldInitComplete.
        pGuide->SetState(static_cast<eNewGuideState>(row.nState));
    }
}

bool CNewGuideSystem::IsPassCheckPoint(eNewGuideCheckPoint eCheckPoint) const {
    if (eCheckPoint != eNewGuideCheckPoint::PassScene150) return false;
    const auto& pScenes = Systems().sceneSystem;
    const CScene* pScene = pScenes ? pScenes->GetScene(kScene150) : nullptr;
    // A missing scene system or scene counts as not arrived, so the checkpoint stays closed.
    return pScene && pScene->bArrived();
}

CNewGuideBase* CNewGuideSystem::GetGuide(int nID) const {
    const auto itGuide = m_dicNewGuide.find(nID);
    return itGuide != m_dicNewGuide.end() ? itGuide->second.Get() : nullptr;
}

void CNewGuideSystem::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    for (const auto& [nID, pGuide] : m_dicNewGuide) {
        // Finished guides are never activated and so hold no subscriptions for the rest of the
        // session.
        if (pGuide->GetState() != eNewGuideState::Finish) pGuide->Active();
    }
}
