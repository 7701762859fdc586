#include "combat/buffs/buff.h"
#include "combat/fight/indicators.h"
#include "core/client_global.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/behaviours/strike_attacks.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_creatures.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanBehaviorPart;
using LAN::CLanFightObj;

constexpr engine::Vec3 kStrikerAt{2, 5, 0};

/// A creature of camp 1 that knows every strike, and posts of camp 5 for it to strike, on the host; the other machine
/// sees the warnings and effects that the host sends.
class LanCreatureStrikes : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("lan_test_striker.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            CLanEntity: {}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 50}, {nKey: 2, nEditorValue: 50},
                                                   {nKey: 202, nEditorValue: 7}, {nKey: 210, nEditorValue: 20}]}
            CLanFightObj: {campID: 1}
            CLanBuffPart: {}
            CLanMovementPart: {}
            CLanRotationPart: {}
            CLanBehaviorPart:
              m_listConfigBehavior:
                - {szBehaviorName: thrust, eBehavior: Attack_NearBox, Attack_fPrepareTime: 0.3, Attack_fAttackDist: 3,
                   Attack_fBoxWidth: 3, Attack_nSelfAddBuff: 201}
                - {szBehaviorName: slam, eBehavior: Attack_Circle, Attack_fPrepareTime: 0.3, Attack_fJumpOffset: 3,
                   Attack_fAttackDist: 0.5, Attack_szDisplayPrefab: lan_test_mark.prefab}
                - {szBehaviorName: pounce, eBehavior: Attack_FlashAttackNearSector, Attack_fPrepareTime: 0.2,
                   Attack_fAttackDist: 2, Attack_fSectorAngle: 90, Attack_fJumpOffset: 1}
                - {szBehaviorName: leap, eBehavior: Attack_Jump, Attack_fPrepareTime: 0.2, Attack_fFlySpeed: 10,
                   Attack_fJumpOffset: 0, Attack_fJumpRadius: 0.6, Attack_fAttackDist: 1}
                - {szBehaviorName: charge, eBehavior: Attack_FlyFront, Attack_fPrepareTime: 0.2, Attack_fFlySpeed: 8,
                   Attack_fAttackDist: 5, Attack_fFlyWidth: 1, Attack_fFlyCheckAhead: 0.5})");
        ProvideLanPost(0.3f);
        ProvideYaml("lan_test_mark.prefab", "{}");
        engine::RegisterSpawnable("lan_test_striker.prefab");
        return OpenNetwork();
    }

    static void Ground() { Spawn("{NavigationArea: {bounds: [0, 0, 20, 10]}}"); }
    static CLanBehaviorPart* Striker() {
        const auto listPart = engine::Scenes::FindAll<CLanBehaviorPart>();
        return listPart.empty() ? nullptr : listPart.front();
    }
    static int Marks() {
        int nCount = 0;
        for (engine::Node* pNode : engine::Scenes::Roots()) nCount += pNode->Name() == "lan_test_mark" ? 1 : 0;
        return nCount;
    }
    static engine::Node* Mark() {
        for (engine::Node* pNode : engine::Scenes::Roots()) {
            if (pNode->Name() == "lan_test_mark") return pNode;
        }
        return nullptr;
    }
    static CLanFightObj& Post(engine::Vec3 v3At) {
        return *engine::NetSpawn("lan_test_post.prefab", v3At)->template Get<CLanFightObj>();
    }
    /// Starts the strike at that target and returns once it has finished.
    static void StrikeAt(Player& host, const std::string& szName, engine::Node* pTarget, float fLimit = 3) {
        CLanBehaviorPart& part = *Striker();
        part.GetBehaviorConfig(szName)->Attack_R_pTargetTransform = pTarget;
        bool bDone = false;
        part.SetBehavior(szName, nullptr, nullptr, nullptr,
                         {&part.GetNode(), [&](const std::string&) { bDone = true; }}, false);
        host.StepUntil([&] { return bDone; }, fLimit);
        // A hit is taken in as the host's own machine receives it.
        host.Pass(0.3f);
    }
    static const LAN::sLanFightData& Record(const std::string& szName) {
        return static_cast<LAN::CLanBehavior_Attack*>(Striker()->GetBehavior(szName))->FightData();
    }
    /// Along +x.
    static void FaceEast() { Striker()->GetNode().SetLocalAngles(engine::Vec3{}); }
};

