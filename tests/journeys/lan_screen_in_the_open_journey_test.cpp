#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "data/language_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "hud/drawn_hud_part.h"
#include "hud/hud_part_path.h"
#include "hud/world/hud_cover.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"

namespace {

using LanPlayers::Other;
using LanPlayers::Own;

/// How much of the node is seen, through every fade above it.
float SeenOf(const engine::Node& node) {
    float fSeen = 1;
    for (const engine::Node* pAt = &node; pAt; pAt = pAt->Parent()) {
        if (const auto* pGroup = pAt->Get<engine::CanvasGroup>()) fSeen *= pGroup->alpha;
    }
    return fSeen;
}

/// A part of the screen of a shared place that stands over the world, by its window and its path there.
struct sOverTheWorld {
    eUIWnd eWnd;
    std::string_view szPart;
};
constexpr std::array<sOverTheWorld, 3> kOverTheWorld = {{
    {eUIWnd::UI_Lan_Chat, "Chat"},
    {eUIWnd::UI_Lan_Input, "Lb_HostTips"},
    {eUIWnd::UI_Lan_Input, "Panel_SmallMap"},
}};

/// Looks at every frame as drawn: how often a body of the place lay under each part, and how often the part was still
/// seen whole over it one frame on.
struct sOpenWatch {
    bool bOn = false;
    std::array<int, kOverTheWorld.size()> listUnder{};
    std::array<int, kOverTheWorld.size()> listHidden{};
    std::array<bool, kOverTheWorld.size()> listWasUnder{};
    void Look() {
        const engine::Camera* pCamera = engine::Camera::Main();
        if (!bOn || !pCamera) return;
        for (std::size_t i = 0; i < kOverTheWorld.size(); ++i) {
            const bool bUnder = SomethingUnder(*pCamera, kOverTheWorld[i]);
            if (bUnder) ++listUnder[i];
            engine::Node* pPart = PartOf(kOverTheWorld[i]);
            if (bUnder && listWasUnder[i] && pPart && SeenOf(*pPart) > 0.5f) ++listHidden[i];
            listWasUnder[i] = bUnder;
        }
    }
    static engine::Node* PartOf(const sOverTheWorld& part) {
        CUIBase* pWnd = FindWnd(part.eWnd);
        engine::Node* pRoot = pWnd && IsWndVisible(part.eWnd) ? pWnd->GetRootNode() : nullptr;
        engine::Node* pPart = pRoot ? FindHudPart(*pRoot, part.szPart) : nullptr;
        return pPart && pPart->IsActiveInHierarchy() ? pPart : nullptr;
    }
    /// Screen pixels: a body whose middle stands this near what a part draws lies half under it at least.
    static constexpr float kHalfABody = 24;
    /// A player or a creature stands under what the part draws.
    static bool SomethingUnder(const engine::Camera& camera, const sOverTheWorld& part) {
        engine::Node* pPart = PartOf(part);
        std::optional<engine::Rect> drawn = pPart ? DrawnOfHudPart(*pPart, eHudPartDrawn::Shown) : std::nullopt;
        if (!drawn) return false;
        drawn->min -= engine::Vec2(kHalfABody);
        drawn->max += engine::Vec2(kHalfABody);
        for (const LAN::CLanFightObj* pFighter : engine::EnabledOfKind<LAN::CLanFightObj>()) {
            if (pFighter->IsDead() || !pFighter->GetNode().IsActiveInHierarchy()) continue;
            if (drawn->Contains(camera.WorldToScreen(engine::Vec2(pFighter->GetNode().Position())))) return true;
        }
        return false;
    }
};

sOpenWatch& Watch() {
    static sOpenWatch watch;
    return watch;
}

class LanScreenInTheOpen : public LanTripTest {
protected:
    /// South of the gap in the orchard's fence, where the lane leaves room on either side: the host's spot and the
    /// friend's beside it, each the other's to walk round.
    static constexpr engine::Vec2 kHostsSpot{16, 7.6f};
    static constexpr engine::Vec2 kFriendsSpot{17.6f, 6.6f};
    static float HostAwayFrom(engine::Vec2 v2Spot) {
        return glm::distance(engine::Vec2(Other().GetNode().Position()), v2Spot);
    }
    static void InEnglishAt1280x720(Game& game) {
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
    }
    /// Once both have arrived in the orchard: in English on a screen like a newcomer's, watching what lies under the
    /// parts of the screen, walks to this player's spot, and steps until the other stands still at its own.
    static void ToItsSpot(Game& game) {
        InEnglishAt1280x720(game);
        StartWatching();
        const bool bHost = ThisMachine() == "host";
        WalkRoundWithKeys(game, Own().GetNode(), bHost ? kHostsSpot : kFriendsSpot, {.fReach = bHost ? 0.2f : 0.3f});
        LanPlayers::StepUntilItStandsAt(game, Other(), bHost ? kFriendsSpot : kHostsSpot);
    }
    static void StartWatching() {
        engine::Registry::Shared().AddStep(engine::Phase::Draw, [] { Watch().Look(); });
        Watch() = {};
        Watch().bOn = true;
    }
    /// Where this player stands so that, on a screen like this one, the other lies under the middle of the part.
    static engine::Vec2 WhereTheOtherLiesUnder(const sOverTheWorld& part) {
        const engine::Camera& camera = *engine::Camera::Main();
        const engine::Rect drawn = *DrawnOfHudPart(*sOpenWatch::PartOf(part), eHudPartDrawn::Shown);
        const engine::Vec2 v2Own(Own().GetNode().Position());
        const engine::Vec2 v2Offset =
            camera.ScreenToWorld(drawn.Center()) - camera.ScreenToWorld(camera.WorldToScreen(v2Own));
        return engine::Vec2(Other().GetNode().Position()) - v2Offset;
    }
    /// Walks so that the other player lies under the part, and stays a moment.
    static void PutTheOtherUnder(Game& game, const sOverTheWorld& part) {
        for (int nLeg = 0; nLeg < 3 && !sOpenWatch::SomethingUnder(*engine::Camera::Main(), part); ++nLeg) {
            // The spot may lie in a tree or past the edge: the walk ends as near as it comes, and what passed under
            // the part on the way counts as well.
            try {
                WalkRoundWithKeys(game, Own().GetNode(), WhereTheOtherLiesUnder(part), {.fReach = 0.4f});
            } catch (const std::runtime_error&) {
            }
            game.Pass(0.5f);
        }
        game.Pass(1);
    }
    static void ExpectEachPartSeenThrough(bool bHost) {
        for (std::size_t i = 0; i < kOverTheWorld.size(); ++i) {
            const sOverTheWorld& part = kOverTheWorld[i];
            // The badge that says so is the host's alone.
            if (part.szPart == "Lb_HostTips" && !bHost) continue;
            EXPECT_GT(Watch().listUnder[i], 0) << "no body lay under " << part.szPart;
            EXPECT_EQ(Watch().listHidden[i], 0) << "frames, of " << Watch().listUnder[i] << " with a body under "
                                                << part.szPart << ", where it was seen whole over it";
        }
    }
};

// A deer and a spiderling lay wholly under the chat and the host's badge, and the small map hid what was under it:
// on both machines each lets the body under it be seen through it, as the controls of the game alone do. Each player
// in turn walks so that the other, standing still, comes under its badge, its chat and its small map.
TEST_F(LanScreenInTheOpen, TheChatTheBadgeAndTheSmallMapLetTheBodiesUnderThemBeSeenOnBothMachines) {
    limitSeconds = 480;
    Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
        ToItsSpot(client);
        // The host walks round this player first; back on its spot, it is this player's turn.
        client.StepUntil([] { return HostAwayFrom(kHostsSpot) > 1; }, 90);
        client.StepUntil([] { return HostAwayFrom(kHostsSpot) < 0.5f; }, 300);
        client.Pass(1);
        PutTheOtherUnder(client, kOverTheWorld[0]);
        client.Screenshot("lan/open_host_under_the_chat");
        PutTheOtherUnder(client, kOverTheWorld[2]);
        client.Screenshot("lan/open_after_the_walk_round");
        Watch().bOn = false;
        ExpectEachPartSeenThrough(false);
    });
    ToItsSpot(host);
    host.Pass(1);
    PutTheOtherUnder(host, kOverTheWorld[1]);
    host.Screenshot("lan/open_friend_under_the_badge");
    PutTheOtherUnder(host, kOverTheWorld[0]);
    PutTheOtherUnder(host, kOverTheWorld[2]);
    host.Screenshot("lan/open_after_the_walk_round");
    WalkRoundWithKeys(host, Own().GetNode(), kHostsSpot, {.fReach = 0.2f});
    StepUntilTheClientEnds(host);
    Watch().bOn = false;
    ExpectEachPartSeenThrough(true);
}

