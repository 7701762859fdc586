#include <gmock/gmock.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/ui/lan_endings.h"
#include "support/game/cut_at_windows.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"

namespace {

using LanPlayers::Other;
using LanPlayers::Own;
using testing::IsEmpty;

/// The friend falls beside the host, who plays on: what each machine shows of it.
class LanFallen : public LanTripTest {
protected:
    static std::vector<engine::Renderer*> RenderersUnder(LAN::CLanEntity& player, std::string_view szPart) {
        engine::Node* pPart = player.GetNode().Find(szPart);
        return pPart ? pPart->GetAllInChildren<engine::Renderer>() : std::vector<engine::Renderer*>{};
    }
    /// The tag over the friend's head is drawn over the bars over this machine's player, where the two overlap.
    static void ExpectTheFriendsTagOverOwnBars() {
        const auto listTag = RenderersUnder(Other(), "PartnerTag");
        ASSERT_FALSE(listTag.empty());
        for (const std::string_view szBar : {"Slider_HP", "Slider_Energy"}) {
            const auto listBar = RenderersUnder(Own(), szBar);
            ASSERT_FALSE(listBar.empty()) << szBar;
            for (engine::Renderer* pTag : listTag) {
                for (engine::Renderer* pBar : listBar) {
                    EXPECT_TRUE(engine::DrawnOver(*pTag, *pBar)) << pTag->GetNode().Path() << " under " << szBar;
                }
            }
        }
    }
    /// The body lies in its fallen pose, once the fall has played.
    static void ExpectLying(LAN::CLanEntity& player) {
        engine::Node* pBody = player.GetNode().FindChild("Body");
        ASSERT_NE(pBody, nullptr);
        const auto* pAnimator = pBody->Get<engine::Animator>();
        ASSERT_NE(pAnimator, nullptr);
        EXPECT_EQ(pAnimator->StateName(), "dead");
        EXPECT_GT(std::abs(pBody->LocalAngles().z), 80.0f) << "turned over on its side";
    }
    /// A body on the ground has no bars over it: their empty frames would cover the bar and name of whoever stands on
    /// it, a creature of the place as well.
    static void ExpectNoBarsOver(LAN::CLanEntity& player) {
        for (const std::string_view szBar : {"Slider_HP", "Slider_Energy"}) {
            const engine::Node* pBar = player.GetNode().Find(szBar);
            ASSERT_NE(pBar, nullptr) << szBar;
            EXPECT_FALSE(pBar->IsActiveInHierarchy()) << szBar << " over the fallen body";
        }
    }
    static float Apart() {
        return glm::distance(engine::Vec2(Own().GetNode().Position()), engine::Vec2(Other().GetNode().Position()));
    }
    static bool FriendIsDown() { return Other().fightObj && Other().fightObj->IsDead(); }
    /// Two players who walk up to each other stand a little nearer than this, each seen whole.
    static constexpr float kSideBySide = 1.6f;
    /// A player this far off has walked away from the friend, out of sight.
    static constexpr float kFarApart = 7;
};

TEST_F(LanFallen, TheFriendWhoFallsLiesOnBothScreensAndBothAreToldWhileTheTagsStayInSight) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client, LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene);
        // Up against the host, as near as two players stand.
        WalkUpToWithKeys(client, Own().GetNode(), Other().GetNode(), kSideBySide);
        client.Pass(1);
        ExpectTheFriendsTagOverOwnBars();
        client.Screenshot("lan/fallen_close");

        Own().fightObj->ChangeHP(-100000);
        client.StepUntil([&] { return client.Sees(Tr(LAN::kTextFriendPlaysOn)); }, 3);
        client.Pass(1);
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextYouAreDown)));
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextFriendPlaysOn)));
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "a word that asks nothing, under Yes and No";
        client.Screenshot("lan/fallen_told");
        // The card goes by itself.
        client.StepUntil([&] { return !client.Sees(Tr(LAN::kTextFriendPlaysOn)); }, 5);
        ExpectLying(Own());
        ExpectNoBarsOver(Own());
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextDownUntilTheFriendEnds))) << "the card leaves a word behind";
        // The controls are gone with the character, but the chat stays, to talk to the friend who plays on.
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Input));
        EXPECT_TRUE(client.IsShown("UI_Lan_Chat/Panel_Chat/Bt_Send")) << "the fallen player has no chat";
        client.Screenshot("lan/fallen_lies");

        // Until the host, who has seen it, has walked on; the word that says why nothing moves stays.
        client.StepUntil([&] { return Apart() > 3.5f; }, 60);
        client.Pass(3);
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextDownUntilTheFriendEnds)));
        client.Screenshot("lan/fallen_waits");
    });
    Game host(Seed());
    SetOutAsHost(host, LanLobby::kOrchard, kSharedPlaceScene);
    host.StepUntil([] { return Apart() < kSideBySide; }, 60);
    host.Pass(1);
    ExpectTheFriendsTagOverOwnBars();
    host.StepUntil(FriendIsDown, 60);
    // Told, wherever the friend lies.
    host.StepUntil([&] { return host.Sees(Tr(LAN::kTextFriendIsDown)); }, 3);
    host.Screenshot("lan/fallen_friend_told");
    host.Pass(2);
    ExpectLying(Other());
    ExpectNoBarsOver(Other());
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead)) << "the host still stands";
    host.Screenshot("lan/fallen_friend");
    const engine::Vec2 v2At(Own().GetNode().Position());
    WalkWithKeys(host, Own().GetNode(), v2At + engine::Vec2{0, 5});
    host.Screenshot("lan/fallen_friend_left_behind");
    StepUntilTheClientEnds(host);
}

