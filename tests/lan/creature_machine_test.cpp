#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "combat/fight/indicators.h"
#include "core/client_global.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "hud/slider_follow.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_players.h"
#include "support/log_watch.h"
#include "world/game_scene_mgr.h"

namespace {

using testing::ElementsAre;
using namespace LAN;
using Journal = std::vector<std::string>;

/// A state that writes down what happens to it.
class CJournalState final : public CLanAIState {
public:
    CJournalState(Journal& journal, std::string szName) : m_journal(journal), m_szName(std::move(szName)) {}
    std::function<void()> onActive;

protected:
    void OnActive() override {
        m_journal.push_back(m_szName + ".active");
        if (onActive) onActive();
    }
    void OnBreakOff() override { m_journal.push_back(m_szName + ".breakoff"); }
    void OnShutDown() override { m_journal.push_back(m_szName + ".shutdown"); }
    void OnUpdate() override { m_journal.push_back(m_szName + ".update"); }

private:
    Journal& m_journal;
    std::string m_szName;
};

/// A creature whose graph the test writes.
class CLanTestFSM final : public CLanAIFSM {
public:
    static void Describe(engine::Schema<CLanTestFSM>& schema) { schema.Inherit<CLanAIFSM>(); }
    static inline std::function<void(CLanTestFSM&)> build;
    Journal journal;

protected:
    void OnCreateState() override {
        if (build) build(*this);
    }
};

/// A host playing alone, with one creature placed in the scene.
class LanCreatureMachine : public GameTest {
protected:
    LanCreatureMachine() {
        CClientGlobal::Instance().EnterGameWorld();
        engine::Registry::Shared().Add<CLanTestFSM>();
        manager = &LanPlayers::StartHostAlone();
    }
    ~LanCreatureMachine() override { CLanTestFSM::build = nullptr; }

    /// The creature, built and not yet started; `szRecord` is its tuning record, or nothing.
    CLanTestFSM& Creature(std::function<void(CLanTestFSM&)> build, const std::string& szRecord = "CLanAIData: {}") {
        CLanTestFSM::build = std::move(build);
        ProvideYaml("den.scene", R"(
children:
  Keeper: {CGameSceneMgr: {nSceneID: 180}}
  Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
  Biter:
    at: [4, 2]
    NetIdentity: {}
    CLanEntity: {nConfigID: 0}
    CLanPropertyPart:
      m_listEditorValue: [{nKey: 1, nEditorValue: 60}, {nKey: 2, nEditorValue: 60}, {nKey: 101, nEditorValue: 2000}]
    CLanMovementPart: {}
    CLanBehaviorPart:
      m_listConfigBehavior:
        - {szBehaviorName: stand, eBehavior: PlayAnimation}
        - {szBehaviorName: howl, eBehavior: PlayAnimation}
        - {szBehaviorName: stun, eBehavior: PlayAnimation}
        - {szBehaviorName: walk, eBehavior: Move, Move_nMaxSpeed: 101}
        - {szBehaviorName: bite, eBehavior: Attack_NearSector, Attack_fPrepareTime: 4, Attack_fAttackDist: 1.5,
           Attack_fSectorAngle: 90}
    CLanRotationPart: {}
    CLanFightObj: {campID: 5}
    )" + szRecord + R"(
    CLanTestFSM: {}
    children:
      Lb_Name: {WorldText: {}}
      Slider_HP: {from: ui/fight/world_bar}
  A: {at: [8, 2]}
  B: {at: [8, 6]}
)");
        manager->ServerChangeScene("den");
        game.StepUntil([] { return engine::Scenes::FindNode("Biter") != nullptr; });
        game.Step();
        return *engine::Scenes::FindNode("Biter")->Get<CLanTestFSM>();
    }

    /// A stun, as the stun effect starts it: nothing may break it off.
    static void Stun(CLanTestFSM& fsm) { fsm.entity()->behaviorPart->SetBehavior("stun", nullptr, true); }
    static void EndStun(CLanTestFSM& fsm) { fsm.entity()->behaviorPart->RemoveBehavior("stun"); }
    static std::string Playing(CLanTestFSM& fsm) { return fsm.entity()->behaviorPart->GetCurrentBehaviorName(); }

