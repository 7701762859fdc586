#pragma once

#include "engine/scene/schema.h"

/// The home area of fight objects: a circle around this node.
class CTerritory final : public engine::Component {
public:
    static void Describe(engine::Schema<CTerritory>& schema) { schema.Field("fRadius", &CTerritory::fRadius); }

    float fRadius = 5;
};
