/*
 * Carries the lobby of a shared game from window to window. The main window hosts, joins a typed
 * address or opens a room list; a list row leads to the room window, which waits for the
 * connection, shows the slots and lets the host change to the shared scene. The data that the
 * lobby was opened with is handed along, so that a closed window can bring the main one back with
 * it and rooms for another place can be refused. The connection itself lives in the lobby manager,
 * which the room window polls each frame.
 */
#include "lan/ui/lan_windows.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/asset_mgr.h"
#include "core/bundles.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/net/discovery.h"
#include "engine/net/steam.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/lan_texts.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_endings.h"
#include "online/platform_util.h"
#include "ui/tips/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/ui_view.h"

namespace LAN {

namespace {

constexpr int kTextRoomName = 5090;
/// The digits of the number that a new room's name is made from.
constexpr std::size_t kRoomNameDigits = 4;
constexpr int kTextOtherVersion = 2993;
constexpr int kTextOtherScene = 2992;
/// The same, naming the place that the room goes to.
constexpr int kTextOtherNamedScene = 2994;
constexpr const char* kLobbyScene = "Lobby";
// Why a room was refused is read before the player tries again, so the words stand a while before they go.
void ShowErrorTip(const std::string& szText) {
    if (auto* pTips = Systems().tipsSystem.Get()) pTips->ShowReadingTips(eTipsUrgentType::Error, szText);
}

void ShowErrorTip(int nTextID) {
    ShowErrorTip(Tr(nTextID));
}

/// A room for another place says which place it goes to, where the scene table knows it.
void TellTheRoomGoesElsewhere(int nSceneID) {
    const auto pScene = FindConfig<sSceneConfig>(nSceneID);
    const std::string szPlace = pScene ? pScene->Name() : std::string();
    // A place that the table does not know and one with an empty name both end in the words that
    // name no place.
    ShowErrorTip(szPlace.empty() ? Tr(kTextOtherScene) : Tr(kTextOtherNamedScene, szPlace));
}

/// A room's name as this machine says it. The host's game makes a name from a number in its player's language, and
/// that is said here in this player's own; a name that the host chose stays as it came.
std::string RoomNameHere(const std::string& szName) {
    constexpr std::string_view kSlot = "{0}";
    // The name is tried against the form of each language. Were a form "Room {0}!", szBefore would
    // be "Room " and szAfter "!", so "Room 0412!" fits with 5 + 4 + 1 = 10 bytes and yields
    // "0412", which is then put into this player's own form.
    for (const std::string& szForm : CLanguageMgr::Instance().GetStringInEveryLanguage(kTextRoomName)) {
        const std::size_t nSlot = szForm.find(kSlot);
        if (nSlot == std::string::npos) continue;
        const std::string_view szBefore = std::string_view(szForm).substr(0, nSlot);
        const std::string_view szAfter = std::string_view(szForm).substr(nSlot + kSlot.size());
        // The exact length is tested first, so the start, the digits and the end cannot overlap
        // and the substr below takes just the bytes between them.
        if (szName.size() != szBefore.size() + kRoomNameDigits + szAfter.size()) continue;
        if (!szName.starts_with(szBefore) || !szName.ends_with(szAfter)) continue;
        const std::string szDigits = szName.substr(szBefore.size(), kRoomNameDigits);
        if (std::ranges::all_of(szDigits, [](char c) { return c >= '0' && c <= '9'; })) {
            return Tr(kTextRoomName, szDigits);
        }
    }
    return szName;
}

/// Leaves the lobby altogether: its manager and its scene go.
void CloseLobby() {
    // Destroying the node takes the manager with it, so no pointer to it may be used after this
    // call. Both callers hide their window first.
    if (CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance()) pLobby->GetNode().Destroy();
    engine::Scenes::Unload(kLobbyScene);
}

}  // namespace

bool CUI_Lan_Main::OnLoadWidget() {
    BindSilentButton("Bt_CreateRoom", {this, &CUI_Lan_Main::OnClickCreateRoom});
    BindSilentButton("Bt_JoinRoom", {this, &CUI_Lan_Main::OnClickJoinRoom});
    BindSilentButton("Bt_Exit", {this, &CUI_Lan_Main::OnClickExit});
    BindSilentButton("Bt_IP", {this, &CUI_Lan_Main::OnClickIP});
    // The frame's close button leaves the lobby, as its own button does.
    BindSilentButton("Bt_Close", {this, &CUI_Lan_Main::OnClickExit});
    return true;
}

void CUI_Lan_Main::OnShowPre(const engine::Any& pData) {
    // The data is shared and not just read, because the buttons need it long after this call and
    // pass it to the next window.
    m_pCurData = pData.Share<sUI_Lan_Main>();
    SetNodeText("Lb_Title", m_pCurData ? m_pCurData->szTitle : std::string());
    SetNodeText("Lb_Desc", m_pCurData ? m_pCurData->szDesc : std::string());
    if (m_pCurData && !m_pCurData->szImage.empty()) {
        if (auto* pImage = GetPart<engine::Image>("Img_Scene")) {
            if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(m_pCurData->szImage)) {
                // The name is kept only when a sprite was really got, so that OnHideEnd unloads
                // nothing that this window did not load.
                m_szAssetName = m_pCurData->szImage;
                pImage->SetSprite(pSprite);
            }
        }
    }
    const eNetworkMode eMode = CNetworkLobbyManager::State().NetworkMode;
    SetNodeActive("Panel_Right_Mobile", false);
    SetNodeActive("Panel_Right_Steam", eMode == eNetworkMode::Steam);
    SetNodeActive("Panel_Right_LAN", eMode == eNetworkMode::LAN);
}

