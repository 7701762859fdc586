#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ai/creatures/hire_system.h"
#include "combat/entity.h"
#include "combat/fight/kill_count_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "data/tables/unit_config.h"
#include "engine/audio/audio_source.h"
#include "engine/net/discovery.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/track_position.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/scene/operate_point.h"
#include "lan/scene/scene_objects.h"
#include "lan/ui/lan_input.h"
#include "story/functions/open_window_functions.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_creatures.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"
#include "windows/world/scene_detail115_window.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using LAN::CNetworkLobbyManager;

/// The note of the board at home that asks a friend along to the place of that row of the places for two, or none.
const engine::Node* NoteFor(int nLanConfigID) {
    const engine::Node* pBoard = engine::Scenes::FindNode("GoTogether");
    for (const engine::Node* pNote : pBoard ? pBoard->Children() : std::vector<engine::Node*>()) {
        const auto* pAsk = pNote->Get<CFSMFunction_OpenUI_LAN>();
        if (pAsk && pAsk->m_nLanConfigID == nLanConfigID) return pNote;
    }
    return nullptr;
}

class LanPlaces : public TwoMachines {
protected:
    /// The trip for two is given up from the lobby, and the launch scene takes this machine home.
    static void BackHome(Game& game) {
        CNetworkLobbyManager::Instance()->StopHost(true);
        game.StepUntil(
            [] { return engine::Scenes::IsLoaded(kHomeScene) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); },
            90);
    }
};

// The board by the lane at home has a note for each place that two can go to: read, each asks along to its own place,
// and a player who goes alone is taken there.
TEST_F(LanPlaces, EachNoteOfTheBoardAtHomeTakesAPlayerToItsPlace) {
    limitSeconds = 600;
    Game game(Seed());
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    const auto listLan = Table<CLanConfigLoader>().GetAllConfig();
    ASSERT_GE(listLan.size(), 5u);
    for (const auto& pLan : listLan) {
        SCOPED_TRACE(testing::Message() << "the place of row " << pLan->nID);
        const engine::Node* pNote = NoteFor(pLan->nID);
        ASSERT_NE(pNote, nullptr) << "every place for two has its note";
        const std::string szNote = pNote->Name();
        const auto pScene = FindConfig<sSceneConfig>(pLan->nSceneID);
        ASSERT_NE(pScene, nullptr);
        LanLobby::ReadTheNotice(game, szNote, false);
        EXPECT_TRUE(game.Sees(pScene->szStringName)) << "the window names the place";
        if (pLan->nSceneID == kSharedPlace) game.Screenshot("lan/places/network_mode");
        LanLobby::GoAlone(game, Port(0), Port(1));
        EXPECT_TRUE(engine::Scenes::IsLoaded(LAN::SceneNameOf(pScene->szVantorScene)));
        EXPECT_EQ(CurrentSceneID(), pLan->nSceneID);
        EXPECT_TRUE(game.Sees(Tr(9165))) << "alone, the player is told so rather than that they are the host";
        EXPECT_FALSE(game.Sees(Tr(9170)));
        game.Pass(1);
        game.Screenshot("lan/places/alone_" + szNote);
        BackHome(game);
    }
    // The board itself, in front of it.
    const engine::Vec2 v2Board(engine::Scenes::FindNode("GoTogether")->Position());
    WalkRoundWithKeys(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), {20, 7.4f}, {.fReach = 0.4f});
    WalkRoundWithKeys(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), v2Board + engine::Vec2{0, -0.8f},
                      {.fReach = 0.4f});
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees(Tr(101631))) << "the board is named over it";
    game.Screenshot("lan/places/board");
}

}  // namespace

