#pragma once

#include <vector>

#include "engine/base/ordered_map.h"
#include "ui/ui_base.h"

/// A layer of the interface, which owns a fixed set of windows.
class ILayoutBase : public engine::Object {
public:
    /// Registers the layout and creates its windows; false without the root canvas.
    virtual bool Create() = 0;
    /// Releases its windows and destroys its node at once, and leaves the registry.
    virtual void Release() = 0;
    /// Makes its hidden node under the root canvas and loads each window not loaded yet; a window that fails to load
    /// is logged and the others go on. False without the root canvas.
    virtual bool LoadLayout(eUILayout eLayout) = 0;
    /// Shows it with the record, which its windows may read; true at once when it is visible already, false before it
    /// is loaded. A mutex layout first hides the other mutex layouts.
    virtual bool Show(const engine::Any& pData = {}) = 0;
    /// Hides the layout's node. Its windows keep their own state, their pauses and their place in the escape list.
    virtual void Hide() = 0;
    virtual engine::Node* GetLayoutNode() const = 0;
    virtual bool IsVisable() const = 0;
    virtual eUILayout GetName() const = 0;
    /// Ends the preparation of a show, and shows the windows of the layout.
    virtual void ExPreLoad() = 0;
};

/// A layout of the windows that the window table lists for it.
class CLayoutBase : public ILayoutBase {
public:
    bool Create() override;
    void Release() override;
    bool LoadLayout(eUILayout eLayout) override;
    bool Show(const engine::Any& pData = {}) override;
    void Hide() override;
    engine::Node* GetLayoutNode() const override { return m_pRootNode.Get(); }
    bool IsVisable() const override { return m_pRootNode && m_pRootNode->IsActiveSelf(); }
    eUILayout GetName() const override { return m_eLayout; }
    void ExPreLoad() override;

    /// Destroys the node's children at once.
    static void RemoveAllChild(engine::Node& node);

protected:
    /// Showing a mutex layout hides the other mutex layouts.
    CLayoutBase(eUILayout eLayout, bool bMutex) : m_eLayout(eLayout), m_bMutex(bMutex) {}

    /// After the windows of the table are created, loaded, and before they are released.
    virtual bool OnCreate() { return true; }
    virtual bool OnLoadLayout() { return true; }
    virtual void OnRelease() {}
    /// A show prepares, ends its preparation and shows the windows, all while the layout's node is still hidden.
    virtual void OnPreLoad(const engine::Any& /*pData*/) {}
    virtual void OnPreLoadEnd() {}
    virtual void OnShow(const engine::Any& /*pData*/) {}
    virtual void OnHide() {}

private:
    eUILayout m_eLayout;
    bool m_bMutex;
    engine::Ref<engine::Node> m_pRootNode;
    /// The parameter of the last show.
    engine::Any m_objParam;
    std::vector<engine::Owned<CUIBase>> m_listWnd;
};

/// The windows of play. Showing it shows its windows that are always on (the tips, the input block, the screen
/// effects, the items flying to the bag, the tracking markers), and hiding it hides them.
class CGameLayout : public CLayoutBase {
public:
    CGameLayout() : CLayoutBase(eUILayout::GameLayout, false) {}

private:
    void OnShow(const engine::Any& pData) override;
    void OnHide() override;
};

/// The windows of the two-player mode. It is the one layout that hides the others of its kind when shown.
class CLanLayout : public CLayoutBase {
public:
    CLanLayout() : CLayoutBase(eUILayout::LanLayout, true) {}
};

/// The windows over every scene: showing it shows the backdrop, the saving notice and the network wait.
class CCommonLayout : public CLayoutBase {
public:
    CCommonLayout() : CLayoutBase(eUILayout::CommonLayout, false) {}

private:
    void OnShow(const engine::Any& pData) override;
};

/// The layout of the loading screens.
class CLoadingLayout : public CLayoutBase {
public:
    CLoadingLayout() : CLayoutBase(eUILayout::LoadingLayout, false) {}
};

/// Sits on the root canvas, which survives scene loads, and keeps the layouts.
class CLayoutMgr : public engine::Component {
public:
    /// Builds the root canvas on first use; null when its template is missing. Tear-down code uses Existing.
    static CLayoutMgr* Instance();
    static CLayoutMgr* Existing();

    /// Creates, loads and shows the four layouts, for entering the game world.
    void OpenLayouts();
    /// Only the layout of the common windows, for a world that could not be set up.
    void OpenCommonLayout();
    /// Hides and releases a layout, if it is there.
    void CloseLayout(eUILayout eLayout);
    /// Releases every layout and destroys the root canvas.
    void Release();

    /// Held by Refs, under their ids: a later layout of the same id takes the place, and one that ends drops out.
    void AddLayout(ILayoutBase* pLayout, eUILayout eLayout) { m_mapLayout[eLayout] = pLayout; }
    void AddMutexLayout(ILayoutBase* pLayout, eUILayout eLayout) { m_mapMutexLayout[eLayout] = pLayout; }
    /// Forgets the layout without releasing it, and gives it back; null when there was none.
    ILayoutBase* RemoveLayout(eUILayout eLayout);
    /// Null for an id without a layout, or one that has ended.
    ILayoutBase* GetLayout(eUILayout eLayout) const { return m_mapLayout.GetOr(eLayout).Get(); }
    /// The first visible mutex layout, or null.
    ILayoutBase* GetMutexCurShow() const;
    /// Hides every mutex layout, before one of them shows.
    void OnMutexShow();

    /// The canvas node under which each layout keeps its root.
    engine::Node& GetCanvasRoot() const { return GetNode(); }
    /// Screen pixels per canvas unit.
    float GetCanvasFactoryScale() const;
    void ReorderChildSiblingIndex();

private:
    using LayoutMap = engine::OrderedMap<eUILayout, engine::Ref<ILayoutBase>>;

    void Open(engine::Owned<ILayoutBase> pLayout);

    LayoutMap m_mapLayout;
    LayoutMap m_mapMutexLayout;
    engine::OrderedMap<eUILayout, engine::Owned<ILayoutBase>> m_mapOpened;
};
