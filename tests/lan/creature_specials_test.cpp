#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "combat/fight/indicators.h"
#include "core/client_global.h"
#include "engine/animation/animator.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/behaviours/quill_attacks.h"
#include "lan/ai/behaviours/special_attacks.h"
#include "lan/ai/creatures/plain_fighters.h"
#include "lan/ai/creatures/shi_yuan.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/ammo.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanBehaviorPart;
using LAN::CLanFightObj;

constexpr engine::Vec3 kShooterAt{4, 5, 0};
/// What the other machine tells the host that it has seen fly or land.
constexpr std::string_view kSawTheShot = "saw the shot";
constexpr std::string_view kSawTheFan = "saw the fan";
constexpr std::string_view kSawTheThrow = "saw the throw";

/// A creature of camp 1 that knows every shot, throw and special attack, and posts of camp 5 for it to aim at, on the
/// host; the other machine sees the shots, warnings and effects that the host sends.
class LanCreatureSpecials : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("lan_test_shooter.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            Animator: {controller: scorpion.controller}
            CAnimationEventTrigger: {}
            CLanEntity: {}
            CLanAnimationPart: {}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 50}, {nKey: 2, nEditorValue: 50},
                                                   {nKey: 202, nEditorValue: 7}]}
            CLanFightObj: {campID: 1}
            CLanBuffPart: {}
            CLanMovementPart: {}
            CLanRotationPart: {}
            CLanAIData_HuoYan: {Custom_fTimeKeepAttack2: 1, Custom_fTimeGapAttack2CheckTrigger: 0.25}
            CLanAIData_LiuHuangChong: {Custom_listMultiAttackAngle: [North, South, West]}
            CLanAIData_CiQiu: {Custom_nSpawnAmmoAngleGap: 90, Custom_fAmmoFlySpeed: 2, Custom_fAmmoFlyDist: 3,
                               Custom_fAmmoFlyWidth: 0.2}
            CLanAIData_HaoZhu: {Custom_fSpawnAmmoTimeGap: 0.3, Custom_nSpawnAmmoAngleGap: 45, Custom_fAmmoFlySpeed: 2,
                                Custom_fAmmoFlyDist: 3, Custom_fAmmoFlyWidth: 0.2}
            CLanAIData_HaoZhuWang: {Custom_fSpawnAmmoTimeGap: 0.2, Custom_nSpawnAmmoAngleGap: 30}
            CLanAIFSM_ShiYuan: {}
            CLanAIFSM_CiQiu: {}
            CLanBehaviorPart:
              m_listConfigBehavior:
                - {szBehaviorName: far, eBehavior: Attack_Far, Attack_fPrepareTime: 0.2, Attack_nEnum: 3,
                   Attack_szPrefabName: lan_ammo_liuhuangchong.prefab, Attack_fFlySpeed: 12,
                   Attack_fAttackDist: 8, Attack_fFlyWidth: 0.3, Attack_szBuffDic: "201=100"}
                - {szBehaviorName: fan, eBehavior: Attack_Far_Multi, Attack_fPrepareTime: 0.2, Attack_nEnum: 4,
                   Attack_szPrefabName: lan_ammo_liuhuangchong.prefab, Attack_fFlySpeed: 12,
                   Attack_fAttackDist: 8, Attack_fFlyWidth: 0.3, Attack_nFarMoreNum: 3, Attack_fFarRandomAngle: 60}
                - {szBehaviorName: throw, eBehavior: Attack_Throw, Attack_fPrepareTime: 0.2,
                   Attack_szPrefabName: lan_wuqi_touzhi_huoyan.prefab, Attack_fFlySpeed: 8, Attack_fJumpOffset: 0.5}
                - {szBehaviorName: charged, eBehavior: Special_Attack_DaZhiZhu, Attack_fAttackDist: 10,
                   Attack_szPrefabName: lan_ammo_liuhuangchong.prefab, Attack_fFlySpeed: 12,
                   Attack_fFlyWidth: 0.3, Attack_nCombo_Probability: 100, Attack_nCombo_LimitUpper: 3,
                   Attack_fEndWait_Min: 2, Attack_fEndWait_Max: 2}
                - {szBehaviorName: stream, eBehavior: Special_Attack_Huoyan, Attack_fPrepareTime: 0.3,
                   Attack_fAttackDist: 3, Attack_fFlyWidth: 1}
                - {szBehaviorName: dash, eBehavior: Special_Attack_Shiyuan, Attack_fPrepareTime: 0.2,
                   Attack_fFlySpeed: 8, Attack_fAttackDist: 4, Attack_fFlyWidth: 1, Attack_fFlyCheckAhead: 0.5}
                - {szBehaviorName: spike, eBehavior: Special_Attack_DaHua, Attack_fPrepareTime: 0.3,
                   Attack_fJumpOffset: 0.3, Attack_fJumpRadius: 0.8, Attack_szDisplayPrefab: lan_test_mark.prefab,
                   Attack_listAnimationConfig_Prepare: [{szAnimationName: attack_pre}]}
                - {szBehaviorName: spread, eBehavior: Special_Attack_LiuHuangChong, Attack_fPrepareTime: 0.2,
                   Attack_szPrefabName: lan_ammo_liuhuangchong.prefab, Attack_fFlySpeed: 12,
                   Attack_fAttackDist: 8, Attack_fFlyWidth: 0.3}
                - {szBehaviorName: cue, eBehavior: Special_DaHua_Call, Attack_fPrepareTime: 0.2}
                - {szBehaviorName: charged_endless, eBehavior: Special_Attack_DaZhiZhu, Attack_fDoTime: 0.3,
                   Attack_szPrefabName: lan_ammo_liuhuangchong.prefab, Attack_fFlySpeed: 12, Attack_fAttackDist: 10,
                   Attack_listAnimationConfig_Fly: [{szAnimationName: idle}]}
                - {szBehaviorName: roll, eBehavior: Special_Attack_CiQiu, Attack_fPrepareTime: 0.2,
                   Attack_fFlySpeed: 8, Attack_fAttackDist: 3, Attack_fFlyWidth: 0.6, Attack_fFlyCheckAhead: 0.5,
                   Attack_szPrefabName: lan_ammo_haozhu.prefab}
                - {szBehaviorName: charge, eBehavior: Special_Attack_Haozhu, Attack_fPrepareTime: 0.2,
                   Attack_fFlySpeed: 5, Attack_fAttackDist: 3.5, Attack_fFlyWidth: 2, Attack_fFlyCheckAhead: 0.5,
                   Attack_szPrefabName: lan_ammo_haozhu.prefab}
                - {szBehaviorName: spin, eBehavior: Special_Attack_HaoZhuWang, Attack_fPrepareTime: 0.2,
                   Attack_fDoTime: 1, Attack_fFlySpeed: 2, Attack_fAttackDist: 3, Attack_fFlyWidth: 0.2,
                   Attack_fFlyAnimationSpeed: 2, Attack_szPrefabName: lan_ammo_haozhuwang.prefab,
                   Attack_listAnimationConfig_Fly: [{szAnimationName: idle}],
                   Attack_listAnimationConfig_Do: [{szAnimationName: attack_do}]}
                - {szBehaviorName: spit, eBehavior: Special_Attack_Dazui, Attack_fPrepareTime: 0.3, Attack_nEnum: 5,
                   Attack_fDoTime: 0.6, Attack_fAttackDist: 0.8,
                   Attack_listAnimationConfig_Do: [{szAnimationName: attack_do}]}
            children:
              Head: {at: [0.4, 0], children: {dazui_mouth: {at: [0.2, 0]}}}
              North: {angle: 90}
              South: {angle: -90}
              West: {angle: 180})");
        ProvideLanPost(0.4f);
        ProvideYaml("lan_test_mark.prefab", "{}");
        engine::RegisterSpawnable("lan_test_shooter.prefab");
        engine::RegisterSpawnable("lan_ciqiu.prefab");
        engine::RegisterSpawnable("lan_juwen.prefab");
        return OpenNetwork();
    }

    static void Ground() { Spawn("{NavigationArea: {bounds: [0, 0, 20, 10]}}"); }
    /// The other machine joins on the same ground and waits until it sees the shooter.
    engine::NetworkManager& JoinAndSeeTheShooter(Player& client) {
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil([] { return Shooter() != nullptr; });
        return manager;
    }
    /// This machine hosts the other and sets the shooter at its place.
    engine::NetworkManager& HostTheShooter(Player& host) {
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartHost();
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        engine::NetSpawn("lan_test_shooter.prefab", kShooterAt);
        host.Step();
        return manager;
    }
    static CLanBehaviorPart* Shooter() {
        const auto listPart = engine::Scenes::FindAll<CLanBehaviorPart>();
        for (CLanBehaviorPart* pPart : listPart) {
            if (pPart->GetNode().Name() == "lan_test_shooter") return pPart;
        }
        return nullptr;
    }
    static std::vector<LAN::CLanAmmo*> Shots() { return engine::Scenes::FindAll<LAN::CLanAmmo>(); }
    static int Roots(std::string_view szName) {
        int nCount = 0;
        for (engine::Node* pNode : engine::Scenes::Roots()) nCount += pNode->Name() == szName ? 1 : 0;
        return nCount;
    }
    static int Marks() { return Roots("lan_test_mark"); }
    static CLanFightObj& Post(engine::Vec3 v3At) {
        auto& post = *engine::NetSpawn("lan_test_post.prefab", v3At)->template Get<CLanFightObj>();
        post.Active();
        return post;
    }
    /// Starts the attack at that target; returns once it has finished, with the number of its first strikes told.
    static int AttackAt(Player& host, const std::string& szName, engine::Node* pTarget, float fLimit = 5) {
        CLanBehaviorPart& part = *Shooter();
        part.GetBehaviorConfig(szName)->Attack_R_pTargetTransform = pTarget;
        bool bDone = false;
        int nTicks = 0;
        part.SetBehavior(szName, nullptr, nullptr, nullptr,
                         {&part.GetNode(), [&](const std::string&) { bDone = true; }},
                         {&part.GetNode(), [&](const std::string&, const std::string&) { ++nTicks; }}, false);
        host.StepUntil([&] { return bDone; }, fLimit);
        return nTicks;
    }
    /// Attacks again, a while apart, until the other machine says that it has seen what the first attack sent.
    static void AgainUntilSeen(Player& host, std::string_view szWord, const std::function<void()>& attack) {
        for (int nAgain = 0; nAgain < 6 && !HostHeard(szWord); ++nAgain) {
            attack();
            host.Pass(5.5f);
        }
        EXPECT_TRUE(HostHeard(szWord)) << "the other machine " << szWord;
    }
    /// Along +x, or the way given.
    static void FaceEast(engine::Vec3 v3Dir = {1, 0, 0}) {
        Shooter()->GetNode().Get<LAN::CLanRotationPart>()->Rotate2Dir(v3Dir, true);
    }
    static float Heading(engine::Vec3 v3Dir) { return glm::degrees(std::atan2(v3Dir.y, v3Dir.x)); }
    /// The shots' headings to the whole degree, in (-180, 180], in ascending order.
    static std::vector<int> ShotHeadings() {
        std::vector<int> listHeading;
        for (const LAN::CLanAmmo* pShot : Shots()) {
            const int nDeg = static_cast<int>(std::lround(Heading(pShot->GetNode().Right())));
            listHeading.push_back(nDeg == -180 ? 180 : nDeg);
        }
        std::ranges::sort(listHeading);
        return listHeading;
    }
    static engine::Vec3 At() { return Shooter()->GetNode().Position(); }
    static void PlaceShooter(engine::Vec3 v3At) {
        Shooter()->GetNode().Get<LAN::CLanMovementPart>()->SetPosition(v3At);
    }
    /// Every blow that the post takes, as the host resolves it.
    static std::vector<LAN::sLanFightData>& Blows(CLanFightObj& post, std::vector<LAN::sLanFightData>& listBlow) {
        post.onHitSucc.Add(&post.GetNode(), [&listBlow](const LAN::sLanFightData& data,
                                                        const LAN::sLanFightResultData&) { listBlow.push_back(data); });
        return listBlow;
    }
};

