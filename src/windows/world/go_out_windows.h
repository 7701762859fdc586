#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/timers.h"
#include "hud/input/whole_hud_parts.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

struct sSceneConfig;

// How many of a thing the bag holds, as the teammate picker tells it and its tests look for.
inline constexpr int kTextInTheBag = 17816;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CWorker;
class CWorldMapCamera;
class CWorldMapScenePoint;
struct sSceneConfig;

/// What the information, description and collect windows of a world-map point are opened with.
struct sUI_Game_GoOutMapScene {
    int nSceneID = 0;
};

/// Sets off for the scene: through the teammate picker when the player has workers, else at once. Whether those
/// picked show up there is the scene's own affair.
void GoOutToScene(const sSceneConfig& scene);

/// The world map: the painted valley, seen through its own camera, with a pin on every place that may be shown and
/// the player's own ringed. The map is made the first time it is opened in a scene and goes with the scene. A place
/// opens its guide, its description or its collect window as its row says.
class CUI_Game_GoOutMap final : public CUIBase, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GoOutMap;
    CUI_Game_GoOutMap() : CUIBase(kID) {}

    /// Opens the window that the place's point names.
    static void OpenPoint(int nSceneID);
    /// The pins of the map, shown or not; empty until the map has been opened.
    std::vector<CWorldMapScenePoint*> Points() const;

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHidePre() override;
    void OnRelease() override;
    /// Takes the banner and the close button away while a window opened over the map stands over them, as the play
    /// screen's controls go under a window: the map lies under every window opened from it.
    void OnFrameCallback(float fDt) override;
    void OnClickClose();
    engine::Node* Map();
    /// Moves the map so that a pin shows whole, clear of the banner and the close button.
    void ShowWhole(CWorldMapCamera& camera, const engine::Node& pin) const;
    /// The part of the map in sight where a pin shows whole: within the screen's edges, clear of the banner and the
    /// close button.
    engine::Rect RoomFor(const CWorldMapCamera& camera, const engine::Rect& reach) const;
    bool IsWhole(const CWorldMapCamera& camera, const engine::Node& pin) const;
    /// Brings each shown pin that an edge or a control cuts whole into sight, wherever that leaves whole what was.
    void ClearTheEdges(CWorldMapCamera& camera, const std::vector<const engine::Node*>& listShown) const;

    engine::Ref<engine::Node> m_pMap;
    CWholeHudParts m_whole;
};

/// A place's name, picture and description with its go button.
class CUI_Game_GoOutMapDesc final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GoOutMapDesc;
    CUI_Game_GoOutMapDesc() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;
    void OnClickGo();
    void OnClickClose();

    int m_nSceneID = 0;
};

/// An icon and a line of what a place holds.
class CUIMapInforThingsItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szIcon;
        std::string szText;
    };

    static void Describe(engine::Schema<CUIMapInforThingsItem>& schema);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Text;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// A material that an entry of a place's guide gives: its icon and name.
class CUISceneManualDropItem final : public CUIMapInforThingsItem {
public:
    static void Describe(engine::Schema<CUISceneManualDropItem>& schema);
};

/// An entry of a place's guide: what it is, a word of advice and the materials that it gives.
class CUISceneManualItem final : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szIcon;
        std::string szName;
        std::string szDesc;
        /// Of `CUISceneManualDropItem::sNodeData` rows.
        ScrollListData listDrop;
    };

    static void Describe(engine::Schema<CUISceneManualItem>& schema);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Desc;
    engine::Ref<CScrollList> m_pScrollList_Drop;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// A place's guide: its description, what is found there, its events and the go button. A place with entries in its
/// guide lists them with what each gives; one without names what is found there.
class CUI_Game_GoOutMapInformation final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GoOutMapInformation;
    CUI_Game_GoOutMapInformation() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;
    void OnClickGo();
    void OnClickEvent();
    void OnClickClose();

    int m_nSceneID = 0;
};

