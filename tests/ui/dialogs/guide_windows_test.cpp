#include "ui/dialogs/guide_windows.h"
#include "dialog_test.h"
#include "engine/scene/scenes.h"
#include "lan/network_lobby_manager.h"
#include "support/log_watch.h"

namespace {

using LAN::CNetworkLobbyManager;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr eUIWnd kNetworkMode = eUIWnd::UI_Game_NetworkMode;

/// A lobby whose room is this machine's player alone, and which notes what it is asked to do.
class CRoomOfOne final : public CNetworkLobbyManager {
public:
    std::string GetOfflineScene() const override { return "Lobby"; }
    int GetRoomSlotCount() const override { return 2; }
    std::vector<sRoomPlayer> GetRoomPlayers() const override {
        if (!bServer) return {};
        return {{.bPresent = true, .bReady = false, .bLocal = true}, {.bPresent = bGuest, .bReady = false}};
    }
    bool IsServerActive() const override { return bServer; }
    void StartHost() override { bServer = true, listAsked.push_back("host"); }
    void StopHost() override { bServer = false, listAsked.push_back("stop"); }
    void ServerChangeScene(const std::string& szScene) override { listAsked.push_back(szScene); }

    bool bServer = false;
    bool bGuest = false;
    std::vector<std::string> listAsked;
};

class NetworkMode : public DialogTest {
protected:
    NetworkMode() { ProvideYaml("Lobby.scene", "children: {}"); }
    void Open(int nLanConfigID) {
        sUI_Game_NetworkMode record;
        auto pLan = std::make_shared<LAN::sUI_Lan_Main>();
        pLan->nLanConfigID = nLanConfigID;
        record.pSubShowData = pLan;
        ShowWnd(kNetworkMode, record);
        game.Pass(0.5f);
    }
    /// The lobby scene brings its manager.
    void OpenLobby() {
        game.StepUntil([] { return engine::Scenes::IsLoaded("Lobby"); });
        CNetworkLobbyManager::SetInstance(lobby.Get());
    }
    static LAN::eNetworkMode Mode() { return CNetworkLobbyManager::State().NetworkMode; }

    engine::Owned<CRoomOfOne> lobby = engine::MakeOwned<CRoomOfOne>();
};

TEST_F(NetworkMode, AloneTheGameIsHostToARoomOfOneAndSetsOffAtOnce) {
    Open(1);
    game.Click("Bt_Single");
    EXPECT_EQ(Mode(), LAN::eNetworkMode::Single);
    EXPECT_FALSE(IsInputFree());
    OpenLobby();
    game.StepUntil([&] { return lobby->listAsked.size() == 2; });

    EXPECT_THAT(lobby->listAsked, ElementsAre("host", "scene_lair"));
    EXPECT_TRUE(IsInputFree());
    EXPECT_FALSE(IsWndVisible(kNetworkMode));
}

TEST_F(NetworkMode, AloneItWaitsForAGuestWhoIsNotReady) {
    lobby->bGuest = true;
    Open(1);
    game.Click("Bt_Single");
    OpenLobby();
    game.Pass(1);
    EXPECT_THAT(lobby->listAsked, ElementsAre("host"));
    lobby->bGuest = false;
    game.Step(2);
    EXPECT_THAT(lobby->listAsked, ElementsAre("host", "scene_lair"));
}

TEST_F(NetworkMode, APlaceThatIsNotInTheTablesClosesTheLobbyAndGivesTheGameBack) {
    Open(999);
    game.Click("Bt_Single");
    OpenLobby();
    game.StepUntil([&] { return !IsWndVisible(kNetworkMode); });

    EXPECT_THAT(lobby->listAsked, ElementsAre("host", "stop"));
    EXPECT_EQ(CountLogLines("999 cannot be found"), 1);
    EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
    EXPECT_TRUE(IsInputFree());
    game.Pass(1);
    EXPECT_THAT(lobby->listAsked, ElementsAre("host", "stop")) << "the window no longer looks";
    EXPECT_FALSE(IsPaused());
}

TEST_F(NetworkMode, WithTheLobbyOpenAlreadyOnlyTheModeChanges) {
    engine::Scenes::CreateEmpty("Lobby");
    Open(1);
    game.Click("Bt_Single");
    game.Pass(1);
    EXPECT_EQ(Mode(), LAN::eNetworkMode::Single);
    EXPECT_TRUE(IsInputFree());
    EXPECT_TRUE(IsWndVisible(kNetworkMode));

    game.Click("Bt_LAN");
    EXPECT_EQ(Mode(), LAN::eNetworkMode::LAN);
    EXPECT_FALSE(IsWndVisible(kNetworkMode));
}

class GuideHints : public DialogTest {};

TEST_F(GuideHints, EscapeClosesAHintAndItsIllustrationIsMadeAfresh) {
    const eUIWnd eWnd = eUIWnd::UI_Game_NewGuide_FirstEquipFar;
    engine::Node& content = *FindWnd(eWnd)->GetRootNode()->Find("Panel_Content");
    for (int nShow = 0; nShow < 2; ++nShow) {
        ShowWnd(eWnd);
        game.Step(2);
        EXPECT_TRUE(IsPaused());
        EXPECT_EQ(content.Children().size(), 1);
        EXPECT_TRUE(game.Sees(Tr(13155)));
        game.Press(engine::Key::Escape);
        game.Step(2);
        EXPECT_FALSE(IsPaused());
        EXPECT_TRUE(content.Children().empty()) << "the hint goes with the window";
    }
}

}  // namespace
