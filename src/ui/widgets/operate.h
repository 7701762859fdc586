#pragma once

#include <optional>

#include "engine/base/any.h"
#include "engine/base/ordered_map.h"
#include "ui/ui_base.h"

/// A panel inside a window that the window switches on and off, as a page of a tabbed window. It is no window itself:
/// it has no id, no place on the Escape stack and no pause.
class CUIOperate : public engine::Object {
public:
    bool Create(const engine::Any& obj) { return OnCreate(obj); }
    void Attach(CUIBase* pOwner);
    /// Finds the panel's nodes below the owner's loaded root, and binds its buttons.
    bool LoadWidget(const engine::Any& obj) { return OnLoadWidget(obj); }
    /// With the parameter that the owner was shown with.
    void Show(const engine::Any& obj) { OnShow(obj); }
    void Hide(const engine::Any& obj) { OnHide(obj); }
    void Release();

    /// The window that it was attached to; null before that, and once the window is gone.
    CUIBase* GetOwner() const { return m_pOwner.Get(); }

protected:
    virtual void OnAttach(CUIBase* pOwner) = 0;
    virtual bool OnCreate(const engine::Any& /*obj*/) { return true; }
    virtual void OnRelease() = 0;
    virtual void OnShow(const engine::Any& obj) = 0;
    virtual void OnHide(const engine::Any& obj) = 0;
    virtual bool OnLoadWidget(const engine::Any& obj) = 0;

private:
    engine::Ref<CUIBase> m_pOwner;
};

/// The panels of a host window by kind, driven from the host's own steps, with one of them current.
template <class Kind>
class CUIOperateSet {
public:
    /// In the host's create step. False as soon as one panel refuses.
    bool Create(Kind eKind, engine::Owned<CUIOperate> pPanel) {
        CUIOperate& panel = *(m_dicPanel[eKind] = std::move(pPanel));
        return panel.Create({});
    }
    /// In the host's load step.
    bool LoadWidget(CUIBase* pHost) {
        bool bLoaded = true;
        for (const auto& [eKind, pPanel] : m_dicPanel) {
            pPanel->Attach(pHost);
            bLoaded = pPanel->LoadWidget({}) && bLoaded;
        }
        return bLoaded;
    }
    /// Shows the panel of that kind and hides the current one. Switching to the current kind does nothing.
    void Switch(Kind eKind, const engine::Any& obj) {
        if (m_eCurrent == eKind) return;
        for (const auto& [eEach, pPanel] : m_dicPanel) {
            if (eEach == eKind) {
                pPanel->Show(obj);
            } else if (eEach == m_eCurrent) {
                pPanel->Hide({});
            }
        }
        m_eCurrent = eKind;
    }
    /// In the host's hide step.
    void HideCurrent() {
        if (!m_eCurrent) return;
        if (CUIOperate* pPanel = Find(*m_eCurrent)) pPanel->Hide({});
        m_eCurrent.reset();
    }
    /// In the host's release step.
    void Release() {
        for (const auto& [eKind, pPanel] : std::exchange(m_dicPanel, {})) pPanel->Release();
        m_eCurrent.reset();
    }

    /// The panel of that kind, or null when none was created for it.
    CUIOperate* Find(Kind eKind) const {
        const auto* pPanel = m_dicPanel.Find(eKind);
        return pPanel ? pPanel->Get() : nullptr;
    }
    /// None before the first switch and after HideCurrent or Release.
    std::optional<Kind> Current() const { return m_eCurrent; }

private:
    engine::OrderedMap<Kind, engine::Owned<CUIOperate>> m_dicPanel;
    std::optional<Kind> m_eCurrent;
};
