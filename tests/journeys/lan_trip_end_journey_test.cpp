#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/base/preferences.h"
#include "engine/canvas/text.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/combat/fight_obj.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/ui/lan_endings.h"
#include "lan/ui/lan_scene_windows.h"
#include "save/db_server.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/log_watch.h"
#include "support/two_machines.h"
#include "ui/palette.h"
#include "ui/tips/floating_tips.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/game_scene_mgr.h"

namespace {

using LAN::CLanMainCharacter;
using LAN::CNetworkLobbyManager;
using namespace LAN;  // the texts of a trip's end

using namespace std::chrono_literals;
using Colors = CUIDefine::sTextProp;

/// Long enough for the tips of a quiet machine to have faded, and short of the time after which it counts as lost.
constexpr auto kQuietFor = 7s;

/// Two friends who meet in the lobby and set out for the orchard, and how their trip ends.
class LanTrip : public LanTripTest {
protected:
    void SetOutAsFriend(Game& client) {
        OpenLobby(client);
        LanLobby::JoinARoomFor(client, kSharedPlace);
        LanLobby::ArriveTogether(client, kSharedPlaceScene);
    }
    void SetOutAsHost(Game& host) {
        OpenLobby(host);
        LanLobby::CreateARoomAndSetOut(host);
        LanLobby::ArriveTogether(host, kSharedPlaceScene);
    }
    static engine::Node& InThePlace(std::string_view szPath) { return LanPlayers::InThePlace(szPath); }
    static const engine::Node& Me() { return CLanMainCharacter::localPlayer()->GetNode(); }
    /// Walks this machine's player along the way with the arrow keys, in the place or at home.
    static void WalkAlong(Game& game, std::initializer_list<engine::Vec2> listWay) { WalkAlong(game, Me(), listWay); }
    static void WalkAlong(Game& game, const engine::Node& walker, std::initializer_list<engine::Vec2> listWay) {
        for (const engine::Vec2& v2To : listWay) WalkRoundWithKeys(game, walker, v2To, {.fReach = 0.3f});
    }
    /// Walks this machine's player to one of the crates of the farm's store and searches it with the operate button,
    /// until what it held is in the bag.
    static void SearchTheCrate(Game& game, std::initializer_list<engine::Vec2> listWay, std::string_view szCrate) {
        const int nBefore = LootInBag();
        LanPlayers::Work(game, listWay, std::string(szCrate) + "/Search");
        game.StepUntil([&] { return LootInBag() > nBefore; }, 5);
    }
    static int LootInBag() { return InBag(LanLobby::kOrchardLoot); }
    static int InBag(int nMaterialID) {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nMaterialID);
    }
    static bool BranchesByTheLaneArePicked() {
        return !engine::Scenes::FindNode("Branches3")->FindChild("Point")->IsActiveInHierarchy();
    }
    /// Home, and once the game has saved on the way in, down the lane to the branches that lie there, picked up with
    /// the use key on the way to the board: the wood in the bag after.
    static int PickUpTheBranchesByTheLane(Game& game) {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        game.Pass(2);
        const int nBefore = InBag(kWood);
        WalkAlong(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), {{20, 7.4f}, {20.4f, 5.7f}});
        game.Pass(0.5f);
        game.Press(engine::Key::F);
        game.StepUntil(BranchesByTheLaneArePicked, 4);
        game.StepUntil([&] { return InBag(kWood) > nBefore; }, 4);
        return InBag(kWood);
    }
    static bool IsDead() { return CLanMainCharacter::localPlayer()->GetNode().Get<CLanMainCharacter>()->IsDead(); }
    /// This machine's player goes along the way into the corner of the orchard's hunting dog, strikes it once with
    /// bare fists by the attack stick, and stands its ground while the dog bites, until it falls. Hit points grow
    /// back once a fight is over, so only when the dog has left off biting for a while does it strike again.
    static void FallToTheHound(Game& game, std::initializer_list<engine::Vec2> listWay) {
        WalkAlong(game, listWay);
        const engine::Node& hound = InThePlace("Hound/LieGou");
        const auto GoAtTheHound = [&] {
            const engine::Vec2 v2Dog(hound.Position());
            const engine::Vec2 v2Me(Me().Position());
            int nSteps = 0;
            if (glm::distance(v2Me, v2Dog) > 1.0f) {
                WalkRoundWithKeys(game, Me(), v2Dog + glm::normalize(v2Me - v2Dog) * 0.8f,
                                  {.fReach = 0.3f, .stop = [&] { return ++nSteps > 8 || IsDead(); }});
            }
            if (glm::distance(engine::Vec2(Me().Position()), engine::Vec2(hound.Position())) >= 1.2f) return false;
            StrikeWithStick(game, Me(), hound, 0.3f);
            return true;
        };
        LanPlayers::StandUntilFallen(game, GoAtTheHound, IsDead);
    }
    /// Walks this machine's player to the signpost by the lane and takes the way home by the operate button.
    static void TakeTheWayHome(Game& game) {
        const engine::Vec3 v3Post = InThePlace("Signpost").Position();
        const engine::Vec2 v2Me(Me().Position());
        // North of the way in first, round a friend who may still stand at the other start place, then along to the
        // post.
        constexpr float kNorthOfTheWayIn = 4.3f;
        LanPlayers::Work(game,
                         {{v2Me.x, kNorthOfTheWayIn}, {v3Post.x - 0.8f, kNorthOfTheWayIn}, {v3Post.x, v3Post.y + 0.8f}},
                         "Signpost/WayHome");
    }
    /// Draws every frame from now until the player stands at home with the controls, and fails for each that is
    /// black or shows the title: the last frame of the place gives way to the loading screen, and that to home. The
    /// first frame after the place, and the first of the loading screen, are kept to be looked at.
    static void WatchEveryFrameOfTheWayHome(Game& game, const std::string& szShot) {
        bool bLeft = false, bLoading = false;
        for (int nFrame = 0; !AtHomeWithTheControls(); ++nFrame) {
            ASSERT_LT(nFrame, 60 * engine::kFramesPerSecond) << "home within a minute";
            const auto pFrame = game.Look();
            EXPECT_LT(ShareOfBlack(*pFrame), 0.9f) << "frame " << nFrame << " of the way home is black";
            const engine::Node* pTitle = engine::Scenes::FindNode("Title");
            EXPECT_FALSE(pTitle && pTitle->IsActiveInHierarchy()) << "frame " << nFrame << " shows the title";
            if (!bLeft && !engine::Scenes::IsLoaded(kSharedPlaceScene)) {
                bLeft = true;
                game.Screenshot(szShot + "_left");
            }
            if (!bLoading && IsWndVisible(eUIWnd::UI_Common_Loading)) {
                bLoading = true;
                game.Screenshot(szShot + "_loading");
            }
            game.Step();
        }
        EXPECT_TRUE(bLeft && bLoading) << "the way home went by the loading screen";
    }
    /// The share of the frame's pixels that are black, or nearly.
    static float ShareOfBlack(const engine::Texture& frame) {
        const auto pixels = frame.Pixels();
        const auto nBlack = std::ranges::count_if(
            pixels, [](const engine::Pixel& p) { return std::max({p.r, p.g, p.b}) < kNearlyBlack; });
        return static_cast<float>(nBlack) / static_cast<float>(std::max<std::size_t>(pixels.size(), 1));
    }
    static constexpr std::uint8_t kNearlyBlack = 16;
    static bool AtHomeWithTheControls() {
        return engine::Scenes::IsLoaded(kHomeScene) && !engine::Scenes::IsLoaded(kSharedPlaceScene) &&
               IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !IsWndVisible(eUIWnd::UI_Common_Loading);
    }
    /// Once the loading screen home has gone, each of the words of how the trip ended comes, and stands there whole for
    /// as long as any words to be read do: none of their time passes unseen.
    /// The first frame of them is kept to be looked at.
    static void ReadsEachWhole(Game& game, std::initializer_list<std::pair<int, engine::Color>> listWords,
                               const std::string& szShot) {
        const auto AllCame = [&] {
            return std::ranges::all_of(listWords, [&](const auto& words) { return game.Sees(Tr(words.first)); });
        };
        game.StepUntil([&] { return AllCame(); }, 5);
        ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Common_Loading)) << "they come once the player can see them";
        const int nFrames = static_cast<int>((CUITipsItem::kReadingHoldSeconds - 0.2f) * engine::kFramesPerSecond);
        for (int nFrame = 0; nFrame <= nFrames; ++nFrame) {
            for (const auto& [nTextID, color] : listWords) {
                ASSERT_EQ(game.Labelled(Tr(nTextID)).Get<engine::Text>()->GetColor(), color)
                    << "\"" << Tr(nTextID) << "\" is whole " << nFrame << " frames after it came";
            }
            if (nFrame == 0) game.Screenshot(szShot);
            game.Step();
        }
    }
    /// The friend sets out with the host and closes the game a second after they arrive.
    void FriendSetsOutAndLeaves() {
        Client([&] {
            Game client(Seed());
            SetOutAsFriend(client);
            client.Pass(1);
        });
    }
    /// Home again, in a game started over from this machine's save.
    static void ArriveHomeAgain(Game& game) {
        game.StepUntil(
            [] {
                return engine::Scenes::IsLoaded(kHomeScene) && !engine::Scenes::IsLoaded(kSharedPlaceScene) &&
                       IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !IsWndVisible(eUIWnd::UI_Common_Loading);
            },
            90);
    }
};

