#include "manning_guns.h"

#include <string>

#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"

namespace {

constexpr float kStickDrag = 140;
constexpr float kRakeSeconds = 1.2f;

/// Presses a stick of the gun and drags it that many pixels, up being north.
void HoldStick(Game& game, const std::string& szStick, engine::Vec2 v2Drag) {
    const engine::Vec2 v2Stick = game.PositionOf(szStick);
    game.PressPointer(szStick);
    game.Step(2);
    game.MovePointer(v2Stick + v2Drag);
    game.Step(2);
}

/// The nearest to the gun of the living fighters under the node, or none.
const engine::Node* NearestUnder(engine::Vec2 v2Gun, std::string_view szWave) {
    const engine::Node* pNearest = nullptr;
    float fBest = 1e9f;
    for (CFightObj* pFight : engine::Scenes::FindNode(szWave)->GetAllInChildren<CFightObj>()) {
        // A wave that is over is put away, with whatever it called up and left standing.
        if (pFight->IsDead() || !pFight->GetNode().IsActiveInHierarchy()) continue;
        const float fDist = glm::length(engine::Vec2(pFight->GetNode().Position()) - v2Gun);
        if (fDist < fBest) {
            fBest = fDist;
            pNearest = &pFight->GetNode();
        }
    }
    return pNearest;
}

}  // namespace

void RakeWithTheGun(Game& game, engine::Vec2 v2Gun, const engine::Node& target) {
    const engine::Vec2 v2Aim = glm::normalize(engine::Vec2(target.Position()) - v2Gun);
    HoldStick(game, "Joystick_Move", v2Aim * kStickDrag);
    game.ReleasePointer();
    game.Step();
    // Shots still on their way may bring it down while the barrel swings, and what its fall brings up.
    if (const CFightObj* pFight = target.Get<CFightObj>(); pFight && pFight->IsDead()) return;
    HoldStick(game, "Joystick_Attack", {0, kStickDrag});
    game.Pass(kRakeSeconds);
    game.ReleasePointer();
    game.Step();
}

bool RepelWithTheGun(Game& game, engine::Vec2 v2Gun, std::string_view szWave, float fLimitSeconds) {
    for (float fSpent = 0; fSpent < fLimitSeconds; fSpent += kRakeSeconds + 0.2f) {
        const engine::Node* pTarget = NearestUnder(v2Gun, szWave);
        if (!pTarget) return true;
        RakeWithTheGun(game, v2Gun, *pTarget);
    }
    return NearestUnder(v2Gun, szWave) == nullptr;
}
