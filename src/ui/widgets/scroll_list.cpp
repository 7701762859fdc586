#include "ui/widgets/scroll_list.h"

#include <time.h>

#include <chrono>
#include <optional>

#include "engine/base/check.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/scene/placement.h"
#include "engine/scene/schema.h"

namespace {

/// Items this far outside what the masks let through, as a share of its size on each side, stay awake, so that the
/// next frames of a scroll find them ready.
constexpr float kAwakeMargin = 0.5f;
/// A staged refresh handles fewer items in a frame whose items have already taken this much of the game thread's
/// processor time, as heavy rows or a busy machine's crowded caches make them, so that a long list's building does not
/// make that frame late. Time that other programs take from the thread is not counted: it is no work of the rows.
constexpr std::chrono::microseconds kStagedFrameBudget{4000};
/// The rows left over go fewer than a hundred in a frame once their tearing down has taken this much of the game
/// thread's processor time: a row of a bag, with its picture, bars and texts, takes tens of microseconds.
constexpr std::chrono::microseconds kStagedDropBudget{2000};

std::chrono::nanoseconds ThreadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// What the masks on the node and above it let through, as the canvas clips what it draws there; none when nothing
/// clips it.
std::optional<engine::Rect> ClipAt(const engine::Node& node) {
    std::optional<engine::Rect> clip;
    for (const engine::Node* pAt = &node; pAt; pAt = pAt->Parent()) {
        for (const engine::Component* pComponent : pAt->Components()) {
            const auto* pMask = dynamic_cast<const engine::Mask*>(pComponent);
            const engine::RectTransform* pRect = pAt->FindRect();
            if (!pMask || !pMask->IsEnabled() || !pRect) continue;
            const engine::Rect own = pRect->WorldRect();
            clip = clip ? engine::Rect{glm::max(own.min, clip->min), glm::min(own.max, clip->max)} : own;
        }
        const auto* pCanvas = pAt->Get<engine::Canvas>();
        if (pCanvas && pCanvas->order) break;
    }
    return clip;
}

engine::Rect Widened(const engine::Rect& rect, float fShare) {
    const engine::Vec2 vMargin = glm::max(rect.Size(), engine::Vec2(0)) * fShare;
    return {rect.min - vMargin, rect.max + vMargin};
}

/// A node without a size of its own may show anywhere, as the canvas takes it.
bool IsNear(const engine::Node& item, const engine::Rect& area) {
    const engine::RectTransform* pRect = item.FindRect();
    if (!pRect) return true;
    const engine::Rect bounds = pRect->WorldRect();
    return bounds.Size().x <= 0 || bounds.Size().y <= 0 || area.Overlaps(bounds);
}

}  // namespace

void CScrollListItem::Refresh(const engine::Any& data) {
    Init();
    // Every list builds its rows from records of its own item's kind, all of them based on sBaseData.
    const auto* pData = data.Get<sBaseData>();
    if (!SHELTER_CHECK(pData)) return;
    nIndentity = pData->nIdentity;
    OnRefresh(data);
}

void CScrollListItem::Init() {
    if (std::exchange(m_bInit, true)) return;
    OnInit();
}

void CScrollListItem::OnCreated() {
    engine::Node& node = GetNode();
    engine::ResetLocalPlacement(node);
    // Laid out with the others before the frame is drawn: a list that adds many rows is laid out once, not once a row.
    if (engine::Node* pParent = node.Parent()) engine::InvalidateLayout(*pParent);
    Init();
}

void CScrollList::Describe(engine::Schema<CScrollList>& schema) {
    schema.Inherit<engine::ScrollView>();
    schema.Field("Template", &CScrollList::Template);
    schema.Field("needFill", &CScrollList::needFill);
    schema.Field("FillTemplate", &CScrollList::FillTemplate);
    schema.Field("fillNum", &CScrollList::fillNum);
}

void CScrollList::OnCreated() {
    Init();
}