    static std::vector<sNavmeshNode> Footprints() { return CLanAIFSM::GetNavmeshNodeList({}, 0, 0, 0); }

    engine::NetworkManager* manager = nullptr;
};

TEST_F(LanCreatureMachine, OnTheHostItStartsFromTheInitialStateAndAnEntryTestCascades) {
    CJournalState* pA = nullptr;
    CLanTestFSM& fsm = Creature([&](CLanTestFSM& m) {
        pA = AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a");
        auto* b = AddNewLanState<CJournalState>(m, 2, -1, m.journal, "b");
        AddNewLanState<CJournalState>(m, 3, -1, m.journal, "c");
        // Both hold on entry to b: the first one wins, and b itself never starts its work.
        b->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(m, 3, 0.0f, true));
        b->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(m, 1, 0.0f, true));
        m.SetInitializeState(pA);
    });
    EXPECT_EQ(fsm.GetCurState(), pA);
    EXPECT_TRUE(fsm.journal.empty()) << "built, not started";
    fsm.Active();
    fsm.SetCurState(2);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), 3);
    fsm.SetCurState(3);
    fsm.ShutDown();
    EXPECT_EQ(fsm.GetCurState(), pA);
    EXPECT_THAT(fsm.journal, ElementsAre("a.active", "a.breakoff", "b.breakoff", "c.active", "c.shutdown"));
    ASSERT_EQ(Footprints().size(), 0u) << "a stopped creature holds no ground";
}

// A transition that fires does not end the frame's walk over the state's transitions: of two timers due in the same
// frame the later one has the last word. And a creature's death shuts its state down but does not stop its ticks.
TEST_F(LanCreatureMachine, TheLastTimerDueInAFrameWinsAndDeathDoesNotStopTheTicks) {
    CLanTestFSM& fsm = Creature([](CLanTestFSM& m) {
        auto* a = AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a");
        AddNewLanState<CJournalState>(m, 2, -1, m.journal, "b");
        AddNewLanState<CJournalState>(m, 3, -1, m.journal, "c");
        a->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(m, 2, 0.5f, true));
        a->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(m, 3, 0.5f, true));
        m.SetInitializeState(a);
    });
    fsm.Active();
    game.StepUntil([&] { return fsm.GetCurState()->GetStateID() != 1; }, 1);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), 3);
    EXPECT_THAT(fsm.journal, testing::Contains("b.active")) << "the first had its turn";

    fsm.entity()->fightObj->onDead();
    fsm.journal.clear();
    game.Step(2);
    EXPECT_TRUE(fsm.IsActive());
    EXPECT_THAT(fsm.journal, testing::Contains("c.update"));
}

// Two states whose entry sends the machine straight back to the other would recurse without end.
TEST_F(LanCreatureMachine, EntrySwitchesThatNestWithoutEndWaitForTheNextFrame) {
    ExpectErrorLine("state switches nest without end");
    CLanTestFSM& fsm = Creature([&](CLanTestFSM& m) {
        auto* a = AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a");
        auto* b = AddNewLanState<CJournalState>(m, 2, -1, m.journal, "b");
        a->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(m, 2, 0.0f, true));
        b->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(m, 1, 0.0f, true));
        m.SetInitializeState(a);
    });
    fsm.Active();
    ASSERT_NE(fsm.GetCurState(), nullptr) << "the held switch waits; the stack is not used up";
    game.Step(3);
    EXPECT_EQ(CountLogLines("state switches nest without end"), 1) << "logged once";
    EXPECT_NE(fsm.GetCurState(), nullptr);
}

