#pragma once

#include <memory>

#include "ui/ui_base.h"
#include "windows/character/material_detail_record.h"

class CMaterial;
class CEquipment;

/// What one item is, and what its owner may do with it: use, wear or take off, put on the quick-shortcut bar, ride,
/// take apart, mend or throw away. Each button shows only where its action applies.
class CUI_Game_MaterialDetail : public CUIRecordWnd<sUI_Game_MaterialDetail, CUIBase_SecondWnd> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_MaterialDetail;
    CUI_Game_MaterialDetail() : CUIRecordWnd(kID) {}

    void OnClickUse();
    void OnClickEquip();
    void OnClickUnEquip();
    void OnClickShortcut();
    void OnClickMount();
    void OnClickDismantle();
    void OnClickRepair();
    void OnClickDelete();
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
