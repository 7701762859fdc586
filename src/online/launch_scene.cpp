#include "online/launch_scene.h"

#include "core/client_global.h"
#include "core/game_config.h"
#include "engine/base/preferences.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/network_lobby_manager.h"
#include "online/account_mgr.h"
#include "online/steam_launcher.h"
#include "ui/palette.h"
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
// not show for the moments that the game world takes to start over. The loading screen's card stands there from the
// first frame, so that the trip's last frame gives way to the loading screen with nothing between.
void CLaunchScene::OnCreated() {
    m_bHomeFromATrip = LAN::CNetworkLobbyManager::State().WasActiveLAN;
    if (!m_bHomeFromATrip) return;
    if (pTitle) pTitle->SetActive(false);
    if (!pHomeward) return;
    pHomeward->SetActive(true);
    if (auto* pCard = pHomeward->Get<engine::Image>()) pCard->SetColor(CUIDefine::sImgProp::loadingBG_White);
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
    // The way home from a trip goes on under the card that stood here.
    const eLoadingColor eColor = m_bHomeFromATrip ? eLoadingColor::White : eLoadingColor::Black;
    pScenes->LoadScene(pScenes->GetCurrentShelterSceneID(), 0, true, false, eColor);
}