// A creature may be destroyed without being shut down. The table of footprints used to keep the destroyed
// creature's ground for good; now its release frees it, and a new scene starts with none at all.
TEST_F(LanCreatureMachine, ADestroyedCreatureLeavesNoFootprintAndNoHandlerBehind) {
    CLanTestFSM& fsm =
        Creature([](CLanTestFSM& m) { m.SetInitializeState(AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a")); });
    fsm.Active();
    ASSERT_EQ(Footprints().size(), 1u);
    EXPECT_EQ(Footprints().front().v3Pos, (engine::Vec3{4, 2, 0}));
    CLanEntity& entity = *fsm.entity();
    entity.movementPart->onDestinationSet({9, 9, 0});
    EXPECT_EQ(Footprints().front().v3Pos, (engine::Vec3{9, 9, 0})) << "the ground it walks to is taken at once";
    entity.movementPart->onDestinationStop({9, 9, 0});
    EXPECT_EQ(Footprints().front().v3Pos, (engine::Vec3{4, 2, 0}));

    CLanFightObj& fight = *entity.fightObj;
    CLanMovementPart& movement = *entity.movementPart;
    fsm.DestroyNow();
    EXPECT_TRUE(Footprints().empty());
    movement.onDestinationSet({1, 1, 0});
    fight.onDead();
    EXPECT_TRUE(Footprints().empty()) << "nothing answered for the machine that is gone";

    CLanAIFSM::AddNavmeshNode({engine::Uid{77}, 0.2f, {1, 1, 0}});
    Creature([](CLanTestFSM& m) { m.SetInitializeState(AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a")); });
    EXPECT_TRUE(Footprints().empty()) << "a new scene starts without the old ground";
}

TEST_F(LanCreatureMachine, WithoutATuningRecordItGoesByTheDefaultOneAndSaysSoOnce) {
    CLanTestFSM& fsm = Creature(
        [](CLanTestFSM& m) { m.SetInitializeState(AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a")); }, "");
    fsm.Active();
    ASSERT_NE(fsm.GetData(), nullptr);
    EXPECT_EQ(fsm.GetData()->Base_MoveRadius, 0.2f);
    EXPECT_EQ(fsm.GetData<CLanAIData_LieGou>(), nullptr);
    fsm.ShutDown();
    fsm.Active();
    EXPECT_EQ(CountLogLines("no tuning record"), 1);
}

// The hit-point share is current over maximum hit points when the change is heard, not the share from before it.
TEST_F(LanCreatureMachine, AHitPointShareTransitionSeesTheChangeThatItHears) {
    CLanTestFSM& fsm = Creature([](CLanTestFSM& m) {
        auto* a = AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a");
        AddNewLanState<CJournalState>(m, 2, -1, m.journal, "b");
        a->AddTransition(
            NewLanTransition<CLanAITransition_HPPercent>(m, 2, 0.5f, CLanAITransition_HPPercent::eCompareType::Low));
        m.SetInitializeState(a);
    });
    CLanFightObj& fight = *fsm.entity()->fightObj;
    fsm.Active();
    game.StepUntil([&] { return fight.GetCurHPPercent() == 1; }, 1);
    ASSERT_EQ(fsm.GetCurState()->GetStateID(), 1) << "unhurt";
    // The fight object tells of the change before it refreshes its own share.
    fight.ChangeHP(-31);
    game.StepUntil([&] { return fight.GetCurHP() == 29; }, 1);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), 2);
}

// A behaviour that a stun breaks off is dropped, never taken up again. The states that waited for it to end used to
// stay current for good; now they go on as if it had ended.
TEST_F(LanCreatureMachine, AStunThatBreaksOffWhatAStateWaitsForEndsTheWait) {
    enum { kQuitFight = 1, kHowl = 2, kAfter = 3, kPatrol = 4 };
    CLanTestFSM& fsm = Creature(
        [](CLanTestFSM& m) {
            m.SetInitializeState(AddNewLanState<CLanAIState_QuitFight>(m, kQuitFight, kAfter, "walk"));
            AddNewLanState<CLanAIState_SetBehavior>(m, kHowl, kAfter, "howl", true);
            AddNewLanState<CJournalState>(m, kAfter, -1, m.journal, "after");
            AddNewLanState<CLanAIState_Partrol>(m, kPatrol, -1, "stand", "walk");
        },
        R"(CLanAIData: {Partrol_eType: Waypoint, Partrol_fPauseTime: 0.5, Partrol_listPoint: [A, B],
                       QuitFight_v3TargetPos: [12, 2, 0]}
    )");
    fsm.Active();
    ASSERT_EQ(Playing(fsm), "walk");
    Stun(fsm);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), kAfter) << "the walk back was broken off";

    EndStun(fsm);
    fsm.SetCurState(kHowl);
    ASSERT_EQ(Playing(fsm), "howl");
    Stun(fsm);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), kAfter) << "the behaviour it was to finish was broken off";

    // On patrol a broken-off walk counts as the walk's end: the creature stands its pause and walks on.
    EndStun(fsm);
    fsm.SetCurState(kPatrol);
    game.StepUntil([&] { return Playing(fsm) == "walk"; }, 2);
    Stun(fsm);
    EndStun(fsm);
    game.StepUntil([&] { return Playing(fsm) == "walk"; }, 2);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), kPatrol);
}