TEST_F(LanCreatureSpecials, ShotsAndThrowsLeaveOnTheHostAndAreSeenOnBothMachines) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = JoinAndSeeTheShooter(client);
        // The one shot, then the fan of three, fly here as well; each is told to the host, which shoots again until
        // then, since a machine that has fallen behind may miss a shot that flies for less than it was away.
        client.StepUntil([] { return Shots().size() == 1; }, 40);
        TellTheHost(kSawTheShot);
        client.StepUntil([] { return Shots().size() >= 3; }, 40);
        TellTheHost(kSawTheFan);
        client.StepUntil([] { return !engine::Scenes::FindAll<LAN::CLanPlaceObj>().empty(); }, 40);
        TellTheHost(kSawTheThrow);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 90);
    });

    Game host(Seed());
    engine::NetworkManager& manager = HostTheShooter(host);
    CLanFightObj& post = Post(kShooterAt + engine::Vec3{5, 2, 0});
    std::vector<LAN::sLanFightData> listBlow;
    Blows(post, listBlow);
    FaceEast();
    host.Pass(1);

    // It turns to the post through the wind-up and shoots along its facing, carrying its buffs and attack kind.
    AttackAt(host, "far", &post.GetNode());
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_NEAR(Heading(Shots().front()->GetNode().Right()), Heading({5, 2, 0}), 0.5f);
    host.StepUntil([&] { return !listBlow.empty(); }, 2);
    EXPECT_EQ(listBlow.front().nAttackEnum, 3);
    EXPECT_EQ(listBlow.front().szBuffString, "201=100");
    EXPECT_LT(post.GetCurHP(), 500);
    host.Pass(5.5f);
    AgainUntilSeen(host, kSawTheShot, [&] { AttackAt(host, "far", &post.GetNode()); });

    // The fan turns clockwise from the facing: the first shot by minus half its width, the last by a step short of
    // plus half, the one between by its own place and a stray; each carries its own direction.
    FaceEast();
    post.GetNode().SetPosition(kShooterAt + engine::Vec3{6, 0, 0});
    host.Pass(0.5f);
    AttackAt(host, "fan", &post.GetNode());
    const auto listShot = Shots();
    ASSERT_EQ(listShot.size(), 3u);
    std::vector<float> listHeading;
    for (const LAN::CLanAmmo* pShot : listShot) {
        listHeading.push_back(Heading(pShot->GetNode().Right()));
        EXPECT_NEAR(Heading(pShot->FightData().v3AttackDir), listHeading.back(), 0.5f);
        EXPECT_EQ(pShot->FightData().nAttackEnum, 4);
    }
    std::sort(listHeading.begin(), listHeading.end());
    EXPECT_NEAR(listHeading.front(), -10, 0.5f);
    EXPECT_NEAR(listHeading.back(), 30, 0.5f);
    EXPECT_GT(listHeading[1], -0.5f);
    EXPECT_LT(listHeading[1], 20.5f);
    host.Pass(5.5f);
    AgainUntilSeen(host, kSawTheFan, [&] {
        FaceEast();
        AttackAt(host, "fan", &post.GetNode());
    });

    // The throw lands near the post; with the post gone before the throw nothing is thrown.
    const engine::Vec3 v3Post = post.GetNode().Position();
    AttackAt(host, "throw", &post.GetNode());
    const auto listThrown = engine::Scenes::FindAll<LAN::CLanPlaceObj>();
    ASSERT_EQ(listThrown.size(), 1u);
    engine::Ref<engine::Node> pThrown = &listThrown.front()->GetNode();
    host.Pass(1);
    ASSERT_TRUE(pThrown);
    // Scattered by at most the offset on each axis.
    EXPECT_LT(glm::distance(engine::Vec2(pThrown->Position()), engine::Vec2(v3Post)), 0.75f);
    host.Pass(5);
    AgainUntilSeen(host, kSawTheThrow, [&] { AttackAt(host, "throw", &post.GetNode()); });
    const std::size_t nThrown = engine::Scenes::FindAll<LAN::CLanPlaceObj>().size();
    engine::Node& gone = *engine::NetSpawn("lan_test_post.prefab", kShooterAt + engine::Vec3{3, 0, 0});
    host.Step();
    Shooter()->GetBehaviorConfig("throw")->Attack_R_pTargetTransform = &gone;
    bool bDone = false;
    Shooter()->SetBehavior("throw", nullptr, nullptr, nullptr,
                           {&Shooter()->GetNode(), [&](const std::string&) { bDone = true; }}, false);
    engine::NetDestroy(gone);
    host.StepUntil([&] { return bDone; }, 3);
    EXPECT_EQ(engine::Scenes::FindAll<LAN::CLanPlaceObj>().size(), nThrown) << "a lost target gets nothing thrown";

    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