void CUI_Lan_Main::OnHideEnd() {
    // The image lets go of the sprite before its asset is unloaded. The exchange empties the name,
    // so a second hide does not unload it again.
    if (auto* pImage = GetPart<engine::Image>("Img_Scene")) pImage->SetSprite(nullptr);
    if (!m_szAssetName.empty()) CAssetMgr::Instance().Unload(std::exchange(m_szAssetName, {}));
}

void CUI_Lan_Main::OnClickCreateRoom() {
    PlayClick();
    std::string szDigits;
    // The number is built as text, so a leading zero stays and the length is the one that
    // RoomNameHere looks for.
    for (std::size_t i = 0; i < kRoomNameDigits; ++i) szDigits += "1234567890"[engine::RandomInt(0, 10)];
    const auto pLan = m_pCurData ? FindConfig<sLanConfig>(m_pCurData->nLanConfigID) : nullptr;
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    if (!pLan || !pLobby) return;
    // The place is written to the shared state before hosting starts, so it is there by the time
    // the host comes up.
    CNetworkLobbyManager::State().CurrentSceneID = pLan->nSceneID;
    pLobby->StartHost();
    // Success is read from the server being active. If it is not, this window stays open under the
    // error and no room window is made.
    if (!pLobby->IsServerActive()) return ShowErrorTip(kTextCannotHost);
    auto pRoom = std::make_shared<sUI_Lan_Room>();
    pRoom->nSceneID = pLan->nSceneID;
    pRoom->pUIData = m_pCurData;
    // Under Steam no numbered name is made; the Steam list names its rows after the friend and the
    // lobby's owner.
    if (CNetworkLobbyManager::State().NetworkMode != eNetworkMode::Steam)
        pRoom->szRoomName = Tr(kTextRoomName, szDigits);
    ShowWnd(eUIWnd::UI_Lan_Room, engine::Any(pRoom));
    Hide();
}

void CUI_Lan_Main::OnClickJoinRoom() {
    PlayClick();
    // Both lists get the same data. They differ in how rooms are found: through Steam friends in
    // the one, by discovery on the network in the other.
    if (CNetworkLobbyManager::State().NetworkMode == eNetworkMode::Steam) {
        auto pList = std::make_shared<sUI_Lan_RoomListSteam>();
        pList->pUIData = m_pCurData;
        ShowWnd(eUIWnd::UI_Lan_RoomListSteam, engine::Any(pList));
    } else {
        auto pList = std::make_shared<sUI_Lan_RoomList>();
        pList->pUIData = m_pCurData;
        ShowWnd(eUIWnd::UI_Lan_RoomList, engine::Any(pList));
    }
    Hide();
}

// An address typed in is joined at once. The version is checked by the host's handshake, and the place of the room by
// asking that host as the room list asks the whole network, both of which the room window tells of.
void CUI_Lan_Main::OnClickIP() {
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    const auto pLan = m_pCurData ? FindConfig<sLanConfig>(m_pCurData->nLanConfigID) : nullptr;
    const auto* pInput = GetPart<engine::InputField>("IF_IP");
    if (!pLobby || !pLan || !pInput) return;
    // StartClient takes no address of its own, so the address has to be in place before it is
    // called.
    pLobby->networkAddress = pInput->GetText();
    pLobby->StartClient();
    auto pRoom = std::make_shared<sUI_Lan_Room>();
    pRoom->nSceneID = pLan->nSceneID;
    pRoom->szRoomName = pInput->GetText();
    // Only text that passes as an address is asked for its place. Otherwise szAskedHost stays
    // empty, and the room window goes by the connection alone.
    if (engine::DiscoverySocket::IsAddress(pInput->GetText())) pRoom->szAskedHost = pInput->GetText();
    pRoom->pUIData = m_pCurData;
    ShowWnd(eUIWnd::UI_Lan_Room, engine::Any(pRoom));
    Hide();
}

void CUI_Lan_Main::OnClickExit() {
    PlayClick();
    Hide();
    CloseLobby();
}

void CUIRoomPlayerItem::Describe(engine::Schema<CUIRoomPlayerItem>& schema) {
    schema.Field("m_pLb_Name", &CUIRoomPlayerItem::m_pLb_Name);
    schema.Field("m_pNotEmpty", &CUIRoomPlayerItem::m_pNotEmpty);
    schema.Field("m_pEimg_Ready", &CUIRoomPlayerItem::m_pEimg_Ready);
    schema.Field("m_pNotReady", &CUIRoomPlayerItem::m_pNotReady);
}

void CUIRoomPlayerItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    if (!m_pCurData) return;
    if (m_pLb_Name) m_pLb_Name->SetText(m_pCurData->szName);
    if (m_pNotEmpty) m_pNotEmpty->SetActive(m_pCurData->bNotEmpty);
    if (m_pEimg_Ready) m_pEimg_Ready->GetNode().SetActive(m_pCurData->isReady);
    // Two flags give three looks: an empty slot that is not ready shows neither mark, a filled one
    // shows either ready or not ready.
    if (m_pNotReady) m_pNotReady->SetActive(m_pCurData->bNotEmpty && !m_pCurData->isReady);
}

bool CUI_Lan_Room::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Lan_Room::OnClickClose});
    BindSilentButton("Bt_Confirm", {this, &CUI_Lan_Room::OnClickConfirm});
    BindSilentButton("Bt_Ready", {this, &CUI_Lan_Room::OnClickReady});
    // The layout's own x is read here, before PlaceTheCloseButton has moved the button; later it
    // could no longer be told from the x of 0 that the button gets when it stands alone.
    if (engine::Node* pClose = GetOptionalNode("Bt_Close")) m_fCloseBesideX = pClose->GetRect().AnchoredPosition().x;
    return true;
}

void CUI_Lan_Room::PlaceTheCloseButton() {
    engine::Node* pClose = GetOptionalNode("Bt_Close");
    if (!pClose) return;
    const auto bShown = [this](const char* szName) {
        const engine::Node* pNode = GetOptionalNode(szName);
        return pNode && pNode->IsActiveSelf();
    };
    const bool bBeside = bShown("Bt_Ready") || bShown("Bt_Confirm");
    engine::RectTransform& rect = pClose->GetRect();
    // With neither Ready nor Confirm shown the button goes to x 0; as soon as one of them shows,
    // it returns to its layout place. Its height is left alone.
    rect.SetAnchoredPosition({bBeside ? m_fCloseBesideX : 0.0f, rect.AnchoredPosition().y});
}

void CUI_Lan_Room::OnShowPre(const engine::Any& pData) {
    // The marks of an earlier showing are cleared before anything else. A leftover m_bConnected
    // would keep a failed join from being noticed, and a leftover m_bFailLogged would keep it out
    // of the log.
    m_bConnected = false;
    m_bOtherBuild = false;
    m_bFailLogged = false;
    m_pPlayer = nullptr;
    m_pCurData = pData.Share<sUI_Lan_Room>();
    m_fTimeSinceShow = engine::Time::Real();
    m_bBoardcast = false;
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    // Hosting or joining was started before this window was shown, so if neither side is active
    // now, the attempt never began. OnFrameCallback then fails it without waiting for the
    // time-out.
    m_bNeverStarted = pLobby && !pLobby->IsServerActive() && !pLobby->IsClientActive();
    if (pLobby && pLobby->IsServerActive()) {
        // Only a host on the local network advertises. The same flag later shows the host's
        // address and tells OnHideEnd that there is something to stop.
        m_bBoardcast = CNetworkLobbyManager::State().NetworkMode == eNetworkMode::LAN;
        if (CNetworkDiscovery* pDiscovery = pLobby->Discovery(); pDiscovery && m_bBoardcast) {
            // The name, place and version are set before advertising starts, so that the first
            // answer sent already carries them.
            pDiscovery->SetBoardcastData(m_pCurData ? m_pCurData->szRoomName : std::string(),
                                         m_pCurData ? m_pCurData->nSceneID : 0, 1,
                                         CPlatformUtil::GetBuildVersionName());
            pDiscovery->AdvertiseServer();
        }
    }
    m_bAsking = false;
    CNetworkDiscovery* pDiscovery = pLobby ? pLobby->Discovery() : nullptr;
    // A host to ask is set only for a typed address; a room picked from a list had its place
    // checked there. The handler is joined before the question goes out, so a quick answer is not
    // missed.
    if (pDiscovery && m_pCurData && !m_pCurData->szAskedHost.empty() && !pLobby->IsServerActive()) {
        m_subscriptions.Add(*pDiscovery, &CNetworkDiscovery::OnServerFound, this, &CUI_Lan_Room::OnRoomHeard);
        pDiscovery->AskTheRoomAt(m_pCurData->szAskedHost);
        m_bAsking = true;
    }
    SetNodeText("Lb_Title", m_pCurData ? m_pCurData->szRoomName : std::string());
    SetNodeActive("Panel_Fail", false);
    ShowHostAddress(m_bBoardcast);
    SetNodeText("Lb_State", std::string());
    PlaceTheCloseButton();
    Frames::Sub(this);
    const auto pScene = m_pCurData ? FindConfig<sSceneConfig>(m_pCurData->nSceneID) : nullptr;
    if (pScene) {
        // The bundle of the place is loaded while the players still wait in the room, on the host
        // and the client alike, ahead of the change of scene.
        const std::string szBundle = CAssetMgr::GetBundleName(pScene->szVantorScene);
        if (!szBundle.empty()) Bundles::Load(szBundle);
    }
}

void CUI_Lan_Room::OnHideEnd() {
    m_subscriptions.Clear();
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    // Discovery is stopped here only if this showing used it, to advertise or to ask.
    if ((m_bBoardcast || m_bAsking) && pLobby && pLobby->Discovery()) pLobby->Discovery()->StopDiscovery();
    m_bAsking = false;
    Frames::UnSub(this);
}

