#pragma once

#include <memory>
#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/world/letter_record.h"

namespace engine {
class Text;
}

/// One page of a letter.
class CUILetterItem final : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        std::string szContent;
    };

    static void Describe(engine::Schema<CUILetterItem>& schema);

    engine::Ref<engine::Text> m_pLb_Content;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// A letter to read, its pages one under the other on its own paper.
class CUI_Game_Letter final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Letter;
    CUI_Game_Letter() : CUIBase(kID) {}

    /// Closes, after the opener's callback, which may open the next window.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_Letter>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;

    std::shared_ptr<const sUI_Game_Letter> m_pCurData;
};
