#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/head_talk.h"
#include "hud/world/hud_cover.h"
#include "hud/world/world_mark.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/point_displays.h"

namespace {

const engine::Camera& Camera() {
    return *engine::Camera::Main();
}

/// The names of the world that are seen now, as the screen shows them in pixels: the words with their plate.
std::vector<std::pair<std::string, engine::Rect>> NamesSeen() {
    std::vector<std::pair<std::string, engine::Rect>> list;
    for (const engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        const engine::Node& name = pText->GetNode();
        if (pText->GetSortingLayer() != engine::SortingLayer::UI || !name.IsActiveInHierarchy()) continue;
        if (pText->GetColor().a <= 0 || pText->GetText().empty()) continue;
        engine::Rect box = pText->WorldBounds();
        for (const engine::Renderer* pPart : name.GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || pPart->GetSortingLayer() != engine::SortingLayer::UI)
                continue;
            box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
        }
        list.emplace_back(pText->GetText(), ScreenRectOf(Camera(), box));
    }
    return list;
}

/// The speech bubbles that are up and seen, as the screen shows their backings in pixels.
std::vector<engine::Rect> BubblesSeen() {
    std::vector<engine::Rect> list;
    for (CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
        const auto* pGroup = pBubble->GetNode().Get<engine::CanvasGroup>();
        if (pGroup && pGroup->alpha <= 0) continue;
        engine::Node* pContent = pBubble->GetNode().FindChild("Content");
        engine::Node* pBacking = pContent ? pContent->FindChild("Bubble") : nullptr;
        if (!pBubble->IsWorking() || !pBacking || !pBacking->IsActiveInHierarchy()) continue;
        list.push_back(ScreenRectOf(Camera(), pBacking->GetRect().WorldRect()));
    }
    return list;
}

/// The cards at the top of the screen that are up, by what they say.
std::map<std::string, int> CardsUp() {
    std::map<std::string, int> cards;
    for (auto* pCard : engine::Scenes::FindNode("Panel_Notify")->GetAllInChildren<CUIInputNotifyItem>()) {
        if (pCard->GetNode().IsActiveInHierarchy() && !pCard->GetNode().IsDoomed() && pCard->m_pLb_Name)
            ++cards[pCard->m_pLb_Name->GetText()];
    }
    return cards;
}

/// Where the cards that are up are drawn on the screen, in pixels: one that slides in is seen only where it has come
/// in through the frame of the row that it slides into.
std::vector<engine::Rect> CardsOnTheScreen() {
    std::vector<engine::Rect> list;
    const engine::Node* pPanel = engine::Scenes::FindNode("Panel_Notify");
    for (auto* pCard : pPanel->GetAllInChildren<CUIInputNotifyItem>()) {
        engine::Node* pContent = pCard->GetNode().FindChild("Content");
        if (!pCard->GetNode().IsActiveInHierarchy() || pCard->GetNode().IsDoomed() || !pContent) continue;
        engine::Rect drawn = pContent->GetRect().WorldRect();
        for (const engine::Node* pUp = pContent; pUp && pUp != pPanel->Parent(); pUp = pUp->Parent()) {
            if (!pUp->Get<engine::Mask>() || !pUp->FindRect()) continue;
            const engine::Rect frame = pUp->FindRect()->WorldRect();
            drawn = {glm::max(drawn.min, frame.min), glm::min(drawn.max, frame.max)};
        }
        if (drawn.Size().x > 0 && drawn.Size().y > 0) list.push_back(drawn);
    }
    return list;
}

/// The pictures or words of that kind that a window shows, each no fainter than `fLeast`; none while it is down.
template <class TGraphic>
std::vector<TGraphic*> ShownBy(eUIWnd eWnd, float fLeast) {
    std::vector<TGraphic*> list;
    CUIBase* pWnd = FindWnd(eWnd);
    if (!pWnd || !pWnd->IsVisable()) return list;
    for (TGraphic* pPart : pWnd->GetRootNode()->template GetAllInChildren<TGraphic>()) {
        if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
        float fAlpha = pPart->GetColor().a;
        for (const engine::Node* pUp = &pPart->GetNode(); pUp; pUp = pUp->Parent()) {
            if (const auto* pGroup = pUp->template Get<engine::CanvasGroup>()) fAlpha *= pGroup->alpha;
        }
        if (fAlpha >= fLeast) list.push_back(pPart);
    }
    return list;
}

