#pragma once

#include <memory>

#include "core/timers.h"
#include "ui/ui_base.h"

namespace LAN {
class CNetworkLobbyManager;
struct sUI_Lan_Main;
}  // namespace LAN

/// What the network-mode window is opened with: the place, for the two-player main window.
struct sUI_Game_NetworkMode {
    std::shared_ptr<const LAN::sUI_Lan_Main> pSubShowData;
};

/// Before a place that two can enter together: go alone, or open the lobby of the local network. Alone also runs
/// through the lobby, as the host of a room of one.
class CUI_Game_NetworkMode final : public CUIBase_SecondWnd, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_NetworkMode;
    static constexpr char kLobbyScene[] = "Lobby";
    CUI_Game_NetworkMode() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override { Frames::UnSub(this); }
    void OnRelease() override { Frames::UnSub(this); }

    void OnClickLAN();
    void OnClickSingle();
    /// False when the lobby is open already, or the game has none.
    bool OpenLobby();
    /// Each frame after the choice to go alone, until the room of one sets off.
    void OnFrameCallback(float fDt) override;
    /// Whether everybody in the room but this machine's player is ready.
    static bool IsRoomReady(const LAN::CNetworkLobbyManager& lobby);
    void SetOff(LAN::CNetworkLobbyManager& lobby);
    /// Closes the lobby again, and gives the player the game back.
    /// Back to where the player was, told why unless the text is 0.
    void GiveUpSingle(LAN::CNetworkLobbyManager& lobby, int nTextID);
    /// 0 without a record.
    int LanConfigID() const;

    std::shared_ptr<sUI_Game_NetworkMode> m_pCurData;
    bool m_bStartingSingle = false;
};

/// A hint of the new player's guide, with an illustration made afresh at each showing.
class CNewGuideHintBase : public CUIBase {
protected:
    CNewGuideHintBase(eUIWnd eWnd, std::string szHint) : CUIBase(eWnd), m_szHint(std::move(szHint)) {}

    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;

private:
    std::string m_szHint;
    engine::Ref<engine::Node> m_pGo;
};

/// How to attack from afar.
class CUI_Game_NewGuide_FirstEquipFar final : public CNewGuideHintBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_NewGuide_FirstEquipFar;
    CUI_Game_NewGuide_FirstEquipFar() : CNewGuideHintBase(kID, "ui_newguide_attack_far_mobile.prefab") {}
};

/// How to attack up close.
class CUI_Game_NewGuide_FirstEquipNear final : public CNewGuideHintBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_NewGuide_FirstEquipNear;
    CUI_Game_NewGuide_FirstEquipNear() : CNewGuideHintBase(kID, "ui_newguide_attack_near_mobile.prefab") {}
};

/// The first shortcut that the player owns. It only shows its template.
class CUI_Game_NewGuide_FirstOwnShortcut final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_NewGuide_FirstOwnShortcut;
    CUI_Game_NewGuide_FirstOwnShortcut() : CUIBase(kID) {}
};

/// The button that leads home. It only shows its template.
class CUI_Game_NewGuide_FirstUIInputHome final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_NewGuide_FirstUIInputHome;
    CUI_Game_NewGuide_FirstUIInputHome() : CUIBase(kID) {}
};

/// The morning's panel. Its template brings in the content.
class CUI_Game_NewDay final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_NewDay;
    CUI_Game_NewDay() : CUIBase(kID) {}

private:
    bool OnLoadWidget() override;
    void OnHideEnd() override { SetNodeActive("Panel_Content", false); }
};