void CScrollList::Init() {
    if (std::exchange(m_bInit, true)) return;
    OnInit();
    if (Template) Stow(*Template);
    if (needFill && FillTemplate) Stow(*FillTemplate);
    if (Template) {
        for (const engine::Canvas* pCanvas : Template->GetAllInChildren<engine::Canvas>(engine::Inactive::Include))
            m_bTemplateLeavesMasks |= pCanvas->order.has_value();
    }
}

void CScrollList::Stow(engine::Node& templateNode) {
    templateNode.SetParent(&GetNode(), engine::Keep::Local);
    templateNode.SetActive(false);
}

void CScrollList::OnEnabled() {
    ScrollView::OnEnabled();
    m_subscriptions.Add(engine::OnLaidOut, this, &CScrollList::SleepOutOfView);
}

void CScrollList::OnDisabled() {
    ScrollView::OnDisabled();
    m_subscriptions.Clear();
    m_bFocusCenter = false;
    m_nFocusCenterID = 0;
    m_bShowFromDisable = true;
    StopRoutine(m_staged);
}

void CScrollList::Refresh(const ScrollListData& listNode, bool bAsync) {
    ExRefresh(listNode, bAsync);
}

void CScrollList::ExRefresh(const ScrollListData& listNode, bool bAsync) {
    Init();
    if (!Template) return;
    StopRoutine(m_staged);
    if (bAsync && GetNode().IsActiveInHierarchy()) {
        m_staged = StartRoutine(RefreshStaged(listNode));
        return;
    }
    if (bAsync) engine::LogError("列表在隐藏时调用了分帧刷新，本次改为立即刷新：{}", GetNode().Name());
    RefreshAtOnce(listNode);
}

// A new item starts asleep where items may sleep: the first frame's waking finds those in view, and it is laid out
// with the others although its own creation, which would ask for that, waits for it to wake.
CScrollListItem* CScrollList::MakeItem() {
    engine::Node& copy = Template->Clone(content.Get());
    const bool bAsleep = ItemsMaySleep();
    copy.SetAsleep(bAsleep);
    copy.SetActive(true);
    auto* pItem = copy.Get<CScrollListItem>();
    if (!pItem) {
        copy.DestroyNow();
        return nullptr;
    }
    if (bAsleep) engine::InvalidateLayout(*content);
    m_listItem.emplace_back(pItem);
    return pItem;
}

bool CScrollList::ItemsMaySleep() const {
    if (m_bTemplateLeavesMasks || !content) return false;
    const auto* pGrid = content->Get<engine::GridLayout>();
    return pGrid && pGrid->IsEnabled();
}

// An item that wakes is created and laid out again before the frame is drawn.
void CScrollList::SleepOutOfView() {
    if (!content) return;
    const bool bMaySleep = ItemsMaySleep();
    const std::optional<engine::Rect> clip = bMaySleep ? ClipAt(*content) : std::nullopt;
    const std::optional<engine::Rect> area = clip ? std::optional(Widened(*clip, kAwakeMargin)) : std::nullopt;
    const auto worldRect = [](const engine::Node* pNode) {
        const engine::RectTransform* pRect = pNode ? pNode->FindRect() : nullptr;
        return pRect ? pRect->WorldRect() : engine::Rect{};
    };
    const engine::Node* pFirst = m_listItem.empty() || !m_listItem.front() ? nullptr : &m_listItem.front()->GetNode();
    const engine::Rect contentRect = worldRect(content.Get());
    sWakingView view{
        area, {contentRect.min.x, contentRect.max.y}, contentRect.max, worldRect(pFirst), m_wakingView.nLookedAt};
    const bool bSameView = view == m_wakingView && m_listItem.size() >= view.nLookedAt;
    const std::size_t nFrom = bSameView ? view.nLookedAt : 0;
    view.nLookedAt = m_listItem.size();
    m_wakingView = view;
    bool bWoken = false;
    for (std::size_t i = nFrom; i < m_listItem.size(); ++i) {
        const auto& pItem = m_listItem[i];
        if (!pItem) continue;
        engine::Node& item = pItem->GetNode();
        const bool bAsleep = area && !IsNear(item, *area);
        if (bAsleep == item.IsAsleep()) continue;
        item.SetAsleep(bAsleep);
        bWoken |= !bAsleep;
    }
    if (bWoken) engine::UpdateLayouts();
}