/// What the other player's tag and bars under this machine's chat showed over some frames: how often the tag lay under
/// the chat, and the least and most that was seen of the tag and of the bars then.
struct sTagUnderTheChat {
    int nUnder = 0;
    float fTagLeast = 1, fTagMost = 0, fBarsLeast = 1, fBarsMost = 0;
};

/// The least that is seen of the parts drawn on the labels' layer below that node of the other player's character.
float LeastSeenOf(const char* szPart) {
    float fSeen = 1;
    for (const engine::TintedRenderer* pPart :
         Other().GetNode().Find(szPart)->GetAllInChildren<engine::TintedRenderer>()) {
        if (pPart->GetSortingLayer() == engine::SortingLayer::UI && pPart->GetNode().IsActiveInHierarchy())
            fSeen = std::min(fSeen, pPart->GetColor().a);
    }
    return fSeen;
}

sTagUnderTheChat WatchTheTagUnderTheChat(Game& game) {
    sTagUnderTheChat seen;
    for (int nFrame = 0; nFrame < 30; ++nFrame) {
        game.Step();
        const engine::Camera& camera = *engine::Camera::Main();
        engine::Node* pChat = sOpenWatch::PartOf(kOverTheWorld[0]);
        const std::optional<engine::Rect> chat = pChat ? DrawnOfHudPart(*pChat, eHudPartDrawn::Shown) : std::nullopt;
        engine::Rect tag{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const engine::Renderer* pPart : Other().GetNode().Find("PartnerTag")->GetAllInChildren<engine::Renderer>())
            tag = {glm::min(tag.min, pPart->WorldBounds().min), glm::max(tag.max, pPart->WorldBounds().max)};
        if (!chat || !chat->Overlaps(ScreenRectOf(camera, tag)) || SeenOf(*pChat) > 0.5f) continue;
        ++seen.nUnder;
        const float fTag = LeastSeenOf("PartnerTag");
        const float fBars = std::min(LeastSeenOf("Slider_HP"), LeastSeenOf("Slider_Energy"));
        seen.fTagLeast = std::min(seen.fTagLeast, fTag);
        seen.fTagMost = std::max(seen.fTagMost, fTag);
        seen.fBarsLeast = std::min(seen.fBarsLeast, fBars);
        seen.fBarsMost = std::max(seen.fBarsMost, fBars);
    }
    return seen;
}

