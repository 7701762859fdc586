#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/ai_transition.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

/// What the test states and machines did, in order.
using Journal = std::vector<std::string>;

/// A state that writes each of its steps into the journal, and can be told to do something when it activates.
class CJournalState : public CAIState {
public:
    CJournalState(Journal& journal, std::string szName) : m_journal(journal), m_szName(std::move(szName)) {}

    std::function<void()> onActive;
    std::function<void()> onUpdate;

protected:
    void OnActive() override {
        m_journal.push_back(m_szName + ".active");
        if (onActive) onActive();
    }
    void OnBreakOff() override { m_journal.push_back(m_szName + ".breakoff"); }
    void OnShutDown() override { m_journal.push_back(m_szName + ".shutdown"); }
    void OnObserverEnter(CObserver&) override { m_journal.push_back(m_szName + ".observer"); }
    void OnReceiveNoise(engine::Node*) override { m_journal.push_back(m_szName + ".noise"); }
    void OnUpdate() override {
        m_journal.push_back(m_szName + ".update");
        if (onUpdate) onUpdate();
    }

private:
    Journal& m_journal;
    std::string m_szName;
};

/// A transition that holds when the test says so, and notes each frame hook it gets.
class CFlagTransition : public CAITransition {
public:
    CFlagTransition(Journal& journal, std::string szName, bool& bHolds)
        : m_journal(journal), m_szName(std::move(szName)), m_bHolds(bHolds) {}

protected:
    bool CheckAchieve() override { return m_bHolds; }
    void OnUpdate() override {
        m_journal.push_back(m_szName + ".tick");
        Tick();
    }

private:
    Journal& m_journal;
    std::string m_szName;
    bool& m_bHolds;
};

/// A machine whose graph the test builds.
class CTestFSM : public CAIFSM {
public:
    static inline std::function<void(CTestFSM&)> build;
    Journal journal;

protected:
    void OnCreateState() override {
        if (build) build(*this);
    }
    void OnActive() override { journal.push_back("fsm.active"); }
    void OnShutDown() override { journal.push_back("fsm.shutdown"); }
};

class AITest : public CombatTest {
protected:
    AITest() { LoadArena("Marker: {}"); }
    ~AITest() override { CTestFSM::build = nullptr; }

public:
    /// A creature with an entity, tuning and the test machine, whose graph `build` makes.
    /// `fnParts` adds what else the creature carries, before the machine.
    CTestFSM& Creature(std::function<void(CTestFSM&)> fnBuild, bool bFights = false,
                       const std::function<void(engine::Node&)>& fnParts = {}) {
        CTestFSM::build = std::move(fnBuild);
        engine::Node& node = engine::Node::Create("Creature");
        if (bFights) node.Add<CFightObj>();
        node.Add<CEntity>();
        node.Add<CAIData>();
        if (fnParts) fnParts(node);
        CTestFSM& fsm = node.Add<CTestFSM>();
        game.Step();
        return fsm;
    }
};
