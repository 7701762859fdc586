/*
 * Loads small scenes with a scene manager and checks launching, entity lookup, footprints,
 * templates and the report on a broken two-player game. Probe components write their four launch
 * steps into one global text, and a hook run after each note lets a test add or destroy nodes in
 * the middle of a walk. TakeSteps reads and empties that text, so the order of steps can be
 * compared as a string. The footprint tests check order as well as content, since the searches
 * return nodes in the order of the full list.
 */
#include "world/game_scene_mgr.h"

#include <cmath>

#include "combat/entity.h"
#include "combat/entity_system.h"
#include "core/client_global.h"
#include "core/prefab_template_pool.h"
#include "data/language_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/base/plane.h"
#include "lan/network_lobby_manager.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/told_tips.h"

using engine::Node;
using testing::ElementsAre;

namespace {

// Held once through engine::Global, so probes in any scene write to the same text and call the
// same hook.
struct sSteps {
    std::string szText;
    std::function<void(const std::string&)> onStep;
};

/// Notes its launch steps as "+name", "!name", "~name" and "-name".
template <eMonoLaunchPriority eOrder>
class CProbe : public CLaunched<eOrder, CEntityPartBase> {
    // The step is added to the text before the hook runs, so steps that the hook causes stand
    // behind the one that caused them.
    void Note(char cStep) {
        auto& steps = engine::Global<sSteps>();
        const std::string szStep = cStep + this->GetNode().Name();
        steps.szText += szStep + " ";
        if (steps.onStep) steps.onStep(szStep);
    }
    void OnMonoLaunchCreate() override { Note('+'); }
    void OnMonoLaunchActive() override { Note('!'); }
    void OnMonoLaunchShutDown() override { Note('~'); }
    void OnMonoLaunchRelease() override { Note('-'); }
};
class CEarly final : public CProbe<eMonoLaunchPriority::Talent> {};
class CLate final : public CProbe<eMonoLaunchPriority::Last> {};

class SceneLaunch : public GameTest {
protected:
    SceneLaunch() {
        // The probes are registered before a scene's text names them.
        engine::Registry::Shared().Add<CEarly, CLate>();
        CGameSystem::SetSystemList(
            {{.construct = &ConstructSystem<CEntitySystem, &sGameSystems::entitySystem>}, CToldTips::Entry()});
        CClientGlobal::Instance().EnterGameWorld();
    }

    /// Loads a scene with a manager, listed first, and these other children.
    void Load(std::string_view szChildren = "") {
        // A new name for each load, so a test can load several scenes without replacing an earlier
        // text.
        const std::string szName = fmt::format("test{}", ++nScenes);
        ProvideYaml(szName + ".scene",
                    fmt::format("children: {{Manager: {{CGameSceneMgr: {{nSceneID: 7}}}}, {}}}", szChildren));
        ASSERT_TRUE(engine::Scenes::Load(szName));
    }
    static std::string TakeSteps() { return std::exchange(engine::Global<sSteps>().szText, ""); }
    static Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CEntity* EntityOf(std::string_view szName) { return Named(szName).Get<CEntity>(); }
    static CGameSceneMgr& Scene() { return *CGameSceneMgr::Instance(); }

