/*
 * Shows the state of operate points in the world: markers, a node that follows a target, a hit
 * point bar and the tool window. The markers subscribe while enabled, to their points' enter and
 * exit signals and to the position that the manager raises at each scan, and turn both into one
 * animation state. The bar and the tool window subscribe once, on creation, and only for tool
 * points. Since the enter signal repeats at every scan while a point stays current, its handlers
 * must bear being called again.
 */
#include "world/points/point_displays.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "hud/slider_follow.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kFollowTimerID = 0;
constexpr float kFollowCheckSeconds = 1;

}  // namespace

// The enumerator's own name picks the animation, so renaming one means renaming the animation too.
// The state is kept even when the animator has gone.
void COperatePointMarker::Play(eOperatePointMarkState eState) {
    m_eState = eState;
    if (auto* pAnimator = m_pAnimator.Get()) pAnimator->Play(engine::EnumName(eState));
}

void COperatePointMarker::OnEnterIn() {
    Play(eOperatePointMarkState::enter_in);
}

void COperatePointMarker::OnExitIn() {
    Play(eOperatePointMarkState::exit_in);
}

// A current point's marker keeps its state however far the player goes.
void COperatePointMarker::OnUpdatePosition(engine::Vec2 v2CurPos) {
    using enum eOperatePointMarkState;
    const float fDistance = glm::distance(engine::Vec2(MarkerNode().Position()), v2CurPos);
    // With nothing on offer even a current marker goes down, once; one still at Null has played
    // nothing and stays so.
    if (!Offers()) {
        if (m_eState != Null && m_eState != exit_out) Play(exit_out);
        return;
    }
    // With m_fOut 3, a fresh marker plays enter_out at distance 2 and exit_out at 4, while exactly
    // 3 changes nothing. After exit_in it keeps that state while the player is near, and only
    // going beyond m_fOut moves it on to exit_out.
    if (fDistance < m_fOut && (m_eState == Null || m_eState == exit_out)) Play(enter_out);
    if (fDistance > m_fOut && (m_eState == Null || m_eState == enter_out || m_eState == exit_in)) Play(exit_out);
}

// Matches the extern template in the header, which only forward-declares both classes; the member
// functions are built here, where their definitions are included.
template class TOperatePointDisplay<COperatePoint, COperatePointManager>;

void COperatePointDisplayByList::Describe(engine::Schema<COperatePointDisplayByList>& schema) {
    schema.Field("m_fOut", &COperatePointDisplayByList::m_fOut);
    schema.Field("m_listPoint", &COperatePointDisplayByList::m_listPoint);
}

bool COperatePointDisplayByList::Offers() const {
    return std::ranges::any_of(m_listPoint, [](const engine::Ref<COperatePoint>& pPoint) {
        return pPoint && pPoint->GetNode().IsActiveInHierarchy();
    });
}

void COperatePointDisplayByList::OnCreated() {
    m_pAnimator = GetNode().GetInChildren<engine::Animator>(engine::Inactive::Include);
    if (m_listPoint.empty() || !m_pAnimator) GetNode().SetActive(false);
}

void COperatePointDisplayByList::OnEnabled() {
    // When the current point changes from one of the list to another, ChooseNearest sends the old
    // one's exit before the new one's enter, so the shared marker ends in enter_in.
    for (const auto& pPoint : m_listPoint) {
        if (!pPoint) continue;
        m_subscriptions.Add(*pPoint, &COperatePoint::onEnterIn, this, &COperatePointDisplayByList::OnEnterIn);
        m_subscriptions.Add(*pPoint, &COperatePoint::onExitIn, this, &COperatePointDisplayByList::OnExitIn);
    }
    m_subscriptions.Add(COperatePointManager::onUpdatePosition, this, &COperatePointDisplayByList::OnUpdatePosition);
    // Forgets the last state without playing anything, so the next position received decides
    // afresh.
    Reset();
}

void COperatePointDisplayByList::OnDisabled() {
    m_subscriptions.Clear();
    Reset();
}

void COperatePointFollow::Describe(engine::Schema<COperatePointFollow>& schema) {
    schema.Field("m_pTarget", &COperatePointFollow::m_pTarget);
}

