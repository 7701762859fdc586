#include "support/game/walking.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "core/game_system.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {
/// Where the walker stands, read through a handle that says so when the walker is gone (a scene change under the
/// walk) rather than reading freed memory.
auto Position(const engine::Node& walker) {
    return [pWalker = engine::Ref<const engine::Node>(&walker)] {
        if (!pWalker) throw std::runtime_error("the walker is gone: its scene changed under the walk");
        return engine::Vec2(pWalker->Position());
    };
}
}  // namespace

void WalkWithKeys(Game& game, const engine::Node& walker, engine::Vec2 v2To, const sKeyWalk& walk) {
    const auto Where = Position(walker);
    for (const bool bAlongX : {walk.bAcrossFirst, !walk.bAcrossFirst}) {
        const auto gap = [&] { return bAlongX ? v2To.x - Where().x : v2To.y - Where().y; };
        const float fGap = gap();
        if (std::abs(fGap) < walk.fReach) continue;
        using engine::Key;
        const Key key = bAlongX ? (fGap > 0 ? Key::D : Key::A) : (fGap > 0 ? Key::W : Key::S);
        game.Hold(key);
        game.StepUntil(
            [&] {
                const float fLeft = gap();
                return std::abs(fLeft) < walk.fReach || (fLeft > 0) != (fGap > 0) || (walk.stop && walk.stop());
            },
            8);
        game.Release(key);
    }
}

void WalkRoundWithKeys(Game& game, const engine::Node& walker, engine::Vec2 v2To, const sKeyWalk& walk) {
    using engine::Key;
    constexpr int kStepsAllowed = 400;
    // Seconds of a key's hold: a step, and the shortest that a step near the place gets.
    constexpr float kShortestStep = 0.05f;
    // A step that moves the walker less than this met something in the way.
    constexpr float kStuck = 0.05f;
    // The longest step aside, and the most seconds a walk may hold keys: a place that cannot be reached (another body
    // standing on it, say) ends the walk with an error rather than circling it for ever.
    constexpr float kLongestAside = 3;
    constexpr float kSecondsAllowed = 120;
    float fHeld = 0;
    const auto Where = Position(walker);
    int nAside = 0;
    float fStep = 0.12f;
    for (int nStep = 0; nStep < kStepsAllowed; ++nStep) {
        if (walk.stop && walk.stop()) return;
        const engine::Vec2 v2Left = v2To - Where();
        if (std::abs(v2Left.x) < walk.fReach && std::abs(v2Left.y) < walk.fReach) return;
        const bool bAcross = std::abs(v2Left.x) > std::abs(v2Left.y);
        const Key key = bAcross ? (v2Left.x > 0 ? Key::D : Key::A) : (v2Left.y > 0 ? Key::W : Key::S);
        const engine::Vec2 v2From = Where();
        if (fHeld > kSecondsAllowed) break;
        game.HoldFor(key, fStep);
        fHeld += fStep;
        const float fMoved = glm::length(Where() - v2From);
        if (fMoved > kStuck) {
            // The walker turns from one key's way to the next over a few frames, so a step that passes the place by
            // ends off to one side of it, and steps that each do so can circle it for ever: nearer, step shorter.
            if (glm::length(v2Left) < fMoved) fStep = std::max(fStep / 2, kShortestStep);
            continue;
        }
        // Stuck: a step aside, to one side and then, if that side is shut too, ever further to the other.
        ++nAside;
        const float fTowards = bAcross ? v2Left.y : v2Left.x;
        const bool bPositive = (fTowards >= 0) == (nAside % 2 == 1);
        const Key aside = bAcross ? (bPositive ? Key::W : Key::S) : (bPositive ? Key::D : Key::A);
        const float fAside = std::min(0.25f * static_cast<float>((nAside + 1) / 2), kLongestAside);
        game.HoldFor(aside, fAside);
        fHeld += fAside;
    }
    throw std::runtime_error(
        fmt::format("could not walk round to {}, {} from {}, {}", v2To.x, v2To.y, Where().x, Where().y));
}

