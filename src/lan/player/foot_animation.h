#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The legs of a player's character while it attacks on the move, on both machines.
class CLanCharacterFootAnimation : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanCharacterFootAnimation>& schema);
};

}  // namespace LAN
