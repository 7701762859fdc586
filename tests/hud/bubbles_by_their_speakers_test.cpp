#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/head_talk.h"
#include "hud/world/hud_cover.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// Screen pixels that a bubble may stand past the edge of the view: none.
constexpr float kNoCut = 0.5f;

/// The yard at the size that the game is played at on a desktop, with the real play screen over it and the real tips
/// service handing out the bubbles.
class BubblesByTheirSpeakers : public GameTest {
protected:
    BubblesByTheirSpeakers() {
        game.ArriveHome();
        ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.Step(2);
    }

    static const engine::Camera& Camera() { return *engine::Camera::Main(); }
    static ITipsSystem& TipsSystem() { return *Systems().tipsSystem; }
    static CUIHeadTalk& BubbleOf(const engine::Node& speaker) {
        if (engine::Node* pPool = engine::Scenes::FindNode("HeadTalk")) {
            for (engine::Node* pChild : pPool->Children()) {
                CUIHeadTalk* pBubble = pChild->Get<CUIHeadTalk>();
                if (pBubble && pBubble->GetTargetTransform() == &speaker) return *pBubble;
            }
        }
        throw std::logic_error("no bubble over the speaker");
    }
    /// What the bubble covers on the screen, in pixels: its backing.
    static engine::Rect OnTheScreen(const CUIHeadTalk& bubble) {
        return ScreenRectOf(Camera(), bubble.GetNode().FindChild("Content/Bubble")->GetRect().WorldRect());
    }
    /// What the owner's name covers on the screen, in pixels: its words and the plate under them.
    static engine::Rect NameOnTheScreen(engine::Node& owner) {
        for (engine::WorldText* pText : owner.GetAllInChildren<engine::WorldText>()) {
            if (pText->GetSortingLayer() != engine::SortingLayer::UI || !pText->GetNode().IsActiveInHierarchy())
                continue;
            engine::Rect box = pText->WorldBounds();
            for (const engine::Renderer* pPart : pText->GetNode().GetAllInChildren<engine::Renderer>()) {
                if (pPart->GetSortingLayer() != engine::SortingLayer::UI) continue;
                box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
            }
            return ScreenRectOf(Camera(), box);
        }
        throw std::logic_error("no name over " + owner.Path());
    }
    static bool Seen(const CUIHeadTalk& bubble) {
        const auto* pGroup = bubble.GetNode().Get<engine::CanvasGroup>();
        return !pGroup || pGroup->alpha > 0;
    }
    static engine::Vec2 ScreenOf(const engine::Node& node) {
        return Camera().WorldToScreen(engine::Vec2(node.Position()));
    }
    /// The bubble stands over its speaker: it still spans him from side to side, and stands no further up or down
    /// than its own height from where it stood before a control was in its way.
    static void ExpectOverItsSpeaker(const CUIHeadTalk& bubble, const engine::Node& speaker, float fUnblockedY) {
        const engine::Rect rect = OnTheScreen(bubble);
        const float fSpeakerX = ScreenOf(speaker).x;
        EXPECT_TRUE(rect.min.x <= fSpeakerX && fSpeakerX <= rect.max.x)
            << "sent aside from its speaker: " << rect.min.x << ".." << rect.max.x << " over " << fSpeakerX;
        EXPECT_LE(std::abs(rect.Center().y - fUnblockedY), rect.Size().y + 0.5f) << "sent up or down from him";
    }
    /// A speaker who stands to the left of the middle of the screen and below it, and has begun a line: his bubble,
    /// and how far above him it stands where nothing is in its way, in pixels.
    struct sSaid {
        engine::Node& speaker;
        CUIHeadTalk& bubble;
        float fAboveHim;
    };
    sSaid SayLeftOfTheMiddle(std::string_view szLine, float fTyping) {
        engine::Node& speaker = Spawn("{}");
        const engine::Vec2 v2Middle = Camera().View().Center();
        speaker.SetPosition({v2Middle.x - 3, v2Middle.y - 1.5f, 0});
        game.Step(3);
        TipsSystem().ShowHeadTalk(&speaker, szLine);
        game.Pass(fTyping);
        CUIHeadTalk& bubble = BubbleOf(speaker);
        return {speaker, bubble, OnTheScreen(bubble).Center().y - ScreenOf(speaker).y};
    }
    static void ExpectWithinTheScreen(const CUIHeadTalk& bubble) {
        const engine::Rect view = ScreenRectOf(Camera(), Camera().View());
        const engine::Rect rect = OnTheScreen(bubble);
        EXPECT_GE(rect.min.x, view.min.x - kNoCut);
        EXPECT_GE(rect.min.y, view.min.y - kNoCut);
        EXPECT_LE(rect.max.x, view.max.x + kNoCut);
        EXPECT_LE(rect.max.y, view.max.y + kNoCut) << "cut at the top of the screen";
    }
};

