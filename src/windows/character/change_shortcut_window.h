#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/uid.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "windows/character/change_shortcut_record.h"

/// The quick-shortcut bar beside the button that opened it: picking an item puts it in the character's hand.
class CUI_Game_ChangeShortcut : public CUIRecordWnd<sUI_Game_ChangeShortcut, CUIBase, true> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_ChangeShortcut;
    CUI_Game_ChangeShortcut() : CUIRecordWnd(kID) {}

    /// A click puts that item in the character's hand and closes, refused with a tip for a worn-out tool; a long press
    /// shows its detail. The item already in hand just closes the bar.
    void OnItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    /// Closes and leaves the hand as it is.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;

    void UpdatePos() const;
    void UpdateView();
    void Choose(engine::Uid UID);
};