/// The lines of everyday feedback low on the screen that are still read, in pixels: their words and backings.
std::vector<engine::Rect> MessagesOnTheScreen() {
    std::vector<engine::Rect> list;
    for (engine::Text* pLine : ShownBy<engine::Text>(eUIWnd::UI_Game_Tips, 0.2f)) {
        engine::Node* pParent = pLine->GetNode().Parent();
        if (!pLine->GetText().empty() && pParent) list.push_back(pParent->GetRect().WorldRect());
    }
    return list;
}

/// The pins of the play screen that are seen, in pixels: their icons and arrows.
std::vector<engine::Rect> PinsOnTheScreen() {
    std::vector<engine::Rect> list;
    for (engine::Image* pPart : ShownBy<engine::Image>(eUIWnd::UI_Game_TrackPosition, 0.01f)) {
        engine::Node& part = pPart->GetNode();
        if (part.Name() == "Img_Icon" || part.Name() == "Img_Arrow") list.push_back(part.GetRect().WorldRect());
    }
    return list;
}

bool Meets(const engine::Rect& rect, const std::vector<engine::Rect>& list) {
    return std::ranges::any_of(list, [&](const engine::Rect& other) { return other.Overlaps(rect); });
}

/// Ahe in Lantern Town on a desktop's screen on the afternoon that she has put up the tent: Dashu the logger waits by
/// the square to be hired.
class LabelsInsideTheScreen : public SettingOutJourney {
protected:
    LabelsInsideTheScreen() : SettingOutJourney(sKept{"after_the_tent"}) { game.ResizeScreen(1280, 720); }
};

// The playtest saw "Dashu the logger" cut at the left edge of the screen as Ahe walked east from him across the
// square, and the tags of the boxing hall and of Uncle Tie came cut at the right edge. Every name is whole on the
// screen or not seen at all, whichever way its owner leaves.
TEST_F(LabelsInsideTheScreen, NamesAreWholeOrGoneAtTheEdgesAsSheCrossesTheSquare) {
    GoToTown();
    const engine::Rect screen{{0, 0}, engine::Screen::Size()};
    int nSeen = 0, nGone = 0;
    float fNearestTheEdge = screen.max.x, fShotAt = screen.max.x;
    std::vector<std::string> listCut;
    const auto look = [&] {
        bool bDashu = false;
        for (const auto& [szName, rect] : NamesSeen()) {
            if (!rect.Overlaps(screen)) continue;
            if (!screen.Contains(rect.min) || !screen.Contains(rect.max))
                listCut.push_back(fmt::format("{} at ({:.0f}, {:.0f})-({:.0f}, {:.0f})", szName, rect.min.x, rect.min.y,
                                              rect.max.x, rect.max.y));
            if (szName != "伐木工大树") continue;
            bDashu = true;
            // The last of him on the screen, as the playtest saw it.
            if (rect.min.x < std::min(fShotAt - 8, 120.0f)) {
                game.Screenshot("journeys/labels_dashu_at_the_left_edge");
                fShotAt = rect.min.x;
            }
            fNearestTheEdge = std::min(fNearestTheEdge, rect.min.x);
        }
        (bDashu ? nSeen : nGone) += 1;
        return false;
    };
    // A little below his name's height, where it passes between the task panel and the round buttons to the edge.
    WalkWithKeys(game, hero->GetNode(), {10, 9.0f});
    for (const float fX : {14.0f, 16.0f, 18.0f, 20.0f, 22.0f, 24.0f, 26.0f, 28.0f})
        WalkWithKeys(game, hero->GetNode(), {fX, 9.0f}, {.fReach = 0.3f, .stop = look});
    EXPECT_GT(nSeen, 0) << "Dashu's name was seen at the start";
    EXPECT_GT(nGone, 0) << "and gone once he had left the screen";
    EXPECT_LT(fNearestTheEdge, 120) << "his name came to the left edge";
    EXPECT_THAT(listCut, testing::IsEmpty()) << "names cut at an edge of the screen";
}

