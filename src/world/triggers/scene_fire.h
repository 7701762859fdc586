#pragma once

#include "engine/scene/component.h"

/// Marks its collider as fire: what burns, or goes off, when it touches it looks for this beside the collider.
class CSceneTrigger_Fire final : public engine::Component {
public:
    static void Describe(engine::Schema<CSceneTrigger_Fire>& /*schema*/) {}
};
