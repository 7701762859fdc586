#include <fmt/format.h>

#include "combat/fight/indicators.h"
#include "core/client_global.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/behaviours/quill_attacks.h"
#include "lan/ai/creatures/boars.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/call_states.h"
#include "lan/combat/ammo.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/two_machines.h"
#include "world/territory.h"

namespace {

using LAN::CLanAIFSM_HaoZhuWang;
using eKing = CLanAIFSM_HaoZhuWang::eAIState;

constexpr engine::Vec3 kKingAt{6, 5, 0};
constexpr engine::Vec3 kSpawnAt{9, 7, 0};

/// What every boar of these tests carries: its behaviours and its body.
constexpr const char* kBoarParts = R"(
            CLanBehaviorPart:
              m_listConfigBehavior:
                - {szBehaviorName: stand, eBehavior: PlayAnimation,
                   PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}
                - {szBehaviorName: walk, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: run, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: move_yunjiasu, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: move_pingyi, eBehavior: Move, Move_nMaxSpeed: 101}
                - {szBehaviorName: call, eBehavior: PlayAnimation, PlayAnimation_szTickParam: call,
                   PlayAnimation_bLimitTime: true, PlayAnimation_fKeepTime: 1.5,
                   PlayAnimation_listAnimationConfig: [{szAnimationName: attack_do}]}
                - {szBehaviorName: attack, eBehavior: Attack_NearSector, Attack_fPrepareTime: 0.3,
                   Attack_fAttackDist: 1.5, Attack_fSectorAngle: 90}
                - {szBehaviorName: attack2, eBehavior: Attack_Circle, Attack_fPrepareTime: 0.3,
                   Attack_fAttackDist: 1.5}
            children:
              Body: {layer: Unit, CircleCollider: {radius: 0.5, trigger: true}, CLanFightHitTrigger: {priority: 10}})";

/// The boar king and its litter of three, placed beforehand in a group that the host switches on and off and the other
/// machine follows through the group's object-activation component.
class LanBoars : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        for (const auto& [szName, szMind] :
             {std::pair{"lan_test_boar_king.prefab",
                        "CLanAIData_HaoZhuWang: {Custom_fTimeGapCall: 100, Custom_fTimeGapRotateAttack: 100, "
                        "Custom_nCallNum_OnePlayer: 1, Custom_nCallNum_TwoPlayer: 2}\n            "
                        "CLanAIFSM_HaoZhuWang: {}\n"},
              std::pair{"lan_test_wild_boar.prefab", "CLanAIData_DaYeZhu: {}\n            CLanAIFSM_DaYeZhu: {}\n"},
              std::pair{"lan_test_quill_boar.prefab",
                        "CLanAIData_HaoZhu: {Custom_fChangeRotateAttackHPPercent: 0.9, "
                        "Custom_fRotateAttackSeekStopDist: 1}\n            CLanAIFSM_HaoZhu: {}\n"}}) {
            ProvideYaml(szName, std::string(R"(
            NetIdentity: {}
            NetTransformSync: {}
            Animator: {controller: weapon.controller}
            CAnimationEventTrigger: {}
            NetAnimatorSync: {}
            CLanEntity: {}
            CLanAnimationPart: {}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 100}, {nKey: 2, nEditorValue: 100},
                                                   {nKey: 101, nEditorValue: 2000}, {nKey: 202, nEditorValue: 5}]}
            CLanFightObj: {campID: 4, target_searchR: 0.5, target_searchR_Fight: 12}
            CLanMovementPart: {}
            CLanRotationPart: {}
            )") + szMind + kBoarParts);
            engine::RegisterSpawnable(szName);
        }
        ProvideLanCallGroup("lan_test_litter.prefab", {"Piglet1", "Piglet2", "Piglet3"});
        ProvideLanFoe("lan_test_hunter.prefab", 5000);
        for (const char* szBoar : {"lan_dayezhu.prefab", "lan_haozhu.prefab", "lan_haozhuwang.prefab"}) {
            engine::RegisterSpawnable(szBoar);
        }
        return OpenNetwork();
    }

    static void Ground() { Spawn("{NavigationArea: {bounds: [0, 0, 20, 12]}}"); }
    /// The ground as the wood's meadow, and a camera over it all, for the pictures.
    static void Looks() {
        Spawn("{from: ground/meadow, at: [10, 6], SpriteRenderer: {size: [24, 14]}}");
        Spawn("{at: [10, 6, -10], Camera: {size: 6.5}}");
    }
    static engine::Node* Litter() {
        for (engine::Node* pNode : engine::Scenes::Roots()) {
            if (pNode->Name() == "lan_test_litter") return pNode;
        }
        return nullptr;
    }
    static int PigletsOut() {
        engine::Node* pLitter = Litter();
        int nOut = 0;
        for (engine::Node* pPiglet : pLitter ? pLitter->Children() : std::vector<engine::Node*>{}) {
            nOut += pPiglet->IsActiveSelf() ? 1 : 0;
        }
        return nOut;
    }
    static CLanAIFSM_HaoZhuWang* King() {
        const auto listKing = engine::Scenes::FindAll<CLanAIFSM_HaoZhuWang>();
        return listKing.empty() ? nullptr : listKing.front();
    }
    template <class T>
    static T& Boar() {
        return *engine::Scenes::FindAll<T>().front();
    }
    /// A blow of that strength from the hunter, on whatever stands at the point.
    static void Strike(engine::Node& hunter, engine::Vec3 v3At, int nATK) {
        LAN::sLanFightData blow;
        blow.UID = hunter.Get<LAN::CLanEntity>()->UID();
        blow.nCampID = 1;
        blow.nATK = nATK;
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(hunter.Position());
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(v3At), 0.6f, blow, false, 1);
    }
    static engine::Node& Hunter(engine::Vec3 v3At) {
        engine::Node& hunter = *engine::NetSpawn("lan_test_hunter.prefab", v3At);
        hunter.Get<LAN::CLanFightObj>()->Active();
        return hunter;
    }
    static int InFight(const LAN::CLanAIFSM& king) {
        const auto* pGroup = dynamic_cast<const LAN::CLanAIHState*>(king.GetCurState());
        const LAN::ILanAIState* pSub = pGroup ? pGroup->GetCurState() : nullptr;
        return pSub ? pSub->GetStateID() : -1;
    }
};

