#pragma once

#include <cstdint>
#include <memory>

#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/build_record.h"

// Texts of the build window that its tests look for too.
inline constexpr int kTextCostNotMet = 1653;
inline constexpr int kTextNoBlueprint = 1655;
inline constexpr int kTextSceneFull = 1657;

struct sBuildingConfig;

/// Puts a building at a build point: the kinds that the point allows, each either placed again for free from the
/// buildings taken down before, or built new with its blueprint and its cost after a bar of three seconds.
class CUI_Game_Build : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Build;
    CUI_Game_Build() : CUIBase_SecondWnd(kID) {}

    void UpdateView();
    void RefreshMakeList();
    void RefreshMakeDetail();

    void OnMakeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    void OnClickBuild();
    void OnExBuild();
    void OnClickCancel();
    void OnClickClose();
    void OnBlueprintItemPointerDown();
    void OnBlueprintItemPointerUp();

    int GetSelectConfigID() const { return m_nSelectConfigID; }

    /// Rows and filler places together: up to the next multiple of five above the rows.
    static int ListPlaces(int nRows);

private:
    bool OnLoadWidget() override;
    /// Opens once the window is shown, when the build button has found its parts.
    void OnShowEnd(const engine::Any& pData) override;
    /// A bar that was still filling builds nothing, now or at a later opening.
    void OnHideEnd() override;

    /// While the bar fills.
    bool IsBuilding() const;
    void ShowMaking(bool bMaking) const;
    void ShowCostOrBlueprint(const sBuildingConfig& config, bool bPlaceMode) const;
    void ShowBuildButton(const sBuildingConfig& config, bool bPlaceMode) const;

    std::shared_ptr<sUI_Game_Build> m_pCurData;
    int m_nSelectConfigID = 0;
};
