/*
 * Carries a window through its life: Create puts it in the registry, LoadWidget clones its
 * template hidden, Show and Hide switch the clone's active flag around a fixed run of virtual
 * steps, and Release takes everything apart. Show gives false until LoadWidget has set the root
 * node. What a shown window holds, a camera lock and a shared pause, is noted in two flags, so
 * that Hide and Release can both give it back without doing so twice. The lock count is shared
 * between windows, while the pause of TakePause belongs to one.
 */
#include "ui/ui_base.h"

#include "core/asset_mgr.h"
#include "core/events.h"
#include "data/translate_text.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/prepare.h"
#include "engine/platform/device.h"
#include "engine/scene/document.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "presentation/audio_mgr.h"
#include "presentation/time_scale_mgr.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"

namespace {

struct sHideCameraLock {
    int nCount = 0;
};

}  // namespace

// An id without a row in the window tables, such as UI_Main, leaves the template name empty, and
// Create then refuses the window.
CUIBase::CUIBase(eUIWnd eWnd) : m_eWnd(eWnd) {
    if (const auto* pDescriptor = CUIDefine::FindDescriptor(eWnd)) {
        m_szWndPrefabName = CUIDefine::TemplateNameOf(eWnd);
        m_bPauseGame = pDescriptor->bPauseGame;
        m_bHideGameCamera = pDescriptor->bHideGameCamera;
    }
}

bool CUIBase::Create() {
    if (m_eWnd == eUIWnd::Null || m_szWndPrefabName.empty()) {
        engine::LogError("窗口名参数未初始化");
        return false;
    }
    CUIMgr::Instance().AddWnd(m_eWnd, this);
    return OnCreate();
}

bool CUIBase::LoadWidget(engine::Node* pParent, int nOrderZ) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(m_szWndPrefabName);
    if (!pParent || !pTemplate) return false;

    m_pRootNode = &pTemplate->Root().Clone(pParent);
    FillParent(*m_pRootNode);
    m_pRootNode->SetActive(true);
    m_pRootNode->GetOrAdd<engine::Canvas>().order = nOrderZ;
    // Hidden again before OnLoadWidget, so IsVisable is false while the buttons are bound, though
    // the root is already set and nodes can be looked up.
    m_pRootNode->SetActive(false);
    if (!OnLoadWidget()) return false;
    // Loaded behind the loading screen: the first showing then waits for none of its pictures. Its labels take their
    // texts only once shown or readied for play (Prepare): the letters of every window would take a while.
    engine::PrepareToDraw(*m_pRootNode);
    return true;
}

void CUIBase::Prepare() {
    if (!m_pRootNode || IsVisable() || !engine::Device::Opened()) return;
    for (CTranslateText* pLabel : m_pRootNode->GetAllInChildren<CTranslateText>(engine::Inactive::Include))
        pLabel->Refresh();
    // Comes after the labels, so that what it writes into them stands, and before PrepareToDraw,
    // which then sees the final contents.
    OnPrepare();
    engine::PrepareToDraw(*m_pRootNode);
}

void CUIBase::Release() {
    SetShownHolds(false);
    // Runs while the nodes still exist, so an override can still reach them.
    OnRelease();
    ReturnPause();
    if (m_pRootNode) m_pRootNode->DestroyNow();
    m_onEscapeCallback.Clear();
    m_onHideCallback.Clear();
    // When the id stands for another window or for none, the entries are not this window's to
    // remove. CUIMgr::Release empties its map first, so windows released from there stop here.
    if (FindWnd(m_eWnd) != this) return;
    CUIMgr::Instance().PopEscapeAction(m_eWnd);
    CUIMgr::Instance().RemoveWnd(m_eWnd);
}

// Actions add up: a second call on an open window adds its action and returns true, and both run
// at the one hide.
bool CUIBase::Show(const engine::Any& pData, engine::Callback<> onHideCallback) {
    m_onHideCallback.Add(std::move(onHideCallback));
    return Show(pData);
}

bool CUIBase::Show(const engine::Any& pData) {
    if (!m_pRootNode) return false;
    if (IsVisable()) return true;
    if (!CanShow(pData)) return false;

    // The caller's record may be dropped by one of the steps.
    const engine::Any pRecord = pData;
    // Taken before OnShowPre: if that step releases the window, Release finds the flags set and
    // gives the holds back.
    SetShownHolds(true);
    if (!m_bIgnoreEscape && !m_onEscapeCallback.IsEmpty()) CUIMgr::Instance().PushEscapeAction(m_eWnd);
    OnShowPre(pRecord);
    if (!m_pRootNode) return false;  // The step has left the game world.
    m_pRootNode->SetActive(true);
    OnShowEnd(pRecord);
    OnShowTween();
    Events::Fire(eMSG::UI_Wnd_Show, eMSG::sUI_Wnd{m_eWnd, pRecord});
    return true;
}

