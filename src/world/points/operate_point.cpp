/*
 * Finds the point that the main character can operate and decides whether a click on a point
 * passes. Colliders entering the manager's trigger put their points on its list; a scan then
 * raises the manager's position for the markers and lets ChooseNearest pick the current point,
 * which tells the old and the new one through their signals. Clicks take a separate path through
 * ReqOnClickOperatePoint, which asks the rules and the hit points before the bound event. A point
 * joins the scene manager's list once it is both launched and active, and leaves it on disable or
 * release.
 */
#include "world/points/operate_point.h"
#include "world/points/operate_point_rules.h"

#include "core/events.h"
#include "engine/base/globals.h"
#include "engine/render/sprite.h"
#include "hud/input/input_main_character.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

struct sOperatePointManagers {
    engine::Signal<engine::Vec2> onUpdatePosition;
};

COperatePoint* PointOf(const engine::Collider& other) {
    return other.GetNode().Get<COperatePoint>();
}

}  // namespace

void COperatePoint::Describe(engine::Schema<COperatePoint>& schema) {
    DescribePoint(schema);
    schema.Field("onClickVantorEvent", &COperatePoint::onClickVantorEvent);
    schema.Field("onReduceHPEvent", &COperatePoint::onReduceHPEvent);
    schema.Field("bLoopInvoke", &COperatePoint::bLoopInvoke);
    schema.Field("OperatePointEnum", &COperatePoint::OperatePointEnum);
    schema.Field("AnimationID", &COperatePoint::AnimationID);
    schema.Field("fTagObjPlayAnimationTime", &COperatePoint::fTagObjPlayAnimationTime);
    schema.Field("nToolHPMax", &COperatePoint::nToolHPMax);
    schema.Field("listToolID", &COperatePoint::listToolID);
    schema.Method("ResetHP", &COperatePoint::ResetHP);
}

bool OperatePointRules::MayClick(const engine::Node& point) {
    return !IsWndVisible(eUIWnd::UI_Common_Loading) && Events::Vote(eMSG::Vote_ClickOperate) &&
           point.IsActiveInHierarchy();
}

bool OperatePointRules::MayClickFail(const engine::Node& point) {
    return !IsWndVisible(eUIWnd::UI_Common_Loading) && point.IsActiveInHierarchy();
}

void COperatePoint::ReqOnClickOperatePoint() {
    if (!OperatePointRules::MayClick(GetNode())) return;
    // With nToolHPMax 3, a tool point refuses clicks at 3, 2 and 1 and lets one through at 0. The
    // refill comes before the event, so listeners already read 3 again.
    if (CanDestroyByTool() && !IsDestroyed()) return;
    m_nToolHPCur = nToolHPMax;
    onClickVantorEvent();
}

void COperatePoint::ReduceHP(int nHP) {
    // A blow of 5 on 3 left gives max(-2, 0) = 0, the exact value that IsDestroyed tests for. The
    // event follows the store, so listeners read the new number.
    m_nToolHPCur = std::max(m_nToolHPCur - nHP, 0);
    onReduceHPEvent();
}

void COperatePoint::Register() {
    if (auto* pScene = CGameSceneMgr::Instance()) pScene->AddOperatePoint(this);
    Events::Fire(eMSG::OperatePoint_Show);
}

// An OnEnabled before the launch registers nothing, so an active point registers here; one
// launched while hidden waits for its next OnEnabled.
void COperatePoint::OnMonoLaunchActive() {
    m_bMonoActive = true;
    if (GetNode().IsActiveInHierarchy()) Register();
}

void COperatePoint::OnEnabled() {
    if (m_bMonoActive) Register();
}

void COperatePoint::OnDisabled() {
    if (auto* pScene = CGameSceneMgr::Find()) pScene->RemoveOperatePoint(this);
}

void COperatePoint::OnMonoLaunchRelease() {
    if (auto* pScene = CGameSceneMgr::Find()) pScene->RemoveOperatePoint(this);
}

engine::Signal<engine::Vec2>& COperatePointManager::onUpdatePosition() {
    return engine::Global<sOperatePointManagers>().onUpdatePosition;
}

void COperatePointManager::OnMonoLaunchRelease() {
    if (auto* pCurrent = m_pCurPoint.Get()) pCurrent->OnCharacterExitIn();
    m_bDestroyed = true;
}

void COperatePointManager::OnEnabled() {
    if (auto* pInput = FindWnd<CUI_Game_Input_MainCharacter>()) pInput->BindOpreatePointManager(this);
    // A full counter makes the Scan below choose at once.
    m_nFrameRateCount = UPDATE_FRAME_RATE;
    Scan();
}

void COperatePointManager::OnDisabled() {
    if (auto* pInput = FindWnd<CUI_Game_Input_MainCharacter>()) pInput->UnBindOpreatePointManager(this);
}

void COperatePointManager::OnFrame() {
    Scan();
}

// Of equally near points the one that came first stays.
void COperatePointManager::Scan() {
    if (m_bDestroyed) return;
    // Ten calls raise the counter from 0 to 10 and the eleventh scans; calls from the trigger
    // handlers count as well as frames.
    if (m_nFrameRateCount < UPDATE_FRAME_RATE) {
        ++m_nFrameRateCount;
        return;
    }
    m_nFrameRateCount = 0;
    const engine::Vec3 v3Here = GetNode().Position();
    onUpdatePosition()(engine::Vec2(v3Here));

    OperatePointRules::ChooseNearest(m_listPoint, m_pCurPoint, v3Here);
}

void COperatePointManager::OnTriggerEntered(engine::Collider& other) {
    if (!IsActiveAndEnabled() || m_bDestroyed) return;
    COperatePoint* pPoint = PointOf(other);
    if (!pPoint || std::ranges::find(m_listPoint, engine::Ref(pPoint)) != m_listPoint.end()) return;
    m_listPoint.emplace_back(pPoint);
    Scan();
}

void COperatePointManager::OnTriggerLeft(engine::Collider& other) {
    if (!IsActiveAndEnabled()) return;
    COperatePoint* pPoint = PointOf(other);
    const auto found = std::ranges::find(m_listPoint, engine::Ref(pPoint));
    if (!pPoint || found == m_listPoint.end()) return;
    m_listPoint.erase(found);
    if (m_pCurPoint.Get() != pPoint) return;
    // The exit is sent and the current point cleared here because the Scan below may only advance
    // the counter; when it does choose, it finds no old point and sends no second exit.
    pPoint->OnCharacterExitIn();
    pPoint->isCurrent = false;
    m_pCurPoint = nullptr;
    Scan();
}
