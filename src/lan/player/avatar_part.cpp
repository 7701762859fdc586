#include "lan/player/avatar_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(visual parts): the networked avatar part.

void CLanAvatarPart::Describe(engine::Schema<CLanAvatarPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

}  // namespace LAN
