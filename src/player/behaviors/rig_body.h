#pragma once

#include "engine/base/signal.h"
#include "player/framework/character_animation_part.h"

class CCharacterBase;
class IAttackRig;

/// What the character of a behaviour carries for its behaviours to drive; null for a character without it.
IAttackRig* RigOf(CCharacterBase* pCharacter);

/// Plays an animation of that character's body; nothing for a character without one.
void PlayRigBody(CCharacterBase* pCharacter, eCharacterAnimationEnum eAnimation, float fSpeed = 1,
                 engine::Callback<> onTrigger = {}, engine::Callback<> onEnd = {}, bool bKeep = false);