// The host has walked off when the friend falls behind: the word that the friend is down is still there to be read
// seconds later, and stays while the friend lies, wherever the host goes, until the trip is over.
TEST_F(LanFallen, AHostFarFromTheFriendWhoFallsStillReadsThatTheFriendIsDownSecondsLater) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client, LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene);
        client.StepUntil([] { return Apart() > kFarApart; }, 60);
        Own().fightObj->ChangeHP(-100000);
        client.StepUntil([&] { return client.Sees(Tr(LAN::kTextFriendPlaysOn)); }, 3);
        client.Pass(8);
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextDownUntilTheFriendEnds)));
        EXPECT_FALSE(client.Sees(Tr(LAN::kTextFriendIsDown))) << "the one who lies is not told to play on";
        client.Screenshot("lan/fallen_far_lies");
        // Until the host has come back to look.
        client.StepUntil([] { return Apart() < 2 * kSideBySide; }, 90);
        client.Pass(1);
    });
    Game host(Seed());
    SetOutAsHost(host, LanLobby::kOrchard, kSharedPlaceScene);
    host.Pass(1);
    const engine::Vec2 v2At(Own().GetNode().Position());
    WalkWithKeys(host, Own().GetNode(), v2At + engine::Vec2{0, 7.5f});
    ASSERT_GT(Apart(), kFarApart);
    host.StepUntil(FriendIsDown, 60);
    host.StepUntil([&] { return host.Sees(Tr(LAN::kTextFriendIsDown)); }, 3);
    // A player who looked away for a while.
    host.Pass(8);
    EXPECT_TRUE(host.Sees(Tr(LAN::kTextFriendIsDown))) << "eight seconds after the fall";
    const auto* pLine = host.Labelled(Tr(LAN::kTextFriendIsDown)).Get<engine::Text>();
    EXPECT_EQ(pLine->GetColor(), CUIDefine::sTextProp::tipsWarningColor) << "whole, and not fading";
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead)) << "the host still stands";
    host.Screenshot("lan/fallen_far_friend_told");
    WalkUpToWithKeys(host, Own().GetNode(), Other().GetNode(), kSideBySide);
    EXPECT_TRUE(host.Sees(Tr(LAN::kTextFriendIsDown))) << "while the friend lies";
    host.Screenshot("lan/fallen_far_friend_found");
    StepUntilTheClientEnds(host);
    // The friend's game has gone, and the trip with it: the word no longer holds.
    host.StepUntil([&] { return !host.Sees(Tr(LAN::kTextFriendIsDown)); }, 10);
}