TEST_F(LanCreatureSpecials, TheSpecialAttacksStrikeOnTheHostAsTheirKindsSay) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = JoinAndSeeTheShooter(client);
        // The flame stream's box and the spike's circle with its mark.
        client.StepUntil([] { return !engine::Scenes::FindAll<CIndicatorBox>().empty(); }, 20);
        client.StepUntil([] { return Marks() >= 1; }, 20);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 60);
    });

    Game host(Seed());
    engine::NetworkManager& manager = HostTheShooter(host);
    CLanBehaviorPart& part = *Shooter();
    CLanFightObj& post = Post(kShooterAt + engine::Vec3{2, 0, 0});
    std::vector<LAN::sLanFightData> listBlow;
    Blows(post, listBlow);
    part.GetNode().Get<CLanFightObj>()->Active();
    FaceEast();
    host.Pass(1);

    // The charged shot without wind-up or strike time shoots at once, and three times more in the combo while the
    // post it fights stands in reach and in sight, telling its starter of none; then it waits out its two seconds,
    // its clip stretched over them.
    part.GetNode().Get<CLanFightObj>()->SetCurTargetStraightly(post.GetNode().Get<LAN::CLanEntity>());
    part.GetBehaviorConfig("charged")->Attack_R_pTargetTransform = &post.GetNode();
    int nTicks = 0;
    part.SetBehavior("charged", nullptr, nullptr, nullptr, nullptr,
                     {&part.GetNode(), [&](const std::string&, const std::string&) { ++nTicks; }}, false);
    host.Pass(1);
    EXPECT_EQ(Shots().size(), 4u);
    EXPECT_EQ(nTicks, 0);
    EXPECT_EQ(part.GetCurrentBehaviorName(), "charged");
    EXPECT_FLOAT_EQ(part.GetNode().Get<engine::Animator>()->speed, 0.5f);
    host.Pass(6.5f);

    // A closing wait drawn below 0 plays the clip at its normal speed, not backwards.
    CBehaviorConfig& charged = *part.GetBehaviorConfig("charged");
    const CBehaviorConfig chargedAsItWas = charged;
    charged.Attack_nCombo_LimitUpper = 0;
    charged.Attack_fEndWait_Min = -1;
    charged.Attack_fEndWait_Max = -0.5f;
    part.SetBehavior("charged", nullptr, nullptr, nullptr, nullptr, nullptr, false);
    host.Pass(1);
    EXPECT_NE(part.GetCurrentBehaviorName(), "charged");
    EXPECT_FLOAT_EQ(part.GetNode().Get<engine::Animator>()->speed, 1);
    charged = chargedAsItWas;

    // A one-second stream struck every quarter second hits three or four times.
    listBlow.clear();
    FaceEast();
    AttackAt(host, "stream", &post.GetNode());
    host.Pass(0.3f);
    EXPECT_GE(listBlow.size(), 3u);
    EXPECT_LE(listBlow.size(), 4u);

    // The dash that meets the post tells the ape's mind so; one into the open does not.
    auto& ape = *part.GetNode().Get<LAN::CLanAIFSM_ShiYuan>();
    FaceEast();
    part.GetNode().Get<LAN::CLanMovementPart>()->SetPosition(post.GetNode().Position() - engine::Vec3{2.5f, 0, 0});
    host.Pass(0.3f);
    AttackAt(host, "dash", &post.GetNode());
    EXPECT_TRUE(ape.m_bFlyAttackHitSucc);
    FaceEast({-1, 0, 0});
    AttackAt(host, "dash", nullptr);
    EXPECT_FALSE(ape.m_bFlyAttackHitSucc);

    // The spike falls beside the post and leaves its mark there; the flower itself stays where it is.
    part.GetNode().Get<LAN::CLanMovementPart>()->SetPosition(kShooterAt);
    host.Pass(0.3f);
    listBlow.clear();
    AttackAt(host, "spike", &post.GetNode());
    host.Pass(0.3f);
    EXPECT_EQ(listBlow.size(), 1u);
    EXPECT_NEAR(glm::distance(engine::Vec2(part.GetNode().Position()), engine::Vec2(kShooterAt)), 0, 1e-3f);
    EXPECT_EQ(Marks(), 1);
    const auto* pSpike = static_cast<LAN::CLanBehavior_Special_Attack_DaHua*>(part.GetBehavior("spike"));
    EXPECT_LT(glm::distance(engine::Vec2(pSpike->TargetPos()), engine::Vec2(post.GetNode().Position())), 0.45f);

    // The spread leaves one shot along each direction of the record, each carrying its own direction.
    host.Pass(10.5f);
    AttackAt(host, "spread", nullptr);
    const auto listShot = Shots();
    ASSERT_EQ(listShot.size(), 3u);
    std::vector<float> listHeading;
    for (const LAN::CLanAmmo* pShot : listShot) {
        EXPECT_NEAR(Heading(pShot->FightData().v3AttackDir), Heading(pShot->GetNode().Right()), 0.5f);
        listHeading.push_back(Heading(pShot->GetNode().Right()));
    }
    std::sort(listHeading.begin(), listHeading.end());
    EXPECT_NEAR(listHeading[0], -90, 0.5f);
    EXPECT_NEAR(listHeading[1], 90, 0.5f);
    EXPECT_NEAR(std::abs(listHeading[2]), 180, 0.5f);

    // A strike whose clip raises no end event ends by its time all the same, and a wind-up without its marked moment
    // strikes where the flower stands, not where the last spike fell.
    host.Pass(5.5f);
    AttackAt(host, "charged_endless", &post.GetNode(), 1);
    EXPECT_TRUE(Shots().empty()) << "nor does a clip without its marked moment shoot";
    part.GetBehaviorConfig("spike")->Attack_listAnimationConfig_Prepare.front().szAnimationName = "idle";
    AttackAt(host, "spike", &post.GetNode());
    pSpike = static_cast<LAN::CLanBehavior_Special_Attack_DaHua*>(part.GetBehavior("spike"));
    EXPECT_NEAR(glm::distance(engine::Vec2(pSpike->TargetPos()), engine::Vec2(kShooterAt)), 0, 1e-3f);

    // The summoning cue deals nothing and tells its starter once.
    listBlow.clear();
    EXPECT_EQ(AttackAt(host, "cue", &post.GetNode()), 1);
    host.Pass(0.3f);
    EXPECT_TRUE(listBlow.empty());

    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

