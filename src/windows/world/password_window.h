#pragma once

#include <memory>
#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/world/password_record.h"

namespace engine {
class Text;
}

/// One place of the code on the lock's display: the digit typed there, or blank.
class CUIPasswordInputItem final : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        std::string szDigit;
    };

    static void Describe(engine::Schema<CUIPasswordInputItem>& schema);

    engine::Ref<engine::Text> m_pLb_Digit;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// One key of the keypad: a digit, or the key that rubs out the last one.
class CUIPasswordKeyItem final : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        /// Empty on the rub-out key.
        std::string szDigit;
        engine::Callback<> onClickCallback;
    };

    static void Describe(engine::Schema<CUIPasswordKeyItem>& schema);

    engine::Ref<engine::Text> m_pLb_Key;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void OnClick();

    engine::Callback<> m_onClick;
};

/// A lock that opens with a code typed on its keypad. A wrong code is cleared with a word of warning.
class CUI_Game_Password final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Password;
    CUI_Game_Password() : CUIBase_SecondWnd(kID) {}

    /// A digit beyond the length of the code is not taken.
    void OnClickKey(const std::string& szDigit);
    /// The right code runs the opener's callback and closes; a wrong one is cleared with a tip and the lock stays.
    void OnClickConfirm();
    /// What has been typed so far.
    const std::string& GetInput() const { return m_szInput; }

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_Password>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;

    void RefreshDisplay() const;
    void RefreshKeys();
    void RubOut();
    std::size_t CodeLength() const;

    std::shared_ptr<const sUI_Game_Password> m_pCurData;
    std::string m_szInput;
};
