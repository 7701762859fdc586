#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/player/main_character.h"
#include "lan/scene/operate_point.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/game/walking.h"
#include "support/two_machines.h"
#include "ui/ui_define.h"

namespace {

/// A spot beside the signpost of a shared place, from its foot, and whether the way home answers there.
struct sSpot {
    const char* szName;
    engine::Vec2 v2FromFoot;
    bool bAnswers;
};

/// A player alone in a place for two, who walks by the arrow keys to spots about its signpost and stops there.
class LanSignpost : public LanTripTest {
protected:
    void StandAtEach(std::string_view szNote, std::string_view szPlace, const std::vector<sSpot>& listSpot) {
        Game game(Seed());
        game.ResizeScreen(1280, 720);
        LanLobby::ReadTheNotice(game, szNote);
        LanLobby::GoAlone(game, Port(0), Port(1));
        const engine::Node& me = LAN::CLanMainCharacter::localPlayer()->GetNode();
        engine::Node& post = *engine::Scenes::FindNode("Signpost");
        const engine::Vec2 v2Foot(post.Position());
        const auto* pHome = post.FindChild("WayHome")->Get<LAN::CLanOperatePoint>();
        for (const sSpot& spot : listSpot) {
            SCOPED_TRACE(spot.szName);
            // Round by the north, where the way in is, so that she comes up to each spot as one who walks in would.
            WalkRoundWithKeys(game, me, v2Foot + engine::Vec2{spot.v2FromFoot.x, 3.2f}, {.fReach = 0.3f});
            WalkRoundWithKeys(game, me, v2Foot + spot.v2FromFoot, {.fReach = 0.12f});
            game.Pass(0.5f);
            const engine::Vec2 v2Here = engine::Vec2(me.Position()) - v2Foot;
            EXPECT_EQ(LAN::CLanOperatePointManager::CurPoint() == pHome, spot.bAnswers)
                << "at " << v2Here.x << ", " << v2Here.y << " from the post's foot";
            EXPECT_EQ(game.IsShown("Joystick_Operate"), spot.bAnswers) << "the use button";
            game.Screenshot("lan/signpost/" + std::string(szPlace) + "_" + spot.szName);
        }
    }
};

// One who stops beside the board of the orchard's signpost, or at its top from the north, to read it, is offered
// the way home there, as at its foot; a few steps further north, where the way in runs, it does not answer.
TEST_F(LanSignpost, TheOrchardsSignpostAnswersOneWhoStandsAtItsBoard) {
    limitSeconds = 200;
    StandAtEach(LanLobby::kOrchard, "orchard",
                {{"north_at_the_top_of_its_board", {0, 2.0f}, true},
                 {"east_beside_its_board", {1.25f, 1.1f}, true},
                 {"west_beside_its_board", {-1.25f, 1.1f}, true},
                 {"east_at_its_foot", {1.3f, 0}, true},
                 {"north_on_the_way_in", {0, 2.9f}, false}});
}

}  // namespace
