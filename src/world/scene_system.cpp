/*
 * Moves the player from scene to scene behind a loading window and keeps one record per visited or
 * queried scene. A load passes from LoadScene through ShowLoading to ExLoadScene, which tears the
 * old scene down and asks the asset manager for the new one; SetCurSceneID then ends the leaving
 * phase. A request that comes too early waits in m_pendingLoad until the window's hide event runs
 * it. Going home and going back to the launch scene take the same covered path, but also end the
 * game world that owns this system. Saving notes the home scene, and a reload returns to that one.
 */
#include "world/scene_system.h"

#include "core/asset_mgr.h"
#include "core/client_global.h"
#include "data/tables/scene_config.h"
#include "engine/base/log.h"
#include "engine/net/network_manager.h"
#include "engine/scene/scenes.h"
#include "lan/network_lobby_manager.h"
#include "presentation/time_scale_mgr.h"
#include "save/db_game_world.h"
#include "story/condition_factory.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// The engine scene of a table row: its name up to the first '.'.
std::string EngineSceneName(const sSceneConfig& config) {
    // "Home.unity" gives "Home". Without a dot, find returns npos and the whole name is kept.
    return config.szVantorScene.substr(0, config.szVantorScene.find('.'));
}

bool JudgeForCurrentCharacter(int nGroupID) {
    return CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(), nGroupID);
}

/// The screen is covered again as soon as the scene that follows a half exit is loaded; that scene's manager uncovers
/// it.
void CoverWithoutLock() {
    auto* pLoading = FindWnd<CUI_Common_Loading>();
    if (pLoading) pLoading->Show(sUI_Common_Loading{.bFadeIn = false, .eColor = eLoadingColor::White});
}

/// Destroys the scene's objects while the game systems still stand.
void UnloadActiveScene() {
    // The name is read before the empty scene is made, so Unload gets the old scene's name
    // whichever scene is active by then.
    const std::string szActive = engine::Scenes::ActiveName();
    engine::Scenes::CreateEmpty(CSceneSystem::kEmptySceneName);
    engine::Scenes::Unload(szActive);
}

}  // namespace

int CurrentSceneID() {
    const ISceneSystem* pScenes = Systems().sceneSystem.Get();
    return pScenes ? pScenes->GetCurSceneID() : 0;
}

std::shared_ptr<const sSceneConfig> CurrentSceneConfig() {
    return FindConfig<sSceneConfig>(CurrentSceneID());
}

// The id is stored even when the row is missing; GetScene throws such a record away.
bool CScene::Create(int nSceneID) {
    m_nSceneID = nSceneID;
    m_pConfig = FindConfig<sSceneConfig>(nSceneID);
    return m_pConfig != nullptr;
}

DDBContent::sDBNode_Scene CScene::SaveToDB() const {
    return {.nSceneID = m_nSceneID, .bArrived = m_bArrived, .bOwn = m_bOwn, .bRefreshTag = m_bIsRefreshTag};
}

// A loaded record is marked too, because CSceneSystem::SaveToDB passes over records whose
// bNeedSave is false.
void CScene::LoadFromDB(const DDBContent::sDBNode_Scene& node) {
    m_nSceneID = node.nSceneID;
    m_bArrived = node.bArrived;
    m_bOwn = node.bOwn;
    m_bIsRefreshTag = node.bRefreshTag;
    AddSaveTag();
}

void CScene::RecordArrived() {
    // The exchange returns the old value, so the record is marked on the change from false to true
    // and not on later arrivals.
    if (!std::exchange(m_bArrived, true)) AddSaveTag();
}

void CScene::SetOwn(bool bOwn) {
    m_bOwn = bOwn;
    AddSaveTag();
    // Fired after the field is set, so a listener that asks bOwn gets the new state.
    Events::Fire(eMSG::Scene_ChangeOwnState, eMSG::sScene_ChangeOwnState{.nSceneID = m_nSceneID, .bIsOwn = bOwn});
}

