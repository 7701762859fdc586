#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/timers.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// One icon row of the detail popup: a picture over its caption.
class CUIFlowInformationImageItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szTitle;
        std::string szIcon;
    };

    static void Describe(engine::Schema<CUIFlowInformationImageItem>& schema);

    engine::Ref<engine::Text> m_pLb_Title;
    engine::Ref<engine::Image> m_pImg_Icon;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The detail that stands beside an icon while the player holds it: a title, a text and maybe some icon rows. A
/// quick click leaves it up until the next press, since a mouse button is let go at once.
class CUI_Game_FlowInformation : public CUIBase, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_FlowInformation;
    CUI_Game_FlowInformation();

    struct sShowData;
    /// Shows the detail in place of any that is up.
    static void Open(const sShowData& data);
    /// The press that opened the detail has ended: it goes, unless the press was a quick click.
    static void LetGo();

    struct sImageItemData {
        sImageItemData(std::string szRowTitle, std::string szRowIcon)
            : szTitle(std::move(szRowTitle)), szIcon(std::move(szRowIcon)) {}
        std::string szTitle;
        std::string szIcon;
    };

    struct sShowData {
        /// Names the side of the target on which the panel does NOT stand: `Left` puts it to the right.
        enum class eContentAnchor { Left, Right, Middle };

        std::string szTitle;
        std::string szContent;
        std::vector<sImageItemData> listImageItem;
        /// The node of the canvas that the panel stands beside and follows.
        engine::Ref<engine::Node> pRectTransform;
        eContentAnchor eAnchor = eContentAnchor::Right;
    };

    /// Fills the title, the text and the image rows from what it was opened with; nothing when it holds none.
    void UpdateView() const;
    /// Places the panel beside its target on the side that the anchor names, kept inside the screen; it runs in every
    /// frame while shown.
    void UpdatePos() const;
    void OnFrameCallback(float fDt) override;

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sShowData>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override { Frames::UnSub(this); }

    std::shared_ptr<const sShowData> m_pCurData;
    /// When it came up, in unscaled seconds, and in which frame.
    float m_fShownAt = 0;
    std::int64_t m_nShownFrame = 0;
    /// The mouse button went down in the frame that it came up in.
    bool m_bOpenedByClick = false;
    bool m_bKeepUntilPress = false;
};
