#pragma once

#include <map>

#include "engine/base/object.h"
#include "player/framework/character_behavior.h"

/// Which behaviour class each id makes, for one kind of character.
class CBehaviorMakerTable {
public:
    using Maker = engine::Owned<CCharacterBehaviorBase> (*)();

    /// None for id 0 and for an id that nobody has listed.
    engine::Owned<CCharacterBehaviorBase> Make(int nBehaviorEnum) const;
    /// A second maker for one id replaces the first.
    void Add(eCharacterBehaviorEnum eBehavior, Maker maker) { m_dicMaker[static_cast<int>(eBehavior)] = maker; }

private:
    std::map<int, Maker> m_dicMaker;
};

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
