/*
 * Covers two states of a peaceful creature: staying at an attraction place and following the
 * player. The fixture registers the intruder as the player's character and adds two places, Bench
 * and Stall. For a stay, the visitor takes its seat and the listeners are attached before the
 * machine is activated, and the journal then tells a stay that ended from one that was broken off.
 * The follower tests check the distance kept from the player and that a footprint of another is
 * avoided.
 */
#include "ai/places/npc_attract.h"
#include "ai/states/creature_reach.h"
#include "ai/states/follow_state.h"
#include "ai/states/social_states.h"
#include "combat/parts/rotation_part.h"
#include "state_test.h"
#include "world/game_scene_mgr.h"

namespace {

using testing::ElementsAre;

class FollowAndStay : public StateTest {
protected:
    FollowAndStay() {
        CGameSceneMgr::SetCharacterEntity(&IntruderEntity());
        // Equal Min and Max make each stay last exactly one second. Only the Bench has something
        // to look at, the Well, 4 above its seat.
        Spawn(R"(children:
  Well: {at: [6, 14]}
  Bench:
    at: [6, 10]
    CNPCAttract_Point: {nLimitUpper: 2, pLookAt: Well, fStayRandomTime_Min: 1, fStayRandomTime_Max: 1, listPoint: [Seat]}
    children: {Seat: {}}
  Stall:
    at: [12, 4]
    CNPCAttract_Point: {nLimitUpper: 2, fStayRandomTime_Min: 1, fStayRandomTime_Max: 1, listPoint: [Counter]}
    children: {Counter: {}})");
        game.Step();
    }
    // Undoes the registration from the constructor, so that the scene manager does not keep the
    // character after the test.
    ~FollowAndStay() override { CGameSceneMgr::RemoveCharacterEntity(&IntruderEntity()); }

    static CNPCAttract& Place(std::string_view szName) { return *Named(szName).Get<CNPCAttract>(); }

    /// A boar holding the seat at the bench, whose stay the test watches.
    CTestFSM& Visitor() {
        CTestFSM& fsm = Beast(Graph(&pAttract, std::string("stand")));
        CAIData& data = *fsm.GetData();
        // The state expects a seat already held and the place noted in the data, so both are set
        // up here, before a test calls Active.
        Place("Bench").Enter(&BeastEntity(), Place("Bench").GetValidPosID(&BeastEntity()), {});
        data.Partrol_pNPCAttractArea = &Place("Bench");
        Place("Bench").onStateStartVantorEvent.Add([this] { journal.push_back("start"); });
        Place("Bench").onStateShutDownVantorEvent.Add([this] { journal.push_back("shutdown"); });
        Place("Bench").onStateBreakOffVantorEvent.Add([this] { journal.push_back("breakoff"); });
        return fsm;
    }

