#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/client_global.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/da_hua.h"
#include "lan/ai/creatures/liu_huang_chong.h"
#include "lan/ai/creatures/plain_fighters.h"
#include "lan/ai/creatures/shi_yuan.h"
#include "lan/ai/creatures/xiang_wei_xie.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/lan_entity.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanAIFSM;
using LAN::CLanFightObj;

/// Stacks, so that a second gift of it would show.
constexpr int kBuff = 201;

/// What every creature of these tests carries besides its mind: its parts, its body and the behaviours that all share.
constexpr const char* kBody = R"(
            NetIdentity: {}
            NetTransformSync: {}
            Animator: {controller: scorpion.controller}
            CAnimationEventTrigger: {}
            NetAnimatorSync: {}
            CLanEntity: {}
            CLanAnimationPart: {}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 400}, {nKey: 2, nEditorValue: 400},
                                                   {nKey: 101, nEditorValue: 2000}, {nKey: 202, nEditorValue: 2}]}
            CLanFightObj: {campID: 4, target_searchR: 0.5, target_searchR_Fight: 12}
            CLanBuffPart: {}
            CLanMovementPart: {}
            CLanRotationPart: {}
            children:
              Body: {layer: Unit, CircleCollider: {radius: 0.4, trigger: true}, CLanFightHitTrigger: {priority: 10}}
              Info: {}
            CLanBehaviorPart:
              m_listConfigBehavior:
                - {szBehaviorName: stand, eBehavior: PlayAnimation, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}
                - {szBehaviorName: warning, eBehavior: PlayAnimation, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}
                - {szBehaviorName: walk, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: run, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: move_yunjiasu, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: move_pingyi, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: spawn, eBehavior: PlayAnimation, PlayAnimation_bLimitTime: true,
                   PlayAnimation_fKeepTime: 0.3, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}
                - {szBehaviorName: attack, eBehavior: Attack_NearSector, Attack_fPrepareTime: 0.2,
                   Attack_fAttackDist: 1.5, Attack_fSectorAngle: 120, Attack_fEndWait_Min: 0.2, Attack_fEndWait_Max: 0.2})";

/// Each stand-off of a second, so that the timers that count in it come round.
constexpr std::string_view kStandOff = "Confront_AttackRandomTime: {Min: 1, Max: 1, Gap: 0}, ";

/// A behaviour list entry of one creature kind.
std::string Behaviour(std::string_view szYaml) {
    return "\n                - " + std::string(szYaml);
}