// The timer runs on while the follower is hidden, so that it comes back with its target.
void COperatePointFollow::OnCreated() {
    Timers::Repeat(this, kFollowTimerID, kFollowCheckSeconds);
}

void COperatePointFollow::OnDestroyed() {
    Timers::Cancel(this, kFollowTimerID);
}

void COperatePointFollow::OnLateFrame() {
    if (auto* pTarget = m_pTarget.Get()) GetNode().SetPosition(pTarget->Position());
}

// Compares its own switch with the target's visibility in the whole hierarchy, so hiding a parent
// of the target hides the follower too. Once the target is gone the follower stays as it was.
// OnEnabled calls this as well, to avoid waiting up to a second.
void COperatePointFollow::OnTimer(int /*dwEventID*/) {
    const auto* pTarget = m_pTarget.Get();
    if (pTarget && GetNode().IsActiveSelf() != pTarget->IsActiveInHierarchy()) {
        GetNode().SetActive(pTarget->IsActiveInHierarchy());
    }
}

// Subscribes here and not on enabling, because the bar hides its own node and must still hear Show
// while hidden. Points that no tool works down leave it hidden.
void COperatePointHP::OnCreated() {
    m_pPoint = GetNode().GetInParents<COperatePoint>();
    GetNode().SetActive(false);
    if (!m_pPoint || !m_pPoint->CanDestroyByTool()) return;
    m_subscriptions.Add(*m_pPoint, &COperatePoint::onEnterIn, this, &COperatePointHP::Show);
    m_subscriptions.Add(*m_pPoint, &COperatePoint::onExitIn, this, &COperatePointHP::Hide);
}

void COperatePointHP::OnDestroyed() {
    if (!m_pPoint) return;
    m_subscriptions.Clear();
}

void COperatePointHP::Show() {
    if (!GetNode().IsActiveSelf()) GetNode().SetActive(true);
}

void COperatePointHP::Hide() {
    if (GetNode().IsActiveSelf()) GetNode().SetActive(false);
}

void COperatePointHP::OnFrame() {
    auto* pBar = GetNode().Get<CUISliderFollow>();
    const auto* pPoint = m_pPoint.Get();
    if (!pBar || !pPoint) return;
    // The casts keep the fraction: 3 of 4 gives 0.75, where whole numbers would give 0. A maximum
    // of 0 shows an empty bar instead of dividing by it.
    pBar->SetValue(
        pPoint->nToolHPMax == 0 ? 0 : static_cast<float>(pPoint->GetHP()) / static_cast<float>(pPoint->nToolHPMax));
}

void COperatePointShowToolUI::OnCreated() {
    m_pOperatePoint = GetNode().Get<COperatePoint>();
    if (!m_pOperatePoint) return SetEnabled(false);
    if (m_pOperatePoint->OperatePointEnum != eOperatePointEnum::Tool || m_pOperatePoint->listToolID.empty()) return;
    m_subscriptions.Add(*m_pOperatePoint, &COperatePoint::onEnterIn, this, &COperatePointShowToolUI::OnEnterIn);
    m_subscriptions.Add(*m_pOperatePoint, &COperatePoint::onExitIn, this, &COperatePointShowToolUI::OnExitIn);
}

void COperatePointShowToolUI::OnDestroyed() {
    m_subscriptions.Clear();
    m_pOperatePoint = nullptr;
}

// The window ignores a show while it is shown, so the repeated calls do not open it again.
void COperatePointShowToolUI::OnEnterIn() {
    const auto* pPoint = m_pOperatePoint.Get();
    auto* pWindow = FindWnd(eUIWnd::UI_Game_ToolInformation);
    if (!pPoint || !pWindow) return;
    pWindow->Show(sUI_Game_ToolInformation{.listTool = pPoint->GetToolIDList(), .pWorldTransform = &GetNode()});
}

// A change of current point sends the old exit first, so this hide comes before the new point's
// show and does not close it.
void COperatePointShowToolUI::OnExitIn() {
    if (auto* pWindow = FindWnd(eUIWnd::UI_Game_ToolInformation)) pWindow->Hide();
}