TEST_F(LanBoars, TheBoarKingCallsItsLitterOutOnBothMachinesWhenStruckAndThenFights) {
    Client([&] {
        Game client(Seed());
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil([] { return Litter() != nullptr && King() != nullptr; });
        // Sent home when the king wakes, then two of them out at the call. A client that falls behind may hear both
        // in one frame, so it looks for where they end: two out and the third, which never left, still at home.
        client.StepUntil([] { return PigletsOut() == 2; });
        client.Pass(1);
        EXPECT_EQ(PigletsOut(), 2) << "one call brings out two";
        EXPECT_FALSE(Litter()->Children()[2]->IsActiveSelf()) << "the third went home when the king woke";
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 30);
    });

    Game host(Seed());
    Ground();
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::Node& litter = *engine::NetSpawn("lan_test_litter.prefab", {});
    engine::Node& spawnPoint = engine::Node::Create("BoarSpawn");
    spawnPoint.SetPosition(kSpawnAt);
    engine::NetSpawn("lan_test_boar_king.prefab", kKingAt);
    host.Step();
    CLanAIFSM_HaoZhuWang& king = *King();
    auto& data = *king.GetNode().Get<LAN::CLanAIData_HaoZhuWang>();
    data.Custom_Call_Parent = &litter;
    data.Custom_listSpawnPoint = {&spawnPoint};
    host.Step();
    EXPECT_EQ(PigletsOut(), 3);
    king.Active();
    EXPECT_EQ(PigletsOut(), 0) << "waking sends the whole litter home";
    host.Pass(1);

    // A hunter's blow starts the fight, which opens with the call.
    // It stands within the king's ground, which is small without a territory.
    engine::Node& hunter = *engine::NetSpawn("lan_test_hunter.prefab", kKingAt + engine::Vec3{-0.8f, 0, 0});
    host.Step();
    hunter.Get<LAN::CLanFightObj>()->Active();
    LAN::sLanFightData blow;
    blow.UID = hunter.Get<LAN::CLanEntity>()->UID();
    blow.nCampID = 1;
    blow.nATK = 6;
    blow.eStrength = eFightStrength::Normal;
    blow.v3AttackPos = engine::Vec2(hunter.Position());
    LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(kKingAt), 0.6f, blow, false, 1);
    host.StepUntil([&] { return InFight(king) == static_cast<int>(eKing::Attack_Call); }, 5);
    host.StepUntil([] { return PigletsOut() == 2; }, 5);
    // The first stands at the spawn object, the second at the king's feet, each turned about z alone.
    const std::vector<engine::Node*> listPiglet = litter.Children();
    EXPECT_NEAR(glm::distance(engine::Vec2(listPiglet[0]->Position()), engine::Vec2(kSpawnAt)), 0, 1e-3f);
    EXPECT_LT(glm::distance(engine::Vec2(listPiglet[1]->Position()), engine::Vec2(kKingAt)), 0.5f);
    EXPECT_EQ(listPiglet[1]->LocalAngles().x, 0);
    EXPECT_EQ(listPiglet[1]->LocalAngles().y, 0);
    EXPECT_FALSE(listPiglet[2]->IsActiveSelf());
    // When the call ends the king fights on; the call counter waits for its time, so nobody else comes out.
    host.StepUntil([&] { return InFight(king) != static_cast<int>(eKing::Attack_Call); }, 5);
    host.Pass(2);
    EXPECT_EQ(PigletsOut(), 2);
    EXPECT_EQ(king.GetCurState()->GetStateID(), static_cast<int>(eKing::H_Attack));

    // A group with nobody free left places nothing and says nothing.
    EXPECT_TRUE(LAN::PlaceCallMember(&litter, kKingAt, {}));
    EXPECT_FALSE(LAN::PlaceCallMember(&litter, kKingAt, {}));
    host.Pass(1);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