/// The boss creatures and their callers' groups on the host, each fought by a hunter of camp 1 that cannot fall; the
/// other machine sees them come out and fade through the networked parts and remote calls.
class LanFightingMachines : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        Provide("lan_test_dahua.prefab",
                "CLanAIData_DaHua: {Custom_fCallTimeGap: 1, Custom_fThrowTimeGap: 2.5, Custom_fDiCiTimeGap: 0.6, "
                "Custom_nCallNumLimit: 2, Custom_nHideAddBuffID: 201}\n            CLanAIFSM_DaHua: {}",
                Behaviour("{szBehaviorName: attack_call, eBehavior: Special_DaHua_Call, Attack_fPrepareTime: 0.2}") +
                    Behaviour("{szBehaviorName: buff_xuanyun, eBehavior: PlayAnimation, "
                              "PlayAnimation_listAnimationConfig: [{szAnimationName: stunned}]}") +
                    Behaviour(
                        "{szBehaviorName: recover, eBehavior: PlayAnimation, PlayAnimation_bLimitTime: true, "
                        "PlayAnimation_fKeepTime: 0.4, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}"));
        Provide("lan_test_xiaohua.prefab", "CLanAIData_XiaoHua: {}\n            CLanAIFSM_XiaoHua: {}", "");
        Provide("lan_test_shiyuan.prefab",
                std::string("CLanAIData_ShiYuan: {").append(kStandOff) +
                    "Custom_fTimeGapFarAttack: 100, Custom_fTimeGapFlyAttack: 2, "
                    "Custom_fDistCallSeek: 3, Custom_nCallNum_OnePlayer: 1, Custom_nCallNum_TwoPlayer: 2}\n"
                    "            CLanAIFSM_ShiYuan: {}",
                Behaviour("{szBehaviorName: attack_circle, eBehavior: Attack_NearSector, Attack_fPrepareTime: 0.2, "
                          "Attack_fAttackDist: 2, Attack_fSectorAngle: 360}") +
                    Behaviour("{szBehaviorName: attack_fly, eBehavior: Special_Attack_Shiyuan, Attack_fPrepareTime: "
                              "0.2, Attack_fFlySpeed: 8, Attack_fAttackDist: 3, Attack_fFlyWidth: 1, "
                              "Attack_fFlyCheckAhead: 0.5}") +
                    Behaviour(
                        "{szBehaviorName: onhit, eBehavior: PlayAnimation, PlayAnimation_bLimitTime: true, "
                        "PlayAnimation_fKeepTime: 0.3, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}"));
        Provide("lan_test_worm.prefab",
                std::string("CLanAIData_LiuHuangChong: {").append(kStandOff) +
                    "Custom_fTimeGapMultiAttack: 100, Custom_fTimeGapAreaAttack: 1, "
                    "Custom_szAreaAttackSpawnPrefab: lan_test_cloud.prefab}\n            CLanAIFSM_LiuHuangChong: {}",
                Behaviour("{szBehaviorName: attack3, eBehavior: Attack_NearSector, Attack_fPrepareTime: 0.2, "
                          "Attack_fAttackDist: 1.5, Attack_fSectorAngle: 120}"));
        Provide("lan_test_boss.prefab",
                std::string("CLanAIData_XiangWeiXie_Boss: {").append(kStandOff) +
                    "Custom_fSeekShowDelayTime: 0.5, Custom_fOnHitShowTime: 1, "
                    "Custom_pHideUIRoot: Info, Custom_fTimeAttack2: 1.2, Custom_fDistAttack2Seek: 1.5, "
                    "Custom_fTimeAttackFly: 100, Custom_fTimeCall: 2.5}\n            CLanAIFSM_XiangWeiXie_Boss: {}",
                Behaviour("{szBehaviorName: attack2, eBehavior: Attack_NearSector, Attack_fPrepareTime: 0.2, "
                          "Attack_fAttackDist: 1.5, Attack_fSectorAngle: 60}") +
                    Behaviour("{szBehaviorName: call, eBehavior: PlayAnimation, PlayAnimation_szTickParam: call, "
                              "PlayAnimation_bLimitTime: true, PlayAnimation_fKeepTime: 0.5, "
                              "PlayAnimation_listAnimationConfig: [{szAnimationName: attack_do}]}"));
        Provide("lan_test_ciqiu.prefab", "CLanAIFSM_CiQiu: {}",
                Behaviour("{szBehaviorName: attack2, eBehavior: Attack_NearSector, Attack_fPrepareTime: 0.3, "
                          "Attack_fAttackDist: 1.5, Attack_fSectorAngle: 360}"));
        Provide(
            "lan_test_egui.prefab",
            "CLanAIData_EGui: {Custom_fHideTimeKeep: 0.6, Custom_nHideAddBuffID: 201}\n            CLanAIFSM_EGui: {}",
            Behaviour("{szBehaviorName: hide, eBehavior: PlayAnimation, PlayAnimation_bLimitTime: true, "
                      "PlayAnimation_fKeepTime: 0.2, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}") +
                Behaviour("{szBehaviorName: hide_keep, eBehavior: PlayAnimation, "
                          "PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}") +
                Behaviour(
                    "{szBehaviorName: hide_end, eBehavior: PlayAnimation, PlayAnimation_bLimitTime: true, "
                    "PlayAnimation_fKeepTime: 0.2, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}"));
        Provide("lan_test_huoyan.prefab",
                std::string("CLanAIData_HuoYan: {").append(kStandOff) +
                    "Custom_fTimeGapAttackThrow: 1.2, Custom_fTimeGapAttack2: 2.5, Custom_fTimeKeepAttack2: 0.6, "
                    "Custom_fTimeGapAttack2CheckTrigger: 0.2}\n            CLanAIFSM_HuoYan: {}",
                Behaviour("{szBehaviorName: attack_throw, eBehavior: Attack_Throw, Attack_fPrepareTime: 0.2, "
                          "Attack_szPrefabName: lan_wuqi_touzhi_huoyan.prefab, Attack_fFlySpeed: 8}") +
                    Behaviour("{szBehaviorName: attack2, eBehavior: Special_Attack_Huoyan, Attack_fPrepareTime: 0.2, "
                              "Attack_fAttackDist: 2, Attack_fFlyWidth: 1}"));
        Provide("lan_test_juwen.prefab",
                std::string("CLanAIData_JuWen: {").append(kStandOff) +
                    "Custom_fTimeGapFlyAttack: 1.2, Custom_fDistSeekFlyAttack: 2, Custom_fTimeGapAttack: 2.5, "
                    "Custom_fDistSeekAttack: 1.5}\n            CLanAIFSM_JuWen: {}",
                Behaviour("{szBehaviorName: attack_fly, eBehavior: Attack_FlyFront, Attack_fPrepareTime: 0.2, "
                          "Attack_fFlySpeed: 8, Attack_fAttackDist: 2, Attack_fFlyWidth: 1, Attack_fFlyCheckAhead: "
                          "0.5}") +
                    Behaviour("{szBehaviorName: attack_fly_end, eBehavior: Attack_NearSector, Attack_fPrepareTime: "
                              "0.2, Attack_fAttackDist: 1.5, Attack_fSectorAngle: 120}") +
                    Behaviour("{szBehaviorName: attack2, eBehavior: Attack_NearSector, Attack_fPrepareTime: 0.2, "
                              "Attack_fAttackDist: 1.5, Attack_fSectorAngle: 60}"));
        ProvideLanCallGroup("lan_test_group.prefab", {"One", "Two", "Three"});
        ProvideYaml("lan_test_cloud.prefab", "NetIdentity: {}");
        engine::RegisterSpawnable("lan_test_cloud.prefab");
        ProvideLanFoe("lan_test_hunter.prefab", 99999);
        return OpenNetwork();
    }
    static void Provide(const std::string& szName, std::string_view szMind, const std::string& szBehaviours) {
        ProvideYaml(szName, "\n            " + std::string(szMind) + kBody + szBehaviours);
        engine::RegisterSpawnable(szName);
    }

    static void Ground() { Spawn("{NavigationArea: {bounds: [0, 0, 30, 20]}}"); }
    /// The ground and the network, this machine the host once the client has come.
    engine::NetworkManager& OpenHost(Player& host) {
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartHost();
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        return manager;
    }
    /// The ground and the network, this machine the client.
    engine::NetworkManager& OpenClient() {
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        return manager;
    }
    template <class T>
    static T* Find() {
        const auto list = engine::Scenes::FindAll<T>();
        return list.empty() ? nullptr : list.front();
    }
    static engine::Node* Group() {
        for (engine::Node* pNode : engine::Scenes::Roots()) {
            if (pNode->Name() == "lan_test_group") return pNode;
        }
        return nullptr;
    }
    static int Out(const engine::Node* pGroup) {
        int nOut = 0;
        for (const engine::Node* pMember : pGroup ? pGroup->Children() : std::vector<engine::Node*>{}) {
            nOut += pMember->IsActiveSelf() ? 1 : 0;
        }
        return nOut;
    }
    static int Clouds() {
        int nCount = 0;
        for (engine::Node* pNode : engine::Scenes::Roots()) nCount += pNode->Name() == "lan_test_cloud" ? 1 : 0;
        return nCount;
    }
    /// A creature spawned with that template below the group's member, which the caller switches on and off.
    static engine::Node& Member(engine::Node& group, int i, const char* szTemplate) {
        engine::Node& creature = *engine::NetSpawn(szTemplate, group.Children()[i]->Position());
        creature.SetParent(group.Children()[i]);
        return creature;
    }
    /// On the host: the callers' group, the caller at the point and three of the member kind in the group; returns the
    /// group.
    static engine::Node& CallerWithGroup(Player& host, const char* szCaller, engine::Vec3 v3At, const char* szMember) {
        engine::Node& group = *engine::NetSpawn("lan_test_group.prefab", {});
        engine::NetSpawn(szCaller, v3At);
        host.Step();
        for (int i = 0; i < 3; ++i) Member(group, i, szMember);
        host.Step(2);
        return group;
    }
    static engine::Node& Hunter(engine::Vec3 v3At) {
        engine::Node& hunter = *engine::NetSpawn("lan_test_hunter.prefab", v3At);
        hunter.Get<CLanFightObj>()->Active();
        return hunter;
    }
    /// A blow of that kind from the hunter, on whatever stands at the point.
    static void Strike(engine::Node& hunter, engine::Vec3 v3At, int nAttackEnum = 0) {
        LAN::sLanFightData blow;
        blow.UID = hunter.Get<LAN::CLanEntity>()->UID();
        blow.nCampID = 1;
        blow.nATK = 3;
        blow.nAttackEnum = nAttackEnum;
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(hunter.Position());
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(v3At), 0.6f, blow, false, 1);
    }
    /// The sub-state of the fight group, or -1 outside the fight.
    static int InFight(const CLanAIFSM& machine) {
        const auto* pGroup = dynamic_cast<const LAN::CLanAIHState*>(machine.GetCurState());
        const LAN::ILanAIState* pSub = pGroup ? pGroup->GetCurState() : nullptr;
        return pSub ? pSub->GetStateID() : -1;
    }
    static int Top(const CLanAIFSM& machine) {
        const LAN::ILanAIState* pState = machine.GetCurState();
        return pState ? pState->GetStateID() : -1;
    }
    /// Steps until every one of the fight's sub-states has been seen; returns those seen.
    template <class E>
    static std::set<int> WatchFight(Player& host, const CLanAIFSM& machine, std::initializer_list<E> listWanted,
                                    float fLimit) {
        std::set<int> seen;
        // Says which states were seen when the wanted ones were not.
        std::string szSeen = "top " + std::to_string(Top(machine)) + ", seen";
        struct sSay {
            const std::set<int>& seen;
            std::string& szSeen;
            ~sSay() {
                if (!std::uncaught_exceptions()) return;
                for (const int n : seen) szSeen += " " + std::to_string(n);
                ADD_FAILURE() << szSeen;
            }
        } say{seen, szSeen};
        host.StepUntil(
            [&] {
                seen.insert(InFight(machine));
                for (E eState : listWanted) {
                    if (!seen.contains(static_cast<int>(eState))) return false;
                }
                return true;
            },
            fLimit);
        return seen;
    }
};