// A newcomer saw a guard's line stand far off beside the attack stick and read it as another's, and one moved from
// under the save button out over the next man: a bubble that reaches under a control steps off it only as far as it
// still stands over its speaker, and else stays there and goes under the control, as a name does; it is seen again
// once it is clear.
TEST_F(BubblesByTheirSpeakers, ABubbleThatReachesUnderAControlStaysOverItsSpeakerAndGoesUnderIt) {
    const engine::Camera& camera = Camera();
    engine::Node& speaker = Spawn("{}");
    const engine::Vec2 v2InTheMiddle = camera.View().Center() + engine::Vec2{0, -1.5f};
    // How far the bubble reaches under the control, in its own heights, from the side of the middle of the screen,
    // and whether a step that keeps it over its speaker clears it: under the save button the small map lies too
    // close below for one, and under the status band the tasks.
    const struct {
        const char* szControl;
        float fUnder;
        bool bClears;
    } listCase[] = {{"Joystick_Attack/Back", 0.3f, true},
                    {"Joystick_Attack/Back", 1.5f, false},
                    {"Panel_Status", 0.3f, false},
                    {"Panel_Status", 1.5f, false},
                    {"Bt_Save", 0.3f, false},
                    {"Bt_Save", 1.5f, false}};
    for (const auto& [szControl, fUnder, bClears] : listCase) {
        {
            SCOPED_TRACE(fmt::format("{}, {} heights under it", szControl, fUnder));
            speaker.SetPosition({v2InTheMiddle.x, v2InTheMiddle.y, 0});
            game.Step();
            TipsSystem().ShowHeadTalk(&speaker, "Halt! Who goes there?");
            game.Pass(1.2f);
            CUIHeadTalk& bubble = BubbleOf(speaker);
            ASSERT_TRUE(Seen(bubble));
            const engine::Rect free = OnTheScreen(bubble);
            const float fAboveHim = free.Center().y - ScreenOf(speaker).y;

            const engine::Rect control = game.Shown(szControl).GetRect().WorldRect();
            const bool bFromBelow = control.Center().y > free.Center().y;
            const float fDepth = free.Size().y * fUnder;
            const float fBubbleY =
                bFromBelow ? control.min.y + fDepth - free.Size().y / 2 : control.max.y - fDepth + free.Size().y / 2;
            const engine::Vec2 v2Speaker{control.Center().x, fBubbleY - fAboveHim};
            speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Speaker), 0});
            game.Step(3);

            ExpectOverItsSpeaker(bubble, speaker, fBubbleY);
            ExpectWithinTheScreen(bubble);
            const bool bUnder = control.Overlaps(OnTheScreen(bubble));
            EXPECT_EQ(Seen(bubble), !bUnder) << "seen over the control";
            EXPECT_EQ(bUnder, !bClears) << "a short step clears it";
            std::string szShot = fmt::format("hud/bubble_{}_{}", bUnder ? "under" : "by", szControl);
            std::ranges::replace(szShot.begin() + 4, szShot.end(), '/', '_');
            game.Screenshot(szShot);

            speaker.SetPosition({v2InTheMiddle.x, v2InTheMiddle.y, 0});
            game.Step(3);
            EXPECT_TRUE(Seen(bubble)) << "seen again once it is clear";
            bubble.Hide();
        }
    }
}

