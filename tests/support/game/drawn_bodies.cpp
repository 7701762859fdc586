/*
 * Builds one translucent polygon for each convex piece of the enabled, non-trigger colliders, all
 * as children of one new node. The shapes are taken once, so they do not follow bodies that move
 * later.
 */
#include "support/game/drawn_bodies.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/shape.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"

engine::Node& DrawBodies() {
    engine::Node& paint = engine::Node::Create("DrawnBodies");
    for (const engine::Collider* pCollider : engine::Scenes::FindAll<engine::Collider>()) {
        if (pCollider->IsTrigger() || !pCollider->IsEnabled()) continue;
        // A collider with no body attached is painted as scenery.
        const bool bMoves = pCollider->GetBody() != nullptr;
        for (const engine::Convex& piece : pCollider->WorldShape().pieces) {
            std::vector<engine::Vec2> listCorner;
            if (piece.IsCircle()) {
                constexpr int kSides = 24;
                // The circle's centre is corners[0]. The 24 points stand 15 degrees apart, so
                // number 6 lies a quarter turn round, straight along y from the centre; the sides
                // between them run slightly inside the true edge.
                for (int nSide = 0; nSide < kSides; ++nSide) {
                    const float fAngle = 2 * std::numbers::pi_v<float> * float(nSide) / kSides;
                    listCorner.push_back(piece.corners[0] +
                                         piece.radius * engine::Vec2(std::cos(fAngle), std::sin(fAngle)));
                }
            } else {
                listCorner.assign(piece.Corners().begin(), piece.Corners().end());
            }
            auto& shape = engine::Node::Create("Body", &paint).Add<engine::PolygonRenderer>();
            shape.SetPoints(std::move(listCorner));
            shape.SetColor(bMoves ? engine::Color{0.1f, 0.3f, 1, 0.45f} : engine::Color{1, 0.1f, 0.1f, 0.45f});
            shape.SetSortingLayer(engine::SortingLayer::Effects);
        }
    }
    return paint;
}
