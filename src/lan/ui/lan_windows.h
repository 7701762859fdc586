#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/timers.h"
#include "engine/base/math.h"
#include "engine/base/subscriptions.h"
#include "engine/net/room_manager.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace LAN {

struct sUI_Lan_Main;
struct sDiscoveryResponse;

/// What the room window is opened with.
struct sUI_Lan_Room : engine::Record {
    int nSceneID = 0;
    std::string szRoomName;
    /// The address that the player typed, when it is one that can be asked where its room goes.
    std::string szAskedHost;
    std::shared_ptr<const sUI_Lan_Main> pUIData;
};

/// What the room lists are opened with.
struct sUI_Lan_RoomList : engine::Record {
    int nGroupID = 0;
    std::shared_ptr<const sUI_Lan_Main> pUIData;
};

/// What the list of Steam friends' lobbies is opened with.
struct sUI_Lan_RoomListSteam : engine::Record {
    std::shared_ptr<const sUI_Lan_Main> pUIData;
};

/// The lobby's first window: the place the two will go to, and a room to make, to look for or to reach by address.
class CUI_Lan_Main final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_Main;
    CUI_Lan_Main() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;

    void OnClickCreateRoom();
    void OnClickJoinRoom();
    void OnClickExit();
    void OnClickIP();

    std::shared_ptr<const sUI_Lan_Main> m_pCurData;
    std::string m_szAssetName;
};

/// One of the room's two places.
class CUIRoomPlayerItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        std::string szName;
        bool bNotEmpty = false;
        bool isReady = false;
    };

    static void Describe(engine::Schema<CUIRoomPlayerItem>& schema);

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Node> m_pNotEmpty;
    engine::Ref<engine::Image> m_pEimg_Ready;
    /// Shown for a player who is in but not yet ready, so that the change to ready can be seen.
    engine::Ref<engine::Node> m_pNotReady;

private:
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sItemData> m_pCurData;
};

/// The room, on both machines: the two places and their ready marks, the host's Start and the guest's Ready. It gives
/// up when this machine has no place of its own within 30 seconds.
class CUI_Lan_Room final : public CUIBase_SecondWnd, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_Room;
    /// Real seconds: the window pauses the game.
    static constexpr double kGiveUpSeconds = 30;
    CUI_Lan_Room() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnRelease() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnFrameCallback(float fDt) override;

    void OnClickClose();
    /// Leaves the room, or closes it on the host, and goes back to the lobby's first window.
    void Leave();
    void OnClickConfirm();
    void OnClickReady();
    /// The host that was asked where its room goes has answered.
    void OnRoomHeard(const sDiscoveryResponse& response);
    /// The window is done with: false ends this frame's work.
    bool UpdatePanels();
    /// Who the room waits for, as this machine's player is told.
    std::string StateText(bool bServer, std::size_t nPlayers, bool bAllReady) const;
    void ShowHostAddress(bool bShown);
    /// Back stands beside Ready or Set out, and in the middle when it is the only button.
    void PlaceTheCloseButton();

    std::shared_ptr<const sUI_Lan_Room> m_pCurData;
    engine::Ref<engine::NetRoomPlayer> m_pPlayer;
    bool m_bConnected = false;
    /// The host has sent this client away as one of another build.
    bool m_bOtherBuild = false;
    /// The join never began (an address that names no machine): it has failed already, and is not waited on.
    bool m_bNeverStarted = false;
    /// The log has been told that this join failed.
    bool m_bFailLogged = false;
    bool m_bBoardcast = false;
    /// The host of a typed address is being asked where its room goes.
    bool m_bAsking = false;
    engine::Subscriptions m_subscriptions;
    double m_fTimeSinceShow = 0;
    /// Where the template puts Back beside the other button.
    float m_fCloseBesideX = 0;
};

/// One room in a list: its name, its place and its version, red when it is not this build's.
class CUIRoomItem : public CScrollListItem {
public:
    using JoinCallback = engine::Callback<int, std::string, std::string, std::uint64_t, std::string>;

