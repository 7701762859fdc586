#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "data/config_loader.h"
#include "data/tables/dialogue_config.h"
#include "engine/base/any.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"
#include "ui/dialogue/dialog_items.h"

class CDialogActionGroup;
class CUI_Common_Dialog;
class CUIDialogItem_Base;

/// What a dialogue step is made from.
struct sDialogActionData {
    /// The reply row.
    int nActionID = 0;
    engine::Callback<> onPlayEndCallback;
    /// Gets the step's receipt: the chosen next row of an answer, else none.
    engine::Callback<const engine::Any&> onFinishCallback;
};

/// One step of a dialogue, made from a reply row: it plays (shows its item), then finishes (hands on to the next row).
class CDialogAction_Base : public engine::Object {
public:
    using sActionData = sDialogActionData;

    /// Reads its reply row and keeps the request; with `bIsCurAction` it becomes the group's current action, which a
    /// tap hurries. False for a row that the table lacks, or when the kind refuses.
    bool Create(CDialogActionGroup* pMaster, const sActionData& data, bool bIsCurAction);
    /// Puts the speaker's portrait up and shows the item. PlayEnd, which the item calls once it has shown, tells the
    /// request and finishes the action when its kind allows.
    void Play();
    void PlayEnd();
    /// Once only.
    void Finish();
    void SpeedUp() { OnSpeedUp(); }
    bool IsPlaying() const { return m_bIsPlaying; }
    /// Its play has ended since it last began.
    bool HasPlayEnded() const { return m_bPlayEnded; }
    bool IsFinished() const { return m_bIsFinished; }
    void Release();

    /// The end of the play finishes the step at once.
    virtual bool CanFinishWhenPlayEnd() const { return true; }
    /// Still playing, though what it showed was taken off the window by a later step: its play will never end.
    virtual bool IsDisplaced() const { return false; }

protected:
    virtual bool OnCreate() = 0;
    virtual void OnRelease() = 0;
    virtual void OnPlay() = 0;
    virtual void OnPlayEnd() = 0;
    virtual void OnSpeedUp() = 0;
    virtual void OnFinish() = 0;

    /// The window of the group; null when it is gone.
    CUI_Common_Dialog* Window() const;
    /// The window has given up the chain, as rows that contain each other would nest without end.
    bool IsChainStopped() const;
    /// Logs why, and has the window give up the chain.
    void StopChain(std::string_view szWhy) const;
    const sReplyConfig& Config() const { return *m_pConfig; }

    engine::Ref<CDialogActionGroup> m_pMaster;
    std::shared_ptr<const sActionData> m_pCurData;
    ConfigPtr<sReplyConfig> m_pConfig;
    engine::Any m_objReceiptData;

private:
    bool m_bIsPlaying = false;
    bool m_bPlayEnded = false;
    bool m_bIsFinished = false;
};

/// Makes the step that a reply row's kind asks for.
class CDialogActionFactory {
public:
    /// None for a missing row, or a kind that makes no step. The step is not created yet.
    static engine::Owned<CDialogAction_Base> CreateDialogAction(int nActionID);
};

/// The steps of the dialogue window, which owns them until it clears them.
class CDialogActionGroup : public engine::Object {
public:
    explicit CDialogActionGroup(CUI_Common_Dialog* pWindow);

    /// Makes, creates and keeps the step, which becomes the current one.
    CDialogAction_Base* InsertAction(const sDialogActionData& data);
    void SetCurAction(CDialogAction_Base* pAction) { m_pCurAction = pAction; }
    CDialogAction_Base* GetCurAction() const { return m_pCurAction.Get(); }
    void RemoveCurAction(const CDialogAction_Base* pAction);
    /// Releases every step.
    void Clear();
    CUI_Common_Dialog* GetUIWnd() const { return m_pWindow.Get(); }

    /// Marks a composite step as being made or played for as long as that call lasts. False when another step of the
    /// same row is under way further up: the row then contains itself, and would nest without end.
    bool EnterComposite(int nRowID, const CDialogAction_Base* pAction);
    void LeaveComposite(int nRowID, const CDialogAction_Base* pAction);

private:
    struct sCompositeInProgress {
        int nRowID = 0;
        const CDialogAction_Base* pAction = nullptr;
    };
    std::vector<sCompositeInProgress> m_listCompositeInProgress;
    std::vector<engine::Owned<CDialogAction_Base>> m_listAction;
    engine::Ref<CDialogAction_Base> m_pCurAction;
    engine::Ref<CUI_Common_Dialog> m_pWindow;
};