TEST_F(LanTrip, BothFallAndTheHostSavesForBothWhoComeHomeWithTheirLoot) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        const int nBefore = LootInBag();
        SearchTheCrate(client, {{16.8f, 4.0f}, {16.8f, 14.2f}, {18.8f, 14.6f}}, "StoreEast");
        const int nLooted = LootInBag();
        ASSERT_GT(nLooted, nBefore);
        FallToTheHound(client, {{16.8f, 14.2f}, {16.8f, 4.0f}, {21.5f, 3.2f}});
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead)) << "only the host is asked";
        // The fallen friend is told why the controls have gone, and what comes next.
        client.StepUntil([&] { return client.Sees(Tr(kTextFriendPlaysOn)); }, 2);
        EXPECT_TRUE(client.Sees(Tr(kTextYouAreDown)));
        EXPECT_EQ(CountLogLines("player has fallen"), 1);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "a word that asks nothing, under Yes and No";
        client.Screenshot("lan/trip_fallen_told");
        client.Pass(4);
        EXPECT_TRUE(client.Sees(Tr(kTextDownUntilTheFriendEnds))) << "the word stays once the card has gone";
        client.Screenshot("lan/trip_fallen");
        // Once the host falls too, the friend no longer plays on: the host chooses what comes next.
        client.StepUntil([] { return LanPlayers::Other().fightObj && LanPlayers::Other().fightObj->IsDead(); }, 120);
        client.Pass(1);
        EXPECT_EQ(CountLogLines("the friend has fallen"), 1);
        EXPECT_TRUE(client.Sees(Tr(kTextEveryoneDownHostChooses)));
        EXPECT_TRUE(client.Sees(Tr(kTextEveryoneIsDown)));
        EXPECT_FALSE(client.Sees(Tr(kTextFriendPlaysOn)));
        EXPECT_FALSE(client.Sees(Tr(kTextDownUntilTheFriendEnds))) << "the line that stays says the same";
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
        client.Screenshot("lan/trip_fallen_both");
        ArriveHomeAgain(client);
        EXPECT_EQ(LootInBag(), nLooted) << "the friend's own save kept the loot";
        EXPECT_EQ(CGameSceneMgr::GetCurrentCharacterEntity()->fightObj->GetCurHP(), CUI_Lan_Dead::kSaveHP)
            << "home on their feet, with the hit points that the window of the fallen gives";
        client.Pass(1);
        EXPECT_TRUE(client.Sees(Tr(kTextFriendEndedTheTripSaved))) << "the host chose the way home";
        EXPECT_FALSE(client.Sees(Tr(kTextConnectionLost))) << "the host took both home; nothing was lost";
        EXPECT_FALSE(client.Sees(Tr(kTextTripProgressNotSaved)));
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "the fallen player's word went with the trip";
        EXPECT_FALSE(client.Sees(Tr(kTextEveryoneDownHostChooses))) << "and so did the line that stayed";
        client.Screenshot("lan/trip_home");
    });
    Game host(Seed());
    SetOutAsHost(host);
    const int nBefore = LootInBag();
    SearchTheCrate(host, {{15.2f, 4.0f}, {15.2f, 14.2f}, {13.2f, 14.6f}}, "StoreWest");
    const int nLooted = LootInBag();
    ASSERT_GT(nLooted, nBefore);
    // The friend falls first; the window waits for the host's player too.
    LAN::CLanEntity* pFriend = nullptr;
    for (const auto& pPlayer : CLanMainCharacter::listPlayers()) {
        if (pPlayer.Get() != CLanMainCharacter::localPlayer()) pFriend = pPlayer.Get();
    }
    ASSERT_NE(pFriend, nullptr);
    host.StepUntil([&] { return pFriend->FSMPart->GetCurrentStateID() == LanPlayers::kDeadState; }, 120);
    host.Step(10);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead));
    EXPECT_EQ(CountLogLines("the friend has fallen"), 1) << "the host's log tells of the friend's fall too";
    FallToTheHound(host, {{15.2f, 14.2f}, {15.2f, 4.0f}, {21.5f, 3.2f}});
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Dead); }, 10);
    host.Pass(1);
    EXPECT_FALSE(host.Sees(Tr(kTextYouAreDown))) << "the window of the fallen says it";
    host.Screenshot("lan/trip_dead");
    host.Click("Bt_Save");
    ArriveHomeAgain(host);
    EXPECT_EQ(LootInBag(), nLooted) << "the host's own save kept its loot";
    host.Pass(1);
    EXPECT_TRUE(host.Sees(Tr(kTextTripSaved)));
    EXPECT_FALSE(host.Sees(Tr(kTextConnectionLost)));
    host.Screenshot("lan/trip_home");
    StepUntilTheClientEnds(host);
}

