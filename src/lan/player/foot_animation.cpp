#include "lan/player/foot_animation.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(visual parts): the foot animation.

void CLanCharacterFootAnimation::Describe(engine::Schema<CLanCharacterFootAnimation>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

}  // namespace LAN
