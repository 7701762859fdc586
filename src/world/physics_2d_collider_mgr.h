#pragma once

#include <vector>

#include "engine/physics/queries.h"

/// Finds the colliders in an area, for attacks and target seeks. Each query fills `results`, in an order that is the
/// same from run to run, and gives their number. A shape without size finds nothing.
class CPhysics2DColliderMgr {
public:
    using Colliders = std::vector<engine::Collider*>;

    static constexpr int SECTOR_POLYGON_POINT_NUM = 11;
    /// Further results are dropped.
    static constexpr std::size_t COLLIDER_ARRAY_MAX_SIZE = 1000;

    /// The process's one manager, made on first use.
    static CPhysics2DColliderMgr& Instance();

    /// Fills `results` with the colliders of those layers that the circle meets, and gives their count; none for a
    /// radius of 0 or less.
    int OverlapWithCircle(engine::Vec2 origin, float radius, Colliders& results, engine::LayerMask layerMask);
    /// The box starts at the origin and reaches `height` along the direction.
    int OverlapWithBox(engine::Vec2 origin, engine::Vec2 direction, float width, float height, Colliders& results,
                       engine::LayerMask layerMask);
    /// A fan of `angle` degrees, centred on the direction.
    int OverlapWithSector(engine::Vec2 origin, engine::Vec2 direction, float angle, float distance, Colliders& results,
                          engine::LayerMask layerMask);
    int OverlapWithCollider(const engine::Collider& collider, Colliders& results, engine::LayerMask layerMask);

private:
    enum class eColliderEnum { Box, Circle, Polygon };

    /// The pooled collider, made anew when it is missing.
    template <class T>
    static T& Pooled(engine::Ref<T>& pCollider, eColliderEnum eEnum);
    template <class T>
    static T& CreateCollider(eColliderEnum eEnum);
    /// Shows a pooled collider at the origin for the length of one query.
    int Probe(engine::Collider& probe, engine::Vec2 origin, Colliders& results, engine::LayerMask layerMask);

    engine::Ref<engine::BoxCollider> m_pBoxCollider;
    engine::Ref<engine::CircleCollider> m_pCircleCollider;
    engine::Ref<engine::PolygonCollider> m_pPolygonCollider;
};
