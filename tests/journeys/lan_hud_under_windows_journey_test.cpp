#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "support/game/cut_at_windows.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"

namespace {

/// The play screens lie at and below the wagon gun's: of two players, its controls and its chat.
constexpr int kPlayScreens = static_cast<int>(eUIWnd::UI_Game_Input_DaBa);

/// Each part of the play screen of a shared place, its controls or its chat, that is seen where a window over it is
/// seen too.
std::vector<std::string> CutAtAWindow() {
    std::vector<std::string> listCut;
    for (const eUIWnd eScreen : {eUIWnd::UI_Lan_Input, eUIWnd::UI_Lan_Chat}) {
        const std::vector<std::string> listOf = CutAtWindowsAbove(*FindWnd(eScreen)->GetRootNode(), kPlayScreens);
        listCut.insert(listCut.end(), listOf.begin(), listOf.end());
    }
    return listCut;
}

/// As the playtest played it.
void InEnglishAt1280x720(Game& game) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.ResizeScreen(1280, 720);
}

bool ChatSeen(const Game& game) {
    return game.IsShown("UI_Lan_Chat/Panel_Chat/Bt_Send") &&
           !SeenGraphics([](const engine::Node& node) { return node.Name() == "Bt_Send"; }).empty();
}

/// Escape brings the quit box over the shared place, which its frame, standing over the chat's send button, would cut;
/// the chat is away until Escape answers the box, and then whole again.
void QuitBoxOverTheChat(Game& game, const std::string& szShot) {
    game.Pass(0.5f);
    ASSERT_TRUE(ChatSeen(game));
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    game.Pass(0.4f);
    game.Screenshot(szShot);
    EXPECT_THAT(CutAtAWindow(), testing::IsEmpty());
    EXPECT_FALSE(ChatSeen(game));
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    game.Pass(0.3f);
    EXPECT_TRUE(ChatSeen(game)) << "the chat is back";
}

class LanHudUnderWindows : public LanTripTest {};

// Two friends in a shared place at 1280x720 saw the quit box's frame cut the chat's send button: on both machines the
// controls and the chat of the shared place are whole or away under a window, as the single-player screen's are, and
// back once it has gone.
TEST_F(LanHudUnderWindows, TheControlsAndTheChatAreWholeOrAwayUnderAWindowOnBothMachines) {
    limitSeconds = 240;
    Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
        InEnglishAt1280x720(client);
        QuitBoxOverTheChat(client, "lan/quit_box_over_the_chat");
        client.Click("Bt_Bag");
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Character); }, 2);
        client.Pass(0.4f);
        client.Screenshot("lan/bag_over_the_controls");
        EXPECT_THAT(CutAtAWindow(), testing::IsEmpty());
        client.Press(engine::Key::Escape);
        client.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Character); }, 2);
        client.Pass(4 * Slowness());
    });
    InEnglishAt1280x720(host);
    QuitBoxOverTheChat(host, "lan/quit_box_over_the_chat");
    StepUntilTheClientEnds(host);
}

}  // namespace
