#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/tables/dialogue_config.h"
#include "engine/base/any.h"
#include "engine/base/signal.h"
#include "ui/ui_view.h"

enum class eUIPointerCallbackType;

/// One thing for the dialogue window to show: a line, a picture, a row of items or the answers to choose from.
struct sUIDialogNode {
    enum class eContentType { Text, Image, ItemList, Choose };

    /// One answer.
    struct sChooseNode {
        /// From 0; shown from 1.
        int nIndex = 0;
        /// What is reported when the answer is taken.
        int nReceiptID = 0;
        int nStringID = 0;
        /// Gets the receipt as an int.
        engine::Callback<const engine::Any&> onSelectCallback;
        bool bImportent = false;
    };

    sReplyConfig::eSlotType eSlot = sReplyConfig::eSlotType::Null;
    eContentType eType = eContentType::Text;
    /// The text, the sprite, or material ids joined by "+"; unused for answers.
    std::string szParam;
    /// An empty entry makes no button.
    std::vector<std::shared_ptr<sChooseNode>> listChooseNode;
    /// The item has finished coming up.
    engine::Callback<> onPlayEndCallback;
    /// The item is done with; it gets no data.
    engine::Callback<const engine::Any&> onFinishCallback;
};

/// The widget of one content item. Its kind fills it from the node, and plays it in.
class CUIDialogItem_Base : public CUIWidget {
public:
    bool Create(engine::Node* pParent, std::shared_ptr<const sUIDialogNode> pConfig);
    void Release();
    void Play();
    /// Calls the node's play-end callback.
    void PlayEnd();
    bool IsPlaying() const { return m_bIsPlaying; }
    void SpeedUp() { OnSpeedUp(); }
    /// Calls the node's finish callback.
    void Finish();

protected:
    void OnDestroyed() override { m_pConfig.reset(); }

    virtual bool OnCreate() = 0;
    virtual void OnRelease() = 0;
    virtual void OnPlay() = 0;
    virtual void OnPlayEnd() = 0;
    virtual void OnSpeedUp() = 0;
    virtual void OnFinish() = 0;
    virtual void FillContent() = 0;

    /// Pops "Panel_Content" up from a fifth of its size.
    void Pop() const;

    std::shared_ptr<const sUIDialogNode> m_pConfig;

private:
    bool m_bIsPlaying = false;
};

/// A line in a bubble, typed out at 15 characters a second.
class CUIDialogItem_Text : public CUIDialogItem_Base {
public:
    static constexpr float m_fLimitWidth = 560;
    static constexpr float m_fScaleAnimTime = 0.2f;

    static void Describe(engine::Schema<CUIDialogItem_Text>& /*schema*/) {}

private:
    bool OnCreate() override;
    void OnRelease() override {}
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override;
    void OnFinish() override {}
    void FillContent() override;

    std::string m_szText;
};

/// A picture, at most 533 wide.
class CUIDialogItem_Image : public CUIDialogItem_Base {
public:
    static constexpr float m_fLimitWidth = 533;
    static constexpr float m_fScaleAnimTime = 0.2f;

    static void Describe(engine::Schema<CUIDialogItem_Image>& /*schema*/) {}

private:
    bool OnCreate() override;
    void OnRelease() override {}
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override {}
    void OnFinish() override {}
    void FillContent() override;

    std::string m_szResName;
};

/// A row of item icons, at most four wide; holding one shows what it is.
class CUIDialogItem_ItemList : public CUIDialogItem_Base {
public:
    static constexpr int m_nMaxColumn = 4;
    static constexpr float m_fScaleAnimTime = 0.2f;

    static void Describe(engine::Schema<CUIDialogItem_ItemList>& /*schema*/) {}

    /// The ids of the items shown, in the row's order; empty once released.
    const std::vector<int>& Materials() const { return m_listMateriel; }

private:
    /// Throws on an id that is not a number.
    bool OnCreate() override;
    void OnRelease() override { m_listMateriel.clear(); }
    void OnPlay() override;
    void OnPlayEnd() override {}
    void OnSpeedUp() override {}
    void OnFinish() override {}
    void FillContent() override;
    void OnDestroyed() override;

    void OnPress(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pPressed) const;

    std::vector<int> m_listMateriel;
};

/// The answers, of which the player must take one.
class CUIDialogItem_Choose : public CUIDialogItem_Base {
public:
    static void Describe(engine::Schema<CUIDialogItem_Choose>& /*schema*/) {}

private:
    bool OnCreate() override;
    void OnRelease() override {}
    void OnPlay() override {}
    void OnPlayEnd() override {}
    void OnSpeedUp() override {}
    void OnFinish() override {}
    void FillContent() override;

    void OnClickEnd();
};

class CUIDialogButtonGroup;

/// One answer's button, numbered and labelled.
class CUIDialogButtonItem : public CUIWidget {
public:
    static void Describe(engine::Schema<CUIDialogButtonItem>& /*schema*/) {}

    /// Places the button under that parent, laid out at once, and remembers the group that it tells of a click; always
    /// true.
    bool Attach(engine::Node* pParent, CUIDialogButtonGroup* pGroup);
    /// Runs on a click, after the group has marked the choice and before the answer's own callback.
    void SetOnEndCallback(engine::Callback<> onEndCallback) { m_onEndCallback = std::move(onEndCallback); }
    /// Shows the answer's text, its number from 1, and the backing of an important answer or of a plain one; null keeps
    /// what is shown.
    void Refresh(std::shared_ptr<const sUIDialogNode::sChooseNode> pChoice);
    /// The answer's receipt; 0 without one.
    int GetIndex() const { return m_pConfig ? m_pConfig->nReceiptID : 0; }
    /// No button takes a second click; those not taken fade.
    void SetSelectedCondition(bool bSelected);

private:
    void OnDestroyed() override;
    void OnClick();

    std::shared_ptr<const sUIDialogNode::sChooseNode> m_pConfig;
    engine::Ref<CUIDialogButtonGroup> m_pMaster;
    engine::Ref<engine::Node> pLb_Text;
    engine::Ref<engine::Node> pLb_Index;
    engine::Ref<engine::Node> pImg_BG;
    engine::Callback<> m_onEndCallback;
    bool m_bInit = false;
};

/// Makes the buttons of the answers in their grid.
class CUIDialogButtonGroup : public engine::Component {
public:
    static void Describe(engine::Schema<CUIDialogButtonGroup>& schema);

    /// Handed to each button that RefreshButtons makes afterwards, not to those already made.
    void SetOnEndCallback(engine::Callback<> onEndCallback) { m_onEndCallback = std::move(onEndCallback); }
    /// Adds a button for each answer in the grid, after any made before; an answer is skipped when the button template
    /// is missing.
    void RefreshButtons(const std::vector<std::shared_ptr<sUIDialogNode::sChooseNode>>& listChoice);
    /// Marks the button with that receipt as chosen and fades the others; none takes a second click.
    void OnButtonClick(int nIndex);

    /// In the order made; empty once the group is destroyed.
    const std::vector<engine::Ref<CUIDialogButtonItem>>& Buttons() const { return m_listItems; }

    std::string m_szPrefabName = "ui_dialog_choose_item.prefab";
    engine::Ref<engine::Node> m_pGrid;

private:
    void OnDestroyed() override;

    std::vector<engine::Ref<CUIDialogButtonItem>> m_listItems;
    engine::Callback<> m_onEndCallback;
};
