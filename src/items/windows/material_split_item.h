#pragma once

#include <string>

#include "engine/base/signal.h"
#include "ui/widgets/material_item.h"

namespace engine {
class GridLayout;
class Image;
}  // namespace engine

/// The folding header of a group of items: a title bar with a name, a count and an arrow, over a grid of the group's
/// slots. The owning window keeps which groups are open.
class CUIMaterialSplitItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        /// The group's key, handed back on a title click.
        int nReceiptID = 0;
        std::string szTitle;
        int nNum = 0;
        bool bOpen = true;
        engine::Callback<int> onClickTitleCallback;
        ScrollListData listMaterialData;
    };

    static void Describe(engine::Schema<CUIMaterialSplitItem>& schema);

    /// Hands the group's id to the owner's callback, which folds or unfolds it; nothing without one.
    void OnClickTitleCallback();

    engine::Ref<engine::Text> m_pLb_Title;
    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Node> m_pImg_Arrow;
    engine::Ref<engine::Button> m_pBt_Click;
    engine::Ref<CScrollList> m_pScrollList;
    engine::Ref<engine::Node> m_pPanel_Title;
    engine::Ref<engine::GridLayout> m_pGridLayoutGroup;
    /// Slots in each line of the grid.
    int m_nFillPerLine = 5;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void OnDestroyed() override { m_pCurData.reset(); }

    std::shared_ptr<const sNodeData> m_pCurData;
};
