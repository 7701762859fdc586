#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The networked behaviour queue of a creature, run on the host.
class CLanBehaviorPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanBehaviorPart>& schema);
};

}  // namespace LAN
