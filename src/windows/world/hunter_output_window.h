#pragma once

#include <memory>
#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/world/hunter_output_record.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// One material of the hunter's catch: its icon, its name and how many.
class CUIHunterOutputItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        std::string szIcon;
        std::string szName;
        int nNum = 0;
    };

    static void Describe(engine::Schema<CUIHunterOutputItem>& schema);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Num;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The hunter hands over the day's catch: confirming takes it, closing leaves it with him. An empty catch shows a word
/// that there is nothing today.
class CUI_Game_HunterOutput : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_HunterOutput;
    CUI_Game_HunterOutput() : CUIBase_SecondWnd(kID) {}

    /// Takes the catch, through the opener's action, which runs once, and closes.
    void OnClickConfirm();

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override { m_pCurData.reset(); }

    std::shared_ptr<sUI_Game_HunterOutput> m_pCurData;
};