TEST_F(LanTrip, BothFallAndTheHostEndsTheTripWithoutSavingWhichEachIsToldAsSuch) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        const int nBefore = LootInBag();
        // The host's player is down first, so the friend's fall leaves the choice to the host.
        client.StepUntil([] { return LanPlayers::Other().fightObj->IsDead(); }, 150);
        FallToTheHound(client, {{16.8f, 4.0f}, {21.5f, 3.2f}});
        client.StepUntil([&] { return client.Sees(Tr(kTextEveryoneDownHostChooses)); }, 2);
        client.Screenshot("lan/trip_all_down_friend");
        ArriveHomeAgain(client);
        ReadsEachWhole(client, {{kTextHostEndedWithoutSaving, Colors::tipsNormalColor}}, "lan/trip_end/not_saved_came");
        EXPECT_FALSE(client.Sees(Tr(kTextConnectionLost)));
        EXPECT_EQ(CountLogLines("ended without saving"), 1);
        EXPECT_EQ(LootInBag(), nBefore);
        client.Screenshot("lan/trip_not_saved");
    });
    Game host(Seed());
    SetOutAsHost(host);
    FallToTheHound(host, {{15.2f, 4.0f}, {21.5f, 3.2f}});
    host.StepUntil([&] { return host.Sees(Tr(kTextFriendPlaysOn)); }, 2);
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Dead); }, 150);
    host.Pass(1);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "the window of the fallen takes the place of the word";
    host.Screenshot("lan/trip_all_down_host");
    host.Click("Bt_Cancel");
    ArriveHomeAgain(host);
    ReadsEachWhole(host, {{kTextEndedWithoutSaving, Colors::tipsNormalColor}}, "lan/trip_end/not_saved_came");
    EXPECT_FALSE(host.Sees(Tr(kTextConnectionLost)));
    EXPECT_EQ(CountLogLines("ended without saving"), 1);
    host.Screenshot("lan/trip_not_saved");
    StepUntilTheClientEnds(host);
}

