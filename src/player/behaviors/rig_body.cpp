/*
 * Looks for a character's rig by a runtime cast, so a null character or one whose class has no rig
 * gives null, and the calls that build on it then do nothing.
 */
#include "player/behaviors/rig_body.h"

#include "player/behaviors/attack/attack_rig.h"
#include "player/framework/character_base.h"

IAttackRig* RigOf(CCharacterBase* pCharacter) {
    return dynamic_cast<IAttackRig*>(pCharacter);
}

engine::Slider* RigBar(CCharacterBase* pCharacter) {
    const IAttackRig* pRig = RigOf(pCharacter);
    return pRig ? pRig->GetOperateBar() : nullptr;
}

void PlayRigBody(CCharacterBase* pCharacter, eCharacterAnimationEnum eAnimation, float fSpeed,
                 engine::Callback<> onTrigger, engine::Callback<> onEnd, bool bKeep) {
    const IAttackRig* pRig = RigOf(pCharacter);
    // Without a body neither callback is ever called.
    if (CCharacterAnimationPart* pBody = pRig ? pRig->GetAnimationPart() : nullptr)
        pBody->PlayAnimation(eAnimation, fSpeed, std::move(onTrigger), std::move(onEnd), bKeep);
}
