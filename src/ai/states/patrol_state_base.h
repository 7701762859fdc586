#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ai/ai_data.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"

// What both games' patrol states share; the steps are in patrol_state_base_impl.h, which each game instantiates in its
// own source file.

/// The patrol state of either game, over that game's patrol state `TSelf`, which is the master of its strategy, its
/// state base `TState` and its strategy base `TStrategy`: it stands and walks the creature by its two behaviours'
/// names, for one strategy that the record's `Partrol_eType` chooses when the state is made, and leaves its own
/// patrol steps (when the strategy starts, and what else a late frame does) to the game.
template <class TSelf, class TState, class TStrategy>
class TAIState_Partrol : public TState {
public:
    TAIState_Partrol(std::string szStandBehaviorName, std::string szMoveBehaviorName)
        : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

    /// Walks to the point, stopping on it and facing nowhere in particular; the callback comes once when the move
    /// ends, and also when something else breaks the move off in a game whose queue drops what is broken off, since
    /// that move is never taken up again. Nothing happens without a move behaviour of that name.
    void SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive);
    /// Plays the stand behaviour, replacing the walk.
    void Stand();
    /// The strategy that the record chose; null before `OnCreate`, without a record, or for an unknown type.
    TStrategy* strategy() const { return m_pPartolBehavior.get(); }

protected:
    /// Builds the strategy; none without a record, or for a type that the game has no strategy for.
    bool OnCreate() override;
    void OnRelease() override;
    /// Without a strategy the state leaves by its exit; with one the creature stands until the strategy starts.
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    virtual void OnMoveBehaviorFinish(const std::string& szBehaviorName);

    /// Starts the strategy at its first step of a stay, then steps it.
    void StepStrategy();
    /// The strategy has started and has nothing to do in the frames of the walk under way; the walk's end wakes the
    /// machine's resting steps.
    bool StrategyRestsNow() const { return m_bActive && m_bWalking && m_bStrategyRestsWhileWalking; }

    /// Every routine that the state and its strategy run on the creature.
    virtual void StopRoutines() = 0;
    /// What the game adds as the creature leaves its patrol.
    virtual void OnLeave() {}

    std::unique_ptr<TStrategy> m_pPartolBehavior;
    /// Whether the strategy has started in this stay.
    bool m_bActive = false;

private:
    /// Wherever it leaves from, broken off or shut down, is where the fight's end sends it back to.
    void Leave();

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
    engine::Callback<> m_onArriveCallback;
    /// The strategy's `RestsWhileWalking`, kept at hand, and whether a walk that it started is under way: a walking
    /// crowd's strategies lie all over memory.
    bool m_bStrategyRestsWhileWalking = false;
    bool m_bWalking = false;
};

/// A patrol of either game that also runs the fight object's watching search, its target search, or both, every so
/// many seconds, whether or not the patrol itself is paused.
template <class TPartrol>
class TAIState_PartrolTickFindTarget : public TPartrol {
public:
    TAIState_PartrolTickFindTarget(std::string szStandBehaviorName, std::string szMoveBehaviorName, float fGap,
                                   bool bWatching, bool bTarget)
        : TPartrol(std::move(szStandBehaviorName), std::move(szMoveBehaviorName)),
          m_fGap(fGap),
          m_bWatching(bWatching),
          m_bTarget(bTarget) {}

protected:
    void OnActive() override;
    void OnUpdate() override;

private:
    float m_fGap = 0;
    float m_fTimeCount = 0;
    bool m_bWatching = false;
    bool m_bTarget = false;
};
