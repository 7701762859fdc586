#include "lan/scene/fsm_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(scene state machine): states, triggers and their relay.

void CLanFSMPart::Describe(engine::Schema<CLanFSMPart>& schema) {
    schema.Inherit<engine::NetComponent>();
}

int CLanFSMPart::GetCurStateID() const {
    return 0;
}

}  // namespace LAN