TEST_F(LanCreatureSpecials, TheQuillBallRollsAwayFromTheLastBlowAndLoosesItsRing) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = JoinAndSeeTheShooter(client);
        // The ring flies here as well.
        client.StepUntil([] { return Shots().size() >= 5; }, 10);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    engine::NetworkManager& manager = HostTheShooter(host);
    FaceEast({1, 0, 0});
    host.Pass(1);

    // Never struck, it backs away over its distance less the look ahead; the ring turns from the way it rolls, five
    // quills a quarter turn apart, the fifth on the line of the first.
    AttackAt(host, "roll", nullptr);
    EXPECT_NEAR(At().x, kShooterAt.x - 2.5f, 0.05f);
    EXPECT_NEAR(At().y, kShooterAt.y, 0.05f);
    EXPECT_EQ(ShotHeadings(), (std::vector<int>{-90, 0, 90, 90, 180}));
    host.Pass(5.5f);

    // A blow from its left, travelling to its right, sends it rolling to its right, whichever way it faces.
    PlaceShooter(kShooterAt);
    FaceEast({1, 0, 0});
    host.Pass(0.3f);
    LAN::sLanFightData blow;
    blow.v3AttackDir = {0, -3, 2};
    Shooter()->GetNode().Get<LAN::CLanAIFSM_CiQiu>()->OnHitCallBack(blow);
    AttackAt(host, "roll", nullptr);
    EXPECT_NEAR(At().x, kShooterAt.x, 0.05f);
    EXPECT_NEAR(At().y, kShooterAt.y - 2.5f, 0.05f);
    host.Pass(5.5f);

    // A gap of no degrees would never close the ring: one quill, and the roll goes on to its end.
    Shooter()->GetNode().Get<LAN::CLanAIData_CiQiu>()->Custom_nSpawnAmmoAngleGap = 0;
    PlaceShooter(kShooterAt);
    host.Pass(0.3f);
    AttackAt(host, "roll", nullptr);
    EXPECT_EQ(Shots().size(), 1u);

    // A roll without speed arrives at once where the ball stands, and the attack goes on to its end.
    host.Pass(5.5f);
    PlaceShooter(kShooterAt);
    Shooter()->GetBehaviorConfig("roll")->Attack_fFlySpeed = 0;
    host.Pass(0.3f);
    AttackAt(host, "roll", nullptr, 2);
    EXPECT_NEAR(glm::distance(engine::Vec2(At()), engine::Vec2(kShooterAt)), 0, 0.05f);

    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

