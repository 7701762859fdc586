#include "lan/player/character_animation_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(visual parts): the character animation part.

void CLanCharacterAnimationPart::Describe(engine::Schema<CLanCharacterAnimationPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

}  // namespace LAN