// The playtest met a bubble cut at the top of the screen: one said by a speaker near the top edge, below the save,
// shop and settings buttons, comes down within the screen, and there either stands clear of the buttons over him or
// goes under them, never out over someone else.
TEST_F(BubblesByTheirSpeakers, ABubbleAtTheTopEdgeStaysWithinTheScreenAndOverItsSpeaker) {
    const engine::Camera& camera = Camera();
    const engine::Rect view = camera.View();
    for (const char* szControl : {"Bt_Save", "Bt_SteamSetting", "Panel_Status"}) {
        SCOPED_TRACE(szControl);
        const float fX = camera.ScreenToWorld(game.PositionOf(szControl)).x;
        engine::Node& speaker = Spawn(fmt::format("at: [{}, {}]", fX, view.max.y - 0.3f));
        TipsSystem().ShowHeadTalk(&speaker, "Up here! Look up here, by the wall!");
        game.Pass(2);
        CUIHeadTalk& bubble = BubbleOf(speaker);
        ExpectWithinTheScreen(bubble);
        const engine::Rect rect = OnTheScreen(bubble);
        const float fSpeakerX = ScreenOf(speaker).x;
        EXPECT_TRUE(rect.min.x <= fSpeakerX && fSpeakerX <= rect.max.x) << "sent aside from its speaker";
        const engine::Rect control = game.Shown(szControl).GetRect().WorldRect();
        EXPECT_EQ(Seen(bubble), !control.Overlaps(rect)) << "seen over the control";
        if (szControl == std::string_view("Bt_Save")) game.Screenshot("hud/bubble_at_the_top_edge");
        speaker.Destroy();
        game.Step(2);
    }
}

// A bubble held at the top of the screen while its speaker walked on out of sight read as the line of the man who
// stood there: one whose speaker has left the view goes with him, and is hidden while a piece of it would still show
// cut at the edge; he comes back and it is seen over him again.
TEST_F(BubblesByTheirSpeakers, ABubbleGoesOffTheScreenWithItsSpeakerAndIsNeverCutAtTheEdge) {
    const engine::Rect view = Camera().View();
    engine::Node& speaker = Spawn(fmt::format("at: [{}, {}]", view.Center().x, view.Center().y));
    TipsSystem().ShowHeadTalk(&speaker, "I am off over the hill, then.");
    game.Pass(1);
    CUIHeadTalk& bubble = BubbleOf(speaker);
    const engine::Rect screen = ScreenRectOf(Camera(), view);
    // Just off the top, where the bubble would be held at the edge; just off the right, where half of it would show.
    for (const engine::Vec2& v2Off :
         {engine::Vec2{view.Center().x, view.max.y + 0.4f}, engine::Vec2{view.max.x + 0.3f, view.Center().y}}) {
        SCOPED_TRACE(fmt::format("off at {}, {}", v2Off.x, v2Off.y));
        speaker.SetPosition({v2Off.x, v2Off.y, 0});
        game.Step(3);
        const engine::Rect rect = OnTheScreen(bubble);
        EXPECT_FALSE(Seen(bubble) && rect.Overlaps(screen)) << "held or cut at the edge";
        game.Screenshot(v2Off.x > view.max.x ? "hud/bubble_of_a_speaker_off_the_side"
                                             : "hud/bubble_of_a_speaker_off_the_top");

        speaker.SetPosition({view.Center().x, view.Center().y, 0});
        game.Step(3);
        EXPECT_TRUE(Seen(bubble)) << "seen again over him";
        ExpectWithinTheScreen(bubble);
    }
}

