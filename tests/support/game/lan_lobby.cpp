#include "support/game/lan_lobby.h"

#include <iterator>
#include <string>

#include "combat/entity.h"
#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/base/preferences.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "support/game/lan_players.h"
#include "support/game/tutorials.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace LanLobby {

namespace {

/// Long enough for the hand to have looked about since the reader stopped, in seconds.
constexpr float kHandLooksAbout = 0.25f;
/// A short press of an arrow key, in seconds, and how many of them a reader gives before the note is in hand.
constexpr float kStepBack = 0.05f;
constexpr int kStepsBack = 3;
/// How near a reader comes to each turn of the way, and to where she stops before the note, in world units.
constexpr float kOnTheWay = 0.25f;
constexpr float kBeforeTheNote = 0.12f;

const engine::Node& NoteOnTheBoard(std::string_view szNote) {
    engine::Node* pBoard = engine::Scenes::FindNode("GoTogether");
    const engine::Node* pNote = pBoard ? pBoard->FindChild(szNote) : nullptr;
    if (!pNote) throw std::runtime_error("no note " + std::string(szNote) + " on the board at home");
    return *pNote;
}

/// Along the way with the arrow keys, then the operate button once the hand has taken the note: the hand takes the
/// nearest point a few times a second, and reaches a little further the way the reader is turned, so that one who
/// stops a little past the note has the next one in hand and steps back toward hers, as a player does who sees the
/// button's line go to the wrong note. The yard's folk stroll about and may stand in the way: then the reader waits a
/// moment and goes on.
void WalkUpAndRead(Game& game, const engine::Node& note, std::initializer_list<engine::Vec2> listWay) {
    const engine::Node& reader = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    for (const engine::Vec2& v2To : listWay) {
        // The way there is walked roughly; the last stretch up to the note as one does who stops right before it.
        const float fReach = &v2To == std::prev(listWay.end()) ? kBeforeTheNote : kOnTheWay;
        for (int nTry = 0;; ++nTry) {
            try {
                WalkRoundWithKeys(game, reader, v2To, {.fReach = fReach});
                break;
            } catch (const std::exception&) {
                if (nTry == 3) throw;
                game.Pass(1);
            }
        }
    }
    const auto* pHand = reader.GetInChildren<COperatePointManager>(engine::Inactive::Include);
    const auto inHand = [&] {
        const COperatePoint* pPoint = pHand ? pHand->GetCurrentPoint() : nullptr;
        return game.IsShown("Joystick_Operate") && pPoint && &pPoint->GetNode() == &note;
    };
    game.Pass(kHandLooksAbout);
    for (int nStep = 0; nStep < kStepsBack && !inHand(); ++nStep) {
        game.HoldFor(note.Position().x < reader.Position().x ? engine::Key::A : engine::Key::D, kStepBack);
        game.Pass(kHandLooksAbout);
    }
    game.StepUntil(inHand, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NetworkMode); }, 2);
    game.Pass(0.5f);
}

void ArriveAtTheBoard(Game& game, bool bArrive) {
    game.ResizeScreen(1280, 720);
    if (bArrive) game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
}

void TakeTheLobbysPorts(Game& game, int nPort, int nBroadcastPort) {
    game.Click("Bt_LAN");
    game.StepUntil([] { return LAN::CNetworkLobbyManager::Instance() && IsWndVisible(eUIWnd::UI_Lan_Main); });
    LAN::CNetworkLobbyManager& lobby = *LAN::CNetworkLobbyManager::Instance();
    lobby.ActiveTransport()->port = nPort;
    lobby.Discovery()->serverBroadcastListenPort = nBroadcastPort;
}

}  // namespace

void ReadTheNotice(Game& game, std::string_view szNote, bool bArrive) {
    ArriveAtTheBoard(game, bArrive);
    // Out by the gate and down the lane, then along the front of the board to the note, where the reader stands
    // nearer to it than to the others.
    const engine::Node& note = NoteOnTheBoard(szNote);
    const engine::Vec2 v2Note(note.Position());
    WalkUpAndRead(game, note, {{20, 7.4f}, {20, v2Note.y - 0.75f}, v2Note + engine::Vec2{0, -0.75f}});
}

void ReadTheNoticeFromTheYard(Game& game, std::string_view szNote) {
    ArriveAtTheBoard(game, true);
    const engine::Node& note = NoteOnTheBoard(szNote);
    WalkUpAndRead(game, note, {engine::Vec2(note.Position()) + engine::Vec2{0, 0.7f}});
}

