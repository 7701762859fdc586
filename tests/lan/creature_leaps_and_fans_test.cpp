#include <optional>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "combat/fight/indicators.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/plain_fighters.h"
#include "lan/ai/creatures/spiders.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"

namespace {

using namespace LAN;

/// A host alone in a meadow with one creature of the shared places at (10, 10) on its real template, and a foe of
/// camp 1 some way east of it that has struck it and keeps its eye on it.
class LanLeapsAndFans : public LanCreatureTest {
protected:
    static constexpr engine::Vec2 kFoeAt{12.6f, 10};

    template <class Mind>
    Mind& Place(const std::string& szTemplate, const std::string& szCreature = "", const std::string& szMore = "") {
        ProvideYaml("meadow.scene", HomeGroundLines({40, 24}, 5, 1, szMore) + FoeLines("Foe", kFoeAt, 500) + R"(
    children:
      Body: {layer: Unit, CircleCollider: {radius: 0.3, trigger: true}, CLanFightHitTrigger: {priority: 10}}
  Creature:
    from: )" + szTemplate + R"(
    at: [10, 10]
    CLanFightObj: {pTerritory: Home}
    )" + szCreature + R"(
)");
        Mind& mind = OpenAndWake<Mind>("meadow", "Creature");
        EXPECT_EQ(Blow(Foe(), Creature(), 1), 1u);
        Creature().Get<CLanFightObj>()->AddObserver(&Foe());
        return mind;
    }
    static engine::Node& Creature() { return *engine::Scenes::FindNode("Creature"); }
    static CLanEntity& Foe() { return *engine::Scenes::FindNode("Foe")->Get<CLanEntity>(); }
    static engine::Vec2 At(const engine::Node& node) { return engine::Vec2(node.Position()); }
    static std::string Doing() { return Creature().Get<CLanBehaviorPart>()->GetCurrentBehaviorName(); }

    /// Steps until the creature has moved further than `fJump` in one frame, which no walk does, and throws when it has
    /// not within the time; the spots before and after.
    std::pair<engine::Vec2, engine::Vec2> StepUntilItJumps(float fJump, float fSeconds) {
        engine::Vec2 v2Last = At(Creature());
        std::optional<std::pair<engine::Vec2, engine::Vec2>> jump;
        game.StepUntil(
            [&] {
                const engine::Vec2 v2Now = At(Creature());
                if (glm::distance(v2Now, v2Last) > fJump) jump = {v2Last, v2Now};
                v2Last = v2Now;
                return jump.has_value();
            },
            fSeconds);
        return *jump;
    }
};

// The hungry ghost marks a ring beside its foe half-way through its wind-up, is there at once when the wind-up ends,
// and its clutch all round it lands on the foe.
TEST_F(LanLeapsAndFans, TheGhostAppearsInTheRingItMarkedBesideItsFoeAndClutchesThere) {
    Place<CLanAIFSM_EGui>("lan/creatures/lan_egui");
    const int nFoeHP = Foe().fightObj->GetCurHP();
    bool bRingByTheFoe = false;
    game.StepUntil(
        [&] {
            for (const CIndicatorCircle* pRing : engine::Scenes::FindAll<CIndicatorCircle>()) {
                bRingByTheFoe |= glm::distance(At(pRing->GetNode()), kFoeAt) < 1.2f;
            }
            return bRingByTheFoe;
        },
        10);
    EXPECT_TRUE(bRingByTheFoe) << "its ring is marked within the scatter about the foe";
    EXPECT_EQ(Doing(), "attack");
    const auto [v2From, v2To] = StepUntilItJumps(0.5f, 2);
    EXPECT_LT(glm::distance(v2To, kFoeAt), 1.2f);
    game.StepUntil([&] { return Foe().fightObj->GetCurHP() < nFoeHP; }, 2);
    EXPECT_LT(Foe().fightObj->GetCurHP(), nFoeHP);
    EXPECT_TRUE(engine::Scenes::FindAll<CIndicatorCircle>().empty()) << "the ring goes as it clutches";
}

// The poison spider turns after its foe through its wind-up, then springs to the foe's near side and bites from there.
TEST_F(LanLeapsAndFans, ThePoisonSpiderSpringsToItsFoesNearSideAndBites) {
    Place<CLanAIFSM_Duzhizhu>("lan/creatures/lan_duzhizhu", "CLanAIData_Duzhizhu: {Partrol_pArea: Round}");
    const int nFoeHP = Foe().fightObj->GetCurHP();
    game.StepUntil([] { return Doing() == "attack"; }, 15);
    ASSERT_EQ(Doing(), "attack");
    // A bite stands still: any move of more than a tenth within one frame is the spring.
    const auto [v2From, v2To] = StepUntilItJumps(0.1f, 2);
    EXPECT_NEAR(glm::distance(v2To, kFoeAt), 0.8f, 0.02f);
    EXPECT_LT(glm::distance(v2To, v2From), glm::distance(v2From, kFoeAt)) << "on the side it came from";
    game.StepUntil([] { return !engine::Scenes::FindAll<CIndicatorSector>().empty(); }, 0.2f);
    EXPECT_EQ(At(Creature()), v2To) << "its sector shows where it landed, and it bites from there";
    game.StepUntil([&] { return Foe().fightObj->GetCurHP() < nFoeHP; }, 2);
    EXPECT_LT(Foe().fightObj->GetCurHP(), nFoeHP);
}

// The spider king spits three threads of web at once, fanned about its foe.
TEST_F(LanLeapsAndFans, TheSpiderKingSpitsAFanOfThreeThreads) {
    Place<CLanAIFSM_ZhiZhuWang>("lan/creatures/lan_zhizhuwang", R"(CLanAIData_ZhiZhuWang: {Partrol_pArea: Round,
      Custom_Call_Parent: Brood, Custom_nCallNumLimit: 0, Custom_fCallTimeGap: 100, Custom_fThrowTimeGap: 100})",
                                "Brood: {}");
    const auto Threads = [] {
        int nOut = 0;
        for (const engine::Node* pRoot : engine::Scenes::Roots()) nOut += pRoot->Name() == "lan_ammo_zhizhuwang";
        return nOut;
    };
    game.StepUntil([&] { return Threads() > 0; }, 15);
    game.Step();
    EXPECT_EQ(Threads(), 3);
}

}  // namespace
