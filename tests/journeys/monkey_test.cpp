#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/assets/asset.h"
#include "engine/base/preferences.h"
#include "engine/base/random.h"
#include "engine/canvas/controls.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "lan/lan_texts.h"
#include "lan/network_lobby_manager.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "support/log_watch.h"
#include "support/peer_process.h"
#include "ui/dialogs/guide_windows.h"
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

std::vector<engine::Control*> Pressable() {
    std::vector<engine::Control*> listControl = engine::Scenes::FindAll<engine::Control>();
    std::erase_if(listControl, [](const engine::Control* pControl) { return !pControl->IsInteractable(); });
    return listControl;
}

/// One thing a player might do; gives the seconds that it took.
float Act(Game& game, engine::Random& random) {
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

/// Paused, or without the player's controls (those of a single player or of a shared place) and without a control
/// to press instead.
bool IsStopped(eUIWnd eControls) {
    if (CTimeScaleMgr::Instance().isPause()) return true;
    return !IsWndVisible(eControls) && Pressable().empty();
}

int CurrentPlace() {
    return CGameSceneMgr::Instance() ? CGameSceneMgr::Instance()->nSceneID : 0;
}

/// Presses random keys and random visible controls, with a seed of its own for each place, and keeps watch that the
/// game neither stays stopped nor loses its controls for good.
class Monkey : public GameTest {
protected:
    void Visit(int nSceneID) {
        engine::Random random(SeedOf(nSceneID));
        if (nSceneID != CurrentPlace()) TravelTo(game, nSceneID);
        float fStopped = 0;
        for (int nAction = 0; nAction < ActionsPerPlace(); ++nAction) {
            const std::int64_t nFirstFrame = engine::Time::Frame();
            const float fTaken = Act(game, random);
            nFrames += std::max<std::int64_t>(engine::Time::Frame() - nFirstFrame, 0);
            if (engine::Engine::IsQuitRequested()) {
                // The settings' quit button was found: start again as the player would.
                game.Restart(static_cast<std::uint64_t>(nAction) + 1);
                Arrive(nSceneID);
                fStopped = 0;
                continue;
            }
            fStopped = IsStopped(eUIWnd::UI_Game_Input_MainCharacter) ? fStopped + fTaken : 0;
            ASSERT_LT(fStopped, kLongestStop) << "the game has stopped in scene " << CurrentPlace() << " after action "
                                              << nAction << " and nothing the player does moves it on";
        }
    }

    std::int64_t nFrames = 0;

    void Arrive(int nSceneID) {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); }, 30);
        if (nSceneID != CurrentPlace()) TravelTo(game, nSceneID);
    }
};