void CUI_Lan_Room::OnRelease() {
    m_subscriptions.Clear();
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    // This does not look at the flags as OnHideEnd does, so the teardown does not depend on a hide
    // having run before it.
    if (pLobby && pLobby->Discovery()) pLobby->Discovery()->StopDiscovery();
    Frames::UnSub(this);
}

// A room that goes to another place than the one whose note opened the lobby is left at once, and the player told so,
// as the room list refuses it.
void CUI_Lan_Room::OnRoomHeard(const sDiscoveryResponse& response) {
    // One answer is enough, so listening and searching end before the answer is judged.
    m_subscriptions.Clear();
    m_bAsking = false;
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    if (pLobby && pLobby->Discovery()) pLobby->Discovery()->StopDiscovery();
    const auto pLan =
        m_pCurData && m_pCurData->pUIData ? FindConfig<sLanConfig>(m_pCurData->pUIData->nLanConfigID) : nullptr;
    // Without the lobby's own config there is nothing to compare with, and the room is kept. Past
    // this line pLan is set, which also means that m_pCurData is, so the log may read it.
    if (!pLan || pLan->nSceneID == response.sceneID) return;
    engine::LogInfo("could not join the room {}: it goes to another place ({})", m_pCurData->szRoomName,
                    response.sceneID);
    TellTheRoomGoesElsewhere(response.sceneID);
    Leave();
}

void CUI_Lan_Room::OnFrameCallback(float /*fDt*/) {
    // False means that UpdatePanels has hidden the window, and nothing below may run for it any
    // more. A layout that lacks either panel skips the update altogether.
    if (GetNode("Panel_Connected") && GetNode("Panel_Connecting") && !UpdatePanels()) return;
    // A host of another build, reached by a typed address, sends this client away at its handshake: that is said at
    // once, as the room list says it of a room that it shows.
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    const bool bOtherBuild = pLobby && !pLobby->IsClientActive() && pLobby->ServerConnection().otherBuild;
    // The tip goes out only on the change from false to true, since this runs each frame while the
    // mark stays set.
    if (bOtherBuild && !m_bOtherBuild && !m_bConnected) ShowErrorTip(kTextOtherVersion);
    m_bOtherBuild = bOtherBuild;
    // Real time: the window pauses the game, so the game's own clock would never come due.
    // A join that could not even begin has failed already: it is told at once, in the words of the time-out.
    if ((engine::Time::Real() - m_fTimeSinceShow >= kGiveUpSeconds || bOtherBuild || m_bNeverStarted) &&
        !m_bConnected) {
        // Told once, however the attempt ended: by this window giving up, or by the connection timing out before it.
        if (!m_bFailLogged) {
            m_bFailLogged = true;
            const std::string szRoom = m_pCurData ? m_pCurData->szRoomName : std::string();
            // More than one cause can hold at once, so the order matters: an attempt that never
            // began comes before another build, and the time-out is what remains.
            if (m_bNeverStarted)
                engine::LogInfo("could not join the room {}: its address could not be reached", szRoom);
            else if (bOtherBuild)
                engine::LogInfo("could not join the room {}: its host runs another version", szRoom);
            else
                engine::LogInfo("could not join the room {} within {} seconds", szRoom, kGiveUpSeconds);
        }
        if (pLobby) {
            if (pLobby->IsServerActive())
                pLobby->StopHost(false);
            else
                pLobby->StopClient(false);
        }
        // UpdatePanels turns Panel_Connecting on again each frame while a client has no player, so
        // it has to be turned off here each frame too, and after that call.
        SetNodeActive("Panel_Fail", true);
        SetNodeActive("Panel_Connecting", false);
    }
    PlaceTheCloseButton();
}

