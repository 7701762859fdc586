#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/assets/asset.h"
#include "engine/base/random.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

/// Actions in each place; SHELTER_MONKEY_ACTIONS asks for more, for a long run.
constexpr int kShortRun = 300;
/// Longer than any cut-scene, tutorial or loading: a game that stays stopped this long has no way on.
constexpr float kLongestStop = 90;

constexpr Key kKeys[] = {Key::W,    Key::A,     Key::S,      Key::D,      Key::Up,     Key::Down,
                         Key::Left, Key::Right, Key::Escape, Key::Space,  Key::Return, Key::E,
                         Key::F,    Key::B,     Key::Tab,    Key::Digit1, Key::Digit2, Key::Digit3};

int ActionsPerPlace() {
    const char* szWanted = std::getenv("SHELTER_MONKEY_ACTIONS");
    const int nWanted = szWanted ? std::atoi(szWanted) : 0;
    return nWanted > 0 ? nWanted : kShortRun;
}

/// SHELTER_MONKEY_SEED plays other actions in every place; by default each place has a seed of its own.
std::uint64_t SeedOf(int nSceneID) {
    const char* szSeed = std::getenv("SHELTER_MONKEY_SEED");
    const std::uint64_t nSeed = szSeed ? std::strtoull(szSeed, nullptr, 10) : 0;
    return nSeed * 1'000'003 + static_cast<std::uint64_t>(nSceneID);
}

/// Presses random keys and random visible controls, with a seed of its own for each place, and keeps watch that the
/// game neither stays stopped nor loses its controls for good.
class Monkey : public GameTest {
protected:
    void Visit(int nSceneID) {
        engine::Random random(SeedOf(nSceneID));
        if (nSceneID != Current()) TravelTo(game, nSceneID);
        float fStopped = 0;
        for (int nAction = 0; nAction < ActionsPerPlace(); ++nAction) {
            const std::int64_t nFirstFrame = engine::Time::Frame();
            const float fTaken = Act(random);
            nFrames += std::max<std::int64_t>(engine::Time::Frame() - nFirstFrame, 0);
            if (engine::Engine::IsQuitRequested()) {
                // The settings' quit button was found: start again as the player would.
                game.Restart(static_cast<std::uint64_t>(nAction) + 1);
                Arrive(nSceneID);
                fStopped = 0;
                continue;
            }
            fStopped = IsStopped() ? fStopped + fTaken : 0;
            ASSERT_LT(fStopped, kLongestStop) << "the game has stopped in scene " << Current() << " after action "
                                              << nAction << " and nothing the player does moves it on";
        }
    }

    std::int64_t nFrames = 0;

    void Arrive(int nSceneID) {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); }, 30);
        if (nSceneID != Current()) TravelTo(game, nSceneID);
    }

private:
    static int Current() { return CGameSceneMgr::Instance() ? CGameSceneMgr::Instance()->nSceneID : 0; }

    /// Paused, or without the player's controls and without a control to press instead.
    static bool IsStopped() {
        if (CTimeScaleMgr::Instance().isPause()) return true;
        return !IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && Pressable().empty();
    }

    static std::vector<engine::Control*> Pressable() {
        std::vector<engine::Control*> listControl = engine::Scenes::FindAll<engine::Control>();
        std::erase_if(listControl, [](const engine::Control* pControl) { return !pControl->IsInteractable(); });
        return listControl;
    }

    /// One thing a player might do; gives the seconds that it took.
    float Act(engine::Random& random) {
        const int nKind = random.Int(0, 9);
        if (nKind < 5) {
            const auto listControl = Pressable();
            if (!listControl.empty()) {
                engine::Node& target = listControl[random.Int(0, static_cast<int>(listControl.size()) - 1)]->GetNode();
                try {
                    game.Click(target);
                } catch (const std::exception&) {
                    // Covered or off the screen: a player could not have pressed it either.
                }
                game.Step(10);
                return 10 / static_cast<float>(engine::kFramesPerSecond) + 0.1f;
            }
        }
        const Key key = kKeys[random.Int(0, static_cast<int>(std::size(kKeys)) - 1)];
        const float fHeld = nKind < 8 ? 0.05f : random.Float(0.3f, 1.5f);
        game.HoldFor(key, fHeld);
        game.Step(5);
        return fHeld + 5 / static_cast<float>(engine::kFramesPerSecond);
    }
};

TEST_F(Monkey, PressesKeysAndControlsInEveryPlaceWithoutACrashAnErrorOrADeadEnd) {
    Arrive(101);
    std::vector<int> listScene;
    // The places of the two-player mode are entered through the lobby, not by a single player's travel.
    std::vector<int> listShared;
    for (const auto& pLan : Table<CLanConfigLoader>().GetAllConfig()) listShared.push_back(pLan->nSceneID);
    for (const auto& pScene : Table<CSceneConfigLoader>().GetAllConfig()) {
        if (engine::HasAsset(pScene->szVantorScene) && std::ranges::count(listShared, pScene->nID) == 0)
            listScene.push_back(pScene->nID);
    }
    ASSERT_FALSE(listScene.empty());
    for (const int nSceneID : listScene) {
        SCOPED_TRACE(testing::Message() << "scene " << nSceneID);
        Visit(nSceneID);
        if (HasFatalFailure()) return;
    }
    if (std::getenv("SHELTER_MONKEY_ACTIONS") || std::getenv("SHELTER_MONKEY_SEED")) {
        std::cout << "The monkey played " << nFrames << " frames\n";
    }
}

}  // namespace