void CScrollList::MakeFiller() {
    engine::Node& filler = FillTemplate->Clone(content.Get());
    filler.SetActive(true);
    m_listFill.emplace_back(&filler);
}

void CScrollList::ClearFillers() {
    for (const auto& pFiller : std::exchange(m_listFill, {})) {
        if (pFiller) pFiller->DestroyNow();
    }
}

void CScrollList::DropItemsFrom(std::size_t nKept) {
    while (m_listItem.size() > nKept) {
        if (const auto pItem = m_listItem.back()) pItem->GetNode().DestroyNow();
        m_listItem.pop_back();
    }
}

void CScrollList::RefreshAtOnce(const ScrollListData& listNode) {
    for (std::size_t i = m_listItem.size(); i < listNode.size(); ++i) {
        if (!MakeItem()) break;  // the template has no item: no copy ever will
    }
    DropItemsFrom(listNode.size());
    for (std::size_t i = 0; i < m_listItem.size(); ++i) {
        if (m_listItem[i]) m_listItem[i]->Refresh(listNode[i]);
    }
    if (needFill && FillTemplate) {
        ClearFillers();
        for (int i = ItemCount(); i < fillNum; ++i) MakeFiller();
    }
    EndRefresh();
}

// The parameters are copies: the caller's list may be gone after the first wait.
engine::Routine CScrollList::RefreshStaged(ScrollListData listNode) {
    ClearFillers();
    std::size_t i = 0;
    int nHandled = 0;
    std::chrono::nanoseconds frameStart = ThreadTime();
    // At least one item a frame, so that the refresh always ends.
    const auto frameIsFull = [&] {
        return nHandled == ASYNC_INDEX_PER_FRAME || (nHandled > 0 && ThreadTime() - frameStart >= kStagedFrameBudget);
    };
    for (; i < listNode.size() && i < m_listItem.size(); ++i, ++nHandled) {
        if (frameIsFull()) {
            nHandled = 0;
            co_await engine::NextFrame{};
            frameStart = ThreadTime();
        }
        if (m_listItem[i]) m_listItem[i]->Refresh(listNode[i]);
    }
    for (; i < listNode.size(); ++i, ++nHandled) {
        if (frameIsFull()) {
            nHandled = 0;
            co_await engine::NextFrame{};
            frameStart = ThreadTime();
        }
        CScrollListItem* pItem = MakeItem();
        if (!pItem) break;
        pItem->Refresh(listNode[i]);
    }
    // Tearing a long list down costs about as much as building it: the rows that are left over go a hundred a frame at
    // most, and at least one.
    while (m_listItem.size() > i) {
        const std::chrono::nanoseconds dropStart = ThreadTime();
        for (std::size_t nDropped = 0; m_listItem.size() > i && nDropped < ASYNC_DROP_PER_FRAME; ++nDropped) {
            if (nDropped > 0 && ThreadTime() - dropStart >= kStagedDropBudget) break;
            DropItemsFrom(m_listItem.size() - 1);
        }
        if (m_listItem.size() > i) co_await engine::NextFrame{};
    }
    // Unlike the immediate refresh, a single slot is not filled.
    if (needFill && FillTemplate && fillNum >= 2) {
        for (int nFill = ItemCount(); nFill < fillNum; ++nFill) {
            MakeFiller();
            co_await engine::NextFrame{};
        }
    }
    EndRefresh(true);
}