// Brings slots, panels, buttons and the state line in step with the lobby. It returns false when
// it has hidden the window, and the caller must then leave the frame at once.
bool CUI_Lan_Room::UpdatePanels() {
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    const auto listPlayer = pLobby ? pLobby->RoomPlayers() : std::vector<engine::NetRoomPlayer*>();
    if (!m_pPlayer) {
        const auto it = std::ranges::find_if(listPlayer, [](const auto* p) { return p && p->IsLocalPlayer(); });
        // Once set, m_bConnected stays set until the next showing. An empty m_pPlayer thus means
        // "not joined yet" while it is false, and "joined and lost" once it is true.
        if (it != listPlayer.end()) m_pPlayer = *it, m_bConnected = true;
    }

    ScrollListData listSlot;
    // Two rows are always made. A slot with no player, or with a null entry, keeps its fresh data
    // and shows as empty.
    for (int i = 0; i < 2; ++i) {
        auto pSlot = std::make_shared<CUIRoomPlayerItem::sItemData>();
        if (i < static_cast<int>(listPlayer.size()) && listPlayer[i]) {
            pSlot->szName = Tr(kTextSlotName, i + 1);
            // Each machine marks its own player's row, so that either can tell which slot is theirs.
            if (listPlayer[i]->IsLocalPlayer()) pSlot->szName = Tr(kTextOwnSlotName, pSlot->szName);
            pSlot->bNotEmpty = true;
            pSlot->isReady = listPlayer[i]->IsReady();
        }
        listSlot.push_back(pSlot);
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Player")) pList->Refresh(listSlot);

    const bool bServer = pLobby && pLobby->IsServerActive();
    if (bServer) {
        // The host is never offered the Ready button, so its own player is made ready here.
        // Without this bAllReady would stay false and the Confirm button would never show.
        if (m_pPlayer && !m_pPlayer->IsReady()) m_pPlayer->Send(&engine::NetRoomPlayer::CmdChangeReadyState, true);
    } else if (!m_pPlayer) {
        SetNodeActive("Panel_Connecting", true);
        SetNodeActive("Panel_Connected", false);
        if (m_bConnected) {
            // The host went, or the link broke: back to where the lobby was opened from, and told which.
            const bool bTimedOut = pLobby && pLobby->ServerConnection().timedOut;
            // The time-out mark is read before this point because it comes from the manager that
            // CloseLobby destroys. The player is told last, once the lobby is gone.
            Hide();
            CloseLobby();
            TellTheRoomIsGone(bTimedOut);
            return false;
        }
    }
    // A host counts as connected at once, even before its own player is in the list; a client has
    // to wait for its player.
    if (bServer || m_pPlayer) {
        SetNodeActive("Panel_Connected", true);
        SetNodeActive("Panel_Connecting", false);
    }

    const bool bInLobby = pLobby && (engine::Scenes::IsLoaded(SceneNameOf(pLobby->offlineScene)) ||
                                     engine::Scenes::IsLoaded(SceneNameOf(pLobby->roomScene)));
    // With neither lobby scene loaded any more, a window that was connected has done its work and
    // just hides; the lobby manager is left running.
    if (!bInLobby && m_bConnected) {
        Hide();
        return false;
    }
    // On an empty list all_of is true, so the count has to be tested beside it: a host alone and
    // ready gives bAllReady true, but 1 > 1 fails and Confirm stays hidden. A null entry counts as
    // not ready.
    const bool bAllReady = std::ranges::all_of(listPlayer, [](const auto* p) { return p && p->IsReady(); });
    SetNodeActive("Bt_Confirm", bServer && listPlayer.size() > 1 && bAllReady);
    SetNodeActive("Bt_Ready", !bServer && m_pPlayer && !m_pPlayer->IsReady());
    SetNodeText("Lb_State", StateText(bServer, listPlayer.size(), bAllReady));
    return true;
}

std::string CUI_Lan_Room::StateText(bool bServer, std::size_t nPlayers, bool bAllReady) const {
    if (bServer) {
        if (nPlayers < 2) return Tr(kTextWaitingForFriend);
        return Tr(bAllReady ? kTextAllReady : kTextFriendGettingReady);
    }
    // A client has no ready state before its own player exists, so the line stays empty while it
    // connects.
    if (!m_pPlayer) return {};
    return Tr(m_pPlayer->IsReady() ? kTextWaitingForHost : kTextPressReady);
}

// A friend who does not see the room in the list can type where it is: this machine's address on each local network.
void CUI_Lan_Room::ShowHostAddress(bool bShown) {
    std::string szAddress;
    // When the address is not to be shown the loop runs over an empty list, so that case and a
    // machine without an address end alike, with the label hidden. Several addresses are parted by
    // two spaces.
    for (const std::string& szOne : bShown ? engine::DiscoverySocket::LocalAddresses() : std::vector<std::string>())
        szAddress += (szAddress.empty() ? "" : "  ") + szOne;
    SetNodeActive("Lb_Address", !szAddress.empty());
    if (!szAddress.empty()) SetNodeText("Lb_Address", Tr(kTextHostAddress, szAddress));
}

void CUI_Lan_Room::OnClickReady() {
    // This only sends the request. The button goes away when UpdatePanels next finds the player
    // ready, and a press before that sends it again.
    if (m_pPlayer && !m_pPlayer->IsReady()) m_pPlayer->Send(&engine::NetRoomPlayer::CmdChangeReadyState, true);
}

void CUI_Lan_Room::OnClickConfirm() {
    PlayClick();
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    if (!pLobby || !pLobby->IsServerActive()) return;
    const auto listPlayer = pLobby->RoomPlayers();
    if (listPlayer.empty()) return;
    // The list is read anew at the press, as it may have changed since the button was last
    // updated. The host's own player is let off, since its ready state is set by UpdatePanels and
    // may not have arrived.
    if (std::ranges::any_of(listPlayer, [](const auto* p) { return p && !p->IsReady() && !p->IsLocalPlayer(); }))
        return;
    const auto pScene = m_pCurData ? FindConfig<sSceneConfig>(m_pCurData->nSceneID) : nullptr;
    if (!pScene) return;
    // The window is not hidden here: UpdatePanels does that once the lobby's scenes are gone.
    pLobby->ServerChangeScene(SceneNameOf(pScene->szVantorScene));
}

void CUI_Lan_Room::OnClickClose() {
    PlayClick();
    Leave();
}

void CUI_Lan_Room::Leave() {
    if (CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance()) {
        if (pLobby->IsServerActive())
            pLobby->StopHost(false);
        else
            pLobby->StopClient(false);
    }
    // The room scene need not be loaded, for instance when the join never got through.
    if (engine::Scenes::IsLoaded(kRoomScene)) engine::Scenes::Unload(kRoomScene);
    // Unlike CloseLobby this keeps the manager, because the main window needs it for the next
    // attempt.
    ShowWnd(eUIWnd::UI_Lan_Main, m_pCurData && m_pCurData->pUIData ? engine::Any(m_pCurData->pUIData) : engine::Any());
    Hide();
}

}  // namespace LAN