// The playtest met Little Bean's line half under the weapon disc as she ran round the well, and a line in the square
// half behind the diamond and the settings buttons: the play screen's cover saw where her bubble stood a frame before.
// A bubble that runs with its speaker past the controls, the use button among them, is, in every frame drawn, wholly
// clear of each of them or not seen.
TEST_F(BubblesByTheirSpeakers, ABubbleThatRunsPastTheControlsIsNeverDrawnAcrossOne) {
    const engine::Camera& camera = Camera();
    // A point by Ahe brings the use button up, with its line to the point: the playtest saw a sentry's line over it.
    const engine::Vec3 v3Ahe = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode().Position();
    Spawn(fmt::format("at: [{}, {}]\nCircleCollider: {{radius: 0.5, trigger: true}}\nCOperatePoint: {{}}",
                      v3Ahe.x + 0.5f, v3Ahe.y));
    game.Pass(0.6f);
    ASSERT_TRUE(game.IsShown("Joystick_Operate"));
    engine::Node& speaker = Spawn("{}");
    constexpr int kSteps = 120;
    for (const char* szControl : {"Panel_Weapon", "Panel_SmallMap", "Joystick_Attack/Back", "Panel_Status",
                                  "Panel_Task", "Bt_Shop", "Bt_SteamSetting", "Joystick_Operate"}) {
        engine::Rect control = *DrawnOfHudPart(game.Shown(szControl), eHudPartDrawn::Shown);
        // The use button's key stands out past its round.
        if (engine::Node* pKey = game.Shown(szControl).FindChild("Panel_KeyCode")) {
            const engine::Rect key = pKey->GetRect().WorldRect();
            control = {glm::min(control.min, key.min), glm::max(control.max, key.max)};
        }
        // Across it through its middle, and down over it from above.
        const struct {
            engine::Vec2 v2From, v2To;
        } listRun[] = {{{control.min.x - 250, control.Center().y - 40}, {control.max.x + 250, control.Center().y - 40}},
                       {{control.Center().x, control.min.y - 150}, {control.Center().x, control.max.y + 100}}};
        for (const auto& [v2From, v2To] : listRun) {
            SCOPED_TRACE(fmt::format("{}, from {}, {}", szControl, v2From.x, v2From.y));
            speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(v2From), 0});
            game.Step();
            TipsSystem().ShowHeadTalk(&speaker, "Can't catch me! Round the well again!");
            game.Pass(0.5f);
            CUIHeadTalk& bubble = BubbleOf(speaker);
            int nDrawnAcross = 0;
            bool bShot = false;
            for (int nStep = 0; nStep <= kSteps; ++nStep) {
                const engine::Vec2 v2At = v2From + (v2To - v2From) * (static_cast<float>(nStep) / kSteps);
                speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(v2At), 0});
                game.Step();
                const engine::Rect rect = OnTheScreen(bubble);
                if (Seen(bubble) && control.Overlaps(rect)) ++nDrawnAcross;
                if (!bShot && szControl == std::string_view("Panel_Weapon") && !Seen(bubble)) {
                    game.Screenshot("hud/bubble_running_under_the_weapon_disc");
                    bShot = true;
                }
            }
            EXPECT_EQ(nDrawnAcross, 0) << "frames drawn across the control";
            bubble.Hide();
            game.Step(2);
        }
    }
}

