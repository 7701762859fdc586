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

    /// Redraws the list of kinds and the detail of the chosen one; nothing without an open record.
    void UpdateView();
    /// One row for each kind that the point allows, with the count stored; a kind that can be neither placed nor built,
    /// or whose scene is full, is faded. The first kind is chosen when none is.
    void RefreshMakeList();
    /// The chosen kind's name, description and either its cost and blueprint or the free placing, with the build
    /// button.
    void RefreshMakeDetail();

    /// A click chooses that kind, except while the bar fills; a long press shows its detail.
    void OnMakeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    /// Starts the three-second bar that builds the chosen kind. Refused with a tip when the scene holds its most of
    /// that kind, or, for a new one, without its blueprint or its cost.
    void OnClickBuild();
    /// The bar has filled: places a stored building of the kind, or pays the cost and builds a new one, at the point,
    /// then calls the opener's callback and closes. Checks the blueprint and cost again first.
    void OnExBuild();
    /// Stops the bar; nothing is built or paid.
    void OnClickCancel();
    /// Closes; nothing while the bar fills. Escape does the same.
    void OnClickClose();
    /// Shows the detail of the blueprint that the chosen kind needs, while pressed.
    void OnBlueprintItemPointerDown();
    /// Hides that detail.
    void OnBlueprintItemPointerUp();

    /// The building row of the chosen kind; 0 before the list is first drawn.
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
