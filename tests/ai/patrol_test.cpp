#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "ai/patrol/patrol_behavior.h"
#include "ai/places/npc_attract.h"
#include "ai_test.h"
#include "lan/ai/states/patrol_states.h"

namespace {

using testing::ElementsAre;

/// Stands in for the patrol state: it notes where the strategy sends the creature, and the test says when it arrives.
class CTestPartrolState : public CAIState, public IAIPartrolMaster {
public:
    CTestPartrolState(Journal& journal, eAIPartrolType eType) : m_journal(journal), m_eType(eType) {}

    // Only the latest arrival callback is kept, so Arrive ends the walk that was ordered last.
    void SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive) override {
        listDestination.push_back(v3Destination);
        m_onArrive = std::move(onArrive);
    }
    void Stand() override { m_journal.push_back("stand"); }
    CAIState& PartrolState() override { return *this; }

    void Arrive() { m_onArrive.CallOnce(); }
    CAIPartrolBehavior& Strategy() { return *m_pStrategy; }

    std::vector<engine::Vec3> listDestination;

protected:
    bool OnCreate() override {
        // Built here and not in the constructor, because the strategy is given the creature's
        // transform. It learns its master and transform through Create before its own OnCreate
        // runs.
        m_pStrategy = CAIPartrolBehavior::New(m_eType);
        m_pStrategy->Create(this, transform());
        m_pStrategy->OnCreate();
        return true;
    }
    void OnRelease() override { m_pStrategy->Release(); }
    void OnActive() override { m_pStrategy->OnActive(); }
    void OnBreakOff() override {
        m_pStrategy->OnBreakOff();
        // Routines still waiting on this state would otherwise go on after it was left, and could
        // order a walk for a state that is no longer current.
        StopAllRoutines();
    }
    void OnShutDown() override {
        m_pStrategy->OnShutDown();
        StopAllRoutines();
    }
    // The strategy's update is driven from the late step, so it runs only while this state is
    // current.
    void OnLateUpdate() override { m_pStrategy->OnUpdate(); }

private:
    Journal& m_journal;
    eAIPartrolType m_eType;
    std::unique_ptr<CAIPartrolBehavior> m_pStrategy;
    engine::Callback<> m_onArrive;
};

class Patrol : public AITest {
protected:
    Patrol() {
        // Bench has a single seat, so one sitter fills it. Field is a square from (14, 9) to (16,
        // 11).
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Post: {at: [5, 6], angle: 90}
W0: {at: [2, 2]}
W1: {at: [8, 2]}
W2: {at: [8, 8]}
Field: {at: [15, 10], PolygonCollider: {points: [[-1, -1], [1, -1], [1, 1], [-1, 1]], trigger: true}}
Bench: {at: [20, 5], CNPCAttract_Point: {nLimitUpper: 1, listPoint: [Seat]}, children: {Seat: {at: [0, 0]}}})");
        game.Step();
    }

    /// A creature at (1, 1) whose one state patrols by the strategy; `tune` sets its tuning first.
    CTestPartrolState& Patroller(eAIPartrolType eType, const std::function<void(CAIData&)>& tune) {
        CTestPartrolState* pState = nullptr;
        CTestFSM& fsm = Creature(
            [&](CTestFSM& m) {
                // The exit leads to state 2, a plain state that serves both as the place to stay
                // after arrival and as somewhere to switch to when a patrol is broken off.
                pState = AddNewState<CTestPartrolState>(m, 1, 2, m.journal, eType);
                AddNewState<CJournalState>(m, 2, -1, m.journal, "stay");
                m.SetInitializeState(pState);
            },
            false,
            [&](engine::Node& node) {
                node.SetPosition({1, 1, 0});
                tune(*node.Get<CAIData>());
            });
        // The machine is handed over unstarted; each test calls Active when its scene is ready.
        pMachine = &fsm;
        return *pState;
    }

    static engine::Vec3 At(std::string_view szName) { return Named(szName).Position(); }

    // Null until Patroller has been called.
    CTestFSM* pMachine = nullptr;
};