// The playtest saw a sentry's line over the use button: the button comes up where a bubble already stands, and the
// cover had measured the play screen before the button came up in that frame. In no frame is the bubble drawn across
// the button, or across its line to the point, as either comes and goes.
TEST_F(BubblesByTheirSpeakers, ABubbleNeverLiesOverTheUseButtonOrItsLine) {
    const engine::Camera& camera = Camera();
    engine::Node& button = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Joystick_Operate");
    const engine::Rect spot = button.GetRect().WorldRect();
    engine::Node& speaker = Spawn("{}");
    TipsSystem().ShowHeadTalk(&speaker, "Halt! Who goes there?");
    const auto PlaceOver = [&] {
        // Its bubble right over the middle of where the button comes up.
        CUIHeadTalk& bubble = BubbleOf(speaker);
        const float fAboveHim = OnTheScreen(bubble).Center().y - ScreenOf(speaker).y;
        speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(spot.Center() - engine::Vec2{0, fAboveHim}), 0});
    };
    game.Step();
    PlaceOver();
    game.Pass(1.5f);
    PlaceOver();
    game.Step(2);
    CUIHeadTalk& bubble = BubbleOf(speaker);
    ASSERT_FALSE(game.IsShown("Joystick_Operate"));
    ASSERT_TRUE(Seen(bubble) && spot.Overlaps(OnTheScreen(bubble))) << "seen where the button comes up";
    const engine::Vec3 v3Ahe = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode().Position();
    engine::Node& point = Spawn(fmt::format(
        "at: [{}, {}]\nCircleCollider: {{radius: 0.5, trigger: true}}\nCOperatePoint: {{}}", v3Ahe.x + 0.5f, v3Ahe.y));
    int nDrawnAcross = 0;
    bool bCameUp = false;
    for (int nFrame = 0; nFrame < 90; ++nFrame) {
        game.Step();
        const auto* pGroup = button.Get<engine::CanvasGroup>();
        const bool bDrawn = button.IsActiveInHierarchy() && (!pGroup || pGroup->alpha > 0);
        bCameUp = bCameUp || bDrawn;
        if (!bDrawn) continue;
        const std::optional<engine::Rect> drawn = DrawnOfHudPart(button, eHudPartDrawn::Shown);
        if (drawn && Seen(bubble) && drawn->Overlaps(OnTheScreen(bubble))) ++nDrawnAcross;
    }
    ASSERT_TRUE(bCameUp);
    EXPECT_EQ(nDrawnAcross, 0) << "frames drawn across the use button";
    game.Screenshot("hud/bubble_under_the_use_button");

    // Over the middle of the line from the button to the point, where it crosses a bubble: the bubble steps off it,
    // or goes under it.
    engine::Node& line = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode()->Find("Line_Operate");
    ASSERT_TRUE(line.IsActiveInHierarchy());
    const auto Crosses = [&](const engine::Rect& rect) {
        const engine::Rect local = line.GetRect().LocalRect();
        for (int nAt = 0; nAt <= 100; ++nAt) {
            const float fX = local.min.x + local.Size().x * static_cast<float>(nAt) / 100;
            if (rect.Contains(engine::Vec2(line.ToWorld({fX, local.Center().y, 0})))) return true;
        }
        return false;
    };
    const engine::Rect local = line.GetRect().LocalRect();
    const engine::Vec2 v2Middle(line.ToWorld({local.Center().x, local.Center().y, 0}));
    const float fAboveHim = OnTheScreen(bubble).Center().y - ScreenOf(speaker).y;
    speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Middle - engine::Vec2{0, fAboveHim}), 0});
    game.Step(3);
    EXPECT_FALSE(Seen(bubble) && Crosses(OnTheScreen(bubble))) << "drawn across the button's line";
    game.Screenshot("hud/bubble_by_the_use_buttons_line");
    point.Destroy();
    game.Step(3);
    EXPECT_TRUE(Seen(bubble)) << "seen again once the button has gone";
}

// The playtest met a line laid over "Little Bean (60)" and one over Ahe's own name, so that neither could be told: a
// bubble that would lie on a name steps or climbs off it, and still stands over its speaker.
TEST_F(BubblesByTheirSpeakers, ABubbleLeavesTheNamesAroundItsSpeakerToBeRead) {
    const engine::Camera& camera = Camera();
    engine::Node& ahe = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    engine::Node& bean = Spawn("from: combat/creatures/little_bean");
    const engine::Vec2 v2Middle = camera.View().Center();
    bean.SetPosition({v2Middle.x + 3, v2Middle.y - 1, 0});
    const auto [speaker, bubble, fAboveHim] = SayLeftOfTheMiddle("Has anyone seen my goat?", 1.2f);
    for (engine::Node* pOwner : {&bean, &ahe}) {
        SCOPED_TRACE(pOwner == &ahe ? "Ahe" : "Little Bean");
        // Where the bubble would lie on the middle of the name, or a little to its side or below it.
        for (const engine::Vec2& v2Off : {engine::Vec2{0, 0}, engine::Vec2{30, -8}, engine::Vec2{-40, 6}}) {
            SCOPED_TRACE(fmt::format("{} px aside, {} up", v2Off.x, v2Off.y));
            engine::Rect onName{};
            for (int nFrame = 0; nFrame < 4; ++nFrame) {
                onName = NameOnTheScreen(*pOwner);
                const engine::Vec2 v2Speaker = onName.Center() + v2Off - engine::Vec2{0, fAboveHim};
                speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Speaker), 0});
                game.Step();
            }
            ASSERT_TRUE(Seen(bubble));
            const engine::Rect rect = OnTheScreen(bubble);
            EXPECT_FALSE(rect.Overlaps(NameOnTheScreen(*pOwner))) << "laid over the name";
            const float fSpeakerX = ScreenOf(speaker).x;
            EXPECT_TRUE(rect.min.x <= fSpeakerX && fSpeakerX <= rect.max.x) << "sent aside from its speaker";
            if (v2Off == engine::Vec2{0, 0})
                game.Screenshot(pOwner == &ahe ? "hud/bubble_by_ahes_name" : "hud/bubble_by_little_beans_name");
        }
    }
}

}  // namespace