TEST_F(LanFightingMachines, TheGreatFlowerCallsASmallFlowerBesideEachFoeRecoversUnderItsBuffAndTheSmallOnesFight) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = OpenClient();
        client.StepUntil([] { return Group() != nullptr && Find<LAN::CLanAIFSM_DaHua>() != nullptr; });
        // Sent away at waking, then two called: a client that falls behind may hear both in one frame.
        client.StepUntil([] { return Out(Group()) == 2; });
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    engine::NetworkManager& manager = OpenHost(host);
    constexpr engine::Vec3 kFlowerAt{10, 10, 0};
    engine::Node& group = CallerWithGroup(host, "lan_test_dahua.prefab", kFlowerAt, "lan_test_xiaohua.prefab");
    auto& flower = *Find<LAN::CLanAIFSM_DaHua>();
    flower.GetNode().Get<LAN::CLanAIData_DaHua>()->Custom_Call_Parent = &group;
    flower.GetNode().Get<LAN::CLanBuffPart>()->Active();
    flower.Active();
    EXPECT_EQ(Out(&group), 0) << "waking sends the small flowers away";
    host.Pass(0.5f);

    // Two hunters, one on each side; the flower strikes, stands, calls one small flower beside each, and rests.
    engine::Node& east = Hunter(kFlowerAt + engine::Vec3{1, 0, 0});
    engine::Node& west = Hunter(kFlowerAt + engine::Vec3{-1, 0, 0});
    host.Step();
    Strike(east, kFlowerAt);
    Strike(west, kFlowerAt);
    using E = LAN::CLanAIFSM_DaHua::eAIState;
    WatchFight(host, flower, {E::Attack_Attack, E::Attack_Confront, E::Attack_Call}, 10);
    host.StepUntil([&] { return Out(&group) == 2; }, 5);
    for (const engine::Node* pMember : group.Children()) {
        if (!pMember->IsActiveSelf()) continue;
        const float fEast = glm::distance(engine::Vec2(pMember->Position()), engine::Vec2(east.Position()));
        const float fWest = glm::distance(engine::Vec2(pMember->Position()), engine::Vec2(west.Position()));
        EXPECT_LT(std::min(fEast, fWest), 0.5f) << "beside a foe";
    }
    WatchFight(host, flower, {E::Attack_Recover}, 10);
    host.StepUntil([&] { return InFight(flower) != static_cast<int>(E::Attack_Recover); }, 5);
    EXPECT_NE(flower.GetNode().Get<LAN::CLanBuffPart>()->GetBuff(kBuff), nullptr) << "the rest ends under its buff";
    // A stun that breaks the next rest off ends it, rather than leaving the flower resting for good.
    flower.GetNode().Get<LAN::CLanBuffPart>()->RemoveBuff(kBuff);
    WatchFight(host, flower, {E::Attack_Recover}, 15);
    LAN::CLanBehaviorPart& behaviours = *flower.GetNode().Get<LAN::CLanBehaviorPart>();
    behaviours.SetBehavior("buff_xuanyun", true);
    host.Step(2);
    EXPECT_NE(InFight(flower), static_cast<int>(E::Attack_Recover));
    behaviours.RemoveBehavior("buff_xuanyun");
    EXPECT_EQ(flower.GetNode().Get<LAN::CLanBuffPart>()->GetBuff(kBuff), nullptr) << "a broken rest gives no buff";
    EXPECT_EQ(flower.GetNode().Position(), kFlowerAt) << "rooted";

    // A called small flower comes out with its show and fights a hunter that strikes it.
    auto* pSmall = group.Children()[0]->GetInChildren<LAN::CLanAIFSM_XiaoHua>();
    ASSERT_NE(pSmall, nullptr);
    pSmall->Active();
    using S = LAN::CLanAIFSM_XiaoHua::eAIState;
    EXPECT_EQ(Top(*pSmall), static_cast<int>(S::Spawn));
    // Its show over, it may meet a hunter at once.
    host.StepUntil([&] { return Top(*pSmall) != static_cast<int>(S::Spawn); }, 3);
    Strike(east, pSmall->GetNode().Position());
    WatchFight(host, *pSmall, {S::Attack_Confront, S::Attack_Attack}, 10);

    // Waking again sends every small flower away once more.
    flower.ShutDown();
    flower.Active();
    EXPECT_EQ(Out(&group), 0);
    host.Pass(1);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

