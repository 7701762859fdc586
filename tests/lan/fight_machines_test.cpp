#include "core/client_global.h"
#include "engine/canvas/text.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/fight_ui_system.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"

namespace {

using enum ePropValueType;
using LAN::CLanEntity;
using LAN::CLanFightObj;
using LAN::CLanFightUnit;
using LAN::CLanMainCharacter;
using LAN::sLanFightData;
using LAN::sLanFightResultData;

// The players are of camp 1 and group 9, the creature of camp 5, which the camp table makes enemies.
constexpr int kCreatureHP = 60;
constexpr int kPlayerHP = 100;
constexpr int kHostATK = 10;
constexpr int kClientATK = 7;
constexpr int kCreatureATK = 12;
constexpr engine::Vec3 kClientReady{2, 0.5f, 0};
constexpr engine::Vec3 kHostDone{0, 0.5f, 0};

class LanFightOnTwoMachines : public TwoMachines {
protected:
    /// At home, the fight texts have their display; without, only the game world is entered.
    engine::NetworkManager& Open(Game& game, bool bAtHome = false) {
        if (bAtHome) {
            game.ArriveHome();
        } else {
            CClientGlobal::Instance().EnterGameWorld();
        }
        ProvideYaml("lan_fight_player.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            CLanEntity: {nConfigID: 1}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 100}, {nKey: 2, nEditorValue: 100}]}
            CLanMovementPart: {}
            CLanRotationPart: {}
            CLanFightObj: {campID: 1, groupID: 9}
            CLanMainCharacter: {}
            children:
              Body:
                layer: Unit
                CircleCollider: {radius: 0.3, trigger: true}
                CLanFightHitTrigger: {})");
        ProvideYaml("lan_fight_creature.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            CLanEntity: {nConfigID: 3}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 60}, {nKey: 2, nEditorValue: 60}]}
            CLanRotationPart: {}
            CLanFightObj: {campID: 5, groupID: 4}
            children:
              Body:
                layer: Unit
                CircleCollider: {radius: 0.3, trigger: true}
                CLanFightHitTrigger: {})");
        engine::RegisterSpawnable("lan_fight_player.prefab");
        engine::RegisterSpawnable("lan_fight_creature.prefab");
        return OpenNetwork();
    }

    /// The host's player stands at the origin, the client's two to the right, the creature one to the left.
    static void SpawnEveryone(Player& host, engine::NetworkManager& manager) {
        engine::NetSpawn("lan_fight_player.prefab", {}, {}, manager.Connections().at(0).id, true);
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        engine::NetSpawn("lan_fight_player.prefab", {2, 0, 0}, {}, manager.Connections().at(1).id, true);
        engine::NetSpawn("lan_fight_creature.prefab", {-1, 0, 0}, {});
    }
    /// Waits for both characters and the creature, and brings up every fight object, as their owners do.
    static void WaitForEveryoneAndActivate(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && Creature() != nullptr &&
                   CLanMainCharacter::localPlayer() != nullptr;
        });
        for (CLanEntity* pEntity : engine::Scenes::FindAll<CLanEntity>()) pEntity->fightObj->Active();
        player.StepUntil([] { return Own().fightObj->GetCurHPPercent() == 1; });
    }

    static CLanEntity* Creature() { return LanPlayers::FirstCreature(); }
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }
    static int HP(const CLanEntity& entity) {
        return entity.propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0);
    }
    static sLanFightData Swing(const CLanEntity& attacker, int nATK) {
        return {.UID = attacker.UID(),
                .eStrength = eFightStrength::Normal,
                .nCampID = attacker.fightObj->campID,
                .nATK = nATK,
                .v3AttackPos = engine::Vec2(attacker.GetNode().Position()),
                .v3AttackDir = {-1, 0, 0}};
    }

    /// How many floating fight texts on this machine's screen read so.
    static int FlyTextsReading(const std::string& szText) {
        int nCount = 0;
        for (const CUIFightFlyText* pText : FindFightUISystem()->FlyTexts()) {
            const auto* pLabel = pText->GetNode().Find<engine::Text>("Lb_Text");
            if (pLabel && engine::StripMarkup(pLabel->GetText()) == szText) ++nCount;
        }
        return nCount;
    }

    /// Every outcome of a hit on the creature that this machine has been told of.
    struct sHeard {
        std::vector<int> listDamage;
    };
    static void Listen(sHeard& heard) {
        Creature()->fightObj->onHitSucc.Add(Creature(), [&heard](const sLanFightData&, const sLanFightResultData& r) {
            heard.listDamage.push_back(r.nDamageValue);
        });
    }
};