void CScene::SetRefreshTag(bool bIsRefresh) {
    m_bIsRefreshTag = bIsRefresh;
    AddSaveTag();
}

// A condition id of 0 means that there is no condition, and hiding wins over showing. With show 0
// and hide 7, the scene is on the map until group 7 holds. A record without a row is not shown.
bool CScene::CanShowInWorldMap() const {
    if (!m_pConfig) return false;
    const bool bShown = m_pConfig->nConditionShow == 0 || JudgeForCurrentCharacter(m_pConfig->nConditionShow);
    if (m_pConfig->nConditionHide == 0) return bShown;
    return bShown && !JudgeForCurrentCharacter(m_pConfig->nConditionHide);
}

bool CSceneSystem::Create() {
    Events::Sub(this, {eMSG::Clock_Day_Enter, eMSG::UI_Wnd_Hide});
    return true;
}

void CSceneSystem::Release() {
    // The list must match the one in Create, or an event would still reach a system that has let
    // go of its records.
    Events::UnSub(this, {eMSG::Clock_Day_Enter, eMSG::UI_Wnd_Hide});
    for (auto& [nSceneID, pScene] : m_dicScene) pScene->Release();
    m_dicScene.clear();
    m_pendingLoad.reset();
}

// The day event returns before its data is looked at. Hide events come for other windows as well,
// so the window kind is checked before a waiting load is run.
void CSceneSystem::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent == eMSG::Clock_Day_Enter) return SetAllRefreshTag(true);
    const auto* pWnd = sData.Get<eMSG::sUI_Wnd>();
    if (eEvent == eMSG::UI_Wnd_Hide && pWnd && pWnd->eWnd == eUIWnd::UI_Common_Loading) RunPendingLoad();
}

void CSceneSystem::SaveToDB(sDBGameWorld& world) {
    // The raw value is saved, so a game without a chosen home stores -1 and not 101. The world's
    // pNode_DBData must be filled in beforehand, while LoadFromDB also accepts a world without it.
    world.pNode_DBData.value().nShelterSceneID = m_nCurrentShelterSceneID;
    for (const auto& [nSceneID, pScene] : m_dicScene) {
        if (pScene->bNeedSave()) world.list_Scene.push_back(pScene->SaveToDB());
    }
    // Remembers the home as of this save for ReloadGameWorld. If 101 is saved and the home is then
    // moved to another scene, a reload still goes to 101 until the next save.
    m_nDBShelterSceneID = GetCurrentShelterSceneID();
}

void CSceneSystem::LoadFromDB(const sDBGameWorld& world) {
    if (world.pNode_DBData) m_nCurrentShelterSceneID = world.pNode_DBData->nShelterSceneID;
    m_nDBShelterSceneID = GetCurrentShelterSceneID();
    for (const auto& node : world.list_Scene) {
        // A saved scene whose row is no longer in the table yields null here and is skipped.
        if (CScene* pScene = GetScene(node.nSceneID)) pScene->LoadFromDB(node);
    }
}

// The map owns the record, and the pointer stays good until Release clears the map. An id without
// a row is not remembered, so it is looked up afresh each time.
CScene* CSceneSystem::GetScene(int nSceneID) {
    if (const auto found = m_dicScene.find(nSceneID); found != m_dicScene.end()) return found->second.Get();
    auto pScene = engine::MakeOwned<CScene>();
    if (!pScene->Create(nSceneID)) return nullptr;
    return m_dicScene.emplace(nSceneID, std::move(pScene)).first->second.Get();
}

int CSceneSystem::GetCurrentShelterSceneID() const {
    // -1 stands for a home that was never set.
    return m_nCurrentShelterSceneID == -1 ? kDefaultShelterSceneID : m_nCurrentShelterSceneID;
}

void CSceneSystem::SetCurrentShelterSceneID(int nSceneID) {
    if (FindConfig<sSceneConfig>(nSceneID)) m_nCurrentShelterSceneID = nSceneID;
}