namespace LAN {

namespace {

/// The longest name from the other machine that a row shows, in characters.
constexpr std::size_t kMostNameCharacters = 256;

/// The text cut after that many characters, never inside one.
std::string CutToCharacters(std::string szText, std::size_t nMost) {
    std::size_t nCount = 0;
    for (std::size_t i = 0; i < szText.size(); ++i) {
        // In UTF-8 each byte after the first of a character has 10 as its top bits, so only first
        // bytes are counted. With nMost 2, "aéb" counts a at 0 and é at 1, passes over byte 2 and
        // stops at b, returning the 3 bytes of "aé". A text of exactly nMost characters comes back
        // whole.
        if ((static_cast<unsigned char>(szText[i]) & 0xC0) == 0x80) continue;
        if (nCount++ == nMost) return szText.substr(0, i);
    }
    return szText;
}

}  // namespace

void CUIRoomItem::Describe(engine::Schema<CUIRoomItem>& schema) {
    schema.Field("m_pBt_Click", &CUIRoomItem::m_pBt_Click);
    schema.Field("m_pLb_Name", &CUIRoomItem::m_pLb_Name);
    schema.Field("m_pLb_Version", &CUIRoomItem::m_pLb_Version);
    schema.Field("m_pLb_Scene", &CUIRoomItem::m_pLb_Scene);
}

void CUIRoomItem::OnInit() {
    // The handler is joined once and reads m_pCurData at the click, so a row that is refreshed
    // with other data needs no new one.
    if (m_pBt_Click) m_pBt_Click->onClick.Add({this, &CUIRoomItem::OnClickCallback});
}

void CUIRoomItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    if (!m_pCurData) return;
    if (m_pLb_Name) m_pLb_Name->SetText(m_pCurData->szName);
    if (m_pLb_Scene) m_pLb_Scene->SetText(m_pCurData->szSceneName);
    if (m_pLb_Version) {
        m_pLb_Version->SetText(m_pCurData->szVersion);
        m_pLb_Version->SetColor(m_pCurData->pColorVersion);
    }
}

void CUIRoomItem::OnClickCallback() {
    if (!m_pCurData || !m_pCurData->onClickCallback) return;
    m_pCurData->onClickCallback(m_pCurData->nSceneID, m_pCurData->szName, m_pCurData->szReceiptData_IP,
                                m_pCurData->uLobbyID, m_pCurData->szVersion);
}

void CUILanRoomCreateItem::Describe(engine::Schema<CUILanRoomCreateItem>& schema) {
    schema.Field("m_pLb_Name", &CUILanRoomCreateItem::m_pLb_Name);
    schema.Field("m_pImg_Icon", &CUILanRoomCreateItem::m_pImg_Icon);
    schema.Field("m_pButton", &CUILanRoomCreateItem::m_pButton);
    schema.Field("m_pImg_Select", &CUILanRoomCreateItem::m_pImg_Select);
}

void CUILanRoomCreateItem::OnInit() {
    if (m_pButton) m_pButton->onClick.Add({this, &CUILanRoomCreateItem::OnClickCallback});
}

void CUILanRoomCreateItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    if (!m_pCurData) return;
    if (m_pLb_Name) m_pLb_Name->SetText(m_pCurData->szName);
    if (engine::Image* pIcon = m_pImg_Icon.Get()) {
        auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(m_pCurData->szIcon);
        // An icon without a sprite is hidden, as it would otherwise go on showing the picture of
        // the data before.
        pIcon->GetNode().SetActive(pSprite != nullptr);
        if (pSprite) {
            pIcon->SetSprite(std::move(pSprite));
            // This follows SetSprite because the native size is that of the sprite in place.
            pIcon->SetNativeSize();
        }
    }
    if (m_pImg_Select) m_pImg_Select->SetActive(m_pCurData->bShowSelect);
}

void CUILanRoomCreateItem::OnClickCallback() {
    if (m_pCurData && m_pCurData->onSelectCallback) m_pCurData->onSelectCallback(m_pCurData->nReceiptID);
}

std::shared_ptr<CUIRoomItem::sItemData> CUI_Lan_RoomListBase::MakeRow(int nSceneID, std::string szName,
                                                                      std::string szVersion) const {
    const auto pScene = FindConfig<sSceneConfig>(nSceneID);
    // A room whose place is not in this machine's scene table gets no row; both callers pass over
    // the null.
    if (!pScene) return nullptr;
    auto pRow = std::make_shared<CUIRoomItem::sItemData>();
    pRow->nSceneID = nSceneID;
    pRow->szName = CutToCharacters(std::move(szName), kMostNameCharacters);
    pRow->szVersion = CutToCharacters(std::move(szVersion), kMostNameCharacters);
    // White marks a room of this very version, red any other. A red row can still be clicked, and
    // OnClickRoomCallback then refuses it and says why.
    pRow->pColorVersion = pRow->szVersion == CPlatformUtil::GetBuildVersionName()
                              ? engine::Color{1, 1, 1, 1}
                              : engine::Color{0.92f, 0.13f, 0.16f, 1};
    pRow->szSceneName = pScene->Name();
    // Making a row changes nothing in the window, hence the const method, but the click handler
    // does change it and needs the pointer without const.
    pRow->onClickCallback = {const_cast<CUI_Lan_RoomListBase*>(this), &CUI_Lan_RoomListBase::OnClickRoomCallback};
    return pRow;
}

