#pragma once

#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/operate.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// One diamond pack of the shop: its icon, name, description and buy button.
class CUIPayDiamondItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        int nPackID = 0;
        std::string szIcon;
        std::string szName;
        std::string szDesc;
        std::string szButton;
        engine::Callback<int> onClickBuy;
    };

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void OnClickBuy();

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Desc;
    engine::Ref<engine::Text> m_pLb_Button;
    int m_nPackID = 0;
    engine::Callback<int> m_onClickBuy;
};

/// The shop's page of diamond packs with the player's balance. Nothing can be bought in this game: a buy says so and
/// changes nothing.
class CUIPayDiamondPanel final : public CUIOperate {
public:
    void OnClickBuy(int nPackID);

private:
    void OnAttach(CUIBase* /*pOwner*/) override {}
    void OnRelease() override {}
    bool OnLoadWidget(const engine::Any& obj) override;
    void OnShow(const engine::Any& obj) override;
    void OnHide(const engine::Any& obj) override;
    void ShowBalance() const;
};

/// The diamond shop.
class CUI_Game_Pay final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Pay;
    enum class ePanel { Diamond };
    CUI_Game_Pay() : CUIBase_SecondWnd(kID) {}

    void OnClickClose() { Hide(); }

private:
    bool OnCreate() override;
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHidePre() override { m_panels.HideCurrent(); }
    void OnRelease() override { m_panels.Release(); }

    CUIOperateSet<ePanel> m_panels;
};
