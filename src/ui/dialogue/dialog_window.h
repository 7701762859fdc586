#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "data/tables/avatar_config.h"
#include "engine/base/math.h"
#include "ui/common_dialog.h"
#include "ui/dialogue/dialog_items.h"
#include "ui/ui_base.h"

class CDialogAction_Base;
class CDialogActionGroup;
struct sDialogActionData;

/// Plays one conversation: a chain of reply rows, each an action that shows one item beside its speaker's portrait.
/// Tapping the background hurries or advances it; it can be closed once the chain has ended.
class CUI_Common_Dialog : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_Dialog;
    using eSlotType = sReplyConfig::eSlotType;
    using ResourceList = std::vector<ConfigPtr<sAvatarResourceConfig>>;

    CUI_Common_Dialog();
    ~CUI_Common_Dialog() override;

    /// Starts the action of that row in the window's group, which owns it; null for no data or a row that makes no
    /// action.
    CDialogAction_Base* InsertAction(const sDialogActionData* pActionData);
    /// Takes the place of whatever item was shown. None when a content node, the template or its item is missing.
    CUIDialogItem_Base* InsertUIItem(std::shared_ptr<const sUIDialogNode> pConfig);
    void SetCurSpeakerSlot(eSlotType eSlot);
    void SetCurSpeakerImage(eSlotType eSlot, const ResourceList& listResource);
    /// The chain is over: the close button shows.
    void ReplyEnd();
    /// Gives up the rest of the chain, which then ends as at row 0, and logs why: rows that contain or follow each
    /// other without a pause would nest without end.
    void StopChain(int nRowID, std::string_view szWhy);
    bool IsChainStopped() const { return m_bChainStopped; }
    /// Closes the dialogue and reports the receipt of the last row begun.
    void ReqHide();
    void FinishCurItem();
    void SpeedUp();
    void FadeIn() {}
    void OnSelectCallback(const engine::Any& receipt);

    /// The actions that play the chain, and the reply row that is playing: 0 before it starts, once the chain has ended
    /// and once the window has closed.
    CDialogActionGroup& ActionGroup() const { return *m_pDialogActionGroup; }
    int CurrentRow() const { return m_nCurActionID; }

    static constexpr std::string_view m_szPrefab_Text_Left = "ui_dialog_item_text_left.prefab";
    static constexpr std::string_view m_szPrefab_Text_Right = "ui_dialog_item_text_right.prefab";
    static constexpr std::string_view m_szPrefab_Image_Left = "ui_dialog_item_image_left.prefab";
    static constexpr std::string_view m_szPrefab_Image_Right = "ui_dialog_item_image_right.prefab";
    static constexpr std::string_view m_szPrefab_ItemList_Left = "ui_dialog_item_itemList_left.prefab";
    static constexpr std::string_view m_szPrefab_ItemList_Right = "ui_dialog_item_itemList_right.prefab";
    static constexpr std::string_view m_szPrefab_Choose_Left = "ui_dialog_item_choose_left.prefab";
    static constexpr std::string_view m_szPrefab_Choose_Right = "ui_dialog_item_choose_right.prefab";

    static constexpr engine::Vec2 m_v2ExitPos_Left{215, -40};
    static constexpr engine::Vec2 m_v2ExitPos_Right{-215, -40};
    static constexpr engine::Vec2 m_v2EnterPos_Left{260, 0};
    static constexpr engine::Vec2 m_v2EnterPos_Right{-260, 0};

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Common_Dialog>() != nullptr; }
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

    void OnClickBackground();
    void OnEscape();
    void ExStep();
    void OnActionFinish(const engine::Any& receipt);
    /// Ends the chain when the row has no successor that can be read.
    void StepTo(int nNextID);
    void RemoveAllItems() const;
    void PlacePanels(bool bFadeIn) const;

    engine::Owned<CDialogActionGroup> m_pDialogActionGroup;
    std::shared_ptr<const sUI_Common_Dialog> m_pCurData;
    int m_nCurActionID = 0;
    int m_nCurReceipt = 0;
    /// The rows whose steps are being begun further up the call, with the showing they belong to; a row of this showing
    /// that comes round again is a ring without a pause.
    std::vector<std::pair<int, int>> m_listSteppingRow;
    int m_nShowing = 0;
    bool m_bChainStopped = false;
    std::uint64_t m_nCameraSizeID = 0;
};
