#pragma once

#include "engine/base/any.h"
#include "engine/base/signal.h"
#include "ui/ui_define.h"
#include "ui/ui_view.h"

/// The base of every window. Its layout creates, loads and releases it; anybody may show and hide it by id.
/// A window class names its id in `static constexpr eUIWnd kID`, and its folder passes it to RegisterWindows.
class CUIBase : public engine::Object, public CUIView {
public:
    /// The template name and the pause flag come from the window table.
    explicit CUIBase(eUIWnd eWnd);

    bool Create();
    bool LoadWidget(engine::Node* pParent, int nOrderZ);
    void Release();

    /// Does nothing when the window is visible already. False when it is not loaded, or refuses the record.
    bool Show(const engine::Any& pData = {});
    /// The action runs once, at the next hide, whether or not this call shows the window.
    bool Show(const engine::Any& pData, engine::Callback<> onHideCallback);
    void Hide();
    void ExEscapeAction() const { m_onEscapeCallback(); }

    /// By its own flag: a window in a hidden layout still counts as visible.
    bool IsVisable() const { return m_pRootNode && m_pRootNode->IsActiveSelf(); }
    engine::Node* GetRootNode() const final { return m_pRootNode.Get(); }
    eUIWnd GetWndID() const { return m_eWnd; }

protected:
    virtual bool OnCreate() { return true; }
    /// Binds the buttons and the escape action.
    virtual bool OnLoadWidget() { return true; }
    virtual void OnRelease() {}
    /// False keeps the window hidden, with no step taken.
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

    eUIWnd m_eWnd;
    std::string m_szWndPrefabName;
    bool m_bPauseGame = false;
    bool m_bIgnoreEscape = false;
    engine::Signal<> m_onEscapeCallback;

private:
    void SetPausing(bool bPausing);

    engine::Signal<> m_onHideCallback;
    engine::Ref<engine::Node> m_pRootNode;
    bool m_bPausing = false;
    bool m_bHiding = false;
};

/// A modal window, which opens with a sound and a little slide over a darkening mask.
class CUIBase_SecondWnd : public CUIBase {
public:
    using CUIBase::CUIBase;

protected:
    void OnShowTween() override;
};
