#pragma once

#include <memory>
#include <optional>

#include "ui/ui_base.h"
#include "windows/buildings/building_window_records.h"

// The rent's text, which the tests look for too.
inline constexpr int kTextRent = 5083;

struct sBuildingConfig;
struct sRentConfig;

/// What both windows of a rented room show: the building, the rent it takes each morning, and the way into the room.
class CUIRentWindowBase : public CUIBase_SecondWnd {
public:
    using CUIBase_SecondWnd::CUIBase_SecondWnd;

    /// Redraws the building, the worker part and the rent with the furniture's and the worker's share; nothing while
    /// the building does not name a room.
    void UpdateView();
    /// Loads the room's scene at its arrival point and closes.
    void OnClickEnter();
    /// Closes; Escape does the same.
    void OnClickClose();
    /// The rent as the window shows it; none while the building does not name a room.
    std::optional<int> ShownRent() const { return m_nShownRent; }

protected:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    virtual bool KeepRecord(const engine::Any& pData) = 0;
    virtual int BuildingID() const = 0;
    /// The worker part of the view, between the building and the rent.
    virtual void DrawWorker() {}
    /// The rent of the room with what the worker adds to it.
    virtual int WithWorker(int nRent) const { return nRent; }

    /// The building's row and the row of the room its parameter names, or none.
    struct sRoom {
        std::shared_ptr<const sBuildingConfig> pBuilding;
        std::shared_ptr<const sRentConfig> pRent;
    };
    std::optional<sRoom> Room() const;

private:
    std::optional<int> m_nShownRent;
};

/// A rented room that keeps itself.
class CUI_Game_Rent final : public CUIRentWindowBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Rent;
    CUI_Game_Rent() : CUIRentWindowBase(kID) {}

private:
    bool KeepRecord(const engine::Any& pData) override;
    int BuildingID() const override { return m_pCurData ? m_pCurData->nBuildingID : 0; }

    std::shared_ptr<sUI_Game_Rent> m_pCurData;
};

/// A rented room kept by a worker, whose talents for looking after guests raise the rent.
class CUI_Game_RentWithWorker final : public CUIRentWindowBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_RentWithWorker;
    CUI_Game_RentWithWorker() : CUIRentWindowBase(kID) {}

    /// Opens the idle workers of the trade beside the worker button.
    void OnClickWorker();
    /// Sends the room's worker home and redraws.
    void OnRemoveWorkerCallback();
    /// Makes that worker the room's only worker and redraws.
    void OnSelectWorkerCallback(int nWorkerID);

private:
    bool OnLoadWidget() override;
    bool KeepRecord(const engine::Any& pData) override;
    int BuildingID() const override { return m_pCurData ? m_pCurData->nBuildingID : 0; }
    void DrawWorker() override;
    int WithWorker(int nRent) const override;

    std::shared_ptr<sUI_Game_RentWithWorker> m_pCurData;
};
