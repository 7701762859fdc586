#pragma once

#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

/// The home area of fight objects: a circle around this node, on the ground plane. Rules differ on the rim: a place
/// to move to must lie inside it (`Holds`), while whoever stands on it has not yet left (`IsBeyond`).
class CTerritory final : public engine::Component {
public:
    static void Describe(engine::Schema<CTerritory>& schema) { schema.Field("fRadius", &CTerritory::fRadius); }

    /// Nearer to the centre than the radius.
    bool Holds(engine::Vec3 v3Pos) const { return Distance(v3Pos) < fRadius; }
    /// Farther from the centre than the radius.
    bool IsBeyond(engine::Vec3 v3Pos) const { return Distance(v3Pos) > fRadius; }

    float fRadius = 5;

private:
    float Distance(engine::Vec3 v3Pos) const { return engine::PlanarDistance(GetNode().Position(), v3Pos); }
};