void CScrollList::EndRefresh(bool bStaged) {
    if (std::exchange(m_bShowFromDisable, false)) SetVerticalPosition(1);
    if (!content) return;
    // A staged refresh has had its rows laid out as they came, before each frame was drawn: laying the whole list out
    // again now would cost a long list's frame all that its stages spread.
    if (bStaged) {
        engine::InvalidateLayout(*content);
    } else {
        engine::RebuildLayout(*content);
    }
}

CScrollListItem* CScrollList::GetItemByIdentity(std::uint64_t nIdentity) const {
    for (const auto& pItem : m_listItem) {
        if (pItem && pItem->indentity() == nIdentity) return pItem.Get();
    }
    return nullptr;
}

void CScrollList::SetItemToCenter(std::uint64_t nIdentity) {
    m_bFocusCenter = true;
    m_nFocusCenterID = nIdentity;
}

void CScrollList::OnFrame() {
    if (m_bFocusCenter) CentreFocus();
}

void CScrollList::CentreFocus() {
    const CScrollListItem* pItem = GetItemByIdentity(m_nFocusCenterID);
    m_bFocusCenter = false;
    m_nFocusCenterID = 0;
    if (!viewport || !content || !pItem) return;
    const engine::Vec2 vCentre = viewport->GetRect().WorldRect().Center();
    const engine::Vec2 vItem = pItem->GetNode().GetRect().WorldRect().Center();
    const engine::Vec3 vMove{vCentre - vItem, 0};
    content->SetPosition(content->Position() + vMove);
    SetHorizontalPosition(engine::Clamp01(HorizontalPosition()));
    SetVerticalPosition(engine::Clamp01(VerticalPosition()));
}

void CScrollListToggle::Describe(engine::Schema<CScrollListToggle>& schema) {
    schema.Field("nClassID", &CScrollListToggle::nClassID);
    schema.Field("bIsOn", &CScrollListToggle::bIsOn);
    schema.Field("pButton", &CScrollListToggle::pButton);
    schema.Field("pPanel_Num", &CScrollListToggle::pPanel_Num);
    schema.Field("onToggleOnEvent", &CScrollListToggle::onToggleOnEvent);
    schema.Field("onToggleOffEvent", &CScrollListToggle::onToggleOffEvent);
}

void CScrollListToggle::Initialize(CScrollListWithToggle* pOwner) {
    m_pOwner = pOwner;
    if (pButton) pButton->onClick.Add({this, &CScrollListToggle::OnClickCallback});
    (bIsOn ? onToggleOnEvent : onToggleOffEvent)();
}

void CScrollListToggle::OnClickCallback() {
    if (!bIsOn && m_pOwner) m_pOwner->SetActiveToggle(this);
}

void CScrollListToggle::Active() {
    bIsOn = true;
    onToggleOnEvent();
    OnUpdate();
    if (m_pOwner) m_pOwner->SetVerticalPosition(m_fScrollPercent);
}

void CScrollListToggle::Shutdown() {
    bIsOn = false;
    onToggleOffEvent();
    if (m_pOwner) m_fScrollPercent = engine::Clamp01(m_pOwner->VerticalPosition());
}

void CScrollListToggle::OnUpdate() {
    if (m_pOwner) m_pOwner->RefreshByToggle(this);
}

void CScrollListToggle::Refresh(const ScrollListData& listNode) {
    m_listNode = listNode;
    SetNumText(static_cast<int>(m_listNode.size()));
    if (bIsOn) OnUpdate();
}

void CScrollListToggle::SetNumText(int nNum) {
    if (!pPanel_Num) return;
    pPanel_Num->SetActive(!m_listNode.empty());
    if (auto* pText = pPanel_Num->GetInChildren<engine::Text>(engine::Inactive::Include))
        pText->SetText(std::to_string(nNum));
}

void CScrollListToggle::Show() {
    if (!GetNode().IsActiveSelf()) GetNode().SetActive(true);
}

void CScrollListToggle::Hide() {
    if (!GetNode().IsActiveSelf()) return;
    m_fScrollPercent = 1;
    GetNode().SetActive(false);
}