/// The same in each place of the two-player mode, entered as a player who goes alone: from home, through the window
/// that a notice board opens and its button for a single player, so that the game is the host of a room of one.
class SharedMonkey : public Monkey {
protected:
    void VisitShared(const sLanConfig& lan) {
        engine::Random random(SeedOf(lan.nSceneID));
        GoAlone(lan);
        float fStopped = 0;
        for (int nAction = 0; nAction < ActionsPerPlace(); ++nAction) {
            const std::int64_t nFirstFrame = engine::Time::Frame();
            const float fTaken = Act(game, random);
            nFrames += std::max<std::int64_t>(engine::Time::Frame() - nFirstFrame, 0);
            if (engine::Engine::IsQuitRequested()) {
                game.Restart(static_cast<std::uint64_t>(nAction) + 1);
                game.ArriveHome();
                GoAlone(lan);
                fStopped = 0;
                continue;
            }
            // Gone home, by the house button, by falling or by the end of the trip: set out again.
            if (CurrentPlace() != lan.nSceneID && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) &&
                !CTimeScaleMgr::Instance().isPause()) {
                GoAlone(lan);
                fStopped = 0;
                continue;
            }
            const eUIWnd eControls =
                CurrentPlace() == lan.nSceneID ? eUIWnd::UI_Lan_Input : eUIWnd::UI_Game_Input_MainCharacter;
            fStopped = IsStopped(eControls) ? fStopped + fTaken : 0;
            ASSERT_LT(fStopped, kLongestStop) << "the game has stopped in scene " << CurrentPlace() << " after action "
                                              << nAction << " and nothing the player does moves it on";
        }
        LAN::CNetworkLobbyManager::Instance()->StopHost(true);
        // The trip ends by way of the launch scene, which takes the player home again.
        game.StepUntil([] { return CurrentPlace() == kHome && IsSettled(); }, 90);
    }

    /// In a place of the single player's, with the player's controls and no loading screen.
    static bool IsSettled() {
        return CurrentPlace() != 0 && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) &&
               !IsWndVisible(eUIWnd::UI_Common_Loading);
    }

    void GoAlone(const sLanConfig& lan) {
        // A port of its own, since other tests host beside it; a new start reads the settings again.
        engine::Settings::Shared().Override(LAN::kPortSetting, std::to_string(FreeUdpPorts(1).front()));
        game.StepUntil([] { return IsSettled(); }, 90);
        // Windows that the monkey left open come down first, as a player closes them before reading the board.
        for (int nTry = 0;; ++nTry) {
            auto pPlace = std::make_shared<LAN::sUI_Lan_Main>();
            pPlace->nLanConfigID = lan.nID;
            ShowWnd(eUIWnd::UI_Game_NetworkMode, sUI_Game_NetworkMode{.pSubShowData = std::move(pPlace)});
            game.StepUntil([&] { return game.IsShown("Bt_Single"); }, 2);
            try {
                game.Click("Bt_Single");
                break;
            } catch (const std::exception&) {
                if (nTry == 10) throw;
                HideWnd(eUIWnd::UI_Game_NetworkMode);
                game.Press(Key::Escape);
                game.Step(10);
            }
        }
        game.StepUntil([] { return LAN::CNetworkLobbyManager::Instance() != nullptr; }, 10);
        game.StepUntil(
            [&] {
                return CurrentPlace() == lan.nSceneID && LAN::IsClientReady() && IsWndVisible(eUIWnd::UI_Lan_Input);
            },
            60);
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

TEST_F(SharedMonkey, PressesKeysAndControlsInEveryPlaceOfTwoThatItHostsAlone) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    const auto listLan = Table<CLanConfigLoader>().GetAllConfig();
    ASSERT_FALSE(listLan.empty());
    for (const auto& pLan : listLan) {
        SCOPED_TRACE(testing::Message() << "shared place " << pLan->nSceneID);
        VisitShared(*pLan);
        if (HasFatalFailure()) return;
    }
    if (std::getenv("SHELTER_MONKEY_ACTIONS") || std::getenv("SHELTER_MONKEY_SEED")) {
        std::cout << "The monkey played " << nFrames << " frames\n";
    }
}

// A single player's way home, such as the world map's or a single-player death window's, taken in a game for two used
// to leave the host running at home, so that the next trip found the old lobby and started none.
TEST_F(SharedMonkey, ASinglePlayersWayHomeEndsTheGameForTwoAndTheNextTripStarts) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    const auto pPlace = Table<CLanConfigLoader>().GetAllConfig().front();
    GoAlone(*pPlace);
    ASSERT_NE(LAN::CNetworkLobbyManager::Instance(), nullptr);
    TravelTo(game, 101);
    EXPECT_EQ(LAN::CNetworkLobbyManager::Instance(), nullptr);
    EXPECT_EQ(CountLogLines("ends the game for two"), 1);
    GoAlone(*pPlace);
    EXPECT_TRUE(LAN::CNetworkLobbyManager::Instance()->IsServerActive());
}

// Another program on the game's port: going alone used to try to host again on every frame, behind a block that
// nothing lifted.
TEST_F(SharedMonkey, GoingAloneOnAPortThatAnotherProgramHoldsSaysSoAndGivesBackTheGame) {
    const int nSocket = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(nSocket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t nLength = sizeof(address);
    ASSERT_EQ(bind(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(getsockname(nSocket, reinterpret_cast<sockaddr*>(&address), &nLength), 0);
    const int nTaken = ntohs(address.sin_port);

    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    ExpectErrorLine("cannot take connections on port " + std::to_string(nTaken));
    auto pPlace = std::make_shared<LAN::sUI_Lan_Main>();
    pPlace->nLanConfigID = Table<CLanConfigLoader>().GetAllConfig().front()->nID;
    ShowWnd(eUIWnd::UI_Game_NetworkMode, sUI_Game_NetworkMode{.pSubShowData = std::move(pPlace)});
    game.StepUntil([&] { return game.IsShown("Bt_Single"); }, 2);
    engine::Settings::Shared().Override(LAN::kPortSetting, std::to_string(nTaken));
    game.Click("Bt_Single");
    game.Step(30);
    EXPECT_EQ(CountLogLines("cannot take connections"), 1);
    EXPECT_EQ(LAN::CNetworkLobbyManager::Instance(), nullptr);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_NetworkMode));
    EXPECT_FALSE(CTimeScaleMgr::Instance().isPause());
    EXPECT_THAT(game.Texts(), testing::Contains(Tr(LAN::kTextCannotHost)));
    game.HoldFor(Key::D, 0.3f);
    close(nSocket);
}

}  // namespace