/// The card of the notices of note, at the top of the screen.
const engine::Node& NoticeCard() {
    return *FindWnd(eUIWnd::UI_Game_TipsImportant)->GetRootNode()->Find("Panel_Common")->FindChild("Card");
}

/// The card is on the fallen player's screen, fully drawn, and nothing drawn over it hides any of it.
void ExpectTheCardWholeAndOnTop(Game& game, const char* szWhen) {
    EXPECT_TRUE(game.Sees(Tr(LAN::kTextYouAreDown))) << szWhen;
    EXPECT_TRUE(game.Sees(Tr(LAN::kTextFriendPlaysOn))) << szWhen;
    const auto* pFade = NoticeCard().Get<engine::CanvasGroup>();
    ASSERT_NE(pFade, nullptr);
    EXPECT_FLOAT_EQ(pFade->alpha, 1) << szWhen << ": the card has not begun to fade";
    EXPECT_FALSE(SeenGraphics([](const engine::Node& node) { return Below(node, NoticeCard()); }).empty()) << szWhen;
    EXPECT_THAT(CutAtWindowsAbove(NoticeCard(), static_cast<int>(eUIWnd::UI_Game_TipsImportant)), IsEmpty()) << szWhen;
}

// The friend falls in the orchard while the host stands: the card that says so is read whole, over everything that
// the fallen friend sees, a second and three seconds after the fall.
TEST_F(LanFallen, TheFriendWhoFallsReadsTheCardWholeAtOneSecondAndAtThree) {
    limitSeconds = 180;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client, LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene);
        Own().fightObj->ChangeHP(-100000);
        client.StepUntil([] { return Own().fightObj->IsDead(); }, 2);
        client.Pass(1);
        ExpectTheCardWholeAndOnTop(client, "a second after the fall");
        client.Screenshot("lan/fallen_card_1s");
        client.Pass(2);
        ExpectTheCardWholeAndOnTop(client, "three seconds after the fall");
        client.Screenshot("lan/fallen_card_3s");
        TellTheHost("read");
    });
    Game host(Seed());
    SetOutAsHost(host, LanLobby::kOrchard, kSharedPlaceScene);
    host.StepUntil([] { return HostHeard("read"); }, 60);
    StepUntilTheClientEnds(host);
}

// The host falls while the friend stands: the friend is told as the host is told of the friend, and the window that
// asks how the trip ends stays the host's, for when both are down.
TEST_F(LanFallen, TheFriendWhoStandsWhenTheHostFallsIsToldAndPlaysOn) {
    limitSeconds = 180;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client, LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene);
        client.StepUntil(FriendIsDown, 60);
        client.StepUntil([&] { return client.Sees(Tr(LAN::kTextFriendIsDown)); }, 3);
        client.Screenshot("lan/host_fallen_friend_told");
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead));
        EXPECT_FALSE(Own().fightObj->IsDead()) << "the friend plays on";
        client.Pass(6);
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextFriendIsDown))) << "the word stays while the host lies";
        client.Screenshot("lan/host_fallen_friend_still_told");
        TellTheHost("told");
        client.Pass(1);
    });
    Game host(Seed());
    SetOutAsHost(host, LanLobby::kOrchard, kSharedPlaceScene);
    host.Pass(1);
    Own().fightObj->ChangeHP(-100000);
    host.StepUntil([&] { return host.Sees(Tr(LAN::kTextYouAreDown)); }, 3);
    host.StepUntil([] { return HostHeard("told"); }, 30);
    host.Screenshot("lan/host_fallen");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead)) << "the friend still stands";
    StepUntilTheClientEnds(host);
}

}  // namespace
