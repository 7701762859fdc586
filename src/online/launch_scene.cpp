#include "online/launch_scene.h"

#include "core/client_global.h"
#include "core/game_config.h"
#include "engine/base/preferences.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/network_lobby_manager.h"
#include "online/account_mgr.h"
#include "online/steam_launcher.h"
#include "world/scene_system.h"

namespace {

static_assert(engine::kFramesPerSecond == DGameConfig::nGameUpdateRate);
static_assert(engine::kPhysicsStepSeconds == 1.0f / DGameConfig::nGameFixUpdateRate);

constexpr int kNotChosen = -1;
constexpr float kPauseAfterTwoPlayerGame = 0.1f;

}  // namespace

void CLaunchScene::Describe(engine::Schema<CLaunchScene>& schema) {
    schema.Field("pDifficultyPanel", &CLaunchScene::pDifficultyPanel);
    schema.Field("pTitle", &CLaunchScene::pTitle);
    schema.Field("pHomeward", &CLaunchScene::pHomeward);
    schema.Method("OnClickGameDifficulty", &CLaunchScene::OnClickGameDifficulty);
}

// A trip for two ends by way of this scene, on the way home: the player is not taken back to the title, so it must
// not show for the moments that the game world takes to start over.
void CLaunchScene::OnCreated() {
    if (!LAN::CNetworkLobbyManager::State().WasActiveLAN) return;
    if (pTitle) pTitle->SetActive(false);
    if (pHomeward) pHomeward->SetActive(true);
}

void CLaunchScene::OnFirstFrame() {
    StartRoutine(Launch());
}

engine::Routine CLaunchScene::Launch() {
    if (std::exchange(LAN::CNetworkLobbyManager::State().WasActiveLAN, false)) {
        CClientGlobal::Instance().ExitGameWorld();
        co_await engine::RealSeconds{kPauseAfterTwoPlayerGame};
    }
    CAccountMgr::Instance().SignIn(CAccountMgr::kLocalUserID, "");
    CSteamLauncher::Start();
    if (engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY, kNotChosen) == kNotChosen) {
        pDifficultyPanel->SetActive(true);
    } else {
        EnterGame();
    }
}

void CLaunchScene::OnClickGameDifficulty(int nDifficulty) {
    engine::Preferences::Shared().SetInt(DPlayerPrefs::GAME_DIFFICULTY, nDifficulty);
    engine::Preferences::Shared().Flush();
    pDifficultyPanel->SetActive(false);
    EnterGame();
}

void CLaunchScene::EnterGame() {
    CClientGlobal::Instance().EnterGameWorld();
    const auto pScenes = Systems().sceneSystem;
    if (!pScenes || !CGameSystem::Instance().IsComplete()) return;
    pScenes->LoadScene(pScenes->GetCurrentShelterSceneID(), 0, true, false, eLoadingColor::Black);
}
