#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The body animations of a player's character, played on its player's machine and shown on the other.
class CLanCharacterAnimationPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanCharacterAnimationPart>& schema);
};

}  // namespace LAN
