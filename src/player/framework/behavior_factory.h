#pragma once

#include "engine/base/object.h"
#include "player/framework/character_behavior.h"

/// Makes a new behaviour for an id; nothing is pooled. Each folder that builds behaviours lists them here from its
/// register function.
class CCharacterBehaviorFactory {
public:
    using Maker = engine::Owned<CCharacterBehaviorBase> (*)();

    /// None for an id that nobody has listed.
    static engine::Owned<CCharacterBehaviorBase> Get(int nBehaviorEnum);

    /// A second maker for one id replaces the first.
    static void Register(eCharacterBehaviorEnum eBehavior, Maker maker);
    template <class T>
    static void Register(eCharacterBehaviorEnum eBehavior) {
        Register(eBehavior, [] { return engine::Owned<CCharacterBehaviorBase>(engine::MakeOwned<T>()); });
    }
};