namespace {

/// Presses the attack stick, drags it that way on the screen, holds it for the charge and lets go.
void StrikeWithStickAlong(Game& game, engine::Vec2 v2Along, float fChargeSeconds) {
    const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
    const engine::Vec2 v2Aim = glm::length(v2Along) > 0 ? glm::normalize(v2Along) * 60.0f : engine::Vec2{60, 0};
    game.PressPointer(v2Stick);
    game.MovePointer(v2Stick + v2Aim * 0.5f);
    game.MovePointer(v2Stick + v2Aim);
    game.Pass(fChargeSeconds);
    game.ReleasePointer();
}

}  // namespace

void StrikeWithStick(Game& game, const engine::Node& striker, const engine::Node& target, float fChargeSeconds) {
    StrikeWithStickAlong(
        game, game.PositionOf(const_cast<engine::Node&>(target)) - game.PositionOf(const_cast<engine::Node&>(striker)),
        fChargeSeconds);
    game.Pass(0.5f);
}

void StrikeTowardWithStick(Game& game, const engine::Node& striker, engine::Vec2 v2Spot, float fChargeSeconds) {
    const engine::Camera& camera = *engine::Camera::Main();
    StrikeWithStickAlong(game, camera.WorldToScreen(v2Spot) - camera.WorldToScreen(engine::Vec2(striker.Position())),
                         fChargeSeconds);
}

void TravelTo(Game& game, int nSceneID) {
    Systems().sceneSystem->LoadScene(nSceneID, 0, true, false, eLoadingColor::Black);
    game.StepUntil([nSceneID] {
        return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
               !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
    });
}

engine::Key SteerWithKeys(Game& game, const engine::Node& walker, const engine::Node& target,
                          const std::function<bool()>& until, float fSeconds) {
    engine::Key held = engine::Key::None;
    for (int nFrame = 0; nFrame < engine::RoundToInt(fSeconds * engine::kFramesPerSecond) && !until(); ++nFrame) {
        const engine::Vec2 v2Left = engine::Vec2(target.Position()) - engine::Vec2(walker.Position());
        const engine::Key key = std::abs(v2Left.x) > std::abs(v2Left.y)
                                    ? (v2Left.x > 0 ? engine::Key::D : engine::Key::A)
                                    : (v2Left.y > 0 ? engine::Key::W : engine::Key::S);
        if (key != held) {
            if (held != engine::Key::None) game.Release(held);
            game.Hold(held = key);
        } else {
            game.Step();
        }
    }
    return held;
}

void WalkUpToWithKeys(Game& game, const engine::Node& walker, const engine::Node& target, float fNear,
                      const std::function<bool()>& stop) {
    const auto Done = [&] {
        return (stop && stop()) ||
               glm::distance(engine::Vec2(walker.Position()), engine::Vec2(target.Position())) < fNear;
    };
    for (int nLeg = 0; nLeg < 12 && !Done(); ++nLeg) {
        const engine::Vec2 v2It(target.Position());
        const engine::Vec2 v2Me(walker.Position());
        const engine::Path way =
            engine::Navigation::FindPath(v2Me, engine::Navigation::NearestPoint(v2It, 2).value_or(v2It));
        // The next bend that is a step away: the first corners may lie where the walker stands.
        const auto pBend = std::ranges::find_if(
            way.corners, [&](engine::Vec2 v2Corner) { return glm::distance(v2Corner, v2Me) > 0.5f; });
        const engine::Vec2 v2Bend = pBend != way.corners.end() ? *pBend : v2It;
        int nSteps = 0;
        try {
            WalkRoundWithKeys(game, walker, v2Bend, {.fReach = 0.3f, .stop = [&] { return ++nSteps > 40 || Done(); }});
        } catch (const std::exception&) {
            // Something stood in the way, or the target came at the walker: the next leg is found afresh.
            game.Pass(0.2f);
        }
    }
}
