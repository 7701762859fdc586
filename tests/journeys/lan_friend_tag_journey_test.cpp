#include <algorithm>
#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "hud/world/label_stacking.h"
#include "lan/entities/lan_entity.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

/// The tag over the friend's character on this machine.
const CStackedWorldLabel* FriendsTag() {
    for (const CStackedWorldLabel* pLabel : LanPlayers::Other().GetNode().GetAllInChildren<CStackedWorldLabel>()) {
        if (pLabel->m_bAlwaysShown && pLabel->GetNode().IsActiveInHierarchy()) return pLabel;
    }
    return nullptr;
}

/// Whether the tag can be read on the screen: all of it drawn, nothing of it faded out, and all of it in the view.
bool TagSeen(const CStackedWorldLabel& tag) {
    const std::vector<engine::TintedRenderer*> listPart = tag.GetNode().GetAllInChildren<engine::TintedRenderer>();
    const bool bDrawn = !listPart.empty() && std::ranges::all_of(listPart, [](const engine::TintedRenderer* pPart) {
        return pPart->IsEnabled() && pPart->GetColor().a > 0.5f;
    });
    const engine::Rect view = engine::Camera::Main()->View();
    const engine::Rect box = tag.Box();
    return bDrawn && box.min.x >= view.min.x && box.max.x <= view.max.x && box.min.y >= view.min.y &&
           box.max.y <= view.max.y;
}

/// Over a second of frames, how many of them showed the friend's tag, of how many.
std::pair<int, int> FramesTagged(Game& game) {
    int nSeen = 0, nFrames = 0;
    for (int n = 0; n < 60; ++n) {
        game.Step(1);
        const CStackedWorldLabel* pTag = FriendsTag();
        ++nFrames;
        if (pTag && TagSeen(*pTag)) ++nSeen;
    }
    return {nSeen, nFrames};
}

void InEnglishAt1280x720(Game& game) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.ResizeScreen(1280, 720);
}

/// The friend walks to stand just over the host, a little to one side, and each machine looks for its tag over the
/// other's character.
class LanFriendTag : public LanTripTest {
protected:
    static constexpr engine::Vec2 kOverTheHost{0.35f, 1.0f};
};

// Two newcomers saw no tag at all over the friend who stood just below one's own character: on both machines the
// friend's character is tagged in every frame while one stands just below the other, over the head of the one above
// and under the feet of the one below.
TEST_F(LanFriendTag, BothMachinesTagTheFriendWhereOneStandsJustBelowTheOther) {
    limitSeconds = 300;
    Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
        InEnglishAt1280x720(client);
        client.Pass(1);
        const engine::Vec2 v2Host(LanPlayers::Other().GetNode().Position());
        WalkRoundWithKeys(client, LanPlayers::Own().GetNode(), v2Host + kOverTheHost, {.fReach = 0.4f});
        client.Pass(0.5f);
        TellTheHost("above");
        const auto [nSeen, nFrames] = FramesTagged(client);
        EXPECT_EQ(nSeen, nFrames) << "frames in which the host was tagged, just below";
        client.Screenshot("lan/friend_tag/one_just_below_the_other");
        client.Pass(3 * Slowness());
    });
    InEnglishAt1280x720(host);
    host.StepUntil([] { return HostHeard("above"); }, 120 * Slowness());
    const engine::Vec2 v2Apart =
        engine::Vec2(LanPlayers::Other().GetNode().Position() - LanPlayers::Own().GetNode().Position());
    EXPECT_NEAR(v2Apart.y, kOverTheHost.y, 0.45f) << "the friend stands just above";
    const auto [nSeen, nFrames] = FramesTagged(host);
    EXPECT_EQ(nSeen, nFrames) << "frames in which the friend was tagged, just above";
    host.Screenshot("lan/friend_tag/one_just_below_the_other");
    StepUntilTheClientEnds(host);
}

}  // namespace
