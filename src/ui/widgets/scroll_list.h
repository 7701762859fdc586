#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/any.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/bound_calls.h"
#include "ui/ui_view.h"

namespace engine {
class Button;
}

/// The component on each entry of a list, which turns one record into widgets. Items never hold on to their list:
/// they call back through the record.
class CScrollListItem : public CUIWidget {
public:
    /// The base of every item's record.
    struct sBaseData : engine::Record {
        /// The category: a toggle list shows the record under the toggle of this class id.
        int nClassID = 0;
        /// The owning window's sort key; the list does not read it.
        int nPriority = 0;
        /// Of the thing shown, as a rule its unique id; items are found and centred by it.
        std::uint64_t nIdentity = 0;
    };

    /// Shows the record, which must be an sBaseData or derived from one; none changes nothing.
    void Refresh(const engine::Any& data);
    void Init();
    /// Of the record shown last.
    std::uint64_t indentity() const { return nIndentity; }

protected:
    /// Binds the item's nodes, buttons and pointer callbacks, once.
    virtual void OnInit() {}
    /// `data.Get<sItemData>()` is the item's own record.
    virtual void OnRefresh(const engine::Any& data) = 0;

    void OnCreated() override;

private:
    bool m_bInit = false;
    std::uint64_t nIndentity = 0;
};

using ScrollListData = std::vector<std::shared_ptr<CScrollListItem::sBaseData>>;

/// A scroll view with one item object for each record, made from `Template`, reused in display order, and filled up to
/// `fillNum` slots with copies of `FillTemplate`. A staged refresh handles five items a frame, fewer in a frame whose
/// items have taken long already. In a grid, the items that lie well outside what the masks above the list let through
/// are asleep (see Node::SetAsleep), and wake before they are drawn: opening, closing and building a long list cost
/// about what its items in view cost.
class CScrollList : public engine::ScrollView {
public:
    static constexpr int ASYNC_INDEX_PER_FRAME = 5;
    /// The most rows that a staged refresh drops in a frame, when the new list is shorter: fewer go when slow.
    static constexpr std::size_t ASYNC_DROP_PER_FRAME = 100;

    static void Describe(engine::Schema<CScrollList>& schema);

    /// Windows refresh at once; a staged refresh spreads a long list over frames.
    virtual void Refresh(const ScrollListData& listNode, bool bAsync = false);
    void ExRefresh(const ScrollListData& listNode, bool bAsync);
    CScrollListItem* GetItemByIdentity(std::uint64_t nIdentity) const;
    /// Brings that item to the middle of the view in the next frame.
    void SetItemToCenter(std::uint64_t nIdentity);
    void Init();

    /// The item objects and the fillers that it holds now, which lag the records during a staged refresh.
    int ItemCount() const { return static_cast<int>(m_listItem.size()); }
    int FillCount() const { return static_cast<int>(m_listFill.size()); }
    /// A staged refresh is still adding, refreshing or dropping rows.
    bool IsRefreshing() const { return static_cast<bool>(m_staged); }

    /// Copied for each record; it carries a CScrollListItem.
    engine::Ref<engine::Node> Template;
    bool needFill = false;
    engine::Ref<engine::Node> FillTemplate;
    /// The slots, items and fillers together, that the list is filled up to.
    int fillNum = 0;

protected:
    virtual void OnInit() {}

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    /// After the layouts of each frame: wakes the items near the view and puts the others to sleep.
    void SleepOutOfView();
    /// Only cells of one size keep their places whatever an item's contents, and only an item with no canvas that
    /// leaves the masks is wholly hidden outside them.
    bool ItemsMaySleep() const;

    /// Moves a template out of the content, so that it is not laid out with the items, and hides it.
    void Stow(engine::Node& templateNode);
    CScrollListItem* MakeItem();
    void MakeFiller();
    void ClearFillers();
    void DropItemsFrom(std::size_t nKept);
    void RefreshAtOnce(const ScrollListData& listNode);
    engine::Routine RefreshStaged(ScrollListData listNode);
    void EndRefresh(bool bStaged = false);
    void CentreFocus();