void ExpectTheTagDimmedWithItsBars(const sTagUnderTheChat& seen) {
    ASSERT_GT(seen.nUnder, 0) << "the other player's tag never lay under the see-through chat";
    EXPECT_GE(seen.fTagLeast, 0.3f) << "the tag was hidden under the chat, or nearly";
    EXPECT_LE(seen.fTagMost, 0.7f) << "the tag was not dimmed under the chat";
    EXPECT_NEAR(seen.fBarsLeast, seen.fTagLeast, 0.05f) << "the bars were not dimmed with the tag";
    EXPECT_NEAR(seen.fBarsMost, seen.fTagMost, 0.05f) << "the bars were not dimmed with the tag";
}

// Two friends saw the other's bars through the chat, faded to show the character under it, with no tag over them, so
// that nothing told whose the bars were: on both machines the tag stays up there, dimmed with the bars, as the
// character is seen dimmed through the chat. Each player in turn puts the other under its chat.
TEST_F(LanScreenInTheOpen, TheFriendsTagIsDimmedWithItsBarsUnderTheSeeThroughChatOnBothMachines) {
    limitSeconds = 300;
    Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
        ToItsSpot(client);
        client.Pass(1);
        PutTheOtherUnder(client, kOverTheWorld[0]);
        ExpectTheTagDimmedWithItsBars(WatchTheTagUnderTheChat(client));
        client.Screenshot("lan/friend_tag_under_the_chat");
        TellTheHost("under");
        // The host walks now, and this player stands still for it.
        client.Pass(20 * Slowness());
    });
    ToItsSpot(host);
    host.StepUntil([] { return HostHeard("under"); }, 200 * Slowness());
    host.Pass(1);
    PutTheOtherUnder(host, kOverTheWorld[0]);
    ExpectTheTagDimmedWithItsBars(WatchTheTagUnderTheChat(host));
    host.Screenshot("lan/friend_tag_under_the_chat");
    StepUntilTheClientEnds(host);
}

}  // namespace
