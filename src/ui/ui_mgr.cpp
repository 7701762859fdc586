/*
 * Keeps the registry from ids to windows and the list that decides which window Escape speaks to.
 * Windows enter through CUIBase::Create and leave through CUIBase::Release; the registry refers to
 * them without owning them. The free functions at the end look a window up by id and pass the call
 * on, so callers need no pointer to it. The table of window classes is kept apart from the
 * registry, so releasing the registry does not forget the classes.
 */
#include "ui/ui_mgr.h"

#include "engine/base/globals.h"
#include "ui/masks.h"

namespace {

struct sWindowClasses {
    std::map<eUIWnd, WindowFactory> dicFactory;
};

}  // namespace

CUIMgr& CUIMgr::Instance() {
    return engine::Global<CUIMgr>();
}

bool CUIMgr::Create() {
    m_bInitilized = true;
    return true;
}

void CUIMgr::Release() {
    // Each window's Release would erase its own entry from the map and break the loop's iterator.
    // Moving the map out first prevents this: the windows no longer find themselves registered and
    // leave the map alone.
    for (const auto& [eWnd, pWnd] : std::exchange(m_mapWnd, {})) {
        if (pWnd) pWnd->Release();
    }
    // The windows released above did not reach their own PopEscapeAction, so their entries are
    // dropped here.
    m_listEscapeAction.clear();
    m_bInitilized = false;
}

bool CUIMgr::AddWnd(eUIWnd eWnd, CUIBase* pUIBase) {
    // An entry whose window is gone reads as null, so its id counts as free and is taken over.
    if (GetWnd(eWnd)) return false;
    m_mapWnd[eWnd] = pUIBase;
    return true;
}

CUIBase* CUIMgr::GetWnd(eUIWnd eWnd) const {
    const auto found = m_mapWnd.find(eWnd);
    return found == m_mapWnd.end() ? nullptr : found->second.Get();
}

std::vector<CUIBase*> CUIMgr::GetShownWnds() const {
    std::vector<CUIBase*> listShown;
    for (const auto& [eWnd, pWnd] : m_mapWnd) {
        if (pWnd && pWnd->IsVisable()) listShown.push_back(pWnd.Get());
    }
    return listShown;
}

CUIBase* CUIMgr::RemoveWnd(eUIWnd eWnd) {
    CUIBase* pWnd = GetWnd(eWnd);
    m_mapWnd.erase(eWnd);
    return pWnd;
}

void CUIMgr::ExEscapeAction() {
    if (m_listEscapeAction.empty()) return;
    if (const CUIBase* pFront = GetWnd(m_listEscapeAction.front())) return pFront->ExEscapeAction();
    // The window in front no longer exists. This call just drops its entry; the next one reaches
    // the window behind it.
    m_listEscapeAction.pop_front();
}

// A window's id is its drawing order: one shown later but drawn lower, as a hint that comes up behind the bag, waits
// behind the windows that cover it, so that Escape never closes what cannot be seen.
bool CUIMgr::PushEscapeAction(eUIWnd eWnd) {
    if (std::ranges::count(m_listEscapeAction, eWnd) > 0) return false;
    // Keeps the list in falling order of ids. With 22 and 12 listed, 15 goes in before 12, giving
    // 22, 15, 12; a 5 finds nothing lower and goes to the end.
    const auto itBehind = std::ranges::find_if(m_listEscapeAction, [eWnd](eUIWnd eListed) { return eListed < eWnd; });
    m_listEscapeAction.insert(itBehind, eWnd);
    return true;
}

void CUIMgr::SubBlock() const {
    if (auto* pMask = FindWnd<CUI_Game_Block>()) pMask->AddLock();
}

void CUIMgr::UnSubBlock() const {
    if (auto* pMask = FindWnd<CUI_Game_Block>()) pMask->SubLock();
}

void CUIMgr::SubNetworkBlock(std::string_view szText) const {
    if (auto* pMask = FindWnd<CUI_Common_NetLoading>()) {
        pMask->AddLock();
        pMask->SetText(szText);
    }
}

void CUIMgr::UnSubNetworkBlock() const {
    if (auto* pMask = FindWnd<CUI_Common_NetLoading>()) pMask->SubLock();
}

CUIBase* FindWnd(eUIWnd eWnd) {
    // Looks for the registry without making one, so asking for a window before there is a
    // registry, or after it is gone, yields null.
    const CUIMgr* pMgr = engine::FindGlobal<CUIMgr>();
    return pMgr ? pMgr->GetWnd(eWnd) : nullptr;
}

bool ShowWnd(eUIWnd eWnd, const engine::Any& pData, engine::Callback<> onHideCallback) {
    CUIBase* pWnd = FindWnd(eWnd);
    // Without a window the hide action is dropped and does not run.
    return pWnd && pWnd->Show(pData, std::move(onHideCallback));
}

void HideWnd(eUIWnd eWnd) {
    if (CUIBase* pWnd = FindWnd(eWnd)) pWnd->Hide();
}

bool IsWndVisible(eUIWnd eWnd) {
    const CUIBase* pWnd = FindWnd(eWnd);
    return pWnd && pWnd->IsVisable();
}

void RegisterWindow(eUIWnd eWnd, WindowFactory construct) {
    engine::Global<sWindowClasses>().dicFactory[eWnd] = construct;
}

engine::Owned<CUIBase> ConstructWindow(eUIWnd eWnd) {
    const auto& dicFactory = engine::Global<sWindowClasses>().dicFactory;
    const auto found = dicFactory.find(eWnd);
    return found == dicFactory.end() ? nullptr : found->second();
}
