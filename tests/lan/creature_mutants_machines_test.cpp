/*
 * Plays each scenario on two machines at once: the body passed to Client is the joining machine,
 * and the rest of the test is the host. The host waits for both connections, spawns the players
 * and the beast, and drives the fight, while the client only watches what reaches it. Each side
 * therefore waits on conditions it can see for itself, in the order the fight produces them, and
 * the host keeps stepping until the client is done. The three fighting beasts share one templated
 * scenario; the nest has its own, because there the host must also wait for word from the client
 * before striking.
 */
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/fight/indicators.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/bian_yi_feng_chao.h"
#include "lan/ai/creatures/bian_yi_niu.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/game/lan_players.h"
#include "support/game/tutorials.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanMainCharacter;
using LanPlayers::First;
using LanPlayers::State;
using LanPlayers::Woken;

// The beast is spawned 2 right and 0.5 up of this point, at (24, 5.5): about 2.1 from the host's
// player and 2.7 from the client's, so both characters stand close to it.
constexpr engine::Vec3 kHostAt{22, 5, 0};
constexpr engine::Vec3 kClientAt{25, 8, 0};

/// The mutant beasts of the shared places on two machines, in the game's world at home, with both players'
/// characters there.
class LanMutantsOnTwoMachines : public LanAtHomeTest {
protected:
    // Both machines open the game through here, so the same prefabs and the same brood group are
    // provided on each side before anything is spawned over the network.
    engine::NetworkManager& Open(Game& game) const {
        return OpenAtHome(
            game,
            {"lan_bianyiniu.prefab", "lan_dujiaoshou.prefab", "lan_bianyi_dufeng.prefab", "lan_bianyi_fengchao.prefab"},
            [] {
                // Three sleepers for the nest, each a wasp's body that the other machine sees come out.
                ProvideLanCallGroup("lan_test_brood.prefab", {"Wasp1", "Wasp2", "Wasp3"}, 1,
                                    "SpriteRenderer: {sprite: poison_wasp_abdomen.png, sortingLayer: ShengWu}");
            });
    }
    static void WaitForPlayers(Player& player) { player.StepUntil(LanPlayers::BothHere); }
    // Call this only once the manager has two connections, since it takes the connections at index
    // 0 and 1; both hosts wait for that count first.
    static void SpawnPlayers(engine::NetworkManager& manager) {
        engine::NetSpawn("lan_player.prefab", kHostAt, {}, manager.Connections().at(0).id, true);
        engine::NetSpawn("lan_player.prefab", kClientAt, {}, manager.Connections().at(1).id, true);
    }
    // Looks for a sector anywhere in the scenes, without asking whose it is, which suffices while
    // a single beast is fighting.
    static bool Warns() { return !engine::Scenes::FindAll<CIndicatorSector>().empty(); }
    /// A blow of the host's own player on whatever stands at the point.
    static void Strike(engine::Vec3 v3At, int nATK) { LanPlayers::Strike(v3At, nATK, 0.6f); }
    /// The host's player strikes the beast of that template: it strikes back behind its warning sector and, the fight
    /// going on, buffs itself (buff 0: none). The other machine shows its warning, its label falling and its buff over
    /// its bar.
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
            // The label must lie strictly between zero and full, so neither an empty label nor one
            // still untouched by the blow passes.
            client.StepUntil([&] { return ShownHP(beast) > 0 && ShownHP(beast) < nFull; }, 30);
            client.StepUntil(Warns, 30);
            client.Step(12);
            client.Screenshot(szShot + "_warns_client");
            // A beast without a buff ends here; the client still has to be stopped on this path,
            // as at the end of the longer one.
            if (nBuffID == 0) return manager.StopClient(false);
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
        // Checked at compile time, so the scenario also builds for a record type that has no such
        // field.
        if constexpr (requires(Data& data) { data.Custom_AddBuff_TimeGap; }) {
            // A gap of 4 seconds brings the buff round early in the fight, within the waits on
            // both machines.
            mind.GetNode().template Get<Data>()->Custom_AddBuff_TimeGap = 4;
        }
        CLanEntity& me = *CLanMainCharacter::localPlayer();
        // Taken before the blow, so that whatever the beast takes off during the fight shows as a
        // loss against it.
        const int nMyHP = me.fightObj->GetCurHP();
        Strike(mind.GetNode().Position(), 10);
        host.StepUntil([&] { return State(mind) == static_cast<int>(Mind::eAIState::H_Attack); }, 5);
        host.StepUntil(Warns, 15);
        host.Step(12);
        host.Screenshot(szShot + "_strikes_host");
        host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 15);
        EXPECT_LT(me.fightObj->GetCurHP(), nMyHP) << "struck back";
        if (nBuffID != 0) {
            host.StepUntil([&] { return mind.entity()->buffPart->HaveBuff(nBuffID); }, 10);
            EXPECT_TRUE(mind.entity()->buffPart->HaveBuff(nBuffID));
        }
        // The host has to go on stepping after its own checks, because the client may still be
        // waiting for the label, the sector or the buff to reach it.
        StepUntilTheClientEnds(host);
    }
};

TEST_F(LanMutantsOnTwoMachines, TheBullGoresBehindItsWarningAndEnragesWhileBothMachinesShowIt) {
    SeeItFight<LAN::CLanAIFSM_BianYiNiu, LAN::CLanAIData_BianYiNiu>("lan_bianyiniu.prefab", 501, "lan_bull");
}

