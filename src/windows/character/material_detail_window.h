#pragma once

#include <memory>

#include "ui/ui_base.h"
#include "windows/character/material_detail_record.h"

class CMaterial;
class CEquipment;

/// The label of the detail's button that puts the item on the quick-shortcut bar.
inline constexpr int kTextAddShortcut = 6104;

/// What one item is, and what its owner may do with it: use, wear or take off, put on the quick-shortcut bar, ride,
/// take apart, mend or throw away. Each button shows only where its action applies.
class CUI_Game_MaterialDetail : public CUIRecordWnd<sUI_Game_MaterialDetail, CUIBase_SecondWnd> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_MaterialDetail;
    CUI_Game_MaterialDetail() : CUIRecordWnd(kID) {}

    /// Uses the item for its owner and shows it afresh, closing when it is used up; refused with the item's own tip
    /// when its use condition fails.
    void OnClickUse();
    /// Puts the item on its owner and closes; refused with a tip when it is worn out.
    void OnClickEquip();
    /// Takes the item off its owner and closes.
    void OnClickUnEquip();
    /// Takes the item off the quick-shortcut bar, or puts it on with a tip.
    void OnClickShortcut();
    /// Makes the item the mount that the owner rides, with a tip, or stops riding it when it already is.
    void OnClickMount();
    /// Opens the dismantling window on the item; taking it apart there closes this one.
    void OnClickDismantle();
    /// Opens the repair window on the item; this window shows afresh after a repair.
    void OnClickRepair();
    /// Asks whether to throw the whole stack away.
    void OnClickDelete();
    /// Closes without a change.
    void OnClickClose();
    /// Shows the item afresh, and closes when it is gone.
    void Refresh();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;

    CMaterial* Item() const;
    bool IsEquipped(const CMaterial& item) const;
    bool IsOnShortcutBar(const CMaterial& item) const;
    /// In the owner's bag or worn by the owner: the places from which the quick-shortcut bar takes its items.
    bool IsCarried(const CMaterial& item) const;
    void ShowInformation(const CMaterial& item) const;
    void ShowButtons(const CMaterial& item) const;
    void OnConfirmDelete(const engine::Any& pData);
};
