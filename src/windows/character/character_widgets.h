#pragma once

#include <memory>
#include <string>

#include "core/events.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// One buff of a character: its icon on a coloured ring that empties as its time runs out, and its stack count.
class CUIBuffItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        /// The buff's id, handed back on a click.
        int nReceiptID = 0;
        std::string szIcon;
        /// Empty for a single stack.
        std::string szNum;
        engine::Color colorBG;
        engine::Color colorFG;
        /// The share of its time that is left, 0..1.
        float fProgress = 1;
        engine::Callback<int> onClickCallback;
    };

    static void Describe(engine::Schema<CUIBuffItem>& schema);

    /// Hands the row's buff id to the list's callback; in the character window that opens the buff window.
    void OnClickCallback();

    engine::Ref<engine::Image> m_pImg_BG;
    /// A filled image: its fill shows the time left.
    engine::Ref<engine::Image> m_pImg_FG;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Button> m_pBt_Click;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sItemData> m_pData;
};

/// One talent of a character, by its name at its level.
class CUITalentUpgradeItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        std::string szName;
    };

    static void Describe(engine::Schema<CUITalentUpgradeItem>& schema);

    engine::Ref<engine::Text> m_pLb_Name;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The coins in the player's wallet, on the text of its node, kept up to date while it is shown.
class CUIWalletCount final : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIWalletCount>& /*schema*/) {}

    /// Writes the player character's coins on the node's text; nothing without a text or the container system.
    void Refresh();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A number on the text of its node that can count up or down to a new value.
class CUICharacterPropText : public engine::Component {
public:
    static void Describe(engine::Schema<CUICharacterPropText>& /*schema*/) {}

    /// Nothing when that number is shown or on its way already. With the tween the text counts to it evenly in one
    /// second, paused game or not; without, it shows it at once.
    void SetNum(int nTargetNum, bool bPlayTween);

    /// The number on the text now, which may be on its way to the target.
    int GetShownNum() const { return m_nShownNum; }
    /// The number that the text counts to, or shows once it has.
    int GetTargetNum() const { return m_nTargetNum; }

private:
    void Show(int nNum);

    int m_nShownNum = 0;
    int m_nTargetNum = 0;
    bool m_bShownOnce = false;
};