TEST_F(LanFightOnTwoMachines, ATargetTakesEachHitOnceOnBothScreensAndHitPointsChangeOnlyWhereItsEntityRuns) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client, true);
        manager.StartClient();
        WaitForEveryoneAndActivate(client);
        sHeard heard;
        Listen(heard);
        // Stepping aside tells the host that this machine is listening.
        Own().GetNode().SetPosition(kClientReady);

        // The host's swing, seen here once, with its text; the creature's hit points are not this machine's.
        client.StepUntil([&] { return heard.listDamage.size() == 1; });
        EXPECT_EQ(heard.listDamage, std::vector{kHostATK});
        client.StepUntil([&] { return FlyTextsReading(std::to_string(kHostATK)) == 1; });
        EXPECT_EQ(HP(*Creature()), kCreatureHP);
        constexpr float kLeft = static_cast<float>(kCreatureHP - kHostATK) / kCreatureHP;
        client.StepUntil([&] { return Creature()->fightObj->GetCurHPPercent() == kLeft; });

        // This player's swing: found here against this machine's copies, applied on the host. It spares the other
        // player, who is of this camp.
        const auto listResult = CLanFightUnit::AttackWithCircle(engine::Vec2(Own().GetNode().Position()), 4,
                                                                Swing(Own(), kClientATK), false, CLanFightUnit::kNoCap);
        ASSERT_EQ(listResult.size(), 1U);
        EXPECT_EQ(listResult[0].UID_Hit, Creature()->UID());
        EXPECT_EQ(listResult[0].szTrigger, "Body");
        for (const sLanFightResultData& r : listResult) {
            Own().GetNode().Get<CLanMainCharacter>()->Send(&CLanMainCharacter::CmdAttack,
                                                           static_cast<std::uint32_t>(r.UID_Hit), r.szTrigger,
                                                           Swing(Own(), kClientATK));
        }
        client.StepUntil([&] { return heard.listDamage.size() == 2; });
        EXPECT_EQ(heard.listDamage, (std::vector{kHostATK, kClientATK})) << "once, as the host resolved it";

        // The creature's bite on this player: resolved on the host, applied here only.
        client.StepUntil([&] { return HP(Own()) == kPlayerHP - kCreatureATK; });
        client.StepUntil([&] { return Own().fightObj->GetCurHPPercent() < 1; });

        // The creature has taken this player as its target: the count of those who attack the group arrives.
        client.StepUntil([&] { return Own().fightObj->GroupObserverCount() == 1; });
        EXPECT_TRUE(Own().fightObj->IsFighting());
        // The host has seen all it needs when its player steps aside.
        client.StepUntil([&] { return glm::distance(Other().GetNode().Position(), kHostDone) < 1e-3f; });
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host, true);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryoneAndActivate(host);
    sHeard heard;
    Listen(heard);
    host.StepUntil([&] { return glm::distance(Other().GetNode().Position(), kClientReady) < 1e-3f; });

    const auto listResult = CLanFightUnit::AttackWithCircle(engine::Vec2(Own().GetNode().Position()), 4,
                                                            Swing(Own(), kHostATK), false, CLanFightUnit::kNoCap);
    ASSERT_EQ(listResult.size(), 1U) << "the client's player is of the same camp";
    EXPECT_EQ(listResult[0].nDamageValue, kHostATK);
    host.StepUntil([&] { return HP(*Creature()) == kCreatureHP - kHostATK; });
    host.StepUntil([&] { return heard.listDamage.size() == 1; });
    host.StepUntil([&] { return FlyTextsReading(std::to_string(kHostATK)) == 1; });

    host.StepUntil([&] { return HP(*Creature()) == kCreatureHP - kHostATK - kClientATK; });
    host.StepUntil([&] { return heard.listDamage.size() == 2; });
    EXPECT_EQ(heard.listDamage, (std::vector{kHostATK, kClientATK}));

    const sLanFightResultData bite = Other().fightObj->Hit(Swing(*Creature(), kCreatureATK));
    EXPECT_TRUE(bite.bSucc);
    EXPECT_EQ(bite.nDamageValue, kCreatureATK);
    host.Step(engine::kFramesPerSecond);
    EXPECT_EQ(HP(Other()), kPlayerHP) << "the client's player's hit points are the client's";

    // Struck by both, the creature has taken one of them as its target, which puts the players' group under attack.
    Creature()->fightObj->SetCurTargetStraightly(&Other());
    EXPECT_EQ(Creature()->fightObj->GetCurTarget(), &Other());
    EXPECT_EQ(Own().fightObj->GroupObserverCount(), 1) << "the host's player is of the same group";
    Own().GetNode().SetPosition(kHostDone);
    StepUntilTheClientEnds(host);
}

TEST_F(LanFightOnTwoMachines, AHitThatTheClientReportsIsItsOwnCharactersWhateverTheRecordSays) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryoneAndActivate(client);
        auto& character = *Own().GetNode().Get<CLanMainCharacter>();

        // Posing as the creature, of the creature's camp, at the host's player.
        sLanFightData forged = Swing(*Creature(), 40);
        character.Send(&CLanMainCharacter::CmdAttack, Other().NetId(), std::string("Body"), forged);
        // And at itself, which it may not hit either.
        character.Send(&CLanMainCharacter::CmdAttack, Own().NetId(), std::string("Body"), forged);
        // At the creature in the creature's name: the hit is this player's, so the creature hates this player.
        character.Send(&CLanMainCharacter::CmdAttack, Creature()->NetId(), std::string("Body"), forged);
        client.StepUntil(
            [&] { return Creature()->fightObj->GetCurHPPercent() == (kCreatureHP - 40.0f) / kCreatureHP; });
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryoneAndActivate(host);
    const engine::Uid theirs = Other().UID();
    std::vector<engine::Uid> listAttacker;
    Creature()->fightObj->onHit.Add(Creature(), [&](const sLanFightData& data) { listAttacker.push_back(data.UID); });
    host.StepUntil([&] { return HP(*Creature()) < kCreatureHP; });
    EXPECT_EQ(HP(*Creature()), kCreatureHP - 40) << "the attack values stay as sent";
    EXPECT_EQ(HP(Own()), kPlayerHP);
    EXPECT_EQ(CountLogLines("refused: it may not hit its own side or itself"), 2);
    host.StepUntil([&] { return !listAttacker.empty(); });
    EXPECT_EQ(listAttacker, std::vector{theirs}) << "the client's character struck, not the creature";
    StepUntilTheClientEnds(host);
}

}  // namespace