    struct sItemData : sBaseData {
        engine::Color pColorVersion{1, 1, 1, 1};
        int nSceneID = 0;
        std::string szName;
        std::string szReceiptData_IP;
        std::uint64_t uLobbyID = 0;
        std::string szVersion;
        std::string szSceneName;
        JoinCallback onClickCallback;
    };

    static void Describe(engine::Schema<CUIRoomItem>& schema);

    engine::Ref<engine::Button> m_pBt_Click;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Version;
    engine::Ref<engine::Text> m_pLb_Scene;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void OnClickCallback();

    std::shared_ptr<const sItemData> m_pCurData;
};

/// A place that a room could be made for: its name and picture, marked while it is the one chosen.
class CUILanRoomCreateItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        int nReceiptID = 0;
        std::string szName;
        std::string szIcon;
        bool bShowSelect = false;
        engine::Callback<int> onSelectCallback;
    };

    static void Describe(engine::Schema<CUILanRoomCreateItem>& schema);

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Button> m_pButton;
    engine::Ref<engine::Node> m_pImg_Select;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void OnClickCallback();

    std::shared_ptr<const sItemData> m_pCurData;
};

/// What both room lists share: the rows, and joining one of them.
class CUI_Lan_RoomListBase : public CUIBase_SecondWnd {
protected:
    using CUIBase_SecondWnd::CUIBase_SecondWnd;

    /// A row for a room of that place, or none when the place is not in the tables. Names from the other machine are
    /// cut to a sane length; the labels show them as they stand.
    std::shared_ptr<CUIRoomItem::sItemData> MakeRow(int nSceneID, std::string szName, std::string szVersion) const;
    void ShowRows(const ScrollListData& listRow);
    void OnClickRoomCallback(int nSceneID, std::string szName, std::string szIP, std::uint64_t uLobbyID,
                             std::string szVersion);
    void OnClickClose();

    std::shared_ptr<const sUI_Lan_Main> m_pUIData;
};

/// The rooms that answer on the local network, each host once, by its server id.
class CUI_Lan_RoomList final : public CUI_Lan_RoomListBase, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_RoomList;
    /// More hosts than this are not kept.
    static constexpr std::size_t kMostRooms = 64;
    /// Real seconds of looking without an answer before the window says that it has found none.
    static constexpr double kNoRoomSeconds = 5;
    CUI_Lan_RoomList() : CUI_Lan_RoomListBase(kID) {}

private:
    bool OnLoadWidget() override;
    void OnRelease() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnFrameCallback(float fDt) override;
    void OnServerFound(const sDiscoveryResponse& response);
    void Refresh();
    void StopLooking();

    std::shared_ptr<const sUI_Lan_RoomList> m_pCurData;
    double m_dLookingSince = 0;
    bool m_bToldNoRoom = false;
    std::vector<std::int64_t> m_listOrder;
    std::map<std::int64_t, std::shared_ptr<sDiscoveryResponse>> m_dicResponse;
    /// What it hears of other objects' signals, from `OnShowPre` to `StopLooking`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// The lobbies of Steam friends who play this game; empty while Steam does not run.
class CUI_Lan_RoomListSteam final : public CUI_Lan_RoomListBase, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_RoomListSteam;
    /// Real seconds between two listings: the window pauses the game.
    static constexpr double kRefreshSeconds = 3;
    CUI_Lan_RoomListSteam() : CUI_Lan_RoomListBase(kID) {}

private:
    bool OnLoadWidget() override;
    void OnRelease() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnFrameCallback(float fDt) override;
    void OnLobbyDataChanged(std::uint64_t uLobby);
    void OnClickRefresh();
    void Refresh();
    void StopListening();

    std::shared_ptr<const sUI_Lan_RoomListSteam> m_pCurData;
    double m_dNextRefresh = 0;
    /// What it hears of Steam's lobbies, from `OnShowPre` to `StopListening`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

}  // namespace LAN
