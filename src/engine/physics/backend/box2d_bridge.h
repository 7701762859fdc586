#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/shape.h"

namespace engine {

inline b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromBox2D(b2Vec2 v) {
    return {v.x, v.y};
}
inline b2AABB ToBox2D(const Rect& rect) {
    return {ToBox2D(rect.min), ToBox2D(rect.max)};
}

/// A convex piece as one of the library's shapes.
class Box2DShape {
public:
    explicit Box2DShape(const Convex& piece);
    /// Null for a piece without area, which the library cannot work with.
    const b2Shape* Get() const;

private:
    b2CircleShape circle_;
    b2PolygonShape polygon_;
};

}  // namespace engine
