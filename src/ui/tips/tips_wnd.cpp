/*
 * Runs the message box: ShowTips fills the widgets and stores the two actions with their data, a
 * button or Escape goes through Answer, and OnHideEnd forgets the request. A request counter links
 * ShowTips and Answer, so that an answer closes only the box it was given to.
 */
#include "ui/tips/tips_wnd.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "presentation/audio_mgr.h"
#include "ui/palette.h"

namespace {

struct sUrgencyLook {
    engine::Color color;
    std::string_view szIcon;
};

// A value outside the enum gives nothing, and ShowTips then leaves colour and icon as they were.
std::optional<sUrgencyLook> LookOf(eTipsUrgentType eType) {
    using Colors = CUIDefine::sTextProp;
    switch (eType) {
        case eTipsUrgentType::Normal: return sUrgencyLook{Colors::tipsNormalColor, "ui_tishi_tishi.png"};
        case eTipsUrgentType::Warning: return sUrgencyLook{Colors::tipsWarningColor, "ui_tishi_jinggao.png"};
        case eTipsUrgentType::Error: return sUrgencyLook{Colors::tipsErrorColor, "ui_tishi_cuowu.png"};
    }
    return std::nullopt;
}

std::optional<engine::Align> AlignOf(eTipsWndAnchor eAnchor) {
    switch (eAnchor) {
        case eTipsWndAnchor::MiddleCenter: return engine::Align::Center;
        case eTipsWndAnchor::MiddleLeft: return engine::Align::Left;
    }
    return std::nullopt;
}

}  // namespace

bool CUI_Game_TipsWnd::OnLoadWidget() {
    BindSilentButton("Bt_Yes", {this, &CUI_Game_TipsWnd::OnClickYes});
    BindSilentButton("Bt_No", {this, &CUI_Game_TipsWnd::OnClickNo});
    m_onEscapeCallback.Add({this, &CUI_Game_TipsWnd::OnClickNo});
    return true;
}

void CUI_Game_TipsWnd::ShowTips(eTipsUrgentType eType, std::string_view szTitle, std::string_view szText,
                                ITipsSystem::Action onClickYes, ITipsSystem::Action onClickNo, engine::Any pReceiptData,
                                eTipsWndAnchor eAnchor) {
    Show();
    auto* pContent = GetPart<engine::Text>("Lb_Content");
    const auto look = LookOf(eType);
    if (pContent && look) pContent->SetColor(look->color);
    SetNodeText("Lb_Title", szTitle);
    if (pContent) pContent->SetText(std::string(szText));
    if (const auto align = AlignOf(eAnchor); pContent && align) pContent->align = *align;
    if (look) SetNodeSprite("Img_Icon", look->szIcon);

    ++m_nRequest;
    // Actions of a request that is replaced are overwritten and not called, neither as Yes nor as
    // No.
    m_onClickNo = std::move(onClickNo);
    m_pReceiptData = std::move(pReceiptData);
    m_onClickYes = std::move(onClickYes);
}

// A callback that asks for another box keeps the box open for that request.
void CUI_Game_TipsWnd::Answer(ITipsSystem::Action& onAnswer) {
    PlaySound2D(kSoundClick);
    // Copies, because the callback may call ShowTips, which overwrites the members, the one behind
    // onAnswer included.
    const int nRequest = m_nRequest;
    const auto onCall = onAnswer;
    const engine::Any pData = m_pReceiptData;
    if (onCall) onCall(pData);
    // If the count was 4 and the callback asked for a new box, it is 5 now and the box stays;
    // unchanged, it closes.
    if (m_nRequest == nRequest) Hide();
}

void CUI_Game_TipsWnd::OnHideEnd() {
    // Lets go of what the actions and the data hold, so nothing of a closed request lives on in
    // the window.
    m_onClickYes = nullptr;
    m_onClickNo = nullptr;
    m_pReceiptData = {};
}

void CUI_Game_TipsWnd::OnContentSizeChange(engine::Vec2 /*v2Change*/) {
    if (engine::Node* pPanel = GetOptionalNode("Panel_TipsWnd")) engine::RebuildLayout(*pPanel);
}
