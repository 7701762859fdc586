#pragma once

// The shared transition bases' steps that need the game's entity; included where a game instantiates them.

#include "ai/transition_base.h"
#include "combat/entity_parts.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

template <class TSide>
engine::Node* TAITransition<TSide>::transform() const {
    Entity* pEntity = entity();
    return pEntity ? &pEntity->GetNode() : nullptr;
}

template <class TSide>
typename TAITransition<TSide>::FightObj* TAITransition<TSide>::fightObj() const {
    return EntityParts::FightOf(entity());
}

template <class TBase>
void TAITransition_TimeCount<TBase>::OnActive() {
    if (m_bResetWhenActive) m_fTimeCount = 0;
}

template <class TBase>
void TAITransition_TimeCount<TBase>::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (!CheckAchieve()) return;
    m_fTimeCount = 0;
    this->Trigger();
}
