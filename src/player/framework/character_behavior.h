#pragma once

#include <string>

#include "engine/base/any.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"

class CCharacterBase;
class CCharacterStateBase;
class CEntity;
struct sUIInputData;

/// The behaviours that the factory makes. They are also the values of the equipment table's `nBindBehaviorID`, through
/// which a weapon names its attack. Id 10 has no member and gives no behaviour.
enum class eCharacterBehaviorEnum {
    Null = 0,
    MainCharacter_Idle_Base = 1,
    MainCharacter_Run_Base = 2,
    MainCharacter_Attack_Jinzhan = 3,
    MainCharacter_Attack_Yuancheng = 4,
    MainCharacter_Operate_Base = 5,
    MainCharacter_Hit_Base = 6,
    MainCharacter_Dizzy_Base = 7,
    MainCharacter_Dead_Base = 8,
    MainCharacter_Attack_YuanchengLianfa = 9,
    MainCharacter_Attack_Throw = 11,
    MainCharacter_Attack_Place = 12,
    MainCharacter_Mount_Base = 13,
    MainCharacter_Attack_Yuancheng5 = 14,
    MainCharacter_Attack_Yuancheng3 = 15,
    MainCharacter_Attack_UseMaterial = 16,
    MainCharacter_Operate_Famu = 501,
    MainCharacter_Operate_Caikuang = 502,
    MainCharacter_Operate_DiaoYu = 503,
    MainCharacter_Operate_Tool = 504,
    BusinessCharacter_Idle = 505,
    BusinessCharacter_Greet = 506,
};

/// What a character does while one of its states is current: it animates, moves and answers input. A behaviour
/// belongs to exactly one state, which releases it. It may end itself (`End`) at any moment, even inside `OnActive`,
/// and may be replaced while one of its own methods runs: its memory lasts until the end of the frame.
class CCharacterBehaviorBase : public engine::Object {
public:
    /// Takes the state and the character's entity, then answers `OnCreate`.
    bool Create(CCharacterStateBase* pOwner);
    /// `OnRelease`, then forgets its subscribers, its state and its entity.
    void Release();
    void Active(const engine::Any& obj) { OnActive(obj); }
    void ShutDown() { OnShutDown(); }
    void BreakOff() { OnBreakOff(); }
    /// Called by the behaviour itself once it is done: `OnEnd`, then tells `onBehaviorEnd`.
    void End();
    eCharacterBehaviorEnum GetBehaviorEnum() const { return m_eBehavior; }

    /// Every input record while the state is current.
    virtual void SetInput(const sUIInputData& input) = 0;
    /// A refusal leaves a reason that the main character shows the player; it may be empty.
    virtual bool CanActive(const engine::Any& obj, std::string& szReason) = 0;
    /// The priority that a switch must reach to interrupt this behaviour.
    virtual int GetBreakPriority() const = 0;
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}

    /// Its state subscribes its own `End` here.
    engine::Signal<> onBehaviorEnd;

protected:
    explicit CCharacterBehaviorBase(eCharacterBehaviorEnum eBehavior = eCharacterBehaviorEnum::Null)
        : m_eBehavior(eBehavior) {}

    /// False keeps the behaviour from being installed.
    virtual bool OnCreate() = 0;
    virtual void OnRelease() = 0;
    /// `obj` is the activation object: the operate request for the Operate state, none for the others.
    virtual void OnActive(const engine::Any& obj) = 0;
    /// The state ended normally, or the character stopped.
    virtual void OnShutDown() = 0;
    /// Another state took over.
    virtual void OnBreakOff() = 0;
    virtual void OnEnd() = 0;

    /// Null once released.
    CCharacterStateBase* owner() const { return m_pOwner.Get(); }
    CCharacterBase* character() const;
    CEntity* entity() const { return m_pEntity.Get(); }

    eCharacterBehaviorEnum m_eBehavior;

private:
    engine::Ref<CCharacterStateBase> m_pOwner;
    engine::Ref<CEntity> m_pEntity;
};