TEST_F(LanCreatureSpecials, TheQuillBoarChargesThroughAndTheKingSpinsOutQuillsByTime) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = JoinAndSeeTheShooter(client);
        client.StepUntil([] { return Shots().size() >= 4; }, 20);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    engine::NetworkManager& manager = HostTheShooter(host);
    CLanBehaviorPart& part = *Shooter();
    // Within the charge's width but out of the quills' way, so that only a blow of the charge itself could meet it.
    CLanFightObj& post = Post(kShooterAt + engine::Vec3{2, 0.8f, 0});
    std::vector<LAN::sLanFightData> listBlow;
    Blows(post, listBlow);
    FaceEast({1, 0, 0});
    host.Pass(1);

    // A charge shorter than the gap launches nothing, and the time it took carries over.
    auto* pCharge = static_cast<LAN::CLanBehavior_Special_Attack_Haozhu*>(part.GetBehavior("charge"));
    part.GetBehaviorConfig("charge")->Attack_fAttackDist = 1;
    AttackAt(host, "charge", nullptr);
    EXPECT_TRUE(Shots().empty());
    const float fCarried = pCharge->SpawnAmmoTimeCount();
    EXPECT_GT(fCarried, 0.05f);
    EXPECT_LT(fCarried, 0.3f);

    // The whole charge runs through the post's spot, hurting nobody by contact; a quill leaves each time the gap has
    // run out, the first along the facing and each turned an eighth further.
    PlaceShooter(kShooterAt);
    FaceEast({1, 0, 0});
    host.Pass(0.3f);
    part.GetBehaviorConfig("charge")->Attack_fAttackDist = 3.5f;
    AttackAt(host, "charge", nullptr);
    EXPECT_NEAR(At().x, kShooterAt.x + 3, 0.05f);
    EXPECT_TRUE(listBlow.empty()) << "the charge itself strikes nobody";
    const std::vector<int> listCharge = ShotHeadings();
    ASSERT_EQ(listCharge.size(), 2u);
    EXPECT_EQ(listCharge, (std::vector<int>{-45, 0}));
    host.Pass(5.5f);

    // The spin lasts its second with no strike, a quill each fifth of a second, each turned a twelfth further.
    PlaceShooter(kShooterAt);
    FaceEast({1, 0, 0});
    host.Pass(0.3f);
    EXPECT_EQ(AttackAt(host, "spin", nullptr), 0) << "the spin has no strike";
    const std::vector<int> listSpin = ShotHeadings();
    ASSERT_GE(listSpin.size(), 5u);
    ASSERT_LE(listSpin.size(), 6u);
    for (std::size_t i = 0; i < listSpin.size(); ++i)
        EXPECT_EQ(listSpin[i], -30 * static_cast<int>(listSpin.size() - 1 - i));
    const auto* pSpin = static_cast<LAN::CLanBehavior_Special_Attack_Haozhuwang*>(part.GetBehavior("spin"));
    EXPECT_FALSE(pSpin->IsSpinning());

    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

