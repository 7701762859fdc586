/*
 * Ties a behaviour to its state and entity on creation, cuts those ties on release, and passes on
 * its end.
 */
#include "player/framework/character_behavior.h"

#include "player/framework/character_base.h"

bool CCharacterBehaviorBase::Create(CCharacterStateBase* pOwner) {
    m_pOwner = pOwner;
    CCharacterBase* pCharacter = pOwner ? pOwner->character() : nullptr;
    m_pEntity = pCharacter ? pCharacter->entity() : nullptr;
    return OnCreate();
}

void CCharacterBehaviorBase::Release() {
    // Runs first, while the owner and the entity can still be reached.
    OnRelease();
    onBehaviorEnd.Clear();
    m_pOwner = nullptr;
    m_pEntity = nullptr;
}

void CCharacterBehaviorBase::End() {
    OnEnd();
    if (!onBehaviorEnd.IsEmpty()) onBehaviorEnd();
}

CCharacterBase* CCharacterBehaviorBase::character() const {
    CCharacterStateBase* pOwner = owner();
    return pOwner ? pOwner->character() : nullptr;
}