/// One of a place's events: its name, description, icon, reward and whether it is done.
class CUISceneEventItem final : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szName;
        std::string szDesc;
        std::string szIcon;
        std::string szReward;
        bool bFinish = false;
    };

    static void Describe(engine::Schema<CUISceneEventItem>& schema);

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Desc;
    engine::Ref<engine::Text> m_pLb_Reward;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Node> m_pPanel_Finish;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The events of one place that may be shown, each marked when done, beside the place's map, which zooms and pans.
class CUI_Game_SceneEvent final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_SceneEvent;
    CUI_Game_SceneEvent() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;
    void OnClickClose();
    /// The walls of the place, and where Ahe stands when she is there, at the zoom that fills the view.
    void ShowMap(const sSceneConfig* pScene) const;
    /// Her mark keeps its size on the screen whatever the zoom.
    void KeepMarkSize() const;
};

/// What the rows of a worker in the teammate picker share: the worker's name, and a click that takes or leaves them.
class CUIGoOutTeamateItem_Worker : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        int nWorkerID = 0;
        std::string szName;
        engine::Callback<int> onClickCallback;
    };

    static void Describe(engine::Schema<CUIGoOutTeamateItem_Worker>& schema);

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Button> m_pBt_Select;

protected:
    /// Keeps the worker and the click of the record, and shows the name.
    void ShowWorker(const sNodeData& data);

private:
    void OnInit() override;
    void OnClick() const;

    int m_nWorkerID = 0;
    engine::Callback<int> m_onClickCallback;
};

/// A worker at home who may come along, with what he is doing; the chosen ones are rimmed.
class CUIGoOutTeamateItem_Left final : public CUIGoOutTeamateItem_Worker {
public:
    struct sNodeData : CUIGoOutTeamateItem_Worker::sNodeData {
        std::string szState;
        bool bSelected = false;
    };

    static void Describe(engine::Schema<CUIGoOutTeamateItem_Left>& schema);

    engine::Ref<engine::Text> m_pLb_State;
    engine::Ref<engine::Node> m_pPanel_Selected;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// A worker of the party, with the weapon he will carry, or, in red, that he stays at home unpaid; a click leaves him
/// at home.
class CUIGoOutTeamateItem_Right final : public CUIGoOutTeamateItem_Worker {
public:
    struct sNodeData : CUIGoOutTeamateItem_Worker::sNodeData {
        std::string szWeaponIcon;
        std::string szWeapon;
        bool bStaysHome = false;  ///< Unpaid: the place leaves him at home, and the row says so in place of his weapon.
    };

    static void Describe(engine::Schema<CUIGoOutTeamateItem_Right>& schema);

    engine::Ref<engine::Image> m_pImg_Weapon;
    engine::Ref<engine::Text> m_pLb_Weapon;

private:
    void OnRefresh(const engine::Any& data) override;

    /// The weapon line's own colour, kept from before a row that stays home first turns it red.
    std::optional<engine::Color> m_weaponColor;
};

/// Ammunition that the party's weapons shoot, which comes out of the player's bag, and how much of it the bag holds.
class CUIGoOutTeamateItem_Ammo final : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szIcon;
        std::string szName;
        std::string szNum;
        bool bEmpty = false;  ///< The bag holds none: the weapons that shoot it stay silent.
    };

    static void Describe(engine::Schema<CUIGoOutTeamateItem_Ammo>& schema);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Num;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// Picks the workers to take along, then travels to the place: every worker on the left, the party on the right with
/// its weapons, and under it the ammunition that those weapons take from the bag. Chosen workers whose wages are owed
/// are marked as staying at home, since the place leaves them there, with a line on how to pay them.
class CUI_Game_GoOutTeamate final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GoOutTeamate;
    CUI_Game_GoOutTeamate() : CUIBase(kID) {}

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;
    void RefreshList();
    void RefreshParty();
    void OnClickWorker(int nWorkerID);
    void OnClickGo();
    void OnClickClose();
    /// How many may come: the scene's own limit for captured teammates, else every worker.
    int TeamLimit() const;
    bool UsesCaptured() const;
    /// The place sends this chosen worker home: his day's wages are owed, and he would go in the normal team.
    bool StaysHome(const CWorker& worker) const;

    int m_nSceneID = 0;
    engine::Callback<> m_onConfirm;
    std::vector<int> m_listSelected;
};