    int nScenes = 0;
};

TEST_F(SceneLaunch, RunsByPriorityNewestFirstAndTearsDownFromTheOtherEnd) {
    CEventLog log({eMSG::Scene_Init_Finish});
    log.onEvent = [] { engine::Global<sSteps>().szText += "ready "; };
    // Within one priority the newest comes first, so b runs before a, and z runs last by its
    // priority. All are created before the first is activated, and the finish event comes after
    // both rounds.
    Load("z: {CLate: {}}, a: {CEarly: {}}, b: {CEarly: {}}");
    EXPECT_EQ(TakeSteps(), "+b +a +z !b !a !z ready ");

    CGameSceneMgr::DestroyScene();
    Load("n: {CEarly: {}}");
    // Destroying a single launched node runs its shutdown and release on the spot.
    Named("n").DestroyNow();
    EXPECT_EQ(TakeSteps(), "~z ~a ~b -z -a -b +n !n ready ~n -n ");
}

TEST_F(SceneLaunch, LatecomersAreLaunchedInTheNextFrameOrOnRequest) {
    Load();
    Node::Create("z").Add<CLate>();
    Node& now = Node::Create("now");
    now.Add<CLate>();
    Node::Create("child", &now).Add<CEarly>();
    // Destroyed before its launch came, it still gets shutdown and release, without create or
    // activate.
    Node::Create("never").Add<CEarly>().DestroyNow();
    EXPECT_EQ(TakeSteps(), "~never -never ");

    // Only this node is launched, not its child, which waits for the next frame with z.
    CGameSceneMgr::ForceInitializeLaunchNode(now);
    EXPECT_EQ(TakeSteps(), "+now !now ");
    game.Step();
    EXPECT_EQ(TakeSteps(), "+child +z !child !z ");

    CGameSceneMgr::ForceDestroyLaunchNode(now);
    // The steps of "now" have already run on request and are not repeated, so destroying the node
    // adds only those of its child.
    now.DestroyNow();
    EXPECT_EQ(TakeSteps(), "~now -now ~child -child ");
}

TEST_F(SceneLaunch, HandlersMayAddAndDestroyOthersInsideTheirSteps) {
    engine::Global<sSteps>().onStep = [](const std::string& szStep) {
        // In the middle of the create walk, with b called first as the newest. "ahead" takes a
        // place that the walk has already passed and waits for the next frame; "behind" is still
        // to come and is launched in this one. The node a goes without ever being created, and b
        // is never activated.
        if (szStep != "+b") return;
        Node::Create("ahead").Add<CEarly>();
        Node::Create("behind").Add<CLate>();
        Named("a").DestroyNow();
        Named("b").DestroyNow();
    };
    Load("a: {CEarly: {}}, b: {CEarly: {}}");
    EXPECT_EQ(TakeSteps(), "+b ~a -a ~b -b +behind !behind ");
    game.Step();
    EXPECT_EQ(TakeSteps(), "+ahead !ahead ");
}

TEST_F(SceneLaunch, ALaunchOnRequestMeetsWhatItsStepsAddBehindThemAndSparesWhatTheyDestroy) {
    Load();
    Node& shot = Node::Create("shot");
    shot.Add<CEarly>();
    Node::Create("other").Add<CEarly>();
    engine::Global<sSteps>().onStep = [&shot](const std::string& szStep) {
        // The late probe sits on the same node and writes "+shot" too. Without the second
        // condition the hook would add another probe each time.
        if (szStep != "+shot" || shot.Get<CLate>()) return;
        shot.Add<CLate>();
        Named("other").DestroyNow();
    };
    CGameSceneMgr::ForceInitializeLaunchNode(shot);
    EXPECT_EQ(TakeSteps(), "+shot ~other -other +shot !shot !shot ");
    // Nothing is left for the next frame: both probes on the shot were launched on request, and
    // the other node is gone.
    game.Step();
    EXPECT_EQ(TakeSteps(), "");
}

TEST_F(SceneLaunch, LeavingASceneWithoutAManagerDoesNotSilenceTheNext) {
    // No manager is loaded yet, and this call must leave no state behind that would hold back the
    // steps of the next scene.
    CGameSceneMgr::DestroyScene();
    Load("a: {CEarly: {}}");
    Named("a").DestroyNow();
    EXPECT_EQ(TakeSteps(), "+a !a ~a -a ");
}

TEST_F(SceneLaunch, AnEntityIsRegisteredWhileItIsShownAndItsPartsFindIt) {
    Load(
        "hero: {CEntity: {nCustomID: 5}, children: {arm: {active: false, CEarly: {}, AudioSource: {}}}}, rat: "
        "{CEntity: {}}");
    CEntity* pHero = EntityOf("hero");
    EXPECT_EQ(pHero->UID, engine::Uid{1});
    EXPECT_EQ(Scene().GetEntity(engine::Uid{2}), EntityOf("rat"));
    // The rat was given no custom ID, and asking for 0 does not find it.
    EXPECT_EQ(Scene().GetEntityByCustomID(0), nullptr);
    EXPECT_EQ(pHero->GetNode().Find<CEarly>("arm")->entity(), pHero);
    // The arm is inactive, yet its parts find the entity and the entity finds the audio source on
    // it.
    EXPECT_TRUE(pHero->audioSource);

    pHero->GetNode().SetActive(false);
    EXPECT_EQ(Scene().GetEntity(pHero->UID), nullptr);
    pHero->GetNode().SetActive(true);
    EXPECT_EQ(Scene().GetEntityByCustomID(5), pHero);
}

TEST_F(SceneLaunch, AReplacementKeepsItsIdsWhenTheOldOneGoes) {
    Load("old: {CEntity: {nCustomID: 5}}, point: {}");
    // Shares the custom ID 5 with the old entity and takes it over once it is launched by the
    // step.
    CEntity* pNew = Spawn("CEntity: {nCustomID: 5, nConfigID: 9}").Get<CEntity>();
    game.Step();
    CGameSceneMgr::SetCharacterEntity(pNew);
    Scene().AddSceneSpawnPoint(1, &Named("point"));

    // These three calls name an owner that no longer holds the place: the character is the new
    // entity, spawn point 1 is "point", and ID 5 leads to the new entity. Each removal has to
    // compare before it clears.
    CGameSceneMgr::RemoveCharacterEntity(EntityOf("old"));
    Scene().RemoveSceneSpawnPoint(1, &Named("old"));
    Named("old").DestroyNow();

    EXPECT_EQ(Scene().GetEntityByCustomID(5), pNew);
    EXPECT_EQ(Scene().GetSceneSpawnPoint(1), &Named("point"));
    EXPECT_EQ(CGameSceneMgr::GetCurrentChararcterConfigID(), 9);
    Load();
    EXPECT_EQ(CGameSceneMgr::GetCurrentCharacterUID(), engine::Uid::None);
}

TEST_F(SceneLaunch, TheRingQueryCountsRadiiAndIgnoresBoundsOfZero) {
    Load();
    // Each footprint has radius 1. The grid size widens the ring from 5..6 to 4..7 and the radius
    // widens it again to 3..8, both ends included, so 3 and 8 are found and 1 and 9 are not.
    for (const int nAt : {1, 3, 8, 9}) Scene().AddNavmeshNode({engine::Uid(nAt), 1, {nAt, 0, 0}});
    const auto inRing = [](float fInner, float fOuter, float fGrid) {
        std::vector<float> listAt;
        for (const auto& node : Scene().GetNavmeshNodeList({}, fInner, fOuter, fGrid)) listAt.push_back(node.v3Pos.x);
        return listAt;
    };
    EXPECT_THAT(inRing(5, 6, 1), ElementsAre(3, 8));
    // Taken literally, an outer bound of 0 would keep only the footprint at 1. As zero means no
    // bound, all four come back.
    EXPECT_THAT(inRing(0, 0, 0), ElementsAre(1, 3, 8, 9));
}

TEST_F(SceneLaunch, AFootprintKeepsItsPlaceWhenReplacedAndTheOthersCloseUpWhenOneGoes) {
    Load();
    for (const int nAt : {4, 2, 7, 5}) Scene().AddNavmeshNode({engine::Uid(nAt), 1, {nAt, 0, 0}});
    const auto order = [] {
        std::vector<float> listAt;
        for (const auto& node : Scene().GetNavmeshNodeAll()) listAt.push_back(node.v3Pos.x);
        return listAt;
    };
    // A known UID is replaced where it stands: 4, 2, 7, 5 becomes 4, 20, 7, 5.
    Scene().AddNavmeshNode({engine::Uid(2), 1, {20, 0, 0}});
    EXPECT_THAT(order(), ElementsAre(4, 20, 7, 5));
    Scene().RemoveNavmeshNode(engine::Uid(4));
    Scene().RemoveNavmeshNode(engine::Uid(99));
    // The 7 moved up one place when 4 went, and must still be found by its UID. The 4 that returns
    // afterwards counts as new and goes to the end.
    Scene().AddNavmeshNode({engine::Uid(7), 1, {70, 0, 0}});
    Scene().AddNavmeshNode({engine::Uid(4), 1, {40, 0, 0}});
    EXPECT_THAT(order(), ElementsAre(20, 70, 5, 40));
}

TEST_F(SceneLaunch, TheFootprintsNearAPointAreThoseWhoseCircleOnTheGroundComesWithinTheReach) {
    Load();
    // Height does not count: the one at x 3 stands high above the ground.
    Scene().AddNavmeshNode({engine::Uid(1), 1, {3, 0, 50}});
    Scene().AddNavmeshNode({engine::Uid(2), 2, {0, 4.5f, 0}});
    Scene().AddNavmeshNode({engine::Uid(3), 1, {-5, 0, 0}});
    // Its edge lies exactly at the reach, 3.5 against 0.5 + 3, and the comparison is strict, so it
    // is left out. The one at y 4.5 is nearer than 2 + 3 and is found.
    Scene().AddNavmeshNode({engine::Uid(4), 0.5f, {0, -3.5f, 0}});
    std::vector<engine::Uid> listNear;
    for (const auto& node : Scene().GetNavmeshNodesNear({}, 3)) listNear.push_back(node.UID);
    EXPECT_THAT(listNear, ElementsAre(engine::Uid(1), engine::Uid(2)));
}

// The searches look only at the ground about the point: a crowd spread far, moving between squares, with one wide
// footprint and some gone, finds what a look at every footprint finds, in the same order.
TEST_F(SceneLaunch, TheFootprintSearchesFindWhatALookAtEveryFootprintFinds) {
    Load();
    // A fixed seed gives the same crowd in each run.
    std::uint32_t nSeed = 7;
    const auto next = [&](float fRange) {
        // The product wraps around as unsigned arithmetic does. The upper 24 bits are used because
        // a float holds them exactly.
        nSeed = nSeed * 1664525u + 1013904223u;
        return static_cast<float>(nSeed >> 8) / static_cast<float>(1u << 24) * fRange;
    };
    for (int i = 1; i <= 60; ++i) {
        const float fRadius = i == 30 ? 12 : 0.5f + next(2);
        // The parts of a braced list are evaluated from left to right, so x is drawn before y on
        // every compiler.
        Scene().AddNavmeshNode({engine::Uid(i), fRadius, {next(100) - 20, next(100) - 20, 0}});
    }
    // Every third footprint moves to a new place under its old UID, so an index by ground squares
    // has to drop its old entry.
    for (int i = 1; i <= 60; i += 3) Scene().AddNavmeshNode({engine::Uid(i), 1, {next(100) - 20, next(100) - 20, 0}});
    for (const int i : {5, 17, 44}) Scene().RemoveNavmeshNode(engine::Uid(i));
    // A position that is not a number belongs to no square of the ground, but the searches still
    // have to treat it as the plain comparisons below do.
    Scene().AddNavmeshNode({engine::Uid(8), 1, {std::nanf(""), 0, 0}});

    const auto uids = [](const std::vector<sNavmeshNode>& listNode) {
        std::vector<engine::Uid> listUID;
        for (const auto& node : listNode) listUID.push_back(node.UID);
        return listUID;
    };
    const std::vector<sNavmeshNode> listAll = Scene().GetNavmeshNodeAll();
    for (int nQuery = 0; nQuery < 40; ++nQuery) {
        // The points range from -30 to 90 and the crowd from -20 to 80, so some searches start
        // outside it.
        const engine::Vec3 v3At{next(120) - 30, next(120) - 30, 0};
        const float fReach = next(10);
        const float fInner = next(6), fOuter = fInner + next(12);
        std::vector<sNavmeshNode> listNear, listRing;
        for (const sNavmeshNode& node : listAll) {
            if (engine::PlanarDistance(node.v3Pos, v3At) < node.fRadius + fReach) listNear.push_back(node);
            const float fDistance = glm::distance(v3At, node.v3Pos);
            // Written as two negations on purpose of the result: with a NaN distance both
            // comparisons are false, so the footprint stays in the ring, while the nearness test
            // above leaves it out.
            if (!(fDistance < std::max(0.0f, fInner - 1) - node.fRadius) && !(fDistance > fOuter + 1 + node.fRadius))
                listRing.push_back(node);
        }
        EXPECT_EQ(uids(Scene().GetNavmeshNodesNear(v3At, fReach)), uids(listNear)) << nQuery;
        EXPECT_EQ(uids(Scene().GetNavmeshNodeList(v3At, fInner, fOuter, 1)), uids(listRing)) << nQuery;
    }
}

TEST_F(SceneLaunch, ANamedTemplateIsClonedPlacedAndLaunchedAtOnce) {
    Load(R"(Camp: {at: [10, 0]}, Pool: {
        CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: wolf, pTemplateGO: Wolf}, {szTemplateName: ghost}]},
        children: {Wolf: {active: false, CEntity: {nConfigID: 3}, CEarly: {}}}})");
    const auto& templates = CPrefabTemplatePoolMgr::Instance();
    // The ghost entry names no node to clone, which gives null.
    EXPECT_EQ(templates.Instantiate("ghost", {}, {}), nullptr);

    const Node* pWolf = templates.Instantiate("wolf", {1, 2, 0}, {0, 0, 90}, &Named("Camp"));
    EXPECT_EQ(TakeSteps(), "+Wolf !Wolf ");
    // The position passed in is a world position: x 1 under a camp at x 10 becomes -9 locally.
    EXPECT_EQ(pWolf->LocalPosition(), engine::Vec3(-9, 2, 0));
    EXPECT_NEAR(pWolf->Angles().z, 90, 1e-3);
    EXPECT_EQ(pWolf->Get<CEntity>()->nConfigID, 3);

    // The last two arguments are the custom ID and the config ID, and the 4 replaces the
    // template's own 3.
    templates.Instantiate("wolf", {}, {}, 55, 4);
    EXPECT_EQ(Scene().GetEntityByCustomID(55)->nConfigID, 4);

    CGameSceneMgr::DestroyScene();
    EXPECT_EQ(templates.Instantiate("wolf", {}, {}), nullptr);
}