void CUIBase::Hide() {
    // The hide actions run while the window still counts as visible, and may well ask it to hide.
    if (!IsVisable() || m_bHiding) return;
    {
        // Makes a nested Hide from OnHidePre or a hide action return at once instead of running
        // the steps again. The scope exit clears it however the block is left.
        m_bHiding = true;
        const engine::ScopeExit done([this] { m_bHiding = false; });
        SetShownHolds(false);
        ReturnPause();
        CUIMgr::Instance().PopEscapeAction(m_eWnd);
        OnHidePre();
        // The signal is emptied before it runs, so an action added meanwhile waits for the next
        // hide.
        std::exchange(m_onHideCallback, {})();
    }
    // A hide action may have released the window; then there is no node to hide and no event is
    // fired.
    if (!m_pRootNode) return;
    m_pRootNode->SetActive(false);
    OnHideEnd();
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{m_eWnd, {}});
}

// Calling it twice with the same value changes nothing the second time: the first true finds
// m_bHoldsCamera false and adds 1 to the lock, the second finds it true and adds nothing. Giving
// back goes by the hold flags, not by m_bPauseGame and m_bHideGameCamera, so it matches what was
// taken even if those have changed since.
void CUIBase::SetShownHolds(bool bShown) {
    if (bShown) {
        if (m_bHideGameCamera && !std::exchange(m_bHoldsCamera, true)) ChangeHideCameraLock(1);
        if (m_bPauseGame && !std::exchange(m_bHoldsSharedPause, true)) {
            CTimeScaleMgr::Instance().AddTimeScaleNode(CTimeScaleMgr::CONST_ID_OPEN_UI, eTimeScaleReasonEnum::OpenUI);
        }
        return;
    }
    if (std::exchange(m_bHoldsCamera, false)) ChangeHideCameraLock(-1);
    if (!std::exchange(m_bHoldsSharedPause, false)) return;
    if (CTimeScaleMgr* pMgr = CTimeScaleMgr::Existing()) pMgr->RemoveTimeScaleNode(CTimeScaleMgr::CONST_ID_OPEN_UI);
}

void CUIBase::ChangeHideCameraLock(int nChange) const {
    // With two covering windows open the count is 2, and closing one leaves 1, so the lock lasts
    // until the last of them goes.
    engine::Global<sHideCameraLock>().nCount += nChange;
    CheckGameCameraVisible();
}

void CUIBase::TakePause(eTimeScaleReasonEnum eReason) {
    m_ownPause.Return();
    m_ownPause.Take(eReason);
}

int CUIBase::HideCameraLock() {
    const auto* pLock = engine::FindGlobal<sHideCameraLock>();
    return pLock ? pLock->nCount : 0;
}

void CUIBase::BindClose(engine::Callback<> onClose) {
    // The click sound is already wrapped in here, which is why the button is bound with
    // BindSilentButton; BindButton would wrap it again and play it twice.
    const auto onClick = WithClickSound(onClose ? std::move(onClose) : engine::Callback<>(this, &CUIBase::Hide));
    BindSilentButton("Bt_Close", onClick);
    m_onEscapeCallback.Add(onClick);
}

void CUIBase_SecondWnd::OnShowTween() {
    constexpr float kMaskSeconds = 0.1f;
    constexpr float kSlideSeconds = 0.2f;
    constexpr engine::Color kMaskColor = CUIDefine::Rgb(0x000000, 150);
    const engine::Vec2 kSlide{0, 50};

    const engine::Node* pMaskNode = GetOptionalNode("BG_Mask");
    if (auto* pMask = pMaskNode ? pMaskNode->Get<engine::Image>() : nullptr) {
        engine::tween::Kill(*pMask);
        pMask->SetColor(kMaskColor.WithAlpha(0));
        // Unscaled, so that it runs on while the window itself holds the game paused; the slide
        // below does the same.
        engine::tween::Tint(*pMask, kMaskColor, kMaskSeconds).Unscaled();
    }
    if (engine::Node* pPanel = GetOptionalNode("Widget_OpenEffect")) {
        // A slide that is still under way would leave the panel lower with every opening.
        engine::tween::Complete(*pPanel);
        // Read after Complete, when the panel is at rest. Read halfway through a slide, at 25
        // below, it would make that the new resting place. From a rest of (0, 0) the panel starts
        // at (0, -50) and moves up 50 in 0.2 seconds.
        const engine::Vec2 vRest = pPanel->GetRect().AnchoredPosition();
        pPanel->GetRect().SetAnchoredPosition(vRest - kSlide);
        engine::tween::MoveAnchored(*pPanel, vRest, kSlideSeconds).Unscaled();
    }
    PlaySound2D("sound_ui_dialog.mp3");
}