namespace {

/// How much of the bubble is seen.
float SeenShare(const CUIHeadTalk& bubble) {
    const auto* pGroup = bubble.GetNode().Get<engine::CanvasGroup>();
    return pGroup ? pGroup->alpha : 1;
}

// The playtest saw two lines of the townsfolk said near the top of the square lie one on the other: the second
// climbed over the first, and the edge of the screen brought it back down onto it. There the second steps aside,
// so that both stand side by side, within the screen and over their speakers.
TEST_F(BubblesByTheirSpeakers, TwoLinesSaidNearTheTopEdgeStandSideBySide) {
    const engine::Camera& camera = Camera();
    const engine::Rect view = camera.View();
    const float fMiddleX = view.Center().x;
    for (const float fApart : {2.0f, 3.0f}) {
        SCOPED_TRACE(fmt::format("{} apart", fApart));
        engine::Node& first = Spawn(fmt::format("at: [{}, {}]", fMiddleX - fApart / 2, view.max.y - 0.4f));
        engine::Node& second = Spawn(fmt::format("at: [{}, {}]", fMiddleX + fApart / 2, view.max.y - 0.5f));
        TipsSystem().ShowHeadTalk(&first, "They say there's trouble at the bridge again.");
        TipsSystem().ShowHeadTalk(&second, "The well water's cold today.");
        game.Pass(2);
        const CUIHeadTalk& one = BubbleOf(first);
        const CUIHeadTalk& other = BubbleOf(second);
        EXPECT_FALSE(OnTheScreen(one).Overlaps(OnTheScreen(other))) << "one line lies on the other";
        for (const auto& [pBubble, pSpeaker] : {std::pair{&one, &first}, std::pair{&other, &second}}) {
            ExpectWithinTheScreen(*pBubble);
            const engine::Rect rect = OnTheScreen(*pBubble);
            const float fSpeakerX = ScreenOf(*pSpeaker).x;
            EXPECT_TRUE(rect.min.x <= fSpeakerX && fSpeakerX <= rect.max.x) << "sent aside from its speaker";
        }
        if (fApart == 2.0f) game.Screenshot("hud/two_bubbles_at_the_top_edge");
        first.Destroy();
        second.Destroy();
        game.Pass(8);
    }
}

// In the ring a third line came down where two stood side by side near the top of the screen, and the parting gave up:
// three or four who speak at once up there stand side by side within the screen, in the order of their speakers, and
// none lies on another in any frame, however close together they stand; each stands over whoever says it wherever
// there is room for that.
TEST_F(BubblesByTheirSpeakers, ThreeOrFourLinesSaidNearTheTopEdgeAllStandSideBySide) {
    const engine::Rect view = Camera().View();
    const float fMiddleX = view.Center().x;
    const std::array<std::string_view, 4> listLine{"Eyes on me, not the crowd!", "Twenty coins paid. Let's fight!",
                                                   "Go on, hit him!", "Mind his left!"};
    struct sCrowd {
        const char* szName;
        std::vector<float> listX;
        bool bRoomOverEach;
    };
    for (const sCrowd& crowd :
         {sCrowd{"three apart", {-2.5f, 0, 2.5f}, true}, sCrowd{"four", {-3, -1, 1, 3}, true},
          sCrowd{"three close", {-1.0f, 0, 0.8f}, false}, sCrowd{"three on two spots", {0, 0, 1.5f}, false}}) {
        SCOPED_TRACE(crowd.szName);
        std::vector<engine::Node*> listSpeaker;
        for (std::size_t n = 0; n < crowd.listX.size(); ++n) {
            listSpeaker.push_back(
                &Spawn(fmt::format("at: [{}, {}]", fMiddleX + crowd.listX[n], view.max.y - 0.4f - 0.05f * float(n))));
            TipsSystem().ShowHeadTalk(listSpeaker.back(), listLine[n]);
        }
        int nFrames = 0, nCovered = 0;
        for (int nFrame = 0; nFrame < 120; ++nFrame) {
            game.Step();
            std::vector<engine::Rect> listShown;
            for (const engine::Node* pSpeaker : listSpeaker) {
                const CUIHeadTalk& bubble = BubbleOf(*pSpeaker);
                if (!bubble.IsWorking()) continue;
                listShown.push_back(OnTheScreen(bubble));
            }
            ++nFrames;
            for (std::size_t i = 0; i < listShown.size(); ++i) {
                for (std::size_t j = i + 1; j < listShown.size(); ++j) nCovered += listShown[i].Overlaps(listShown[j]);
            }
        }
        EXPECT_EQ(nCovered, 0) << "times one line lay on another, in " << nFrames << " frames";
        // Two on one spot may stand either way round.
        std::optional<engine::Rect> westerly;
        for (std::size_t n = 0; n < listSpeaker.size(); ++n) {
            const CUIHeadTalk& bubble = BubbleOf(*listSpeaker[n]);
            ExpectWithinTheScreen(bubble);
            const engine::Rect rect = OnTheScreen(bubble);
            if (westerly && crowd.listX[n] > crowd.listX[n - 1])
                EXPECT_GT(rect.min.x, westerly->min.x) << "out of the order of their speakers";
            westerly = rect;
            if (!crowd.bRoomOverEach) continue;
            const float fSpeakerX = ScreenOf(*listSpeaker[n]).x;
            EXPECT_TRUE(rect.min.x - kNoCut <= fSpeakerX && fSpeakerX <= rect.max.x + kNoCut)
                << "sent aside from its speaker: " << rect.min.x << ".." << rect.max.x << " over " << fSpeakerX;
        }
        game.Screenshot(fmt::format("hud/bubbles_at_the_top_edge_{}", crowd.szName));
        for (engine::Node* pSpeaker : listSpeaker) pSpeaker->Destroy();
        game.Pass(8);
    }
}

// The playtest saw the boar's "(The boar paws the ground)" over the whole of Ahe, the boar just before her, and a
// townsman's line over her in the square: a bubble steps off her where a short step does, and one that still lies on
// her, whoever says it, lets her be seen through it, as another's name does.
TEST_F(BubblesByTheirSpeakers, AnothersLineNeverHidesAhe) {
    const engine::Camera& camera = Camera();
    engine::Node& ahe = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    const auto [speaker, bubble, fAboveHim] = SayLeftOfTheMiddle("(The boar paws the ground)", 1.5f);
    const std::optional<engine::Rect> drawn = BodyBox(ahe);
    ASSERT_TRUE(drawn);
    const engine::Rect body = ScreenRectOf(camera, *drawn);
    // Where the bubble would lie on the middle of her, a little to her side, or over her head; the speaker stands just
    // before her in each, lower on the screen.
    for (const engine::Vec2& v2Off : {engine::Vec2{0, 0}, engine::Vec2{25, -6}, engine::Vec2{-20, 12}}) {
        SCOPED_TRACE(fmt::format("{} px aside, {} up", v2Off.x, v2Off.y));
        for (int nFrame = 0; nFrame < 4; ++nFrame) {
            const engine::Vec2 v2Speaker = body.Center() + v2Off - engine::Vec2{0, fAboveHim};
            speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Speaker), 0});
            game.Step();
        }
        ASSERT_LT(speaker.Position().y, ahe.Position().y) << "he stands before her";
        const engine::Rect rect = OnTheScreen(bubble);
        if (rect.Overlaps(body)) {
            EXPECT_LE(SeenShare(bubble), 0.5f) << "his line hides her";
        } else {
            EXPECT_EQ(SeenShare(bubble), 1) << "clear of her it is whole";
        }
        if (v2Off == engine::Vec2{0, 0}) game.Screenshot("hud/bubble_before_ahe");
    }
}