TEST_F(LanFightingMachines, TheStoneApeCallsItsWormsOnceTheyAreAllAwayDashesAndFlinchesAtOneKindOfBlow) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = OpenClient();
        client.StepUntil([] { return Group() != nullptr && Find<LAN::CLanAIFSM_ShiYuan>() != nullptr; });
        client.StepUntil([] { return Out(Group()) == 1; }, 20);
        // A worm's cloud comes here too.
        client.StepUntil([] { return Clouds() >= 1; }, 20);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    engine::NetworkManager& manager = OpenHost(host);
    constexpr engine::Vec3 kApeAt{10, 10, 0};
    engine::Node& group = CallerWithGroup(host, "lan_test_shiyuan.prefab", kApeAt, "lan_test_worm.prefab");
    auto& ape = *Find<LAN::CLanAIFSM_ShiYuan>();
    ape.GetNode().Get<LAN::CLanAIData_ShiYuan>()->Custom_pCallRoot_Liuhuangchong = &group;
    ape.Active();
    EXPECT_EQ(Out(&group), 0);
    using E = LAN::CLanAIFSM_ShiYuan::eAIState;
    host.StepUntil([&] { return Top(ape) == static_cast<int>(E::H_Partrol); }, 3);

    // One hunter: the fight opens with the call, which brings out one worm.
    engine::Node& hunter = Hunter(kApeAt + engine::Vec3{1, 0, 0});
    host.Step();
    Strike(hunter, kApeAt);
    host.StepUntil([&] { return Top(ape) == static_cast<int>(E::Call); }, 3);
    host.StepUntil([&] { return Out(&group) == 1; }, 5);
    // While the worm is out no new call comes; the dash follows its timer.
    const std::set<int> seen = WatchFight(host, ape, {E::Attack_FlyAttack, E::Attack_Confront}, 10);
    EXPECT_FALSE(seen.contains(static_cast<int>(E::Attack_Call_Seek)));
    EXPECT_FALSE(seen.contains(static_cast<int>(E::Attack_FlyAttack_Seek)));

    // A worm fights in turn: its cloud comes with its area attack's first blow.
    constexpr engine::Vec3 kWormAt{22, 5, 0};
    auto& worm = *engine::NetSpawn("lan_test_worm.prefab", kWormAt)->Get<LAN::CLanAIFSM_LiuHuangChong>();
    host.Step(2);
    worm.Active();
    using W = LAN::CLanAIFSM_LiuHuangChong::eAIState;
    host.StepUntil([&] { return Top(worm) == static_cast<int>(W::H_Partrol); }, 3);
    // Its own hunter, within the small ground it keeps without a territory.
    engine::Node& wormHunter = Hunter(worm.GetNode().Position() + engine::Vec3{0.8f, 0, 0});
    host.Step();
    Strike(wormHunter, worm.GetNode().Position());
    WatchFight(host, worm, {W::Attack_Area}, 10);
    host.StepUntil([] { return Clouds() >= 1; }, 5);

    // Once the worm it called is away the ape calls again.
    for (engine::Node* pMember : group.Children()) pMember->SetActive(false);
    WatchFight(host, ape, {E::Attack_Call_Seek}, 10);
    host.StepUntil([&] { return Out(&group) == 1; }, 10);

    // A blow of the flinching kind makes it flinch and fight on from its chase; another kind does not.
    host.StepUntil([&] { return Top(ape) == static_cast<int>(E::H_Attack); }, 5);
    Strike(hunter, ape.GetNode().Position(), 7);
    host.Step(2);
    EXPECT_EQ(Top(ape), static_cast<int>(E::H_Attack));
    Strike(hunter, ape.GetNode().Position(), LAN::CLanAITransition_ShiYuan_OnHit::kFlinchAttackEnum);
    host.StepUntil([&] { return Top(ape) == static_cast<int>(E::OnHit); }, 2);
    host.StepUntil([&] { return Top(ape) == static_cast<int>(E::H_Attack); }, 3);
    host.Pass(1);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

