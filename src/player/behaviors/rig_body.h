#pragma once

#include "engine/base/signal.h"
#include "player/framework/character_animation_part.h"

class CCharacterBase;
class IAttackRig;
namespace engine {
class Slider;
}

/// What the character of a behaviour carries for its behaviours to drive; null for a character without it.
IAttackRig* RigOf(CCharacterBase* pCharacter);
/// The progress bar over that character's head; null for a character without one.
engine::Slider* RigBar(CCharacterBase* pCharacter);

/// Plays an animation of that character's body; nothing for a character without one.
void PlayRigBody(CCharacterBase* pCharacter, eCharacterAnimationEnum eAnimation, float fSpeed = 1,
                 engine::Callback<> onTrigger = {}, engine::Callback<> onEnd = {}, bool bKeep = false);
