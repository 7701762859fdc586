#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/cut_at_windows.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kHudOrder = static_cast<int>(eUIWnd::UI_Game_Input_MainCharacter);

/// The real game at home, with its own tips and windows, at the size and in the language that the playtest played it.
class HudUnderWindows : public GameTest {
protected:
    HudUnderWindows() {
        game.ArriveHome();
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
        ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
        game.Pass(0.3f);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    engine::Node& HudRoot() const { return *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode(); }
    std::vector<sSeen> SeenOfTheHud() const {
        return SeenGraphics([&](const engine::Node& node) { return Below(node, HudRoot()); });
    }
    static std::vector<sSeen> SeenOfWindows() { return SeenOfWindowsAbove(kHudOrder); }
    /// Each part of the play screen that is seen where a window over it is seen too.
    std::vector<std::string> CutAtAWindow() const { return CutAtWindowsAbove(HudRoot(), kHudOrder); }
    std::vector<std::string> SeenPaths() const {
        std::vector<std::string> listPath;
        for (const sSeen& part : SeenOfTheHud()) listPath.push_back(part.pNode->Path());
        std::ranges::sort(listPath);
        return listPath;
    }

    /// Walks up to the point with the keys and works it with F.
    void UseWithF(const char* szPoint) {
        WalkUpToWithKeys(game, hero->GetNode(), *engine::Scenes::FindNode(szPoint), 0.6f);
        PressF();
    }
    void PressF() {
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
        game.Pass(0.3f);
        game.Press(engine::Key::F);
    }

    CEntity* hero = nullptr;
};

struct sWindowCase {
    const char* szName;
    eUIWnd eWnd;
    std::function<void()> open;
    std::function<void()> close;
    /// Where the window is always shown, the part of it that comes and goes.
    const char* szShownPart = nullptr;
};

// A newcomer at 1280x720 saw the place's name, the bag button, the small map, the boot button, the weapon disc and the
// use button cut at the frames of the bag, the loot window, a tip box, the sleep box and the quit box, and then the use
// button and the weapon disc cut at the card of a map got from a chest, which is built on no common frame: while a
// window stands over a part of the play screen, that part is away, and the parts clear of it stay; all come back once
// the window has gone.
TEST_F(HudUnderWindows, APartOfThePlayScreenIsWholeOrAwayUnderEveryWindowAndBackAfter) {
    const auto Escape = [this] { game.Press(engine::Key::Escape); };
    const sWindowCase listCase[] = {
        {"bag", eUIWnd::UI_Game_Character, [this] { game.Click("Bt_Bag"); }, Escape},
        {"loot", eUIWnd::UI_Game_Collect, [this] { UseWithF("OpenChest"); }, Escape},
        {"tip_box", eUIWnd::UI_Game_TipsWnd,
         [] {
             Systems().tipsSystem->ShowWndTips(eTipsUrgentType::Normal, "Old Pine's chest",
                                               "The lid is stuck. Come back with a crowbar.");
         },
         [this] { game.Click("UI_Game_TipsWnd/Bt_No"); }},
        {"sleep_box", eUIWnd::UI_Game_Sleep,
         [this] {
             IClockSystem& clock = *Systems().clockSystem;
             clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + 16 * kSecondsPerHour);
             // Up to Grandmother's bed behind the house door. The chest beside it, with the loot still in it, answers
             // F there first: the bed is worked as its point is when the button shows it.
             WalkRoundWithKeys(game, hero->GetNode(), {20, 17.2f}, {.fReach = 0.3f});
             engine::Scenes::FindNode("Bed")->Get<COperatePoint>()->ReqOnClickOperatePoint();
         },
         [this] { game.Click("UI_Game_Sleep/Bt_Cancel"); }},
        {"quit_box", eUIWnd::UI_Game_TipsWnd, Escape, Escape},
        // Old Pine's chest hands over its map on a card of its own, with the use button up beside the chest.
        {"map_card", eUIWnd::UI_Game_TipsImportant,
         [this] {
             WalkUpToWithKeys(game, hero->GetNode(), *engine::Scenes::FindNode("OpenChest"), 0.6f);
             game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
             Systems().tipsSystem->ShowImportantTips_Map(kQuarryMap);
         },
         [this] { game.Click("Panel_Map/Card/Bt_Close"); }, "Panel_Map/Card"},
        // The lines of the latest pick-ups stand below the stack's own place, across the foot of the quit box; they
        // leave on their own, so this comes last.
        {"quit_box_over_pick_ups", eUIWnd::UI_Game_TipsWnd,
         [&] {
             for (int n = 1; n <= 3; ++n) Systems().tipsSystem->ShowDropTips(kStone, n);
             game.Pass(0.3f);
             Escape();
         },
         Escape},
    };
    ASSERT_TRUE(hero);
    for (const sWindowCase& each : listCase) {
        SCOPED_TRACE(each.szName);
        game.Pass(0.3f);
        const std::vector<std::string> listBefore = SeenPaths();
        ASSERT_FALSE(listBefore.empty());

        const auto shown = [&] { return each.szShownPart ? game.IsShown(each.szShownPart) : IsWndVisible(each.eWnd); };
        each.open();
        game.StepUntil(shown, 3);
        game.Pass(0.4f);
        game.Screenshot(std::string("hud/under_the_") + each.szName);
        EXPECT_THAT(CutAtAWindow(), testing::IsEmpty());
        if (each.eWnd != eUIWnd::UI_Game_Character && each.eWnd != eUIWnd::UI_Game_Collect) {
            EXPECT_FALSE(SeenOfTheHud().empty()) << "a box in the middle leaves the corners be";
        }

        each.close();
        game.StepUntil([&] { return !shown(); }, 3);
        game.Pass(0.3f);
        // The chest's use button may come up beside it.
        std::vector<std::string> listMissing;
        std::ranges::set_difference(listBefore, SeenPaths(), std::back_inserter(listMissing));
        // The notice of a new effect leaves on its own a while after it came.
        std::erase_if(listMissing, [](const std::string& szPath) {
            return szPath.find("Panel_BuffTips/Notice") != std::string::npos;
        });
        EXPECT_THAT(listMissing, testing::IsEmpty()) << "every part is back";
    }
}