void OpenTheLobbyFromTheYard(Game& game, int nPort, int nBroadcastPort, std::string_view szBroadcast,
                             std::string_view szNote) {
    engine::Settings::Shared().Override(engine::kBroadcastAddressSetting, std::string(szBroadcast));
    ReadTheNoticeFromTheYard(game, szNote);
    TakeTheLobbysPorts(game, nPort, nBroadcastPort);
}

void OpenTheLobby(Game& game, int nPort, int nBroadcastPort, std::string_view szBroadcast, std::string_view szNote,
                  bool bArrive) {
    engine::Settings::Shared().Override(engine::kBroadcastAddressSetting, std::string(szBroadcast));
    ReadTheNotice(game, szNote, bArrive);
    TakeTheLobbysPorts(game, nPort, nBroadcastPort);
}

void WaitForARoom(Game& game) {
    game.StepUntil(
        [] {
            const auto* pList = FindWnd(eUIWnd::UI_Lan_RoomList)->GetRootNode()->Find("ScrollList_Room");
            return pList->Get<CScrollList>()->ItemCount() > 0;
        },
        60);
}

void GoAlone(Game& game, int nPort, int nBroadcastPort) {
    // Tests run side by side: this host takes connections on ports of its own, set as the lobby comes.
    engine::Node& watcher = engine::Node::Create("PortWatcher");
    engine::Scenes::OnLoaded().Add(&watcher, [nPort, nBroadcastPort](const std::string& szName) {
        LAN::CNetworkLobbyManager* pLobby = LAN::CNetworkLobbyManager::Instance();
        if (szName != "Lobby" || !pLobby) return;
        pLobby->ActiveTransport()->port = nPort;
        pLobby->Discovery()->serverBroadcastListenPort = nBroadcastPort;
    });
    game.Click("Bt_Single");
    game.StepUntil([] { return LAN::IsClientReady() && IsWndVisible(eUIWnd::UI_Lan_Input); }, 60);
}

void JoinARoomFor(Game& client, int nSceneID) {
    client.Click("Bt_JoinRoom");
    // Several hosts may answer; the room is listed under its place.
    const std::string szPlace = FindConfig<sSceneConfig>(nSceneID)->szStringName;
    client.StepUntil([&] { return client.Sees(szPlace); }, 120);
    client.Click(client.Labelled(szPlace));
    client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
    client.Click("Bt_Ready");
}

void CreateARoomAndSetOut(Game& host) {
    host.Click("Bt_CreateRoom");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    host.Click("Bt_Confirm");
}

void ArriveTogether(Game& game, std::string_view szScene) {
    game.StepUntil([szScene] { return engine::Scenes::IsLoaded(szScene) && LAN::IsClientReady(); }, 60);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
    game.StepUntil(LanPlayers::BothHere, 10);
    game.Pass(1);
}

}  // namespace LanLobby

void LanTripTest::OpenLobby(Game& game, std::string_view szNote, bool bArrive) const {
    LanLobby::OpenTheLobby(game, Port(0), Port(1), BroadcastAddress(), szNote, bArrive);
}

void LanTripTest::SetOutAsFriend(Game& client, std::string_view szNote, int nPlace, std::string_view szScene) const {
    OpenLobby(client, szNote);
    SkipTutorials();
    LanLobby::JoinARoomFor(client, nPlace);
    LanLobby::ArriveTogether(client, szScene);
}

void LanTripTest::SetOutAsHost(Game& host, std::string_view szNote, std::string_view szScene) const {
    OpenLobby(host, szNote);
    SkipTutorials();
    LanLobby::CreateARoomAndSetOut(host);
    LanLobby::ArriveTogether(host, szScene);
}

void LanTripTest::TearDown() {
    // The host's game ends here, as one made in the test's body ends with it, before the client's end is waited for.
    host_.reset();
    TwoMachines::TearDown();
}

Game& LanTripTest::SetOutTogether(const LanLobby::sPlace& place, const std::function<void(Game& client)>& friendPlays) {
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client, place);
        LanPlayers::StepUntilBothAwake(client);
        friendPlays(client);
        StepUntilTheHostHasDone(client);
        LAN::CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    host_.emplace(Seed());
    SetOutAsHost(*host_, place);
    LanPlayers::StepUntilBothAwake(*host_);
    return *host_;
}