TEST_F(LanFightingMachines, TheGreatScorpionFadesShowsToStrikeAndCallsItsGroupOnItsTimers) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = OpenClient();
        client.StepUntil([] { return Group() != nullptr && Find<LAN::CLanAIFSM_XiangWeiXie_Boss>() != nullptr; });
        // Faded here as the host tells, shown for its strikes, and its group called out.
        client.StepUntil([] { return Find<LAN::CLanAIFSM_XiangWeiXie_Boss>()->CurAlpha() == 0; }, 10);
        client.StepUntil([] { return Find<LAN::CLanAIFSM_XiangWeiXie_Boss>()->CurAlpha() == 1; }, 20);
        client.StepUntil([] { return Out(Group()) >= 1; }, 20);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    engine::NetworkManager& manager = OpenHost(host);
    constexpr engine::Vec3 kBossAt{10, 10, 0};
    engine::Node& group = *engine::NetSpawn("lan_test_group.prefab", {});
    engine::Node& spawnPoint = engine::Node::Create("ScorpionSpawn");
    spawnPoint.SetPosition(kBossAt + engine::Vec3{0, 2, 0});
    engine::NetSpawn("lan_test_boss.prefab", kBossAt);
    host.Step(2);
    auto& boss = *Find<LAN::CLanAIFSM_XiangWeiXie_Boss>();
    auto& data = *boss.GetNode().Get<LAN::CLanAIData_XiangWeiXie_Boss>();
    data.Custom_Call_Parent = &group;
    data.Custom_listSpawnPoint = {&spawnPoint};
    boss.Active();
    EXPECT_EQ(Out(&group), 0);
    host.StepUntil([&] { return boss.CurAlpha() == 0; }, 2);
    EXPECT_FALSE(boss.GetNode().FindChild("Info")->IsActiveSelf());
    // Kept faded a while before the blow that shows it: the other machine fades on its own clock once told, and one
    // that falls behind would hear the hiding and the showing too close together to be seen faded.
    host.Pass(2);
    EXPECT_EQ(boss.CurAlpha(), 0);

    engine::Node& hunter = Hunter(kBossAt + engine::Vec3{1, 0, 0});
    host.Step();
    Strike(hunter, kBossAt);
    using E = LAN::CLanAIFSM_XiangWeiXie_Boss::eAIState;
    // The second sting comes after its time of chasing and standing off, the call after its own; the call places one
    // of the group at the spawn point for its one foe.
    WatchFight(host, boss, {E::Attack_Attack, E::Attack_Attack2, E::Attack_Call}, 15);
    host.StepUntil([&] { return Out(&group) == 1; }, 3);
    EXPECT_EQ(InFight(boss), static_cast<int>(E::Attack_Call));
    EXPECT_GT(boss.CurAlpha(), 0) << "shown through its call";
    const auto it = std::ranges::find_if(group.Children(), [](const engine::Node* p) { return p->IsActiveSelf(); });
    EXPECT_NEAR(glm::distance(engine::Vec2((*it)->Position()), engine::Vec2(spawnPoint.Position())), 0, 1e-3f);

    // Hidden again between its strikes; a mind shut down shows it.
    host.StepUntil([&] { return boss.CurAlpha() == 0; }, 5);
    boss.ShutDown();
    host.StepUntil([&] { return boss.CurAlpha() == 1; }, 2);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