void CSceneSystem::SetAllRefreshTag(bool bTag) {
    // Reaches the records made so far; a scene first asked for later starts with its tag false.
    for (auto& [nSceneID, pScene] : m_dicScene) pScene->SetRefreshTag(bTag);
}

void CSceneSystem::SetCurSceneID(int nSceneID) {
    m_nCurrentSceneID = nSceneID;
    // From here on, a load asked for while the window is still up is kept and no longer dropped.
    m_bLeavingScene = false;
}

// A request while the window is up would never be called back: one made while the old scene is left is dropped, and
// one made after the new scene has started waits until the window has gone.
void CSceneSystem::LoadScene(int nSceneID, int nSpawnPointID, bool bShowLoading, bool bFadeIn, eLoadingColor eColor) {
    // Tested before anything else, so a bad id neither ends a shared game nor touches the spawn
    // point.
    if (!FindConfig<sSceneConfig>(nSceneID)) return;
    // A single player's way out of a place (its death window, a way home) ends a game for two that is still on there,
    // so that its lobby goes with the place and a later trip finds none left over.
    if (LAN::IsClientActive()) {
        engine::NetworkManager* pManager = engine::NetworkManager::Singleton();
        engine::LogInfo("Leaving the shared place for scene {} ends the game for two", nSceneID);
        // The side that runs the server stops as host, the other as client. Without a manager
        // there is nothing to stop, and the load goes on.
        if (pManager && pManager->IsServerActive())
            pManager->StopHost(false);
        else if (pManager)
            pManager->StopClient(false);
    }
    // The direct way skips the window, so m_bLeavingScene stays as it is and nothing is queued.
    // The id is wrapped in an Any, just as the window would hand it back.
    if (!bShowLoading) {
        m_nCurrentSpawnPointID = nSpawnPointID;
        return ExLoadScene(nSceneID);
    }
    const auto* pLoading = FindWnd<CUI_Common_Loading>();
    if (!pLoading) return;
    const sLoadRequest request{nSceneID, nSpawnPointID, bFadeIn, eColor};
    if (pLoading->IsVisable()) {
        // There is room for one request, and the last one wins: ask for scene 3 and then for scene
        // 5, and 5 is loaded. The current spawn point is left alone until the request is run.
        if (!m_bLeavingScene) m_pendingLoad = request;
        return;
    }
    m_nCurrentSpawnPointID = nSpawnPointID;
    if (bFadeIn) {
        // ExLoadScene takes this node off again by the same id.
        CTimeScaleMgr::Instance().AddTimeScaleNode(CTimeScaleMgr::CONST_ID_LOADSCENE, eTimeScaleReasonEnum::LoadScene);
    }
    m_bLeavingScene = true;
    // The result needs no check, since the window was found and seen to be hidden above.
    ShowLoading(request, &CSceneSystem::ExLoadScene);
}

void CSceneSystem::RunPendingLoad() {
    if (!m_pendingLoad) return;
    // Taken out before LoadScene is called, so the same request cannot run twice, and LoadScene is
    // free to store it again if the window is back up.
    const sLoadRequest request = *std::exchange(m_pendingLoad, std::nullopt);
    LoadScene(request.nSceneID, request.nSpawnPointID, true, request.bFadeIn, request.eColor);
}

bool CSceneSystem::ShowLoading(sLoadRequest request, void (CSceneSystem::*onCovered)(const engine::Any&)) {
    auto* pLoading = FindWnd<CUI_Common_Loading>();
    if (!pLoading || pLoading->IsVisable()) return false;
    // The lock is taken only once the window is known to be free, so a refused call leaves none
    // behind. The scene id travels as an int in receiptData, where ExLoadScene reads it; the two
    // callbacks that leave the game world ignore it.
    pLoading->SubLock();
    pLoading->Show(sUI_Common_Loading{.bFadeIn = request.bFadeIn,
                                      .eColor = request.eColor,
                                      .receiptData = request.nSceneID,
                                      .onExecuteCallback = {this, onCovered}});
    return true;
}