// The wild boar chases at the first blow; the quill boar keeps its first attack until a blow takes it below its mark.
TEST_F(LanBoars, TheWildBoarChasesWhenStruckAndTheQuillBoarTurnsToItsSecondAttackOnceBadlyHurt) {
    Client([&] {
        Game client(Seed());
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        // Both boars show here while the host fights them.
        client.StepUntil([] { return engine::Scenes::FindAll<LAN::CLanAIFSM_HaoZhu>().size() == 1; });
        EXPECT_EQ(engine::Scenes::FindAll<LAN::CLanAIFSM_DaYeZhu>().size(), 1u);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    Ground();
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    constexpr engine::Vec3 kWildAt{4, 3, 0};
    constexpr engine::Vec3 kQuillAt{14, 8, 0};
    engine::NetSpawn("lan_test_wild_boar.prefab", kWildAt);
    engine::NetSpawn("lan_test_quill_boar.prefab", kQuillAt);
    host.Step(2);
    auto& wild = Boar<LAN::CLanAIFSM_DaYeZhu>();
    auto& quill = Boar<LAN::CLanAIFSM_HaoZhu>();
    wild.Active();
    quill.Active();
    host.Pass(0.5f);
    EXPECT_EQ(wild.GetCurState()->GetStateID(), static_cast<int>(LAN::CLanAIFSM_DaYeZhu::eAIState::Partrol));

    engine::Node& wildHunter = Hunter(kWildAt + engine::Vec3{-0.8f, 0, 0});
    engine::Node& quillHunter = Hunter(kQuillAt + engine::Vec3{-0.8f, 0, 0});
    host.Step();
    Strike(wildHunter, kWildAt, 6);
    host.StepUntil(
        [&] { return wild.GetCurState()->GetStateID() >= static_cast<int>(LAN::CLanAIFSM_DaYeZhu::eAIState::Seek); },
        5);
    using eQuill = LAN::CLanAIFSM_HaoZhu::eAIState;
    Strike(quillHunter, kQuillAt, 3);
    host.StepUntil([&] { return InFight(quill) != -1; }, 5);
    host.Pass(0.5f);
    EXPECT_LE(InFight(quill), static_cast<int>(eQuill::Attack_Confront)) << "a scratch leaves it its first attack";
    const auto& fight = *quill.GetNode().Get<LAN::CLanFightObj>();
    EXPECT_GT(fight.GetCurHPPercent(), 0.9f);
    while (fight.GetCurHPPercent() >= 0.9f) {
        Strike(quillHunter, quill.GetNode().Position(), 4);
        host.Pass(0.3f);
    }
    host.StepUntil([&] { return InFight(quill) >= static_cast<int>(eQuill::Attack_RotateAttackSeek); }, 5);
    host.Pass(2);
    EXPECT_GE(InFight(quill), static_cast<int>(eQuill::Attack_RotateAttackSeek)) << "for the rest of the fight";
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

// The great boar, the porcupine and the porcupine king of the boar wood, with their own bodies, clips and tuning: each
// fights a hunter in its own way, and the other machine sees their warnings and quills.
TEST_F(LanBoars, TheBoarWoodsBoarsFightEachInItsOwnWay) {
    Client([&] {
        Game client(Seed());
        Ground();
        Looks();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil([] { return engine::Scenes::FindAll<LAN::CLanAIFSM>().size() == 3; });
        // The great boar's charge shows its way, the bites their sectors, and the quills fly here too.
        client.StepUntil([] { return !engine::Scenes::FindAll<CIndicatorBox>().empty(); }, 20);
        client.StepUntil([] { return !engine::Scenes::FindAll<CIndicatorSector>().empty(); }, 20);
        client.StepUntil([] { return engine::Scenes::FindAll<LAN::CLanAmmo>().size() >= 3; }, 40);
        client.Screenshot("lan/boar_wood_boars_client");
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 60);
    });

    Game host(Seed());
    Ground();
    Looks();
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    constexpr engine::Vec3 kGreatAt{3, 6, 0};
    constexpr engine::Vec3 kQuillAt{10, 3, 0};
    constexpr engine::Vec3 kKingAt2{16, 8, 0};
    engine::NetSpawn("lan_dayezhu.prefab", kGreatAt);
    engine::NetSpawn("lan_haozhu.prefab", kQuillAt);
    engine::NetSpawn("lan_haozhuwang.prefab", kKingAt2);
    host.Step(2);
    auto& great = Boar<LAN::CLanAIFSM_DaYeZhu>();
    auto& quill = Boar<LAN::CLanAIFSM_HaoZhu>();
    auto& king = *King();
    for (LAN::CLanAIFSM* pMachine : {static_cast<LAN::CLanAIFSM*>(&great), static_cast<LAN::CLanAIFSM*>(&quill),
                                     static_cast<LAN::CLanAIFSM*>(&king)}) {
        pMachine->Active();
    }
    host.Pass(0.5f);
    engine::Node& greatHunter = Hunter(kGreatAt + engine::Vec3{2, 0, 0});
    engine::Node& quillHunter = Hunter(kQuillAt + engine::Vec3{1.2f, 0, 0});
    engine::Node& kingHunter = Hunter(kKingAt2 + engine::Vec3{-1.4f, 0, 0});
    host.Step();
    const auto HP = [](engine::Node& hunter) { return hunter.Get<LAN::CLanFightObj>()->GetCurHP(); };
    const int nFull = HP(greatHunter);

    // Struck, the great boar charges its hunter and gores it.
    Strike(greatHunter, great.GetNode().Position(), 6);
    host.StepUntil([&] { return HP(greatHunter) < nFull; }, 15);

    // The porcupine bites while it is well, and once below half its hit points charges with its quills flying.
    using eQuill = LAN::CLanAIFSM_HaoZhu::eAIState;
    const auto& quillFight = *quill.GetNode().Get<LAN::CLanFightObj>();
    Strike(quillHunter, quill.GetNode().Position(), 4);
    host.StepUntil([&] { return HP(quillHunter) < nFull; }, 15);
    EXPECT_LE(InFight(quill), static_cast<int>(eQuill::Attack_Confront));
    while (quillFight.GetCurHPPercent() >= 0.5f) {
        Strike(quillHunter, quill.GetNode().Position(), 30);
        host.Pass(0.3f);
    }
    host.StepUntil([&] { return InFight(quill) == static_cast<int>(eQuill::Attack_RotateAttack); }, 10);
    host.StepUntil([] { return !engine::Scenes::FindAll<LAN::CLanAmmo>().empty(); }, 5);

    // The king opens with his call, which finds no porcupines here, bites, and on his timer spins out his quills.
    // He lets go at once of whoever leaves his ground, so he is given one as the wood gives him his wallow's, over all
    // of this ground, once the others have had their turn: within it he would go for his hunter unstruck.
    king.GetNode().Get<LAN::CLanFightObj>()->pTerritory =
        Spawn(fmt::format("at: [{}, {}]\nCTerritory: {{fRadius: 12}}", kKingAt2.x, kKingAt2.y)).Get<CTerritory>();
    Strike(kingHunter, king.GetNode().Position(), 6);
    host.StepUntil([&] { return InFight(king) == static_cast<int>(eKing::Attack_Call); }, 5);
    host.StepUntil([&] { return InFight(king) == static_cast<int>(eKing::Attack_RotateAttack); }, 20);
    const auto* pSpin = dynamic_cast<const LAN::CLanBehavior_Special_Attack_Haozhuwang*>(
        king.GetNode().Get<LAN::CLanBehaviorPart>()->GetBehavior("attack2"));
    ASSERT_NE(pSpin, nullptr);
    host.StepUntil([&] { return pSpin->IsSpinning(); }, 3);
    host.Pass(1);
    EXPECT_GE(engine::Scenes::FindAll<LAN::CLanAmmo>().size(), 5u);
    host.Screenshot("lan/boar_wood_boars");
    host.StepUntil([&] { return !pSpin->IsSpinning(); }, 5);
    host.Pass(1);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
