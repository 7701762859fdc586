#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

/// Turns an entity's facing.
// TODO: the part itself, its registration, and CEntity::rotationPart.
class CRotationPart : public engine::Component {
public:
    void Rotate2Point(engine::Vec3 /*v3Pos*/, bool /*bImmediately*/) {}
};