// The playtest picked up wood as a sentry beside her called out, and his line lay over the words and the bar of her
// work over her head. A line steps off the work in her hands as off her, or lets it be seen through it.
TEST_F(BubblesByTheirSpeakers, AnothersLineLeavesTheWorkInHerHandsToBeRead) {
    const engine::Camera& camera = Camera();
    engine::Node& ahe = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    // Her bar and its words up over her head, as picking up wood puts them there.
    engine::Node* pWork = ahe.Find("OperateBar");
    ASSERT_NE(pWork, nullptr);
    pWork->SetActive(true);
    pWork->Find<engine::Text>("Lb_Tips")->SetText("Pick up branches");
    game.Step(2);
    const engine::Rect work = ScreenRectOf(camera, pWork->GetRect().WorldRect());
    const auto [speaker, bubble, fAboveHim] = SayLeftOfTheMiddle("Who's there? Oh, one of ours.", 1.5f);
    // Where his line would lie on her bar, beside her at the height of her head, or a little to either side.
    for (const float fAside : {0.0f, 40.0f, -40.0f}) {
        SCOPED_TRACE(fmt::format("{} px aside", fAside));
        for (int nFrame = 0; nFrame < 4; ++nFrame) {
            const engine::Vec2 v2Speaker = work.Center() + engine::Vec2{fAside, -fAboveHim};
            speaker.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Speaker), 0});
            game.Step();
        }
        ASSERT_TRUE(pWork->IsActiveInHierarchy()) << "still at work";
        if (OnTheScreen(bubble).Overlaps(work)) {
            EXPECT_LE(SeenShare(bubble), 0.5f) << "his line hides her work";
        } else {
            EXPECT_EQ(SeenShare(bubble), 1) << "clear of it it is whole";
        }
        if (fAside == 0) game.Screenshot("hud/bubble_by_the_work_in_hand");
    }
}

}  // namespace

