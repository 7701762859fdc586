#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/bian_yi_feng_chao.h"
#include "lan/ai/creatures/bian_yi_niu.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

constexpr int kNestHP = 80;
/// The stick's swing reaches 1.3 from the striker's middle and the nest's body is 0.55 round, so a striker whose middle
/// is this near the nest's reaches it with room to spare.
constexpr float kWithinTheSwing = 1.6f;

/// The orchard's poison wasps, and what each machine sees of them.
class LanWasps : public LanTripTest {
protected:
    static engine::Node& InThePlace(const char* szName) {
        engine::Node* pNode = engine::Scenes::FindNode(szName);
        if (!pNode) throw std::runtime_error(std::string("no ") + szName);
        return *pNode;
    }
    static engine::Node& Nest() { return InThePlace("BianYi_FengChao"); }
    static int WaspsOut() {
        int nOut = 0;
        // The ash heap has a brood of its own.
        engine::Node* pBrood = InThePlace("Hive").FindChild("Brood");
        if (!pBrood) throw std::runtime_error("no brood in the hive");
        for (engine::Node* pWasp : pBrood->Children()) nOut += pWasp->IsActiveSelf() ? 1 : 0;
        return nOut;
    }
    /// Presses the attack stick, drags it that many pixels toward the nest, holds it to aim, and lets go.
    static void StrikeWithTheStick(Game& game, engine::Vec2 v2Drag) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        game.PressPointer("Joystick_Attack");
        game.Step(10);
        game.MovePointer(v2Stick + v2Drag);
        game.Pass(0.3f);
        game.ReleasePointer();
        game.Pass(0.5f);
    }
};

// The friend waits by the well, out of the way, while the host's player goes up the lane and west into the rows, to the
// wasps' nest between their last two pairs, and strikes it with the attack stick: it shudders and lets out a wasp, then
// more as the fight goes on, and they fly at the player; both screens show them come out and the nest's name fall.
TEST_F(LanWasps, StruckTheNestLetsOutItsWaspsOnBothScreensAndTheyFlyAtTheStriker) {
    limitSeconds = 420;
    Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
        EXPECT_EQ(Nest().Get<LAN::CLanAIFSM_BianYi_FengChao>()->GetCurState(), nullptr)
            << "its mind runs on the host alone";
        WalkRoundWithKeys(client, LanPlayers::Own().GetNode(), {11.0f, 13.6f}, {.fReach = 0.3f});
        client.StepUntil([] { return ShownHP(Nest()) > 0 && ShownHP(Nest()) < kNestHP; }, 120);
        client.StepUntil([] { return WaspsOut() >= 2; }, 30);
        client.Pass(0.5f);
        client.Screenshot("lan/wasps_out_client");
        // The host's player runs back down the lane once stung, and this player leaves when it is there.
        client.StepUntil(
            [] {
                const engine::Vec3 v3At = LanPlayers::Other().GetNode().Position();
                return glm::distance(engine::Vec2(v3At), engine::Vec2{16, 4}) < 0.5f;
            },
            120);
        client.Pass(1);
    });
    auto& nest = *Nest().Get<LAN::CLanAIFSM_BianYi_FengChao>();
    host.StepUntil([&] { return nest.IsActive(); }, 20);
    EXPECT_EQ(WaspsOut(), 0) << "all asleep in the nest";
    LAN::CLanEntity& me = LanPlayers::Own();
    // Up the lane, west along the fence's north side, and down the west rows to the roots.
    for (const engine::Vec2& v2To : {engine::Vec2{16, 11}, engine::Vec2{9.4f, 12}, engine::Vec2{6.3f, 11.9f}}) {
        WalkRoundWithKeys(host, me.GetNode(), v2To, {.fReach = 0.3f});
    }
    // A walk ends anywhere within its reach of the roots, and the far corner of that is just beyond the swing: step in
    // until the nest is within it.
    const auto InTheSwing = [&] {
        return glm::distance(engine::Vec2(me.GetNode().Position()), engine::Vec2(Nest().Position())) < kWithinTheSwing;
    };
    WalkRoundWithKeys(host, me.GetNode(), engine::Vec2(Nest().Position()), {.fReach = 0.3f, .stop = InTheSwing});
    ASSERT_TRUE(InTheSwing()) << "the nest is within the swing";
    host.Screenshot("lan/wasps_nest");
    const int nMyHP = me.fightObj->GetCurHP();
    const engine::Vec2 v2Way = glm::normalize(engine::Vec2(Nest().Position()) - engine::Vec2(me.GetNode().Position()));
    StrikeWithTheStick(host, {v2Way.x * 60, -v2Way.y * 60});
    host.StepUntil([&] { return nest.entity()->fightObj->GetCurHP() < kNestHP; }, 5);
    ASSERT_LT(nest.entity()->fightObj->GetCurHP(), kNestHP) << "the blow landed";
    host.StepUntil([] { return WaspsOut() >= 1; }, 3);
    EXPECT_EQ(nest.entity()->behaviorPart->GetCurrentBehaviorName(), "hit");
    host.Screenshot("lan/wasps_nest_struck");
    host.StepUntil([] { return WaspsOut() >= 2; }, 15);
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 20);
    EXPECT_LT(me.fightObj->GetCurHP(), nMyHP) << "stung";
    host.Screenshot("lan/wasps_sting");
    for (const engine::Vec2& v2To : {engine::Vec2{9.4f, 12}, engine::Vec2{16, 11}, engine::Vec2{16, 4}}) {
        WalkRoundWithKeys(host, me.GetNode(), v2To, {.fReach = 0.3f});
    }
    StepUntilTheClientEnds(host);
}

}  // namespace
