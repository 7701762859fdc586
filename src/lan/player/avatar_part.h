#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The looks of a player's character, the same on both machines.
class CLanAvatarPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanAvatarPart>& schema);
};

}  // namespace LAN
