/*
 * Builds the interface in layers under one root canvas that survives scene loads. CLayoutMgr::Open
 * takes a layout through Create, which registers it and constructs its windows, then LoadLayout,
 * which makes its node and loads them, then Show. The manager's m_mapOpened owns the layouts it
 * opens, while m_mapLayout and m_mapMutexLayout hold Refs for lookup. CloseLayout goes the other
 * way: hide, release, then drop the owner.
 */
#include "ui/layouts.h"

#include "core/asset_mgr.h"
#include "engine/base/enum_names.h"
#include "engine/base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/document.h"
#include "ui/screen/canvas_scale_fitter.h"
#include "ui/ui_mgr.h"

namespace {

using enum eUIWnd;

// Both OnShow and OnHide of CGameLayout walk this list, so a window added here is shown and hidden
// with the layout.
constexpr eUIWnd kAlwaysOnInGame[] = {
    UI_Game_Tips,         UI_Game_Block, UI_Game_TipsImportant, UI_Game_ScreenEffect, UI_Game_FlyMaterialToBag,
    UI_Game_TrackPosition};
constexpr eUIWnd kAlwaysOnInCommon[] = {UI_Common_BG, UI_Common_SaveTips, UI_Common_NetLoading};

struct sLayoutMgrSlot {
    engine::Ref<CLayoutMgr> pInstance;
};

}  // namespace

bool CLayoutBase::Create() {
    CLayoutMgr* pMgr = CLayoutMgr::Instance();
    if (!pMgr) return false;
    // Registered before the windows are constructed, so GetLayout already finds this layout while
    // they are being created.
    pMgr->AddLayout(this, m_eLayout);
    if (m_bMutex) pMgr->AddMutexLayout(this, m_eLayout);
    for (const auto& descriptor : CUIDefine::WindowsOf(m_eLayout)) {
        if (auto pWnd = ConstructWindow(descriptor.eWnd)) m_listWnd.emplace_back(std::move(pWnd))->Create();
    }
    return OnCreate();
}

bool CLayoutBase::LoadLayout(eUILayout eLayout) {
    CLayoutMgr* pMgr = CLayoutMgr::Instance();
    if (!pMgr) return false;
    if (!m_pRootNode) {
        // The node must bear the enum's name, as ReorderChildSiblingIndex reads the layout's place
        // back from it. An old node of that name goes first, or two would claim the same place.
        const std::string szName(engine::EnumName(eLayout));
        if (engine::Node* pOld = pMgr->GetCanvasRoot().FindChild(szName)) pOld->DestroyNow();
        m_pRootNode = &engine::Node::Create(szName, &pMgr->GetCanvasRoot());
        pMgr->ReorderChildSiblingIndex();
        FillParent(*m_pRootNode);
        // Starts hidden, because Show takes an active node for a layout already shown and would
        // return before showing its windows.
        m_pRootNode->SetActive(false);
    }
    for (const auto& pWnd : m_listWnd) {
        if (pWnd->GetRootNode()) continue;
        // One faulty window must not take the whole interface with it.
        engine::Guarded(nullptr, [&] { pWnd->LoadWidget(m_pRootNode.Get(), static_cast<int>(pWnd->GetWndID())); });
    }
    OnLoadLayout();
    return true;
}

bool CLayoutBase::Show(const engine::Any& pData) {
    if (!m_pRootNode) return false;
    if (IsVisable()) return true;
    if (m_bMutex) CLayoutMgr::Instance()->OnMutexShow();
    // Kept before ExPreLoad, which hands it on to OnShow.
    m_objParam = pData;
    OnPreLoad(pData);
    ExPreLoad();
    m_pRootNode->SetActive(true);
    return true;
}

void CLayoutBase::ExPreLoad() {
    OnPreLoadEnd();
    OnShow(m_objParam);
}

void CLayoutBase::Hide() {
    if (!IsVisable()) return;
    m_pRootNode->SetActive(false);
    OnHide();
}

void CLayoutBase::Release() {
    OnRelease();
    // The list is emptied before the first window is released, so nothing that calls back into the
    // layout meets a half-released list.
    for (const auto& pWnd : std::exchange(m_listWnd, {})) pWnd->Release();
    if (m_pRootNode) {
        RemoveAllChild(*m_pRootNode);
        m_pRootNode->DestroyNow();
    }
    m_objParam = {};
    // Existing rather than Instance, so that tearing down does not build a new root canvas.
    if (CLayoutMgr* pMgr = CLayoutMgr::Existing()) pMgr->RemoveLayout(m_eLayout);
}

void CLayoutBase::RemoveAllChild(engine::Node& node) {
    for (engine::Node* pChild : std::vector(node.Children())) pChild->DestroyNow();
}