TEST_F(Patrol, WalksTheWaypointsInALoopPausingAtEach) {
    auto& patrol = Patroller(eAIPartrolType::Waypoint, [](CAIData& data) {
        data.Partrol_fPauseTime = 2;
        data.Partrol_listPoint = {&Named("W0"), &Named("W1"), &Named("W2")};
    });
    pMachine->Active();
    // The first departure comes within one pause.
    EXPECT_LE(game.StepUntil([&] { return !patrol.listDestination.empty(); }), 2.1f);
    // After each arrival nothing happens for 1.9 seconds, and by 2.1 the next walk has been
    // ordered. One walk exists before the loop, so visit n ends with n + 1 and the third visit
    // with four.
    for (int nVisit = 1; nVisit <= 3; ++nVisit) {
        patrol.Arrive();
        game.Pass(1.9f);
        EXPECT_EQ(patrol.listDestination.size(), static_cast<std::size_t>(nVisit));
        game.Pass(0.2f);
        ASSERT_EQ(patrol.listDestination.size(), static_cast<std::size_t>(nVisit + 1));
    }
    EXPECT_THAT(patrol.listDestination, ElementsAre(At("W0"), At("W1"), At("W2"), At("W0")));

    // Broken off on the way, it later heads for the same waypoint again.
    pMachine->SetCurState(2);
    pMachine->SetCurState(1);
    // The fourth walk, to W0, was never completed, so the fifth goes to W0 and not on to W1.
    game.StepUntil([&] { return patrol.listDestination.size() == 5; });
    EXPECT_EQ(patrol.listDestination.back(), At("W0"));
}

TEST_F(Patrol, WalksToASingleWaypointOnceAndStays) {
    auto& patrol = Patroller(eAIPartrolType::Waypoint, [](CAIData& data) {
        data.Partrol_fPauseTime = 0.5f;
        data.Partrol_listPoint = {&Named("W1")};
    });
    pMachine->Active();
    // One second outlasts the pause of 0.5, so the first walk is under way when Arrive is called.
    game.Pass(1);
    patrol.Arrive();
    game.Pass(3);
    // Three seconds are six pauses, yet no second walk is ordered: a lone waypoint is not walked
    // to again.
    EXPECT_THAT(patrol.listDestination, ElementsAre(At("W1")));
    EXPECT_THAT(pMachine->journal, ElementsAre("fsm.active", "stand"));
}

TEST_F(Patrol, GuardsAPostAndFacesItsWay) {
    auto& patrol = Patroller(eAIPartrolType::Point, [](CAIData& data) { data.Partrol_pSinglePoint = &Named("Post"); });
    pMachine->Active();
    // No frame has passed since the start, so a guard sets out at once, without a pause.
    EXPECT_THAT(patrol.listDestination, ElementsAre(At("Post")));
    auto& point = static_cast<CAIPartrolBehavior_Point&>(patrol.Strategy());
    // The post is turned by 90 degrees, which makes the facing direction point along +y.
    EXPECT_NEAR(point.m_v3TargetDir.y, 1, 1e-5f);
    patrol.Arrive();
    EXPECT_THAT(pMachine->journal, ElementsAre("fsm.active", "stand"));
}