// What the host picked up at home before setting out is saved as it sets out, and stays through a trip that ends
// without a save; what was picked up in the place is not kept.
TEST_F(LanTrip, APulledConnectionBringsTheHostHomeWithTheTipsAndItsSaveWhole) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        // Until the host pulls the plug.
        for (;;) client.Step();
    });
    Game host(Seed());
    const int nWood = PickUpTheBranchesByTheLane(host);
    OpenLobby(host, LanLobby::kOrchard, /*bArrive=*/false);
    LanLobby::CreateARoomAndSetOut(host);
    LanLobby::ArriveTogether(host, kSharedPlaceScene);
    const int nBefore = LootInBag();
    SearchTheCrate(host, {{15.2f, 4.0f}, {15.2f, 14.2f}, {13.2f, 14.6f}}, "StoreWest");
    host.Pass(1);
    KillClient();
    // Told long before the friend counts as lost.
    host.StepUntil([&] { return host.Sees(Tr(kTextNotAnswering)); }, 3);
    EXPECT_TRUE(engine::Scenes::IsLoaded(kSharedPlaceScene));
    host.Screenshot("lan/trip_not_answering");
    ArriveHomeAgain(host);
    // Home was saved as they set out; only the trip is lost.
    ReadsEachWhole(host,
                   {{kTextConnectionLost, Colors::tipsErrorColor}, {kTextTripGainsNotSaved, Colors::tipsNormalColor}},
                   "lan/trip_end/pulled_came");
    EXPECT_FALSE(host.Sees(Tr(kTextTripProgressNotSaved))) << "nor is the game at home said to be lost with it";
    EXPECT_FALSE(host.Sees(Tr(1054))) << "no word of a save beside the word that nothing was saved";
    host.Screenshot("lan/trip_pulled");
    EXPECT_EQ(LootInBag(), nBefore) << "nothing of the trip was saved, and the save from before it loads whole";
    EXPECT_EQ(InBag(kWood), nWood) << "the wood picked up at home before setting out is kept";
    EXPECT_TRUE(BranchesByTheLaneArePicked()) << "and the branches that it came from stay picked";
}