TEST_F(LanMutantsOnTwoMachines, TheHornedBeastThrustsBehindItsWarningAndChargesHeadlongWhileBothMachinesShowIt) {
    SeeItFight<LAN::CLanAIFSM_DuJiaoShou, LAN::CLanAIData_DuJiaoShou>("lan_dujiaoshou.prefab", 505, "lan_horned_beast");
}

TEST_F(LanMutantsOnTwoMachines, ThePoisonWaspStingsBehindItsWarningWhileBothMachinesShowIt) {
    // Buff 0 skips the buff waits on both sides, so this scenario ends with the warning on the
    // client and the lost health on the host.
    SeeItFight<LAN::CLanAIFSM_BianYi_DuFeng, LAN::CLanAIData_BianYi_DuFeng>("lan_bianyi_dufeng.prefab", 0,
                                                                            "lan_poison_wasp");
}

// Null until the group exists on this machine; on the client that is only after the host's spawn
// has arrived.
engine::Node* Brood() {
    for (engine::Node* pNode : engine::Scenes::Roots()) {
        if (pNode->Name() == "lan_test_brood") return pNode;
    }
    return nullptr;
}

// Also gives 0 when there is no brood at all, so a caller who means "all at home" must first know
// that the brood is there.
int WaspsOut() {
    int nOut = 0;
    for (engine::Node* pWasp : Brood() ? Brood()->Children() : std::vector<engine::Node*>{}) {
        nOut += pWasp->IsActiveSelf() ? 1 : 0;
    }
    return nOut;
}

constexpr std::string_view kSawThemHome = "saw the wasps at home";

// The host's player strikes the nest: it shudders and lets out a wasp at the blow, and more as the fight goes on; the
// other machine sees them come out at the nest, and the nest's label fall.
TEST_F(LanMutantsOnTwoMachines, TheNestLetsOutItsWaspsAtABlowAndAsTheFightGoesOnOnBothMachines) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForPlayers(client);
        client.StepUntil([] { return Brood() != nullptr && First<LAN::CLanAIFSM_BianYi_FengChao>() != nullptr; });
        engine::Node& nest = First<LAN::CLanAIFSM_BianYi_FengChao>()->GetNode();
        // The brood may arrive with its wasps still showing, so the client waits to see them all
        // inside before it tells the host to go on.
        client.StepUntil([] { return WaspsOut() == 0; }, 10);
        TellTheHost(kSawThemHome);
        client.StepUntil([&] { return ShownHP(nest) > 0 && ShownHP(nest) < 80; }, 30);
        // At least two, not exactly two: a client that lags behind may first look when the third
        // is out as well.
        client.StepUntil([] { return WaspsOut() >= 2; }, 30);
        for (engine::Node* pWasp : Brood()->Children()) {
            if (!pWasp->IsActiveSelf()) continue;
            // Compared in the plane only, leaving depth out.
            EXPECT_LT(glm::distance(engine::Vec2(pWasp->Position()), engine::Vec2(nest.Position())), 0.5f)
                << "out at the nest";
        }
        client.Screenshot("lan_nest_wasps_out_client");
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    SpawnPlayers(manager);
    engine::Node& brood = *engine::NetSpawn("lan_test_brood.prefab", {});
    engine::NetSpawn("lan_bianyi_fengchao.prefab", kHostAt + engine::Vec3{2, 0.5f, 0});
    WaitForPlayers(host);
    host.StepUntil([] { return First<LAN::CLanAIFSM_BianYi_FengChao>() != nullptr; });
    auto& data = *First<LAN::CLanAIFSM_BianYi_FengChao>()->GetNode().Get<LAN::CLanAIData_BianYi_FengChao>();
    // The brood and the gap are set before the nest is woken, because waking sends home the wasps
    // of whichever brood the record names.
    data.Custom_Call_Parent = &brood;
    data.Custom_Call_Gap = 2;
    auto& nest = Woken<LAN::CLanAIFSM_BianYi_FengChao>(host);
    // Waking sends the wasps home; they stay there until the other machine, however far behind, has seen them so.
    host.StepUntil([] { return HostHeard(kSawThemHome); }, 30);
    EXPECT_EQ(WaspsOut(), 0);
    using eNest = LAN::CLanAIFSM_BianYi_FengChao::eAIState;
    Strike(nest.GetNode().Position(), 10);
    host.StepUntil([&] { return State(nest) == static_cast<int>(eNest::Fight); }, 5);
    // The one-second limit is shorter than the gap of 2, so this wasp can only come from the blow
    // and not from the interval.
    host.StepUntil([] { return WaspsOut() == 1; }, 1);
    EXPECT_EQ(nest.entity()->behaviorPart->GetCurrentBehaviorName(), "hit");
    host.Step(20);
    host.Screenshot("lan_nest_shudders_host");
    // The next one comes from the interval: with a gap of 2 it falls due within these 3 seconds,
    // while a third would need a further gap.
    host.StepUntil([] { return WaspsOut() == 2; }, 3);
    EXPECT_EQ(WaspsOut(), 2) << "and one more as the fight goes on";
    StepUntilTheClientEnds(host);
}

}  // namespace