namespace {

using LanPlayers::InThePlace;
using LanPlayers::Work;

constexpr int kBoarWood = 191;
constexpr const char* kBoarWoodScene = "scene_boar_wood";

/// What this machine shows of the two players and the wood around them, found by name on each machine.
struct sWood {
    /// Where the host's player steps, between the two ways in, once it has seen all that needs the friend there.
    static constexpr engine::Vec2 kHostDone{14.0f, 3.2f};
    static LAN::CLanEntity& Own() { return LanPlayers::Own(); }
    static LAN::CLanEntity& Other() { return LanPlayers::Other(); }
    static std::string SpriteOf(LAN::CLanEntity& entity, std::string_view szNode) {
        const auto* pRenderer = entity.GetNode().Find(szNode)->Get<engine::SpriteRenderer>();
        return pRenderer && pRenderer->GetSprite() ? pRenderer->GetSprite()->key : "";
    }
    /// The stretches of wood beyond the edge on one side, and whether each is drawn.
    static std::vector<bool> BeyondShown(float fX) {
        std::vector<bool> listShown;
        for (auto* pActivator :
             engine::Scenes::FindAll<LAN::CLanActivator_SceneGridWithCamera>(engine::Inactive::Include)) {
            if (pActivator->GetNode().Position().x == fX) listShown.push_back(pActivator->GetNode().IsActiveSelf());
        }
        return listShown;
    }
    /// The arrows at the screen's edge that point to something out of sight.
    static int ArrowsShown() { return static_cast<int>(engine::Scenes::FindAll<CUITrackPosition>().size()); }
    /// Each machine finds the same looks by name: the rings under the two players, the way to the partner, the
    /// fight music and the signpost's icon.
    static void ExpectTheLooksFound() {
        EXPECT_EQ(SpriteOf(Own(), "LocalPlayer"), "lan_ring_own.png");
        EXPECT_EQ(SpriteOf(Other(), "NotLocalPlayer"), "lan_ring_partner.png");
        EXPECT_EQ(Other().GetNode().Find("NotLocalPlayer")->Get<engine::SpriteRenderer>()->Size(), engine::Vec2(1.1f));
        const auto* pTracker = Other().GetNode().Find("NotLocalPlayer")->Get<CTrackPosition_Base>();
        ASSERT_NE(pTracker, nullptr);
        EXPECT_TRUE(pTracker->m_pSprite && pTracker->m_pSprite_Arrow)
            << "the way to the partner has its icon and arrow";
        EXPECT_FALSE(Own().GetNode().Find("NotLocalPlayer")->IsActiveSelf()) << "and nothing points to oneself";
        const auto* pMusic = Own().GetNode().Find("BGM")->Get<engine::AudioSource>();
        EXPECT_TRUE(pMusic->Clip() != nullptr) << "the fight music is found";
        const auto* pHome = engine::Scenes::FindNode("Signpost")->FindChild("WayHome")->Get<LAN::CLanOperatePoint>();
        EXPECT_EQ(pHome->UIIcon ? pHome->UIIcon->key : "", "ui_icon_home.png");
    }
};

// Two friends set out for the boar wood; in the room each sees who it waits for. Each machine finds the looks of the
// two players by name, the ring under its own player and another under the partner, with an arrow to the partner while
// out of sight. The wood beyond the edge is drawn only near each machine's own camera: the friend walks east, and only
// its machine draws the east side, while the host's shows the arrow to the friend.
TEST_F(LanPlaces, InTheBoarWoodEachMachineFindsItsLooksAndDrawsOnlyTheWoodNearItsCamera) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        LanLobby::OpenTheLobby(client, Port(0), Port(1), BroadcastAddress(), LanLobby::kBoarWood);
        client.Click("Bt_JoinRoom");
        const std::string& szPlace = FindConfig<sSceneConfig>(kBoarWood)->szStringName;
        client.StepUntil([&] { return client.Sees(szPlace); }, 120);
        client.Click(client.Labelled(szPlace));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        EXPECT_TRUE(client.Sees(Tr(9161))) << "the friend is told to press Ready";
        client.Screenshot("lan/places/room_before_ready");
        // A moment for the host to see the friend come in.
        client.Pass(3);
        client.Click("Bt_Ready");
        client.StepUntil([&] { return client.Sees(Tr(9162)) || engine::Scenes::IsLoaded(kBoarWoodScene); }, 10);
        LanLobby::ArriveTogether(client, kBoarWoodScene);
        sWood::ExpectTheLooksFound();
        EXPECT_THAT(sWood::BeyondShown(33), testing::Each(false)) << "the east side is far from the camera";
        EXPECT_THAT(sWood::BeyondShown(-5), testing::Each(true));
        client.Screenshot("lan/places/boar_wood");
        WalkRoundWithKeys(client, sWood::Own().GetNode(), {25, 6}, {.fReach = 0.4f});
        client.Pass(1);
        EXPECT_THAT(sWood::BeyondShown(33), testing::Each(true)) << "drawn once the camera has come near";
        client.Screenshot("lan/places/boar_wood_east");
        // Until the host has seen the arrow that points here.
        client.StepUntil(
            [] { return glm::distance(engine::Vec2(sWood::Other().GetNode().Position()), sWood::kHostDone) < 0.35f; },
            120);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    LanLobby::OpenTheLobby(host, Port(0), Port(1), BroadcastAddress(), LanLobby::kBoarWood);
    host.Click("Bt_CreateRoom");
    host.StepUntil([] { return CNetworkLobbyManager::Instance()->RoomPlayers().size() == 2; }, 120);
    host.Step(5);
    // The friend has come in and is not yet ready: the host sees it so, and sees the mark change when the friend is.
    EXPECT_TRUE(host.Sees(Tr(9159)));
    EXPECT_TRUE(host.Sees(Tr(9163)));
    host.Screenshot("lan/places/room_friend_in");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 30);
    EXPECT_TRUE(host.Sees(Tr(9160)));
    EXPECT_FALSE(host.Sees(Tr(9163)));
    host.Screenshot("lan/places/room_friend_ready");
    host.Click("Bt_Confirm");
    LanLobby::ArriveTogether(host, kBoarWoodScene);
    sWood::ExpectTheLooksFound();
    EXPECT_THAT(sWood::BeyondShown(33), testing::Each(false));
    EXPECT_EQ(sWood::ArrowsShown(), 0) << "the friend is in sight";
    host.Screenshot("lan/places/boar_wood");
    // The friend goes east; this machine's camera stays where it is.
    host.StepUntil([] { return sWood::Other().GetNode().Position().x > 23; }, 60);
    host.Pass(1);
    EXPECT_THAT(sWood::BeyondShown(33), testing::Each(false)) << "this camera has not moved";
    host.StepUntil([] { return sWood::ArrowsShown() == 1; }, 10);
    host.Screenshot("lan/places/boar_wood_friend_east");
    ASSERT_NE(FindWnd(eUIWnd::UI_Lan_Dead), nullptr);
    EXPECT_NE(FindWnd(eUIWnd::UI_Lan_Dead)->GetRootNode()->Get<LAN::CUI_Lan_End>(), nullptr)
        << "the death screen is the window that ends a trip";
    WalkRoundWithKeys(host, sWood::Own().GetNode(), sWood::kHostDone, {.fReach = 0.25f});
    StepUntilTheClientEnds(host);
}