TEST_F(LanCreatureStrikes, EachStrikeHitsOnTheHostWhileTheOtherMachineSeesItsWarningAndItsMark) {
    Client([&] {
        Game client(Seed());
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil([] { return Striker() != nullptr; });
        // The thrust's box, then the slam's circle and the mark it leaves, which goes after ten seconds.
        client.StepUntil([] { return !engine::Scenes::FindAll<CIndicatorBox>().empty(); });
        client.StepUntil([] { return !engine::Scenes::FindAll<CIndicatorCircle>().empty(); });
        client.StepUntil([] { return Marks() == 1; });
        const engine::Vec3 v3Gap = Mark()->Position() - Striker()->GetNode().Position();
        EXPECT_NEAR(glm::length(engine::Vec2(v3Gap)), 3, 0.05f) << "at the centre of the slam";
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 40);
    });

    Game host(Seed());
    Ground();
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::NetSpawn("lan_test_striker.prefab", kStrikerAt);
    host.Step();
    CLanBehaviorPart& part = *Striker();
    FaceEast();
    CLanFightObj& near = Post(kStrikerAt + engine::Vec3{1, 0.6f, 0});
    CLanFightObj& beside = Post(kStrikerAt + engine::Vec3{2, -0.6f, 0});
    CLanFightObj& behind = Post(kStrikerAt + engine::Vec3{-1.5f, 0, 0});
    LAN::CLanBuffPart& buffs = *part.GetNode().Get<LAN::CLanBuffPart>();
    buffs.Active();
    host.Pass(1);

    // The thrust hits both posts in its box, spares the one behind, and gives the creature its buff once.
    StrikeAt(host, "thrust", &near.GetNode());
    EXPECT_LT(near.GetCurHP(), 500);
    EXPECT_LT(beside.GetCurHP(), 500);
    EXPECT_EQ(behind.GetCurHP(), 500);
    ASSERT_NE(buffs.GetBuff(kBleeding), nullptr);
    EXPECT_EQ(buffs.GetBuff(kBleeding)->GetCurNum(), 1);
    // The creature's gain is counted afresh at each strike rather than piling up.
    StrikeAt(host, "thrust", &near.GetNode());
    EXPECT_EQ(Record("thrust").nDamageGain, 20);
    EXPECT_EQ(Record("thrust").nATK, 7);
    EXPECT_EQ(Record("thrust").nCampID, 1);
    FaceEast();
    host.Pass(1);

    // The slam lands three units ahead, where nobody stands, and leaves its mark all the same.
    const int nNearHP = near.GetCurHP();
    StrikeAt(host, "slam", nullptr);
    EXPECT_EQ(near.GetCurHP(), nNearHP);
    host.StepUntil([] { return Marks() == 1; });
    host.Pass(1);

    // With nobody to flash to, the pounce winds down instead of standing for good.
    const engine::Vec3 v3Before = part.GetNode().Position();
    StrikeAt(host, "pounce", nullptr);
    EXPECT_EQ(part.GetNode().Position(), v3Before);

    // The leap lands on the post behind and strikes it there; its reach is now that leap's length.
    StrikeAt(host, "leap", &behind.GetNode());
    EXPECT_LT(behind.GetCurHP(), 500);
    EXPECT_NEAR(part.GetBehaviorConfig("leap")->Attack_fAttackDist, 1.5f, 0.05f);
    EXPECT_NEAR(part.GetNode().Position().x, kStrikerAt.x - 1.5f, 0.3f);
    host.Pass(1);

    // From above the near post, the charge runs down at it and stops there, short of the post beyond.
    part.GetNode().Get<LAN::CLanMovementPart>()->SetPosition(near.GetNode().Position() + engine::Vec3{0, 2.5f, 0});
    host.Pass(0.5f);
    const int nBeforeCharge = near.GetCurHP();
    const int nBesideBeforeCharge = beside.GetCurHP();
    StrikeAt(host, "charge", &near.GetNode());
    EXPECT_LT(near.GetCurHP(), nBeforeCharge);
    EXPECT_EQ(beside.GetCurHP(), nBesideBeforeCharge);
    EXPECT_GT(part.GetNode().Position().y, near.GetNode().Position().y);
    EXPECT_LT(part.GetNode().Position().y, near.GetNode().Position().y + 1.2f) << "it ran up to the post";

    host.StepUntil([] { return Marks() == 0; }, 12);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
