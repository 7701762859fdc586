#pragma once

#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "engine/base/subscriptions.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"

namespace engine {
template <class T>
class Schema;
}

namespace LAN {

class CLanEntity;

/// An area of a two-player scene that reports the networked entities coming in, staying and going out, once each
/// whatever number of colliders they have, and the players' characters apart. Every machine runs its own, since both
/// simulate the same bodies.
class CLanColliderTrigger : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CLanColliderTrigger>& schema);

    /// The networked entities inside now, in order of entry.
    const std::vector<engine::Ref<CLanEntity>>& Inside() const { return m_listEntity; }

    engine::BoundCalls onCharacterEnterVantorEvent;
    engine::Signal<CLanEntity*> onEntityEnter, onEntityStay, onEntityExit;
    engine::Signal<CLanEntity*> onCharacterEnter, onCharacterStay, onCharacterExit;

private:
    void OnCreated() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerStayed(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

    /// The entity of that collider, when it is the entity's own body.
    static CLanEntity* EntityOf(const engine::Collider& other);
    static bool IsCharacter(const CLanEntity& entity);
    bool Contains(const CLanEntity& entity) const;
    void Enter(CLanEntity& entity);

    std::vector<engine::Ref<CLanEntity>> m_listEntity;
};

/// A part beside an area trigger; without one it removes itself.
class CLanColliderTriggerPart : public engine::Component {
public:
    static void Describe(engine::Schema<CLanColliderTriggerPart>& /*schema*/) {}

protected:
    void OnCreated() override;

    engine::Ref<CLanColliderTrigger> m_pLanColliderTrigger;
};

/// Gives the players' characters inside the listed buffs that they accept, at once and then every second. Only the
/// host gives them; the buffs land on the machine that runs each character.
class CLanColliderTriggerPart_CharacterAddBuff final : public CLanColliderTriggerPart {
public:
    static void Describe(engine::Schema<CLanColliderTriggerPart_CharacterAddBuff>& schema);

    /// Keeps the character and gives it the buffs at once.
    void OnCharacterEnter(CLanEntity* pEntity);
    /// Forgets the character; the buffs it has keep their own time.
    void OnCharacterExit(CLanEntity* pEntity);
    /// On the host, sends each listed buff that the character accepts to the machine that runs it, and restarts its
    /// second; elsewhere only the second restarts.
    void Execute(CLanEntity* pEntity);

    std::vector<int> listBuffID;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    /// Each entity inside with the scene time of its last buff, in order of entry.
    std::vector<std::pair<engine::Ref<CLanEntity>, float>> m_dicEntity;
    /// What it hears of other objects' signals, from `OnEnabled` to `OnDisabled`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Gives every living entity inside that accepts it one buff, at most once a second, from the host.
class CLanColliderTriggerPart_UnitAddBuff final : public CLanColliderTriggerPart {
public:
    static void Describe(engine::Schema<CLanColliderTriggerPart_UnitAddBuff>& schema);

    /// Keeps the entity, due for the buff on the next frame.
    void OnEntityEnter(CLanEntity* pEntity);
    /// Forgets the entity.
    void OnEntityExit(CLanEntity* pEntity);

    int buffID = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    /// Each entity inside with the scene time of its last buff, in order of entry.
    std::vector<std::pair<engine::Ref<CLanEntity>, float>> m_dicEntity;
    /// What it hears of other objects' signals, from `OnEnabled` to `OnDisabled`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Names the territory while a player's character is inside, whichever player it is.
class CLanColliderTriggerPart_ShowUI_Territory final : public CLanColliderTriggerPart {
public:
    static void Describe(engine::Schema<CLanColliderTriggerPart_ShowUI_Territory>& schema);

    /// Shows the territory's name, and hides it again as a character leaves.
    void OnCharacterEnter(CLanEntity* pEntity);
    void OnCharacterExit(CLanEntity* pEntity);

    int m_nLanguageID = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void Unhook();
    /// What it hears of other objects' signals, from `OnEnabled` to `Unhook`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

}  // namespace LAN
