#include <string>

#include "lan/ai/machine/ai_state.h"

#include "engine/canvas/text.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/creatures/xiang_wei_xie.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"
#include "world/territory.h"

namespace {

using LAN::CLanAIFSM_XiangWeiXie;
using LAN::CLanEntity;
using LAN::CLanMainCharacter;
using eScorpion = CLanAIFSM_XiangWeiXie::eAIState;

constexpr char kScorpion[] = "lan_xiangweixie.prefab";
/// In the open yard: the host's player near the scorpion, the client's player well out of its reach.
constexpr engine::Vec3 kHostAt{22, 5, 0};
constexpr engine::Vec3 kClientAt{25, 10, 0};
constexpr engine::Vec3 kScorpionAt{19.5f, 5, 0};

class LanScorpionOnTwoMachines : public LanAtHomeTest {
protected:
    engine::NetworkManager& Open(Game& game) const { return OpenAtHome(game, {kScorpion}); }
    static void WaitForEveryone(Player& player) {
        player.StepUntil(
            [] { return CLanMainCharacter::listPlayers().size() == 2 && CLanMainCharacter::localPlayer() && Mind(); });
    }
    /// Hosts, and once the client has connected spawns both players and the scorpion, until each is up here; the
    /// scorpion's mind.
    CLanAIFSM_XiangWeiXie& HostEveryone(Game& host) const {
        engine::NetworkManager& manager = Open(host);
        manager.StartHost();
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        engine::NetSpawn("lan_player.prefab", kHostAt, {}, manager.Connections().at(0).id, true);
        engine::NetSpawn("lan_player.prefab", kClientAt, {}, manager.Connections().at(1).id, true);
        engine::NetSpawn(kScorpion, kScorpionAt, {});
        WaitForEveryone(host);
        return *Mind();
    }
    static CLanAIFSM_XiangWeiXie* Mind() {
        const auto listMind = engine::Scenes::FindAll<CLanAIFSM_XiangWeiXie>();
        return listMind.empty() ? nullptr : listMind.front();
    }
    static int State() {
        const LAN::ILanAIState* pState = Mind()->GetCurState();
        return pState ? pState->GetStateID() : -1;
    }
    static bool InfoShown() { return Mind()->GetNode().FindChild("Info")->IsActiveSelf(); }
    /// The hit points that its name shows, or -1 before the host has sent any.
    static int LabelHP() {
        const std::string szLabel = Mind()->GetNode().Find<engine::WorldText>("Lb_Name")->GetText();
        const auto nOpen = szLabel.rfind('(');
        if (nOpen == std::string::npos || !szLabel.ends_with(")")) return -1;
        return std::stoi(szLabel.substr(nOpen + 1));
    }
    /// Opacity of the scorpion's body on this machine's screen.
    static float BodyAlpha() { return Mind()->GetNode().Find<engine::SpriteRenderer>("Torso")->GetColor().a; }
};

// The scorpion fades out on both screens once its mind starts. The host's player strikes it: it shows itself at once
// on both, goes for the player and stings, and fades again between its stings. Once the player has gone out of its
// reach it walks back; when its mind stops it is shown.
TEST_F(LanScorpionOnTwoMachines, AHiddenScorpionShowsOnBothScreensWhenStruckStingsAndFadesAgain) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryone(client);
        EXPECT_EQ(Mind()->GetCurState(), nullptr) << "its mind runs on the host alone";
        client.StepUntil([] { return Mind()->IsHidden() && BodyAlpha() == 0; }, 20);
        EXPECT_FALSE(InfoShown()) << "no name or bar over a hidden scorpion";
        client.Screenshot("lan_scorpion_hidden");
        client.StepUntil([] { return !Mind()->IsHidden() && BodyAlpha() == 1; }, 30);
        EXPECT_TRUE(InfoShown());
        client.StepUntil([] { return LabelHP() >= 0 && LabelHP() < kScorpionHP; }, 10);
        client.Screenshot("lan_scorpion_struck");
        client.StepUntil([] { return Mind()->IsHidden() && BodyAlpha() == 0; }, 30);
        EXPECT_FALSE(InfoShown());
        client.StepUntil([] { return !Mind()->IsHidden() && BodyAlpha() == 1; }, 90);
        manager.StopClient(false);
    });

    Game host(Seed());
    CLanAIFSM_XiangWeiXie& mind = HostEveryone(host);
    // Its stones, from which it goes no further than a place's own scorpions do.
    engine::Node& home = engine::Node::Create("ScorpionHome");
    home.SetPosition(kScorpionAt);
    home.Add<CTerritory>([](CTerritory& territory) { territory.fRadius = 5; });
    mind.entity()->fightObj->pTerritory = home.Get<CTerritory>();
    // Its template's scene machine starts the mind; started here, the start is the same.
    host.Step(2);
    if (!mind.IsActive()) mind.Active();
    ASSERT_TRUE(mind.IsActive());
    EXPECT_EQ(State(), static_cast<int>(eScorpion::Partrol));
    host.StepUntil([&] { return mind.IsHidden() && BodyAlpha() == 0; }, 5);
    host.Screenshot("lan_scorpion_hidden");

    // A blow from the host's player, resolved on the host as a swing's is.
    CLanEntity& me = *CLanMainCharacter::localPlayer();
    const int nMyHP = me.fightObj->GetCurHP();
    LAN::sLanFightData blow{.UID = me.UID(), .nCampID = me.fightObj->campID, .nATK = 6};
    blow.eStrength = eFightStrength::Normal;
    blow.v3AttackPos = engine::Vec2(mind.GetNode().Position());
    const auto results =
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(mind.GetNode().Position()), 0.5f, blow, false, 1);
    ASSERT_EQ(results.size(), 1U);
    // The hit, its report and the call to show each wait for the next frame: three frames.
    host.Step(3);
    EXPECT_FALSE(mind.IsHidden()) << "a hit shows it at once";
    host.StepUntil([&] { return State() == static_cast<int>(eScorpion::H_Attack); }, 5);
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 30);
    EXPECT_FALSE(mind.IsHidden()) << "it shows itself to sting";
    host.Screenshot("lan_scorpion_stings");

    // Its sting over and the hit shown long enough, it fades again before it closes in once more.
    host.StepUntil([&] { return mind.IsHidden() && BodyAlpha() == 0; }, 10);
    EXPECT_TRUE(State() == static_cast<int>(eScorpion::H_Attack));
    host.Screenshot("lan_scorpion_fades");

    // Out of its reach, it gives up and walks back; a scorpion whose mind stops is shown on both screens.
    me.GetNode().SetPosition({36, 26, 0});
    host.StepUntil([&] { return State() == static_cast<int>(eScorpion::Partrol); }, 60);
    mind.ShutDown();
    host.StepUntil([&] { return !mind.IsHidden() && BodyAlpha() == 1; }, 5);
    StepUntilTheClientEnds(host);
}