/// Where the saving note is on the screen, once it has slid in.
engine::Rect SavingNote(Game& game) {
    game.StepUntil([] { return FindWnd(eUIWnd::UI_Common_SaveTips)->GetNode("Panel_Tips")->IsActiveInHierarchy(); }, 2);
    game.Pass(0.4f);
    return FindWnd(eUIWnd::UI_Common_SaveTips)->GetNode("Panel_Tips")->GetRect().WorldRect();
}

bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

/// Each seen part of a window, its frame or what it shows, that the note covers.
std::vector<std::string> CoveredByTheNote(const engine::Rect& note) {
    std::vector<std::string> listCovered;
    for (const sSeen& seen : SeenOfWindowsAbove(kHudOrder)) {
        if (Cuts(seen.rect, note)) listCovered.push_back(seen.pNode->Path());
    }
    return listCovered;
}

// A newcomer saw "Saved" drawn across a window's corner, and then, on the bag, standing over the bag's list: the saving
// note keeps its corner while a window leaves it free, and moves where it covers neither a window's frame nor what it
// shows while one comes there, wholly on the screen; once that window has gone, it is back in its corner.
TEST_F(HudUnderWindows, TheSavingNoteCoversNoWindowAndKeepsItsCornerWhileItCan) {
    game.Pass(0.3f);
    CGameSystem::Instance().SaveToDB(nullptr, true);
    const engine::Rect corner = SavingNote(game);
    game.StepUntil([] { return !FindWnd(eUIWnd::UI_Common_SaveTips)->GetNode("Panel_Tips")->IsActiveInHierarchy(); },
                   6);

    // The save window, opened from the play screen, leaves the corner free.
    game.Click("Bt_Save");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Save); }, 2);
    game.Pass(0.4f);
    game.Click("UI_Game_Save/Bt_SaveLocal");
    const engine::Rect beside = SavingNote(game);
    game.Screenshot("hud/saving_note_beside_the_save_window");
    EXPECT_EQ(beside, corner);
    EXPECT_THAT(CoveredByTheNote(beside), testing::IsEmpty());
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Save); }, 2);
    game.StepUntil([] { return !FindWnd(eUIWnd::UI_Common_SaveTips)->GetNode("Panel_Tips")->IsActiveInHierarchy(); },
                   6);

    // The bag reaches over the corner and nearly the whole screen: the note finds the strip that it leaves.
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); }, 2);
    game.Pass(0.4f);
    CGameSystem::Instance().SaveToDB(nullptr, true);
    const engine::Rect besideTheBag = SavingNote(game);
    game.Screenshot("hud/saving_note_beside_the_bag");
    EXPECT_THAT(CoveredByTheNote(besideTheBag), testing::IsEmpty());
    EXPECT_TRUE(Within(besideTheBag, {engine::Vec2{0}, engine::Vec2{1280, 720}}));

    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); }, 2);
    game.Step(2);
    EXPECT_EQ(FindWnd(eUIWnd::UI_Common_SaveTips)->GetNode("Panel_Tips")->GetRect().WorldRect(), corner)
        << "back in its corner";
}

}  // namespace

