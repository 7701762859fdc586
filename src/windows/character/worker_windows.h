#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/tables/equipment_config.h"
#include "engine/base/uid.h"
#include "ui/ui_base.h"
#include "ui/widgets/condition_group.h"
#include "ui/widgets/scroll_list.h"
#include "windows/character/worker_record.h"

// Texts of the workers' windows that their tests look for too.
inline constexpr int kTextNoWorkTool = 2217;
inline constexpr int kTextNoRoom = 173607;
inline constexpr int kTextAlreadyHired = 173608;
inline constexpr int kTextNoCoins = 173609;
inline constexpr int kTextNameEmpty = 173613;

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

class CWorker;
struct sWorkerConfig;

/// What the renaming window is opened with.
struct sUI_Game_Worker_Name {
    int nWorkerID = 0;
};

/// A row of the worker list: the worker's face, name, what he is doing and whether he is paid.
class CUIWorkerItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        int nWorkerID = 0;
        std::string szName;
        std::string szState;
        std::string szPay;
        bool bSelected = false;
        std::function<void(int)> onClickCallback;
    };

    static void Describe(engine::Schema<CUIWorkerItem>& schema);
    /// Chooses this row's worker in the list, through the row's callback; nothing without one.
    void OnClickCallback();

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_State;
    engine::Ref<engine::Text> m_pLb_Pay;
    engine::Ref<engine::Node> m_pSelected;
    engine::Ref<engine::Button> m_pBt_Select;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sNodeData> m_pData;
};

/// One talent of a worker, with its level.
class CUIWorkerBuffItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szName;
        std::string szIcon;
        int nLevel = 0;
    };

    static void Describe(engine::Schema<CUIWorkerBuffItem>& schema);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Level;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// A talent of the worker on offer in the hiring window, drawn as the worker list draws its talents.
class CUIWorkerInviteItem final : public CUIWorkerBuffItem {
public:
    static void Describe(engine::Schema<CUIWorkerInviteItem>& schema);
};

/// An item of the player's bag that a worker can wear in the chosen place, or the row that takes off what he wears.
class CUIWorkerChangeItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        /// None for the row that takes off.
        engine::Uid UID = engine::Uid::None;
        std::string szName;
        std::string szIcon;
        std::string szDesc;
        std::function<void(engine::Uid)> onClickCallback;
    };

    static void Describe(engine::Schema<CUIWorkerChangeItem>& schema);
    /// Hands the row's item, or None for the row that takes off, to the row's callback.
    void OnClickCallback();

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Desc;
    engine::Ref<engine::Button> m_pBt_Select;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sNodeData> m_pData;
};

/// The workers at home: who they are, what they wear and carry, their talents, and whether they go out with the
/// player. Renaming and paying open their own windows.
class CUI_Game_Worker final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Worker;
    CUI_Game_Worker() : CUIBase(kID) {}

    /// Closes the window; Escape does the same.
    void OnClickClose();
    /// Shows that worker in the detail and closes the list of choices for a place; choosing the shown one again does
    /// nothing.
    void OnClickWorker(int nWorkerID);
    /// Opens the list of what the chosen worker may wear in that place, or closes it when it is already open for it.
    void OnClickSlot(sEquipmentConfig::eEquipPart ePart);
    /// Puts the item from the player's bag on the chosen worker, or with None takes off what he wears in the open
    /// place, and closes the list.
    void OnClickChange(engine::Uid UID);
    /// Takes the chosen worker out with the player as a teammate, or leaves him at home when he already goes.
    void OnClickTeam();
    /// Opens the renaming window for the chosen worker; this window shows afresh when it closes.
    void OnClickRename();
    /// Opens the wages window; this window shows afresh when it closes.
    void OnClickPay();
    /// Asks whether the chosen worker is to be let go.
    void OnClickDismiss();
    /// Lets the chosen worker go: he hands back what he wears and carries and leaves the buildings he works in.
    void OnConfirmDismiss();
    /// Shows the list and the chosen worker afresh.
    void Refresh();

    /// The worker shown in the detail; 0 while none is.
    int GetSelectID() const { return m_nSelectID; }

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnRelease() override { m_nSelectID = 0; }

    void RefreshList();
    void RefreshDetail();
    void RefreshSlots(const CWorker& worker);
    void RefreshChange();
    CWorker* Selected() const;

    int m_nSelectID = 0;
    /// The place whose choices are listed; Null while none is.
    sEquipmentConfig::eEquipPart m_eChangePart = sEquipmentConfig::eEquipPart::Null;
};