// Both players strike the scorpion: the host's blow fells it, and the friend's, struck a moment later on its own copy,
// reaches the host after. It is refused, since nothing hits the dead, but an honest player did nothing wrong, and the
// host's log says nothing of it.
TEST_F(LanScorpionOnTwoMachines, AFriendsBlowThatArrivesAfterTheScorpionFellIsDroppedWithoutAWord) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryone(client);
        client.StepUntil([] { return Mind()->entity()->fightObj->IsDead(); }, 20);
        CLanEntity& me = *CLanMainCharacter::localPlayer();
        const auto* pTrigger = Mind()->GetNode().GetInChildren<LAN::CLanFightHitTrigger>();
        ASSERT_NE(pTrigger, nullptr);
        const LAN::sLanFightData blow{.UID = me.UID(), .nCampID = me.fightObj->campID, .nATK = 6};
        me.GetNode().Get<CLanMainCharacter>()->Send(&CLanMainCharacter::CmdAttack, Mind()->entity()->NetId(),
                                                    pTrigger->GetNode().Name(), blow);
        TellTheHost("struck");
        client.Screenshot("lan_scorpion_fallen");
        client.Pass(2);
        manager.StopClient(false);
    });

    Game host(Seed());
    CLanAIFSM_XiangWeiXie& mind = HostEveryone(host);
    host.Step(2);
    if (!mind.IsActive()) mind.Active();
    CLanEntity& me = *CLanMainCharacter::localPlayer();
    LAN::sLanFightData blow{.UID = me.UID(), .nCampID = me.fightObj->campID, .nATK = 1000};
    blow.v3AttackPos = engine::Vec2(mind.GetNode().Position());
    ASSERT_EQ(
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(mind.GetNode().Position()), 0.5f, blow, false, 1).size(), 1U);
    host.StepUntil([&] { return mind.entity()->fightObj->IsDead(); }, 5);
    host.StepUntil([] { return HostHeard("struck"); }, 20);
    host.Pass(1);
    EXPECT_EQ(CountLogLines("refused"), 0);
    host.Screenshot("lan_scorpion_fallen");
    StepUntilTheClientEnds(host);
}

}  // namespace