namespace {

/// The floating tips that are seen now, where they are drawn.
std::vector<sSeen> SeenTips() {
    const engine::Node& tips = *FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode();
    return SeenGraphics([&](const engine::Node& node) { return Below(node, tips) && node.Name() != "Lb_Text"; });
}

/// Whether the tip rises from the paper over the title band: between the sides of the banner, up from above the foot of
/// the paper.
bool OverTheTitleBand(const engine::Rect& tip, const engine::Rect& paper, const engine::Rect& banner) {
    return tip.min.x >= banner.min.x && tip.max.x <= banner.max.x && tip.min.y >= paper.min.y;
}

/// Each seen tip that stands partly over a window with a frame, partly beside it or on its border, other than over
/// the title band.
std::vector<std::string> TipsHalfOverAFrame() {
    std::vector<std::string> listHalf;
    for (const CUIBase* pWnd : CUIMgr::Instance().GetShownWnds()) {
        engine::Node* pFrame = pWnd->GetOptionalNode("Widget_OpenEffect");
        engine::Node* pPaper = pFrame ? pFrame->FindChild("Paper") : nullptr;
        engine::Node* pBanner = pFrame ? pFrame->FindChild("Banner") : nullptr;
        if (!pPaper || !pFrame->IsActiveInHierarchy()) continue;
        const engine::Rect frame = pFrame->GetRect().WorldRect();
        const engine::Rect paper = pPaper->GetRect().WorldRect();
        const std::optional<engine::Rect> banner =
            pBanner ? std::optional(pBanner->GetRect().WorldRect()) : std::nullopt;
        for (const sSeen& tip : SeenTips()) {
            if (Cuts(tip.rect, frame) && !Within(tip.rect, paper) &&
                !(banner && OverTheTitleBand(tip.rect, paper, *banner)))
                listHalf.push_back(std::string(pWnd->GetRootNode()->Name()) + " at " + std::to_string(tip.rect.min.y));
        }
    }
    return listHalf;
}

// A newcomer saw "Received Club ×1" and "Fullness +40" rise over the bottom of the frame of the window in front. The
// tips are told over every window: each rises wholly over the window or wholly clear of it, never across its frame but
// over its title band, from its first frame to its last; with no window there, they rise from their own place at the
// foot of the screen.
TEST_F(HudUnderWindows, FloatingTipsRiseWhollyOverAWindowNeverAcrossItsFrame) {
    const auto Tell = [](const char* szText) { Systems().tipsSystem->ShowFlowTips(eTipsUrgentType::Normal, szText); };
    // Looks at every frame until the tip has gone, and tells of the first where it stands half over a frame.
    const auto RiseAway = [&](const char* szShot) {
        std::vector<std::string> listHalf;
        bool bShot = false;
        game.StepUntil(
            [&] {
                if (listHalf.empty()) listHalf = TipsHalfOverAFrame();
                if (!bShot && !SeenTips().empty()) game.Pass(0.5f), game.Screenshot(szShot), bShot = true;
                return SeenTips().empty();
            },
            12);
        EXPECT_THAT(listHalf, testing::IsEmpty()) << szShot;
    };
    game.Pass(0.3f);
    Tell("Fullness +40");
    game.Pass(0.2f);
    const engine::Rect rest = SeenTips().front().rect;
    RiseAway("hud/tip_with_no_window");

    // Told while the window is open, and seen until it has risen away; Escape closes the window.
    const auto OverAWindow = [&](eUIWnd eWnd, const std::function<void()>& open, const char* szText,
                                 const char* szShot) {
        open();
        game.StepUntil([&] { return IsWndVisible(eWnd); }, 3);
        game.Pass(0.4f);
        Tell(szText);
        RiseAway(szShot);
        game.Press(engine::Key::Escape);
        game.StepUntil([&] { return !IsWndVisible(eWnd); }, 2);
    };
    OverAWindow(eUIWnd::UI_Game_Character, [&] { game.Click("Bt_Bag"); }, "Fullness +40", "hud/tip_over_the_bag");
    OverAWindow(eUIWnd::UI_Game_Collect, [&] { UseWithF("OpenChest"); }, "Received Club ×1", "hud/tip_over_the_loot");

    game.Pass(0.3f);
    Tell("Fullness +40");
    game.Pass(0.2f);
    EXPECT_EQ(SeenTips().front().rect.min.y, rest.min.y) << "back at its own place";
}

}  // namespace
