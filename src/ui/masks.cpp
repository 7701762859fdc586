/*
 * Runs the covers that lie over the screen: masks that block input by counted holds, a loading
 * screen and a colour fader. The masks and the loading screen vote against input through Events
 * and must end that vote when they go. The loading screen and the fader keep their opener's data
 * in m_pCurData, cover the screen, run the opener's callback, and later fade away and hide. Their
 * tweens are unscaled, so a paused game does not stop them.
 */
#include "ui/masks.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/tween/tween.h"
#include "ui/palette.h"

namespace {

constexpr float kLoadingFadeOutDelay = 0.1f;

}  // namespace

bool CUIMaskBase::OnLoadWidget() {
    SetNodeActive("Panel_Mask", false);
    return true;
}

void CUIMaskBase::OnRelease() {
    Events::UnSubVote(this, eMSG::Vote_NotBlockInput);
}

void CUIMaskBase::AddLock() {
    if (++m_nLock > 1) return;
    SetNodeActive("Panel_Mask", true);
    Events::SubVote(this, eMSG::Vote_NotBlockInput);
}

void CUIMaskBase::SubLock() {
    // With two holds, the first call leaves 1 and keeps the mask, the second leaves 0 and drops
    // it. A count of 0 is left alone, so it cannot turn negative.
    if (m_nLock == 0 || --m_nLock > 0) return;
    SetNodeActive("Panel_Mask", false);
    Events::UnSubVote(this, eMSG::Vote_NotBlockInput);
}

bool CUI_Common_Loading::OnLoadWidget() {
    m_onEscapeCallback.Add([] {});  // Uses the key up, so that the quit box stays shut.
    return true;
}

void CUI_Common_Loading::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Common_Loading>();
    Events::SubVote(this, eMSG::Vote_NotBlockInput);
    // Execute gives this pause back; it runs at once without BG or without a fade-in, else when
    // the fade ends.
    TakePause(eTimeScaleReasonEnum::LoadScene);
    Dress(m_pCurData->eColor);

    auto* pGroup = GetPart<engine::CanvasGroup>("BG");
    if (!pGroup) return Execute();
    engine::tween::Kill(*pGroup);
    pGroup->catchesPointer = true;
    pGroup->alpha = m_pCurData->bFadeIn ? 0 : 1;
    if (!m_pCurData->bFadeIn) return Execute();
    engine::tween::Fade(*pGroup, 1, CUI_Common_Loading::kFadeSeconds)
        .Unscaled()
        .Then({this, &CUI_Common_Loading::Execute});
}

void CUI_Common_Loading::OnHideEnd() {
    Events::UnSubVote(this, eMSG::Vote_NotBlockInput);
}

void CUI_Common_Loading::Dress(eLoadingColor eColor) const {
    using Colors = CUIDefine::sImgProp;
    const bool bWhite = eColor == eLoadingColor::White;
    if (auto* pBG = GetPart<engine::Image>("BG"))
        pBG->SetColor(bWhite ? Colors::loadingBG_White : Colors::loadingBG_Black);
    for (auto* pText : GetRootNode()->GetAllInChildren<engine::Text>(engine::Inactive::Include))
        pText->SetEnabled(bWhite);
    SetNodeActive("Img_SteamLogo", bWhite);
}

void CUI_Common_Loading::Execute() {
    // The local copy keeps the data alive should the callback open the screen again and replace
    // m_pCurData.
    if (const auto pData = m_pCurData) pData->onExecuteCallback(pData->receiptData);
    ReturnPause();
}

void CUI_Common_Loading::UnsubLock() {
    // Stops at 0, so a call without a hold still fades the screen out.
    m_nLock = std::max(m_nLock - 1, 0);
    if (m_nLock == 0) FadeOut();
}

void CUI_Common_Loading::ClearLock() {
    m_nLock = 0;
    FadeOut();
}

void CUI_Common_Loading::FadeOut() {
    auto* pGroup = GetPart<engine::CanvasGroup>("BG");
    if (!pGroup) return Hide();
    engine::tween::Kill(*pGroup);
    pGroup->catchesPointer = false;
    // Starts from full cover even if a fade-in was cut short; the window hides after 0.1 + 1
    // seconds.
    pGroup->alpha = 1;
    engine::tween::Fade(*pGroup, 0, CUI_Common_Loading::kFadeSeconds)
        .Unscaled()
        .After(kLoadingFadeOutDelay)
        .Then({this, &CUIBase::Hide});
}

void CUI_Common_ScreenFader::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Common_ScreenFader>();
    auto* pBG = GetPart<engine::Image>("BG");
    if (!pBG) return;
    if (m_pCurData->fTime_FadeIn == 0) return OnCovered();
    engine::tween::Kill(*pBG);
    pBG->SetColor(m_pCurData->pColor.WithAlpha(0));
    engine::tween::Tint(*pBG, m_pCurData->pColor, m_pCurData->fTime_FadeIn)
        .Unscaled()
        .Then({this, &CUI_Common_ScreenFader::OnCovered});
}

void CUI_Common_ScreenFader::OnCovered() {
    // OnHideEnd resets m_pCurData, so this copy keeps the times and the colour if the callback
    // hides the window.
    const auto pData = m_pCurData;
    if (!pData) return;
    // Whatever the opener does, the screen must be uncovered again.
    engine::Guarded(nullptr, pData->onFadeCallback);

    auto* pBG = GetPart<engine::Image>("BG");
    if (!pBG) return;
    engine::tween::Kill(*pBG);
    // Needed when the fade-in time is 0 and no tween has coloured the image yet.
    pBG->SetColor(pData->pColor);
    engine::tween::Tint(*pBG, pData->pColor.WithAlpha(0), pData->fTime_FadeOut)
        .Unscaled()
        .After(pData->fTime_Keep)
        .Then({this, &CUIBase::Hide});
}
