#include <initializer_list>
#include <string>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/base/plane.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "lan/entities/lan_entity.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

using LanPlayers::InThePlace;
using LanPlayers::Own;

/// One walk up to a point of the orchard: from a spot off it, by the ways given, then straight in by one arrow key.
struct sApproach {
    const char* szName;
    const char* szPoint;
    std::initializer_list<engine::Vec2> listVia;
    engine::Vec2 v2Out;  ///< from the middle of the point's reach
    engine::Key key;
};

/// Two friends in the orchard, each on a machine of its own, who walk up to its points by the arrow keys.
class LanReach : public LanTripTest {
protected:
    static engine::Vec2 Here() { return engine::Flat(Own().GetNode().Position()); }
    /// The node of this machine's player's hand, which finds what the player can use.
    static const engine::Node& Hand() { return *Own().GetNode().FindChild("OperatePoints"); }
    static engine::Vec2 MiddleOf(const engine::Node& point) {
        return engine::Flat(point.Position()) + point.Get<engine::CircleCollider>()->Offset();
    }
    /// How far the hand's circle is from touching the point's own.
    static float OutOfReachBy(const engine::Node& point) {
        return glm::distance(engine::Flat(Hand().Position()), MiddleOf(point)) -
               point.Get<engine::CircleCollider>()->Radius() - Hand().Get<engine::CircleCollider>()->Radius();
    }

    /// Walks that way up to the point until she stands at it or something stops her, failing wherever its tag stands
    /// up on this machine while this machine's player cannot reach it; a shot a step outside her reach and one in it.
    static void WalkUpWatchingTheTag(Game& game, const sApproach& approach) {
        SCOPED_TRACE(approach.szName);
        engine::Node& point = InThePlace(approach.szPoint);
        const engine::Animator& tag = *point.Find("Marker")->Get<engine::Animator>();
        for (const engine::Vec2& v2Via : approach.listVia)
            WalkRoundWithKeys(game, Own().GetNode(), v2Via, {.fReach = 0.3f});
        WalkRoundWithKeys(game, Own().GetNode(), MiddleOf(point) + approach.v2Out, {.fReach = 0.2f});
        game.Pass(0.3f);
        const std::string szShot = fmt::format("lan/reach/{}", approach.szName);
        bool bShotOutside = false;
        bool bReached = false;
        for (int nStep = 0; nStep < 80 && glm::distance(Here(), MiddleOf(point)) > 0.9f; ++nStep) {
            const engine::Vec2 v2From = Here();
            game.HoldFor(approach.key, 0.05f);
            const bool bInReach = OutOfReachBy(point) < 0;
            bReached = bReached || bInReach;
            if (tag.StateName() == "enter_out" && !bInReach) {
                ADD_FAILURE() << "its tag stands up at " << Here().x << ", " << Here().y << ", out of reach";
                game.Screenshot(szShot + "_tag_out_of_reach");
                return;
            }
            if (!bShotOutside && !bInReach && OutOfReachBy(point) < 0.3f) {
                bShotOutside = true;
                game.Pass(0.4f);
                game.Screenshot(szShot + "_a_step_out");
            }
            if (glm::distance(Here(), v2From) < 0.01f) break;
        }
        game.Pass(0.5f);
        EXPECT_TRUE(bReached) << "she came within its reach";
        game.Screenshot(szShot + "_in_reach");
    }
};

// The tags over the orchard's signpost and notice rose from three steps off, twice as far as a player reaches: walked
// up to on either machine, each stands up only where the use button works it for that machine's player.
TEST_F(LanReach, OnEitherMachineATagStandsUpOnlyWithinItsPlayersReach) {
    limitSeconds = 300;
    Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
        for (const sApproach& approach :
             {sApproach{"notice_from_the_north", "Notice/Read", {{16.8f, 6.4f}}, {0, 3.0f}, engine::Key::S},
              sApproach{"signpost_from_the_west",
                        "Signpost/WayHome",
                        {{15.5f, 6.0f}, {16.8f, 4.0f}},
                        {-3.0f, 0},
                        engine::Key::D}})
            WalkUpWatchingTheTag(client, approach);
        client.Pass(2 * Slowness());
    });
    for (const sApproach& approach :
         {sApproach{"signpost_from_the_east", "Signpost/WayHome", {}, {3.0f, 0}, engine::Key::A},
          sApproach{
              "notice_from_the_south", "Notice/Read", {{18.0f, 1.2f}, {12.0f, 1.0f}}, {0, -2.4f}, engine::Key::W}})
        WalkUpWatchingTheTag(host, approach);
    StepUntilTheClientEnds(host);
}

}  // namespace