// Four that fight without a warning, each against a hunter of its own.
TEST_F(LanFightingMachines, TheQuillBallTheGhostTheFlameAndTheMosquitoFightEachInItsOwnWay) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = OpenClient();
        client.StepUntil([] { return Find<LAN::CLanAIFSM_JuWen>() != nullptr; });
        // The flame creature's pot flies here as well.
        client.StepUntil([] { return !engine::Scenes::FindAll<LAN::CLanPlaceObj>().empty(); }, 20);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    engine::NetworkManager& manager = OpenHost(host);
    constexpr engine::Vec3 kBallAt{5, 5, 0};
    constexpr engine::Vec3 kGhostAt{20, 5, 0};
    constexpr engine::Vec3 kFlameAt{5, 15, 0};
    constexpr engine::Vec3 kMosquitoAt{20, 15, 0};
    for (const auto& [szName, v3At] :
         {std::pair{"lan_test_ciqiu.prefab", kBallAt}, std::pair{"lan_test_egui.prefab", kGhostAt},
          std::pair{"lan_test_huoyan.prefab", kFlameAt}, std::pair{"lan_test_juwen.prefab", kMosquitoAt}}) {
        engine::NetSpawn(szName, v3At);
    }
    host.Step(2);
    auto& ball = *Find<LAN::CLanAIFSM_CiQiu>();
    auto& ghost = *Find<LAN::CLanAIFSM_EGui>();
    auto& flame = *Find<LAN::CLanAIFSM_HuoYan>();
    auto& mosquito = *Find<LAN::CLanAIFSM_JuWen>();
    for (CLanAIFSM* pMachine : std::initializer_list<CLanAIFSM*>{&ball, &ghost, &flame, &mosquito}) {
        pMachine->Active();
    }
    host.Pass(0.5f);
    engine::Node& ballHunter = Hunter(kBallAt + engine::Vec3{0.8f, 0, 0});
    engine::Node& ghostHunter = Hunter(kGhostAt + engine::Vec3{0.8f, 0, 0});
    engine::Node& flameHunter = Hunter(kFlameAt + engine::Vec3{0.8f, 0, 0});
    engine::Node& mosquitoHunter = Hunter(kMosquitoAt + engine::Vec3{0.8f, 0, 0});
    host.Step();
    EXPECT_EQ(ball.m_v3OnHitDir, engine::Vec3{}) << "never struck";

    // The quill ball opens with its blow, without a chase first.
    Strike(ballHunter, kBallAt);
    Strike(ghostHunter, kGhostAt);
    Strike(flameHunter, kFlameAt);
    Strike(mosquitoHunter, kMosquitoAt);
    using B = LAN::CLanAIFSM_CiQiu::eAIState;
    host.StepUntil([&] { return InFight(ball) != -1; }, 3);
    EXPECT_EQ(InFight(ball), static_cast<int>(B::Attack_Attack));
    // A blow without a direction is taken as coming from where it was struck, once the host hears of it.
    host.StepUntil([&] { return ball.m_v3OnHitDir != engine::Vec3{}; }, 1);
    EXPECT_NEAR(ball.m_v3OnHitDir.x, -1, 1e-3f);
    EXPECT_NEAR(ball.m_v3OnHitDir.y, 0, 1e-3f);

    // A blow during the fight brings the second attack; its direction, long and out of the plane as the other
    // machine may send it, is kept flat and of length one.
    LAN::sLanFightData blow;
    blow.UID = ballHunter.Get<LAN::CLanEntity>()->UID();
    blow.nCampID = 1;
    blow.nATK = 1;
    blow.v3AttackPos = engine::Vec2(ballHunter.Position());
    blow.v3AttackDir = {0, 30, 40};
    LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(ball.GetNode().Position()), 0.6f, blow, false, 1);
    host.StepUntil([&] { return InFight(ball) == static_cast<int>(B::Attack_Attack2); }, 3);
    host.StepUntil([&] { return ball.m_v3OnHitDir.y != 0; }, 1);
    EXPECT_NEAR(ball.m_v3OnHitDir.y, 1, 1e-4f);
    EXPECT_EQ(ball.m_v3OnHitDir.z, 0);

    // The ghost hides under its buff after its blow and gives the buff up when it comes out; the flame throws and
    // streams, the mosquito flies and strikes again, each on its timers.
    using G = LAN::CLanAIFSM_EGui::eAIState;
    using F = LAN::CLanAIFSM_HuoYan::eAIState;
    using M = LAN::CLanAIFSM_JuWen::eAIState;
    std::map<const CLanAIFSM*, std::set<int>> seen;
    const std::map<const CLanAIFSM*, std::set<int>> wanted{
        {&ghost, {static_cast<int>(G::Attack_Attack), static_cast<int>(G::Attack_Hide)}},
        {&flame,
         {static_cast<int>(F::Attack_Throw), static_cast<int>(F::Attack_Attack2_Seek),
          static_cast<int>(F::Attack_Attack2)}},
        {&mosquito,
         {static_cast<int>(M::Attack_Fly_Seek), static_cast<int>(M::Attack_Fly), static_cast<int>(M::Attack_Fly_End),
          static_cast<int>(M::Attack_Attack2)}}};
    LAN::CLanBuffPart& ghostBuffs = *ghost.GetNode().Get<LAN::CLanBuffPart>();
    bool bHiddenUnderBuff = false;
    host.StepUntil(
        [&] {
            for (const auto& [pMachine, setWanted] : wanted) seen[pMachine].insert(InFight(*pMachine));
            if (InFight(ghost) == static_cast<int>(G::Attack_Hide) && ghostBuffs.GetBuff(kBuff)) {
                bHiddenUnderBuff = true;
            }
            return std::ranges::all_of(
                wanted, [&](const auto& entry) { return std::ranges::includes(seen[entry.first], entry.second); });
        },
        15);
    EXPECT_TRUE(bHiddenUnderBuff);
    host.StepUntil([&] { return InFight(ghost) != static_cast<int>(G::Attack_Hide); }, 3);
    EXPECT_EQ(ghostBuffs.GetBuff(kBuff), nullptr);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