    std::vector<engine::Ref<CScrollListItem>> m_listItem;
    std::vector<engine::Ref<engine::Node>> m_listFill;
    bool m_bInit = false;
    bool m_bShowFromDisable = false;
    std::uint64_t m_nFocusCenterID = 0;
    bool m_bFocusCenter = false;
    engine::RoutineRef m_staged;
    engine::Subscriptions m_subscriptions;
    bool m_bTemplateLeavesMasks = false;
    /// What the last waking saw. A grid places its cells from the top of its content, one after another: while the area
    /// kept awake, the content's top edge and the first item stay where they were, the items that it looked at keep
    /// their places, and only those made since are looked at, although a growing content gets taller.
    struct sWakingView {
        std::optional<engine::Rect> area;
        engine::Vec2 vContentTopLeft, vContentTopRight;
        engine::Rect first;
        std::size_t nLookedAt = 0;
        bool operator==(const sWakingView&) const = default;
    } m_wakingView;
};

class CScrollListWithToggle;

/// One category of a toggle list, with a count badge; it remembers how far its records were scrolled.
class CScrollListToggle : public engine::Component {
public:
    static void Describe(engine::Schema<CScrollListToggle>& schema);

    /// Ties it to its list and its button, and raises the on or off event of its data flag.
    void Initialize(CScrollListWithToggle* pOwner);
    /// A click on a toggle that is off makes it the list's current one.
    void OnClickCallback();
    /// On: raises the on event, shows its records and scrolls back to where they were. Off: raises the off event and
    /// keeps where the list was scrolled. The list calls them as the current toggle changes.
    void Active();
    void Shutdown();
    /// Shows its records in the list, and tells the list's `onRefresh`.
    void OnUpdate();
    /// Takes its records, shows their count and, while it is on, shows them.
    void Refresh(const ScrollListData& listNode);
    /// Writes the number on the badge, which shows only while the toggle has records.
    void SetNumText(int nNum);
    void Show();
    /// Also forgets the scroll position.
    void Hide();
    bool activeSelf() const { return GetNode().IsActiveSelf(); }
    const ScrollListData& GetDataList() const { return m_listNode; }

    int nClassID = 0;
    bool bIsOn = false;
    engine::Ref<engine::Button> pButton;
    /// Its first text shows the count.
    engine::Ref<engine::Node> pPanel_Num;
    engine::BoundCalls onToggleOnEvent;
    engine::BoundCalls onToggleOffEvent;

private:
    engine::Ref<CScrollListWithToggle> m_pOwner;
    ScrollListData m_listNode;
    float m_fScrollPercent = 1;
};

/// A list whose records are split among toggles by class id; one toggle shows its records at a time.
class CScrollListWithToggle : public CScrollList {
public:
    static void Describe(engine::Schema<CScrollListWithToggle>& schema);

    void Refresh(const ScrollListData& listNode, bool bAsync = false) override;
    /// Shows that toggle's records, and tells `onRefresh` its class id.
    void RefreshByToggle(CScrollListToggle* pToggle);
    /// The current toggle goes off and this one on; null leaves none on. An unknown class id changes nothing.
    void SetActiveToggle(CScrollListToggle* pToggle);
    void SetActiveToggle(int nClassID);
    /// The badge of every toggle of that class.
    void SetToggleNum(int nClassID, int nNum);
    CScrollListToggle* CurrentToggle() const { return m_pCurToggle.Get(); }

    /// Gets the class id after a toggle has refreshed the list.
    engine::Callback<int> onRefresh;
    std::vector<engine::Ref<CScrollListToggle>> listToggle;

protected:
    void OnInit() override;
    void OnDestroyed() override;

private:
    bool m_bAsync = false;
    engine::Ref<CScrollListToggle> m_pCurToggle;
};

/// Shows a marker while a list can still scroll further down, or up, by more than `m_fTiplength`.
class CScrollViewTip : public engine::Component {
public:
    static void Describe(engine::Schema<CScrollViewTip>& schema);

    engine::Ref<engine::ScrollView> m_pScrollRect;
    engine::Ref<engine::Node> m_pTipObj;
    /// The marker stands for more below; false, for more above.
    bool m_bBotTip = true;
    float m_fTiplength = 25;

private:
    void OnFrame() override;
};
