#include <string>

#include "combat/fight/indicators.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/bian_yi_niu.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/game/tutorials.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanMainCharacter;

constexpr engine::Vec3 kHostAt{22, 5, 0};
constexpr engine::Vec3 kClientAt{25, 8, 0};

/// The mutant beasts of the shared places on two machines, in the game's world at home, with both players'
/// characters there.
class LanMutantsOnTwoMachines : public TwoMachines {
protected:
    engine::NetworkManager& Open(Game& game) {
        game.ArriveHome();
        SkipTutorials();
        for (const char* szName : {"lan_player.prefab", "lan_bianyiniu.prefab", "lan_dujiaoshou.prefab"})
            engine::RegisterSpawnable(szName);
        return OpenNetwork();
    }
    static void WaitForPlayers(Player& player) {
        player.StepUntil(
            [] { return CLanMainCharacter::listPlayers().size() == 2 && CLanMainCharacter::localPlayer(); });
    }
    static void SpawnPlayers(engine::NetworkManager& manager) {
        engine::NetSpawn("lan_player.prefab", kHostAt, {}, manager.Connections().at(0).id, true);
        engine::NetSpawn("lan_player.prefab", kClientAt, {}, manager.Connections().at(1).id, true);
    }
    template <class T>
    static T* First() {
        const auto listFound = engine::Scenes::FindAll<T>();
        return listFound.empty() ? nullptr : listFound.front();
    }
    static bool Warns() { return !engine::Scenes::FindAll<CIndicatorSector>().empty(); }
    /// A blow of the host's own player on whatever stands at the point.
    static void Strike(engine::Vec3 v3At, int nATK) {
        CLanEntity& me = *CLanMainCharacter::localPlayer();
        LAN::sLanFightData blow{.UID = me.UID(), .nCampID = me.fightObj->campID, .nATK = nATK};
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(me.GetNode().Position());
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(v3At), 0.6f, blow, false, 1);
    }
    static int State(const LAN::CLanAIFSM& mind) { return mind.GetCurState() ? mind.GetCurState()->GetStateID() : -1; }
    template <class T>
    static T& Woken(Player& host) {
        host.StepUntil([] { return First<T>() != nullptr; });
        T& mind = *First<T>();
        host.Step(2);
        if (!mind.IsActive()) mind.Active();
        host.Pass(0.5f);
        return mind;
    }
    /// The host's player strikes the beast of that template: it strikes back behind its warning sector and, the fight
    /// going on, buffs itself. The other machine shows its warning, its label falling and its buff over its bar.
    /// `szShot` names the screenshots.
    template <class Mind, class Data>
    void SeeItFight(const char* szPrefab, int nBuffID, const std::string& szShot) {
        Client([&] {
            Game client(Seed());
            engine::NetworkManager& manager = Open(client);
            manager.StartClient();
            WaitForPlayers(client);
            client.StepUntil([] { return First<Mind>() != nullptr; });
            engine::Node& beast = First<Mind>()->GetNode();
            EXPECT_EQ(First<Mind>()->GetCurState(), nullptr) << "its mind runs on the host alone";
            const int nFull = First<Mind>()->entity()->fightObj->GetMaxHP();
            client.StepUntil([&] { return ShownHP(beast) > 0 && ShownHP(beast) < nFull; }, 30);
            client.StepUntil(Warns, 30);
            client.Step(12);
            client.Screenshot(szShot + "_warns_client");
            const auto* pBuffBar = beast.GetInChildren<LAN::CLanBuffWorldUI>();
            ASSERT_NE(pBuffBar, nullptr);
            client.StepUntil([&] { return pBuffBar->Item(nBuffID) != nullptr; }, 30);
            client.Screenshot(szShot + "_buffed_client");
            manager.StopClient(false);
        });

        Game host(Seed());
        engine::NetworkManager& manager = Open(host);
        manager.StartHost();
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        SpawnPlayers(manager);
        engine::NetSpawn(szPrefab, kHostAt + engine::Vec3{2, 0.5f, 0});
        WaitForPlayers(host);
        auto& mind = Woken<Mind>(host);
        mind.GetNode().template Get<Data>()->Custom_AddBuff_TimeGap = 4;
        CLanEntity& me = *CLanMainCharacter::localPlayer();
        const int nMyHP = me.fightObj->GetCurHP();
        Strike(mind.GetNode().Position(), 10);
        host.StepUntil([&] { return State(mind) == static_cast<int>(Mind::eAIState::H_Attack); }, 5);
        host.StepUntil(Warns, 15);
        host.Step(12);
        host.Screenshot(szShot + "_strikes_host");
        host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 15);
        EXPECT_LT(me.fightObj->GetCurHP(), nMyHP) << "struck back";
        host.StepUntil([&] { return mind.entity()->buffPart->HaveBuff(nBuffID); }, 10);
        EXPECT_TRUE(mind.entity()->buffPart->HaveBuff(nBuffID));
        StepUntilTheClientEnds(host);
    }
};

TEST_F(LanMutantsOnTwoMachines, TheBullGoresBehindItsWarningAndEnragesWhileBothMachinesShowIt) {
    SeeItFight<LAN::CLanAIFSM_BianYiNiu, LAN::CLanAIData_BianYiNiu>("lan_bianyiniu.prefab", 501, "lan_bull");
}

TEST_F(LanMutantsOnTwoMachines, TheHornedBeastThrustsBehindItsWarningAndChargesHeadlongWhileBothMachinesShowIt) {
    SeeItFight<LAN::CLanAIFSM_DuJiaoShou, LAN::CLanAIData_DuJiaoShou>("lan_dujiaoshou.prefab", 505, "lan_horned_beast");
}

}  // namespace