TEST_F(LanTrip, AMachineThatGoesQuietIsToldOfForAsLongAsItIsQuietAndNoLonger) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        client.Pass(1);
        // The friend's machine stops answering for a while, well short of counting as lost, then plays on.
        std::this_thread::sleep_for(kQuietFor);
        client.Pass(6);
    });
    Game host(Seed());
    SetOutAsHost(host);
    host.StepUntil([&] { return host.Sees(Tr(kTextNotAnswering)); }, 20);
    // The silence is the friend's machine's, in the time of the world outside: a host slowed by the sanitizers or a
    // busy machine plays fewer of its own seconds through it, so the word is timed by the clock on the wall.
    const auto told = std::chrono::steady_clock::now();
    host.Pass(2);
    host.Screenshot("lan/trip_quiet");
    // The word stays, whole, until the friend's machine answers, and then goes for good.
    host.StepUntil([&] { return !host.Sees(Tr(kTextNotAnswering)); }, 20);
    const std::chrono::duration<float> toldFor = std::chrono::steady_clock::now() - told;
    EXPECT_GT(toldFor.count(), 4.0f) << "a word that fades leaves the rest of the silence untold";
    EXPECT_TRUE(engine::Scenes::IsLoaded(kSharedPlaceScene));
    EXPECT_EQ(CountLogLines("the connection was lost"), 0);
    for (int i = 0; i < 2 * engine::kFramesPerSecond; ++i) {
        host.Step();
        ASSERT_FALSE(host.Sees(Tr(kTextNotAnswering))) << "the friend answers again";
    }
    host.Screenshot("lan/trip_answering_again");
    StepUntilTheClientEnds(host);
}