TEST_F(LanCreatureMachine, EveryMachineShowsTheNameWithTheHostsHitPoints) {
    CLanTestFSM& fsm =
        Creature([](CLanTestFSM& m) { m.SetInitializeState(AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a")); });
    engine::WorldText& label = *fsm.GetNode().Find<engine::WorldText>("Lb_Name");
    game.StepUntil([&] { return label.GetText() == " (60)"; });
    fsm.entity()->propertyPart->SetValue(ePropValueType::Original, 2, 45, false);
    game.StepUntil([&] { return label.GetText() == " (45)"; });

    // Fallen, its body may lie there: the name and bar go with the last hit point, and come back if it rises.
    const engine::Node& bar = *fsm.GetNode().Find("Slider_HP");
    ASSERT_TRUE(label.GetNode().IsActiveSelf() && bar.IsActiveSelf());
    fsm.entity()->propertyPart->SetValue(ePropValueType::Original, 2, 0, false);
    game.StepUntil([&] { return label.GetText() == " (0)"; });
    EXPECT_FALSE(label.GetNode().IsActiveSelf()) << "a dead creature's name stays over its body";
    EXPECT_FALSE(bar.IsActiveSelf());
    fsm.entity()->propertyPart->SetValue(ePropValueType::Original, 2, 30, false);
    game.StepUntil([&] { return label.GetText() == " (30)"; });
    EXPECT_TRUE(label.GetNode().IsActiveSelf());
    EXPECT_TRUE(bar.IsActiveSelf());
}

// The bar takes only shares from the host: what lies outside 0..1 is clamped.
TEST_F(LanCreatureMachine, TheBarClampsTheSharesThatTheHostSends) {
    CLanTestFSM& fsm =
        Creature([](CLanTestFSM& m) { m.SetInitializeState(AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a")); });
    engine::Node& bar = *fsm.GetNode().Find("Slider_HP");
    const auto width = [&](std::string_view szPart) {
        return bar.Find(szPart)->Get<engine::SpriteRenderer>()->Size().x;
    };
    for (const auto& [fProgress, fPercent, fFill, fBlock] :
         {std::tuple{0.5f, 3.0f, 0.5f, 0.0f}, std::tuple{1.4f, 0.5f, 0.5f, 0.5f}, std::tuple{0.5f, -1.0f, 0.0f, 1.0f},
          std::tuple{-0.2f, 1.0f, 0.0f, 0.0f}}) {
        fsm.SendToAll(&CLanAIFSM::RpcRefreshHP, fProgress, fPercent);
        game.Step(2);
        EXPECT_FLOAT_EQ(width("FG"), fFill) << fProgress << " of " << fPercent;
        EXPECT_FLOAT_EQ(width("Block"), fBlock) << fProgress << " of " << fPercent;
    }
}

/// The warning shapes of that kind that are out of their pool.
template <class TKind>
std::size_t Showing() {
    std::size_t nShowing = 0;
    for (const TKind* pIndicator : engine::Scenes::FindAll<TKind>())
        nShowing += pIndicator->GetNode().IsActiveSelf() ? 1 : 0;
    return nShowing;
}

// A warning that the host relays shows on every machine in the shape it was sent, and one with a value that is not
// finite shows nowhere; the host's shut-down ends them all.
TEST_F(LanCreatureMachine, EveryMachineShowsTheRelayedWarningsButNoneWithAValueThatIsNotFinite) {
    CLanTestFSM& fsm =
        Creature([](CLanTestFSM& m) { m.SetInitializeState(AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a")); });
    CLanBehaviorPart& part = *fsm.entity()->behaviorPart;
    const std::uint32_t nFollow = fsm.entity()->NetId();
    ExpectErrorLine("dropped: a float that is not finite");
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    part.PlayIndicator_Circle(nFollow, {kNaN, 2, 0}, 1, 0, 5);
    part.PlayIndicator_Box(0, {3, 2, 0}, {1, 0, 0}, kInf, 2, 0, 5);
    part.PlayIndicator_Sector(0, {3, 2, 0}, {1, 0, 0}, 2, 90, 0, kNaN);
    game.Step(3);
    EXPECT_EQ(Showing<CIndicatorCircle>() + Showing<CIndicatorBox>() + Showing<CIndicatorSector>(), 0U);

    part.PlayIndicator_Circle(nFollow, {3, 2, 0}, 1, 0, 5);
    part.PlayIndicator_Box(0, {3, 2, 0}, {1, 0, 0}, 1, 2, 0, 5);
    part.PlayIndicator_Sector(0, {3, 2, 0}, {1, 0, 0}, 2, 90, 0, 5);
    game.Step(3);
    EXPECT_EQ(Showing<CIndicatorCircle>(), 1U);
    EXPECT_EQ(Showing<CIndicatorBox>(), 1U);
    EXPECT_EQ(Showing<CIndicatorSector>(), 1U);
    part.ShutDownIndicator();
    game.Step(3);
    EXPECT_EQ(Showing<CIndicatorCircle>() + Showing<CIndicatorBox>() + Showing<CIndicatorSector>(), 0U);
}

// A creature's stop on the host ends what every machine shows of it. Its mind and behaviours run on the host alone, so
// when the host stops, so does the creature, while this machine is still the host: nothing of it runs on to ask a host
// that has gone to end a warning or to set a pace, and when the place unloads and stops it again it is stopped already.
// A call for the host on a machine that no longer is one still says so.
TEST_F(LanCreatureMachine, ItsStopOnTheHostEndsItsWarningAndItStopsWithTheHost) {
    CLanTestFSM& fsm =
        Creature([](CLanTestFSM& m) { m.SetInitializeState(AddNewLanState<CJournalState>(m, 1, -1, m.journal, "a")); },
                 "CLanAIData: {}\n    Animator: {controller: weapon.controller}\n    CLanAnimationPart: {}");
    CLanBehaviorPart& part = *fsm.entity()->behaviorPart;
    const engine::Animator& animator = *fsm.GetNode().Get<engine::Animator>();
    const auto warnings = [] { return engine::Scenes::FindAll<CIndicatorSector>().size(); };
    part.GetBehaviorConfig("walk")->Move_R_v3TargetPos = {18, 2, 0};
    part.GetBehaviorConfig("walk")->Move_fAnimaRunScale = 3;

    fsm.Active();
    part.SetBehavior("walk", false);
    game.StepUntil([&] { return animator.speed > 1; }, 2);
    part.SetBehavior("bite", false);
    game.StepUntil([&] { return warnings() == 1 && animator.speed == 0.25f; }, 2);
    fsm.ShutDown();
    game.StepUntil([&] { return warnings() == 0; }, 2);

    fsm.Active();
    part.SetBehavior("walk", false);
    game.StepUntil([&] { return animator.speed > 1; }, 2);
    part.SetBehavior("bite", false);
    game.StepUntil([&] { return warnings() == 1; }, 2);
    manager->StopHost(false);
    EXPECT_FALSE(fsm.IsActive());
    EXPECT_EQ(Playing(fsm), "");
    EXPECT_FALSE(fsm.entity()->fightObj->IsActive());
    EXPECT_TRUE(Footprints().empty());
    game.Step(10);
    fsm.ShutDown();
    EXPECT_EQ(CountLogLines("is for the host"), 0);

    part.ShutDownIndicator();
    EXPECT_EQ(CountLogLines("ShutDownIndicator is for the host"), 1);
}

}  // namespace
