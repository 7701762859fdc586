#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/ai_transition.h"

/// Where a state lives or a transition leads: the machine itself, or a hierarchical state given by its id.
template <class E>
struct CAIScope {
    static constexpr int kRootID = -1;
    int nID = kRootID;

    /// The machine's own level, or the inside of that hierarchical state.
    static constexpr CAIScope Root() { return {}; }
    static constexpr CAIScope In(E eState) { return {static_cast<int>(eState)}; }
    bool IsRoot() const { return nID == kRootID; }
};

/// A state's id in a scope, written `At(scope, id)`; a bare id means the machine's own level.
template <class E>
struct CAITarget {
    CAIScope<E> scope;
    int nID = -1;

    CAITarget(E eState) : nID(static_cast<int>(eState)) {}  // NOLINT(google-explicit-constructor): table syntax
    CAITarget(CAIScope<E> inScope, E eState) : scope(inScope), nID(static_cast<int>(eState)) {}
};

/// A state's exit: another state of its scope, itself (it restarts), or none (it stays current).
template <class E>
struct CAIExit {
    static constexpr int kNone = -1;
    int nID = kNone;

    CAIExit(E eState) : nID(static_cast<int>(eState)) {}  // NOLINT(google-explicit-constructor): table syntax
    static constexpr CAIExit None() { return CAIExit(); }

private:
    constexpr CAIExit() = default;
};

template <class E>
class CAIGraph;

/// One transition object that several rows of a table hold together, so that what it counts is shared; the machine
/// keeps it. Empty when its target scope did not exist.
struct CAISharedTransitionRef {
    IAITransition* pTransition = nullptr;
};

/// One row of a composition table while it is written: the state, its initial mark and its transitions in order.
/// A state that refused to be created takes its transitions nowhere.
template <class E, class TState>
class CAIGraphRow {
public:
    CAIGraphRow(CAIGraph<E>& graph, IAIFSM* pScope, TState* pState)
        : m_graph(graph), m_pScope(pScope), m_pState(pState) {}

    /// Makes it the state its scope starts in.
    CAIGraphRow& Initial() {
        if (m_pState && m_pScope) m_pScope->SetInitializeState(m_pState);
        return *this;
    }

    /// Adds a transition of class `TTransition`, built from `args`, that leads to `target`.
    template <class TTransition, class... Args>
    CAIGraphRow& To(CAITarget<E> target, Args&&... args) {
        if (m_pState) {
            if (auto pTransition = m_graph.template NewTransitionTo<TTransition>(target, std::forward<Args>(args)...))
                m_pState->AddTransition(std::move(pTransition));
        }
        return *this;
    }

    /// Adds the shared transition object to this state too, after the transitions added so far.
    CAIGraphRow& With(CAISharedTransitionRef shared) {
        if (m_pState && shared.pTransition)
            m_pState->AddTransition(std::make_unique<CAISharedTransition>(*shared.pTransition));
        return *this;
    }

    /// The state made for the row, which its machine owns; null when it refused to be created.
    TState* operator->() const { return m_pState; }
    TState* get() const { return m_pState; }

private:
    CAIGraph<E>& m_graph;
    IAIFSM* m_pScope;
    TState* m_pState;
};

/// Builds a creature's graph in the order and the words of its composition table: one `State` call per row,
/// `Initial` and `To` on the row, `Any` for the any-state transitions of a scope. Every behaviour name that a row
/// passes (a quoted name, never a name read from data) is recorded on the machine, so that a template lacking one
/// can be refused before the creature hangs waiting for it.
///
///     CAIGraph<eAIState> graph(*this);
///     graph.State<CAIHState>(Root, eAIState::H_Partrol, Exit::None()).Initial()
///         .To<CAITransition_HaveTarget>(eAIState::H_Attack);
///     graph.State<CAIState_Attack>(In(eAIState::H_Attack), eAIState::Attack_Attack, eAIState::Attack_Confront,
///                                  "attack", false);
template <class E>
class CAIGraph {
public:
    using Scope = CAIScope<E>;
    using Target = CAITarget<E>;
    using Exit = CAIExit<E>;
    static constexpr Scope Root = Scope::Root();
    static constexpr Scope In(E eState) { return Scope::In(eState); }
    static Target At(Scope scope, E eState) { return Target(scope, eState); }

    explicit CAIGraph(CAIFSM& machine) : m_machine(machine) {}

    /// Creates state `eID` of class `TState` in `scope`, with `exit` and the class's own constructor arguments.
    template <class TState, class... Args>
    CAIGraphRow<E, TState> State(Scope scope, E eID, Exit exit, Args&&... args) {
        (NoteBehaviour(args), ...);
        IAIFSM* pScope = Find(scope);
        TState* pState =
            pScope ? AddNewState<TState>(*pScope, static_cast<int>(eID), exit.nID, std::forward<Args>(args)...)
                   : nullptr;
        if constexpr (std::derived_from<TState, IAIFSM>) {
            if (pState) m_hierarchies[static_cast<int>(eID)] = pState;
        }
        return CAIGraphRow<E, TState>(*this, pScope, pState);
    }

    /// Adds an any-state transition to `scope`: the machine's own list, or a hierarchical state's transitions.
    template <class TTransition, class... Args>
    CAIGraph& Any(Scope scope, Target target, Args&&... args) {
        IAIFSM* pScope = Find(scope);
        if (!pScope) return *this;
        if (auto pTransition = NewTransitionTo<TTransition>(target, std::forward<Args>(args)...))
            pScope->AddAnyStateTransition(std::move(pTransition));
        return *this;
    }

    /// Makes a transition that several rows will hold with `With`: one object, kept by the machine, so one count.
    template <class TTransition, class... Args>
    CAISharedTransitionRef Shared(Target target, Args&&... args) {
        auto pTransition = NewTransitionTo<TTransition>(target, std::forward<Args>(args)...);
        if (!pTransition) return {};
        return {&m_machine.KeepSharedTransition(std::move(pTransition))};
    }

    /// Records a behaviour name that a state reads from elsewhere than its row (a kind's own code, say).
    void NoteBehaviourName(std::string_view szName) { m_machine.NoteRequiredBehaviour(szName); }

    template <class TTransition, class... Args>
    std::unique_ptr<TTransition> NewTransitionTo(Target target, Args&&... args) {
        (NoteBehaviour(args), ...);
        IAIFSM* pScope = Find(target.scope);
        return pScope ? NewTransition<TTransition>(*pScope, target.nID, std::forward<Args>(args)...) : nullptr;
    }

    /// The machine that the graph is built in.
    CAIFSM& machine() const { return m_machine; }

private:
    IAIFSM* Find(Scope scope) const {
        if (scope.IsRoot()) return &m_machine;
        const auto found = m_hierarchies.find(scope.nID);
        return found == m_hierarchies.end() ? nullptr : found->second;
    }

    // Only quoted names count: a name that a row reads from a tuning record is the template's own business.
    template <class T>
    void NoteBehaviour(const T& arg) {
        if constexpr (std::is_convertible_v<const T&, const char*>) {
            const char* szName = arg;
            if (szName && *szName) m_machine.NoteRequiredBehaviour(szName);
        }
    }

    CAIFSM& m_machine;
    std::map<int, IAIFSM*> m_hierarchies;
};
