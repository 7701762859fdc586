#pragma once

#include <memory>
#include <string>

#include "core/timers.h"
#include "engine/net/room_manager.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace LAN {

struct sUI_Lan_Main;

/// What the room window is opened with.
struct sUI_Lan_Room : engine::Record {
    int nSceneID = 0;
    std::string szRoomName;
    std::shared_ptr<const sUI_Lan_Main> pUIData;
};

/// What the room lists are opened with.
struct sUI_Lan_RoomList : engine::Record {
    int nGroupID = 0;
    std::shared_ptr<const sUI_Lan_Main> pUIData;
};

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
    void OnClickConfirm();
    void OnClickReady();
    /// The window is done with: false ends this frame's work.
    bool UpdatePanels();

    std::shared_ptr<const sUI_Lan_Room> m_pCurData;
    engine::Ref<engine::NetRoomPlayer> m_pPlayer;
    bool m_bConnected = false;
    bool m_bBoardcast = false;
    double m_fTimeSinceShow = 0;
};

}  // namespace LAN