TEST_F(Patrol, WandersTheAreaAndTakesTheTenthCoveredPointAnyway) {
    auto& patrol = Patroller(eAIPartrolType::Area, [](CAIData& data) {
        data.Partrol_pArea = Named("Field").Get<engine::PolygonCollider>();
        data.Partrol_fPauseTime = 0;
    });
    // Someone else stands all over the field.
    CGameSceneMgr::Instance()->AddNavmeshNode({engine::Uid{999}, 5, {15, 10, 0}});
    pMachine->Active();
    const float fSeconds = game.StepUntil([&] { return !patrol.listDestination.empty(); });
    // Covered points are passed over one a frame, so a walk before nine frames would mean that
    // fewer than ten draws were made.
    EXPECT_GE(fSeconds, 9 * engine::kFrameSeconds);
    const engine::Vec3 v3Point = patrol.listDestination.front();
    EXPECT_NEAR(v3Point.x, 15, 1);
    EXPECT_NEAR(v3Point.y, 10, 1);

    // On free ground it goes at the first draw.
    CGameSceneMgr::Instance()->RemoveNavmeshNode(engine::Uid{999});
    patrol.Arrive();
    // With a pause of zero and nobody in the way, two frames are enough for the next walk.
    game.Step(2);
    EXPECT_EQ(patrol.listDestination.size(), 2u);
}

// A polygon that cannot be cut into triangles would send a wanderer to the world's origin: it is no area at all.
TEST_F(Patrol, AnAreaOfFewerThanThreeCornersOrNoTrianglesIsNoArea) {
    struct sCase {
        const char* szPoints;
        bool bArea;
    };
    // Two corners are too few; three corners on one line are enough in number but enclose nothing;
    // the last three form a real triangle.
    for (const sCase& area : {sCase{"[[0, 0], [4, 0]]", false}, sCase{"[[0, 0], [2, 0], [4, 0]]", false},
                              sCase{"[[0, 0], [4, 0], [4, 3]]", true}}) {
        const std::string szYaml =
            std::string("{at: [10, 5], PolygonCollider: {trigger: true, points: ") + area.szPoints + "}}";
        const auto* pPolygon = Spawn(szYaml).Get<engine::PolygonCollider>();
        // Both lists start with leftover values, so the checks show that a refusal empties them
        // and a success replaces them.
        std::vector<engine::Vec2> vertices{{1, 1}};
        std::vector<int> triangles{0, 0, 0};
        EXPECT_EQ(ReadPartrolArea(pPolygon, vertices, triangles), area.bArea) << area.szPoints;
        EXPECT_EQ(vertices.empty(), !area.bArea) << area.szPoints;
        EXPECT_EQ(triangles.empty(), !area.bArea) << area.szPoints;
        // The corner (0, 0) comes back as (10, 5), in world coordinates.
        if (area.bArea) EXPECT_EQ(vertices.front(), (engine::Vec2{10, 5})) << "shifted by the collider's place";
    }
    std::vector<engine::Vec2> vertices;
    std::vector<int> triangles;
    EXPECT_FALSE(ReadPartrolArea(nullptr, vertices, triangles));
}

TEST_F(Patrol, TakesAPositionOfAnAttractionPlaceOrAsksAgainLater) {
    auto& bench = PartOf<CNPCAttract_Point>("Bench");
    CEntity& sitter = engine::Node::Create("Sitter").Add<CEntity>();
    // The sitter takes the only position before the patrol starts, so the creature finds nothing
    // to walk to.
    bench.Enter(&sitter, 0, {});
    auto& patrol = Patroller(eAIPartrolType::NPCAttractArea, [](CAIData&) {});
    pMachine->Active();
    game.Pass(4);
    EXPECT_TRUE(patrol.listDestination.empty());

    bench.Exit(&sitter);
    // Nobody tells the creature that the seat is free. It finds out when it asks again, which must
    // happen within 11 seconds.
    game.StepUntil([&] { return !patrol.listDestination.empty(); }, 11);
    EXPECT_EQ(patrol.listDestination.front(), At("Seat"));
    EXPECT_EQ(pMachine->GetData()->Partrol_pNPCAttractArea, &bench);
    // The position is taken when the walk is ordered, not on arrival, so two creatures cannot set
    // out for the same seat.
    EXPECT_FALSE(bench.CanEnter(&sitter, {}));

    // Arrived, it hands over to the state that stays, keeping its position.
    patrol.Arrive();
    EXPECT_EQ(pMachine->GetCurState(), pMachine->GetState(2));
    EXPECT_FALSE(bench.CanEnter(&sitter, {}));
}