TEST_F(LanCreatureSpecials, TheSpitFallsOnTheSpotsMarkedAtTheEndOfTheWindUp) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = JoinAndSeeTheShooter(client);
        // A circle under each foe, the gob at the mouth and a splash on each spot.
        client.StepUntil([] { return engine::Scenes::FindAll<CIndicatorCircle>().size() == 2; }, 20);
        client.StepUntil([] { return Roots("zidan_dazui2_fly") == 1 && Roots("zidan_dazui2_hit") == 2; }, 10);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    engine::NetworkManager& manager = HostTheShooter(host);
    CLanBehaviorPart& part = *Shooter();
    auto& self = *part.GetNode().Get<CLanFightObj>();
    CLanFightObj& stays = Post(kShooterAt + engine::Vec3{3, 2, 0});
    CLanFightObj& leaves = Post(kShooterAt + engine::Vec3{-3, -2, 0});
    std::vector<LAN::sLanFightData> listStays;
    std::vector<LAN::sLanFightData> listLeaves;
    Blows(stays, listStays);
    Blows(leaves, listLeaves);
    self.SetCurTargetStraightly(leaves.GetNode().Get<LAN::CLanEntity>());
    self.SetCurTargetStraightly(stays.GetNode().Get<LAN::CLanEntity>());
    host.Pass(0.5f);

    // Both spots are marked; one foe steps off its spot before the strike and is missed, the other is struck, with
    // the kind of attack that the record came with rather than the configured one.
    bool bDone = false;
    part.GetBehaviorConfig("spit")->Attack_R_pTargetTransform = &stays.GetNode();
    part.SetBehavior("spit", nullptr, nullptr, nullptr, {&part.GetNode(), [&](const std::string&) { bDone = true; }},
                     false);
    auto* pSpit = static_cast<LAN::CLanBehavior_Special_Attack_Dazui*>(part.GetBehavior("spit"));
    host.StepUntil([&] { return pSpit->AttackPositions().size() == 2; }, 2);
    leaves.GetNode().SetPosition(leaves.GetNode().Position() + engine::Vec3{0, 1.5f, 0});
    host.StepUntil([&] { return bDone; }, 3);
    // The host hears of each blow as the other machine does, by remote call.
    host.Pass(0.3f);
    ASSERT_EQ(listStays.size(), 1u);
    EXPECT_EQ(listStays.front().nAttackEnum, 0);
    EXPECT_TRUE(listLeaves.empty());
    host.Pass(1);

    // A spit with no strike time lands at once: on this spit's spots, where the foes stand now.
    listStays.clear();
    stays.GetNode().SetPosition(kShooterAt + engine::Vec3{1, -3, 0});
    part.GetBehaviorConfig("spit")->Attack_fDoTime = 0;
    host.Pass(0.3f);
    bDone = false;
    part.SetBehavior("spit", nullptr, nullptr, nullptr, {&part.GetNode(), [&](const std::string&) { bDone = true; }},
                     false);
    host.StepUntil([&] { return bDone; }, 3);
    host.Pass(0.3f);
    EXPECT_EQ(listStays.size(), 1u) << "the strike fell where the foe stood";
    EXPECT_EQ(listLeaves.size(), 1u);

    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