/// How light a pixel of the screen is, from 0 to 1, as the eye weighs its colours.
float Lightness(const engine::Color& color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

// In town at night the playtest saw "Dashu the logger" over no plate, where the sentries' names had theirs: the brown
// plate of the names lay unseen on the dark of the square. A name's plate is told from the dark ground at its edge.
TEST_F(LabelsInsideTheScreen, AtNightDashusNameStandsOnAPlateThatTheDarkSquareShows) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    Systems().clockSystem->AddGameTime(5 * 3600 + 1800);
    GoToTown();
    game.Pass(1);
    ASSERT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    const engine::Renderer* pPlate = nullptr;
    for (const engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        if (pText->GetText() == "Dashu the logger" && pText->GetNode().IsActiveInHierarchy())
            pPlate = pText->GetNode().FindChild("Plate")->Get<engine::Renderer>();
    }
    ASSERT_NE(pPlate, nullptr) << "his name is not up";
    const engine::Rect plate = ScreenRectOf(Camera(), pPlate->WorldBounds());
    ASSERT_TRUE(engine::Rect({0, 0}, engine::Screen::Size()).Contains(plate.Center())) << "he is out of sight";
    game.Screenshot("journeys/labels_dashu_at_night");
    // Along the top and the bottom edge of the plate, just inside it and just outside, clear of its round ends.
    const auto frame = game.Look();
    float fApart = 0;
    int nLooked = 0;
    for (float fX = plate.min.x + 12; fX < plate.max.x - 12; fX += 4) {
        for (const auto& [fIn, fOut] :
             {std::pair{plate.max.y - 2, plate.max.y + 3}, {plate.min.y + 2, plate.min.y - 3}}) {
            const int nX = static_cast<int>(fX);
            fApart += std::abs(Lightness(frame->GetPixel(nX, static_cast<int>(fIn))) -
                               Lightness(frame->GetPixel(nX, static_cast<int>(fOut))));
            ++nLooked;
        }
    }
    ASSERT_GT(nLooked, 0);
    EXPECT_GT(fApart / static_cast<float>(nLooked), 0.08f) << "the plate's edge is lost in the dark";
}

/// The marks over things and the markers over points of work that are seen now, each with what it draws on the
/// screen in pixels.
std::vector<std::pair<std::string, engine::Rect>> MarksSeen() {
    std::vector<std::pair<std::string, engine::Rect>> list;
    const auto add = [&](const engine::Node& mark) {
        if (!mark.IsActiveInHierarchy()) return;
        std::optional<engine::Rect> box;
        for (const engine::TintedRenderer* pPart : mark.GetAllInChildren<engine::TintedRenderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || pPart->GetColor().a <= 0.05f) continue;
            const engine::Rect rect = ScreenRectOf(Camera(), pPart->WorldBounds());
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        if (box) list.emplace_back(mark.Parent() ? mark.Parent()->Name() : mark.Name(), *box);
    };
    for (const CWorldMark* pMark : engine::EnabledOfKind<CWorldMark>()) add(pMark->GetNode());
    for (const COperatePointMarker* pMarker : engine::EnabledOfKind<COperatePointMarker>()) add(pMarker->MarkerNode());
    return list;
}

