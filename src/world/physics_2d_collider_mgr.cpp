/*
 * Answers which colliders lie within a circle, box, sector or given collider. Each shape has one
 * pooled trigger collider, made on first use and kept across scene loads on an inactive node. A
 * shape query clears the results, rejects empty sizes, reshapes its collider and passes it to
 * Probe, which places it, switches it on for the query and off again. The pooled colliders are
 * shared state, so each query must set every property it relies on.
 */
#include "world/physics_2d_collider_mgr.h"

#include "core/math_util.h"
#include "engine/base/globals.h"
#include "engine/base/turn.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"

using engine::LayerMask;
using engine::Vec2;

namespace {

std::vector<Vec2> SectorOutline(Vec2 direction, float angle, float distance) {
    // The tip takes one point and the arc one more than its steps, so the outline has exactly
    // SECTOR_POLYGON_POINT_NUM points: a value of 12, say, would give 10 steps and 11 arc points.
    // The fan starts half the angle to one side of the direction and ends half to the other.
    constexpr int kArcSteps = CPhysics2DColliderMgr::SECTOR_POLYGON_POINT_NUM - 2;
    const Vec2 v2Edge = CVectorUtil::RotationMatrix(engine::Normalized(direction) * distance, -angle / 2);
    std::vector<Vec2> listPoint{Vec2(0)};
    for (int i = 0; i <= kArcSteps; ++i)
        listPoint.push_back(CVectorUtil::RotationMatrix(v2Edge, angle / kArcSteps * i));
    return listPoint;
}

}  // namespace

CPhysics2DColliderMgr& CPhysics2DColliderMgr::Instance() {
    return engine::Global<CPhysics2DColliderMgr>();
}

template <class T>
T& CPhysics2DColliderMgr::Pooled(engine::Ref<T>& pCollider, eColliderEnum eEnum) {
    // Also makes a new collider if the earlier one has been destroyed.
    if (!pCollider) pCollider = &CreateCollider<T>(eEnum);
    return *pCollider;
}

template <class T>
T& CPhysics2DColliderMgr::CreateCollider(eColliderEnum eEnum) {
    engine::Node& node = engine::Node::Create("Physics2DCollider_" + std::string(engine::EnumName(eEnum)));
    // Switched off before the collider is added, so it takes no part in the world outside a probe.
    node.SetActive(false);
    engine::Scenes::KeepAcrossLoads(node);
    T& collider = node.Add<T>();
    collider.SetTrigger(true);
    return collider;
}

int CPhysics2DColliderMgr::OverlapWithCircle(Vec2 origin, float radius, Colliders& results, LayerMask layerMask) {
    results.clear();
    if (radius <= 0) return 0;
    auto& circle = Pooled(m_pCircleCollider, eColliderEnum::Circle);
    circle.SetRadius(radius);
    return Probe(circle, origin, results, layerMask);
}

int CPhysics2DColliderMgr::OverlapWithBox(Vec2 origin, Vec2 direction, float width, float height, Colliders& results,
                                          LayerMask layerMask) {
    results.clear();
    if (width <= 0 || height <= 0) return 0;
    auto& box = Pooled(m_pBoxCollider, eColliderEnum::Box);
    box.SetSize({height, width});
    // Height runs along the node's x axis, and the offset puts the near edge on the origin. Width
    // 2 and height 6 cover x from 0 to 6 and y from -1 to 1 before the node is turned.
    box.SetOffset({height / 2, 0});
    box.GetNode().Face(direction);
    return Probe(box, origin, results, layerMask);
}

int CPhysics2DColliderMgr::OverlapWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                                             Colliders& results, LayerMask layerMask) {
    results.clear();
    if (angle <= 0) return 0;
    auto& polygon = Pooled(m_pPolygonCollider, eColliderEnum::Polygon);
    // A wider fan would cross itself.
    polygon.SetPoints(SectorOutline(direction, std::min(angle, engine::kFullTurn), distance));
    return Probe(polygon, origin, results, layerMask);
}

int CPhysics2DColliderMgr::OverlapWithCollider(const engine::Collider& collider, Colliders& results,
                                               LayerMask layerMask) {
    results = engine::FindOverlaps(collider, layerMask);
    // The minimum means that this can only shorten the list: matches beyond the limit are dropped
    // from the end, and the returned count is what was kept.
    results.resize(std::min(results.size(), COLLIDER_ARRAY_MAX_SIZE));
    return int(results.size());
}

int CPhysics2DColliderMgr::Probe(engine::Collider& probe, Vec2 origin, Colliders& results, LayerMask layerMask) {
    engine::Node& node = probe.GetNode();
    // Moved while still off, so the collider becomes active already in place.
    node.SetPosition(engine::ToVec3(origin));
    node.SetActive(true);
    const int nCount = OverlapWithCollider(probe, results, layerMask);
    node.SetActive(false);
    return nCount;
}
