#include <string>

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/ye_ji.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/log_watch.h"

namespace {

using namespace LAN;
using eYeJi = CLanAIFSM_YeJi::eAIState;

/// A host alone with the pheasant of the shared places in a meadow, its ground a circle of 3 about (10, 10), and a
/// player's character just beyond the distance that makes it walk off.
class LanPheasant : public LanCreatureTest {
protected:
    /// `szBird` is what the scene adds to or takes from the template.
    CLanAIFSM_YeJi& Place(const std::string& szBird =
                              "CLanFightObj: {pTerritory: Home}\n    "
                              "CLanAIData_YeJi: {Partrol_pArea: Round}") {
        ProvideYaml("meadow.scene", HomeGroundLines({20, 20}, 3, 1) + FoeLines("Foe", {12.8f, 10}, 60) + R"(
  Bird:
    from: lan/creatures/lan_yeji
    at: [10, 10]
    )" + szBird + R"(
)");
        auto& mind = *Open("meadow", "Bird").Get<CLanAIFSM_YeJi>();
        mind.entity()->fightObj->Active();
        return mind;
    }

    static engine::Node& Bird() { return *engine::Scenes::FindNode("Bird"); }
    /// The first blow; the foe then keeps its eye on the bird, as a player does on what they fight.
    void StartFight(CLanAIFSM_YeJi& mind) {
        Strike();
        game.Step();
        mind.entity()->fightObj->AddObserver(&Foe());
    }
    static CLanEntity& Foe() { return *engine::Scenes::FindNode("Foe")->Get<CLanEntity>(); }
    /// A blow of the foe's on the bird, wherever it stands.
    static void Strike() { ASSERT_EQ(Blow(Foe(), Bird()), 1u); }
    static engine::Vec3 Destination(CLanAIFSM_YeJi& mind, const std::string& szMove) {
        return mind.entity()->behaviorPart->GetBehaviorConfig(szMove)->Move_R_v3TargetPos;
    }
};

// Struck, the bird runs; a blow while it runs changes nothing; each new run draws a new distance, and wherever it
// runs to lies inside its ground.
TEST_F(LanPheasant, StruckItRunsToAPlaceInsideItsGroundAndABlowWhileItRunsChangesNothing) {
    CLanAIFSM_YeJi& mind = Place();
    mind.Active();
    EXPECT_EQ(Outer(mind), static_cast<int>(eYeJi::H_Normal));
    // The first blow starts the fight: it stands, since the blow came before it was in the fight.
    StartFight(mind);
    ASSERT_EQ(Outer(mind), static_cast<int>(eYeJi::H_Flee));
    EXPECT_EQ(Inner(mind), static_cast<int>(eYeJi::Flee_Idle));
    Strike();
    game.Step();
    ASSERT_EQ(Inner(mind), static_cast<int>(eYeJi::Flee_RunAway));
    const engine::Vec3 v3First = Destination(mind, "run");
    EXPECT_EQ(mind.entity()->behaviorPart->GetCurrentBehaviorName(), "run");
    Strike();
    game.Step();
    EXPECT_EQ(Inner(mind), static_cast<int>(eYeJi::Flee_RunAway));
    EXPECT_EQ(Destination(mind, "run"), v3First) << "no new run while it runs";

    auto& flee = dynamic_cast<CLanAIHState&>(*mind.GetCurState());
    const engine::Vec2 v2Home{10, 10};
    for (int nRun = 0; nRun < 12; ++nRun) {
        flee.SetCurState(static_cast<int>(eYeJi::Flee_RunAway));
        const engine::Vec3 v3To = Destination(mind, "run");
        const engine::Vec3 v3At = mind.GetNode().Position();
        if (v3To == v3At) continue;
        EXPECT_LT(glm::distance(engine::Vec2(v3To), v2Home), 3.0f) << "run " << nRun;
        // The radius drawn is 4 to 6; the cell may lie half a cell beyond it.
        EXPECT_LE(glm::distance(engine::Vec2(v3To), engine::Vec2(v3At)), 6.5f) << "run " << nRun;
    }
    game.StepUntil([&] { return Inner(mind) == static_cast<int>(eYeJi::Flee_Idle); }, 10);
    EXPECT_LT(glm::distance(engine::Vec2(mind.GetNode().Position()), v2Home), 3.0f);
    const engine::Vec3 v3Unset{-1, -1, 0};
    mind.entity()->behaviorPart->GetBehaviorConfig("run")->Move_R_v3TargetPos = v3Unset;
    Strike();
    game.StepUntil([&] { return Destination(mind, "run") != v3Unset; }, 1);
    EXPECT_EQ(Inner(mind), static_cast<int>(eYeJi::Flee_RunAway)) << "the next blow runs it again";
}

// Without a territory no cell will do: it runs to where it stands, and is back at rest once that move ends.
TEST_F(LanPheasant, WithoutAGroundItStaysWhereItIs) {
    CLanAIFSM_YeJi& mind = Place("CLanAIData_YeJi: {Partrol_pArea: Round}");
    mind.Active();
    const engine::Vec3 v3At = mind.GetNode().Position();
    StartFight(mind);
    Strike();
    game.Step();
    EXPECT_EQ(Destination(mind, "run"), v3At);
    game.StepUntil([&] { return Inner(mind) == static_cast<int>(eYeJi::Flee_Idle); }, 5);
    EXPECT_LT(glm::distance(mind.GetNode().Position(), v3At), 0.01f);
}

// A bird without its record used to have nothing to build its graph from; now it builds none, stays still and says so
// once.
TEST_F(LanPheasant, WithoutItsRecordItBuildsNothingAndSaysSoOnce) {
    CLanAIFSM_YeJi& mind = Place("CLanAIData_YeJi: none");
    mind.Active();
    Strike();
    game.Step(5);
    EXPECT_EQ(mind.GetCurState(), nullptr);
    mind.ShutDown();
    mind.Active();
    EXPECT_EQ(CountLogLines("no pheasant record"), 1);
}

}  // namespace
