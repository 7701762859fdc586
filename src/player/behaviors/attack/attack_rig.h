#pragma once

#include "engine/base/math.h"

class CCharacterAnimationPart;
class CUIOperationAttack;
class CUIOperationPlace;
namespace engine {
class Slider;
}

/// What a character carries for its attack behaviours to drive: its body animation and legs, the three aiming
/// indicators, the progress bar over its head and its noise. A character that lacks one answers null or does nothing.
class IAttackRig {
public:
    virtual CCharacterAnimationPart* GetAnimationPart() const = 0;
    virtual CUIOperationAttack* GetAttackIndicator_Near() const = 0;
    virtual CUIOperationAttack* GetAttackIndicator_Far() const = 0;
    virtual CUIOperationPlace* GetPlaceIndicator() const = 0;
    virtual engine::Slider* GetOperateBar() const = 0;

    /// The legs play their own walk while the body aims.
    virtual void ShowFoot() = 0;
    virtual void HideFoot() = 0;
    /// The legs walk along the direction, turned toward it.
    virtual void WalkFoot(engine::Vec2 v2Dir) = 0;
    virtual void StopFoot() = 0;

    /// One noise of that radius, in world units, from the character.
    virtual void MakeNoise(float fRadius) = 0;

protected:
    ~IAttackRig() = default;
};