void CScrollListWithToggle::Describe(engine::Schema<CScrollListWithToggle>& schema) {
    schema.Inherit<CScrollList>();
    schema.Field("listToggle", &CScrollListWithToggle::listToggle);
}

void CScrollListWithToggle::OnInit() {
    for (const auto& pToggle : listToggle) {
        if (!pToggle) continue;
        pToggle->bIsOn = false;
        pToggle->Initialize(this);
    }
}

void CScrollListWithToggle::OnDestroyed() {
    CScrollList::OnDestroyed();
    onRefresh = nullptr;
    listToggle.clear();
    m_pCurToggle = nullptr;
}

void CScrollListWithToggle::Refresh(const ScrollListData& listNode, bool bAsync) {
    m_bAsync = bAsync;
    std::vector<ScrollListData> listGroup;
    for (const auto& pToggle : listToggle) {
        ScrollListData& group = listGroup.emplace_back();
        if (!pToggle) continue;
        for (const auto& pNode : listNode) {
            if (pNode && pNode->nClassID == pToggle->nClassID) group.push_back(pNode);
        }
        if (group.empty() && m_pCurToggle == pToggle) {
            pToggle->Shutdown();
            m_pCurToggle = nullptr;
        }
    }
    CScrollListToggle* pFirst = nullptr;
    for (std::size_t i = 0; i < listToggle.size(); ++i) {
        CScrollListToggle* pToggle = listToggle[i].Get();
        if (!pToggle) continue;
        if (listGroup[i].empty()) {
            pToggle->Hide();
            continue;
        }
        pToggle->Show();
        pToggle->Refresh(listGroup[i]);
        if (!m_pCurToggle && !pFirst) pFirst = pToggle;
    }
    if (pFirst) SetActiveToggle(pFirst);
}

void CScrollListWithToggle::RefreshByToggle(CScrollListToggle* pToggle) {
    ExRefresh(pToggle->GetDataList(), m_bAsync);
    if (onRefresh) onRefresh(pToggle->nClassID);
}

void CScrollListWithToggle::SetActiveToggle(CScrollListToggle* pToggle) {
    if (const auto pCurrent = m_pCurToggle) pCurrent->Shutdown();
    m_pCurToggle = pToggle;
    if (pToggle) pToggle->Active();
}

void CScrollListWithToggle::SetActiveToggle(int nClassID) {
    for (const auto& pToggle : listToggle) {
        if (pToggle && pToggle->nClassID == nClassID) return SetActiveToggle(pToggle.Get());
    }
}

void CScrollListWithToggle::SetToggleNum(int nClassID, int nNum) {
    for (const auto& pToggle : listToggle) {
        if (pToggle && pToggle->nClassID == nClassID) pToggle->SetNumText(nNum);
    }
}

void CScrollViewTip::Describe(engine::Schema<CScrollViewTip>& schema) {
    schema.Field("m_pScrollRect", &CScrollViewTip::m_pScrollRect);
    schema.Field("m_pTipObj", &CScrollViewTip::m_pTipObj);
    schema.Field("m_bBotTip", &CScrollViewTip::m_bBotTip);
    schema.Field("m_fTiplength", &CScrollViewTip::m_fTiplength);
}

void CScrollViewTip::OnFrame() {
    if (!m_pScrollRect || !m_pTipObj || !m_pScrollRect->viewport || !m_pScrollRect->content) return;
    const float fView = m_pScrollRect->viewport->GetRect().Size().y;
    const float fContent = m_pScrollRect->content->GetRect().Size().y;
    bool bShow = false;
    if (fContent > fView) {
        const float fPosition = m_pScrollRect->VerticalPosition();
        const float fLeft = (fContent - fView) * (m_bBotTip ? fPosition : 1 - fPosition);
        bShow = m_fTiplength < fLeft;
    }
    if (m_pTipObj->IsActiveSelf() != bShow) m_pTipObj->SetActive(bShow);
}
