#pragma once

#include <memory>
#include <string>

#include "items/windows/item_window_records.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// One part of the Bag that fits the slot: its icon, name, count and what it does.
class CUIRefitSelectItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::uint64_t receiptID = 0;
        std::string szIcon;
        std::string szName;
        std::string szDesc;
        std::string szNumDesc;
        engine::Callback<std::uint64_t> onClickCallback;
    };

    static void Describe(engine::Schema<CUIRefitSelectItem>& schema);

    /// Hands the row's item to the popup's callback; nothing without one.
    void OnClickCallback();

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Text> m_pLb_Desc;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Button> m_pBt_Select;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sNodeData> m_pData;
};

/// The popup beside a weapon's slot: the parts that fit it, and a button that takes the fitted one out. It only
/// reports the choice back to the refit window.
class CUI_Game_RefitSelectItem : public CUIRecordWnd<sUI_Game_RefitSelectItem> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_RefitSelectItem;
    CUI_Game_RefitSelectItem() : CUIRecordWnd(kID) {}

    /// Puts the popup level with the slot it was opened for, its arrow pointing there; nothing without the slot.
    void UpdatePos();
    /// The parts of the record that still exist, the take-out button when the slot holds one, and the empty panel when
    /// there is neither.
    void UpdateView();
    /// Reports that part for the slot to the refit window, and closes.
    void OnSelectCallback(std::uint64_t UID);
    /// Reports the take-out of the slot's part to the refit window, and closes.
    void OnClickDelete();
    /// Closes without a change; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnShowTween() override;
};