void CUI_Lan_RoomListBase::ShowRows(const ScrollListData& listRow) {
    if (auto* pList = GetPart<CScrollList>("ScrollList_Room")) pList->Refresh(listRow);
    // The empty panel also shows right after opening, before any room could have been found.
    SetNodeActive("Panel_Empty", listRow.empty());
}

void CUI_Lan_RoomListBase::OnClickRoomCallback(int nSceneID, std::string szName, std::string szIP,
                                               std::uint64_t /*uLobbyID*/, std::string szVersion) {
    PlayClick();
    // A refused join is logged as the joins that fail later are, in the room window.
    if (szVersion != CPlatformUtil::GetBuildVersionName()) {
        engine::LogInfo("could not join the room {}: its host runs another version", szName);
        return ShowErrorTip(kTextOtherVersion);
    }
    const auto pLan = m_pUIData ? FindConfig<sLanConfig>(m_pUIData->nLanConfigID) : nullptr;
    // The version and the place are checked before anything connects, so a refusal leaves the list
    // open as it was. Without the lobby's config the place is not checked.
    if (pLan && pLan->nSceneID != nSceneID) {
        engine::LogInfo("could not join the room {}: it goes to another place ({})", szName, nSceneID);
        return TellTheRoomGoesElsewhere(nSceneID);
    }
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    if (!pLobby) return;
    // On the local network this is the host's address, in the Steam list a friend's Steam id
    // written in digits; both reach the client in the same way.
    pLobby->networkAddress = szIP;
    pLobby->StartClient();
    auto pRoom = std::make_shared<sUI_Lan_Room>();
    pRoom->nSceneID = nSceneID;
    pRoom->szRoomName = std::move(szName);
    pRoom->pUIData = m_pUIData;
    ShowWnd(eUIWnd::UI_Lan_Room, engine::Any(pRoom));
    Hide();
}

void CUI_Lan_RoomListBase::OnClickClose() {
    PlayClick();
    ShowWnd(eUIWnd::UI_Lan_Main, m_pUIData ? engine::Any(m_pUIData) : engine::Any());
    Hide();
}

bool CUI_Lan_RoomList::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Lan_RoomList::OnClickClose});
    return true;
}

void CUI_Lan_RoomList::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Lan_RoomList>();
    // The base class works on m_pUIData when a row is clicked or the window closed, so it is taken
    // out of the window's own record here.
    m_pUIData = m_pCurData ? m_pCurData->pUIData : nullptr;
    m_dicResponse.clear();
    m_listOrder.clear();
    ShowRows({});
    m_dLookingSince = engine::Time::Real();
    m_bToldNoRoom = false;
    SetNodeText("Lb_Empty", Tr(kTextLooking));
    Frames::Sub(this);
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    if (CNetworkDiscovery* pDiscovery = pLobby ? pLobby->Discovery() : nullptr) {
        // Joined before the search starts, so that no early answer is lost. Without discovery the
        // list just stays empty until the words for no room come.
        m_subscriptions.Add(*pDiscovery, &CNetworkDiscovery::OnServerFound, this, &CUI_Lan_RoomList::OnServerFound);
        pDiscovery->StartDiscovery();
    }
}

void CUI_Lan_RoomList::StopLooking() {
    CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    m_subscriptions.Clear();
    if (CNetworkDiscovery* pDiscovery = pLobby ? pLobby->Discovery() : nullptr) pDiscovery->StopDiscovery();
}

void CUI_Lan_RoomList::OnHideEnd() {
    StopLooking();
    Frames::UnSub(this);
}

void CUI_Lan_RoomList::OnRelease() {
    StopLooking();
    Frames::UnSub(this);
}

// The search goes on while the window is open; once a while has passed without an answer, the player is told what to
// do about it. Real time, as the window pauses the game.
void CUI_Lan_RoomList::OnFrameCallback(float /*fDt*/) {
    // One answer since the window opened is enough to end this check, as m_listOrder is only
    // emptied by the next showing.
    if (m_bToldNoRoom || !m_listOrder.empty()) return;
    if (engine::Time::Real() - m_dLookingSince < kNoRoomSeconds) return;
    m_bToldNoRoom = true;
    SetNodeText("Lb_Empty", Tr(kTextNoRoomFound));
}

void CUI_Lan_RoomList::OnServerFound(const sDiscoveryResponse& response) {
    // The lookup itself adds a null entry for a server not heard before, and that null is what
    // marks it as new.
    auto& pKept = m_dicResponse[response.serverId];
    if (!pKept) {
        if (m_listOrder.size() >= kMostRooms) {
            // The entry that the lookup has just made must go again, so that the map holds the
            // same servers as m_listOrder. A full list still takes newer answers from the rooms it
            // knows.
            m_dicResponse.erase(response.serverId);
            return;
        }
        // The order is that of the first answers, so a room that answers again keeps its place in
        // the list and only its data is renewed.
        m_listOrder.push_back(response.serverId);
    }
    pKept = std::make_shared<sDiscoveryResponse>(response);
    Refresh();
}

