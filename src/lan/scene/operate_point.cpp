/*
 * Tracks which operate points are shown and which one the own player can currently work. Points
 * enter and leave one global record as they are enabled and disabled; the manager on the own
 * character collects the points it touches and regularly has the nearest chosen as current. The
 * current point and the position signal live in that same record, so static accessors reach them
 * without a manager at hand.
 */
#include "lan/scene/operate_point.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/base/globals.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_functions.h"
#include "world/points/operate_point_rules.h"

namespace LAN {

namespace {

struct sLanOperatePoints {
    std::vector<engine::Ref<CLanOperatePoint>> m_listAll;
    engine::Ref<CLanOperatePoint> pCurPoint;
    engine::Signal<engine::Vec2> onUpdatePosition;
};

sLanOperatePoints& Points() {
    return engine::Global<sLanOperatePoints>();
}

}  // namespace

void CLanOperatePoint::Describe(engine::Schema<CLanOperatePoint>& schema) {
    DescribePoint(schema);
    schema.Field("pTargetFSMFunction", &CLanOperatePoint::pTargetFSMFunction);
    schema.Method("ReqOnClickOperatePoint", &CLanOperatePoint::ReqOnClickOperatePoint);
}

std::vector<CLanOperatePoint*> CLanOperatePoint::GetAll() {
    std::vector<CLanOperatePoint*> listAll;
    for (const auto& pPoint : Points().m_listAll) {
        // References whose point is gone are skipped, so callers get no null entries.
        if (pPoint) listAll.push_back(pPoint.Get());
    }
    return listAll;
}

void CLanOperatePoint::ReqOnClickOperatePoint() {
    if (!OperatePointRules::MayClick(GetNode())) return;
    if (CLanFSMFunction_Base* pFunction = pTargetFSMFunction.Get()) pFunction->Trigger(0, CLanMainCharacter::nNetId());
}

void CLanOperatePoint::OnEnabled() {
    Points().m_listAll.emplace_back(this);
}

void CLanOperatePoint::OnDisabled() {
    std::erase(Points().m_listAll, engine::Ref(this));
}

void CLanOperatePointManager::Describe(engine::Schema<CLanOperatePointManager>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

engine::Signal<engine::Vec2>& CLanOperatePointManager::onUpdatePosition() {
    return Points().onUpdatePosition;
}

CLanOperatePoint* CLanOperatePointManager::CurPoint() {
    return Points().pCurPoint.Get();
}

bool CLanOperatePointManager::IsOwn() const {
    const CLanEntity* pEntity = entity();
    // The null test matters: without it, a missing entity would equal a missing local player and
    // count as own.
    return pEntity && pEntity == CLanMainCharacter::localPlayer();
}

void CLanOperatePointManager::OnEnabled() {
    if (!IsOwn()) return;
    // Starts the counter at its limit, so the Scan below does its work at once.
    m_nFrameRateCount = UPDATE_FRAME_RATE;
    Scan();
}

void CLanOperatePointManager::OnFrame() {
    if (IsOwn()) Scan();
}

void CLanOperatePointManager::Scan() {
    // After a scan the count is 0; ten calls raise it to 10 and the eleventh scans. Calls from the
    // trigger handlers count too, so a touch brings the next scan closer but does not force one.
    if (m_nFrameRateCount < UPDATE_FRAME_RATE) {
        ++m_nFrameRateCount;
        return;
    }
    m_nFrameRateCount = 0;
    const engine::Vec3 v3Here = GetNode().Position();
    // Listeners run before the new choice, so CurPoint still gives the previous point to them.
    onUpdatePosition()(engine::Vec2(v3Here));
    OperatePointRules::ChooseNearest(m_listPoint, Points().pCurPoint, v3Here);
}

void CLanOperatePointManager::OnTriggerEntered(engine::Collider& other) {
    if (!IsActiveAndEnabled() || !IsOwn()) return;
    CLanOperatePoint* pPoint = other.GetNode().Get<CLanOperatePoint>();
    if (!pPoint || std::ranges::find(m_listPoint, engine::Ref(pPoint)) != m_listPoint.end()) return;
    m_listPoint.emplace_back(pPoint);
    Scan();
}

void CLanOperatePointManager::OnTriggerLeft(engine::Collider& other) {
    if (!IsActiveAndEnabled() || !IsOwn()) return;
    CLanOperatePoint* pPoint = other.GetNode().Get<CLanOperatePoint>();
    const auto found = std::ranges::find(m_listPoint, engine::Ref(pPoint));
    if (!pPoint || found == m_listPoint.end()) return;
    m_listPoint.erase(found);
    // The current point is dropped at once, as the Scan below may only count and leave the choice
    // to a later frame.
    if (Points().pCurPoint.Get() == pPoint) {
        pPoint->OnCharacterExitIn();
        pPoint->isCurrent = false;
        Points().pCurPoint = nullptr;
    }
    Scan();
}

}  // namespace LAN

// Pairs with the extern declaration in the header, which keeps other sources from instantiating
// the template themselves.
template class TOperatePointDisplay<LAN::CLanOperatePoint, LAN::CLanOperatePointManager>;