    CAIState_Attract* pAttract = nullptr;
    Journal journal;
};

TEST_F(FollowAndStay, AStayFacesThePlaceAndEndsByTakingASeatInTheNextPlace) {
    CTestFSM& fsm = Visitor();
    fsm.Active();
    EXPECT_EQ(Playing(), "stand");
    game.Pass(0.5f);
    // The Well is at y 14 and the beast at y 10, so facing it means a clearly positive y.
    EXPECT_GT(BeastEntity().rotationPart->v3CurrentDir().y, 0.5f);
    // Brings the total to 1.1 seconds, just past the stay of one second.
    game.Pass(0.6f);

    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
    EXPECT_THAT(journal, ElementsAre("start", "shutdown"));
    // The seat is exchanged as the stay ends: the Bench is free again and the Stall is held before
    // the creature has walked there.
    EXPECT_EQ(Place("Bench").HolderCount(), 0);
    EXPECT_EQ(Place("Stall").HolderCount(), 1);
    EXPECT_EQ(fsm.GetData()->Partrol_pNPCAttractArea.Get(), &Place("Stall"));
}

TEST_F(FollowAndStay, ABehaviourDueAtOnceThatEndsTheStayLeavesBeforeTheTimeIsUp) {
    Place("Bench").listBehavior = {"threat"};
    Place("Bench").bExitWhenBehaviorEnd = true;
    // With five seconds to stay, leaving after 0.6 can only come from the end of the display,
    // which lasts half a second.
    Place("Bench").fStayRandomTime_Min = Place("Bench").fStayRandomTime_Max = 5;
    CTestFSM& fsm = Visitor();
    fsm.Active();
    EXPECT_EQ(Playing(), "threat");
    game.Pass(0.6f);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
}

TEST_F(FollowAndStay, AnInterruptedStayGivesThePlaceUpAltogether) {
    CTestFSM& fsm = Visitor();
    fsm.Active();
    // The change comes from outside before the second is up, so the place reports a break-off
    // instead of a shutdown, and no next place is chosen.
    fsm.SetCurState(kBrokenOff);
    EXPECT_THAT(journal, ElementsAre("start", "breakoff"));
    EXPECT_EQ(Place("Bench").HolderCount(), 0);
    EXPECT_EQ(fsm.GetData()->Partrol_pNPCAttractArea.Get(), nullptr);
    // Longer than the stay would have lasted: its timer must not move the machine on after the
    // state was left.
    game.Pass(2);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kBrokenOff));
}

TEST_F(FollowAndStay, AFollowerKeepsItsDistanceFromThePlayerAndStandsFacingIt) {
    CAIState_FollowCharacter* pFollow = nullptr;
    CTestFSM& fsm = Beast(Graph(&pFollow, std::string("stand"), std::string("walk"), true),
                          "{Follow_fKeepDist: 2, Follow_fTriggerRadius: 0.5}");
    fsm.Active();
    game.StepUntil([&] { return Playing() == "stand"; });
    EXPECT_NEAR(PlanarDistance(BeastAt(), Intruder().Position()), 2, 0.3f);
    // Its side angle is at most 15 degrees off the line from the player.
    const engine::Vec3 v3Away = BeastAt() - Intruder().Position();
    // The sine of 15 degrees is 0.259, so at distance 2 the offset is at most 0.52; 0.27 leaves a
    // little slack.
    EXPECT_LT(std::abs(v3Away.y), 2 * 0.27f);

    Intruder().SetPosition({14, 16, 0});
    game.Step();
    EXPECT_EQ(Playing(), "walk");
    game.StepUntil([&] { return Playing() == "stand"; });
    // Gives the creature time to turn after it has stopped. The 0.95 below allows about 18 degrees
    // between its facing and the player.
    game.Pass(0.5f);
    const engine::Vec3 v3Facing = BeastEntity().rotationPart->v3CurrentDir();
    const engine::Vec3 v3ToPlayer = glm::normalize(Intruder().Position() - BeastAt());
    EXPECT_GT(glm::dot(v3Facing, v3ToPlayer), 0.95f);
}

// Arriving on another's footprint, it walks once more, to a free place at its distance from the player, and stands.
TEST_F(FollowAndStay, AFollowerThatArrivesOnAnothersFootprintSettlesOnAFreePlaceNearThePlayer) {
    const engine::Vec3 v3Taken{12, 10, 0};
    // Put straight into the scene manager under an id of its own, so no second creature is needed
    // to occupy the place.
    CGameSceneMgr::Instance()->AddNavmeshNode({engine::Uid{999}, 0.5f, v3Taken});
    CAIState_FollowCharacter* pFollow = nullptr;
    CTestFSM& fsm = Beast(Graph(&pFollow, std::string("stand"), std::string("walk"), false),
                          "{Follow_fKeepDist: 2, Follow_fTriggerRadius: 0.5}");
    fsm.Active();
    game.StepUntil([&] { return Playing() == "stand"; });
    EXPECT_GT(PlanarDistance(BeastAt(), v3Taken), 0.5f) << "off the other's footprint";
    EXPECT_LT(PlanarDistance(BeastAt(), Intruder().Position()), 2.3f) << "still near the player";
}

}  // namespace
