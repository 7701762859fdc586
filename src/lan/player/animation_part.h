#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The networked animator part: plays an entity's animator states on every machine.
class CLanAnimationPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanAnimationPart>& schema);
};

}  // namespace LAN