constexpr int kWorkshop = 194;
constexpr const char* kWorkshopScene = "scene_workshop";
/// The club-man, whom the host's player has in pay and the friend's has not.
constexpr int kClubMan = 2001;
/// Where the host's player waits once it has seen all, so that the friend knows it may leave.
constexpr engine::Vec2 kHostDone{12.4f, 1.6f};

/// The old workshop as this machine shows it.
struct sWorkshop {
    static int SteamState() { return InThePlace("Steam").Get<LAN::CLanFSMPart>()->GetCurrentStateID(); }
    static LAN::CLanFightObj& Hound() { return *InThePlace("EastYard/ShanDianQuan").Get<LAN::CLanFightObj>(); }
    /// What this machine shows of the east yard hound's hit points.
    static int HoundHP() { return ShownHP(InThePlace("EastYard/ShanDianQuan")); }
    static int Bag(int nMaterialID) {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nMaterialID);
    }
};

// Two friends set out for the old workshop, where only the host's player has a club-man in pay. Only the host's machine
// shows the pack he left, and the host takes what is in it. The friend opens the steam valve by the east yard: on both
// screens the steam fills the yard and counts down twenty seconds, the hound there is scalded once, and when the steam
// is gone the count goes with it. The notice by the way in then tells how many of each creature are still about.
TEST_F(LanPlaces, InTheWorkshopTheHiredHandsPackTheSteamValveAndTheNoticeOfWhatLivesFurtherIn) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        LanLobby::OpenTheLobby(client, Port(0), Port(1), BroadcastAddress(), LanLobby::kWorkshop);
        LanLobby::JoinARoomFor(client, kWorkshop);
        LanLobby::ArriveTogether(client, kWorkshopScene);
        EXPECT_FALSE(InThePlace("HiredPack").IsActiveSelf()) << "this player has nobody in pay";
        Work(client, {{14.8f, 4.8f}, {20.8f, 4.8f}}, "Steam/Open");
        client.StepUntil([] { return sWorkshop::SteamState() == 10; }, 5);
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TimeCount); }, 2);
        EXPECT_TRUE(InThePlace("Steam/Cloud").IsActiveSelf());
        const int nScalded = sWorkshop::Hound().GetMaxHP() - 15;
        client.StepUntil([&] { return sWorkshop::HoundHP() == nScalded; }, 5);
        client.Pass(1);
        client.Screenshot("lan/places/workshop_steam");
        int nLeast = nScalded;
        client.StepUntil(
            [&] {
                nLeast = std::min(nLeast, sWorkshop::HoundHP());
                return sWorkshop::SteamState() == 0;
            },
            30);
        EXPECT_EQ(nLeast, nScalded) << "scalded once";
        client.Step(3);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TimeCount)) << "the count goes with the steam";
        EXPECT_FALSE(InThePlace("Steam/Cloud").IsActiveSelf());
        WalkRoundWithKeys(client, sWood::Own().GetNode(), {16.4f, 4.8f}, {.fReach = 0.4f});
        client.StepUntil(
            [] { return glm::distance(engine::Vec2(sWood::Other().GetNode().Position()), kHostDone) < 0.35f; }, 120);
        // The host's last steps there.
        client.Pass(2);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    host.ResizeScreen(1280, 720);
    host.ArriveHome();
    ASSERT_TRUE(Systems().hireSystem->AddHire(kClubMan));
    LanLobby::OpenTheLobby(host, Port(0), Port(1), BroadcastAddress(), LanLobby::kWorkshop, false);
    LanLobby::CreateARoomAndSetOut(host);
    LanLobby::ArriveTogether(host, kWorkshopScene);
    ASSERT_TRUE(InThePlace("HiredPack").IsActiveSelf()) << "the host's player has the club-man in pay";
    const int nPoultices = sWorkshop::Bag(kBandage);
    const int nTonics = sWorkshop::Bag(kTonic);
    Work(host, {{12.8f, 4.8f}, {9.0f, 4.8f}}, "HiredPack/Open");
    host.StepUntil([&] { return sWorkshop::Bag(kTonic) > nTonics; }, 5);
    host.Pass(1);
    // The tonic comes from the pack alone; the hired dog may nose out a poultice of its own meanwhile.
    EXPECT_EQ(sWorkshop::Bag(kTonic), nTonics + 1);
    EXPECT_GE(sWorkshop::Bag(kBandage), nPoultices + 2);
    EXPECT_TRUE(InThePlace("HiredPack/Empty").IsActiveSelf());
    host.Screenshot("lan/places/workshop_pack");

    // The friend's valve, seen here. The scald comes a frame after the steam, from the host's call to every machine,
    // its own included; the label a frame after that, as the host tells every machine once a frame what it shows.
    host.StepUntil([] { return sWorkshop::SteamState() == 10; }, 120);
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TimeCount); }, 2);
    const int nScalded = sWorkshop::Hound().GetMaxHP() - 15;
    host.StepUntil([&] { return sWorkshop::Hound().GetCurHP() == nScalded; }, 5);
    host.StepUntil([&] { return sWorkshop::HoundHP() == nScalded; }, 5);  // its label says so
    EXPECT_EQ(sWorkshop::Hound().GetCurHP(), nScalded) << "scalded once";
    host.Pass(1);
    host.Screenshot("lan/places/workshop_steam");
    host.StepUntil([] { return sWorkshop::SteamState() == 0; }, 30);
    host.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TimeCount));

    // The notice: four lightning hounds and the egg bird, all still about.
    Work(host, {{10.6f, 2.0f}}, "Notice/Read");
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_SceneDetail970); }, 2);
    host.Pass(0.5f);
    EXPECT_TRUE(host.Sees(Tr(kTextStillAbout, 4)));
    EXPECT_TRUE(host.Sees(Tr(kTextStillAbout, 1)));
    host.Screenshot("lan/places/workshop_notice");
    host.Press(engine::Key::Escape);
    host.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_SceneDetail970); }, 2);
    WalkRoundWithKeys(host, sWood::Own().GetNode(), kHostDone, {.fReach = 0.25f});
    StepUntilTheClientEnds(host);
}