namespace {

// The playtest saw a townswoman's line at the top of the square pressed against the name of Little Bean beside her:
// the edge of the screen held the line down, so it could not climb over the name, and the two touched. There it steps
// aside of the name, as of another line, still over its speaker and within the screen; where the name comes onto its
// middle, no step that keeps it over its speaker clears it, and the line climbs nowhere and stays.
TEST_F(BubblesByTheirSpeakers, ALineHeldDownByTheTopEdgeStepsAsideOfANameBesideIt) {
    const engine::Camera& camera = Camera();
    const engine::Rect view = camera.View();
    engine::Node& speaker = Spawn(fmt::format("at: [{}, {}]", view.Center().x - 1.5f, view.max.y - 0.4f));
    engine::Node& bean = Spawn("from: combat/creatures/little_bean");
    bean.SetPosition({view.Center().x + 4, view.Center().y, 0});
    game.Step(3);
    TipsSystem().ShowHeadTalk(&speaker, "Ahe, come and have a look!");
    game.Pass(2);
    const CUIHeadTalk& bubble = BubbleOf(speaker);
    const engine::Rect alone = OnTheScreen(bubble);
    // His name a little way onto the line's right end, or just short of it, level with its top half.
    for (const float fOnto : {12.0f, 2.0f, -2.0f, -6.0f}) {
        SCOPED_TRACE(fmt::format("{} px onto the line", fOnto));
        for (int nFrame = 0; nFrame < 6; ++nFrame) {
            const engine::Rect name = NameOnTheScreen(bean);
            const engine::Vec2 v2Want{alone.max.x - fOnto + name.Size().x / 2, alone.max.y - name.Size().y / 2 - 4};
            const engine::Vec2 v2Bean = ScreenOf(bean) + v2Want - name.Center();
            bean.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Bean), 0});
            game.Step();
        }
        ASSERT_TRUE(Seen(bubble));
        const engine::Rect rect = OnTheScreen(bubble);
        const engine::Rect name = NameOnTheScreen(bean);
        ASSERT_GT(name.max.y, rect.min.y) << "his name is not level with the line";
        EXPECT_GE(name.min.x - rect.max.x, 8.0f) << "the line lies on his name or is pressed against it";
        ExpectWithinTheScreen(bubble);
        const float fSpeakerX = ScreenOf(speaker).x;
        EXPECT_TRUE(rect.min.x <= fSpeakerX && fSpeakerX <= rect.max.x) << "sent aside from its speaker";
        if (fOnto == 2.0f) game.Screenshot("hud/bubble_by_a_name_at_the_top_edge");
    }
}

}  // namespace
