#pragma once

#include <string>

#include "engine/base/math.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"

/// One cost of a recipe: the material's icon, how many are had and needed, and where to get more.
class CUIMakeConditionItem : public CScrollListItem {
public:
    /// Gets the pointer's event, the material id and the row's own node.
    using PointerCallback = engine::Callback<eUIPointerCallbackType, int, engine::Node*>;

    struct sItemData : sBaseData {
        int nReceiptID = 0;
        std::string szIcon;
        std::string szText;
        std::string szTips;
        bool bShowTips = false;
        engine::Color pColor_Text{1, 1, 1, 1};
        PointerCallback onPointerDownCallback;
        PointerCallback onPointerUpCallback;
    };

    static void Describe(engine::Schema<CUIMakeConditionItem>& schema);

    /// Hands the press and the release to the record's callbacks, with the material id and the row's node; nothing
    /// without them.
    void OnPointerDown();
    void OnPointerUp();

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Text;
    engine::Ref<engine::Text> m_pLb_Tips;
    engine::Ref<CUIPointerTrigger> m_pBt_Select;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sItemData> m_pCurData;
};
