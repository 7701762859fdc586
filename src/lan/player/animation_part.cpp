#include "lan/player/animation_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(visual parts): the networked animator part.

void CLanAnimationPart::Describe(engine::Schema<CLanAnimationPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

}  // namespace LAN