// The flower marsh's quill ball and giant mosquito, as their templates make them: a blow makes the ball roll away with
// its ring of quills, and the mosquito, on its timer, spits at the spot of its foe; the other machine sees both.
TEST_F(LanCreatureSpecials, TheMarshsQuillBallAndMosquitoAnswerWithTheirOwnSpecials) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = JoinAndSeeTheShooter(client);
        client.StepUntil([] { return Shots().size() >= 13; }, 20);
        client.StepUntil([] { return Roots("zidan_dazui2_hit") >= 1; }, 40);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 60);
    });

    Game host(Seed());
    engine::NetworkManager& manager = HostTheShooter(host);
    constexpr engine::Vec3 kBallAt{4, 3, 0};
    constexpr engine::Vec3 kMosquitoAt{14, 6, 0};
    engine::NetSpawn("lan_ciqiu.prefab", kBallAt);
    engine::NetSpawn("lan_juwen.prefab", kMosquitoAt);
    host.Step(2);
    auto& ball = *engine::Scenes::FindAll<LAN::CLanAIFSM_CiQiu>().back();
    auto& mosquito = *engine::Scenes::FindAll<LAN::CLanAIFSM_JuWen>().front();
    ball.Active();
    mosquito.Active();
    // Hunters of the players' camp, hardy enough to last the fight, within the small ground of a creature that was
    // given no territory.
    CLanFightObj& ballHunter = Post(kBallAt + engine::Vec3{0.8f, 0, 0});
    CLanFightObj& mosquitoHunter = Post(kMosquitoAt + engine::Vec3{0.8f, 0, 0});
    for (CLanFightObj* pHunter : {&ballHunter, &mosquitoHunter}) pHunter->campID = 1;
    host.Step();
    const auto Strike = [](CLanFightObj& hunter, engine::Vec3 v3At) {
        LAN::sLanFightData blow;
        blow.UID = hunter.UID();
        blow.nCampID = hunter.campID;
        blow.nATK = 3;
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(hunter.GetNode().Position());
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(v3At), 0.5f, blow, false, 1);
    };

    // The blow that starts the ball's fight is answered, once its opening ram is over, by the roll away from the
    // hunter, along the way the blow went, and its ring of thirteen quills.
    Strike(ballHunter, kBallAt);
    host.StepUntil([&] { return ball.m_v3OnHitDir != engine::Vec3{}; }, 2);
    EXPECT_NEAR(ball.m_v3OnHitDir.x, -1, 1e-3f) << "from the hunter to the ball";
    host.Pass(2);
    Strike(ballHunter, ball.GetNode().Position());
    host.StepUntil([] { return Shots().size() >= 13; }, 10);

    // The mosquito's fight opens with its first blow, and its timer brings the spit on its hunter's spot.
    Strike(mosquitoHunter, kMosquitoAt);
    host.StepUntil([] { return Roots("zidan_dazui2_hit") >= 1; }, 30);
    host.Pass(1);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