// Walking north from where she comes into town, the playtest saw the mark over the news board cut at the top of the
// screen: a mark over a thing or a point of work that is on the screen is seen whole.
TEST_F(LabelsInsideTheScreen, TheMarksOverThingsAreWholeAtTheTopAsSheWalksNorthInTown) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    GoToTown();
    const engine::Rect screen{{0, 0}, engine::Screen::Size()};
    std::vector<std::string> listCut;
    bool bBoardMarkSeen = false;
    // The screen counts up from its foot.
    float fBoardMarkTop = 0;
    const auto look = [&] {
        for (const auto& [szOver, rect] : MarksSeen()) {
            if (!rect.Overlaps(screen)) continue;
            if (szOver == "NewsBoard") {
                bBoardMarkSeen = true;
                if (rect.max.y > fBoardMarkTop + 20) game.Screenshot("journeys/labels_the_board_mark_at_the_top");
                fBoardMarkTop = std::max(fBoardMarkTop, rect.max.y);
            }
            if (!screen.Contains(rect.min) || !screen.Contains(rect.max))
                listCut.push_back(fmt::format("{} at ({:.0f}, {:.0f})-({:.0f}, {:.0f})", szOver, rect.min.x, rect.min.y,
                                              rect.max.x, rect.max.y));
        }
        return false;
    };
    game.Pass(1);
    const engine::Vec2 v2From(hero->GetNode().Position());
    for (float fNorth = 1; fNorth <= 6; fNorth += 1)
        WalkWithKeys(game, hero->GetNode(), v2From + engine::Vec2{0, fNorth}, {.fReach = 0.3f, .stop = look});
    EXPECT_TRUE(bBoardMarkSeen) << "the news board's mark came on the screen";
    EXPECT_GT(fBoardMarkTop, screen.max.y - 40) << "and up to the top of it";
    EXPECT_THAT(listCut, testing::IsEmpty()) << "marks cut at an edge of the screen";
}

/// What the task panel and the place card draw on the screen, in pixels: the backings of the panel's rows and of the
/// card.
std::vector<engine::Rect> PanelsOnTheScreen(Game& game) {
    std::vector<engine::Rect> list;
    if (!game.IsShown("Panel_Task") || !game.IsShown("Panel_Status")) return list;
    for (engine::Node* pRow : game.Shown("Panel_Task").Children()) {
        engine::Node* pBacking = pRow->IsActiveInHierarchy() ? pRow->FindChild("BG") : nullptr;
        if (pBacking && pBacking->IsActiveInHierarchy()) list.push_back(pBacking->GetRect().WorldRect());
    }
    list.push_back(game.Shown("Panel_Status").FindChild("BG")->GetRect().WorldRect());
    return list;
}

// The playtest arrived in town to find "Dashu the logger", whom the task sends her to hire, hidden under the task
// panel: his name stood between its foot and the place card, too far from either edge to step off. From the first
// frame of the arrival on, no name is seen on the task panel or the place card, and his is seen.
TEST_F(LabelsInsideTheScreen, NoNameLiesOnThePanelsAsSheArrivesInTown) {
    std::vector<std::string> listOver;
    int nFrames = 0;
    const auto look = [&] {
        if (!IsIn(kTown) || !game.IsShown("Panel_Task")) return;
        ++nFrames;
        const std::vector<engine::Rect> listPanel = PanelsOnTheScreen(game);
        for (const auto& [szName, rect] : NamesSeen()) {
            if (!Meets(rect, listPanel)) continue;
            if (listOver.empty()) game.Screenshot("journeys/labels_name_on_the_task_panel_on_arrival");
            listOver.push_back(fmt::format("{} at frame {}", szName, nFrames));
        }
    };
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    GoToTown(look);
    for (int nFrame = 0; nFrame < 180; ++nFrame) {
        game.Step();
        look();
    }
    game.Screenshot("journeys/labels_arrived_in_town");
    EXPECT_GT(nFrames, 100) << "the arrival was watched";
    EXPECT_THAT(listOver, testing::IsEmpty()) << "names seen on the panels";
    const std::vector<std::pair<std::string, engine::Rect>> listSeen = NamesSeen();
    EXPECT_TRUE(std::ranges::any_of(listSeen, [](const auto& name) { return name.first == "Dashu the logger"; }))
        << "the logger whom the task names is seen by his name on arrival";
}