TEST_F(LanTrip, AFriendWhoClosesTheGameLeavesTheHostToldSoRatherThanOfALostConnection) {
    limitSeconds = 240;
    Client([&] {
        {
            Game client(Seed());
            SetOutAsFriend(client);
            client.Pass(1);
            // The game closes here, and says goodbye as it goes.
        }
        EXPECT_EQ(CountLogLines("the trip for two has ended: this player closed the game (not saved)"), 1);
        EXPECT_EQ(CountLogLines("the other player left"), 0)
            << "the log of the one who closed the game blames the host";
    });
    Game host(Seed());
    SetOutAsHost(host);
    ArriveHomeAgain(host);
    ReadsEachWhole(host,
                   {{kTextFriendLeft, Colors::tipsWarningColor}, {kTextTripGainsNotSaved, Colors::tipsNormalColor}},
                   "lan/trip_end/friend_left_came");
    EXPECT_EQ(CountLogLines("the trip for two has ended: the other player left the game (not saved)"), 1);
    EXPECT_FALSE(host.Sees(Tr(kTextTripProgressNotSaved)));
    EXPECT_FALSE(host.Sees(Tr(kTextConnectionLost)));
    host.Screenshot("lan/trip_friend_left");
    StepUntilTheClientEnds(host);
}

// Home again with no tips window to take the words of how the trip ended: the end waits to be told rather than being
// forgotten, comes whole once a window is there, and stays for the player who had looked away until a key is pressed.
TEST_F(LanTrip, TheWordsOfHowTheTripEndedWaitForATipsWindowAndStayUntilThePlayerIsBack) {
    limitSeconds = 240;
    FriendSetsOutAndLeaves();
    Game host(Seed());
    SetOutAsHost(host);
    host.StepUntil([] { return engine::Scenes::IsLoaded(kHomeScene) && !engine::Scenes::IsLoaded(kSharedPlaceScene); },
                   90);
    CUIBase* pTips = CUIMgr::Instance().RemoveWnd(eUIWnd::UI_Game_Tips);
    ASSERT_NE(pTips, nullptr);
    ArriveHomeAgain(host);
    host.Pass(4);
    EXPECT_FALSE(host.Sees(Tr(kTextFriendLeft)));
    EXPECT_TRUE(ATripHasJustEnded()) << "the end of the trip is still to be told";
    CUIMgr::Instance().AddWnd(eUIWnd::UI_Game_Tips, pTips);
    ReadsEachWhole(host,
                   {{kTextFriendLeft, Colors::tipsWarningColor}, {kTextTripGainsNotSaved, Colors::tipsNormalColor}},
                   "lan/trip_end/told_once_a_window_took_it");
    EXPECT_FALSE(host.Sees(Tr(kTextConnectionLost)));
    host.Pass(10);
    for (const int nText : {kTextFriendLeft, kTextTripGainsNotSaved}) {
        const engine::Color color = host.Labelled(Tr(nText)).Get<engine::Text>()->GetColor();
        EXPECT_FLOAT_EQ(color.a, 1) << Tr(nText) << " unseen, and whole";
    }
    host.Screenshot("lan/trip_end/still_told_later");
    host.Press(engine::Key::LeftShift);
    host.StepUntil([&] { return !host.Sees(Tr(kTextFriendLeft)) && !host.Sees(Tr(kTextTripGainsNotSaved)); }, 6);
    StepUntilTheClientEnds(host);
}

TEST_F(LanTrip, AHostWhoClosesTheGameLogsThatItClosedItAndTheFriendIsToldThatItLeft) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        ArriveHomeAgain(client);
        client.Pass(1);
        EXPECT_TRUE(client.Sees(Tr(kTextFriendLeft)));
        EXPECT_FALSE(client.Sees(Tr(kTextConnectionLost)));
        client.Screenshot("lan/trip_end/host_closed");
        EXPECT_EQ(CountLogLines("the trip for two has ended: the other player left the game (not saved)"), 1);
    });
    {
        Game host(Seed());
        SetOutAsHost(host);
        host.Pass(1);
    }
    EXPECT_EQ(CountLogLines("the trip for two has ended: this player closed the game (not saved)"), 1);
    EXPECT_EQ(CountLogLines("has ended without saving"), 0) << "the host closed the game; it chose no end unsaved";
    while (!ClientEnded()) std::this_thread::sleep_for(50ms);
}

