#pragma once

#include <memory>

#include "engine/base/any.h"
#include "engine/base/signal.h"
#include "presentation/time_scale_mgr.h"
#include "ui/ui_define.h"
#include "ui/ui_view.h"

/// The base of every window. Its layout creates, loads and releases it; anybody may show and hide it by id.
/// A window class names its id in `static constexpr eUIWnd kID`, and its folder passes it to RegisterWindows.
class CUIBase : public engine::Object, public CUIView {
public:
    /// The template name and the pause flag come from the window table.
    explicit CUIBase(eUIWnd eWnd);

    /// Registers the window under its id and runs OnCreate; false, with an error line, when it has no id or template
    /// name.
    bool Create();
    /// Clones its template under the parent, hidden, drawn at that order; false without a parent or a template, or
    /// when OnLoadWidget refuses. The window owns the clone.
    bool LoadWidget(engine::Node* pParent, int nOrderZ);
    /// Ends its holds and its pause, runs OnRelease, destroys its nodes at once and leaves the registry and the Escape
    /// stack; its hide actions are dropped, not run.
    void Release();

    /// Does nothing when the window is visible already. False when it is not loaded, or refuses the record.
    bool Show(const engine::Any& pData = {});
    /// The action runs once, at the next hide, whether or not this call shows the window.
    bool Show(const engine::Any& pData, engine::Callback<> onHideCallback);
    /// Nothing while it is hidden or hiding already. The hide actions run first, once each, while it still counts as
    /// visible; then it hides and fires `UI_Wnd_Hide`.
    void Hide();
    void ExEscapeAction() const { m_onEscapeCallback(); }
    /// Readies the hidden window's first showing, once the game has begun to draw: its labels take their texts,
    /// OnPrepare fills in what it would show now, and what it would draw goes to the graphics card. Its loading does
    /// this; a window that shows what only the game in play knows is readied again when the play screen comes up.
    void Prepare();

    /// By its own flag: a window in a hidden layout still counts as visible.
    bool IsVisable() const { return m_pRootNode && m_pRootNode->IsActiveSelf(); }
    engine::Node* GetRootNode() const final { return m_pRootNode.Get(); }
    eUIWnd GetWndID() const { return m_eWnd; }
    /// Whether the window stands still the game on its own account (TakePause).
    bool HoldsPause() const { return m_ownPause.IsHeld(); }

    /// How many windows are shown that cover the game's camera entirely.
    static int HideCameraLock();

protected:
    virtual bool OnCreate() { return true; }
    /// Binds the buttons and the escape action.
    virtual bool OnLoadWidget() { return true; }
    virtual void OnRelease() {}
    /// Fills the hidden window with what it would show if it opened now, as far as it can without its record.
    virtual void OnPrepare() {}
    /// The window's veto: false keeps it hidden, with no step taken and no event, as when it lacks its record.
    virtual bool CanShow(const engine::Any& /*pData*/) const { return true; }
    /// Before and after the node is activated. Hide does nothing before it is.
    virtual void OnShowPre(const engine::Any& /*pData*/) {}
    virtual void OnShowEnd(const engine::Any& /*pData*/) {}
    virtual void OnShowTween() {}
    /// Before the hide actions run, and after the node is deactivated.
    virtual void OnHidePre() {}
    virtual void OnHideEnd() {}

    /// Makes "Bt_Close" and Escape play the click sound and call back; by default they hide the window.
    void BindClose(engine::Callback<> onClose = nullptr);

    /// Stands the game still on this window's own account, apart from the pause flag, until ReturnPause, the hide or
    /// the release, whichever comes first. A request that the window holds already is returned first.
    void TakePause(eTimeScaleReasonEnum eReason = eTimeScaleReasonEnum::OpenUI);
    void ReturnPause() { m_ownPause.Return(); }

    eUIWnd m_eWnd;
    std::string m_szWndPrefabName;
    bool m_bPauseGame = false;
    /// The window covers the whole game while it is shown.
    bool m_bHideGameCamera = false;
    bool m_bIgnoreEscape = false;
    engine::Signal<> m_onEscapeCallback;

private:
    /// Takes or gives back the shared pause of the pausing windows, and the camera lock.
    void SetShownHolds(bool bShown);
    void ChangeHideCameraLock(int nChange) const;
    /// Nothing is done with the lock: the game's camera goes on drawing behind such windows.
    void CheckGameCameraVisible() const {}

    engine::Signal<> m_onHideCallback;
    engine::Ref<engine::Node> m_pRootNode;
    CPauseRequest m_ownPause;
    bool m_bHoldsSharedPause = false;
    bool m_bHoldsCamera = false;
    bool m_bHiding = false;
};

/// A modal window, which opens with a sound and a little slide over a darkening mask.
class CUIBase_SecondWnd : public CUIBase {
public:
    using CUIBase::CUIBase;

protected:
    void OnShowTween() override;
};

/// What a window does with the record that it is opened with (of type `TRecord`): keeps it as `m_pCurData` while it
/// is shown, none when the record is of another type, and lets go of it when released. With `bForgetOnHide` it lets go
/// as soon as it is hidden, too. `TWnd` is the kind of window: `CUIBase`, `CUIBase_SecondWnd` or a family's own base.
template <class TRecord, class TWnd = CUIBase, bool bForgetOnHide = false>
class CUIRecordWnd : public TWnd {
protected:
    using TWnd::TWnd;

    /// Called first thing in `OnShowPre`.
    void KeepRecord(const engine::Any& pData) { m_pCurData = pData.template Share<TRecord>(); }
    void OnHideEnd() override {
        TWnd::OnHideEnd();
        if constexpr (bForgetOnHide) m_pCurData.reset();
    }
    void OnRelease() override {
        TWnd::OnRelease();
        m_pCurData.reset();
    }

    std::shared_ptr<TRecord> m_pCurData;
};

/// A window drawn afresh from its record each time it is opened: its close button and Escape close it.
template <class TRecord, class TWnd = CUIBase>
class CUIRecordViewWnd : public CUIRecordWnd<TRecord, TWnd> {
protected:
    using CUIRecordWnd<TRecord, TWnd>::CUIRecordWnd;

    /// Draws the window from `m_pCurData`, which may be none.
    virtual void UpdateView() = 0;
    bool OnLoadWidget() override {
        this->BindClose();
        return true;
    }
    void OnShowPre(const engine::Any& pData) override {
        this->KeepRecord(pData);
        UpdateView();
    }
};