/// Ahe at home on the evening that she has put up the anvil, with the logger on her books: each morning brings the
/// wages due and the day's news, on cards at the top of the screen.
class LabelsUnderTheCards : public SettingOutJourney {
protected:
    LabelsUnderTheCards() : SettingOutJourney(sKept{"after_the_anvil"}) { game.ResizeScreen(1280, 720); }
    /// Whether a name or a bubble is seen on a card or on a line low on the screen, and notes it.
    bool OnTheHud() {
        const std::vector<engine::Rect> listCard = CardsOnTheScreen();
        for (const auto& [szName, rect] : NamesSeen()) {
            if (!Meets(rect, listCard)) continue;
            if (listOver.empty()) game.Screenshot("journeys/labels_name_over_a_card");
            listOver.push_back(szName);
        }
        for (const engine::Rect& rect : BubblesSeen()) {
            if (Meets(rect, listCard)) listOver.emplace_back("a speech bubble");
        }
        const std::vector<engine::Rect> listMessage = MessagesOnTheScreen();
        nMessageFrames += listMessage.empty() ? 0 : 1;
        for (const engine::Rect& rect : PinsOnTheScreen()) {
            if (Meets(rect, listMessage)) {
                if (listPinOver.empty()) game.Screenshot("journeys/labels_pin_over_a_message");
                listPinOver.push_back(rect);
            }
        }
        return false;
    }
    std::vector<std::string> listOver;
    std::vector<engine::Rect> listPinOver;
    int nMessageFrames = 0;
};

// The playtest woke at dawn in the yard to four cards, the day's news and the wages of two mornings, with Ahe's waking
// words under them, and saw the names of the yard drawn over them. The names and bubbles go under the cards as under
// every control, the fourth card too, which the cards' row lays out past its panel.
TEST_F(LabelsUnderTheCards, TheNamesAndBubblesGoUnderEveryCardOfTwoMornings) {
    NapInTheHayTillTheNextMorning();
    game.StepUntil([] { return CardsUp().size() >= 2; }, 5);
    game.Pass(1);
    const std::map<std::string, int> firstMorning = CardsUp();
    ASSERT_FALSE(firstMorning.empty()) << "the morning brings its cards";
    for (const auto& [szCard, nUp] : firstMorning) EXPECT_EQ(nUp, 1) << szCard;
    game.Screenshot("journeys/labels_cards_on_the_first_morning");

    // Unread, they wait through the next night; the next morning brings its news and wages beside them.
    NapInTheHayTillTheNextMorning();
    for (int nFrame = 0; nFrame < 120; ++nFrame) {
        game.Step();
        OnTheHud();
    }
    int nCards = 0;
    for (const auto& [szCard, nUp] : CardsUp()) nCards += nUp;
    EXPECT_GT(nCards, static_cast<int>(firstMorning.size())) << "the unread cards wait, and the morning adds its own";
    game.Screenshot("journeys/labels_cards_on_the_second_morning");
    // About the yard below the cards, where the names of the barn and the sheds pass under them.
    for (const engine::Vec2& v2To : {engine::Vec2{20, 11}, engine::Vec2{20, 7}, engine::Vec2{26, 7}})
        WalkWithKeys(game, hero->GetNode(), v2To, {.stop = [&] { return OnTheHud(); }});
    EXPECT_THAT(listOver, testing::IsEmpty()) << "seen over a card";
}

// The playtest saw the task's pin drawn over "It is still light. Sleep comes with the night", told low on the screen
// when Ahe went to bed by day. The pins of the world keep clear of the lines told there as of the controls.
TEST_F(LabelsUnderTheCards, ThePinKeepsClearOfTheLineToldLowOnTheScreen) {
    NapInTheHayTillTheNextMorning();
    // Up to Grandmother's bed behind the house door, by day.
    WalkRoundWithKeys(game, hero->GetNode(), {20, 15.4f});
    WalkWithKeys(game, hero->GetNode(), {20, 17.2f}, {.fReach = 0.3f});
    game.Pass(0.3f);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
    game.Press(engine::Key::F);
    int nNear = 0;
    for (int nFrame = 0; nFrame < 120; ++nFrame) {
        game.Step();
        OnTheHud();
        const std::vector<engine::Rect> listMessage = MessagesOnTheScreen();
        for (const engine::Rect& pin : PinsOnTheScreen()) {
            const engine::Rect nearPin{pin.min - engine::Vec2{60}, pin.max + engine::Vec2{60}};
            nNear += Meets(nearPin, listMessage) ? 1 : 0;
        }
        if (nFrame == 20) game.Screenshot("journeys/labels_pin_by_a_message");
    }
    EXPECT_GT(nMessageFrames, 0) << "the bed by day tells her to wait";
    EXPECT_GT(nNear, 0) << "a pin came by the line";
    EXPECT_EQ(listPinOver.size(), 0u) << "frames with a pin over a message";
}

}  // namespace