// Without the save on setting out, whatever was done since the last save goes with the trip: the older words hold.
TEST_F(LanTrip, AFriendWhoLeavesAHostWhoDoesNotSaveAtHomeTellsItThatNothingOfTheGameWasSaved) {
    limitSeconds = 240;
    FriendSetsOutAndLeaves();
    Game host(Seed());
    host.ArriveHome();
    host.Pass(2);
    CDBServer::SetAutoSaveInHome(false);
    OpenLobby(host, LanLobby::kOrchard, /*bArrive=*/false);
    LanLobby::CreateARoomAndSetOut(host);
    LanLobby::ArriveTogether(host, kSharedPlaceScene);
    ArriveHomeAgain(host);
    host.Pass(1);
    EXPECT_TRUE(host.Sees(Tr(kTextFriendLeft)));
    EXPECT_TRUE(host.Sees(Tr(kTextTripProgressNotSaved)));
    EXPECT_FALSE(host.Sees(Tr(kTextTripGainsNotSaved))) << "home was not saved as they set out";
    host.Screenshot("lan/trip_friend_left_home_unsaved");
    StepUntilTheClientEnds(host);
}

TEST_F(LanTrip, AHostWhoBacksOutOfTheRoomTellsTheFriendWhoWaitedInIt) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        LanLobby::JoinARoomFor(client, kSharedPlace);
        client.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Room); }, 60);
        client.StepUntil([&] { return client.Sees(Tr(kTextHostClosedTheRoom)); }, 2);
        EXPECT_FALSE(client.Sees(Tr(kTextConnectionLost)));
        client.Screenshot("lan/room_closed");
        client.Pass(3.5f);
        EXPECT_TRUE(client.Sees(Tr(kTextHostClosedTheRoom))) << "the word stays to be read";
        client.Screenshot("lan/room_closed_later");
    });
    Game host(Seed());
    OpenLobby(host);
    host.Click("Bt_CreateRoom");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    EXPECT_LT(host.PositionOf("Bt_Close").x, host.PositionOf("Bt_Confirm").x - 200) << "Back stands beside Set out";
    host.Click("Bt_Close");
    StepUntilTheClientEnds(host);
}

TEST_F(LanTrip, AJoinThatNobodyAnswersFailsAfterThirtySecondsWhileTheRoomWindowPausesTheGame) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        // The host's machine is in its lobby, but has made no room.
        client.Click("IF_IP");
        client.Type(HostAddress());
        client.Click("Bt_IP");
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Room); }, 5);
        EXPECT_TRUE(client.IsShown("Panel_Connecting"));
        EXPECT_EQ(engine::Time::Scale(), 0) << "the room window pauses the game";
        client.Step(2);
        // Back is the window's only button, and stands in its middle, under the message.
        EXPECT_NEAR(client.PositionOf("Bt_Close").x, client.PositionOf("Lb_Connecting").x, 1);
        client.Pass(25);
        EXPECT_FALSE(client.IsShown("Panel_Fail"));
        client.StepUntil([&] { return client.IsShown("Panel_Fail"); }, 10);
        EXPECT_FALSE(client.IsShown("Panel_Connecting"));
        EXPECT_EQ(engine::Time::Scale(), 0);
        EXPECT_EQ(CountLogLines("could not join the room"), 1);
        client.Step(2);
        EXPECT_NEAR(client.PositionOf("Bt_Close").x, client.PositionOf("Lb_Fail").x, 1);
        client.Screenshot("lan/join_failed");
        client.Click("Bt_Close");
        client.Pass(1);
    });
    Game host(Seed());
    OpenLobby(host);
    StepUntilTheClientEnds(host);
}

// A player who went alone has no one to talk to: the place shows the controls without the chat. The way home goes from
// the place to the loading screen as a trip for two does, and the log tells of a trip alone, saved, not of one for two.
TEST_F(LanTrip, ATripAloneShowsNoChatAndItsWayHomeIsLoggedAsATripAlone) {
    limitSeconds = 180;
    Game game(Seed());
    game.ResizeScreen(1280, 720);
    LanLobby::ReadTheNotice(game);
    LanLobby::GoAlone(game, Port(0), Port(1));
    game.Pass(1);
    EXPECT_TRUE(game.IsShown("Joystick_Move"));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Chat));
    EXPECT_FALSE(game.IsShown("IF_Chat"));
    game.Screenshot("lan/trip_end/alone_place");
    TakeTheWayHome(game);
    WatchEveryFrameOfTheWayHome(game, "lan/trip_end/alone_home");
    EXPECT_EQ(CountLogLines("the trip alone has ended, and its player has saved"), 1);
    EXPECT_EQ(CountLogLines("trip for two"), 0);
}