/// One worker offered for hire: who he is, his talents, his price, and the room left in the tents.
class CUI_Game_WorkerInviteSingle final : public CUIRecordWnd<sUI_Game_WorkerInviteSingle, CUIBase_SecondWnd> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_WorkerInviteSingle;
    CUI_Game_WorkerInviteSingle() : CUIRecordWnd(kID) {}

    /// Hires the worker for his price in coins and opens the worker list on him, then calls the opener's callback and
    /// closes. Refused with a tip, and nothing paid, when he is hired already, the tents are full, he asks for what the
    /// player lacks, or the coins fall short.
    void OnClickConfirm();
    /// Closes without hiring; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    /// What the worker asks to be hired, one small row for each condition of his group, for the trades that ask.
    void RefreshAsks(const sWorkerConfig* pConfig);
    /// Holding a row shows what its condition means.
    void OnAskPointer(eUIPointerCallbackType eType, ConfigPtr<sConditionConfig> pCondition, engine::Node* pRow);
};

/// A worker's wage for the day, to be paid or not.
class CUIWorkerPayItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        int nWorkerID = 0;
        std::string szName;
        int nPrice = 0;
        bool bChosen = false;
        std::function<void(int, bool)> onChooseCallback;
    };

    static void Describe(engine::Schema<CUIWorkerPayItem>& schema);
    /// Tells the window that the worker is chosen or not; nothing while the row itself sets the toggle.
    void OnToggleCallback(bool bOn);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Price;
    engine::Ref<engine::Toggle> m_pToggle;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sNodeData> m_pData;
    bool m_bFilling = false;
};

/// The day's wages of the unpaid workers: every one is chosen at first, and the coins of those chosen are paid at once
/// or not at all.
class CUI_Game_WorkerPay final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_WorkerPay;
    CUI_Game_WorkerPay() : CUIBase_SecondWnd(kID) {}

    /// Pays the chosen unpaid workers from the player's coins and closes. Refused with a tip when nobody unpaid is
    /// chosen or the coins fall short; then nobody is paid.
    void OnClickPay();
    /// Closes without paying; Escape does the same.
    void OnClickClose();
    /// Adds the worker to those to be paid, or takes him off, and shows the total afresh.
    void OnChoose(int nWorkerID, bool bChosen);
    /// The coins that the chosen unpaid workers come to.
    int GetTotal() const;

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnRelease() override { m_listChosen.clear(); }

    void RefreshView();

    std::vector<int> m_listChosen;
};

/// Gives a worker a name of the player's choosing.
class CUI_Game_Worker_Name final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Worker_Name;
    CUI_Game_Worker_Name() : CUIBase_SecondWnd(kID) {}

    /// Gives the worker the typed name, trimmed, and closes; an empty name is refused with a tip. Closes at once when
    /// the worker is gone.
    void OnClickConfirm();
    /// Closes and keeps the old name; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnRelease() override { m_nWorkerID = 0; }

    int m_nWorkerID = 0;
};

/// An idle worker who can take a place, or the one who holds it now.
class CUIIdleWorkerItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        int nWorkerID = 0;
        std::string szName;
        bool bCurrent = false;
        std::function<void(int)> onClickCallback;
    };

    static void Describe(engine::Schema<CUIIdleWorkerItem>& schema);
    /// Hands the row's worker to the row's callback; nothing for the worker who holds the place now.
    void OnClickCallback();

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Node> m_pCurrent;
    engine::Ref<engine::Button> m_pBt_Select;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sNodeData> m_pData;
};

/// Beside a building's worker button: the idle workers of its trade, and a way to send the present one home.
class CUI_Game_SelectIdleWorker final : public CUIRecordWnd<sUI_Game_SelectIdleWorker> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_SelectIdleWorker;
    CUI_Game_SelectIdleWorker() : CUIRecordWnd(kID) {}

    /// Gives the place to that worker through the opener's callback and closes. The present worker does nothing; a
    /// worker without the work tool that the place needs is refused with a tip.
    void OnClickWorker(int nWorkerID);
    /// Sends the present worker home through the opener's callback, and closes.
    void OnClickRemove();
    /// Closes and leaves the place as it is; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    void RefreshList();
    void PlaceBesideTarget() const;
};
