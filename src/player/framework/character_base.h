#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/base/any.h"

class CCharacterBehaviorBase;
class CCharacterBase;
class CCharacterStateTable;
struct sCharacterConfig;
struct sUIInputData;

/// A property that a character's row of the character table gives it when it starts.
struct sCharacterSeed {
    int nKey;
    int nValue;
    /// Kept for the character by the property system when it is new.
    bool bSaved;
};
/// What every kind of player character takes from its row, in this order: full hit points, then the row's values.
std::vector<sCharacterSeed> CharacterSeeds(const sCharacterConfig& config);

/// One numbered state of a character. It does nothing itself: its one behaviour acts while it is current, and a
/// concrete state adds only the rule of which states it may be left for.
class CCharacterStateBase : public engine::Object {
public:
    ~CCharacterStateBase() override;

    /// Always true.
    bool Create(CCharacterStateTable* pOwner, int nState, int nNextState);
    /// Releases the behaviour and forgets the character.
    void Release();

    // Each passes straight to its behaviour, and does nothing without one; the character's state table calls them.
    void Active(const engine::Any& obj);
    void ShutDown();
    void BreakOff();
    void OnUpdate();
    void OnLateUpdate();
    void OnFixedUpdate();
    void SetInput(const sUIInputData& input);

    /// Without a behaviour the state cannot start.
    bool CanActive(const engine::Any& obj, std::string& szReason);
    /// The state's own rule, and a priority at least the behaviour's.
    bool CanBreakOff(int nTargetState, int nBreakPriority) const;
    /// Puts a fresh behaviour of that id in place, unless the present one reports it. It starts and stops nothing, so
    /// it is not for the current state.
    void SetBehavior(int nBehaviorEnum);
    /// 0 without a behaviour.
    int GetBehaviorID() const;
    /// The behaviour has ended: the state removes itself and the character goes on to the next state.
    void End();

    /// The state's own number, and the state that the character goes on to when its behaviour ends.
    int GetStateEnum() const { return m_nState; }
    int GetNextState() const { return m_nNextState; }
    /// The character whose table holds the state; null once released.
    CCharacterStateTable* table() const { return m_pOwner.Get(); }
    /// The single-player character, or null.
    CCharacterBase* character() const;
    CCharacterBehaviorBase* behavior() const { return m_pBehavior.Get(); }
    /// The character's node.
    engine::Node& transform() const;

protected:
    /// Whether this state, while current, lets the character switch to that one.
    virtual bool CanBreakOffByState(int nTargetState) const = 0;

private:
    engine::Ref<CCharacterStateTable> m_pOwner;
    engine::Owned<CCharacterBehaviorBase> m_pBehavior;
    int m_nState = 0;
    int m_nNextState = 0;
};

/// The numbered states of a character, one of them current, each with one swappable behaviour, and the rules by which
/// it switches between them. Every kind of player character keeps its states in one; it must be an engine object.
class CCharacterStateTable {
public:
    virtual ~CCharacterStateTable() = default;

    /// Switches under the break-off rules unless forced. Bad numbers, empty slots and the current state are ignored,
    /// and a refusal changes nothing.
    void SetState(int nState, const engine::Any& obj = {}, bool bForce = false, int nBreakPriority = 0);
    /// Whether `SetState` would be accepted by the target state, with its behaviour's reason when not. The current
    /// state answers true without asking its behaviour.
    bool CanActiveState(int nState, const engine::Any& obj, std::string& szReason) const;
    /// 0 when there is none.
    int GetStateID() const;
    /// For the current state's behaviour.
    void SetInput(const sUIInputData& input);
    /// Refused for the current state.
    void SetBehavior(int nState, int nBehaviorEnum);
    /// Ends the current state without a successor; anything else is an error.
    void RemoveState(CCharacterStateBase* pState);

    /// Null for a number outside the table or a state that was never made; the table owns its states.
    CCharacterStateBase* GetState(int nState) const;
    CCharacterStateBase* GetCurState() const { return m_pCurState.Get(); }

    /// A new behaviour of that id for this kind of character; none for an id it does not know.
    virtual engine::Owned<CCharacterBehaviorBase> MakeBehavior(int nBehaviorEnum) const = 0;
    /// The character's node.
    virtual engine::Node& StatesNode() const = 0;

protected:
    /// Names the character in the log line of a switch.
    virtual int CustomIDForLog() const = 0;

    /// Empty slots have no state.
    std::vector<engine::Owned<CCharacterStateBase>> m_arrayState;
    engine::Ref<CCharacterStateBase> m_pCurState;

    /// Makes a state current without activating it, as a concrete character does when it builds its states.
    void MakeCurrent(CCharacterStateBase* pState) { m_pCurState = pState; }
    /// Releases every state and empties the array.
    void ReleaseStates();
};

/// An entity part that makes its entity a controllable character: a fixed array of numbered states, one of them
/// current, each with one swappable behaviour. It seeds the entity's properties from its Character row and brings
/// its fight object up and down with it. Template data starts it and stops it (`Active`, `ShutDown`).
class CCharacterBase : public CLaunched<eMonoLaunchPriority::Character, CEntityPartBase>, public CCharacterStateTable {
public:
    /// Binds the launch steps for the data that calls them.
    static void Describe(engine::Schema<CCharacterBase>& schema);

    /// Null without a Character row.
    const std::shared_ptr<const sCharacterConfig>& GetConfig() const { return m_pConfig; }
    bool IsInit() const { return m_bInit; }

    /// What the scene's launch steps call. Data calls these two as well.
    void Active() { OnMonoLaunchActive(); }
    void ShutDown() { OnMonoLaunchShutDown(); }

    engine::Owned<CCharacterBehaviorBase> MakeBehavior(int nBehaviorEnum) const override;
    engine::Node& StatesNode() const override { return GetNode(); }

protected:
    /// Concrete characters override these and call the base first.
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnSubscribed() override;
    void OnUnsubscribed() override;

    int CustomIDForLog() const override;

private:
    void SeedProperties() const;
    /// Start the current state and the fight object, and make the entity the scene's character; once until `Stop`.
    void StartUp();
    void Stop();

    std::shared_ptr<const sCharacterConfig> m_pConfig;
    bool m_bInit = false;
    /// Between `StartUp` and `Stop`, so that a second start or stop from data does nothing.
    bool m_bRunning = false;
};