/// A step that shows one item and waits for a tap once the item has come up.
class CDialogAction_ShowItem : public CDialogAction_Base {
public:
    bool CanFinishWhenPlayEnd() const override { return false; }
    bool IsDisplaced() const override { return IsPlaying() && m_bShown && !m_pDialogItem; }

protected:
    CDialogAction_ShowItem(const char* szKind, sUIDialogNode::eContentType eType) : m_szKind(szKind), m_eType(eType) {}

private:
    bool OnCreate() override { return true; }
    void OnRelease() override { m_pDialogItem = nullptr; }
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override;
    void OnFinish() override {}

    /// Throws when the row's text id is not a number.
    std::shared_ptr<sUIDialogNode> MakeNode() const;

    const char* m_szKind;
    sUIDialogNode::eContentType m_eType;
    engine::Ref<CUIDialogItem_Base> m_pDialogItem;
    bool m_bShown = false;
};

/// Says the line of the row's text id.
class CDialogAction_Text : public CDialogAction_ShowItem {
public:
    CDialogAction_Text() : CDialogAction_ShowItem("CDialogAction_Text", sUIDialogNode::eContentType::Text) {}
};

/// Shows the row's picture.
class CDialogAction_Image : public CDialogAction_ShowItem {
public:
    CDialogAction_Image() : CDialogAction_ShowItem("CDialogAction_Image", sUIDialogNode::eContentType::Image) {}
};

/// Shows the row's things.
class CDialogAction_ItemList : public CDialogAction_ShowItem {
public:
    CDialogAction_ItemList()
        : CDialogAction_ShowItem("CDialogAction_ItemList", sUIDialogNode::eContentType::ItemList) {}
};

/// Offers answers; the one taken is then said, and names the next row.
class CDialogAction_Choose : public CDialogAction_Base {
public:
    bool CanFinishWhenPlayEnd() const override { return false; }
    /// The answers, or the answer said, were taken off the window before the play ended.
    bool IsDisplaced() const override;
    void OnChoose(const engine::Any& index);

private:
    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override;
    void OnFinish() override {}

    /// Ends the play at once, as when the answers cannot be offered.
    void FailToOffer(std::string_view szWhy);

    engine::Ref<CUIDialogItem_Base> m_pDialogSelectItem;
    engine::Ref<CUIDialogItem_Base> m_pDialogTextItem;
    std::vector<int> m_listNextID;
    bool m_bAnswered = false;
};

/// Moves the speaker and goes straight on.
class CDialogAction_Empty : public CDialogAction_Base {
private:
    bool OnCreate() override { return true; }
    void OnRelease() override {}
    void OnPlay() override { PlayEnd(); }
    void OnPlayEnd() override {}
    void OnSpeedUp() override {}
    void OnFinish() override {}
};

/// Closes the dialogue.
class CDialogAction_ReqHide : public CDialogAction_Base {
private:
    bool OnCreate() override { return true; }
    void OnRelease() override {}
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override {}
    void OnFinish() override {}
};

/// Plays several rows at once; its play ends when theirs all have. A part that has finished, or whose item a later
/// part has taken off the window, counts as ended, once.
class CDialogAction_Parallel : public CDialogAction_Base {
public:
    bool CanFinishWhenPlayEnd() const override;
    void OnSubActionPlayEnd();
    void OnSubActionFinish(const engine::Any& obj);

private:
    bool OnCreate() override;
    void OnRelease() override;
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override;
    void OnFinish() override;

    /// Counts the parts newly ended, and ends the play when all have.
    void CountEndedParts();

    std::vector<engine::Owned<CDialogAction_Base>> m_listDialogAction;
    int m_nPlayEndCount = 0;
    /// Which parts have been counted since the play began.
    std::vector<bool> m_listEnded;
};

/// Plays several rows one after another, and finishes after the last.
class CDialogAction_Serial : public CDialogAction_Base {
public:
    bool CanFinishWhenPlayEnd() const override;
    bool IsDisplaced() const override { return m_pCurAction && m_pCurAction->IsDisplaced(); }
    void OnSubActionFinish(const engine::Any& obj);
    engine::Owned<CDialogAction_Base> CreateHeadAction();

private:
    bool OnCreate() override;
    void OnRelease() override;
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override;
    void OnFinish() override;

    /// False when no part is left that can be made.
    bool PlayHead();

    std::deque<int> m_listActionID;
    std::vector<engine::Owned<CDialogAction_Base>> m_listFinishAction;
    engine::Owned<CDialogAction_Base> m_pCurAction;
};