constexpr int kScorpionWaste = 193;
constexpr const char* kScorpionWasteScene = "scene_scorpion_waste";
constexpr int kScorpionKing = 126;

/// The bounty on the scorpion king as this machine shows it.
struct sBounty {
    static int State() { return InThePlace("Bounty").Get<LAN::CLanFSMPart>()->GetCurrentStateID(); }
    static int Kills() { return Systems().killCountSystem->GetDictionaryByID(kScorpionKing); }
    static engine::Node& King() { return InThePlace("Nest/XiangWeiXie_Boss"); }
};

// Two friends set out for the scorpion waste. The host reads the bounty on the scorpion king by the way in, and both
// screens count down its three minutes. The host's player brings the king down in time: the host's tally of bosses
// counts it and says so, the friend's does not; the count-down goes on both screens and the bounty's chest comes out,
// from which the host is paid.
TEST_F(LanPlaces, TheBountyOnTheScorpionKingIsCountedDownOnBothScreensAndItsKillOnTheHostAlone) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        LanLobby::OpenTheLobby(client, Port(0), Port(1), BroadcastAddress(), LanLobby::kScorpionWaste);
        LanLobby::JoinARoomFor(client, kScorpionWaste);
        LanLobby::ArriveTogether(client, kScorpionWasteScene);
        client.StepUntil([] { return sBounty::State() == 10; }, 120);
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TimeCount); }, 2);
        client.Screenshot("lan/places/bounty_read");
        client.StepUntil([] { return sBounty::State() == 20; }, 120);
        client.Step(3);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TimeCount)) << "the count-down goes once the king is down";
        EXPECT_TRUE(InThePlace("Bounty/Chest").IsActiveSelf());
        EXPECT_EQ(sBounty::Kills(), 0) << "the kill counts are the host's";
        client.Screenshot("lan/places/bounty_paid");
        client.StepUntil(
            [] { return glm::distance(engine::Vec2(sWood::Other().GetNode().Position()), kHostDone) < 0.35f; }, 120);
        client.Pass(2);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    LanLobby::OpenTheLobby(host, Port(0), Port(1), BroadcastAddress(), LanLobby::kScorpionWaste);
    LanLobby::CreateARoomAndSetOut(host);
    LanLobby::ArriveTogether(host, kScorpionWasteScene);
    const int nKills = sBounty::Kills();
    Work(host, {{12.4f, 1.6f}, {10.8f, 1.6f}}, "Bounty/Read");
    host.StepUntil([] { return sBounty::State() == 10; }, 5);
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TimeCount); }, 2);
    host.Pass(1);
    host.Screenshot("lan/places/bounty_read");

    // Up the waste to the nest with a hammer in hand, and heavy blows by the attack stick where the king lies under
    // its rocks, after it wherever it goes, until it is down.
    LAN::CLanEntity& me = sWood::Own();
    Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kHammer, 1, true);
    TakeInHandFromTheBag(host, kPlayer, kHammer);
    ASSERT_EQ(HeldInHand(kPlayer), kHammer) << "the hammer is in the hand";
    WalkRoundWithKeys(host, me.GetNode(), {14, 6.4f}, {.fReach = 0.4f});
    WalkRoundWithKeys(host, me.GetNode(), {14, 12.2f}, {.fReach = 0.4f});
    LAN::CLanFightObj& king = *sBounty::King().Get<LAN::CLanFightObj>();
    for (int nSwing = 0; nSwing < 16 && king.GetCurHP() > 0; ++nSwing) {
        const engine::Vec2 v2King(sBounty::King().Position());
        const engine::Vec2 v2Me(me.GetNode().Position());
        if (glm::distance(v2Me, v2King) > 1.3f) {
            int nSteps = 0;
            WalkRoundWithKeys(host, me.GetNode(), v2King + glm::normalize(v2Me - v2King) * 0.9f,
                              {.fReach = 0.3f, .stop = [&] { return ++nSteps > 8 || king.GetCurHP() <= 0; }});
            continue;
        }
        StrikeWithStick(host, me.GetNode(), sBounty::King(), 0.3f);
    }
    ASSERT_LE(king.GetCurHP(), 0);
    host.StepUntil([] { return sBounty::State() == 20; }, 5);
    EXPECT_EQ(sBounty::Kills(), nKills + 1);
    host.StepUntil([&] { return host.Sees(FindConfig<sUnitConfig>(kScorpionKing)->szStringName + "：1/2"); }, 3);
    host.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TimeCount));
    host.Screenshot("lan/places/bounty_paid");

    const int nCoins = sWorkshop::Bag(kCoin);
    Work(host, {{14, 6.4f}, {14, 1.6f}, {12.2f, 1.6f}}, "Bounty/Chest/Claim");
    host.StepUntil([&] { return sWorkshop::Bag(kCoin) > nCoins; }, 5);
    EXPECT_GE(sWorkshop::Bag(kCoin), nCoins + 80);
    WalkRoundWithKeys(host, me.GetNode(), kHostDone, {.fReach = 0.25f});
    StepUntilTheClientEnds(host);
}

}  // namespace
