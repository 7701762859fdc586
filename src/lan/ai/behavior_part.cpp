#include "lan/ai/behavior_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(creatures): the behaviour queue of networked creatures.

void CLanBehaviorPart::Describe(engine::Schema<CLanBehaviorPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

}  // namespace LAN