TEST_F(Patrol, GivesItsPositionBackWhenBrokenOffAndFindsItTakenOnReturn) {
    auto& bench = PartOf<CNPCAttract_Point>("Bench");
    auto& patrol = Patroller(eAIPartrolType::NPCAttractArea, [](CAIData&) {});
    pMachine->Active();
    game.StepUntil([&] { return !patrol.listDestination.empty(); }, 11);
    // Breaking off before arrival gives the seat back, as the sitter's check below shows, whereas
    // a completed walk keeps it.
    pMachine->SetCurState(2);
    CEntity& sitter = engine::Node::Create("Sitter").Add<CEntity>();
    EXPECT_TRUE(bench.CanEnter(&sitter, {}));
    bench.Enter(&sitter, 0, {});

    // The place it had chosen refuses it now, and it does not look for another.
    pMachine->SetCurState(1);
    // Twelve seconds are longer than the 11 allowed above for another try, so a retry would have
    // shown. The one destination is from the first walk.
    game.Pass(12);
    EXPECT_EQ(patrol.listDestination.size(), 1u);
    EXPECT_EQ(pMachine->GetData()->Partrol_pNPCAttractArea, &bench);
}

TEST_F(Patrol, FollowsAPointOnceItLeavesTheBand) {
    auto& patrol = Patroller(eAIPartrolType::Follow, [](CAIData& data) {
        data.Partrol_pSinglePoint = &Named("W1");
        data.Partrol_KeepDist = {3, 3, 0};
        data.Partrol_TriggerRadius = {1, 1, 0};
    });
    engine::Node& self = pMachine->GetNode();
    // W1 lies at (8, 2), so the creature is 4 away: the 3 to keep plus the 1 of tolerance. That
    // still counts as inside the band.
    self.SetPosition({4, 2, 0});
    pMachine->Active();
    game.Pass(1);
    EXPECT_TRUE(patrol.listDestination.empty());

    // Now it is 7 away and out of the band. The reaction comes between 0.05 and 0.15 seconds after
    // the move.
    self.SetPosition({1, 2, 0});
    game.Pass(0.05f);
    EXPECT_TRUE(patrol.listDestination.empty());
    game.Pass(0.1f);
    ASSERT_FALSE(patrol.listDestination.empty());
    // The goal lies on the line between the two, 3 short of W1: 8 - 3 = 5.
    EXPECT_EQ(patrol.listDestination.back(), (engine::Vec3{5, 2, 0}));
}

TEST_F(Patrol, KeepsNearThePlayerAtARandomAngleAndStandsWhereItIsAlone) {
    engine::Node& player = engine::Node::Create("Player");
    player.SetPosition({10, 10, 0});
    CGameSceneMgr::SetCharacterEntity(&player.Add<CEntity>());
    auto& patrol = Patroller(eAIPartrolType::FollowCharacter, [](CAIData& data) {
        data.Partrol_KeepDist = {3, 3, 0};
        data.Partrol_TriggerRadius = {1, 1, 0};
    });
    engine::Node& self = pMachine->GetNode();
    // 2 away from the player, which is 3 less the tolerance of 1, so no walk is needed.
    self.SetPosition({10, 12, 0});
    pMachine->Active();
    game.Pass(1);
    EXPECT_TRUE(patrol.listDestination.empty());

    // At 6 away the band is left, and here a single frame is enough for the reaction.
    self.SetPosition({10, 16, 0});
    game.Step();
    ASSERT_FALSE(patrol.listDestination.empty());
    const engine::Vec3 v3Dest = patrol.listDestination.back();
    EXPECT_NEAR(glm::distance(v3Dest, player.Position()), 3, 1e-4f);
    // The angle is one of -120, -90, ... 120 degrees from the line to the creature.
    const float fAngle = std::atan2(v3Dest.x - 10, v3Dest.y - 10) * 180 / std::numbers::pi_v<float>;
    // The creature stands straight along +y from the player, so atan2(x, y) measures the angle
    // from that line. std::remainder goes to the nearest multiple of 30, so a tiny error to either
    // side stays near 0.
    EXPECT_NEAR(std::remainder(fAngle, 30.0f), 0, 1e-3f);

    // Where a walk ends, the machine moves the footprint.
    self.SetPosition(v3Dest);
    // The body was moved by hand, so its footprint is moved by hand too. It bears the creature's
    // own id, and the creature still settles on the spot.
    CGameSceneMgr::Instance()->AddNavmeshNode({pMachine->entity()->UID, 0.2f, v3Dest});
    patrol.Arrive();
    game.Step(2);
    EXPECT_EQ(pMachine->journal.back(), "stand");
    // The registration is static and would otherwise outlast this test's player.
    CGameSceneMgr::RemoveCharacterEntity(player.Get<CEntity>());
}

