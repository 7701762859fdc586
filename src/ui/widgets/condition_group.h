#pragma once

#include <string>

#include "data/config_loader.h"
#include "data/tables/task_config.h"
#include "engine/base/math.h"
#include "engine/base/uid.h"
#include "ui/widgets/material_item.h"

/// One condition of a group: icon, a text red while it does not hold, a tip line, and an information button that
/// shows the explanation in the detail popup while it is held.
class CUIConditionItem : public CUIWidget {
public:
    static void Describe(engine::Schema<CUIConditionItem>& schema);

    /// Finds the row's parts and binds its information button; only the first call does anything.
    void Init();
    /// Shows that condition as it stands for the entity, with its amounts multiplied by `fCount`; a null row keeps what
    /// is shown.
    void Refresh(engine::Uid UID, ConfigPtr<sConditionConfig> pConfig, float fCount);
    /// Holding the information button opens the explanation beside it, when the condition has both a title and a text
    /// for it; letting go closes it.
    void OnPointerDown();
    void OnPointerUp();

private:
    void OnDestroyed() override { m_pConfig.reset(); }
    bool ShowIcon() const;
    void ShowText(bool bHasIcon) const;
    void ShowTips() const;

    bool m_bInit = false;
    engine::Ref<engine::Node> m_pImg_Icon;
    engine::Ref<engine::Node> m_pImg_BG;
    engine::Ref<engine::Node> m_pLb_Text;
    engine::Ref<engine::Node> m_pLb_Tips;
    /// The information button, beside which the explanation stands.
    engine::Ref<engine::Node> m_pBt_Info;
    engine::Uid m_UID = engine::Uid::None;
    ConfigPtr<sConditionConfig> m_pConfig;
    float m_fCount = 1;
    /// The text's layout as designed, used while the row has an icon.
    engine::Vec2 m_v2TextSize;
    float m_fTextX = 0;
};

/// The conditions of one condition group of the tables, one row each, made from the hidden row `Tamplate`.
class CUIConditionGroup : public engine::Component {
public:
    static void Describe(engine::Schema<CUIConditionGroup>& schema);

    /// Titles the group and shows one row for each condition of it, cloning the template or destroying rows as needed;
    /// an unknown group shows "Panel_Empty" and no rows. Nothing without a template.
    void Refresh(engine::Uid UID, int nConditionGroupID, std::string_view szConditionTitle, float fCount);

    engine::Ref<CUIConditionItem> Tamplate;

private:
    std::vector<CUIConditionItem*> Rows() const;
};

/// A compact condition row for lists, with a line under it, where the row has one, for where the thing is had.
class CUIConditionSmallItem : public CScrollListItem {
public:
    using PointerCallback = engine::Callback<eUIPointerCallbackType, ConfigPtr<sConditionConfig>, engine::Node*>;

    struct sItemData : sBaseData {
        ConfigPtr<sConditionConfig> pReceiptConfig;
        std::string szIcon;
        std::string szText;
        engine::Color textColor{1, 1, 1, 1};
        /// Where what it asks for is had; empty hides the line.
        std::string szTips;
        PointerCallback onPointerDownCallback;
        PointerCallback onPointerUpCallback;
    };

    static void Describe(engine::Schema<CUIConditionSmallItem>& schema);

    /// Hands the press and the release to the record's callbacks, with its row and node; nothing without them.
    void OnPointerDown() const;
    void OnPointerUp() const;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Text;
    engine::Ref<engine::Text> m_pLb_Tips;
    std::shared_ptr<const sItemData> m_pCurData;
};