TEST_F(SceneLaunch, APoolIsFaultedForEachTemplateThatIsShown) {
    // The wolf is inactive as a template should be, and the ghost without a node is no fault, so
    // only the boxer is named.
    Load(R"(Pool: {
        CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: wolf, pTemplateGO: Wolf},
            {szTemplateName: boxer, pTemplateGO: Boxer}, {szTemplateName: ghost}]},
        children: {Wolf: {active: false, CEntity: {}}, Boxer: {CEntity: {}}}})");
    std::vector<std::string> listFault;
    Named("Pool").Get<CPrefabTemplatePool>()->FindFaults(listFault);
    EXPECT_THAT(listFault, ElementsAre("the template boxer is shown: give it active: false"));
}

TEST_F(SceneLaunch, ABrokenTwoPlayerGameIsReportedOnceASecondAfterArrival) {
    LAN::CNetworkLobbyManager::State() = {.WasLanDisconnected = true, .WasLANSave = true};
    // Seventy steps outlast the second's wait. The second visit must add no tips, so the list
    // still holds just the two from the first.
    for (int nVisit = 0; nVisit < 2; ++nVisit) {
        Load();
        game.Step(70);
    }
    EXPECT_THAT(CToldTips::Running().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(4200)},
                                                          CToldTips::sTip{eTipsUrgentType::Normal, Tr(4202)}));
}

}  // namespace
