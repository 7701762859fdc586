#pragma once

#include "combat/properties/prop_value.h"
#include "engine/base/object.h"
#include "engine/base/uid.h"

// What an entity of either game carries under the same names, reached through an entity that may be absent: null
// without the entity, or without the part.
namespace EntityParts {

template <class TEntity>
auto* FightOf(const TEntity* pEntity) {
    return pEntity ? pEntity->fightObj.Get() : nullptr;
}

template <class TEntity>
auto* FightOf(const engine::Ref<TEntity>& pEntity) {
    return FightOf(pEntity.Get());
}

template <class TEntity>
auto* BehaviorsOf(const TEntity* pEntity) {
    return pEntity ? pEntity->behaviorPart.Get() : nullptr;
}

template <class TEntity>
auto* PropertiesOf(const TEntity* pEntity) {
    return pEntity ? pEntity->propertyPart.Get() : nullptr;
}

/// The entity's custom id, under which the character's own records are kept; 0 without the entity.
template <class TEntity>
int CustomIDOf(const TEntity* pEntity) {
    return pEntity ? pEntity->nCustomID : 0;
}

/// The final value (`AfterCul`) of the entity's property under the key; the default without the entity or its
/// property part.
template <class TEntity>
int FinalPropertyOf(const TEntity* pEntity, int nKey, int nDefault = 0) {
    auto* pProperties = PropertiesOf(pEntity);
    return pProperties ? pProperties->GetValue(ePropValueType::AfterCul, nKey, nDefault) : nDefault;
}

/// The entity's id: a field of the single-player game's entity, asked of the networked one.
template <class TEntity>
engine::Uid UidOf(const TEntity& entity) {
    if constexpr (requires { entity.UID(); }) {
        return entity.UID();
    } else {
        return entity.UID;
    }
}

}  // namespace EntityParts
