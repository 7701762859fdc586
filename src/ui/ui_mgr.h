#pragma once

#include <list>
#include <map>
#include <string_view>
#include <vector>

#include "ui/ui_base.h"

/// The registry of windows by id, and the stack of those that answer Escape, the one drawn in front first.
class CUIMgr : public engine::Object {
public:
    /// The process's one registry, made on first use.
    static CUIMgr& Instance();

    /// Between `Create` and `Release`.
    bool IsInitilized() const { return m_bInitilized; }
    bool Create();
    /// Releases every window, and starts afresh.
    void Release();

    /// False when the id is taken.
    bool AddWnd(eUIWnd eWnd, CUIBase* pUIBase);
    /// Null for an id that holds no window, or one that is gone.
    CUIBase* GetWnd(eUIWnd eWnd) const;
    /// The windows that are shown now, by their own flags, in the order of their ids.
    std::vector<CUIBase*> GetShownWnds() const;
    /// Forgets the window without releasing it, and gives it back; null when there was none.
    CUIBase* RemoveWnd(eUIWnd eWnd);

    bool HaveEscapeAction() const { return !m_listEscapeAction.empty(); }
    /// Runs the escape action of the window in front.
    void ExEscapeAction();
    /// Puts the window in front of those that it is drawn over. False when it is listed already.
    bool PushEscapeAction(eUIWnd eWnd);
    /// Takes the window off the Escape stack wherever it stands; nothing when it is not on it.
    void PopEscapeAction(eUIWnd eWnd) { m_listEscapeAction.remove(eWnd); }

    /// Take and give back one hold on the masks that block input. They do nothing without the mask's window.
    void SubBlock() const;
    void UnSubBlock() const;
    /// The same for the mask that waits on the network, showing `szText` while it holds.
    void SubNetworkBlock(std::string_view szText) const;
    void UnSubNetworkBlock() const;

private:
    std::map<eUIWnd, engine::Ref<CUIBase>> m_mapWnd;
    std::list<eUIWnd> m_listEscapeAction;
    bool m_bInitilized = false;
};

// The short ways to a window. They create nothing, and do nothing when there is no such window.

CUIBase* FindWnd(eUIWnd eWnd);
template <class Window>
Window* FindWnd() {
    return dynamic_cast<Window*>(FindWnd(Window::kID));
}
/// Shows the window with its open record (checked by the window, a wrong type reading as none); `onHideCallback` runs
/// once when it hides. False when there is no such window or it would not show.
bool ShowWnd(eUIWnd eWnd, const engine::Any& pData = {}, engine::Callback<> onHideCallback = nullptr);
void HideWnd(eUIWnd eWnd);
bool IsWndVisible(eUIWnd eWnd);

using WindowFactory = engine::Owned<CUIBase> (*)();

/// The class that a layout makes for the id; a second registration of the id replaces the first.
void RegisterWindow(eUIWnd eWnd, WindowFactory construct);
/// Tells the layouts which class stands behind each id.
template <class... Windows>
void RegisterWindows() {
    (RegisterWindow(Windows::kID, []() -> engine::Owned<CUIBase> { return engine::MakeOwned<Windows>(); }), ...);
}
/// None when no class is registered for the id.
engine::Owned<CUIBase> ConstructWindow(eUIWnd eWnd);
