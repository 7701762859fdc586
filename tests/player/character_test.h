#pragma once

#include <map>
#include <string>
#include <vector>

#include "combat/combat_test.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "player/framework/behavior_factory.h"
#include "player/framework/character_base.h"
#include "player/framework/character_behavior.h"

/// What the test behaviours did, in order, and how each id is told to act.
struct sBehaviorScript {
    struct sRule {
        bool bRefuse = false;
        std::string szReason;
        int nBreakPriority = 0;
        bool bEndOnActive = false;
    };
    std::vector<std::string> journal;
    std::map<int, sRule> dicRule;
};
/// Reset by each test; the behaviours write to it until the game has gone.
inline sBehaviorScript g_script;

/// A behaviour that writes its steps into the script's journal as "id.step". Like the game's own, it reports its id
/// when it has one to report.
template <int N, bool bReportsID = (N >= 100)>
class CScriptedBehavior : public CCharacterBehaviorBase {
public:
    CScriptedBehavior()
        : CCharacterBehaviorBase(bReportsID ? eCharacterBehaviorEnum(N) : eCharacterBehaviorEnum::Null) {}

    void SetInput(const sUIInputData& /*input*/) override { Note("input"); }
    bool CanActive(const engine::Any& /*obj*/, std::string& szReason) override {
        szReason = Rule().szReason;
        return !Rule().bRefuse;
    }
    int GetBreakPriority() const override { return Rule().nBreakPriority; }
    using CCharacterBehaviorBase::End;

protected:
    bool OnCreate() override {
        Note("create");
        return true;
    }
    void OnRelease() override { Note("release"); }
    void OnActive(const engine::Any& obj) override {
        Note(obj.Get<int>() ? "active " + std::to_string(*obj.Get<int>()) : "active");
        if (Rule().bEndOnActive) End();
    }
    void OnShutDown() override { Note("shutdown"); }
    void OnBreakOff() override { Note("breakoff"); }
    void OnEnd() override { Note("end"); }

private:
    sBehaviorScript::sRule& Rule() const { return g_script.dicRule[N]; }
    void Note(const std::string& szStep) const { g_script.journal.push_back(std::to_string(N) + "." + szStep); }
};

/// A state whose break-off rule a test sets; it lets everything go by default.
class CScriptedState : public CCharacterStateBase {
public:
    std::vector<int> listRefused;

protected:
    bool CanBreakOffByState(int nTargetState) const override {
        return std::ranges::count(listRefused, nTargetState) == 0;
    }
};

/// Three states in four slots, 0 empty; every state goes on to state 1, and state n starts with behaviour n.
class CTestCharacter final : public CCharacterBase {
public:
    static void Describe(engine::Schema<CTestCharacter>& schema) { schema.Inherit<CCharacterBase>(); }

    CScriptedState& State(int nState) const { return static_cast<CScriptedState&>(*GetState(nState)); }

protected:
    void OnMonoLaunchCreate() override {
        CCharacterBase::OnMonoLaunchCreate();
        m_arrayState.resize(4);
        for (int nState = 1; nState <= 3; ++nState) {
            auto pState = engine::MakeOwned<CScriptedState>();
            pState->Create(this, nState, 1);
            pState->SetBehavior(nState);
            m_arrayState[nState] = std::move(pState);
        }
        MakeCurrent(m_arrayState[1].Get());
    }
    void OnMonoLaunchRelease() override {
        CCharacterBase::OnMonoLaunchRelease();
        ReleaseStates();
    }
};