// The host takes the way home for both; on each screen the place gives way straight to the loading screen, with no
// black frame and no title between, and the loading screen to home.
TEST_F(LanTrip, TheWayHomeGoesFromTheLastFrameOfThePlaceToTheLoadingScreenOnBothMachines) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        client.StepUntil([&] { return client.Sees(Tr(kTextFriendEndsTheTrip)); }, 120);
        WatchEveryFrameOfTheWayHome(client, "lan/trip_end/way_home");
        client.Pass(1);
        EXPECT_TRUE(client.Sees(Tr(kTextFriendEndedTheTripSaved)));
        client.Screenshot("lan/trip_end/way_home_arrived");
    });
    Game host(Seed());
    SetOutAsHost(host);
    TakeTheWayHome(host);
    WatchEveryFrameOfTheWayHome(host, "lan/trip_end/way_home");
    host.Pass(1);
    EXPECT_TRUE(host.Sees(Tr(kTextTripSaved)));
    host.Screenshot("lan/trip_end/way_home_arrived");
    StepUntilTheClientEnds(host);
}

/// One falls in the orchard, and the trip ends: the friend who stands takes the way home for both, or the one who lies
/// closes the game.
struct sFallThenEnd {
    const char* szName;
    bool bHostFalls;
    bool bByTheWayHome;
};

class LanFallThenEnd : public LanTrip, public testing::WithParamInterface<sFallThenEnd> {
protected:
    /// This machine's part: the one who lies falls and, unless the friend takes both home, closes the game a while
    /// later; the one who stands is told of it and, when it is the way home, takes it. Whoever's game is still open
    /// comes home to no word of the fall.
    void Play(std::optional<Game>& game, bool bFalls) const {
        const auto& [szName, bHostFalls, bByTheWayHome] = GetParam();
        const std::string szShot = fmt::format("lan/trip_end/{}", szName);
        if (bFalls) {
            LanPlayers::Own().fightObj->ChangeHP(-100000);
            game->StepUntil([&] { return game->Sees(Tr(kTextYouAreDown)); }, 3);
            if (!bByTheWayHome) {
                // Long enough for the friend to have read that this player is down.
                game->Pass(6);
                game.reset();
                return;
            }
        } else {
            game->StepUntil([] { return LanPlayers::Other().fightObj->IsDead(); }, 60);
            game->StepUntil([&] { return game->Sees(Tr(kTextFriendIsDown)); }, 3);
            game->Screenshot(szShot + "_told");
            if (bByTheWayHome) TakeTheWayHome(*game);
        }
        ArriveHomeAgain(*game);
        game->Pass(1);
        EXPECT_FALSE(game->Sees(Tr(kTextFriendIsDown))) << "the friend's character has gone";
        EXPECT_FALSE(game->Sees(Tr(kTextDownUntilTheFriendEnds)));
        game->Screenshot(szShot + "_home");
    }
};

// The line that says the friend is down holds only while there is a friend here who lies: it goes with the friend's
// character, however the trip ends.
TEST_P(LanFallThenEnd, TheWordThatTheFriendIsDownGoesWithTheFriendsCharacter) {
    limitSeconds = 300;
    const bool bHostFalls = GetParam().bHostFalls;
    Client([&] {
        std::optional<Game> client(std::in_place, Seed());
        SetOutAsFriend(*client);
        Play(client, !bHostFalls);
    });
    std::optional<Game> host(std::in_place, Seed());
    SetOutAsHost(*host);
    Play(host, bHostFalls);
    if (host) return StepUntilTheClientEnds(*host);
    while (!ClientEnded()) std::this_thread::sleep_for(50ms);
}

INSTANTIATE_TEST_SUITE_P(Endings, LanFallThenEnd,
                         testing::Values(sFallThenEnd{"host_down_way_home", true, true},
                                         sFallThenEnd{"friend_down_way_home", false, true},
                                         sFallThenEnd{"friend_down_closes", false, false},
                                         sFallThenEnd{"host_down_closes", true, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

}  // namespace
