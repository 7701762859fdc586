#pragma once

#include <string>

#include "../ai_test.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_obj.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "world/territory.h"

/// Open ground with a boar's body for the state under test, a player-side fighter to be warned, chased and struck,
/// and a post to run to.
class StateTest : public CombatTest {
protected:
    StateTest() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Intruder: {from: combat/brawler, at: [14, 10], CFightObj: {campID: 1}, CMovementPart: {}}
Post: {at: [4, 4]}
Den: {at: [8, 10], CTerritory: {fRadius: 9}})");
        game.Step();
        IntruderEntity().fightObj->Create();
        IntruderEntity().fightObj->Active();
    }
    ~StateTest() override { CTestFSM::build = nullptr; }

    /// A boar at the point whose machine the test builds, with the tuning given in YAML, launched.
    CTestFSM& Beast(std::function<void(CTestFSM&)> fnBuild, std::string_view szTuning = "{}",
                    engine::Vec2 v2At = {8, 10}) {
        CTestFSM::build = std::move(fnBuild);
        engine::Node& node = Spawn(fmt::format(
            "from: combat/creatures/boar_body\nat: [{}, {}]\nCFightObj: {{campID: 4, groupID: 5}}\nCAIData: {}\n"
            "CBehaviorPart:\n  m_listConfigBehavior+:\n{}",
            v2At.x, v2At.y, szTuning, kExtraBehaviours));
        node.Get<CFightObj>()->SetTerritory(Named("Den").Get<CTerritory>());
        if (beforeLaunch) beforeLaunch(node);
        CTestFSM& fsm = node.Add<CTestFSM>();
        game.Step();
        pBeast = &node;
        return fsm;
    }

    engine::Node& BeastNode() const { return *pBeast; }
    CEntity& BeastEntity() const { return *pBeast->Get<CEntity>(); }
    IFightObj& BeastFight() const { return *BeastEntity().fightObj; }
    CBehaviorPart& Behaviours() const { return *pBeast->Get<CBehaviorPart>(); }
    std::string Playing() const { return Behaviours().GetCurrentBehaviorName(); }
    engine::Vec3 BeastAt() const { return pBeast->Position(); }
    static engine::Node& Intruder() { return Named("Intruder"); }
    static CEntity& IntruderEntity() { return *Intruder().Get<CEntity>(); }

    /// The intruder becomes the beast's target.
    void Provoke() const { BeastFight().SetCurTargetStraightly(&IntruderEntity()); }

    engine::Node* pBeast = nullptr;
    /// Runs on the next beast before its machine is created: for tuning that names nodes of the arena.
    std::function<void(engine::Node&)> beforeLaunch;

private:
    // Displays and one-off moves that a boar has no use for, so that the states that play them can be seen to end.
    static constexpr std::string_view kExtraBehaviours = R"(    - szBehaviorName: threat
      eBehavior: PlayAnimation
      PlayAnimation_bLimitTime: true
      PlayAnimation_fKeepTime: 0.5
      PlayAnimation_listAnimationConfig: [{szAnimationName: warning}]
    - szBehaviorName: spawn
      eBehavior: PlayAnimation
      PlayAnimation_bLimitTime: true
      PlayAnimation_fKeepTime: 0.5
      PlayAnimation_listAnimationConfig: [{szAnimationName: warning}]
    - szBehaviorName: talk
      eBehavior: PlayAnimation
      PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]
)";
};

constexpr int kStateUnderTest = 1;
constexpr int kExit = 2;
constexpr int kBrokenOff = 3;

/// The state under test first, then the states it can leave for, which write down that they were reached.
template <class State, class... Args>
std::function<void(CTestFSM&)> Graph(State** ppState, Args... args) {
    return [=](CTestFSM& m) {
        *ppState = AddNewState<State>(m, kStateUnderTest, kExit, args...);
        AddNewState<CJournalState>(m, kExit, -1, m.journal, "exit");
        AddNewState<CJournalState>(m, kBrokenOff, -1, m.journal, "brokenoff");
        m.SetInitializeState(*ppState);
    };
}
