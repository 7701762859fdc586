#pragma once

#include "lan/entities/lan_entity.h"
#include "player/framework/behavior_factory.h"
#include "player/framework/character_base.h"
#include "player/framework/character_behavior.h"

namespace LAN {

class CLanCharacterBase;

/// A state of a networked character: the single-player state, whose character is a networked one.
class CLanCharacterStateBase : public CCharacterStateBase {
public:
    CLanCharacterBase* character() const;
    CLanEntity* entity() const;
};

/// What a networked character does while one of its states is current.
class CLanCharacterBehaviorBase : public CCharacterBehaviorBase {
public:
    CLanCharacterBase* character() const;
    /// The character's entity; null once released.
    CLanEntity* entity() const;

protected:
    using CCharacterBehaviorBase::CCharacterBehaviorBase;
};

/// Makes the networked character's behaviours by id. Each folder that builds them lists them from its register
/// function.
class CLanCharacterBehaviorFactory {
public:
    /// None for an id that nobody has listed: the networked character has no dead behaviour and no single-player
    /// operations.
    static engine::Owned<CCharacterBehaviorBase> Get(int nEnumID);

    /// Lists the maker of that behaviour for the process; a second maker for one id replaces the first.
    static void Register(eCharacterBehaviorEnum eBehavior, CBehaviorMakerTable::Maker maker);
    template <class T>
    static void Register(eCharacterBehaviorEnum eBehavior) {
        Register(eBehavior, [] { return engine::Owned<CCharacterBehaviorBase>(engine::MakeOwned<T>()); });
    }
};

/// The part that makes a networked entity a controllable character. Its states exist only on its player's machine,
/// where the local-player start seeds its properties from its row of the character table and the local property
/// system and the concrete character builds them; elsewhere it has none, and switching and input do nothing.
/// Template data starts and stops it (`Active`, `ShutDown`).
class CLanCharacterBase : public CLanEntityPartNetBase, public CCharacterStateTable {
public:
    static void Describe(engine::Schema<CLanCharacterBase>& schema);

    /// Starts the current state, then the concrete character.
    void Active();
    /// Stops the concrete character, then its current state.
    void ShutDown();

    engine::Owned<CCharacterBehaviorBase> MakeBehavior(int nBehaviorEnum) const override;
    engine::Node& StatesNode() const override { return GetNode(); }

protected:
    virtual void OnRelease() {}
    virtual void OnActive() = 0;
    virtual void OnShutDown() = 0;
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}

    void OnStartLocalPlayer() override;
    int CustomIDForLog() const override;

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    void SeedProperties() const;
};

}  // namespace LAN