// The one way out of a scene for all paths here. Scene_Destroy_Start is fired before the teardown,
// Scene_Destroy_Finish after DestroyScene has returned.
void CSceneSystem::LeaveCurrentScene() {
    Events::Fire(eMSG::Scene_Destroy_Start);
    CGameSceneMgr::DestroyScene();
    Events::Fire(eMSG::Scene_Destroy_Finish);
}

void CSceneSystem::ExLoadScene(const engine::Any& receiptData) {
    const int* pSceneID = receiptData.Get<int>();
    const auto pConfig = pSceneID ? FindConfig<sSceneConfig>(*pSceneID) : nullptr;
    // Without an int or a matching row the call ends with the old scene untouched.
    if (!pConfig) return;
    m_szCurrentLoadSceneName = pConfig->szVantorScene;
    LeaveCurrentScene();
    engine::LogInfo("开始加载场景：{}", m_szCurrentLoadSceneName);
    CAssetMgr::Instance().LoadScene(m_szCurrentLoadSceneName, engine::LoadMode::Single);
    if (auto* pTimeScale = CTimeScaleMgr::Existing())
        pTimeScale->RemoveTimeScaleNode(CTimeScaleMgr::CONST_ID_LOADSCENE);
}

void CSceneSystem::ReloadGameWorld() {
    // The spawn point is reset only if the window accepts the request; a refusal leaves that of
    // the load in progress intact.
    if (ShowLoading({.bFadeIn = true, .eColor = eLoadingColor::White}, &CSceneSystem::OnReloadGameWorld)) {
        m_nCurrentSpawnPointID = 0;
    }
}

// The game systems, this one too, go with the half exit; the home scene enters the game world again.
void CSceneSystem::OnReloadGameWorld(const engine::Any& /*receiptData*/) {
    // A saved home that has left the table is replaced by the default one.
    if (!FindConfig<sSceneConfig>(m_nDBShelterSceneID)) m_nDBShelterSceneID = kDefaultShelterSceneID;
    const auto pHome = FindConfig<sSceneConfig>(m_nDBShelterSceneID);
    LeaveCurrentScene();
    UnloadActiveScene();
    engine::Scenes::Unload(kEmptySceneName);
    if (!pHome) return;
    m_szCurrentShelterSceneName = EngineSceneName(*pHome);
    // Copied to a local because HalfExitGameWorld destroys this object, and no member may be read
    // after it. For the same reason the load's callback is a free function and not a method.
    const std::string szHome = m_szCurrentShelterSceneName;
    CClientGlobal::Instance().HalfExitGameWorld();
    CAssetMgr::Instance().LoadSceneAsync(szHome, engine::LoadMode::Single, &CoverWithoutLock);
}

void CSceneSystem::BackToLaunchScene() {
    if (ShowLoading({.bFadeIn = true, .eColor = eLoadingColor::Black}, &CSceneSystem::OnBackToLaunchScene)) {
        m_nCurrentSpawnPointID = 0;
    }
}

void CSceneSystem::OnBackToLaunchScene(const engine::Any& /*receiptData*/) {
    LeaveCurrentScene();
    UnloadActiveScene();
    engine::Scenes::Unload(kEmptySceneName);
    // After this call the code uses nothing of this object's state: kLaunchSceneName is a static
    // constant, and no callback is passed.
    CClientGlobal::Instance().ExitGameWorld();
    CAssetMgr::Instance().LoadSceneAsync(kLaunchSceneName, engine::LoadMode::Single, nullptr);
}

// Shows no window and keeps the scene id, so GetCurSceneID gives the old one until SetCurSceneID
// is called.
void CSceneSystem::UnloadCurScene() {
    LeaveCurrentScene();
}
