#pragma once

#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Text;
}

/// One piece of information: its name and what it says.
class CUIInformationItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        std::string szName;
        std::string szDesc;
    };

    static void Describe(engine::Schema<CUIInformationItem>& schema);

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Desc;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// What the player has heard around: a list of information, built afresh at each showing, or a word that there is none.
class CUI_Game_Information : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Information;
    CUI_Game_Information() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
};
