#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/timers.h"
#include "engine/base/math.h"
#include "presentation/time_scale_mgr.h"
#include "ui/ui_base.h"

enum class eUIPointerCallbackType;

/// Cards that the player should not miss, one at a time: a common card ends with its animation, a blueprint or map
/// card stands, with the game paused, until it is closed.
class CUI_Game_TipsImportant : public CUIBase, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_TipsImportant;
    CUI_Game_TipsImportant() : CUIBase(kID) {}

    enum class eTipsEnum { Common, Blueprint, Map };

    struct sTipsData_Base {
        explicit sTipsData_Base(eTipsEnum eKind) : eEnum(eKind) {}
        virtual ~sTipsData_Base() = default;
        eTipsEnum eEnum;
    };
    struct sTipsData_Common : sTipsData_Base {
        sTipsData_Common() : sTipsData_Base(eTipsEnum::Common) {}
        std::string szIcon;
        std::string szTitle;
        std::string szText;
    };
    struct sTipsData_Blueprint : sTipsData_Base {
        sTipsData_Blueprint() : sTipsData_Base(eTipsEnum::Blueprint) {}
        int nMaterialID = 0;
    };
    struct sTipsData_Map : sTipsData_Base {
        sTipsData_Map() : sTipsData_Base(eTipsEnum::Map) {}
        int nMaterialID = 0;
    };

    void ShowCommonTips(std::string_view szIcon, std::string_view szTitle, std::string_view szText);
    void ShowBlueprintTips(int nMaterialID);
    void ShowMapTips(int nMaterialID);

    void OnClickCloseBlueprint() { CloseCard(eTipsEnum::Blueprint, "Panel_Blueprint"); }
    void OnClickCloseMap() { CloseCard(eTipsEnum::Map, "Panel_Map"); }

    /// The card in front is done: the next one comes up.
    using CUIBase::OnShowEnd;
    void OnShowEnd();

    /// Presents the card in front again the frame after the window has shown, and keeps a common card back while a
    /// window that came up after it stands the game still.
    void OnFrameCallback(float fDt) override;
    /// The press on a cost row of a blueprint shows what the material is.
    void OnBlueprintMakeConditionPointer(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform);

    /// Oldest first; the front is the card on screen.
    const std::deque<std::shared_ptr<sTipsData_Base>>& Queue() const { return m_listData; }

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

    void Enqueue(std::shared_ptr<sTipsData_Base> pData);
    void ReqShow();
    void ShowCommon(const sTipsData_Common& data);
    /// Sizes the common card to its words: the line wraps at its width and it grows down to hold them, as far as the
    /// task panel leaves it; its top stays where it is.
    void FitCommonCard(engine::Node& panel);
    /// A blueprint or a map card; false when its panel is missing.
    void ShowLearnt(std::string_view szPanel, int nMaterialID, bool bBlueprint);
    void CloseCard(eTipsEnum eKind, std::string_view szPanel);
    /// Hides the common card, its time standing still, while a window that stands the game still has come up over
    /// the play screen since the card did, and gives it back once no such window is up: such a window is read on its
    /// own, and the card plays out after it, where it was.
    void GiveWayToWindowsAfterIt();
    void KeepCommonBack(bool bBack);
    void RefreshConditions(int nMaterialID);

    std::deque<std::shared_ptr<sTipsData_Base>> m_listData;
    /// The next frame presents the card in front again.
    bool m_bPresentAgain = false;
    /// A common card is playing, and the windows that stood the game still when it came.
    bool m_bCommonPlaying = false;
    std::vector<eUIWnd> m_listStillingWhenItCame;
    bool m_bCommonKeptBack = false;
    /// At most one, whatever happens to the window.
    CPauseRequest m_pause;
    /// The common card's size and place in its template, the smallest it is drawn, and its picture's frame.
    engine::Vec2 m_v2CommonSize{0, 0};
    engine::Vec2 m_v2CommonAt{0, 0};
    engine::Vec2 m_v2CommonIcon{0, 0};
};
