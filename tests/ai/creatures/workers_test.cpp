/*
 * Drives worker creatures through a small yard, frame by frame, and checks what their AI machines
 * decide: which resting place to choose, when to talk, and how a round of work, carrying and
 * hiding runs. The fixture loads the yard, registers the player with the scene manager and spawns
 * workers; the tests then set AI data or fire events and read back state ids. The machines are
 * nested: state 0 of the outer machine is itself a machine, so each check names the level it looks
 * at. The player is registered through static calls, so the fixture takes it back at the end.
 */
#include "ai/creatures/workers.h"

#include <set>

#include "ai/places/npc_attract.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_obj.h"
#include "core/events.h"
#include "core/messages.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"

namespace {

using eProduce = CAIFSM_WorkerProduce::eAIState;
using eFight = IFightObj::eFightObjState;
// The idle worker's talk state, inside its everyday life.
constexpr int kWorkerTalk = 3;

/// The yard with two resting places and a tool shed, a woodpile to carry work to and a hut to hide in.
class HomeWorker : public CombatTest {
protected:
    HomeWorker() {
        // Bench and Well leave nAttractEnum at its default while Shed sets 7; that value alone
        // tells the place of work from the places of rest. Each random stay runs from 1 to 1,
        // which fixes its length.
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Bench: {at: [5, 5], CNPCAttract_Point: {nLimitUpper: 2, listPoint: [Seat], fStayRandomTime_Min: 1, fStayRandomTime_Max: 1}, children: {Seat: {at: [0, 0]}}}
Well: {at: [12, 5], CNPCAttract_Point: {nLimitUpper: 2, listPoint: [Rim], fStayRandomTime_Min: 1, fStayRandomTime_Max: 1}, children: {Rim: {at: [0, 0]}}}
Shed: {at: [20, 12], CNPCAttract_Point: {nAttractEnum: 7, nLimitUpper: 2, listPoint: [Block], fStayRandomTime_Min: 1, fStayRandomTime_Max: 1}, children: {Block: {at: [0, 0]}}}
Woodpile: {at: [26, 12]}
Hut: {at: [4, 16]}
Player: {from: combat/brawler, at: [8, 10], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}, CMovementPart: {}})");
        game.Step();
        CGameSceneMgr::SetCharacterEntity(Named("Player").Get<CEntity>());
    }
    ~HomeWorker() override {
        if (CEntity* pPlayer = Named("Player").Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    engine::Node& Worker(std::string_view szTemplate = "worker_home", engine::Vec3 v3At = {8, 8, 0}) {
        engine::Node& worker = Spawn(fmt::format("{{from: combat/creatures/{}}}", szTemplate));
        worker.SetPosition(v3At);
        return worker;
    }
    // Without a current state the answer is -1, so a comparison with a real id fails cleanly and
    // no null pointer is followed.
    static int StateIn(const IAIFSM& scope) {
        const IAIState* pCur = scope.GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    // State 0 must itself be a machine: the cast to a reference throws std::bad_cast for a plain
    // state.
    static const IAIFSM& Normal(const CAIFSM& machine) { return dynamic_cast<const IAIFSM&>(*machine.GetState(0)); }
};

TEST_F(HomeWorker, ChoosesAnotherRestingPlaceItMayEnterAndTheSameOneWhenItIsTheOnlyOne) {
    engine::Node& worker = Worker();
    game.Step();
    CAIData& data = *worker.Get<CAIData>();
    auto& bench = PartOf<CNPCAttract_Point>("Bench");
    auto& well = PartOf<CNPCAttract_Point>("Well");
    std::set<const CNPCAttract*> setChosen;
    data.Partrol_pNPCAttractArea = &bench;
    // The set keeps each distinct answer of twenty draws, so a single return of the bench, which
    // is the current place, or of the shed would show.
    for (int i = 0; i < 20; ++i) setChosen.insert(data.Partrol_methodFindNPCAttractArea());
    EXPECT_EQ(setChosen, std::set<const CNPCAttract*>{&well}) << "the shed is for another kind of work";

    well.GetNode().SetActive(false);
    // The bench is still the current place and stays excluded, so nothing is left to choose. Once
    // the current place is cleared, the same bench is found.
    EXPECT_EQ(data.Partrol_methodFindNPCAttractArea(), nullptr);
    data.Partrol_pNPCAttractArea = nullptr;
    EXPECT_EQ(data.Partrol_methodFindNPCAttractArea(), &bench);
}

TEST_F(HomeWorker, TalksForThreeSecondsWhenItsOwnTalkOptionIsUsedAndIgnoresOthers) {
    engine::Node& worker = Worker();
    game.Pass(1);
    auto& machine = *worker.Get<CAIFSM_Worker>();
    ASSERT_TRUE(machine.IsActive());
    const int nBefore = StateIn(Normal(machine));
    // The event carries the id of the entity whose option was used, and this one is not the
    // worker's.
    Events::Fire(eMSG::ClickOperatePoint_NPCOption, engine::Uid{424242});
    EXPECT_EQ(StateIn(Normal(machine)), nBefore);

    Events::Fire(eMSG::ClickOperatePoint_NPCOption, worker.Get<CEntity>()->UID);
    EXPECT_EQ(StateIn(Normal(machine)), kWorkerTalk);
    EXPECT_EQ(worker.Get<CBehaviorPart>()->GetCurrentBehaviorName(), "stand");
    // The two waits bracket the limit: at 2.8 seconds the talk still holds, at 3.2 it is over.
    game.Pass(2.8f);
    EXPECT_EQ(StateIn(Normal(machine)), kWorkerTalk);
    game.Pass(0.4f);
    EXPECT_NE(StateIn(Normal(machine)), kWorkerTalk);
}

TEST_F(HomeWorker, AProducingWorkerWorksCarriesToTheWarehouseAndHidesWhileAFightIsOn) {
    engine::Node& worker = Worker("worker_axe", {18, 12, 0});
    auto& data = *worker.Get<CAIData_WorkerProduce>();
    // Kind 7 matches the shed only, so this worker passes over the bench and the well.
    data.Partrol_listNpcAttractEnumInfo = {sNPCAttractEnumInfo{.nEnum = 7}};
    data.pWarehouseTransform = &Named("Woodpile");
    data.Flee_pTargetPoint = &Named("Hut");
    data.Custom_fStayTime = 1;
    game.Step();
    auto& machine = *worker.Get<CAIFSM_WorkerProduce>();
    const IAIFSM& normal = Normal(machine);
    game.StepUntil([&] { return StateIn(normal) == static_cast<int>(eProduce::Doing); }, 10);
    EXPECT_EQ(worker.Get<CBehaviorPart>()->GetCurrentBehaviorName(), "playanim_doing");
    game.StepUntil([&] { return StateIn(normal) == static_cast<int>(eProduce::GoWarehouse); }, 5);
    EXPECT_EQ(StateIn(normal), static_cast<int>(eProduce::GoWarehouse)) << "after four seconds of work";
    // Arrival at the woodpile does not end the state at once; the return to patrol comes within
    // the next two seconds.
    game.StepUntil([&] { return PlanarDistance(worker.Position(), {26, 12, 0}) < 0.3f; }, 10);
    EXPECT_EQ(StateIn(normal), static_cast<int>(eProduce::GoWarehouse));
    game.StepUntil([&] { return StateIn(normal) == static_cast<int>(eProduce::Partrol); }, 2);
    EXPECT_EQ(StateIn(normal), static_cast<int>(eProduce::Partrol));

    // A boar comes at it on the way.
    engine::Node& boar = Spawn("{from: combat/creatures/wild_boar, CAIFSMLauncher: {bActiveOnLaunch: false}}");
    boar.SetPosition({22, 10, 0});
    game.Step();
    // The boar's own machine is kept from starting, so its fight object is created and activated
    // by hand before it becomes a target.
    boar.Get<CFightObj>()->Create();
    boar.Get<CFightObj>()->Active();
    IFightObj& fight = *worker.Get<CEntity>()->fightObj;
    fight.SetCurTargetStraightly(boar.Get<CEntity>());
    game.Step();
    // Flee belongs to the outer machine, unlike the working and carrying states read through the
    // inner one.
    EXPECT_EQ(StateIn(machine), static_cast<int>(eProduce::Flee));
    game.StepUntil([&] { return worker.Get<CBehaviorPart>()->GetCurrentBehaviorName() == "stand"; }, 15);
    EXPECT_LE(PlanarDistance(worker.Position(), {4, 16, 0}), 0.3f);

    fight.ForceQuitFight();
    game.Step();
    // Leaving the fight restores the outer state, and the inner machine is found at Partrol, not
    // at the warehouse run.
    EXPECT_EQ(StateIn(machine), static_cast<int>(eProduce::H_Normal));
    EXPECT_EQ(StateIn(normal), static_cast<int>(eProduce::Partrol));
}

}  // namespace