void CGameLayout::OnShow(const engine::Any&) {
    for (const eUIWnd eWnd : kAlwaysOnInGame) ShowWnd(eWnd);
}

void CGameLayout::OnHide() {
    for (const eUIWnd eWnd : kAlwaysOnInGame) HideWnd(eWnd);
}

void CCommonLayout::OnShow(const engine::Any&) {
    for (const eUIWnd eWnd : kAlwaysOnInCommon) ShowWnd(eWnd);
}

CLayoutMgr* CLayoutMgr::Instance() {
    if (CLayoutMgr* pMgr = Existing()) return pMgr;
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>("LayoutMgr.prefab");
    if (!pTemplate) return nullptr;

    engine::Node& root = pTemplate->Root().Clone();
    engine::Scenes::KeepAcrossLoads(root);
    if (auto* pFitter = root.GetInChildren<CCanvasScaleFitter>()) pFitter->CalculateScale();
    return (engine::Global<sLayoutMgrSlot>().pInstance = root.GetInChildren<CLayoutMgr>()).Get();
}

CLayoutMgr* CLayoutMgr::Existing() {
    const auto* pSlot = engine::FindGlobal<sLayoutMgrSlot>();
    return pSlot ? pSlot->pInstance.Get() : nullptr;
}

// The order of opening does not settle the order of the nodes: each LoadLayout sorts them anew by
// layout id.
void CLayoutMgr::OpenLayouts() {
    CUIMgr::Instance().Create();
    Open(engine::MakeOwned<CLoadingLayout>());
    Open(engine::MakeOwned<CGameLayout>());
    Open(engine::MakeOwned<CCommonLayout>());
    Open(engine::MakeOwned<CLanLayout>());
}

void CLayoutMgr::OpenCommonLayout() {
    CUIMgr::Instance().Create();
    Open(engine::MakeOwned<CCommonLayout>());
}

// A reload leaves the loading layout in place, since its screen is covering that very reload.
void CLayoutMgr::Open(engine::Owned<ILayoutBase> pLayout) {
    const eUILayout eLayout = pLayout->GetName();
    if (GetLayout(eLayout)) return;
    // The map takes ownership before Create runs, since Create registers the layout only by Ref
    // and nothing else would keep it alive.
    ILayoutBase& layout = *(m_mapOpened[eLayout] = std::move(pLayout));
    if (layout.Create() && layout.LoadLayout(eLayout)) layout.Show();
}

void CLayoutMgr::CloseLayout(eUILayout eLayout) {
    ILayoutBase* pLayout = GetLayout(eLayout);
    if (!pLayout) return;
    // Hidden while its windows still exist, because OnHide may reach for them; the object itself
    // lives until the erase.
    pLayout->Hide();
    pLayout->Release();
    m_mapOpened.erase(eLayout);
}

void CLayoutMgr::Release() {
    // Walks a copy, because each layout's Release calls RemoveLayout, which erases from
    // m_mapLayout.
    for (const auto& [eLayout, pLayout] : LayoutMap(m_mapLayout)) {
        if (pLayout) pLayout->Release();
    }
    // Must stay the last step, as this component sits under that root and is destroyed with it.
    GetNode().Root().DestroyNow();
}

ILayoutBase* CLayoutMgr::RemoveLayout(eUILayout eLayout) {
    ILayoutBase* pLayout = GetLayout(eLayout);
    m_mapLayout.erase(eLayout);
    m_mapMutexLayout.erase(eLayout);
    return pLayout;
}

ILayoutBase* CLayoutMgr::GetMutexCurShow() const {
    for (const auto& [eLayout, pLayout] : m_mapMutexLayout) {
        if (pLayout && pLayout->IsVisable()) return pLayout.Get();
    }
    return nullptr;
}

void CLayoutMgr::OnMutexShow() {
    for (const auto& [eLayout, pLayout] : LayoutMap(m_mapMutexLayout)) {
        if (pLayout) pLayout->Hide();
    }
}

float CLayoutMgr::GetCanvasFactoryScale() const {
    return GetNode().GetInParents<engine::Canvas>()->ScaleFactor();
}

void CLayoutMgr::ReorderChildSiblingIndex() {
    std::vector<engine::Node*> listNode = GetCanvasRoot().Children();
    std::ranges::stable_sort(listNode, {},
                             [](const engine::Node* pNode) { return engine::ParseEnum<eUILayout>(pNode->Name()); });
    // Moving each node to the end in sorted order leaves them all sorted: C, A, B is visited as A,
    // B, C and ends as A, B, C.
    for (engine::Node* pNode : listNode) pNode->SetAsLastSibling();
}
