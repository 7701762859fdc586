/*
 * Lets the player enter a two-player place alone or over the local network, and shows the new
 * player's hints and the morning panel. Both ways on load the lobby scene on top of the current
 * one. Going alone then polls each frame: it starts a host, waits for the room to be ready, and
 * ends in SetOff or GiveUpSingle, which both stop the polling and lift the input block.
 */
#include "ui/dialogs/guide_windows.h"

#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/assets/asset.h"
#include "engine/base/log.h"
#include "engine/scene/document.h"
#include "engine/scene/scenes.h"
#include "lan/lan_texts.h"
#include "lan/network_lobby_manager.h"
#include "ui/tips/tips_system.h"
#include "ui/ui_mgr.h"

namespace {

using LAN::CNetworkLobbyManager;
using LAN::SceneNameOf;

}  // namespace

bool CUI_Game_NetworkMode::OnLoadWidget() {
    BindClose();
    BindButton("Bt_LAN", {this, &CUI_Game_NetworkMode::OnClickLAN});
    BindButton("Bt_Single", {this, &CUI_Game_NetworkMode::OnClickSingle});
    return true;
}

// Several notes may ask a friend along, each to its own place: the window names the one that was read.
void CUI_Game_NetworkMode::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_NetworkMode>();
    SetNodeText("Lb_Place", m_pCurData && m_pCurData->pSubShowData ? m_pCurData->pSubShowData->szTitle : std::string());
}

void CUI_Game_NetworkMode::OnClickLAN() {
    Hide();
    CNetworkLobbyManager::State().NetworkMode = LAN::eNetworkMode::LAN;
    if (!OpenLobby()) return;
    ShowWnd(eUIWnd::UI_Lan_Main, m_pCurData ? engine::Any(m_pCurData->pSubShowData) : engine::Any());
}

// The window stays open behind the block until the room sets off.
void CUI_Game_NetworkMode::OnClickSingle() {
    CNetworkLobbyManager::State().NetworkMode = LAN::eNetworkMode::Single;
    // The flag keeps a second click from taking a second block, and a lobby that does not open
    // returns before any block is taken.
    if (m_bStartingSingle || !OpenLobby()) return;
    m_bStartingSingle = true;
    CUIMgr::Instance().SubBlock();
    Frames::Sub(this);
}

bool CUI_Game_NetworkMode::OpenLobby() {
    // A lobby that is still loaded turns down both ways on, which is why GiveUpSingle has to
    // unload it.
    if (engine::Scenes::IsLoaded(kLobbyScene)) return false;
    const std::string szKey = std::string(kLobbyScene) + std::string(engine::kSceneEnding);
    if (!engine::HasAsset(szKey)) {
        engine::LogWarning("This game has no two-player lobby");
        Hide();
        return false;
    }
    // Additive loading keeps the player's current scene, so giving up only has to unload the lobby
    // again.
    CAssetMgr::Instance().LoadScene(szKey, engine::LoadMode::Additive);
    return true;
}

void CUI_Game_NetworkMode::OnFrameCallback(float /*fDt*/) {
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    // Frames pass without effect until there is a lobby manager. The host is started on one frame,
    // and the room is looked at on a later one.
    if (!pLobby) return;
    if (!pLobby->IsServerActive()) {
        pLobby->StartHost();
        // A host that cannot listen would be tried again on every frame, behind the block, for ever.
        if (!pLobby->IsServerActive()) GiveUpSingle(*pLobby, LAN::kTextCannotHost);
        return;
    }
    if (IsRoomReady(*pLobby)) SetOff(*pLobby);
}

bool CUI_Game_NetworkMode::IsRoomReady(const CNetworkLobbyManager& lobby) {
    const auto listPlayer = lobby.RoomPlayers();
    // none_of is true for an empty list, so without this check the room would set off before its
    // first player is in it. After that, a lone local player who is not ready still gives true,
    // while one guest who is not ready gives false.
    if (listPlayer.empty()) return false;
    return std::ranges::none_of(listPlayer, [](const engine::NetRoomPlayer* pPlayer) {
        return pPlayer && !pPlayer->IsReady() && !pPlayer->IsLocalPlayer();
    });
}

void CUI_Game_NetworkMode::SetOff(CNetworkLobbyManager& lobby) {
    // The scene is looked up before anything is undone, because GiveUpSingle lifts the block and
    // stops the polling itself. A record number of 0 is not looked up at all.
    const auto pLan = LanConfigID() ? FindConfig<sLanConfig>(LanConfigID()) : nullptr;
    const auto pScene = pLan ? FindConfig<sSceneConfig>(pLan->nSceneID) : nullptr;
    if (!pScene) {
        engine::LogWarning("The place of two-player record {} cannot be found", LanConfigID());
        return GiveUpSingle(lobby, 0);
    }

    m_bStartingSingle = false;
    // Polling ends before the scene change, or the next frame could set off a second time.
    Frames::UnSub(this);
    CUIMgr::Instance().UnSubBlock();
    Hide();
    const std::string szBundle = CAssetMgr::GetBundleName(pScene->szVantorScene);
    // The bundle that holds the scene is loaded before the change is asked for; a scene without a
    // bundle name skips this.
    if (!szBundle.empty()) Bundles::Load(szBundle);
    lobby.ServerChangeScene(SceneNameOf(pScene->szVantorScene));
}

int CUI_Game_NetworkMode::LanConfigID() const {
    return m_pCurData && m_pCurData->pSubShowData ? m_pCurData->pSubShowData->nLanConfigID : 0;
}

// Undoes the start in order: the host stops first, then the room scene goes if it was loaded, then
// the manager's node, then the lobby scene. The room scene's name is read from the lobby, so that
// step must come before Destroy, and nothing after it uses the lobby.
void CUI_Game_NetworkMode::GiveUpSingle(CNetworkLobbyManager& lobby, int nTextID) {
    if (auto* pTips = nTextID ? Systems().tipsSystem.Get() : nullptr)
        pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(nTextID));
    m_bStartingSingle = false;
    Frames::UnSub(this);
    CUIMgr::Instance().UnSubBlock();
    lobby.StopHost(false);
    if (!lobby.roomScene.empty() && engine::Scenes::IsLoaded(lobby.roomScene)) engine::Scenes::Unload(lobby.roomScene);
    lobby.GetNode().Destroy();
    engine::Scenes::Unload(kLobbyScene);
    Hide();
}

bool CNewGuideHintBase::OnLoadWidget() {
    BindClose();
    return true;
}

// A hint that does not load leaves the window without it.
void CNewGuideHintBase::OnShowPre(const engine::Any& /*pData*/) {
    engine::Node* pContent = GetNode("Panel_Content");
    const auto pHint = CAssetMgr::Instance().Get<engine::Template>(m_szHint);
    if (!pContent || !pHint) return;
    m_pGo = &pHint->Root().Clone(pContent);
    m_pGo->GetRect().SetAnchoredPosition({0, 0});
}

// The copy made in OnShowPre is destroyed before the template it came from is unloaded. The next
// showing fetches and clones it again.
void CNewGuideHintBase::OnHideEnd() {
    engine::DestroyAndClear(m_pGo);
    CAssetMgr::Instance().Unload(m_szHint);
}

// The content is switched off here and again in OnHideEnd, so each showing starts with it hidden.
bool CUI_Game_NewDay::OnLoadWidget() {
    BindClose();
    SetNodeActive("Panel_Content", false);
    return true;
}