void CUI_Lan_RoomList::Refresh() {
    if (!m_pUIData || !FindConfig<sLanConfig>(m_pUIData->nLanConfigID)) return;
    ScrollListData listRow;
    for (const std::int64_t nServerId : m_listOrder) {
        // The lookup cannot fail, because OnServerFound adds to the map and to the order together.
        const sDiscoveryResponse& response = *m_dicResponse.at(nServerId);
        auto pRow = MakeRow(response.sceneID, RoomNameHere(response.roomName), response.version);
        if (!pRow) continue;
        pRow->szReceiptData_IP = DiscoveryWire::HostOf(response.uri);
        listRow.push_back(pRow);
    }
    ShowRows(listRow);
}

bool CUI_Lan_RoomListSteam::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Lan_RoomListSteam::OnClickClose});
    BindSilentButton("Bt_Refresh", {this, &CUI_Lan_RoomListSteam::OnClickRefresh});
    return true;
}

void CUI_Lan_RoomListSteam::OnShowPre(const engine::Any& pData) {
    m_dNextRefresh = engine::Time::Real() + kRefreshSeconds;
    Frames::Sub(this);
    m_subscriptions.Add([]() -> auto& { return engine::SteamClient::Shared().OnLobbyDataChanged(); }, this,
                        &CUI_Lan_RoomListSteam::OnLobbyDataChanged);
    m_pCurData = pData.Share<sUI_Lan_RoomListSteam>();
    m_pUIData = m_pCurData ? m_pCurData->pUIData : nullptr;
    ShowRows({});
    // The handler for lobby data is already joined at this point, as this first refresh may ask
    // for data whose arrival has to bring another one.
    Refresh();
}

void CUI_Lan_RoomListSteam::StopListening() {
    Frames::UnSub(this);
    m_subscriptions.Clear();
}

void CUI_Lan_RoomListSteam::OnHideEnd() {
    StopListening();
}

void CUI_Lan_RoomListSteam::OnRelease() {
    StopListening();
}

// Real time: the window pauses the game.
void CUI_Lan_RoomListSteam::OnFrameCallback(float /*fDt*/) {
    if (engine::Time::Real() < m_dNextRefresh) return;
    // The next time is counted from now and not from when this one was due, so a long stall is
    // followed by one refresh and not by several.
    m_dNextRefresh = engine::Time::Real() + kRefreshSeconds;
    Refresh();
}

void CUI_Lan_RoomListSteam::OnLobbyDataChanged(std::uint64_t /*uLobby*/) {
    // The whole list is built anew whichever lobby has changed, so a row also goes when its friend
    // has left.
    Refresh();
}

void CUI_Lan_RoomListSteam::OnClickRefresh() {
    PlayClick();
    Refresh();
}

void CUI_Lan_RoomListSteam::Refresh() {
    if (!m_pUIData || !FindConfig<sLanConfig>(m_pUIData->nLanConfigID)) return;
    engine::SteamClient& steam = engine::SteamClient::Shared();
    ScrollListData listRow;
    // Without Steam running the loop is passed over and the list is shown empty.
    if (steam.IsRunning()) {
        for (const engine::SteamFriend& rFriend : steam.Friends()) {
            if (!rFriend.online || !rFriend.playsThisGame || rFriend.lobby == 0) continue;
            // An owner of 0 is taken as data that has not come yet. It is asked for and the friend
            // left out this time; the change event then runs Refresh again, and the row can
            // appear.
            if (steam.LobbyOwner(rFriend.lobby) == 0) {
                steam.RefreshLobbyData(rFriend.lobby);
                continue;
            }
            int nSceneID = 0;
            const std::string szSceneID = steam.LobbyData(rFriend.lobby, "sceneId");
            const auto [pEnd, eError] =
                std::from_chars(szSceneID.data(), szSceneID.data() + szSceneID.size(), nSceneID);
            // The whole text has to be one number: "12" is read to its end and gives 12, while
            // "12a" stops at the a and the room is left out. Empty text and a number too large for
            // an int are left out too.
            if (szSceneID.empty() || eError != std::errc() || pEnd != szSceneID.data() + szSceneID.size()) continue;
            const std::string szOwner = steam.LobbyData(rFriend.lobby, "owner");
            // A friend can be a guest in someone else's lobby: Ann in Bob's gives "(Ann)Bob", and
            // in her own just "Ann".
            std::string szName = rFriend.name == szOwner ? rFriend.name : "(" + rFriend.name + ")" + szOwner;
            auto pRow = MakeRow(nSceneID, std::move(szName), steam.LobbyData(rFriend.lobby, "version"));
            if (!pRow) continue;
            pRow->uLobbyID = rFriend.lobby;
            // The friend's own id is what a click connects to, and uLobbyID is carried only beside
            // it: the click handler does not use it.
            pRow->szReceiptData_IP = std::to_string(rFriend.id);
            listRow.push_back(pRow);
        }
    }
    ShowRows(listRow);
}

}  // namespace LAN