// Each game builds its own class for each type; the two-player creatures walk to no attraction place, and a value
// outside the enumeration builds nothing in either game.
TEST(PatrolStrategies, EachGameBuildsItsOwnClassOfEachTypeAndNoneForATypeThatItLacks) {
    // Generic because the two factories return different pointer types. Applied to the object and
    // not to the pointer, typeid gives the class that was really built.
    const auto kind = [](const auto& pStrategy) -> std::string {
        if (!pStrategy) return "none";
        const auto& strategy = *pStrategy;
        return typeid(strategy).name();
    };
    const auto solo = [&](eAIPartrolType eType) { return kind(CAIPartrolBehavior::New(eType)); };
    const auto lan = [&](eAIPartrolType eType) { return kind(LAN::CLanAIPartrolBehavior::New(eType)); };
    EXPECT_EQ(solo(eAIPartrolType::Point), typeid(CAIPartrolBehavior_Point).name());
    EXPECT_EQ(solo(eAIPartrolType::Waypoint), typeid(CAIPartrolBehavior_WayPoint).name());
    EXPECT_EQ(solo(eAIPartrolType::Area), typeid(CAIPartrolBehavior_Area).name());
    EXPECT_EQ(solo(eAIPartrolType::NPCAttractArea), typeid(CAIPartrolBehavior_NPCAttractArea).name());
    EXPECT_EQ(solo(eAIPartrolType::Follow), typeid(CAIPartrolBehavior_Follow).name());
    EXPECT_EQ(solo(eAIPartrolType::FollowCharacter), typeid(CAIPartrolBehavior_FollowCharacter).name());
    EXPECT_EQ(lan(eAIPartrolType::Point), typeid(LAN::CAIPartrolBehavior_Point).name());
    EXPECT_EQ(lan(eAIPartrolType::Waypoint), typeid(LAN::CAIPartrolBehavior_WayPoint).name());
    EXPECT_EQ(lan(eAIPartrolType::Area), typeid(LAN::CAIPartrolBehavior_Area).name());
    EXPECT_EQ(lan(eAIPartrolType::NPCAttractArea), "none");
    EXPECT_EQ(lan(eAIPartrolType::Follow), typeid(LAN::CAIPartrolBehavior_Follow).name());
    EXPECT_EQ(lan(eAIPartrolType::FollowCharacter), typeid(LAN::CAIPartrolBehavior_FollowCharacter).name());
    // The values just below and just above the six types.
    for (const auto eOutside : {static_cast<eAIPartrolType>(-1), static_cast<eAIPartrolType>(6)}) {
        EXPECT_EQ(solo(eOutside), "none");
        EXPECT_EQ(lan(eOutside), "none");
    }
}

}  // namespace
