/*
 * Drives the black cover from one lock count for the whole process. A lock or unlock changes the
 * count first and then, if the window is made, lets it bring itself in line with the new number.
 * While shown, the window also votes on player input and refuses it as long as a lock is held.
 */
#include "lan/ui/lan_loading.h"

#include <algorithm>

#include "engine/base/globals.h"
#include "engine/canvas/image.h"
#include "engine/tween/tween.h"
#include "ui/ui_mgr.h"

namespace LAN {

namespace {

/// The locks of this process, kept also while the window is not made.
struct sLoadingLocks {
    int m_nLock = 0;
};

CUI_Lan_Loading* Window() {
    return dynamic_cast<CUI_Lan_Loading*>(CUIMgr::Instance().GetWnd(eUIWnd::UI_Lan_Loading));
}

}  // namespace

void CUI_Lan_Loading::SubLock() {
    ++engine::Global<sLoadingLocks>().m_nLock;
    if (CUI_Lan_Loading* pWnd = Window()) pWnd->UpdateVisibility();
}

void CUI_Lan_Loading::UnSubLock() {
    int& nLock = engine::Global<sLoadingLocks>().m_nLock;
    // A surplus unlock stops at 0, so it cannot cancel a later lock: from 0 the result is max(0,
    // -1) = 0, and the next SubLock gives 1.
    nLock = std::max(0, nLock - 1);
    if (CUI_Lan_Loading* pWnd = Window()) pWnd->UpdateVisibility();
}

int CUI_Lan_Loading::LockCount() {
    return engine::Global<sLoadingLocks>().m_nLock;
}

// A lock raised while the cover fades is not shown: the fade goes on.
void CUI_Lan_Loading::UpdateVisibility() {
    auto* pBG = GetPart<engine::Image>("BG");
    if (!pBG) return;
    if (LockCount() >= 1) {
        if (IsVisable()) return;
        Show();
        engine::tween::Kill(*pBG);
        pBG->SetColor({0, 0, 0, 1});
    } else if (IsVisable()) {
        // An unlock that comes during the fade lands here again: the old fade is killed and a new
        // one starts from full black.
        engine::tween::Kill(*pBG);
        pBG->SetColor({0, 0, 0, 1});
        engine::tween::Fade(*pBG, 0, kFadeSeconds).Unscaled().Then({this, &CUIBase::Hide});
    }
}

bool CUI_Lan_Loading::OnVote(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // The count is already 0 during the fade, so this vote lets input through before the cover is
    // gone.
    return eEvent != eMSG::Vote_NotBlockInput || LockCount() < 1;
}

void CUI_Lan_Loading::OnShowPre(const engine::Any& /*pData*/) {
    Events::SubVote(this, eMSG::Vote_NotBlockInput);
}

void CUI_Lan_Loading::OnHideEnd() {
    Events::UnSubVote(this, eMSG::Vote_NotBlockInput);
}

void CUI_Lan_Loading::OnRelease() {
    Events::UnSubVote(this, eMSG::Vote_NotBlockInput);
}

}  // namespace LAN
